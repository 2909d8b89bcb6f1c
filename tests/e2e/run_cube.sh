#!/usr/bin/env bash
# The puzzle-cube unlock, played through the real binary headless:
#   run_cube.sh LOOPSTAGE LEVELCHECK SOURCE_DIR
# A character stands on the stage; the padlock of a locked kind opens the level map, whose
# "Unlock now" opens the cube; the cube is turned, then its blocks are tapped in an order that
# clears it (from levelcheck). The completion shows, the unlock and the next cube are stored, and
# back on the stage the character still stands, its item is still used and the won kind can be
# placed.
set -u
game="$1" levelcheck="$2" source="$3"
work="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" MESA_SHADER_CACHE_DISABLE=true
unset DISPLAY
fail() { echo "FAIL: $*"; [ -f "$work/run.log" ] && tail -8 "$work/run.log"; exit 1; }

# The first reward of the level list: its view is on screen when the map opens at level 1.
read -r level kind < <(python3 -c "
import json
levels = json.load(open('$source/resources/LevelsConfig.json'))['levelData']
print(next(f'{i + 1} {l[\"RewardCharacterType\"]}' for i, l in enumerate(levels) if l.get('HasReward')))")
[ -n "$kind" ] || fail "no level has a reward"
# The first round of a clearing order (blocks free at start), and of those the ones that leave
# towards the camera, so they show at the cube's start turn: those are tapped by name.
first=$("$levelcheck" --resources "$source/resources" --no-levels --clearing 2>/dev/null |
  awk '/^cube 0 /{getline; sub(/^ *clearing: */, ""); sub(/ \|.*/, ""); print; exit}')
[ -n "$first" ] || fail "levelcheck gave no clearing order for cube 0"
named=$(python3 -c "
import json
blocks = json.load(open('$source/resources/PuzzleCube/PuzzleCube_0.json'))['Blocks']
print(' '.join(b for b in '$first'.split() if blocks[int(b)]['Direction'] == 'Forward'))")
[ -n "$named" ] || fail "no block of cube 0 leaves towards the camera at first"

{
  printf 'frames 10\ntap @Menu/Cute\nframes 5\ntap @TutorialClose\nframes 10\n'
  printf 'drag @Pad/Orange @Cell2 0.5\nframes 10\n'
  printf 'tap @Pad/%s\nframes 30\ntap @Level%s/UnlockNow\nframes 10\n' "$kind" "$level"
  for block in $named; do printf 'tap @Cube/Block%s\nwait 0.5\n' "$block"; done
  # Then as a player who knows no names: a quarter turn, and taps at a grid of points over the
  # cube, pass after pass; a blocked block bumps back, a free one leaves.
  for pass in 1 2 3 4 5 6; do
    printf 'drag 250 300 900 300 0.5\nwait 0.3\n'
    for y in 200 260 320 380 440 500 560; do
      for x in 440 500 560 620 680 740 800 860; do printf 'tap %s %s\nwait 0.4\n' "$x" "$y"; done
    done
  done
  printf 'wait 1.5\nlocate @UnlockComplete\ntap @UnlockFinish\nframes 10\n'
  printf 'drag @Pad/Orange @Cell5 0.5\nframes 10\n'
  printf 'drag @Pad/%s @Cell4 0.5\nframes 10\nquit\n' "$kind"
} > "$work/cube.script"

"$game" --headless --no-ui-sounds --data-dir "$work/data" --script "$work/cube.script" --log "$work/run.log" ||
  fail "the run exited $?"

grep -q "locate @UnlockComplete" "$work/run.log" || fail "the completion panel did not show"
grep -q "character_unlocked : {\"$kind\":\"Cute\"}" "$work/run.log" || fail "no character_unlocked event for $kind"
python3 - "$work/data/prefs.json" "$kind" <<'PY' || fail "the unlock or the next cube was not stored"
import json, sys
prefs = json.load(open(sys.argv[1]))
kind = sys.argv[2]
assert prefs.get(f"CharacterUnlocked_Cute_{kind}") == 1, prefs
assert prefs.get(f"CharacterUnlocked_Scary_{kind}", 0) == 0, "the scary row stays locked"
assert prefs.get("PuzzleCubeId") == 1, prefs
PY
[ "$(grep -c 'use_character : {"Orange":"Cute"}' "$work/run.log")" -eq 1 ] ||
  fail "Orange's item was free again after the cube (or Orange was never placed)"
grep -q "use_character : {\"$kind\":\"Cute\"}" "$work/run.log" || fail "the won $kind could not be placed"
echo "cube: blocks $named by name, the rest by finger, $kind unlocked, the stage as it was"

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
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" MESA_SHADER_CACHE_DISABLE=true
unset DISPLAY
fail() { echo "FAIL: $*"; [ -f "$work/run.log" ] && tail -8 "$work/run.log"; exit 1; }

kind=Gold
level=$(python3 -c "
import json, sys
levels = json.load(open('$source/resources/LevelsConfig.json'))['levelData']
print(next(i + 1 for i, l in enumerate(levels) if l.get('HasReward') and l.get('RewardCharacterType') == '$kind'))")
[ -n "$level" ] || fail "no level rewards $kind"
order=$("$levelcheck" --resources "$source/resources" --no-levels --clearing 2>/dev/null |
  awk '/^cube 0 /{getline; sub(/^ *clearing: */, ""); print; exit}')
[ -n "$order" ] || fail "levelcheck gave no clearing order for cube 0"

{
  printf 'frames 10\ntap @Menu/Cute\nframes 5\ntap @TutorialClose\nframes 10\n'
  printf 'drag @Pad/Orange @Cell2 0.5\nframes 10\n'
  printf 'tap @Pad/%s\nframes 30\ntap @Level%s/UnlockNow\nframes 10\n' "$kind" "$level"
  printf 'drag 560 420 700 380 0.6\nwait 0.3\n'
  for block in $order; do printf 'tap @Cube/Block%s\nwait 0.5\n' "$block"; done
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
echo "cube: cleared in $(echo "$order" | wc -w) taps, $kind unlocked, the stage as it was"

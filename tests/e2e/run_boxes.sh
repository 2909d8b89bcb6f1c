#!/usr/bin/env bash
# Every screen a player meets, at every window shape, through --headless --script:
#   run_boxes.sh LOOPSTAGE LEVELCHECK SOURCE_DIR [SHOTS_DIR]
# On each screen the game reports the boxes it drew (`boxes NAME`) and box_check.py checks
# that every control and label lies wholly on the screen, inside its own button or card, and
# apart from the others. The screens: the menu, the tutorial, the cute stage with a band, its
# settings, the recorder, the level map, the puzzle cube, its "Unlocked!" panel, the stage with
# the won character's "new" mark, the scary
# stage, the sorting puzzle from its map (scary side), the puzzle from the menu, its settings and
# its result. With SHOTS_DIR the screenshots are kept there.
set -u
game="$1" levelcheck="$2" source="$3" shots="${4:-}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" MESA_SHADER_CACHE_DISABLE=true
unset DISPLAY
fail() { echo "FAIL: $*"; exit 1; }

# The first reward of the level list (its card shows when the map opens at level 1) and a tap
# order that clears cube 0.
read -r level kind < <(python3 -c "
import json
levels = json.load(open('$source/resources/LevelsConfig.json'))['levelData']
print(next(f'{i + 1} {l[\"RewardCharacterType\"]}' for i, l in enumerate(levels) if l.get('HasReward')))")
[ -n "$kind" ] || fail "no level has a reward"
order=$("$levelcheck" --resources "$source/resources" --no-levels --clearing 2>/dev/null |
  awk '/^cube 0 /{getline; sub(/^ *clearing: */, ""); gsub(/\|/, ""); print; exit}')
[ -n "$order" ] || fail "levelcheck gave no clearing order for cube 0"

# BOX_SCREENS names the reports to check instead of all of them.
screens="menu tutorial stage settings recorder map cube unlocked won scary scarypuzzle puzzle puzzlesettings result"
status=0
for size in 1280x720 1024x768 2340x1080 1080x1080 720x1280 1080x2340; do
  dir="$work/$size" w="${size%x*}" h="${size#*x}"
  mkdir -p "$dir"
  shot() { echo "boxes $1"; echo "screenshot $dir/$1.png"; }
  {
    echo "frames 10"; shot menu
    echo "tap @Menu/Music"; echo "frames 10"; shot tutorial
    echo "tap @TutorialClose"; echo "frames 10"
    i=0
    for k in Orange Sky Yellow Black White; do echo "drag @Pad/$k @Cell$i 0.3"; i=$((i + 1)); done
    echo "wait 1"; shot stage
    echo "tap @SettingsButton"; echo "wait 1"; shot settings
    echo "tap @SettingsClose"; echo "wait 1"
    echo "tap @Pad/Record1"; echo "wait 1"; shot recorder
    echo "tap @RecorderClose"; echo "wait 1"
    echo "tap @Pad/$kind"; echo "wait 1"; shot map
    echo "tap @Level$level/UnlockNow"; echo "wait 1"; shot cube
    # The blocks by name in a clearing order, pass after pass with a turn of the cube between:
    # a tap on a block hidden from the camera may take out another free block first.
    for pass in 1 2 3 4; do
      for block in $order; do echo "try tap @Cube/Block$block"; echo "wait 0.5"; done
      echo "drag $((w / 5)) $((h / 2)) $((w * 3 / 5)) $((h / 2)) 0.5"; echo "wait 0.5"
    done
    echo "wait 2"; shot unlocked
    echo "tap @UnlockFinish"; echo "wait 1"; shot won
    echo "tap @ModeSwitch"; echo "wait 2"; shot scary
    # The puzzle from the scary stage's map: on the scary side, with the switch at the top centre.
    echo "tap @MapButton"; echo "wait 1"; echo "tap @MapPlay"; echo "wait 2"; shot scarypuzzle
    echo "tap @HomeButton"; echo "frames 10"
    echo "tap @Menu/Sorting"; echo "wait 1"; shot puzzle
    echo "tap @SettingsButton"; echo "wait 1"; shot puzzlesettings
    echo "tap @SettingsClose"; echo "wait 1"
    # Level 1 in its fewest moves, then the level end.
    for move in "1 2" "0 2" "0 1" "0 2"; do
      set -- $move
      echo "drag @Container$1 @Container$2 0.4"; echo "frames 10"
    done
    echo "wait 9"; shot result
    echo "quit"
  } > "$dir/boxes.script"
  "$game" --headless --no-ui-sounds --window "$size" --data-dir "$dir/data" --script "$dir/boxes.script" \
    --screenshot "$dir/end.png" --log "$dir/log" || { echo "FAIL: the $size run exited $?"; tail -3 "$dir/log"; status=1; continue; }
  # shellcheck disable=SC2086
  python3 "$here/box_check.py" "$dir/log" "$w" "$h" ${BOX_SCREENS:-$screens} || status=1
  if [ -n "$shots" ]; then mkdir -p "$shots/$size" && cp "$dir"/*.png "$shots/$size/"; fi
done
[ $status -eq 0 ] && echo "boxes: every control and label on screen, in its box and apart, on every screen and shape"
exit $status

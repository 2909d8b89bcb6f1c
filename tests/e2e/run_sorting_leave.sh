#!/usr/bin/env bash
# Leaving the sorting puzzle during the level end keeps the win, headless through --script:
#   run_sorting_leave.sh LOOPSTAGE REGION_CHECK
# Level 1 is won by drags; a second later, before the result window, the player presses the
# house and comes back to the puzzle: it shows level 2, as it does after the result window's
# next-level button, the level is stored and its event sent once.
set -u
game="$1" region="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" MESA_SHADER_CACHE_DISABLE=true
unset DISPLAY
fail() { echo "FAIL: $*"; exit 1; }

start='frames 10
tap @Menu/Sorting
frames 5
frames 30
locate @Container0
locate @Container2
locate @LevelNumber'
win='drag @Container1 @Container2 0.4
frames 5
drag @Container0 @Container2 0.4
frames 5
drag @Container0 @Container1 0.4
frames 5
drag @Container0 @Container2 0.4'

printf '%s\nscreenshot %s/level1.png\n%s\nwait 1\ntap @HomeButton\nframes 30\ntap @Menu/Sorting\nframes 40\nscreenshot %s/left.png\nquit\n' \
  "$start" "$work" "$win" "$work" > "$work/left.script"
printf '%s\n%s\nwait 7\ntap @NextLevelButton\nframes 40\nscreenshot %s/stayed.png\nquit\n' \
  "$start" "$win" "$work" > "$work/stayed.script"

for run in left stayed; do
  "$game" --headless --no-ui-sounds --data-dir "$work/$run" --script "$work/$run.script" \
    --screenshot "$work/$run-end.png" --log "$work/$run.log" > /dev/null 2>&1 || fail "the $run run exited $?"
done

grep -q '"SortingLevel": 1' "$work/left/prefs.json" || { cat "$work/left/prefs.json"; fail "the left level was not stored"; }
[ "$(grep -c 'sorting_complete : {"0":"None"}' "$work/left.log")" = 1 ] || fail "no single sorting_complete for level 1"

at() { grep "^locate @$1 " "$work/left.log" | head -1 | awk '{print $3, $4}'; }
read -r c0x c0y <<< "$(at Container0)"
read -r c2x c2y <<< "$(at Container2)"
read -r lx ly <<< "$(at LevelNumber)"
[ -n "${c2y:-}" ] && [ -n "${ly:-}" ] || fail "the containers or the level number were not located"
board_x=$((c0x - 60)) board_y=$((c0y - 140)) board_w=$((c2x - c0x + 120))
"$region" "$work/left.png" "$work/stayed.png" $board_x $board_y $board_w 280 0 2.0 "the board after leaving" ||
  fail "back in the puzzle after leaving, the board is not the next level's"
"$region" "$work/left.png" "$work/stayed.png" $((lx - 150)) $((ly - 25)) 300 50 0 2.0 "the level number after leaving" ||
  fail "back in the puzzle after leaving, the level number is not the next level's"
"$region" "$work/level1.png" "$work/left.png" $board_x $board_y $board_w 280 4 255 "the board against level 1" ||
  fail "back in the puzzle after leaving, level 1 shows again"
echo "sorting leave: the win made before leaving counts; the puzzle goes on at level 2"

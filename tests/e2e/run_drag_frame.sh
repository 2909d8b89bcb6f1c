#!/usr/bin/env bash
# A drag seen mid-way, headless through --script and --screenshot, at several window shapes:
#   run_drag_frame.sh LOOPSTAGE FRAME_CHECK
# Choose Cute, press Orange on the pad and move it over a cell: in the frame taken there only
# the neighbourhood of the pointer (an item-sized copy), the highlighted cell and the pressed
# item may differ from the frame before the press. The drop then places Orange.
set -u
game="$1" check="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" MESA_SHADER_CACHE_DISABLE=true
unset DISPLAY

for size in 1280x720 720x1280 900x900; do
  dir="$work/$size"
  mkdir -p "$dir"
  cat > "$dir/drag.script" <<SCRIPT
frames 10
tap @Menu/Cute
frames 5
tap @TutorialClose
frames 20
locate @Pad/Orange
locate @Cell3
screenshot $dir/before.png
press @Pad/Orange
frames 2
move @Cell1
frames 2
move @Cell3
frames 3
screenshot $dir/during.png
release @Cell3
frames 5
quit
SCRIPT
  "$game" --headless --window "$size" --data-dir "$dir/data" --script "$dir/drag.script" \
    --screenshot "$dir/end.png" --log "$dir/log" || { echo "FAIL: the $size run exited $?"; exit 1; }
  grep -q 'use_character : {"Orange":"Cute"}' "$dir/log" || { echo "FAIL: Orange was not placed at $size"; exit 1; }
  at() { grep "^locate @$1 " "$dir/log" | awk '{print $3, $4, $5, $6}'; }
  read -r ix iy iw ih <<< "$(at Pad/Orange)"
  read -r cx cy cw ch <<< "$(at Cell3)"
  echo "== $size: item $ix $iy ${iw}x$ih, cell $cx $cy ${cw}x$ch"
  # The copy rides centred under the pointer, which is on the cell's centre.
  "$check" middrag "$dir/before.png" "$dir/during.png" "$cx" "$cy" "$iw" "$ih" "$cx" "$cy" "$cw" "$ch" \
    "$ix" "$iy" "$iw" "$ih" || exit 1
done

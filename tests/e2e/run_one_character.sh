#!/usr/bin/env bash
# One character kind stands on one cell at most, played through the real binary headless:
#   run_one_character.sh LOOPSTAGE
# Orange is placed on cell 0 and tapped away, placed on cell 1, then the empty cell 0 is tapped
# and Orange's item dragged again onto cell 2: Orange stays on cell 1 alone, its item still in
# use, so the last drag places nothing (two use_character events in all, one Orange seen).
set -u
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" MESA_SHADER_CACHE_DISABLE=true
unset DISPLAY
cat > "$work/run.script" <<SCRIPT
frames 10
tap @Menu/Cute
frames 5
tap @TutorialClose
frames 5
drag @Pad/Orange @Cell0 0.3
frames 5
tap @Cell0
frames 5
drag @Pad/Orange @Cell1 0.3
frames 5
tap @Cell0
frames 5
drag @Pad/Orange @Cell2 0.3
frames 10
screenshot $work/stage.png
quit
SCRIPT
"$game" --headless --no-ui-sounds --data-dir "$work/d" --script "$work/run.script" --screenshot "$work/end.png" \
  --log "$work/log" || { echo "FAIL: the run exited $?"; tail -5 "$work/log"; exit 1; }
placed=$(grep -c 'use_character : {"Orange":"Cute"}' "$work/log")
[ "$placed" -eq 2 ] || { echo "FAIL: Orange was placed $placed times (expected 2: cell 0, then cell 1)"; exit 1; }
echo "one character: Orange placed twice in all and never on two cells"

#!/usr/bin/env bash
# What the stage keeps, played through the real binary headless:
#   run_stage_guards.sh LOOPSTAGE
# One kind stands on one cell at most: Orange is placed on cell 0 and tapped away, placed on
# cell 1, then the empty cell 0 is tapped and Orange's item dragged again onto cell 2; Orange
# stays on cell 1 alone, its item in use, so that drag places nothing. The open level map
# shields the stage: a tap and drags on it right over Orange leave Orange standing, so after
# the map closes one more drag of Orange's item places nothing either. In all, two
# use_character events.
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
tap @MapButton
frames 20
tap @Cell1
frames 5
drag @Cell1 @Cell4 0.3
drag @Cell4 @Cell1 0.3
frames 5
tap @MapClose
frames 20
drag @Pad/Orange @Cell2 0.3
frames 10
screenshot $work/stage.png
quit
SCRIPT
"$game" --headless --no-ui-sounds --data-dir "$work/d" --script "$work/run.script" --screenshot "$work/end.png" \
  --log "$work/log" || { echo "FAIL: the run exited $?"; tail -5 "$work/log"; exit 1; }
placed=$(grep -c 'use_character : {"Orange":"Cute"}' "$work/log")
[ "$placed" -eq 2 ] || { echo "FAIL: Orange was placed $placed times (expected 2, on cell 0 and on cell 1: a third means an empty cell or the open map freed it)"; exit 1; }
echo "stage guards: Orange placed twice in all, never on two cells, untouched under the open map"

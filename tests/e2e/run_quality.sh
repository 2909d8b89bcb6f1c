#!/usr/bin/env bash
# The picture-quality setting, from the outside:
#   run_quality.sh LOOPSTAGE REGION_CHECK
# In the settings window the player picks High: the renderer switches to 4x multisampling, the
# High plate lights up and the Auto plate goes back (nothing else on the card moves), and
# "DrawingQuality" is stored as 2. The next run starts at High without a tap; a run started with
# --quality low draws at low and leaves the stored choice alone.
set -u
game="$1" region="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" MESA_SHADER_CACHE_DISABLE=true
unset DISPLAY
fail() { echo "FAIL: $*"; exit 1; }

cat > "$work/pick.script" <<SCRIPT
frames 10
tap @Menu/Music
frames 5
tap @TutorialClose
frames 5
tap @SettingsButton
wait 1
screenshot $work/auto.png
locate @QualityAuto
locate @QualityHigh
locate @MusicVolume
tap @QualityHigh
wait 1
screenshot $work/high.png
quit
SCRIPT
"$game" --headless --data-dir "$work/d" --script "$work/pick.script" --screenshot "$work/end.png" \
  --log "$work/pick.log" || fail "the run that picks High exited $?"
grep -q "Renderer: quality high (asked for): 4x multisampling" "$work/pick.log" ||
  fail "picking High did not switch the renderer: $(grep 'quality' "$work/pick.log")"
python3 -c 'import json,sys; q=json.load(open(sys.argv[1])).get("DrawingQuality"); sys.exit(q != 2)' \
  "$work/d/prefs.json" || fail "DrawingQuality is not stored as 2: $(cat "$work/d/prefs.json")"

# Each plate is 134 x 56 canvas units, the frame 1280 x 720: a box inside each plate.
box() { grep "^locate @$1 " "$work/pick.log" | awk '{printf "%d %d 90 30", $3 - 45, $4 - 15}'; }
# shellcheck disable=SC2046
"$region" "$work/auto.png" "$work/high.png" $(box QualityHigh) 20 255 "High plate" || fail "the High plate did not light up"
# shellcheck disable=SC2046
"$region" "$work/auto.png" "$work/high.png" $(box QualityAuto) 20 255 "Auto plate" || fail "the Auto plate kept its light"
# shellcheck disable=SC2046
"$region" "$work/auto.png" "$work/high.png" $(box MusicVolume) 0 1 "volume slider" || fail "the card moved elsewhere"

printf 'frames 5\nquit\n' > "$work/short.script"
"$game" --headless --data-dir "$work/d" --script "$work/short.script" --screenshot "$work/end.png" \
  --log "$work/again.log" || fail "the second run exited $?"
last="$(grep "Renderer: quality" "$work/again.log" | tail -1)"
case "$last" in *"quality high"*) ;; *) fail "the second run did not start at High: $last" ;; esac

"$game" --headless --data-dir "$work/d" --script "$work/short.script" --screenshot "$work/end.png" --quality low \
  --log "$work/low.log" || fail "the --quality low run exited $?"
grep -q "quality high" "$work/low.log" && fail "--quality low was overridden by the stored choice"
grep -q "Renderer: quality low (asked for)" "$work/low.log" || fail "--quality low was not used"
python3 -c 'import json,sys; q=json.load(open(sys.argv[1])).get("DrawingQuality"); sys.exit(q != 2)' \
  "$work/d/prefs.json" || fail "a --quality run changed the stored choice: $(cat "$work/d/prefs.json")"
echo "quality: all checks passed"

#!/usr/bin/env bash
# The sorting board's own sound and the winning move's cue, headless through --script --audio-out:
#   run_sorting_music.sh LOOPSTAGE REGION_CHECK
# Before the first move the board is not silent: its soft backing loop plays. The winning move
# shows at once: the containers pop, a few frames after the landing, before the bounces begin.
set -u
game="$1" region="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" MESA_SHADER_CACHE_DISABLE=true
unset DISPLAY
fail() { echo "FAIL: $*"; exit 1; }

cat > "$work/play.script" <<SCRIPT
frames 10
tap @Menu/Sorting
frames 5
wait 4
locate @Container2
drag @Container1 @Container2 0.4
frames 5
drag @Container0 @Container2 0.4
frames 5
drag @Container0 @Container1 0.4
frames 5
drag @Container0 @Container2 0.4
frames 1
screenshot $work/won1.png
frames 8
screenshot $work/won9.png
wait 8
quit
SCRIPT
"$game" --headless --data-dir "$work/data" --script "$work/play.script" --audio-out "$work/mix.wav" \
  --screenshot "$work/end.png" --log "$work/play.log" > /dev/null 2>&1 || fail "the game exited $?"

# Two seconds into the puzzle, nobody has moved yet: the board's backing plays, softly.
rms=$(sox "$work/mix.wav" -n trim 2.0 1.5 stat 2>&1 | awk '/RMS +amplitude/ {print $3}')
[ -n "$rms" ] || fail "no mix to measure"
awk -v r="$rms" 'BEGIN { exit !(r > 0.004 && r < 0.1) }' ||
  fail "the board before the first move has an RMS of $rms, not a soft backing (0.004 to 0.1)"
echo "board backing: RMS $rms before the first move"

read -r cx cy <<< "$(grep '^locate @Container2 ' "$work/play.log" | head -1 | awk '{print $3, $4}')"
[ -n "${cy:-}" ] || fail "the winning container was not located"
"$region" "$work/won1.png" "$work/won9.png" $((cx - 140)) $((cy - 280)) 280 560 3 255 "the winning container" ||
  fail "nothing moved in the winning move's first nine frames"
echo "sorting music: a soft backing before the first move, a pop at the winning move"

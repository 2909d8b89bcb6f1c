#!/usr/bin/env bash
# A take through SDL's own capture, in a real window under Xvfb with SDL's disk audio driver
# reading the microphone from a file:
#   run_recorder_window.sh LOOPSTAGE CHECKER
# In Creative, record a take for Orange with the recorder's controls and let the timer stop
# it: the stored file holds exactly what the capture device delivered.
set -u
game="$1" check="$2"
command -v xvfb-run > /dev/null || { echo "xvfb-run missing"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" MESA_SHADER_CACHE_DISABLE=true
"$(dirname "$0")/make_speech.sh" "$work/speech.wav" "Testing, one, two, three." || exit 1
# The disk driver reads raw samples in the format the game opens the device with: mono float.
sox "$work/speech.wav" -t f32 -c 1 -r 44100 "$work/speech.raw" || exit 1
cat > "$work/record.script" <<'SCRIPT'
frames 30
tap @Menu/Creative
frames 10
tap @TutorialClose
frames 10
tap @Pad/Orange
frames 20
tap @RecorderRecord
wait 6
tap @RecorderClose
frames 10
quit
SCRIPT
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.raw" SDL_DISKAUDIOFILEIN="$work/speech.raw" \
  xvfb-run -a "$game" --window 1280x720 --data-dir "$work/data" --script "$work/record.script" \
  --log "$work/record.log" || { echo "FAIL: the game exited $?"; tail -5 "$work/record.log"; exit 1; }
take="$work/data/Recordings/Creative/Orange.wav"
[ -f "$take" ] || { echo "FAIL: no take was stored"; grep -i microphone "$work/record.log"; exit 1; }
"$check" take "$take" "$work/speech.wav" || exit 1
echo "recorder window: a take through SDL capture, stored sample for sample"

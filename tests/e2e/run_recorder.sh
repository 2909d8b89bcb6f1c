#!/usr/bin/env bash
# The player's own voice, end to end, through --headless --script --mic-in --audio-out:
#   run_recorder.sh LOOPSTAGE CHECKER
# The microphone hears a spoken phrase made with espeak-ng. In Creative: record a take for
# Orange with the recorder's controls (the five-second timer stops it), close, place Orange: it
# sings the take at every bar start. The stored file holds exactly what the microphone heard.
# After a restart the take is still there and still sung. Opened again, the recorder draws the
# waveform, previews the take, and removing it deletes the file.
set -u
game="$1" check="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" MESA_SHADER_CACHE_DISABLE=true
unset DISPLAY

# What the microphone hears: speech at the capture rate.
"$(dirname "$0")/make_speech.sh" "$work/speech.wav" "Hello! I am the orange singer. La la la la." vol 0.7 || exit 1

data="$work/data"
take="$data/Recordings/Creative/Orange.wav"
run() {  # run NAME SCRIPT_TEXT [extra options]
  local name="$1" text="$2"
  shift 2
  printf '%s\nquit\n' "$text" > "$work/$name.script"
  "$game" --headless --no-ui-sounds --data-dir "$data" --script "$work/$name.script" --mic-in "$work/speech.wav" \
    --audio-out "$work/$name.wav" --log "$work/$name.log" "$@" ||
    { echo "FAIL: the $name run exited $?"; tail -5 "$work/$name.log"; exit 1; }
}
open='frames 10
tap @Menu/Creative
frames 5
tap @TutorialClose
frames 10'
# The tutorial shows once per installation: later runs go straight to the stage.
reopen='frames 10
tap @Menu/Creative
frames 15'

# 1. Record through the window's controls, let the timer stop the take, close, place Orange.
run record "$open
tap @Pad/Orange
frames 10
tap @RecorderRecord
wait 6
tap @RecorderClose
frames 5
drag @Pad/Orange @Cell2 0.5
wait 16"
grep -q 'Error loading audio: file not found' "$work/record.log" || { echo "FAIL: the first opening found a take"; exit 1; }
grep -q 'record_clicked : {"Orange"' "$work/record.log" || { echo "FAIL: the take was not started"; exit 1; }
grep -q 'use_character : {"Orange":"Creative"}' "$work/record.log" || { echo "FAIL: Orange was not placed"; exit 1; }
[ -f "$take" ] || { echo "FAIL: no take at $take"; ls -R "$data"; exit 1; }
"$check" take "$take" "$work/speech.wav" || exit 1
# Creative on the cute side: bars of 5 s, and the take fills each.
"$check" sings "$work/record.wav" "$take" 5.0 3 || exit 1
cp "$take" "$work/first-take.wav"

# 2. A restart: the pad reads the take again, Orange can be placed at once and sings it.
run restart "$reopen
drag @Pad/Orange @Cell5 0.5
wait 11"
cmp -s "$take" "$work/first-take.wav" || { echo "FAIL: the restart changed the take"; exit 1; }
"$check" sings "$work/restart.wav" "$take" 5.0 2 || exit 1

# 3. Opened again with a quick tap: the waveform is drawn, the preview plays, remove deletes.
run empty "$reopen
tap @Pad/Red
frames 10
locate @WaveformPanel
locate @RecorderPlayStop
screenshot $work/empty.png" --screenshot "$work/empty-end.png"
run again "$reopen
tap @Pad/Orange
frames 10
screenshot $work/again.png
tap @RecorderPlayStop
wait 6
tap @RecorderRemove
frames 5" --screenshot "$work/again-end.png"
grep -q 'Error loading audio' "$work/again.log" && { echo "FAIL: the stored take did not load"; exit 1; }
# Boxes from the node centres the empty run located (panel 720x180, button 232x72 layout units
# at a 1280x720 window, where a unit is a pixel).
read -r px py < <(awk '/^locate @WaveformPanel/ {print int($3), int($4)}' "$work/empty.log")
read -r bx by < <(awk '/^locate @RecorderPlayStop/ {print int($3), int($4)}' "$work/empty.log")
[ -n "${px:-}" ] && [ -n "${bx:-}" ] || { echo "FAIL: the recorder's nodes were not located"; exit 1; }
"$check" differs "$work/empty.png" "$work/again.png" $((px - 340)) $((py - 80)) 680 160 \
  $((bx - 110)) $((by - 34)) 220 68 || exit 1
"$check" plays "$work/again.wav" "$work/first-take.wav" || exit 1
[ -f "$take" ] && { echo "FAIL: remove left the take on disk"; exit 1; }
echo "recorder: recorded, stored exactly, sung at every bar, kept over a restart, previewed and removed"

#!/usr/bin/env bash
# The stage flow through --headless --script --audio-out:
#   run_stage_headless.sh LOOPSTAGE CHECKER RESOURCES_DIR
# Choose Music, place Orange, and (in the second run) Red two seconds later; the written mix
# must show Red starting on exactly the sample where Orange restarts, one bar after its drop.
set -u
game="$1" check="$2" resources="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" MESA_SHADER_CACHE_DISABLE=true
unset DISPLAY
for clip in Orange Red; do
  [ -f "$resources/Sounds/Cute/$clip.ogg" ] || [ -f "$resources/Sounds/Cute/$clip.wav" ] || {
    echo "no generated sound for $clip in $resources"; exit 1; }
done
clip() { ls "$resources/Sounds/Cute/$1".* | head -1; }

common='frames 10
tap @Menu/Music
frames 5
tap @TutorialClose
frames 10
drag @Pad/Orange @Cell2 0.5'
printf '%s\nwait 8\nquit\n' "$common" > "$work/one.script"
printf '%s\nwait 2\ndrag @Pad/Red @Cell4 0.5\nwait 6\nquit\n' "$common" > "$work/two.script"

for run in one two; do
  "$game" --headless --no-ui-sounds --data-dir "$work/$run" --script "$work/$run.script" --audio-out "$work/$run.wav" \
    --log "$work/$run.log" || { echo "FAIL: the $run run exited $?"; tail -5 "$work/$run.log"; exit 1; }
  grep -q 'use_character : {"Orange":"Music"}' "$work/$run.log" || { echo "FAIL: Orange was not placed in the $run run"; exit 1; }
done
grep -q 'use_character : {"Red":"Music"}' "$work/two.log" || { echo "FAIL: Red was not placed"; exit 1; }
# Music mode on the cute side: bars of 4.8 s, the length of the cute loops.
"$check" bars "$work/one.wav" "$work/two.wav" "$(clip Orange)" "$(clip Red)" 4.8

#!/usr/bin/env bash
# Bars on the audio clock, heard in the mix of --headless --audio-out runs without interface
# sounds: one character on the stage, and every bar start must be exactly one bar of samples
# after the one before, the mix the clip started on each of them (no gap, click or overlap).
#   run_bars_headless.sh LOOPSTAGE CHECKER RESOURCES_DIR
# Cases: Cute at 36 fps (bars of 172.8 frames), Music on both sides, Scary, and Cute under an
# uneven frame clock (frames of 8 to 50 ms).
set -u
game="$1" check="$2" resources="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" MESA_SHADER_CACHE_DISABLE=true
unset DISPLAY
clip() { ls "$resources/Sounds/$1/Orange".* | head -1; }

failed=0
run() {  # NAME MENU_ENTRY SIDE BAR_SAMPLES FLIP CLOCK_OPTIONS...
  local name="$1" entry="$2" side="$3" bar="$4" flip="$5"
  shift 5
  {
    printf 'frames 10\ntap @Menu/%s\nframes 5\ntap @TutorialClose\nframes 10\n' "$entry"
    [ "$flip" = flip ] && printf 'tap @ModeSwitch\nframes 5\n'
    printf 'drag @Pad/Orange @Cell2 0.5\nwait 22\nquit\n'
  } > "$work/$name.script"
  echo "== $name"
  if ! "$game" --headless --no-ui-sounds "$@" --data-dir "$work/$name" --script "$work/$name.script" \
      --audio-out "$work/$name.wav" --log "$work/$name.log"; then
    echo "FAIL: the $name run exited with an error"; tail -5 "$work/$name.log"; failed=1; return
  fi
  "$check" tiles "$work/$name.wav" "$(clip "$side")" "$bar" || failed=1
}

run cute36 Cute Cute 211680 no --fixed-fps 36
run musicCute Music Cute 211680 no --fixed-fps 36
run musicScary Music Scary 264600 flip --fixed-fps 36
run scary Scary Scary 264600 no
run uneven Cute Cute 211680 no --uneven-clock 7
exit $failed

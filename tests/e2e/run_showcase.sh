#!/bin/sh
# Runs the real game binary on the showcase scene, takes its screenshot and checks the pixels.
# Mode "window" draws 60 frames in an Xvfb window; mode "headless" runs 60 frames with
# --headless and no display at all; mode "input" clicks the showcase's controls with real X
# input (xdotool) and checks what changed. Window modes are skipped (status 77) when xvfb-run or
# xdotool is missing.
# Usage: run_showcase.sh window|headless|input LOOPSTAGE CHECKER OUT.png
set -eu
mode=$1 binary=$2 checker=$3 out=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export MESA_SHADER_CACHE_DISABLE=true SDL_AUDIODRIVER=dummy
rm -f "$out"

run() {
  "$@" --scene showcase --frames 60 --window 1280x720 --data-dir "$work/save" --screenshot "$out"
}

need() {
  if ! command -v "$1" >/dev/null 2>&1; then
    echo "$1 is not installed: skipping"
    exit 77
  fi
}

case "$mode" in
  window)
    need xvfb-run
    run xvfb-run -a -s "-screen 0 1280x720x24" "$binary"
    ;;
  input)
    need xvfb-run
    need xdotool
    export LOOPSTAGE_BINARY="$binary" LOOPSTAGE_OUT="$out" LOOPSTAGE_WORK="$work"
    xvfb-run -a -s "-screen 0 1280x720x24" sh "$(dirname "$0")/click_showcase.sh"
    grep -q "showcase: Normal clicked" "$work/log.txt" || { echo "the Normal button's click was not logged" >&2; exit 1; }
    if grep -q "showcase: Pressed clicked" "$work/log.txt"; then
      echo "letting go of the held press clicked the Pressed button" >&2
      exit 1
    fi
    exec "$checker" "$out" --after-input
    ;;
  headless)
    unset DISPLAY WAYLAND_DISPLAY
    run "$binary" --headless
    ;;
  *)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac

if [ ! -f "$out" ]; then
  echo "no screenshot was written to $out" >&2
  exit 1
fi
exec "$checker" "$out"

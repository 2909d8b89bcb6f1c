#!/bin/sh
# Runs the real game binary on the showcase scene for 60 frames, takes its screenshot and checks
# the pixels. Mode "window" draws in an Xvfb window (skipped with status 77 when xvfb-run is
# missing); mode "headless" runs with --headless and no display at all.
# Usage: run_showcase.sh window|headless LOOPSTAGE CHECKER OUT.png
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

case "$mode" in
  window)
    if ! command -v xvfb-run >/dev/null 2>&1; then
      echo "xvfb-run is not installed: skipping"
      exit 77
    fi
    run xvfb-run -a -s "-screen 0 1280x720x24" "$binary"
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

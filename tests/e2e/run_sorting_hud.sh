#!/usr/bin/env bash
# The sorting puzzle's top controls at every window shape, headless through --script:
#   run_sorting_hud.sh LOOPSTAGE COVER_CHECK
# The level number, the move count, the undo and the restart buttons show: the stage's awning
# (its light pink, #ffd6e6 over the sky) lies over none of them.
set -u
game="$1" check="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" MESA_SHADER_CACHE_DISABLE=true
unset DISPLAY
fail() { echo "FAIL: $*"; exit 1; }

for size in 1280x720 1024x768 2340x1080 1080x1080 720x1280 1080x2340; do
  dir="$work/$size"
  mkdir -p "$dir"
  printf 'frames 10\ntap @Menu/Sorting\nframes 5\nframes 30\n' > "$dir/hud.script"
  for t in LevelNumber MovesText UndoButton RestartLevelButton; do echo "locate @$t" >> "$dir/hud.script"; done
  printf 'screenshot %s/puzzle.png\nquit\n' "$dir" >> "$dir/hud.script"
  "$game" --headless --window "$size" --no-ui-sounds --data-dir "$dir/data" --script "$dir/hud.script" \
    --screenshot "$dir/end.png" --log "$dir/run.log" > /dev/null 2>&1 || fail "$size: the run exited $?"
  "$check" "$dir/puzzle.png" "$dir/run.log" 255 214 230 24 0.05 LevelNumber MovesText UndoButton RestartLevelButton ||
    fail "$size: the awning hangs over the puzzle's top controls"
done
echo "sorting HUD: the level, moves, undo and restart show at every window shape"

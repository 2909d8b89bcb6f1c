#!/usr/bin/env bash
# Every screen at every window shape the game supports, headless through --script:
#   run_layouts.sh LOOPSTAGE FRAME_CHECK [SHOTS_DIR]
# At each shape the menu entries, the tutorial's button, the stage's cells, every pad item, the
# top controls and the settings' controls are located: each lies on the screen, is large enough
# to hit and overlaps no other control of its screen; the menu's backdrop covers the window
# without being stretched. Eight drags, onto every cell from the first to the last, all land.
# With SHOTS_DIR the screenshots of each shape are kept there.
set -u
game="$1" check="$2" shots="${3:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" MESA_SHADER_CACHE_DISABLE=true
unset DISPLAY

menu="@Menu/Cute @Menu/Scary @Menu/Creative @Menu/Music @Menu/Sorting"
kinds="Orange Red Silver Green Gray Brown Lime Sky Purple Yellow Tan White Pink Blue Black FunBot Gold Sun Tree Computer
       Record1 Record2 Record3 Record4 Record5 Record6 Record7 Record8"
pad=$(for k in $kinds; do printf '@Pad/%s ' "$k"; done)
cells=$(for i in 0 1 2 3 4 5 6 7; do printf '@Cell%s ' "$i"; done)
hud="@HomeButton @ModeSwitch @RestartButton @SettingsButton"
settings="@MusicVolume @RotationSensitive @SettingsClose"
placed="Orange Red Silver Green Gray Brown Lime Sky"

status=0
# 4:3, 16:9, 19.5:9, 21:9, square, 9:16, 9:19.5
for size in 1024x768 1280x720 2340x1080 2520x1080 900x900 720x1280 720x1560; do
  dir="$work/$size"
  mkdir -p "$dir"
  {
    echo "frames 10"
    for t in $menu @Menu/Backdrop; do echo "locate $t"; done
    echo "screenshot $dir/menu.png"
    echo "tap @Menu/Music"
    echo "frames 5"
    echo "locate @TutorialClose"
    echo "screenshot $dir/tutorial.png"
    echo "tap @TutorialClose"
    echo "frames 10"
    for t in $cells $pad $hud; do echo "locate $t"; done
    i=0
    for k in $placed; do echo "drag @Pad/$k @Cell$i 0.3"; i=$((i + 1)); done
    echo "frames 20"
    echo "screenshot $dir/stage.png"
    echo "tap @SettingsButton"
    echo "frames 5"
    for t in $settings; do echo "locate $t"; done
    echo "screenshot $dir/settings.png"
    echo "quit"
  } > "$dir/layout.script"
  "$game" --headless --window "$size" --data-dir "$dir/data" --script "$dir/layout.script" \
    --screenshot "$dir/end.png" --log "$dir/log" || { echo "FAIL: the $size run exited $?"; status=1; continue; }
  w="${size%x*}" h="${size#*x}"
  echo "== $size"
  for screen in "$menu" "@TutorialClose" "$cells $pad $hud" "$settings"; do
    # shellcheck disable=SC2086
    "$check" layout "$dir/log" "$w" "$h" $screen || status=1
  done
  "$check" covers "$dir/log" "$w" "$h" @Menu/Backdrop 1.7778 || status=1
  for k in $placed; do
    grep -q "use_character : {\"$k\":\"Music\"}" "$dir/log" || { echo "FAIL: $k was not placed at $size"; status=1; }
  done
  if [ -n "$shots" ]; then mkdir -p "$shots/$size" && cp "$dir"/*.png "$shots/$size/"; fi
done
exit $status

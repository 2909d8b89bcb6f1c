#!/usr/bin/env bash
# The stage flow in a real window, with real X pointer events and SDL's disk audio driver:
#   run_stage_window.sh LOOPSTAGE CHECKER
# Choose Music, drag Orange and then Red onto cells, wait two bars. The screenshot shows both
# characters; the audio has sound from the first drop on and grows at the next bar start.
set -u
game="$1" check="$2"
command -v xvfb-run > /dev/null && command -v xdotool > /dev/null || { echo "xvfb-run or xdotool missing"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" MESA_SHADER_CACHE_DISABLE=true

# Where things are at 1280x720: the same layout, asked of a headless run.
cat > "$work/locate.script" <<'SCRIPT'
frames 10
locate @Menu/Music
tap @Menu/Music
frames 5
locate @TutorialClose
tap @TutorialClose
frames 10
locate @Pad/Orange
locate @Pad/Red
locate @Cell2
locate @Cell4
screenshot EMPTY
quit
SCRIPT
sed -i "s|EMPTY|$work/empty.png|" "$work/locate.script"
(unset DISPLAY; "$game" --headless --window 1280x720 --data-dir "$work/locate" --script "$work/locate.script" \
  --screenshot "$work/unused.png" --log "$work/locate.log") || { echo "FAIL: the locating run exited $?"; exit 1; }
at() { grep "^locate @$1 " "$work/locate.log" | awk '{print $3, $4}'; }
read -r music_x music_y <<< "$(at Menu/Music)"
read -r close_x close_y <<< "$(at TutorialClose)"
read -r orange_x orange_y <<< "$(at Pad/Orange)"
read -r red_x red_y <<< "$(at Pad/Red)"
read -r cell2_x cell2_y <<< "$(at Cell2)"
read -r cell4_x cell4_y <<< "$(at Cell4)"

printf 'wait 15\nquit\n' > "$work/end.script"
cat > "$work/play.sh" <<PLAY
set -u
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.raw" "$game" --no-ui-sounds --window 1280x720 --data-dir "$work/play" \
  --script "$work/end.script" --screenshot "$work/full.png" --log "$work/play.log" &
pid=\$!
win=\$(xdotool search --sync --onlyvisible --name Loopstage | head -1)
click() { xdotool mousemove --window "\$win" "\$1" "\$2"; sleep 0.15; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.3; }
drag() {
  xdotool mousemove --window "\$win" "\$1" "\$2"; sleep 0.15; xdotool mousedown 1; sleep 0.15
  for i in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove --window "\$win" \$(( \$1 + (\$3 - \$1) * i / 10 )) \$(( \$2 + (\$4 - \$2) * i / 10 )); sleep 0.04
  done
  sleep 0.15; xdotool mouseup 1; sleep 0.2
}
sleep 1.5
click $music_x $music_y
sleep 0.5
click $close_x $close_y
drag $orange_x $orange_y $cell2_x $cell2_y
sleep 2
drag $red_x $red_y $cell4_x $cell4_y
wait \$pid
PLAY
xvfb-run -a -s "-screen 0 1280x720x24" bash "$work/play.sh" || { echo "FAIL: the window run exited $?"; tail -5 "$work/play.log"; exit 1; }
grep -q 'use_character : {"Orange":"Music"}' "$work/play.log" || { echo "FAIL: Orange was not placed"; grep -v Resource "$work/play.log" | tail; exit 1; }
grep -q 'use_character : {"Red":"Music"}' "$work/play.log" || { echo "FAIL: Red was not placed"; exit 1; }
"$check" differs "$work/empty.png" "$work/full.png" "$cell2_x" "$cell2_y" "$cell4_x" "$cell4_y" || exit 1
"$check" grows "$work/out.raw" 5.0

#!/bin/sh
# Inside Xvfb: starts the showcase, clicks its controls like a player (window pixels, y down)
# and quits it with SIGTERM (which SDL turns into a quit event, as closing the window does), so
# that it writes its screenshot. SIGINT would not do: background jobs of a script ignore it.
set -eu
"$LOOPSTAGE_BINARY" --scene showcase --window 1280x720 --data-dir "$LOOPSTAGE_WORK/save" \
  --log "$LOOPSTAGE_WORK/log.txt" --screenshot "$LOOPSTAGE_OUT" &
pid=$!
window=$(xdotool search --sync --onlyvisible --name Loopstage | head -n 1)
# Wait for the showcase's own held press (a few frames in), which the first click lets go.
tries=0
until grep -q "showcase: holding a press" "$LOOPSTAGE_WORK/log.txt" 2>/dev/null; do
  tries=$((tries + 1))
  if [ "$tries" -gt 200 ]; then
    echo "the showcase did not start" >&2
    kill "$pid"
    exit 1
  fi
  sleep 0.1
done
sleep 0.2
click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.4
}
click 300 600  # empty space: lets go of the held press without clicking anything
click 664 152  # the Normal button
click 752 226  # the volume slider at 20%
click 586 300  # the loop toggle: off
sleep 0.5
kill -TERM "$pid"
wait "$pid"

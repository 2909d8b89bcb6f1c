#!/usr/bin/env bash
# A long session of random play, headless: every mode is entered and left many times,
# characters are dropped, tapped away, dragged between pad items, the switch and the restart
# button are pressed. The game must not crash, and the play must have reached the stage.
#   run_monkey.sh LOOPSTAGE SCRIPT
set -u
game="$1" script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg"
unset DISPLAY
"$game" --headless --data-dir "$work/d" --script "$script" --audio-out "$work/mix.wav" --log "$work/log" ||
  { echo "FAIL: the session exited $?"; tail -5 "$work/log"; exit 1; }
modes=$(grep -c 'start_game' "$work/log")
drops=$(grep -c 'use_character' "$work/log")
echo "modes entered: $modes, characters placed: $drops"
[ "$modes" -ge 10 ] && [ "$drops" -ge 10 ] || { echo "FAIL: the session did not get far enough"; exit 1; }
[ -s "$work/d/prefs.json" ] || { echo "FAIL: no prefs.json after the session"; exit 1; }

#!/usr/bin/env bash
# A take survives a crash mid-write: the game is killed with SIGKILL many times while it stores
# takes over and over, and the take file is always the old take or the new one, never torn.
#   run_recorder_kill.sh LOOPSTAGE CHECKER [KILLS]
# Two takes alternate (stopped after 4 and after 20 frames), so every write replaces one known
# file by the other. Half the kills come at a random time; the other half the moment the
# temporary file of a write is created, plus a random few milliseconds, so they land inside the
# write. A kill that leaves the temporary file behind was mid-write; at least one must be.
set -u
game="$1" check="$2" kills="${3:-40}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" MESA_SHADER_CACHE_DISABLE=true
unset DISPLAY
"$(dirname "$0")/make_speech.sh" "$work/speech.wav" "One two three four five." || exit 1

data="$work/data"
take="$data/Recordings/Creative/Orange.wav"
open='frames 10
tap @Menu/Creative
frames 5
tap @TutorialClose
frames 10
tap @Pad/Orange
frames 10'
# The tutorial shows once per installation: later runs go straight to the stage.
reopen='frames 10
tap @Menu/Creative
frames 15
tap @Pad/Orange
frames 10'
short='tap @RecorderRecord
frames 4
tap @RecorderStop
frames 3'
long='tap @RecorderRecord
frames 20
tap @RecorderStop
frames 3'
play() {  # play SCRIPT_FILE: runs the game on it to its end
  "$game" --headless --data-dir "$data" --script "$1" --mic-in "$work/speech.wav" --log "$work/run.log" ||
    { echo "FAIL: the game exited $? on $1"; tail -5 "$work/run.log"; exit 1; }
}

# The two takes as whole runs store them.
printf '%s\n%s\nquit\n' "$open" "$short" > "$work/short.script"
play "$work/short.script"
cp "$take" "$work/short.wav"
printf '%s\n%s\nquit\n' "$reopen" "$long" > "$work/long.script"
play "$work/long.script"
cp "$take" "$work/long.wav"
cmp -s "$work/short.wav" "$work/long.wav" && { echo "FAIL: the two takes are the same"; exit 1; }
[ "$(stat -c %s "$work/short.wav")" = 441044 ] || { echo "FAIL: a take is not 441044 bytes"; exit 1; }

# The endless version: takes alternate until the game is killed.
{
  echo "$reopen"
  for _ in $(seq 400); do printf '%s\n%s\n' "$short" "$long"; done
  echo quit
} > "$work/loop.script"

mid=0 old=0 new=0
for k in $(seq "$kills"); do
  rm -f "$take.tmp"
  "$game" --headless --data-dir "$data" --script "$work/loop.script" --mic-in "$work/speech.wav" \
    --log "$work/loop.log" >/dev/null 2>&1 &
  pid=$!
  if ((k % 2)); then
    # Somewhere in the first seconds of takes (start-up takes about one second).
    sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 1.0 + (r % 3000) / 1000.0 }')"
    kill -9 "$pid" 2>/dev/null
  else
    timeout 60 "$check" kill-on-create "$(dirname "$take")" Orange.wav.tmp "$pid" $((RANDOM % 6)) $((RANDOM % 6000)) ||
      { kill -9 "$pid"; echo "FAIL: the game never wrote a take"; exit 1; }
  fi
  { wait "$pid"; } 2>/dev/null
  [ -f "$take.tmp" ] && mid=$((mid + 1))
  if cmp -s "$take" "$work/short.wav"; then
    old=$((old + 1))
  elif cmp -s "$take" "$work/long.wav"; then
    new=$((new + 1))
  else
    echo "FAIL: after kill $k the take is neither take ($(stat -c %s "$take" 2>/dev/null || echo missing) bytes)"
    exit 1
  fi
done
echo "kills: $kills; the short take $old times, the long one $new times; $mid kills landed mid-write"
[ "$mid" -ge 1 ] || { echo "FAIL: no kill landed while a take was being written"; exit 1; }

# The game starts again over whatever a kill left and reads the take.
printf '%s\nquit\n' "$reopen" > "$work/check.script"
play "$work/check.script"
grep -q 'Error loading audio' "$work/run.log" && { echo "FAIL: the take left by the kills does not load"; exit 1; }
echo "recorder kill: every kill left a whole take"

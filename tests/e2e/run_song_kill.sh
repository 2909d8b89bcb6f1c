#!/usr/bin/env bash
# Songs interrupted while saving leave nothing behind: the game is killed with SIGKILL many times
# while it saves songs over and over (each under a new name), and every next start removes the
# temporaries the kills left, with a log line, so none is left after it. A temporary that another
# running game is still writing (locked) is left alone.
#   run_song_kill.sh LOOPSTAGE [KILLS]
set -u
game="$1" kills="${2:-20}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=true
unset DISPLAY WAYLAND_DISPLAY
fail() { echo "FAIL: $*"; exit 1; }
data="$work/data"
songs="$data/Songs"

{
  printf 'frames 10\ntap @Menu/Music\nframes 5\ntap @TutorialClose\nframes 10\n'
  printf 'drag @Pad/Orange @Cell2 0.3\ndrag @Pad/Red @Cell4 0.3\nwait 1\n'
  for _ in $(seq 300); do printf 'tap @SaveSongButton\nwait 1\n'; done
  echo quit
} > "$work/saves.script"

# Kills right after a song's temporary appears (a few milliseconds in, while it is written),
# or, every third time, at a random moment of the run.
kill_when_writing() {  # PID DELAY_MS
  python3 - "$songs" "$1" "$2" <<'PY'
import os, signal, sys, time
folder, pid, delay = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]) / 1000.0
end = time.time() + 60
while time.time() < end:
    try:
        if any(n.endswith(".wav.tmp") for n in os.listdir(folder)):
            time.sleep(delay)
            break
    except FileNotFoundError:
        pass
    time.sleep(0.0005)
os.kill(pid, signal.SIGKILL)
PY
}

start_and_check() {  # the next start: it must remove what the kill left
  "$game" --headless --data-dir "$data" --frames 3 --log "$work/start.log" > /dev/null 2>&1 ||
    fail "the start after a kill exited $?"
  left=$(find "$data" -name '*.tmp' -o -name '*.tmp.??????' | grep -v "$keep" || true)
  [ -z "$left" ] || fail "temporaries left after the next start: $left"
}

mkdir -p "$songs" "$data/Recordings/Music"
# A stale temporary of each kind a save writes, and one that a running writer holds locked.
: > "$data/prefs.json.tmp"
: > "$data/Recordings/Music/Record1.wav.tmp"
: > "$songs/2026-01-01-000000.wav.tmp.Ab3dEf"
keep="$songs/held.wav.tmp"
: > "$keep"
python3 -c "import fcntl, sys, time; f = open(sys.argv[1]); fcntl.flock(f, fcntl.LOCK_EX); time.sleep(600)" "$keep" &
holder=$!
sleep 0.3
start_and_check
grep -q 'Removed 3 stale temporary files (0.0 MB) left by interrupted saves' "$work/start.log" ||
  fail "the start did not report the three stale temporaries: $(grep -i temporar "$work/start.log")"
[ -f "$keep" ] || fail "the start removed a temporary that a running writer holds"
kill "$holder"

mid=0
for k in $(seq "$kills"); do
  "$game" --headless --data-dir "$data" --script "$work/saves.script" --log "$work/run.log" > /dev/null 2>&1 &
  pid=$!
  if ((k % 3)); then
    kill_when_writing "$pid" $((RANDOM % 8))
  else
    sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.5 + (r % 2500) / 1000.0 }')"
    kill -9 "$pid" 2> /dev/null
  fi
  { wait "$pid"; } 2> /dev/null
  ls "$songs" | grep -q '\.wav\.tmp' && mid=$((mid + 1))
  start_and_check
  if ls "$songs" | grep -q '\.wav\.tmp'; then fail "kill $k: a song's temporary is still there"; fi
done
echo "kills: $kills; $mid left a song's temporary, and the next start removed it"
[ "$mid" -ge 1 ] || fail "no kill landed while a song was being written"
echo "song kill: no temporary outlived the next start"

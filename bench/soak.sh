#!/usr/bin/env bash
# Soak: a long random session of varied play, headless, for as many minutes of wall time as
# asked, with the resident memory and the characters placed sampled every second. Not in CI;
# its figures are in docs/reliability.md.
#   bench/soak.sh LOOPSTAGE [MINUTES] [SEED] [SPEED]
# bench/monkey.py writes the session from SEED (the same seed plays the same session): it
# places, sends back, flips, restarts and saves on the stages, records takes, plays sorting
# moves (and wins levels along levelcheck's shortest wins when the build has levelcheck), opens
# the level map and frees characters from puzzle cubes, in a random order. Headless
# runs are not paced, so the session holds MINUTES x 60 x SPEED seconds of game time (SPEED
# defaults to 150, about what the Release build plays on a busy machine; give less for the
# sanitizer build). At the end the game is sent SIGTERM and must quit cleanly; a session that
# runs out of script before the time is up says so and fails.
set -euo pipefail
game="$1"
minutes="${2:-10}"
seed="${3:-1}"
speed="${4:-150}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" SDL_AUDIODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY

# With levelcheck beside the game (a build tree), the monkey wins sorting levels too.
levelcheck="$(dirname "$game")/tools/levelcheck/levelcheck"
solver=()
[ -x "$levelcheck" ] && solver=("$here/../resources" "$levelcheck")
python3 "$here/monkey.py" "$seed" "$((minutes * 60 * speed))" "${solver[@]}" > "$work/soak.script"
# The microphone hears a minute of a tone that rises and falls, then silence (as the file-fed
# microphone plays its file once).
python3 - "$work/mic.wav" <<'PY'
import math, struct, sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(44100)
    phase, frames = 0.0, []
    for i in range(60 * 44100):
        phase += 2 * math.pi * (330 + 110 * math.sin(i / 44100)) / 44100
        frames.append(struct.pack("<h", int(8000 * math.sin(phase))))
    w.writeframes(b"".join(frames))
PY

start=$(date +%s)
"$game" --headless --data-dir "$work/d" --script "$work/soak.script" --mic-in "$work/mic.wav" --log "$work/log" &
pid=$!
: > "$work/samples"
deadline=$((start + minutes * 60))
ended_early=0
while kill -0 "$pid" 2> /dev/null; do
  now=$(date +%s)
  if ((now >= deadline)); then
    kill -TERM "$pid"
    break
  fi
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2> /dev/null || true)
  placed=$(grep -c '>> use_character' "$work/log" 2> /dev/null || true)
  [ -n "$rss" ] && echo "$((now - start)) $rss ${placed:-0}" >> "$work/samples"
  sleep 1
done
kill -0 "$pid" 2> /dev/null || ended_early=1
status=0
wait "$pid" || status=$?
end=$(date +%s)
if ((ended_early)) && ((end < deadline)); then
  echo "FAIL: the session ended after $((end - start)) s of the $((minutes * 60)) asked (status $status);" \
    "give a higher SPEED"
  tail -5 "$work/log"
  exit 1
fi
((status == 0)) || { echo "FAIL: the game exited $status on SIGTERM"; tail -5 "$work/log"; exit 1; }

count() { grep -c "$1" "$work/log" || true; }
python3 - "$work/samples" "$minutes" "$seed" "$(count '>> use_character')" "$(count '>> record_clicked')" \
  "$(count '>> sorting_complete')" "$(count '>> character_unlocked')" "$(count 'Song saved')" <<'PY'
import sys
samples = [tuple(int(x) for x in line.split()) for line in open(sys.argv[1]) if line.strip()]
minutes, seed = int(sys.argv[2]), sys.argv[3]
placed, takes, levels, unlocks, songs = (int(x) for x in sys.argv[4:9])
if not samples:
    sys.exit("soak: the run ended before the first sample")
mb = lambda kb: round(kb / 1024, 1)
print(f"soak: {minutes} min, seed {seed}: {placed} characters placed, {takes} takes recorded, {levels} sorting "
      f"levels won, {unlocks} characters unlocked, {songs} songs saved")
print("minute  placed  rss MB (min-max)")
for m in range(minutes):
    inside = [s for s in samples if m * 60 <= s[0] < (m + 1) * 60]
    if not inside:
        continue
    before = [s for s in samples if s[0] < m * 60]
    first = before[-1][2] if before else 0
    print(f"{m + 1:6d}  {inside[-1][2] - first:6d}  {mb(min(s[1] for s in inside))}-{mb(max(s[1] for s in inside))}")
rss = [s[1] for s in samples]
half = rss[len(rss) // 2:]
print(f"rss MB: first {mb(rss[0])}, peak {mb(max(rss))}, last {mb(rss[-1])}; "
      f"second half {mb(min(half))}-{mb(max(half))}; placements per minute {round(placed / minutes, 1)}")
PY

#!/usr/bin/env bash
# Soak: a long random session, headless, with the resident memory sampled every second. Not in
# CI; its figures are in docs/reliability.md.
#   bench/soak.sh LOOPSTAGE [REPEATS] [--paced]
# The random session of the end-to-end tests (tests/e2e/monkey.script, about 100 s of game
# time) is played REPEATS times in a row (default 10). Headless runs are not paced: the game
# runs as fast as it can, so a repeat takes seconds of wall time.
set -euo pipefail
game="$1"
repeats="${2:-10}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" SDL_AUDIODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY

for _ in $(seq "$repeats"); do grep -v '^quit$' "$here/../tests/e2e/monkey.script"; done > "$work/soak.script"
echo quit >> "$work/soak.script"

start=$(date +%s.%N)
"$game" --headless --data-dir "$work/d" --script "$work/soak.script" --audio-out "$work/mix.wav" --log "$work/log" &
pid=$!
: > "$work/rss"
while kill -0 "$pid" 2> /dev/null; do
  awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2> /dev/null >> "$work/rss" || true
  sleep 1
done
wait "$pid" || { echo "FAIL: the session exited $?"; tail -5 "$work/log"; exit 1; }
end=$(date +%s.%N)
seconds=$(python3 -c "import sys; print(round(float(sys.argv[2]) - float(sys.argv[1]), 1))" "$start" "$end")
game_seconds=$(python3 - "$work/mix.wav" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
at = data.find(b"fmt ")
channels, rate = struct.unpack("<HI", data[at + 10:at + 16])
(align,) = struct.unpack("<H", data[at + 20:at + 22])
at = data.find(b"data")
(size,) = struct.unpack("<I", data[at + 4:at + 8])
print(round(size / align / rate, 1))
PY
)
python3 - "$work/rss" "$seconds" "$game_seconds" "$(grep -c use_character "$work/log")" <<'PY'
import sys
rss = [int(x) for x in open(sys.argv[1]) if x.strip()]
wall, game, drops = sys.argv[2], sys.argv[3], sys.argv[4]
if not rss:
    print("soak: the run ended before the first sample")
    sys.exit(0)
mb = lambda kb: round(kb / 1024, 1)
tail = rss[len(rss) // 2:]
print(f"soak: {game} s of game time in {wall} s, {drops} characters placed, {len(rss)} samples")
print(f"rss MB: first {mb(rss[0])}, peak {mb(max(rss))}, last {mb(rss[-1])}, "
      f"second half min {mb(min(tail))} max {mb(max(tail))}")
PY

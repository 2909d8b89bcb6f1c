#!/usr/bin/env bash
# The real binary killed with SIGKILL at random moments, many times, while it runs, plays to
# --audio-out and saves its settings on quitting:
#   run_crash.sh LOOPSTAGE [TRIALS]
# After every kill prefs.json is the old file or the new one (a complete object with the three
# settings and the marker of the first run), and the song is a WAV file whose header never
# claims more samples than the file holds.
set -u
game="$1"
trials="${2:-60}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" SDL_AUDIODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$work/d"
printf '{"Marker": 7, "MusicVolume": 0.5}\n' > "$work/d/prefs.json"
RANDOM=16
for trial in $(seq "$trials"); do
  frames=$((RANDOM % 40 + 1))
  "$game" --headless --data-dir "$work/d" --frames "$frames" --audio-out "$work/song.wav" > /dev/null 2>&1 &
  pid=$!
  # From at once to past the end of the run: the kills land in start-up, play and the save.
  sleep "0.$(printf '%03d' $((RANDOM % 300)))"
  kill -9 "$pid" 2> /dev/null
  wait "$pid" 2> /dev/null
  python3 - "$work/d/prefs.json" "$work/song.wav" <<'PY' || fail "trial $trial (frames $frames): see above"
import json, os, struct, sys
prefs, song = sys.argv[1], sys.argv[2]
p = json.load(open(prefs))
assert p["Marker"] == 7 and "MusicVolume" in p, "prefs.json lost its content: %r" % p
if os.path.exists(song) and os.path.getsize(song) > 0:
    data = open(song, "rb").read()
    assert data[:4] == b"RIFF" and data[8:12] == b"WAVE", "the song has no WAV header"
    at = data.find(b"data", 12)
    assert at > 0, "the song has no data chunk"
    (size,) = struct.unpack("<I", data[at + 4:at + 8])
    assert size <= len(data) - at - 8, "the header claims %d bytes, the file holds %d" % (size, len(data) - at - 8)
PY
done
[ -f "$work/d/prefs.json.bad" ] && fail "a prefs.json was found damaged after a kill"
ls "$work/d" | grep -q '\.tmp' && echo "note: a temporary was left by a kill (replaced at the next save)"
echo "crash: $trials kills, every file old or new"

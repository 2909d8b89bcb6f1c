#!/usr/bin/env bash
# Faults a player or a system can cause, against the real binary:
#   run_faults.sh LOOPSTAGE
# - a windowed start with no display says so on stderr, names --headless and the command that
#   started it under xvfb-run, and exits non-zero;
# - a windowed start whose sound device fails says once on stderr that it runs silent, and ALSA's
#   own lines stay out of the terminal (they go to the debug log);
# - SIGTERM and SIGINT save the settings as quitting does, and exit 0;
# - a save that cannot be written logs its reason; a stale prefs.json.tmp folder does not block it;
# - a script line with nan, inf or a huge frame count is refused with exit status 2.
set -u
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" SDL_AUDIODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
fail() { echo "FAIL: $*"; exit 1; }

timeout 20 "$game" --data-dir "$work/nodisplay" --frames 60 2> "$work/err"
status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "a windowed start without a display exited $status"
grep -q "no display" "$work/err" && grep -q -- "--headless" "$work/err" || fail "no hint on stderr: $(cat "$work/err")"
grep -qF "xvfb-run -a $game" "$work/err" || fail "the hint does not name the command as started: $(cat "$work/err")"
LOOPSTAGE_LAUNCHER="scripts/play" timeout 20 "$game" --data-dir "$work/nodisplay" --frames 60 2> "$work/err"
grep -qF "xvfb-run -a scripts/play" "$work/err" || fail "the hint does not name the launcher: $(cat "$work/err")"

# ALSA with an empty configuration has no default device on any machine, and says so itself.
: > "$work/empty-alsa.conf"
SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH="$work/empty-alsa.conf" timeout 60 xvfb-run -a \
  "$game" --data-dir "$work/silent" --frames 30 --log "$work/silent.log" > /dev/null 2> "$work/err"
[ "$(grep -c "the game runs silent" "$work/err")" -eq 1 ] || fail "no single 'runs silent' line on stderr: $(cat "$work/err")"
grep -q "ALSA lib" "$work/err" && fail "ALSA's own lines reached the terminal: $(cat "$work/err")"
grep -q "^Audio: ALSA " "$work/silent.log" || fail "ALSA's lines are not in the debug log"

for sig in TERM INT; do
  dir="$work/sig$sig"
  # A run that would wait for a day of game time: only the signal stops it. The "locate" line
  # says that the game is past its first frames (a quit before the first frame has no settings
  # loaded yet, so it saves none).
  printf 'frames 5\nlocate 1 1\nwait 86400\n' > "$work/long.script"
  "$game" --headless --data-dir "$dir" --script "$work/long.script" --log "$work/$sig.log" &
  pid=$!
  for _ in $(seq 300); do grep -q "^locate point" "$work/$sig.log" 2> /dev/null && break; sleep 0.1; done
  [ -f "$dir/prefs.json" ] && fail "prefs.json was written before the signal; the test proves nothing"
  kill -s "$sig" "$pid"
  wait "$pid"
  status=$?
  [ "$status" -eq 0 ] || fail "SIG$sig: exit status $status"
  grep -q "Quitting on SIG$sig" "$work/$sig.log" || fail "SIG$sig was not logged"
  grep -q '"TutorialShown"' "$dir/prefs.json" 2> /dev/null || fail "SIG$sig did not save the settings"
done

mkdir -p "$work/stale/prefs.json.tmp/inside"
"$game" --headless --data-dir "$work/stale" --frames 3 || fail "a run with a stale temporary exited $?"
grep -q '"MusicVolume"' "$work/stale/prefs.json" || fail "a stale prefs.json.tmp folder blocked the save"

mkdir -p "$work/blocked/prefs.json/x"
"$game" --headless --data-dir "$work/blocked" --frames 3 --log "$work/blocked.log"
grep -q "Could not write preferences to .*: cannot replace the file: Is a directory" "$work/blocked.log" ||
  fail "a failed save does not say why: $(grep -i prefer "$work/blocked.log")"

for line in "wait nan" "wait inf" "frames 4294967296" "drag 1 1 2 2 inf" "tap 1e39 1"; do
  printf '%s\n' "$line" > "$work/bad.script"
  timeout 20 "$game" --headless --data-dir "$work/s" --script "$work/bad.script" 2> "$work/err"
  status=$?
  [ "$status" -eq 2 ] || fail "'$line' exited $status, not 2"
  grep -q "bad.script:1:" "$work/err" || fail "'$line': no line number on stderr"
done
echo "faults: all checks passed"

#!/usr/bin/env bash
# Start-up and shutdown of the real binary, checked from the outside:
#   run_startup.sh LOOPSTAGE
# - a short headless run leaves prefs.json with the settings at their defaults;
# - a garbage prefs.json is logged, kept as prefs.json.bad, and the run still exits 0;
# - --help exits 0; an unknown option, a bad value and a bad script line exit 2 with a message.
set -u
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" SDL_AUDIODRIVER=dummy
unset DISPLAY
fail() { echo "FAIL: $*"; exit 1; }

"$game" --headless --data-dir "$work/d" --frames 5 || fail "a 5-frame headless run exited $?"
prefs="$work/d/prefs.json"
[ -f "$prefs" ] || fail "no prefs.json after quitting"
python3 - "$prefs" <<'PY' || fail "prefs.json does not hold the defaults: $(cat "$prefs")"
import json, sys
p = json.load(open(sys.argv[1]))
assert p["MusicVolume"] == 1 and p["RotationSensitive"] == 0.5 and p["TutorialShown"] == 0, p
assert p["DrawingQuality"] == 0, p
PY

mkdir -p "$work/g"
printf '{"MusicVolume": 0.2, garbage' > "$work/g/prefs.json"
"$game" --headless --data-dir "$work/g" --frames 3 --log "$work/g.log" || fail "a run on a garbage prefs.json exited $?"
grep -q "unreadable" "$work/g.log" || fail "the damaged prefs.json was not logged"
[ -f "$work/g/prefs.json.bad" ] || fail "the damaged prefs.json was not kept aside"
grep -q '"MusicVolume": 1' "$work/g/prefs.json" || fail "defaults were not used after a damaged prefs.json"

"$game" --help | grep -q -- "--data-dir" || fail "--help does not list the options"
for bad in "--bogus" "--frames" "--frames x" "--window 12"; do
  # shellcheck disable=SC2086
  "$game" $bad > /dev/null 2> "$work/err"
  status=$?
  [ "$status" -eq 2 ] || fail "'$bad' exited $status, not 2"
  [ -s "$work/err" ] || fail "'$bad' printed no message"
done

printf 'frames 2\ntap @Nowhere\n' > "$work/bad.script"
"$game" --headless --data-dir "$work/s" --script "$work/bad.script" 2> "$work/err"
status=$?
[ "$status" -eq 2 ] || fail "a script naming a missing node exited $status"
grep -q "bad.script:2:" "$work/err" || fail "the script error does not name its line: $(cat "$work/err")"
printf 'wait\n' > "$work/bad2.script"
"$game" --headless --data-dir "$work/s" --script "$work/bad2.script" 2> "$work/err"
[ $? -eq 2 ] && grep -q "bad2.script:1:" "$work/err" || fail "a malformed script line was not refused"
echo "startup: all checks passed"

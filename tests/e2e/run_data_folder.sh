#!/usr/bin/env bash
# The data folder of earlier versions moves to the new one once, nothing lost:
#   run_data_folder.sh LOOPSTAGE
# A fixture of an old folder ($XDG_DATA_HOME/Loopstage/Loopstage: settings, progress, takes, a
# song, the analytics queue) is started over without --data-dir: every file must be in
# $XDG_DATA_HOME/loopstage byte for byte (prefs.json with the same values), the old folder gone,
# the game must read the progress from there, and a second start moves nothing. Then an old
# folder beside a new one: what the new one lacks moves in, what both have stays, logged.
set -u
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" MESA_SHADER_CACHE_DISABLE=true SDL_AUDIODRIVER=dummy
unset DISPLAY LOOPSTAGE_ANALYTICS_URL
fail() { echo "FAIL: $*"; exit 1; }
old="$XDG_DATA_HOME/Loopstage/Loopstage" new="$XDG_DATA_HOME/loopstage"

wav() {  # wav PATH SECONDS: a short take, as the recorder writes them
  mkdir -p "$(dirname "$1")"
  python3 - "$1" "$2" <<'PY'
import math, struct, sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1); w.setsampwidth(2); w.setframerate(44100)
    n = int(44100 * float(sys.argv[2]))
    w.writeframes(b"".join(struct.pack("<h", int(8000 * math.sin(i / 20))) for i in range(n)))
PY
}
mkdir -p "$old"
printf '{\n  "MusicVolume": 0.4,\n  "SortingLevel": 3,\n  "TutorialShown": 1,\n  "CharacterUnlocked_Cute_Purple": 1\n}\n' > "$old/prefs.json"
wav "$old/Recordings/Music/Record1.wav" 1.5
wav "$old/Recordings/Creative/Red.wav" 0.8
wav "$old/Songs/2026-12-24-181502.wav" 2
echo '{"event":"start_game","parameters":{"Music":"None"},"time":"2026-12-24T18:15:00.000Z"}' > "$old/analytics.jsonl"
(cd "$old" && find . -type f ! -name prefs.json -exec sha256sum {} + | sort -k2) > "$work/before"

printf 'frames 10\ntap @Menu/Sorting\nframes 30\nquit\n' > "$work/play.script"
"$game" --headless --script "$work/play.script" --log "$work/first.log" > /dev/null 2>&1 || fail "the first start exited $?"
grep -q "Data folder moved from $old to $new" "$work/first.log" || fail "no line says the folder moved: $(grep 'Data folder' "$work/first.log")"
[ ! -e "$old" ] && [ ! -e "$XDG_DATA_HOME/Loopstage" ] || fail "the old folder is still there: $(find "$XDG_DATA_HOME/Loopstage")"
(cd "$new" && find . -type f ! -name prefs.json ! -name install.json -exec sha256sum {} + | sort -k2) > "$work/after"
diff "$work/before" "$work/after" || fail "the moved files differ from the old ones"
python3 - "$new/prefs.json" <<'PY' || fail "prefs.json lost a value: $(cat "$new/prefs.json")"
import json, sys
p = json.load(open(sys.argv[1]))
assert p["SortingLevel"] == 3 and abs(p["MusicVolume"] - 0.4) < 1e-6, p
assert p["TutorialShown"] == 1 and p["CharacterUnlocked_Cute_Purple"] == 1, p
PY
# The puzzle opened at the stored level: the attempt left at quit is level 4.
grep -q 'level_result : {[^}]*"level":4[,}]' "$work/first.log" || fail "the game did not play on from the moved progress (level 4)"

"$game" --headless --frames 20 --log "$work/second.log" > /dev/null 2>&1 || fail "the second start exited $?"
if grep -q "Data folder" "$work/second.log"; then fail "a second start moved something: $(grep 'Data folder' "$work/second.log")"; fi
[ -f "$new/Songs/2026-12-24-181502.wav" ] || fail "the song went missing on the second start"

# An old folder beside the new one (an old version started again): only what is missing moves.
mkdir -p "$old/Recordings/Cute"
wav "$old/Recordings/Cute/Record2.wav" 0.5
printf '{"MusicVolume": 0.9}\n' > "$old/prefs.json"
"$game" --headless --frames 20 --log "$work/third.log" > /dev/null 2>&1 || fail "the third start exited $?"
grep -q "Data folder: moved 1 entry from $old to $new" "$work/third.log" || fail "the merge was not logged: $(grep 'Data folder' "$work/third.log")"
grep -q "Data folder: kept $old/prefs.json where it was" "$work/third.log" || fail "the kept prefs.json was not logged"
[ -f "$new/Recordings/Cute/Record2.wav" ] || fail "the new take did not move"
[ -f "$old/prefs.json" ] || fail "the old prefs.json was deleted instead of kept"
grep -q '"SortingLevel": 3' "$new/prefs.json" || fail "the newer prefs.json was overwritten"
echo "data folder: all checks passed"

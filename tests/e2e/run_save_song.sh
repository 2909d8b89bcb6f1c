#!/usr/bin/env bash
# Save the song, end to end: in a headless run without interface sounds, Orange and then Red
# stand on the stage, the save control is tapped, and the song written to Songs/ must be
# exactly (to the 16-bit rounding) four bars of what --audio-out captured.
#   run_save_song.sh LOOPSTAGE CHECKER RESOURCES_DIR
set -u
game="$1" check="$2" resources="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" MESA_SHADER_CACHE_DISABLE=true
unset DISPLAY
cat > "$work/save.script" <<'SCRIPT'
frames 10
tap @Menu/Music
frames 5
tap @TutorialClose
frames 10
tap @SaveSongButton
frames 5
drag @Pad/Orange @Cell2 0.5
wait 1
drag @Pad/Red @Cell4 0.5
wait 5
tap @SaveSongButton
wait 22
quit
SCRIPT
"$game" --headless --no-ui-sounds --data-dir "$work/data" --script "$work/save.script" --audio-out "$work/mix.wav" \
  --log "$work/log.txt" || { echo "FAIL: the run exited with an error"; tail -5 "$work/log.txt"; exit 1; }
count=$(ls "$work/data/Songs"/*.wav 2>/dev/null | wc -l)
[ "$count" = 1 ] || { echo "FAIL: $count songs saved (one expected: the empty stage offers nothing)"; exit 1; }
song=$(ls "$work/data/Songs"/*.wav)
case "$(basename "$song")" in
  [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]-[0-9][0-9][0-9][0-9][0-9][0-9].wav) ;;
  *) echo "FAIL: the song's name $(basename "$song") is not <date>-<time>.wav"; exit 1 ;;
esac
grep -q "Song saved: .*Songs/$(basename "$song")" "$work/log.txt" || { echo "FAIL: no 'Song saved' line"; exit 1; }
ls "$work/data/Songs" | grep -v '\.wav$' && { echo "FAIL: a temporary file was left beside the song"; exit 1; }
# Music on the cute side: bars of 4.8 s.
"$check" song "$song" "$work/mix.wav" "$(ls "$resources/Sounds/Cute/Orange".* | head -1)" 211680 4

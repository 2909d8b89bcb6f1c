#!/usr/bin/env bash
# The level map through --headless --script --audio-out --screenshot:
#   run_map_headless.sh LOOPSTAGE CHECKER RESOURCES_DIR
# On the cute stage, at stored level 3 (level 4 is current), the padlock of Pink opens the map;
# Purple's preview (level 2) starts, Pink's (level 7) takes over, Pink's own button stops it,
# and play leaves for the sorting puzzle (the behaviour tests check that it starts at the stored level). The mix must hold one preview at a time, the
# screenshots the map over the stage with the current level lit, and then the map gone.
set -u
game="$1" check="$2" resources="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" MESA_SHADER_CACHE_DISABLE=true
unset DISPLAY
clip() { ls "$resources/Sounds/Cute/$1".* 2>/dev/null | head -1; }
for kind in Purple Pink; do
  [ -n "$(clip $kind)" ] || { echo "no generated sound for $kind in $resources"; exit 1; }
done
mkdir -p "$work/d"
echo '{"SortingLevel": 3, "TutorialShown": 1}' > "$work/d/prefs.json"
cat > "$work/map.script" <<SCRIPT
frames 10
tap @Menu/Cute
frames 30
screenshot $work/stage.png
tap @Pad/Pink
frames 30
screenshot $work/map.png
locate @Level4
tap @Level2/Sound
wait 1
tap @Level7/Sound
wait 1
tap @Level7/Sound
wait 1
tap @MapPlay
frames 30
screenshot $work/play.png
locate @SortingHud/LevelNumber
quit
SCRIPT
# Interface sounds off: the mix holds only what the map plays.
"$game" --headless --no-ui-sounds --data-dir "$work/d" --script "$work/map.script" --audio-out "$work/mix.wav" \
  --screenshot "$work/end.png" --log "$work/log" || { echo "FAIL: the run exited $?"; tail -5 "$work/log"; exit 1; }
at=$(grep -o 'locate @Level4 [0-9]* [0-9]*' "$work/log" | head -1)
[ -n "$at" ] || { echo "FAIL: level 4 was not on the map"; tail -5 "$work/log"; exit 1; }
set -- $at
"$check" screens "$work/stage.png" "$work/map.png" "$work/play.png" "$3" "$4" || exit 1
"$check" previews "$work/mix.wav" "$(clip Purple)" "$(clip Pink)" || exit 1
grep -q 'locate @SortingHud/LevelNumber' "$work/log" || { echo "FAIL: play did not bring up the sorting puzzle"; exit 1; }
echo "level map: opened from the padlock, one preview at a time, play starts the puzzle"

#!/usr/bin/env bash
# The sorting puzzle through --headless --script, as a player would play it:
#   run_sorting.sh LOOPSTAGE REGION_CHECK STAGE_CHECK AUDIO_CHECK [SCREENSHOT_DIR]
# On the Music stage the locked Purple cannot be placed. In the puzzle a refused drag changes
# nothing on the board, a drag in progress shows the carried creature, levels 1 and 2 are won
# by drags (the fewest moves), each result window opens; the Purple reward is stored for both
# sides, "SortingLevel" is 2, the analytics events are logged and queued in order, and back on
# the stage Purple can be placed. A second run wins level 1 with --audio-out: the full
# containers sing, then fade to silence without a click. SCREENSHOT_DIR, when given, keeps the
# screenshots.
set -u
game="$1" region="$2" stage="$3" audio="$4" keep="${5:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" MESA_SHADER_CACHE_DISABLE=true
# Events are queued only for a collector: one on a port where nothing listens keeps them queued.
export LOOPSTAGE_ANALYTICS_URL=http://127.0.0.1:9/v1/events LOOPSTAGE_ANALYTICS_API_KEY=0f8fad5b-d9cb-469f-a165-70867728950e
unset DISPLAY
fail() { echo "FAIL: $*"; exit 1; }

cat > "$work/play.script" <<SCRIPT
frames 10
tap @Menu/Music
frames 5
tap @TutorialClose
frames 10
locate @Cell2
drag @Pad/Purple @Cell2 0.5
frames 20
screenshot $work/stage-before.png
tap @HomeButton
frames 10
tap @Menu/Sorting
frames 30
locate @Container0
locate @Container1
locate @Container2
screenshot $work/level1.png
# Brown onto four creatures: no room, it goes back.
drag @Container1 @Container0 0.4
frames 40
screenshot $work/refused.png
# Level 1 in its fewest moves; the first one photographed on the way.
press @Container1
frames 2
move @Container2
frames 3
screenshot $work/drag.png
move 700 215
frames 3
screenshot $work/drag-high.png
move @Container2
frames 2
release @Container2
frames 5
drag @Container0 @Container2 0.4
frames 5
drag @Container0 @Container1 0.4
frames 5
drag @Container0 @Container2 0.4
frames 20
screenshot $work/won1.png
wait 7
screenshot $work/result1.png
tap @NextLevelButton
frames 20
screenshot $work/level2.png
drag @Container2 @Container1 0.4
frames 5
drag @Container0 @Container2 0.4
frames 5
drag @Container0 @Container1 0.4
frames 5
drag @Container2 @Container0 0.4
frames 5
drag @Container2 @Container1 0.4
frames 20
screenshot $work/won2.png
wait 7
screenshot $work/result2.png
tap @MenuButton
frames 30
drag @Pad/Purple @Cell2 0.5
frames 30
screenshot $work/stage-after.png
quit
SCRIPT

"$game" --headless --data-dir "$work/data" --script "$work/play.script" --screenshot "$work/end.png" \
  --log "$work/play.log" || { tail -5 "$work/play.log"; fail "the game exited $?"; }
log="$work/play.log"

# The events, in the order the player caused them.
events=$(grep -o '\(use_character\|character_unlocked\|sorting_complete\) : {[^}]*}' "$log" | tr '\n' ';')
want='sorting_complete : {"0":"None"};character_unlocked : {"Purple":"Cute"};character_unlocked : {"Purple":"Scary"};sorting_complete : {"1":"None"};use_character : {"Purple":"Sorting"};'
[ "$events" = "$want" ] || fail "events were '$events', not '$want'"
queued=$(grep -c '"event":"sorting_complete"' "$work/data/analytics.jsonl")
[ "$queued" = 2 ] || fail "$queued sorting_complete events queued for upload, not 2"

prefs="$work/data/prefs.json"
for entry in '"SortingLevel": 2' '"CharacterUnlocked_Cute_Purple": 1' '"CharacterUnlocked_Scary_Purple": 1'; do
  grep -q "$entry" "$prefs" || { cat "$prefs"; fail "prefs.json lacks $entry"; }
done

# Where the script's targets were drawn (locate NAME X Y W H, from the top-left corner).
at() { grep "^locate @$1 " "$log" | head -1 | awk '{print $3, $4}'; }
read -r c0x c0y <<< "$(at Container0)"
read -r c1x c1y <<< "$(at Container1)"
read -r c2x c2y <<< "$(at Container2)"
read -r cellx celly <<< "$(at Cell2)"
[ -n "${c2y:-}" ] && [ -n "${celly:-}" ] || fail "the containers or the cell were not located"
board_x=$((c0x - 60)) board_y=$((c0y - 140)) board_w=$((c2x - c0x + 120))

"$region" "$work/level1.png" "$work/refused.png" $board_x $board_y $board_w 280 0 1.0 "board after a refused drag" ||
  fail "a refused drag left the board changed"
"$region" "$work/level1.png" "$work/drag.png" $((c1x - 30)) $((c1y - 50)) 60 60 8 255 "the lifted creature's slot" ||
  fail "the lifted creature still shows in its container"
"$region" "$work/level1.png" "$work/drag.png" $((c2x - 30)) $((c2y - 30)) 60 60 8 255 "the carried creature" ||
  fail "no creature is carried over the target"
"$region" "$work/won1.png" "$work/result1.png" 360 150 560 400 25 255 "the first result window" ||
  fail "no result window after level 1"
"$region" "$work/won2.png" "$work/result2.png" 360 150 560 400 25 255 "the second result window" ||
  fail "no result window after level 2"
"$region" "$work/result1.png" "$work/level2.png" $board_x $board_y $board_w 280 4 255 "the second level's board" ||
  fail "the next level did not replace the first"
"$stage" differs "$work/stage-before.png" "$work/stage-after.png" "$cellx" "$celly" ||
  fail "the reward was not placed on the stage"

# The level end heard: level 1 again, in a fresh data folder, with the interface sounds left out.
cat > "$work/listen.script" <<SCRIPT
frames 10
tap @Menu/Sorting
frames 5
frames 10
drag @Container1 @Container2 0.4
drag @Container0 @Container2 0.4
drag @Container0 @Container1 0.4
drag @Container0 @Container2 0.4
wait 8
quit
SCRIPT
"$game" --headless --no-ui-sounds --data-dir "$work/listen" --script "$work/listen.script" --audio-out "$work/end.wav" \
  --log "$work/listen.log" || { tail -5 "$work/listen.log"; fail "the listening run exited $?"; }
grep -q 'sorting_complete : {"0":"None"}' "$work/listen.log" || fail "level 1 was not won in the listening run"
"$audio" fade "$work/end.wav" || fail "the level end does not sound as it should"

if [ -n "$keep" ]; then
  mkdir -p "$keep"
  cp "$work/level1.png" "$keep/sorting-level1.png"
  cp "$work/drag-high.png" "$keep/sorting-drag.png"
  cp "$work/stage-after.png" "$keep/sorting-reward-on-stage.png"
  cp "$work/result2.png" "$keep/sorting-result.png"
  cp "$work/level2.png" "$keep/sorting-level2.png"
fi
echo "sorting: levels 1 and 2 won, Purple stored for both sides and placed on the stage"

#!/usr/bin/env bash
# What the puzzle cube shows a player, read from screenshots of the real binary (headless):
#   run_cube_look.sh LOOPSTAGE MARK_CHECK REGION_CHECK SOURCE_DIR
# Cube 0 opened from the level map's "Unlock now", at a landscape, a square and a portrait window:
# block 3 (its way is right) and block 4 (down) carry an arrow pointing their way, and not the
# other way; the card naming who is inside is on screen and clear of the back button and of every
# block; a tap on block 4, which block 3 holds in, moves it visibly and then puts it back exactly
# where it was.
set -u
game="$1" marks="$2" regions="$3" source="$4"
work="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" MESA_SHADER_CACHE_DISABLE=true
unset DISPLAY
fail() { echo "FAIL: $*"; exit 1; }

# The first reward of the level list: its card is on screen when the map opens at level 1.
read -r level kind < <(python3 -c "
import json
levels = json.load(open('$source/resources/LevelsConfig.json'))['levelData']
print(next(f'{i + 1} {l[\"RewardCharacterType\"]}' for i, l in enumerate(levels) if l.get('HasReward')))")
[ -n "$kind" ] || fail "no level has a reward"

# locate NAME in LOG: "X Y W H" (centre and size in screenshot pixels).
box() { awk -v n="locate @$2" 'index($0, n " ") { sub(".*" n " ", ""); print; exit }' "$1"; }

for size in 1280x720 1080x1080 720x1280; do
  dir="$work/$size"
  mkdir -p "$dir"
  {
    printf 'frames 10\ntap @Menu/Cute\nframes 5\ntap @TutorialClose\nframes 10\n'
    printf 'tap @Pad/%s\nwait 0.5\ntap @Level%s/UnlockNow\nwait 1\n' "$kind" "$level"
    for block in 0 1 2 3 4 5 6 7 8 9 10 11; do printf 'locate @Cube/Block%s\n' "$block"; done
    printf 'locate @UnlockInside\nlocate @UnlockBack\n'
    printf 'screenshot %s/start.png\n' "$dir"
    # A tenth of a second after the tap the block is still well out of its place: a bump that
    # is only a shake of a few frames has ended by then.
    printf 'tap @Cube/Block4\nframes 6\nscreenshot %s/bump.png\nwait 0.6\nscreenshot %s/after.png\nquit\n' "$dir" "$dir"
  } > "$dir/look.script"
  "$game" --headless --no-ui-sounds --window "$size" --data-dir "$dir/data" --script "$dir/look.script" \
    --screenshot "$dir/end.png" --log "$dir/log" || fail "the $size run exited $?"

  right=$(box "$dir/log" Cube/Block3) down=$(box "$dir/log" Cube/Block4)
  [ -n "$right" ] && [ -n "$down" ] || fail "$size: a block was not located"
  # shellcheck disable=SC2086
  {
    "$marks" "$dir/start.png" $right right || fail "$size: block 3 shows no arrow to the right"
    "$marks" "$dir/start.png" $down down || fail "$size: block 4 shows no arrow downwards"
    # The check can fail: the same arrows read the other way round must not pass.
    ! "$marks" "$dir/start.png" $right left >/dev/null || fail "$size: block 3's arrow reads as pointing left too"
    ! "$marks" "$dir/start.png" $down up >/dev/null || fail "$size: block 4's arrow reads as pointing up too"
  }
  read -r w h <<<"${size/x/ }"
  python3 - "$w" "$h" "$dir/log" <<'PY' || fail "$size: the card of who is inside is off screen or on the back button or the cube"
import re, sys
w, h, log = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
boxes = {}
for line in open(log):
    found = re.search(r"locate @(\S+) (-?\d+) (-?\d+) (\d+) (\d+)", line)
    if found:
        boxes[found[1]] = list(map(int, found.groups()[1:]))
def edges(b):
    x, y, bw, bh = b
    return x - bw / 2, y - bh / 2, x + bw / 2, y + bh / 2
def apart(a, b):
    (l, t, r, bot), (bl, bt, br, bb) = edges(a), edges(b)
    return r <= bl or l >= br or bot <= bt or t >= bb
card = boxes["UnlockInside"]
l, t, r, b = edges(card)
assert card[2] >= 200 and card[3] >= 60, f"card too small: {card}"
assert l >= 0 and t >= 0 and r <= w and b <= h, f"card {card} leaves the {w}x{h} screen"
for name, box in boxes.items():
    if name != "UnlockInside":
        assert apart(card, box), f"card {card} overlaps {name} {box}"
PY
  # shellcheck disable=SC2086
  read -r cx cy bw bh <<<"$down"
  x=$((cx - bw / 2)) y=$((cy - bh / 2))
  "$regions" "$dir/start.png" "$dir/bump.png" "$x" "$y" "$bw" "$bh" 6 255 "$size: block 4 during its bump" ||
    fail "$size: the blocked tap showed no visible bump"
  "$regions" "$dir/start.png" "$dir/after.png" "$x" "$y" "$bw" "$bh" 0 0.5 "$size: block 4 after its bump" ||
    fail "$size: block 4 did not come back to its place"
done
echo "cube look: arrows along the way out, who is inside on screen and apart, a visible bump and back, at three window shapes"

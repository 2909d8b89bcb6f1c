#!/usr/bin/env python3
"""Designs resources/PuzzleCube/PuzzleCube_0.json to _7.json: eight cubes of rising difficulty.

A cube is an S x S x S grid of unit cells around a hollow core that holds the character. The
cells are cut into bars of 1 to MAX_LENGTH cells, each lying along the direction in which it
leaves, so that the game's centre-line probe sees exactly the blocks that the bar's box would
cross. Directions are chosen backwards from the last block to leave: each block points where no
block that leaves after it stands in the way (so the cube can always be cleared) and, among those
directions, where the most blocks that leave before it do stand (so it has to wait for them).
Of many attempts the hardest is kept: the longest chain, then the fewest blocks free at the start.

usage: make_cubes.py [OUTPUT_DIR]   (run from the repository root; check with levelcheck)
"""
import os
import random
import sys

import jsonfmt

SEED = 73
ATTEMPTS = 150
# (grid size, core size, blocks, longest bar)
CUBES = [(3, 1, 12, 3), (3, 1, 18, 3), (4, 2, 26, 3), (4, 2, 32, 3), (4, 2, 38, 2), (4, 2, 44, 2), (5, 3, 54, 2),
         (5, 3, 60, 2)]
AXES = {"Right": (0, 1), "Left": (0, -1), "Up": (1, 1), "Down": (1, -1), "Forward": (2, 1), "Back": (2, -1)}


def shell_cells(size, core):
    lo, hi = (size - core) // 2, (size - core) // 2 + core
    return {(x, y, z) for x in range(size) for y in range(size) for z in range(size)
            if not (lo <= x < hi and lo <= y < hi and lo <= z < hi)}


def cut(rng, cells, target, longest):
    """Unit cells merged into straight bars until `target` blocks remain; None when it gets stuck."""
    blocks = [[c] for c in sorted(cells)]
    owner = {c: i for i, b in enumerate(blocks) for c in b}
    alive = set(range(len(blocks)))
    stuck = 0
    while len(alive) > target:
        if stuck > 5000:
            return None
        i = rng.choice(sorted(alive))
        b = blocks[i]
        axis = rng.randrange(3) if len(b) == 1 else next(k for k in range(3) if b[0][k] != b[1][k])
        end = max(b, key=lambda c: c[axis]) if rng.random() < 0.5 else min(b, key=lambda c: c[axis])
        step = 1 if end == max(b, key=lambda c: c[axis]) else -1
        nxt = list(end)
        nxt[axis] += step
        j = owner.get(tuple(nxt))
        if j is None or j == i:
            stuck += 1
            continue
        other = blocks[j]
        same_line = all(c[k] == b[0][k] for c in other for k in range(3) if k != axis)
        if not same_line or len(b) + len(other) > longest:
            stuck += 1
            continue
        b.extend(other)
        for c in other:
            owner[c] = i
        alive.remove(j)
        stuck = 0
    return [sorted(blocks[i]) for i in sorted(alive)]


def bar_axis(bar):
    if len(bar) == 1:
        return None
    return next(k for k in range(3) if bar[0][k] != bar[1][k])


def in_way(bar, direction, owner, index, size):
    """Indices of the blocks on the cells ahead of the bar along the direction, up to the grid's edge."""
    axis, sign = AXES[direction]
    cell = list(max(bar, key=lambda c: sign * c[axis]))
    ahead = set()
    while 0 <= cell[axis] + sign < size:
        cell[axis] += sign
        j = owner.get(tuple(cell))
        if j is not None and j != index:
            ahead.add(j)
    return ahead


def choose_directions(rng, bars, owner, center, size):
    """Directions chosen backwards from the last block to leave; None when one gets boxed in."""
    n = len(bars)
    options = []
    for i, bar in enumerate(bars):
        axis = bar_axis(bar)
        names = [d for d, (k, _) in AXES.items() if axis is None or k == axis]
        options.append({d: in_way(bar, d, owner, i, size) for d in names})
    later = set()  # blocks that leave after the ones still to be chosen
    directions = [None] * n
    remaining = set(range(n))
    while remaining:
        # A block left with one safe direction goes first, before the blocks chosen later box
        # it in; otherwise the block and direction that must wait for the most blocks.
        best = None
        for i in remaining:
            safe = [d for d, ahead in options[i].items() if not ahead & later]
            if not safe:
                return None
            dist = sum((v - c) ** 2 for v, c in zip(bars[i][0], center))
            for d in safe:
                score = len(options[i][d] - later) + rng.random() * 1.5 - 0.15 * dist
                key = (len(safe) == 1, score)
                if best is None or key > best[0]:
                    best = (key, i, d)
        _, i, d = best
        directions[i] = d
        later.add(i)
        remaining.remove(i)
    return directions, options


def peel(directions, options):
    n = len(directions)
    gone, rounds, first = set(), 0, None
    while len(gone) < n:
        leaving = [i for i in range(n) if i not in gone and not (options[i][directions[i]] - gone)]
        if not leaving:
            return None
        first = first if first is not None else len(leaving)
        rounds += 1
        gone.update(leaving)
    return first, rounds


def design(rng, size, core, target, longest):
    cells = shell_cells(size, core)
    center = ((size - 1) / 2,) * 3
    best = None
    for _ in range(ATTEMPTS):
        bars = cut(rng, cells, target, longest)
        if bars is None:
            continue
        owner = {c: i for i, b in enumerate(bars) for c in b}
        chosen = choose_directions(rng, bars, owner, center, size)
        if chosen is None:
            continue
        directions, options = chosen
        free, rounds = peel(directions, options)
        key = (rounds, -free)
        if best is None or key > best[0]:
            best = (key, bars, directions)
    _, bars, directions = best
    return bars, directions, center


def to_json(index, size, core, bars, directions, center):
    blocks = []
    for bar, direction in zip(bars, directions):
        mid = [sum(c[k] for c in bar) / len(bar) - center[k] for k in range(3)]
        extent = [max(c[k] for c in bar) - min(c[k] for c in bar) + 1 for k in range(3)]
        blocks.append({"Position": [round(v, 3) for v in mid], "Size": [float(v) for v in extent],
                       "Direction": direction})
    return {"Name": "PuzzleCube_%d" % index, "BlockLayer": 7,
            "CharacterRoot": {"Position": [0.0, 0.0, 0.0], "Scale": round(0.9 * core, 3)}, "Blocks": blocks}


def main(out_dir):
    rng = random.Random(SEED)
    os.makedirs(out_dir, exist_ok=True)
    for index, (size, core, target, longest) in enumerate(CUBES):
        bars, directions, center = design(rng, size, core, target, longest)
        with open(os.path.join(out_dir, "PuzzleCube_%d.json" % index), "w") as out:
            out.write(jsonfmt.dumps(to_json(index, size, core, bars, directions, center)))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/PuzzleCube")

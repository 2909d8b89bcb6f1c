#!/usr/bin/env python3
"""Designs resources/LevelsConfig.json: 45 sorting levels of rising difficulty.

For each step of the curve (container count, kind count, number of levels) it deals many random
starting positions from a fixed seed, has levelcheck find the fewest moves of each, and keeps
positions whose fewest moves rise from level to level. Rewards go to the kinds that are locked at
first, spread through the list; a reward level shows its reward among its creatures when that
kind is not a record kind.

usage: make_levels.py LEVELCHECK_BINARY [OUTPUT]   (run from the repository root)
"""
import random
import re
import subprocess
import sys
import tempfile

import jsonfmt

CAPACITY = 4
SEED = 20240611
CANDIDATES = 300
# (containers, kinds, levels)
CURVE = [(3, 2, 3), (4, 3, 3), (5, 3, 3), (5, 4, 4), (6, 4, 4), (6, 5, 4), (7, 5, 4), (7, 6, 4), (8, 6, 4),
         (8, 7, 4), (9, 7, 8)]
# 1-based level -> reward kind
REWARDS = {2: "Purple", 7: "Pink", 12: "Gold", 17: "Record7", 23: "Sun", 28: "Tree", 34: "FunBot", 39: "Record8",
           45: "Computer"}
POOL = ["Orange", "Red", "Silver", "Green", "Gray", "Brown", "Lime", "Sky", "Yellow", "Tan", "White", "Blue", "Black"]
LINE = re.compile(r"^level (\d+) \(index \d+\): ok, .* (\d+) moves at fewest")


def deal(rng, containers, kinds, names):
    """A random start: every kind CAPACITY times, in stacks of ragged heights, none full of one kind."""
    while True:
        heights = [CAPACITY] * kinds + [0] * (containers - kinds)
        for _ in range(rng.randint(0, kinds)):
            src = rng.choice([i for i, h in enumerate(heights) if h > 0])
            dst = rng.choice([i for i, h in enumerate(heights) if h < CAPACITY and i != src])
            heights[src] -= 1
            heights[dst] += 1
        rng.shuffle(heights)
        creatures = [k for k in names for _ in range(CAPACITY)]
        rng.shuffle(creatures)
        stacks, at = [], 0
        for h in heights:
            stacks.append(creatures[at:at + h])
            at += h
        if not any(len(s) == CAPACITY and len(set(s)) == 1 for s in stacks):
            return stacks


def level(stacks, number, reward):
    return {"LevelPreviewName": "Level %d" % number, "HasReward": reward is not None,
            "RewardCharacterType": reward or "None", "ContainerData": [{"TibblesType": s} for s in stacks]}


def fewest_moves(levelcheck, candidates):
    with tempfile.NamedTemporaryFile("w", suffix=".json") as tmp:
        tmp.write(jsonfmt.dumps({"levelData": [level(s, i + 1, None) for i, s in enumerate(candidates)]}))
        tmp.flush()
        out = subprocess.run([levelcheck, "--no-cubes", "--limit", "3000000", "--levels", tmp.name],
                             capture_output=True, text=True).stdout
    moves = {}
    for line in out.splitlines():
        m = LINE.match(line)
        if m:
            moves[int(m.group(1)) - 1] = int(m.group(2))
    return moves


def main(levelcheck, path):
    rng = random.Random(SEED)
    levels, last = [], 0
    for containers, kinds, count in CURVE:
        for step in range(count):
            number = len(levels) + 1
            reward = REWARDS.get(number)
            names = rng.sample([k for k in POOL if k != reward], kinds)
            if reward and not reward.startswith("Record"):
                names[0] = reward
            candidates = [deal(rng, containers, kinds, names) for _ in range(CANDIDATES)]
            moves = fewest_moves(levelcheck, candidates)
            ranked = sorted(moves.items(), key=lambda kv: kv[1])
            # Aim along the tier: its first level near the middle of what this size offers, its last
            # near the top; never below the level before.
            want = ranked[int((0.45 + 0.5 * step / max(1, count - 1)) * (len(ranked) - 1))][1]
            want = max(want, last)
            choice = min(ranked, key=lambda kv: (kv[1] < last, abs(kv[1] - want)))
            last = choice[1]
            levels.append(level(candidates[choice[0]], number, reward))
            print("level %d: %d containers, %d kinds, %d moves" % (number, containers, kinds, last), file=sys.stderr)
    with open(path, "w") as out:
        out.write(jsonfmt.dumps({"levelData": levels}))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else "resources/LevelsConfig.json")

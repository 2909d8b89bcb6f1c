#!/usr/bin/env python3
"""Writes a random session of play as a --script for the game, for the soak.

    bench/monkey.py SEED GAME_SECONDS [RESOURCES LEVELCHECK] > session.script

Episodes follow each other in a random order, each from the menu: building a band on a stage
(placing, sending back, flipping the stage, restarting, saving the song, the settings), recording
takes in the recorder, playing sorting moves, opening the level map and freeing a character from
a puzzle cube. Targets are named nodes; a pointer command whose node is not there (a window that
did not open, a block already gone) is passed over ("try"), so the session never stops on a
surprise. The same seed gives the same session.

With the resources folder and the levelcheck tool, the monkey also knows the sorting levels: it
follows the board as its moves change it (by the game's rules), and now and then plays a level
to its end along levelcheck's shortest win, so levels are won and their rewards unlocked.
"""

import json
import os
import random
import re
import subprocess
import sys

KINDS = ["Orange", "Red", "Silver", "Green", "Gray", "Brown", "Lime", "Sky", "Purple", "Yellow", "Tan",
         "White", "Pink", "Blue", "Black", "FunBot", "Gold", "Sun", "Tree", "Computer"]
RECORDS = ["Record%d" % i for i in range(1, 9)]
# The levels whose reward is a character locked at first (the level map offers "Unlock now" there).
REWARD_LEVELS = [2, 7, 12, 17, 23, 28, 34, 39, 45]
LOCKED = ["Purple", "Pink", "Gold", "Record7", "Sun", "Tree", "FunBot", "Record8", "Computer"]
CELLS = 8
CONTAINERS = 9
CUBE_BLOCKS = 60


CAPACITY = 4


def lift(stack):
    """The top run of a stack: every creature of the top's kind from the top down."""
    n = 0
    while n < len(stack) and stack[-1 - n] == stack[-1]:
        n += 1
    return n


def full(stack):
    return len(stack) == CAPACITY and len(set(stack)) == 1


def move(board, a, b):
    """The board after dragging container a onto b, or None when the run goes back."""
    src, dst = board[a], board[b]
    if not src or full(src) or a == b or full(dst):
        return None
    run = lift(src)
    if dst and (dst[-1] != src[-1] or len(dst) + run > CAPACITY):
        return None
    after = [list(s) for s in board]
    after[b] = dst + src[-run:]
    after[a] = src[:-run]
    return after


def won(board, landed):
    """The level ends after a landing that fills a container with one kind, once every container
    but at most one is empty or full of one kind."""
    if not full(board[landed]):
        return False
    return sum(1 for s in board if s and not full(s)) <= 1


def canonical(board):
    return sorted(tuple(s) for s in board)


class Levels:
    """The level list and, from levelcheck, a shortest win of each level."""

    def __init__(self, resources, levelcheck):
        data = json.load(open(os.path.join(resources, "LevelsConfig.json")))["levelData"]
        self.starts = [[[k for k in c["TibblesType"] if k != "None"] for c in level["ContainerData"]]
                       for level in data]
        self.wins = []
        for number in range(1, len(self.starts) + 1):
            out = subprocess.run([levelcheck, "--resources", resources, "--solution", str(number)],
                                 capture_output=True, text=True).stdout
            positions = []
            for line in out.splitlines():
                if re.match(r"^\s+\d+: ", line):
                    positions.append(canonical([s.split() for s in re.findall(r"\[([^\]]*)\]", line)]))
            self.wins.append(positions)

    def plan(self, level, board):
        """The drags that win `level` from its start, as (from, to) container numbers."""
        drags = []
        for target in self.wins[level][1:]:
            step = next(((a, b) for a in range(len(board)) for b in range(len(board))
                         if (m := move(board, a, b)) is not None and canonical(m) == target), None)
            if step is None:
                return drags
            drags.append(step)
            board = move(board, *step)
        return drags


class Session:
    def __init__(self, seed, levels=None):
        self.rng = random.Random(seed)
        self.lines = []
        self.seconds = 0.0  # game time so far, roughly
        self.counts = {}
        self.levels = levels
        self.level = 0      # the sorting level the game stands at (a fresh data folder starts at 0)
        self.board = None   # its containers, as the monkey's moves left them

    def add(self, line, seconds=1 / 60):
        self.lines.append(line)
        self.seconds += seconds

    def wait(self, low, high):
        s = round(self.rng.uniform(low, high), 2)
        self.add("wait %s" % s, s)

    def frames(self, n):
        self.add("frames %d" % n, n / 60)

    def count(self, what):
        self.counts[what] = self.counts.get(what, 0) + 1

    def tap(self, node, after=3):
        self.add("try tap @%s" % node)
        self.frames(after)

    def drag(self, a, b):
        s = self.rng.choice([0.1, 0.2, 0.3, 0.5])
        self.add("try drag @%s @%s %s" % (a, b, s), s)
        self.frames(self.rng.randint(2, 20))

    def home(self):
        """Back to the menu from wherever the last episode left the game."""
        for node in ["RecorderClose", "SettingsClose", "UnlockBack", "MapClose", "HomeButton", "MenuButton",
                     "HomeButton"]:
            self.tap(node, 5)
        self.frames(20)

    def enter(self, mode):
        self.home()
        self.tap("Menu/" + mode, 30)
        self.tap("TutorialClose", 10)

    def place(self, kinds):
        self.drag("Pad/" + self.rng.choice(kinds), "Cell%d" % self.rng.randrange(CELLS))
        self.count("drops")

    def stage(self):
        mode = self.rng.choice(["Cute", "Scary", "Music", "Creative"])
        self.enter(mode)
        self.count("stage " + mode)
        for _ in range(self.rng.randint(8, 30)):
            r = self.rng.random()
            if r < 0.5:
                self.place(KINDS)
            elif r < 0.62:
                self.tap("Cell%d" % self.rng.randrange(CELLS))
            elif r < 0.72 and mode in ("Music", "Creative"):
                self.tap("ModeSwitch", 20)
                self.count("flips")
            elif r < 0.76:
                self.tap("RestartButton", 30)
            elif r < 0.80:
                self.tap("SaveSongButton", 10)
                self.count("songs")
            elif r < 0.83:
                self.tap("SettingsButton", 10)
                self.drag("MusicVolume", "MusicVolume")
                self.tap("SettingsClose", 10)
            else:
                self.wait(0.5, 6)

    def record(self):
        mode = self.rng.choice(["Creative", "Music"])
        self.enter(mode)
        for _ in range(self.rng.randint(1, 3)):
            kind = self.rng.choice(RECORDS if mode == "Music" else KINDS + RECORDS)
            self.tap("Pad/" + kind, 15)
            self.tap("RecorderRecord", 5)
            self.count("takes")
            if self.rng.random() < 0.5:
                self.wait(0.3, 4.5)
                self.tap("RecorderStop", 20)
            else:
                self.wait(5.2, 6)  # the take stops by itself
            if self.rng.random() < 0.5:
                self.tap("RecorderPlayStop", 5)
                self.wait(0.5, 5)
            self.tap("RecorderClose", 10)
            self.drag("Pad/" + kind, "Cell%d" % self.rng.randrange(CELLS))
            self.count("drops")
            self.wait(0.5, 5)

    def sort_move(self, a, b):
        self.drag("Container%d" % a, "Container%d" % b)
        self.count("moves")
        if self.board is None or max(a, b) >= len(self.board):
            return
        after = move(self.board, a, b)
        if after is None:
            return
        self.board = after
        if won(after, b):
            self.count("levels won")
            self.wait(9, 10)  # the creatures bounce, the sounds fade, the result shows
            self.tap("NextLevelButton", 30)
            self.level = (self.level + 1) % len(self.levels.starts)
            self.board = [list(c) for c in self.levels.starts[self.level]]

    def play_level(self, moves):
        """Random moves, and now and then the rest of a shortest win from the level's start."""
        if self.levels and self.rng.random() < 0.5:
            self.board = [list(c) for c in self.levels.starts[self.level]]
            for a, b in self.levels.plan(self.level, self.board):
                self.sort_move(a, b)
            return
        for _ in range(moves):
            count = len(self.board) if self.board else CONTAINERS
            a, b = self.rng.sample(range(count), 2)
            self.sort_move(a, b)

    def open_board(self):
        # A level starts over each time the sorting screen opens.
        self.board = [list(c) for c in self.levels.starts[self.level]] if self.levels else None

    def sorting(self):
        self.enter("Sorting")
        self.count("sorting")
        self.open_board()
        self.play_level(self.rng.randint(10, 60))
        self.board = None

    def unlock(self):
        self.enter(self.rng.choice(["Cute", "Scary", "Music"]))
        # Its padlock opens the level map at the level that rewards it, which offers the cube.
        reward = self.rng.randrange(len(LOCKED))
        self.tap("Pad/" + LOCKED[reward], 30)
        self.tap("Level%d/UnlockNow" % REWARD_LEVELS[reward], 20)
        self.count("cubes")
        blocks = list(range(CUBE_BLOCKS))
        for _ in range(self.rng.randint(4, 12)):
            self.rng.shuffle(blocks)
            for b in blocks[:self.rng.randint(CUBE_BLOCKS // 2, CUBE_BLOCKS)]:
                self.add("try tap @Cube/Block%d" % b)
                self.wait(0.4, 0.6)  # a block slides out, or bumps and comes back
            x = self.rng.randint(200, 1000)
            self.add("drag %d 300 %d 350 0.4" % (x, 1280 - x), 0.4)
        self.wait(1.5, 2)
        self.tap("UnlockFinish", 10)
        self.place(LOCKED)

    def map(self):
        self.enter(self.rng.choice(["Cute", "Scary", "Music", "Creative"]))
        self.tap("MapButton", 30)
        for _ in range(self.rng.randint(1, 5)):
            self.add("try wheel @LevelMap/Path %d" % self.rng.randint(-6, 6))
            self.frames(10)
            self.tap("Level%d/Sound" % self.rng.randint(1, 45), 20)
        if self.rng.random() < 0.5:
            self.tap("MapPlay", 30)
            self.open_board()
            self.play_level(self.rng.randint(5, 20))
            self.board = None

    def play(self, seconds):
        episodes = [(self.stage, 5), (self.record, 2), (self.sorting, 2), (self.unlock, 1), (self.map, 1)]
        choices = [e for e, weight in episodes for _ in range(weight)]
        self.frames(10)
        while self.seconds < seconds:
            self.rng.choice(choices)()
        self.add("quit")


def main():
    if len(sys.argv) not in (3, 5):
        sys.exit(__doc__)
    levels = Levels(sys.argv[3], sys.argv[4]) if len(sys.argv) == 5 else None
    session = Session(int(sys.argv[1]), levels)
    session.play(float(sys.argv[2]))
    sys.stdout.write("\n".join(session.lines) + "\n")
    summary = ", ".join("%s %d" % kv for kv in sorted(session.counts.items()))
    sys.stderr.write("monkey: %d lines, about %d s of game time: %s\n" % (len(session.lines), session.seconds,
                                                                       summary))


if __name__ == "__main__":
    main()

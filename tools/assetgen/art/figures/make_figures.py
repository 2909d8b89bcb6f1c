#!/usr/bin/env python3
"""Writes the character figures resources/Characters/{Cute,Scary}/<Kind>.json.

The JSON files are the designer data the game reads; this script wrote their first version
and can rewrite them after a change to a design here (hand edits to the JSON are lost then).

  tools/assetgen/art/figures/make_figures.py [RESOURCES_DIR]

It checks every figure as it goes: it stands on y = 0, is about one unit tall and its dance
tracks name existing parts.
"""

import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from designs_animals import DESIGNS as ANIMALS  # noqa: E402
from designs_things import DESIGNS as THINGS  # noqa: E402
from figure import Figure  # noqa: E402

KINDS = ["Orange", "Red", "Silver", "Green", "Gray", "Brown", "Lime", "Sky", "Purple", "Yellow", "Tan", "White",
         "Pink", "Blue", "Black", "FunBot", "Gold", "Sun", "Tree", "Computer"] + ["Record%d" % i for i in range(1, 9)]


def rot_matrix(euler):
    """Rotation of Euler degrees (x, y, z), applied x first, then y, then z."""
    x, y, z = (math.radians(a) for a in euler)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    rx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    rz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]
    return mul(rz, mul(ry, rx))


def mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def apply(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


def half_extents(part):
    shape = part["shape"]
    if shape == "sphere":
        r = part["radius"]
        return (r, r, r)
    if shape == "capsule":
        return (part["radius"], part["height"] * 0.5, part["radius"])
    if shape in ("cylinder", "cone"):
        return (part["radius"], part["height"] * 0.5, part["radius"])
    if shape == "box":
        return tuple(v * 0.5 for v in part["size"])
    if shape == "torus":
        a = part["major"] + part["minor"]
        return (a, part["minor"], a)
    return None


def bounds(parts, m=None, t=(0, 0, 0), lo=None, hi=None):
    """Axis-aligned bounds of the figure in its rest pose."""
    m = m or [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
    lo = lo if lo is not None else [1e9] * 3
    hi = hi if hi is not None else [-1e9] * 3
    for p in parts:
        pos = p.get("position", [0, 0, 0])
        scl = p.get("scale", [1, 1, 1])
        r = rot_matrix(p.get("rotation", [0, 0, 0]))
        wt = [t[i] + apply(m, pos)[i] for i in range(3)]
        wm = mul(m, [[r[i][j] * scl[j] for j in range(3)] for i in range(3)])
        e = half_extents(p)
        if e:
            for sx in (-1, 1):
                for sy in (-1, 1):
                    for sz in (-1, 1):
                        c = apply(wm, (sx * e[0], sy * e[1], sz * e[2]))
                        for i in range(3):
                            lo[i] = min(lo[i], wt[i] + c[i])
                            hi[i] = max(hi[i], wt[i] + c[i])
        bounds(p.get("children", []), wm, wt, lo, hi)
    return lo, hi


def compact(text):
    """Keeps arrays of numbers on one line."""
    return re.sub(r"\[\s+([-0-9.e,\s]+?)\s+\]", lambda mt: "[" + re.sub(r"\s+", " ", mt.group(1)) + "]", text)


def build(kind, scary):
    design, accent = (ANIMALS.get(kind) or THINGS.get(kind))
    fig = Figure(kind, scary, accent)
    design(fig)
    doc = fig.to_json()
    lo, hi = bounds(doc["parts"])
    # Boxes of rotated parts overestimate a little, so the ground check allows a small margin.
    if not (-0.06 <= lo[1] <= 0.06) or not (0.75 <= hi[1] <= 1.35):
        raise SystemExit("%s %s: rest pose spans y %.3f..%.3f" % (kind, doc["side"], lo[1], hi[1]))
    return doc, lo, hi


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "..", "..", "resources")
    for side in ("Cute", "Scary"):
        os.makedirs(os.path.join(out, "Characters", side), exist_ok=True)
        for kind in KINDS:
            doc, lo, hi = build(kind, side == "Scary")
            path = os.path.join(out, "Characters", side, kind + ".json")
            with open(path, "w") as fh:
                fh.write(compact(json.dumps(doc, indent=1)) + "\n")
            print("%-6s %-9s y %.2f..%.2f  x %.2f..%.2f" % (side, kind, lo[1], hi[1], lo[0], hi[0]))


if __name__ == "__main__":
    main()

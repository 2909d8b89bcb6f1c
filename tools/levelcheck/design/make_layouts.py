#!/usr/bin/env python3
"""Writes resources/SortingLayouts.json: the container positions for 2 to 10 containers.

The sorting camera looks at the plane z = 0 from 130 units away; a container is about 10 units
wide and 30 tall. Up to five containers stand in one row; six or more stand in two rows, the
upper one holding the extra container when the count is odd.
"""
import sys

import jsonfmt

SPACING_X = 16.0
ROW_Y = 19.0


def row(count, y):
    left = -(count - 1) * SPACING_X / 2
    return [[round(left + i * SPACING_X, 3), y, 0.0] for i in range(count)]


def layout(count):
    if count <= 5:
        return row(count, 0.0)
    upper = (count + 1) // 2
    return row(upper, ROW_Y) + row(count - upper, -ROW_Y)


def main(path):
    data = {"containerPointsData": [{"ContainersCount": n, "ContainerPoints": layout(n)} for n in range(2, 11)]}
    with open(path, "w") as out:
        out.write(jsonfmt.dumps(data))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/SortingLayouts.json")

#!/usr/bin/env python3
"""Checks the boxes the game reported it drew ("box" lines of the log, from the script's
`boxes NAME`):
  box_check.py LOG WIDTH HEIGHT NAME [NAME ...]
For each named report: every control and label lies wholly on the screen, inside the box it
belongs to (a label in its button, or on the face of its card; a control inside its card),
lies under no image drawn over it from elsewhere, and overlaps no other control or label (a box and what lies inside it are exempt). The visible part
counts where a scroll viewport cuts a box. A report that holds nothing fails too."""
import sys

SLACK = 1  # pixels of rounding


def rect(v):
    x, y, w, h = (int(t) for t in v)
    return (x, y, x + w, y + h)


def cut(a, b):
    return (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))


def inside(a, outer):
    return (a[0] >= outer[0] - SLACK and a[1] >= outer[1] - SLACK and a[2] <= outer[2] + SLACK
            and a[3] <= outer[3] + SLACK)


def overlap(a, b):
    c = cut(a, b)
    return c[2] - c[0] > SLACK and c[3] - c[1] > SLACK


def parse(line):
    head, _, text = line.partition(" | ")
    t = head.split()
    # box NAME KIND X Y W H in PKIND PX PY PW PH FX FY FW FH clip CX CY CW CH PATH
    box = {"report": t[1], "kind": t[2], "rect": rect(t[3:7]), "pkind": t[8], "parent": rect(t[9:13]),
           "face": rect(t[13:17]), "clip": rect(t[18:22]), "path": t[22] if len(t) > 22 else "", "text": text,
           "under": t[24] if len(t) > 24 and t[23] == "under" else ""}
    return box


def describe(b):
    x0, y0, x1, y1 = b["rect"]
    what = f'"{b["text"]}"' if b["kind"] == "label" else b["path"]
    return f'{b["kind"]} {what} at {x0},{y0} {x1 - x0}x{y1 - y0}'


def check(boxes, width, height):
    faults = []
    screen = (0, 0, width, height)
    for b in boxes:
        # A scroll viewport shows part of a box; the screen's edge cuts nothing.
        b["seen"] = b["rect"] if b["clip"] == screen else cut(b["rect"], b["clip"])
    for b in boxes:
        if not inside(b["seen"], screen):
            faults.append(f"{describe(b)} is not wholly on the screen")
        home = b["face"] if b["kind"] == "label" and b["pkind"] == "card" else b["parent"]
        if not inside(b["seen"], cut(home, b["clip"]) if b["clip"] != screen else home):
            x0, y0, x1, y1 = home
            faults.append(f"{describe(b)} spills out of its {b['pkind']} ({x0},{y0} {x1 - x0}x{y1 - y0})")
        if b["under"]:
            faults.append(f"{describe(b)} lies partly under {b['under']}")
    for i, a in enumerate(boxes):
        for b in boxes[i + 1:]:
            related = b["path"].startswith(a["path"] + "/") or a["path"].startswith(b["path"] + "/") or \
                a["path"] == b["path"]
            if not related and overlap(a["seen"], b["seen"]):
                faults.append(f"{describe(a)} overlaps {describe(b)}")
    return faults


def main():
    log, width, height, names = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4:]
    reports = {n: [] for n in names}
    with open(log, encoding="utf-8", errors="replace") as f:
        for line in f:
            at = line.find("box ")
            if at < 0:
                continue
            fields = line[at:].rstrip("\n").split()
            if len(fields) > 2 and fields[1] in reports:
                reports[fields[1]].append(parse(line[at:].rstrip("\n")))
    status = 0
    for name in names:
        boxes = reports[name]
        faults = check(boxes, width, height) if boxes else ["nothing was reported"]
        for fault in faults:
            print(f"FAIL {width}x{height} {name}: {fault}")
        status |= bool(faults)
    return status


if __name__ == "__main__":
    sys.exit(main())

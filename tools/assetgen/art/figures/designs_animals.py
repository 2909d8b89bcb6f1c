"""Designs of the colour kinds: each a different creature with its own silhouette and dance."""

import math

from figure_kit import (INK, TOOTH, box, capsule, cheeks, cone, cylinder, drips, eyes, group, hop, horns, limb,
                        pulse, smile, sphere, stitches, surface, torus, wave)


# --- shared pieces --------------------------------------------------------------------------

def blob(f, color, torso_r=0.29, torso_y=0.32, head_r=0.25, head_y=0.72, belly=None, gloss=0.35):
    """A round torso with a round head on top: the body plan of several kinds."""
    s = f.s
    body = group("Body")
    body.add(sphere("Torso", torso_r, pos=(0, torso_y, 0), scale=(1, 0.95, 0.92), color=color, gloss=gloss,
                    collider=True))
    if belly:
        body.add(sphere("Belly", torso_r * 0.72, pos=(0, torso_y - 0.02, torso_r * 0.42), scale=(1, 1, 0.6),
                        color=belly, gloss=gloss))
    head = group("Head", (0, head_y, 0))
    head.add(sphere("Skull", head_r, color=color, gloss=gloss, collider=True))
    body.add(head)
    return body, head


def feet(color, dx=0.12, r=0.075, z=0.05):
    return [sphere("Foot" + side, r, pos=(sx * dx, r * 0.55, z), scale=(1, 0.6, 1.35), color=color)
            for side, sx in (("L", -1), ("R", 1))]


def arms(color, y, dx, length=0.18, r=0.045, spread=30, hand_color=None, hand_r=None):
    out = []
    for side, sx in (("L", -1), ("R", 1)):
        hand = sphere("Hand", hand_r or r * 1.25, color=hand_color or color)
        out.append(limb("Arm" + side, (sx * dx, y, 0), length, r, color, rot=(0, 0, sx * spread), hand=hand))
    return out


def face(f, head, head_r, eye_y=0.04, eye_dx=0.1, eye_size=0.075, mouth_y=-0.09, mouth_w=0.1, look=(0, 0)):
    s = f.s
    head.add(eyes(s, head_r, eye_y, eye_dx, eye_size, head_r, look=look))
    head.add(smile(s, head_r, mouth_y, mouth_w))
    head.add(cheeks(s, head_r, mouth_y + 0.02, eye_dx + 0.05, 0.035))


def happy_bounce(f, amp=0.06, squash="Body/Torso"):
    f.pos("Body", lambda b: (0, amp * hop(b), 0))
    if squash:
        f.scl(squash, lambda b: (1 + 0.07 * pulse(b), 1 - 0.09 * pulse(b), 1 + 0.07 * pulse(b)))


def creep_sway(f, amp=7.0, lean=4.0):
    f.rot("Body", lambda b: (lean * (0.5 + 0.5 * wave(b, 2)), 0, amp * wave(b, 4)))


def wave_arms(f, amp=25.0, period=2.0, alternate=True):
    f.rot("Body/ArmL", lambda b: (0, 0, -amp * (0.5 + 0.5 * wave(b, period))))
    f.rot("Body/ArmR", lambda b: (0, 0, amp * (0.5 + 0.5 * wave(b, period, 0.5 if alternate else 0.0))))


def nod(f, path="Body/Head", amp=8.0, period=1.0):
    f.rot(path, lambda b: (amp * pulse(b, period, 5.0), 0, 0))


# --- kinds ----------------------------------------------------------------------------------

def orange(f):
    """A round orange fruit with a leafy stem. Scary: a carved lantern with a withered leaf."""
    s = f.s
    body = group("Body")
    r = 0.36
    body.add(sphere("Fruit", r, pos=(0, 0.42, 0), scale=(1, 0.93, 0.96), color=s.c("#ff9a2e", 0.6), gloss=0.5,
                    collider=True))
    head = group("Head", (0, 0.42, 0))
    face(f, head, r * 0.95, eye_y=0.07, eye_dx=0.13, eye_size=0.085, mouth_y=-0.09, mouth_w=0.14)
    if s.scary:
        head.add(stitches(s, 0.18, surface(r * 0.95, -0.12, 0.2, -0.01), rot=(-25, -15, 30)))
    leaf = group("Leaf", (0, 0.74, 0))
    leaf.add(cylinder("Stem", 0.025, 0.1, pos=(0, 0.04, 0), color=s.c("#7a4b22")))
    leaf.add(sphere("Blade", 0.1, pos=(0.09, 0.07, 0), rot=(0, 0, 25 if s.cute else -55),
                    scale=(1.25, 0.16, 0.6), color=s.c("#5ccf3a") if s.cute else "#4a3b28"))
    body.add(head, leaf)
    body.add(arms(s.c("#ff9a2e", 0.6), 0.4, 0.33, length=0.14, spread=40))
    body.add(feet(s.c("#e0781c", 0.6), dx=0.14))
    body.add(drips(s, None, [(-0.16, 0.22, 0.28), (0.06, 0.15, 0.31), (0.2, 0.23, 0.26)]))
    f.add(body)
    if s.cute:
        happy_bounce(f, 0.07, "Body/Fruit")
        f.rot("Body/Leaf", lambda b: (0, 0, 18 * wave(b, 2)))
        wave_arms(f, 30, 2)
    else:
        creep_sway(f, 8)
        f.pos("Body", lambda b: (0, 0.04 * hop(b, 2), 0))
        f.rot("Body/Leaf", lambda b: (0, 0, 10 * wave(b, 1)))
        f.rot("Body/Head", lambda b: (0, 12 * wave(b, 8), 0))
    f.frame_icon("Body/Head", 0.95)


def red(f):
    """A crab with eye stalks and big claws. Scary: a spiked shell and cracked claws."""
    s = f.s
    shell = s.c("#ff4b4b", 0.5)
    body = group("Body")
    body.add(sphere("Shell", 0.3, pos=(0, 0.3, 0), scale=(1.45, 0.72, 1.0), color=shell, gloss=0.55, collider=True))
    head = group("Head", (0, 0.3, 0))
    head.add(smile(s, 0.31, -0.03, 0.14))
    head.add(cheeks(s, 0.31, -0.02, 0.16, 0.035))
    for side, sx in (("L", -1), ("R", 1)):
        stalk = group("Stalk" + side, (sx * 0.1, 0.17, 0.08), rot=(0, 0, -sx * 10))
        stalk.add(cylinder("Stem", 0.022, 0.2, pos=(0, 0.1, 0), color=shell))
        eye = group("Eye", (0, 0.24, 0))
        if s.cute:
            eye.add(sphere("White", 0.07, color="#ffffff", gloss=0.6, collider=True))
            eye.add(sphere("Pupil", 0.042, pos=(0, -0.005, 0.045), scale=(1, 1, 0.6), color=INK, gloss=0.8))
            eye.add(sphere("Shine", 0.014, pos=(-0.015, 0.02, 0.068), color="#ffffff", emission="#9a9a9a"))
        else:
            eye.add(sphere("Socket", 0.07, color="#0b0810", collider=True))
            eye.add(sphere("Glow", 0.032, pos=(0, 0, 0.052), color=s.accent, emission=s.glow()))
        stalk.add(eye)
        head.add(stalk)
    body.add(head)
    for side, sx in (("L", -1), ("R", 1)):
        arm = group("Arm" + side, (sx * 0.36, 0.34, 0.06), rot=(0, 0, sx * 55))
        arm.add(capsule("Limb", 0.04, 0.2, pos=(0, 0.1, 0), color=shell))
        claw = group("Claw", (0, 0.24, 0))
        claw.add(sphere("Palm", 0.1, scale=(0.8, 1, 0.6), color=shell, gloss=0.55, collider=True))
        claw.add(cone("Pincer", 0.05, 0.14, pos=(-sx * 0.03, 0.1, 0), rot=(0, 0, sx * 12), color=shell))
        finger = group("Finger", (sx * 0.04, 0.05, 0))
        finger.add(cone("Tip", 0.04, 0.12, pos=(0, 0.06, 0), rot=(0, 0, -sx * 8), color=s.c("#e63a3a", 0.5)))
        claw.add(finger)
        arm.add(claw)
        body.add(arm)
        for i in range(3):
            body.add(limb("Leg%s%d" % (side, i), (sx * 0.3, 0.2, 0.1 - i * 0.1), 0.24, 0.025, shell,
                          rot=(0, 0, sx * (42 - i * 5))))
    if s.scary:
        for i, (x, z) in enumerate(((-0.2, 0.0), (0, -0.05), (0.2, 0.0), (-0.1, -0.15), (0.1, -0.15))):
            body.add(cone("Spike%d" % i, 0.04, 0.13, pos=(x, 0.5, z), rot=(-10, 0, -x * 60), color="#2b2230"))
        body.add(stitches(s, 0.16, (0.1, 0.36, 0.28), rot=(-20, 10, -20)))
    f.add(body)
    if s.cute:
        f.pos("Body", lambda b: (0.07 * wave(b, 4), 0.03 * hop(b), 0))
        f.rot("Body", lambda b: (0, 0, 5 * wave(b, 4)))
        for side, sx in (("L", -1), ("R", 1)):
            f.rot("Body/Arm%s/Claw/Finger" % side, lambda b, sx=sx: (0, 0, sx * 25 * pulse(b, 1, 4)))
            f.rot("Body/Arm" + side, lambda b, sx=sx: (0, 0, sx * 12 * wave(b, 2, 0.25 * sx)))
        f.rot("Body/Head/StalkL", lambda b: (0, 0, 10 + 8 * wave(b, 2)))
        f.rot("Body/Head/StalkR", lambda b: (0, 0, -10 + 8 * wave(b, 2)))
    else:
        f.pos("Body", lambda b: (0.05 * wave(b, 8), 0, 0))
        f.rot("Body", lambda b: (0, 15 * wave(b, 8), 3 * wave(b, 2)))
        for side, sx in (("L", -1), ("R", 1)):
            f.rot("Body/Arm%s/Claw/Finger" % side, lambda b, sx=sx: (0, 0, sx * 30 * pulse(b, 2, 8, 0.5)))
            f.rot("Body/Arm" + side, lambda b, sx=sx: (0, 0, sx * 20 * pulse(b, 4, 3, 0.25 * (sx + 1))))
    f.frame_icon("Body/Head", 1.0)
    f.icon["target"][1] += 0.16


def silver(f):
    """A bunny with long ears and a puff tail. Scary: one ear torn and stitched, a button eye."""
    s = f.s
    fur = s.c("#c9d3e0", 0.4)
    inner = s.c("#ffb3c7")
    body, head = blob(f, fur, torso_r=0.26, torso_y=0.3, head_r=0.23, head_y=0.66, belly=s.c("#f2f5fa"), gloss=0.5)
    if s.cute:
        face(f, head, 0.23, eye_y=0.03, eye_dx=0.09, eye_size=0.07, mouth_y=-0.08, mouth_w=0.08)
    else:
        head.add(eyes(s, 0.23, 0.03, 0.09, 0.07, 0.23)[1])
        button = group("Button", surface(0.23, -0.09, 0.03, 0.01))
        button.add(cylinder("Disc", 0.055, 0.02, rot=(90, 0, 0), color="#3b2a40"))
        for i, (x, y) in enumerate(((-0.015, 0.015), (0.015, 0.015), (-0.015, -0.015), (0.015, -0.015))):
            button.add(sphere("Hole%d" % i, 0.009, pos=(x, y, 0.01), color="#0a070c"))
        head.add(button)
        head.add(smile(s, 0.23, -0.09, 0.1))
        head.add(stitches(s, 0.14, surface(0.23, 0.03, 0.14, -0.005), rot=(-30, 0, -20)))
    head.add(sphere("Nose", 0.022, pos=surface(0.23, 0, -0.03), color=s.c("#ff7ea8"), gloss=0.7))
    for side, sx in (("L", -1), ("R", 1)):
        torn = s.scary and sx > 0
        ear = group("Ear" + side, (sx * 0.08, 0.18, -0.02), rot=(0, 0, sx * (-8 if not torn else -70)))
        ln = 0.34 if not torn else 0.22
        ear.add(capsule("Outer", 0.055, ln, pos=(0, ln * 0.5, 0), scale=(1, 1, 0.55), color=fur, collider=True))
        ear.add(capsule("Inner", 0.03, ln * 0.75, pos=(0, ln * 0.5, 0.02), scale=(1, 1, 0.4), color=inner))
        if torn:
            ear.add(stitches(s, 0.08, (0, ln * 0.45, 0.04), rot=(0, 0, 90), count=2))
        head.add(ear)
    body.add(sphere("Tail", 0.08, pos=(0, 0.2, -0.25), color=s.c("#ffffff")))
    body.add(arms(fur, 0.38, 0.22, length=0.14, spread=25))
    body.add(feet(s.c("#f2f5fa"), dx=0.11, r=0.08, z=0.08))
    f.add(body)
    if s.cute:
        f.pos("Body", lambda b: (0, 0.14 * hop(b, 2), 0))
        f.scl("Body/Torso", lambda b: (1 + 0.08 * pulse(b, 2), 1 - 0.1 * pulse(b, 2), 1))
        f.rot("Body/Head/EarL", lambda b: (15 * hop(b, 2), 0, 8 + 6 * wave(b, 1)))
        f.rot("Body/Head/EarR", lambda b: (15 * hop(b, 2), 0, -8 - 6 * wave(b, 1)))
        wave_arms(f, 35, 2, alternate=False)
    else:
        f.pos("Body", lambda b: (0, 0.05 * hop(b, 2), 0))
        creep_sway(f, 6, 6)
        f.rot("Body/Head/EarR", lambda b: (0, 0, 70 - 15 * pulse(b, 2, 4)))
        f.rot("Body/Head", lambda b: (0, 0, 14 * pulse(b, 4, 3, 0.3)))
    f.frame_icon("Body/Head", 0.78)
    f.icon["target"][1] += 0.08


def green(f):
    """A frog with bulging eyes on top and a wide grin. Scary: warts, drool and a toxic glow."""
    s = f.s
    skin = s.c("#5fd35a", 0.55)
    body = group("Body", scale=(1.3, 1.3, 1.3))
    body.add(sphere("Torso", 0.33, pos=(0, 0.3, 0), scale=(1.2, 0.82, 1.0), color=skin, gloss=0.6, collider=True))
    body.add(sphere("Belly", 0.24, pos=(0, 0.25, 0.15), scale=(1.1, 0.8, 0.7), color=s.c("#d9f5a6")))
    head = group("Head", (0, 0.3, 0))
    for side, sx in (("L", -1), ("R", 1)):
        bump = group("EyeBump" + side, (sx * 0.17, 0.25, 0.08))
        bump.add(sphere("Lid", 0.1, color=skin, gloss=0.6, collider=True))
        bump.add(eyes(s, 0.1, 0.01, 0.0, 0.075, 0.1, prefix="Eye")[0])
        head.add(bump)
    if s.cute:
        m = group("Mouth", (0, 0.02, 0.3))
        for i in range(9):
            t = i / 8 * 2 - 1
            m.add(sphere("Curve%d" % i, 0.013, pos=(t * 0.2, -(1 - t * t) * 0.05, -abs(t) * 0.07), color=INK))
        head.add(m)
        head.add(cheeks(s, 0.32, 0.0, 0.21, 0.04))
    else:
        head.add(smile(s, 0.31, 0.0, 0.26, teeth=5))
        for i, (x, y) in enumerate(((-0.22, 0.12), (0.18, 0.15), (0.25, -0.02), (-0.1, 0.2), (0.04, 0.22))):
            head.add(sphere("Wart%d" % i, 0.03, pos=surface(0.34, x, y, 0.02), color=s.c("#3f6b35")))
    body.add(head)
    body.add(drips(s, None, [(-0.06, 0.23, 0.3), (0.08, 0.22, 0.3)], 0.1))
    for side, sx in (("L", -1), ("R", 1)):
        body.add(sphere("Thigh" + side, 0.14, pos=(sx * 0.3, 0.12, -0.02), scale=(0.7, 0.8, 1.2), color=skin))
        body.add(sphere("Flipper" + side, 0.09, pos=(sx * 0.3, 0.02, 0.14), scale=(1.2, 0.3, 1.3),
                        color=s.c("#48b544")))
    body.add(arms(skin, 0.28, 0.28, length=0.14, r=0.04, spread=20))
    f.add(body)
    if s.cute:
        f.pos("Body", lambda b: (0, 0.16 * hop(b, 2), 0.0))
        f.scl("Body/Torso", lambda b: (1 + 0.1 * pulse(b, 2), 1 - 0.12 * pulse(b, 2), 1))
        f.scl("Body/Belly", lambda b: (1 + 0.12 * hop(b, 0.5), 1 + 0.08 * hop(b, 0.5), 1 + 0.15 * hop(b, 0.5)))
        wave_arms(f, 30, 2)
    else:
        f.pos("Body", lambda b: (0, 0.05 * hop(b, 4), 0))
        f.scl("Body/Belly", lambda b: (1 + 0.1 * hop(b, 2), 1, 1 + 0.2 * hop(b, 2)))
        f.rot("Body/Head", lambda b: (-6 * hop(b, 4), 8 * wave(b, 8), 0))
        creep_sway(f, 5, 3)
    f.frame_icon("Body/Head", 1.1)
    f.icon["target"][1] += 0.1


def gray(f):
    """An elephant with a curling trunk and flapping ears. Scary: tusks and ragged ears."""
    s = f.s
    hide = s.c("#9aa3ad", 0.3)
    body, head = blob(f, hide, torso_r=0.29, torso_y=0.31, head_r=0.24, head_y=0.68)
    head.add(eyes(s, 0.24, 0.06, 0.1, 0.065, 0.24))
    head.add(cheeks(s, 0.24, -0.04, 0.14, 0.035))
    trunk = group("Trunk", (0, -0.03, 0.2), rot=(20, 0, 0))
    seg = trunk
    for i in range(4):
        piece = group("Seg%d" % i, (0, -0.06 if i else 0, 0), rot=(-18 if i else 0, 0, 0))
        piece.add(sphere("Ring", 0.06 - i * 0.008, pos=(0, -0.03, 0), scale=(1, 1.2, 1), color=hide,
                         collider=i == 0))
        seg.add(piece)
        seg = piece
    head.add(trunk)
    for side, sx in (("L", -1), ("R", 1)):
        ear = group("Ear" + side, (sx * 0.2, 0.02, -0.02), rot=(0, sx * 25, 0))
        ear.add(sphere("Flap", 0.17, pos=(sx * 0.1, 0, 0), scale=(1, 1.1, 0.18), color=hide, collider=True))
        ear.add(sphere("Inner", 0.12, pos=(sx * 0.1, -0.01, 0.02), scale=(1, 1.05, 0.12), color=s.c("#f4b9c8")))
        if s.scary:
            for i in range(3):
                ear.add(cone("Tatter%d" % i, 0.035, 0.09, pos=(sx * (0.06 + i * 0.06), -0.19 + i * 0.015, 0),
                             rot=(0, 0, 180), color=hide))
            head.add(cone("Tusk" + side, 0.028, 0.16, pos=(sx * 0.08, -0.1, 0.16), rot=(60, 0, -sx * 20),
                          color=TOOTH, gloss=0.6))
        head.add(ear)
    if s.scary:
        head.add(stitches(s, 0.16, surface(0.24, 0.0, 0.15, -0.005), rot=(-35, 0, 0)))
        body.add(stitches(s, 0.2, (0, 0.33, 0.27), rot=(0, 0, 90)))
    body.add(arms(hide, 0.38, 0.27, length=0.15, r=0.05, spread=20))
    body.add(feet(s.c("#858e98"), dx=0.13, r=0.085, z=0.03))
    f.add(body)
    if s.cute:
        f.rot("Body/Head/Trunk", lambda b: (20 - 35 * hop(b, 2), 0, 10 * wave(b, 4)))
        f.rot("Body/Head/Trunk/Seg0/Seg1", lambda b: (-18 - 20 * hop(b, 2), 0, 0))
        f.rot("Body/Head/EarL", lambda b: (0, -25 - 25 * hop(b, 1), 0))
        f.rot("Body/Head/EarR", lambda b: (0, 25 + 25 * hop(b, 1), 0))
        f.rot("Body", lambda b: (0, 0, 5 * wave(b, 2)))
        f.pos("Body", lambda b: (0, 0.03 * hop(b), 0))
    else:
        f.rot("Body/Head/Trunk", lambda b: (20 + 15 * wave(b, 4), 0, 15 * wave(b, 8)))
        f.rot("Body/Head/EarL", lambda b: (0, -25 - 15 * pulse(b, 2, 3), 0))
        f.rot("Body/Head/EarR", lambda b: (0, 25 + 15 * pulse(b, 2, 3, 0.5), 0))
        f.pos("Body", lambda b: (0, 0.04 * pulse(b, 2, 8), 0))
        creep_sway(f, 6, 4)
    f.frame_icon("Body/Head", 0.82)


def brown(f):
    """A bear cub with round ears and a snout. Scary: a torn teddy with a stitched grin."""
    s = f.s
    fur = s.c("#a8693f", 0.4)
    light = s.c("#e5b88a", 0.4)
    body, head = blob(f, fur, torso_r=0.3, torso_y=0.32, head_r=0.25, head_y=0.72, belly=light)
    head.add(eyes(s, 0.25, 0.06, 0.1, 0.06, 0.25))
    head.add(cheeks(s, 0.25, -0.02, 0.15, 0.035))
    head.add(sphere("Snout", 0.1, pos=surface(0.25, 0, -0.06, 0.05), scale=(1.2, 0.85, 0.8), color=light))
    head.add(sphere("Nose", 0.035, pos=surface(0.25, 0, -0.03, -0.015), scale=(1.3, 0.9, 0.8), color=INK,
                    gloss=0.8))
    if s.scary:
        head.add(stitches(s, 0.14, surface(0.25, 0, -0.12, -0.01), rot=(20, 0, 0), count=5))
        head.add(stitches(s, 0.12, surface(0.25, 0.12, 0.14, -0.005), rot=(-30, 30, 60), count=3))
        body.add(stitches(s, 0.22, (0, 0.33, 0.27), rot=(0, 0, 80), count=5))
        body.add(sphere("Stuffing", 0.05, pos=(0.15, 0.24, 0.24), color="#d6d0c4"))
    else:
        head.add(smile(s, 0.25, -0.12, 0.07))
    for side, sx in (("L", -1), ("R", 1)):
        ear = group("Ear" + side, (sx * 0.17, 0.17, -0.02))
        ear.add(sphere("Outer", 0.08, scale=(1, 1, 0.6), color=fur, collider=True))
        ear.add(sphere("Inner", 0.05, pos=(0, 0, 0.03), scale=(1, 1, 0.4), color=light))
        head.add(ear)
    body.add(arms(fur, 0.42, 0.27, length=0.17, r=0.055, spread=28))
    body.add(feet(fur, dx=0.13, r=0.09, z=0.05))
    f.add(body)
    if s.cute:
        f.rot("Body", lambda b: (0, 0, 9 * wave(b, 2)))
        f.pos("Body", lambda b: (0, 0.04 * hop(b), 0))
        f.rot("Body/ArmL", lambda b: (0, 0, -28 - 90 * max(0.0, wave(b, 8, -0.0))))
        f.rot("Body/ArmR", lambda b: (0, 0, 28 + 90 * max(0.0, wave(b, 8, -0.0))))
        nod(f, amp=10)
    else:
        f.rot("Body", lambda b: (4 * hop(b, 2), 0, 10 * wave(b, 4)))
        f.rot("Body/Head", lambda b: (0, 0, -14 + 8 * pulse(b, 2, 3)))
        f.rot("Body/ArmR", lambda b: (-50 * hop(b, 4), 0, 28))
    f.frame_icon("Body/Head", 0.8)


def lime(f):
    """A caterpillar standing up: stacked segments and antennae. Scary: spines and mandibles."""
    s = f.s
    col = s.c("#b5ea3a", 0.6)
    body = group("Body")
    prev = body
    sizes = [(0.2, 0.18), (0.18, 0.19), (0.16, 0.18)]
    y = 0.0
    for i, (r, h) in enumerate(sizes):
        seg = group("Seg%d" % i, (0, 0.2 if i == 0 else h, 0))
        seg.add(sphere("Ring", r, scale=(1, 0.9, 1), color=col if i % 2 == 0 else s.c("#9ed62e", 0.6), gloss=0.5,
                       collider=True))
        for side, sx in (("L", -1), ("R", 1)):
            seg.add(sphere("Leg" + side, 0.04, pos=(sx * r * 0.95, -r * 0.4, 0.05), color=s.c("#7fb32a")))
        if s.scary:
            seg.add(cone("Spine", 0.04, 0.12, pos=(0, r * 0.75, -r * 0.6), rot=(-45, 0, 0), color="#1d1a22"))
        prev.add(seg)
        prev = seg
        y += h
    head = group("Head", (0, 0.2, 0.02))
    head.add(sphere("Skull", 0.2, color=col, gloss=0.5, collider=True))
    face(f, head, 0.2, eye_y=0.04, eye_dx=0.075, eye_size=0.065, mouth_y=-0.07, mouth_w=0.08)
    for side, sx in (("L", -1), ("R", 1)):
        ant = group("Antenna" + side, (sx * 0.07, 0.17, 0), rot=(0, 0, -sx * 22))
        ant.add(cylinder("Stem", 0.012, 0.16, pos=(0, 0.08, 0), color=s.c("#5a7f1f")))
        ant.add(sphere("Tip", 0.035, pos=(0, 0.17, 0), color=s.c("#ff7ab8") if s.cute else s.accent,
                       emission=None if s.cute else s.glow(0.8)))
        head.add(ant)
        if s.scary:
            head.add(cone("Mandible" + side, 0.025, 0.09, pos=(sx * 0.06, -0.12, 0.15), rot=(200, 0, sx * 25),
                          color="#2a2430"))
    prev.add(head)
    f.add(body)
    chain = ["Body/Seg0", "Body/Seg0/Seg1", "Body/Seg0/Seg1/Seg2", "Body/Seg0/Seg1/Seg2/Head"]
    for i, path in enumerate(chain):
        if s.cute:
            f.rot(path, lambda b, i=i: (0, 0, 10 * wave(b, 2, -i * 0.12)))
        else:
            f.rot(path, lambda b, i=i: (4 * wave(b, 4, -i * 0.1), 0, 9 * wave(b, 4, -i * 0.15)))
    f.rot(chain[-1] + "/AntennaL", lambda b: (0, 0, 22 + 14 * wave(b, 1)))
    f.rot(chain[-1] + "/AntennaR", lambda b: (0, 0, -22 + 14 * wave(b, 1)))
    if s.cute:
        f.pos("Body", lambda b: (0, 0.04 * hop(b), 0))
    f.frame_icon(chain[-1], 0.7)
    f.icon["target"] = [0.0, 0.78, 0.02]


def sky(f):
    """A little cloud on raindrop feet. Scary: a storm cloud with a glowing lightning bolt."""
    s = f.s
    puff = "#f4f9ff" if s.cute else "#4a4757"
    body = group("Body")
    cloud = group("Cloud", (0, 0.55, 0))
    for i, (x, y, z, r) in enumerate(((0, 0.02, 0.02, 0.26), (-0.22, -0.06, 0, 0.18), (0.22, -0.05, 0, 0.19),
                                       (-0.12, 0.15, -0.05, 0.17), (0.13, 0.16, -0.06, 0.16),
                                       (0, -0.12, 0.0, 0.2))):
        cloud.add(sphere("Puff%d" % i, r, pos=(x, y, z), color=puff if i else s.c("#ffffff"), gloss=0.2,
                         collider=True))
    head = group("Head", (0, 0.0, 0.04))
    face(f, head, 0.26, eye_y=0.04, eye_dx=0.09, eye_size=0.07, mouth_y=-0.08, mouth_w=0.09)
    cloud.add(head)
    body.add(cloud)
    for i, x in enumerate((-0.13, 0.0, 0.13)):
        drop = group("Drop%d" % i, (x, 0.34, 0.05))
        col = s.c("#6ec6ff") if s.cute else "#3e4a66"
        drop.add(cylinder("Thread", 0.008, 0.16, pos=(0, -0.08, 0), color=col))
        drop.add(cone("Point", 0.05, 0.08, pos=(0, -0.2, 0), color=col, gloss=0.9))
        drop.add(sphere("Bead", 0.055, pos=(0, -0.26, 0), color=col, gloss=0.9))
        body.add(drop)
    if s.scary:
        bolt = group("Bolt", (0.28, 0.3, 0.1), rot=(0, 0, -10))
        for i, (x, y, a) in enumerate(((0, 0.08, 25), (0.04, 0.0, -30), (0.0, -0.08, 25))):
            bolt.add(box("Zig%d" % i, (0.04, 0.11, 0.03), pos=(x, y, 0), rot=(0, 0, a), color=s.accent,
                         emission=s.glow(1.0)))
        body.add(bolt)
        head.add(horns(s, 0.2, 0.16, 0.12, 0.12, color="#2b2833"))
    f.add(body)
    if s.cute:
        f.pos("Body/Cloud", lambda b: (0, 0.04 * wave(b, 4), 0))
        f.scl("Body/Cloud", lambda b: (1 + 0.04 * hop(b), 1 - 0.03 * hop(b), 1))
        for i in range(3):
            f.rot("Body/Drop%d" % i, lambda b, i=i: (0, 0, 12 * wave(b, 2, i * 0.2)))
        f.rot("Body/Cloud/Head", lambda b: (0, 0, 6 * wave(b, 2)))
    else:
        f.pos("Body/Cloud", lambda b: (0.03 * wave(b, 8), 0.03 * wave(b, 4), 0))
        f.scl("Body/Bolt", lambda b: (1, 0.7 + 0.5 * pulse(b, 2, 7), 1))
        f.rot("Body/Cloud", lambda b: (0, 0, 4 * wave(b, 4)))
        for i in range(3):
            f.rot("Body/Drop%d" % i, lambda b, i=i: (0, 0, 8 * wave(b, 4, i * 0.3)))
    f.frame_icon("Body/Cloud/Head", 0.8)
    f.icon["target"][1] += 0.02


def purple(f):
    """A little wizard: robe, pointy starry hat and a wand. Scary: a tattered hood, green flame."""
    s = f.s
    robe = s.c("#8d5cf6", 0.6)
    body = group("Body")
    body.add(cone("Robe", 0.3, 0.62, pos=(0, 0.31, 0), color=robe, gloss=0.3, collider=True))
    body.add(torus("Hem", 0.27, 0.03, pos=(0, 0.04, 0), color=s.c("#f7d774")))
    head = group("Head", (0, 0.62, 0))
    skin = s.c("#ffd9c2") if s.cute else "#16121c"
    head.add(sphere("Skull", 0.2, color=skin, collider=True))
    head.add(eyes(s, 0.2, 0.0, 0.075, 0.06, 0.2))
    if s.cute:
        head.add(smile(s, 0.2, -0.08, 0.07))
        head.add(cheeks(s, 0.2, -0.05, 0.12, 0.03))
    hat = group("Hat", (0, 0.13, 0), rot=(0, 0, -8))
    hat_col = s.c("#6a3fd6", 0.6)
    hat.add(cylinder("Brim", 0.3, 0.03, color=hat_col, collider=True))
    hat.add(cone("Crown", 0.2, 0.36, pos=(0, 0.2, 0), color=hat_col, collider=True))
    for i, (x, y) in enumerate(((-0.06, 0.1), (0.05, 0.17), (-0.02, 0.26))):
        rr = 0.2 * (0.38 - y) / 0.36
        hat.add(sphere("Star%d" % i, 0.025, pos=(x, y, math.sqrt(max(rr * rr - x * x, 0)) + 0.005), color="#ffe66b",
                       emission="#806a20" if s.cute else s.glow(0.6)))
    head.add(hat)
    body.add(head)
    arm = group("ArmR", (0.2, 0.45, 0.05), rot=(0, 0, 40))
    arm.add(capsule("Limb", 0.045, 0.18, pos=(0, -0.09, 0), color=robe))
    wand = group("Wand", (0, -0.18, 0.02), rot=(0, 0, -110))
    wand.add(cylinder("Stick", 0.012, 0.26, pos=(0, 0.13, 0), color=s.c("#5a3a24")))
    tip = "#ffe66b" if s.cute else s.accent
    wand.add(sphere("Spark", 0.04, pos=(0, 0.27, 0), color=tip, emission="#b09a30" if s.cute else s.glow()))
    arm.add(wand)
    body.add(arm)
    body.add(limb("ArmL", (-0.2, 0.45, 0.05), 0.18, 0.045, robe, rot=(0, 0, -35),
                  hand=sphere("Hand", 0.05, color=skin)))
    if s.scary:
        for i in range(7):
            a = i / 7 * 2 * math.pi
            body.add(cone("Tatter%d" % i, 0.05, 0.1, pos=(math.sin(a) * 0.27, 0.02, math.cos(a) * 0.27),
                          rot=(180, 0, 0), color=robe))
    f.add(body)
    if s.cute:
        f.rot("Body/ArmR", lambda b: (-30 * hop(b, 2), 0, 40 + 40 * hop(b, 2)))
        f.rot("Body/Head/Hat", lambda b: (0, 0, -8 + 10 * wave(b, 2, 0.1)))
        f.rot("Body", lambda b: (0, 20 * wave(b, 8), 5 * wave(b, 2)))
        f.pos("Body", lambda b: (0, 0.03 * hop(b), 0))
    else:
        f.rot("Body/ArmR", lambda b: (-40 * pulse(b, 4, 2), 0, 40 + 50 * pulse(b, 4, 2)))
        f.scl("Body/ArmR/Wand/Spark", lambda b: [1 + 0.8 * pulse(b, 1, 5)] * 3)
        f.rot("Body", lambda b: (0, 30 * wave(b, 8), 0))
        f.pos("Body", lambda b: (0, 0.04 * (1 + wave(b, 4, -0.25)), 0))
    f.frame_icon("Body/Head", 0.8)
    f.icon["target"][1] += 0.08


def yellow(f):
    """A chick in its cracked eggshell, with a tuft and a beak. Scary: a hollow-eyed hatchling."""
    s = f.s
    fluff = s.c("#ffd83b", 0.6)
    body = group("Body")
    body.add(sphere("Torso", 0.26, pos=(0, 0.36, 0), color=fluff, gloss=0.25, collider=True))
    head = group("Head", (0, 0.66, 0.02))
    head.add(sphere("Skull", 0.2, color=fluff, gloss=0.25, collider=True))
    head.add(eyes(s, 0.2, 0.03, 0.08, 0.06, 0.2))
    head.add(cheeks(s, 0.2, -0.04, 0.12, 0.03))
    head.add(cone("Beak", 0.045, 0.09, pos=surface(0.2, 0, -0.03, 0.01), rot=(90, 0, 0),
                  color=s.c("#ff9a1f", 0.7)))
    for i, (a, ln) in enumerate(((-25, 0.1), (0, 0.13), (25, 0.1))):
        head.add(capsule("Tuft%d" % i, 0.02, ln, pos=(math.sin(math.radians(a)) * 0.05, 0.2, 0), rot=(0, 0, -a),
                         color=fluff))
    if s.scary:
        head.add(stitches(s, 0.12, surface(0.2, 0.08, 0.1, -0.005), rot=(-25, 20, -40), count=3))
    body.add(head)
    for side, sx in (("L", -1), ("R", 1)):
        wing = group("Wing" + side, (sx * 0.24, 0.42, 0), rot=(0, 0, sx * 20))
        wing.add(sphere("Feather", 0.1, pos=(0, -0.07, 0), scale=(0.4, 1, 0.8), color=fluff))
        body.add(wing)
    shell = s.c("#fffaf0")
    body.add(sphere("Shell", 0.3, pos=(0, 0.14, 0), scale=(1, 0.6, 1), color=shell, gloss=0.5, collider=True))
    for i in range(10):
        a = i / 10 * 2 * math.pi
        body.add(cone("Shard%d" % i, 0.07, 0.1, pos=(math.sin(a) * 0.27, 0.29, math.cos(a) * 0.27),
                      rot=(math.cos(a) * 12, 0, -math.sin(a) * 12), color=shell))
    body.add(drips(s, None, [(-0.1, 0.24, 0.24), (0.14, 0.22, 0.22)], 0.1))
    f.add(body)
    if s.cute:
        f.rot("Body/Head", lambda b: (18 * pulse(b, 1, 5), 0, 8 * wave(b, 4)))
        f.pos("Body/Head", lambda b: (0, 0, 0.04 * pulse(b, 1, 5)))
        f.rot("Body/WingL", lambda b: (0, 0, -20 - 45 * hop(b, 0.5) * (1 if b % 4 >= 2 else 0.2)))
        f.rot("Body/WingR", lambda b: (0, 0, 20 + 45 * hop(b, 0.5) * (1 if b % 4 >= 2 else 0.2)))
        f.pos("Body", lambda b: (0, 0.03 * hop(b, 2), 0))
    else:
        f.rot("Body/Head", lambda b: (10 * pulse(b, 2, 6), 0, 20 * wave(b, 8)))
        f.rot("Body/WingL", lambda b: (0, 0, -20 - 30 * pulse(b, 4, 6)))
        f.rot("Body/WingR", lambda b: (0, 0, 20 + 30 * pulse(b, 4, 6, 0.5)))
        f.rot("Body", lambda b: (0, 0, 4 * wave(b, 2)))
    f.frame_icon("Body/Head", 0.72)
    f.icon["target"][1] += 0.02


def tan(f):
    """A puppy with floppy ears, a collar tag and a wagging tail. Scary: spiked collar, fangs."""
    s = f.s
    fur = s.c("#e3b98a", 0.4)
    dark = s.c("#9b6a43", 0.4)
    body, head = blob(f, fur, torso_r=0.27, torso_y=0.31, head_r=0.24, head_y=0.7)
    head.add(eyes(s, 0.24, 0.05, 0.095, 0.065, 0.24))
    head.add(cheeks(s, 0.24, -0.03, 0.15, 0.03))
    head.add(sphere("Snout", 0.09, pos=surface(0.24, 0, -0.06, 0.05), scale=(1.2, 0.8, 0.9), color=s.c("#f7dcb8")))
    head.add(sphere("Nose", 0.04, pos=surface(0.24, 0, -0.03, -0.025), scale=(1.2, 0.9, 0.8), color=INK, gloss=0.9))
    if s.scary:
        for side, sx in (("L", -1), ("R", 1)):
            head.add(cone("Fang" + side, 0.02, 0.06, pos=surface(0.24, sx * 0.04, -0.13, -0.02), rot=(180, 0, 0),
                          color=TOOTH))
        head.add(stitches(s, 0.12, surface(0.24, -0.1, 0.12, -0.005), rot=(-25, -25, 40), count=3))
    else:
        head.add(sphere("Tongue", 0.035, pos=surface(0.24, 0, -0.15, 0.0), scale=(1, 1.2, 0.5),
                        color=s.c("#ff7f9a")))
    for side, sx in (("L", -1), ("R", 1)):
        ear = group("Ear" + side, (sx * 0.19, 0.1, 0), rot=(0, 0, sx * 20))
        ear.add(capsule("Flop", 0.07, 0.24, pos=(0, -0.1, 0), scale=(0.55, 1, 1), color=dark, collider=True))
        head.add(ear)
    collar = group("Collar", (0, 0.52, 0))
    collar.add(torus("Band", 0.17, 0.025, color=s.c("#e8434f", 0.8)))
    collar.add(cylinder("Tag", 0.035, 0.015, pos=(0, -0.04, 0.18), rot=(90, 0, 0), color=s.c("#ffcc33", 0.7),
                        gloss=0.9))
    if s.scary:
        for i in range(8):
            a = i / 8 * 2 * math.pi
            collar.add(cone("Spike%d" % i, 0.02, 0.06, pos=(math.sin(a) * 0.19, 0, math.cos(a) * 0.19),
                            rot=(math.cos(a) * 90, 0, -math.sin(a) * 90), color="#c9c7d1", gloss=0.8))
    body.add(collar)
    tail = group("Tail", (0, 0.3, -0.24), rot=(-40, 0, 0))
    tail.add(capsule("Wag", 0.035, 0.18, pos=(0, 0.08, 0), color=fur))
    body.add(tail)
    body.add(arms(fur, 0.38, 0.25, length=0.15, r=0.045, spread=20))
    body.add(feet(dark, dx=0.12, r=0.08))
    f.add(body)
    if s.cute:
        f.rot("Body/Tail", lambda b: (-40, 0, 40 * wave(b, 0.5)))
        f.rot("Body/Head", lambda b: (0, 0, 14 * wave(b, 4)))
        f.rot("Body/Head/EarL", lambda b: (0, 0, -20 - 15 * hop(b)))
        f.rot("Body/Head/EarR", lambda b: (0, 0, 20 + 15 * hop(b)))
        f.pos("Body", lambda b: (0, 0.05 * hop(b), 0))
    else:
        f.rot("Body/Tail", lambda b: (-40, 0, 25 * wave(b, 2)))
        f.rot("Body/Head", lambda b: (-8 * pulse(b, 2, 3), 0, -10 + 6 * wave(b, 4)))
        f.rot("Body", lambda b: (6 * hop(b, 2), 0, 0))
    f.frame_icon("Body/Head", 0.78)


def white(f):
    """A snowman with top hat, carrot nose, scarf and twig arms. Scary: melting, hollow-eyed."""
    s = f.s
    snow = "#fbfdff" if s.cute else "#8e8aa0"
    body = group("Body")
    body.add(sphere("Base", 0.28, pos=(0, 0.26, 0), color=snow, gloss=0.25, collider=True))
    body.add(sphere("Middle", 0.21, pos=(0, 0.6, 0), color=snow, gloss=0.25, collider=True))
    for i, y in enumerate((0.66, 0.58, 0.5)):
        body.add(sphere("Coal%d" % i, 0.022, pos=(0, y, 0.2 - abs(y - 0.6) * 0.3), color=INK))
    head = group("Head", (0, 0.9, 0))
    head.add(sphere("Skull", 0.16, color=snow, gloss=0.25, collider=True))
    head.add(eyes(s, 0.16, 0.03, 0.06, 0.05, 0.16))
    head.add(cone("Carrot", 0.03, 0.12, pos=surface(0.16, 0, -0.02, 0.01), rot=(90, 0, 0),
                  color=s.c("#ff8a1f", 0.6)))
    head.add(smile(s, 0.16, -0.075, 0.07))
    head.add(cheeks(s, 0.16, -0.04, 0.09, 0.025))
    hat = group("Hat", (0, 0.13, 0), rot=(0, 0, 8 if s.cute else -18))
    hat.add(cylinder("Brim", 0.16, 0.02, color=s.c("#2b2b3a")))
    hat.add(cylinder("Crown", 0.1, 0.15, pos=(0, 0.08, 0), color=s.c("#2b2b3a")))
    hat.add(cylinder("Band", 0.102, 0.03, pos=(0, 0.025, 0), color=s.c("#e84a5f", 0.8)))
    head.add(hat)
    body.add(head)
    body.add(torus("Scarf", 0.13, 0.04, pos=(0, 0.77, 0), color=s.c("#e84a5f", 0.8)))
    body.add(box("ScarfEnd", (0.07, 0.18, 0.03), pos=(0.08, 0.67, 0.15), rot=(-10, 0, 10), color=s.c("#d63a52", 0.8)))
    for side, sx in (("L", -1), ("R", 1)):
        arm = group("Arm" + side, (sx * 0.19, 0.65, 0), rot=(0, 0, sx * 110))
        twig = s.c("#6b4428")
        arm.add(cylinder("Stick", 0.014, 0.26, pos=(0, 0.13, 0), color=twig))
        arm.add(cylinder("Twig", 0.01, 0.08, pos=(sx * -0.02, 0.22, 0), rot=(0, 0, sx * 40), color=twig))
        body.add(arm)
    body.add(drips(s, "#a8a5b8", [(-0.12, 0.48, 0.15), (0.1, 0.5, 0.16), (0.0, 0.8, 0.14), (-0.2, 0.2, 0.18)],
                   0.1))
    if s.scary:
        head.add(stitches(s, 0.1, surface(0.16, 0.05, 0.08, -0.005), rot=(-25, 15, -30), count=3))
    f.add(body)
    if s.cute:
        f.rot("Body", lambda b: (0, 0, 6 * wave(b, 4)))
        f.pos("Body/Head/Hat", lambda b: (0, 0.13 + 0.06 * hop(b, 2), 0))
        f.rot("Body/ArmL", lambda b: (0, 0, -110 + 25 * wave(b, 1)))
        f.rot("Body/ArmR", lambda b: (0, 0, 110 + 25 * wave(b, 1)))
        f.rot("Body/Head", lambda b: (0, 0, -8 * wave(b, 2)))
    else:
        f.rot("Body", lambda b: (3 * wave(b, 8), 0, 4 * wave(b, 4)))
        f.rot("Body/Head", lambda b: (0, 25 * wave(b, 8), 12 * pulse(b, 4, 3)))
        f.rot("Body/ArmL", lambda b: (0, 0, -110 + 30 * pulse(b, 2, 5)))
        f.rot("Body/ArmR", lambda b: (0, 0, 110 - 10 * wave(b, 4)))
    f.frame_icon("Body/Head", 0.62)
    f.icon["target"][1] += 0.02


def pink(f):
    """An axolotl with frilly gills and a fin tail. Scary: pale, with thorn gills."""
    s = f.s
    skin = s.c("#ffa6c9", 0.5)
    frill = s.c("#ff5f9e", 0.7)
    body = group("Body")
    body.add(capsule("Torso", 0.2, 0.45, pos=(0, 0.28, 0), color=skin, gloss=0.7, collider=True))
    head = group("Head", (0, 0.65, 0.02))
    head.add(sphere("Skull", 0.26, scale=(1.2, 0.85, 0.95), color=skin, gloss=0.7, collider=True))
    head.add(eyes(s, 0.27, 0.02, 0.12, 0.06, 0.27))
    head.add(smile(s, 0.26, -0.07, 0.12))
    head.add(cheeks(s, 0.26, -0.05, 0.18, 0.03))
    for side, sx in (("L", -1), ("R", 1)):
        gills = group("Gills" + side, (sx * 0.27, 0.02, -0.02))
        for i, a in enumerate((35, 0, -35)):
            g = group("Gill%d" % i, rot=(0, 0, -sx * (90 - a)))
            if s.cute:
                g.add(capsule("Frond", 0.03, 0.17, pos=(0, 0.08, 0), color=frill))
            else:
                g.add(cone("Thorn", 0.035, 0.2, pos=(0, 0.08, 0), color=frill))
            gills.add(g)
        head.add(gills)
    tail = group("Tail", (0, 0.15, -0.18), rot=(-60, 0, 0))
    tail.add(sphere("Fin", 0.14, pos=(0, 0.12, 0), scale=(0.25, 1.0, 0.5), color=frill))
    body.add(head, tail)
    body.add(arms(skin, 0.36, 0.2, length=0.13, r=0.04, spread=30))
    body.add(feet(skin, dx=0.1, r=0.07))
    if s.scary:
        body.add(stitches(s, 0.18, (0, 0.32, 0.2), rot=(0, 0, 90), count=4))
    f.add(body)
    if s.cute:
        for side, sx in (("L", -1), ("R", 1)):
            for i in range(3):
                a = (35, 0, -35)[i]
                f.rot("Body/Head/Gills%s/Gill%d" % (side, i),
                      lambda b, sx=sx, i=i: (0, 0, 12 * sx * wave(b, 1, i * 0.15)))
        f.rot("Body", lambda b: (0, 0, 7 * wave(b, 2)))
        f.rot("Body/Tail", lambda b: (-60, 0, 25 * wave(b, 1)))
        f.pos("Body", lambda b: (0, 0.03 * hop(b), 0))
    else:
        for side, sx in (("L", -1), ("R", 1)):
            f.rot("Body/Head/Gills" + side, lambda b, sx=sx: (0, 0, 10 * sx * pulse(b, 2, 4)))
        f.rot("Body", lambda b: (0, 20 * wave(b, 8), 5 * wave(b, 4)))
        f.rot("Body/Head", lambda b: (0, 0, 12 * pulse(b, 4, 2)))
    f.frame_icon("Body/Head", 0.78)


def blue(f):
    """A penguin with a knitted bobble hat and flippers. Scary: icicle drips and a toothy beak."""
    s = f.s
    coat = s.c("#3e7bff", 0.6)
    body = group("Body")
    body.add(sphere("Torso", 0.3, pos=(0, 0.42, 0), scale=(1, 1.3, 0.95), color=coat, gloss=0.6, collider=True))
    body.add(sphere("Belly", 0.24, pos=(0, 0.36, 0.1), scale=(1, 1.2, 0.8), color=s.c("#f6f8ff")))
    head = group("Head", (0, 0.64, 0.0))
    head.add(eyes(s, 0.27, 0.04, 0.09, 0.06, 0.27))
    head.add(cheeks(s, 0.27, -0.05, 0.15, 0.03))
    head.add(cone("Beak", 0.05, 0.1, pos=surface(0.27, 0, -0.03, 0.01), rot=(90, 0, 0), color=s.c("#ffa230", 0.6)))
    if s.scary:
        head.add(cone("Tooth", 0.015, 0.04, pos=surface(0.27, 0.02, -0.07, -0.04), rot=(180, 0, 0), color=TOOTH))
        body.add(stitches(s, 0.22, (0, 0.36, 0.3), rot=(0, 0, 90), count=5))
    hat = group("Hat", (0, 0.22, -0.02), rot=(-8, 0, 6))
    hat_col = s.c("#ff5470", 0.7)
    hat.add(sphere("Cap", 0.17, scale=(1, 0.6, 1), color=hat_col, collider=True))
    hat.add(torus("Rim", 0.16, 0.03, pos=(0, -0.02, 0), color=s.c("#fff2b3")))
    hat.add(sphere("Bobble", 0.06, pos=(0, 0.12, 0), color=s.c("#fff2b3")))
    head.add(hat)
    body.add(head)
    for side, sx in (("L", -1), ("R", 1)):
        fl = group("Arm" + side, (sx * 0.28, 0.5, 0), rot=(0, 0, sx * 12))
        fl.add(sphere("Flipper", 0.12, pos=(0, -0.1, 0), scale=(0.28, 1, 0.6), color=coat))
        body.add(fl)
    body.add(feet(s.c("#ffa230", 0.6), dx=0.11, r=0.08, z=0.1))
    body.add(drips(s, "#9fb8d8", [(-0.2, 0.22, 0.2), (0.22, 0.25, 0.18), (0.0, 0.14, 0.27)], 0.1))
    f.add(body)
    if s.cute:
        f.rot("Body", lambda b: (0, 0, 10 * wave(b, 2)))
        f.rot("Body/ArmL", lambda b: (0, 0, -12 - 40 * hop(b)))
        f.rot("Body/ArmR", lambda b: (0, 0, 12 + 40 * hop(b)))
        f.rot("Body/Head/Hat", lambda b: (-8, 0, 6 - 10 * wave(b, 2)))
    else:
        f.rot("Body", lambda b: (0, 10 * wave(b, 8), 7 * wave(b, 2)))
        f.rot("Body/ArmL", lambda b: (0, 0, -12 - 20 * pulse(b, 2, 4)))
        f.rot("Body/ArmR", lambda b: (0, 0, 12 + 60 * pulse(b, 4, 2, 0.5)))
        f.rot("Body/Head", lambda b: (0, 0, 10 * pulse(b, 4, 3)))
    f.frame_icon("Body/Head", 0.8)
    f.icon["target"][1] += 0.04


def black(f):
    """A round bat with big pointy ears, wings and tiny fangs. Scary: tattered wings, red glare."""
    s = f.s
    fur = "#3a3550" if s.cute else "#1c1922"
    membrane = "#6a5c8f" if s.cute else "#2e2638"
    body = group("Body")
    body.add(sphere("Torso", 0.3, pos=(0, 0.4, 0), scale=(1, 0.95, 0.9), color=fur, gloss=0.4, collider=True))
    body.add(sphere("Belly", 0.2, pos=(0, 0.33, 0.14), scale=(1, 1, 0.6), color="#544c72" if s.cute else "#26212d"))
    head = group("Head", (0, 0.45, 0))
    head.add(eyes(s, 0.28, 0.04, 0.1, 0.075, 0.28))
    head.add(smile(s, 0.28, -0.08, 0.1))
    head.add(cheeks(s, 0.28, -0.05, 0.16, 0.035))
    for side, sx in (("L", -1), ("R", 1)):
        head.add(cone("Fang" + side, 0.015, 0.04 if s.cute else 0.07, pos=surface(0.28, sx * 0.03, -0.11, 0.01),
                      rot=(180, 0, 0), color="#ffffff" if s.cute else TOOTH))
        ear = group("Ear" + side, (sx * 0.14, 0.2, 0), rot=(0, 0, -sx * 18))
        ear.add(cone("Point", 0.1, 0.24, pos=(0, 0.1, 0), scale=(1, 1, 0.5), color=fur, collider=True))
        ear.add(cone("Inner", 0.06, 0.16, pos=(0, 0.08, 0.03), scale=(1, 1, 0.3), color=s.c("#ff9ec5")))
        head.add(ear)
        wing = group("Wing" + side, (sx * 0.26, 0.45, -0.05), rot=(0, 0, -sx * 10))
        for i in range(3):
            ln = 0.3 - i * 0.06
            piece = sphere("Web%d" % i, 0.13, pos=(sx * (0.12 + i * 0.05), -0.02 - i * 0.07, -i * 0.01),
                           rot=(0, 0, sx * (20 + i * 25)), scale=(ln / 0.13 * 0.5, 0.5, 0.1), color=membrane)
            wing.add(piece)
        if s.scary:
            wing.add(cone("Claw", 0.02, 0.07, pos=(sx * 0.28, 0.07, 0), rot=(0, 0, -sx * 30), color=TOOTH))
        body.add(wing)
    body.add(head)
    for side, sx in (("L", -1), ("R", 1)):
        body.add(limb("Leg" + side, (sx * 0.09, 0.16, 0), 0.135, 0.025, fur,
                      hand=sphere("Foot", 0.04, scale=(1, 0.6, 1.3), color=fur)))
    body.add(drips(s, None, [(-0.08, 0.34, 0.26), (0.1, 0.33, 0.26)], 0.07))
    f.add(body)
    if s.cute:
        f.rot("Body/WingL", lambda b: (0, 35 * hop(b, 0.5), 10 + 25 * hop(b, 0.5)))
        f.rot("Body/WingR", lambda b: (0, -35 * hop(b, 0.5), -10 - 25 * hop(b, 0.5)))
        f.pos("Body", lambda b: (0, 0.03 * (1 + wave(b, 2, -0.25)), 0))
        f.rot("Body", lambda b: (0, 0, 8 * wave(b, 4)))
    else:
        f.rot("Body/WingL", lambda b: (0, 50 * hop(b, 2), 10 + 30 * hop(b, 2)))
        f.rot("Body/WingR", lambda b: (0, -50 * hop(b, 2), -10 - 30 * hop(b, 2)))
        f.pos("Body", lambda b: (0, 0.025 * (1 + wave(b, 4, -0.25)), 0))
        f.rot("Body/Head", lambda b: (0, 15 * wave(b, 8), 14 * pulse(b, 4, 4)))
    f.frame_icon("Body/Head", 0.85)
    f.icon["target"][1] += 0.08


DESIGNS = {
    "Orange": (orange, "#ffb43a"),
    "Red": (red, "#ff2a2a"),
    "Silver": (silver, "#9ee7ff"),
    "Green": (green, "#7dff3a"),
    "Gray": (gray, "#ffe45c"),
    "Brown": (brown, "#ff4a3d"),
    "Lime": (lime, "#d4ff3a"),
    "Sky": (sky, "#fff06b"),
    "Purple": (purple, "#46ff9a"),
    "Yellow": (yellow, "#ffe14a"),
    "Tan": (tan, "#ff8a2a"),
    "White": (white, "#7fd8ff"),
    "Pink": (pink, "#ff4fa8"),
    "Blue": (blue, "#4ac8ff"),
    "Black": (black, "#ff2448"),
}

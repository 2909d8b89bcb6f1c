"""Designs of the machines, the sun, the tree and the microphone singers Record1..Record8."""

import math

from designs_animals import arms, face, feet, nod, wave_arms
from figure_kit import (INK, SOCKET, TOOTH, box, capsule, cheeks, cone, cylinder, digit, drips, eyes, group, hop,
                        horns, limb, pulse, smile, sphere, stitches, surface, torus, wave)


def screen_face(s, name, z, w, h, happy=True):
    """Eyes and mouth drawn with small boxes on a flat screen at depth z."""
    g = group(name, (0, 0, z))
    ink = "#10323f" if s.cute else SOCKET
    for side, sx in (("L", -1), ("R", 1)):
        if s.cute:
            g.add(sphere("Eye" + side, h * 0.14, pos=(sx * w * 0.22, h * 0.12, 0), scale=(1, 1.3, 0.2), color=ink))
            g.add(sphere("Shine" + side, h * 0.04, pos=(sx * w * 0.22 - h * 0.04, h * 0.18, 0.01), color="#ffffff",
                         emission="#8a8a8a"))
        else:
            g.add(box("Eye" + side, (w * 0.2, h * 0.14, 0.012), pos=(sx * w * 0.22, h * 0.12, 0),
                      rot=(0, 0, -sx * 15), color=ink))
    n = 6
    for i in range(n):
        t = (i / (n - 1)) * 2 - 1
        y = -h * 0.18 - (1 - t * t) * h * 0.12 * (1 if happy else -1)
        if s.scary:
            y = -h * 0.22 + (h * 0.05 if i % 2 else -h * 0.05)
        g.add(box("Mouth%d" % i, (w * 0.1, h * 0.05, 0.012), pos=(t * w * 0.22, y, 0),
                  rot=(0, 0, (-t * 25) if s.cute else (35 if i % 2 else -35)), color=ink))
    return g


def funbot(f):
    """A wheeled robot with an antenna, a face screen, a chest dial and claw hands.
    Scary: rusted, one cracked eye, a bent antenna and loose glowing wires."""
    s = f.s
    shell = s.c("#35c2b8", 0.6)
    trim = s.c("#ff8f3a", 0.6)
    metal = s.c("#c8d0da", 0.3)
    body = group("Body")
    wheel = group("Wheel", (0, 0.1, 0))
    wheel.add(torus("Tyre", 0.065, 0.035, rot=(0, 0, 90), color=s.c("#3a3f4a"), gloss=0.3))
    wheel.add(cylinder("Hub", 0.05, 0.06, rot=(0, 0, 90), color=trim, gloss=0.8))
    body.add(wheel)
    for side, sx in (("L", -1), ("R", 1)):
        body.add(box("Fork" + side, (0.03, 0.14, 0.05), pos=(sx * 0.05, 0.17, 0), color=metal, gloss=0.8))
    body.add(box("Torso", (0.36, 0.28, 0.28), pos=(0, 0.36, 0), color=shell, gloss=0.7, collider=True))
    body.add(box("Panel", (0.22, 0.16, 0.02), pos=(0, 0.36, 0.145), color=s.c("#e8f4f4"), gloss=0.5))
    body.add(cylinder("Dial", 0.04, 0.02, pos=(-0.05, 0.37, 0.16), rot=(90, 0, 0), color=trim))
    for i, col in enumerate(("#ff4f6a", "#ffd23f", "#4fd1ff")):
        body.add(sphere("Button%d" % i, 0.018, pos=(0.04 + i * 0.03, 0.34, 0.16), color=s.c(col, 0.7),
                        emission=s.c(col, 0.7) if s.cute else None))
    body.add(cylinder("Neck", 0.04, 0.08, pos=(0, 0.53, 0), color=metal))
    head = group("Head", (0, 0.69, 0))
    head.add(box("Case", (0.36, 0.26, 0.28), color=shell, gloss=0.7, collider=True))
    screen_col = "#143a4a" if s.cute else "#120d16"
    head.add(box("Screen", (0.28, 0.18, 0.01), pos=(0, 0, 0.141), color=screen_col, gloss=0.9))
    lit = group("Face", (0, 0, 0.147))
    for side, sx in (("L", -1), ("R", 1)):
        if s.cute:
            lit.add(sphere("Eye" + side, 0.03, pos=(sx * 0.065, 0.02, 0), scale=(1, 1.3, 0.3), color="#7ff6ff",
                           emission="#4fd6e0"))
        elif sx > 0:
            lit.add(sphere("Eye" + side, 0.032, pos=(sx * 0.065, 0.02, 0), scale=(1, 1, 0.3), color=s.accent,
                           emission=s.glow()))
        else:
            lit.add(box("Crack" + side, (0.07, 0.008, 0.004), pos=(sx * 0.065, 0.02, 0), rot=(0, 0, 35),
                        color="#6a6470"))
            lit.add(box("Crack2" + side, (0.05, 0.008, 0.004), pos=(sx * 0.07, 0.0, 0), rot=(0, 0, -50),
                        color="#6a6470"))
    mouth_col = "#7ff6ff" if s.cute else s.accent
    for i in range(5):
        t = i / 4 * 2 - 1
        y = -0.045 - (1 - t * t) * 0.02 if s.cute else -0.05 + (0.01 if i % 2 else -0.01)
        lit.add(box("Mouth%d" % i, (0.022, 0.01, 0.004), pos=(t * 0.05, y, 0), color=mouth_col,
                    emission=mouth_col if s.cute else s.glow(0.8)))
    head.add(lit)
    for side, sx in (("L", -1), ("R", 1)):
        head.add(cylinder("Ear" + side, 0.05, 0.04, pos=(sx * 0.195, 0, 0), rot=(0, 0, 90), color=trim))
    antenna = group("Antenna", (0, 0.13, 0), rot=(0, 0, 0 if s.cute else 35))
    antenna.add(cylinder("Rod", 0.01, 0.14, pos=(0, 0.07, 0), color=metal))
    antenna.add(sphere("Ball", 0.035, pos=(0, 0.16, 0), color="#ff4f6a" if s.cute else s.accent,
                       emission="#a02a3a" if s.cute else s.glow()))
    head.add(antenna)
    if s.scary:
        head.add(stitches(s, 0.2, (0.0, 0.131, 0.05), rot=(90, 0, 20), count=5))
        for i in range(3):
            head.add(cone("Bolt%d" % i, 0.02, 0.05, pos=(-0.12 + i * 0.12, 0.13, -0.08), color="#3d3540"))
    body.add(head)
    for side, sx in (("L", -1), ("R", 1)):
        claw = group("Claw")
        claw.add(torus("Grip", 0.04, 0.014, rot=(90, 0, 0), color=metal, gloss=0.8))
        body.add(limb("Arm" + side, (sx * 0.2, 0.45, 0), 0.16, 0.025, metal, rot=(0, 0, sx * 25), hand=claw))
    body.add(drips(s, None, [(-0.05, 0.5, 0.04), (0.06, 0.5, 0.05), (0.16, 0.24, 0.14)], 0.1, name="Wire"))
    f.add(body)
    if s.cute:
        f.rot("Body/Head", lambda b: (0, 28 * max(-1.0, min(1.0, 3 * math.sin(math.pi * b / 2))), 0))
        f.rot("Body/ArmL", lambda b: (-80 * hop(b, 2), 0, -25))
        f.rot("Body/ArmR", lambda b: (-80 * hop(b, 2, 0.5), 0, 25))
        f.pos("Body", lambda b: (0, 0.03 * hop(b, 0.5), 0))
        f.rot("Body/Head/Antenna", lambda b: (0, 0, 15 * wave(b, 1)))
    else:
        f.rot("Body/Head", lambda b: (0, 30 * max(-1.0, min(1.0, 3 * math.sin(math.pi * b / 4))),
                                      -10 + 10 * pulse(b, 2, 9)))
        f.rot("Body/ArmL", lambda b: (-40 * pulse(b, 4, 2), 0, -25))
        f.rot("Body/ArmR", lambda b: (-90 * hop(b, 8), 0, 25))
        f.rot("Body", lambda b: (0, 0, 4 * wave(b, 2)))
    f.frame_icon("Body/Head", 0.72)
    f.icon["target"][1] += 0.03


def gold(f):
    """A little king with a crown, a cape and a sceptre. Scary: a tarnished ghost king with a glowing gem."""
    s = f.s
    gold_col = "#ffc93a" if s.cute else "#6e5d2e"
    cape_col = s.c("#d8324a", 0.7)
    body, head = None, None
    body = group("Body")
    body.add(sphere("Torso", 0.27, pos=(0, 0.31, 0), scale=(1, 1.05, 0.92), color=gold_col, gloss=0.9,
                    collider=True))
    body.add(sphere("Cape", 0.32, pos=(0, 0.36, -0.12), scale=(1.05, 1.1, 0.45), color=cape_col, gloss=0.2))
    body.add(torus("Collar", 0.17, 0.05, pos=(0, 0.55, 0), color=s.c("#fffaf0")))
    for i in range(3):
        body.add(sphere("Button%d" % i, 0.02, pos=(0, 0.4 - i * 0.08, 0.245 - i * 0.005), color=cape_col))
    head = group("Head", (0, 0.74, 0))
    head.add(sphere("Skull", 0.21, color=gold_col, gloss=0.9, collider=True))
    face(f, head, 0.21, eye_y=0.03, eye_dx=0.08, eye_size=0.06, mouth_y=-0.1, mouth_w=0.07)
    for side, sx in (("L", -1), ("R", 1)):
        head.add(capsule("Moustache" + side, 0.022, 0.09, pos=surface(0.21, sx * 0.045, -0.05, -0.005),
                         rot=(0, 0, sx * 70), color=s.c("#8a5a2b")))
    crown = group("Crown", (0, 0.17, 0), rot=(0, 0, 0 if s.cute else -15))
    crown.add(cylinder("Band", 0.14, 0.07, color=gold_col, gloss=0.95, collider=True))
    for i in range(5):
        a = i / 5 * 2 * math.pi
        crown.add(cone("Point%d" % i, 0.035, 0.09, pos=(math.sin(a) * 0.12, 0.075, math.cos(a) * 0.12),
                       color=gold_col, gloss=0.95))
        crown.add(sphere("Pearl%d" % i, 0.016, pos=(math.sin(a) * 0.12, 0.125, math.cos(a) * 0.12),
                         color=s.c("#ffffff")))
    crown.add(sphere("Gem", 0.03, pos=(0, 0, 0.14), color="#ff3b6b" if s.cute else s.accent,
                     emission="#5a1024" if s.cute else s.glow()))
    head.add(crown)
    body.add(head)
    hand = group("Grip")
    sceptre = group("Sceptre", rot=(0, 0, -150))
    sceptre.add(cylinder("Rod", 0.014, 0.34, pos=(0, 0.08, 0), color=gold_col, gloss=0.95))
    sceptre.add(sphere("Orb", 0.045, pos=(0, 0.26, 0), color="#4fa3ff" if s.cute else s.accent,
                       emission="#14305a" if s.cute else s.glow()))
    hand.add(sphere("Hand", 0.05, color=gold_col), sceptre)
    body.add(limb("ArmR", (0.24, 0.42, 0.04), 0.16, 0.045, gold_col, rot=(0, 0, 40), hand=hand))
    body.add(limb("ArmL", (-0.24, 0.42, 0.04), 0.16, 0.045, gold_col, rot=(0, 0, -30),
                  hand=sphere("Hand", 0.05, color=gold_col)))
    body.add(feet(cape_col, dx=0.11, r=0.075))
    body.add(drips(s, "#8a7430", [(-0.15, 0.2, 0.2), (0.12, 0.17, 0.22), (0.0, 0.62, 0.18)], 0.09))
    f.add(body)
    if s.cute:
        f.rot("Body", lambda b: (0, 15 * wave(b, 4), 6 * wave(b, 2)))
        f.rot("Body/ArmR", lambda b: (-50 * hop(b, 4), 0, 40 + 40 * hop(b, 4)))
        f.pos("Body/Head/Crown", lambda b: (0, 0.17 + 0.03 * hop(b), 0))
        nod(f, amp=6)
    else:
        f.rot("Body", lambda b: (0, 25 * wave(b, 8), 4 * wave(b, 4)))
        f.pos("Body", lambda b: (0, 0.04 * (1 + wave(b, 4, -0.25)), 0))
        f.rot("Body/ArmR", lambda b: (-70 * pulse(b, 4, 2), 0, 40))
        f.rot("Body/Head/Crown", lambda b: (0, 0, -15 + 8 * wave(b, 2)))
    f.frame_icon("Body/Head", 0.8)
    f.icon["target"][1] += 0.06


def sun(f):
    """A beaming sun with a ring of rays on two little legs. Scary: an eclipse with a burning corona."""
    s = f.s
    core_col = "#ffd23a" if s.cute else "#1e1524"
    body = group("Body")
    head = group("Head", (0, 0.52, 0))
    head.add(sphere("Core", 0.28, color=core_col, emission="#5a3a00" if s.cute else None, gloss=0.3,
                    collider=True))
    head.add(eyes(s, 0.28, 0.05, 0.1, 0.075, 0.28))
    head.add(smile(s, 0.28, -0.08, 0.14, teeth=4))
    head.add(cheeks(s, 0.28, -0.05, 0.17, 0.04))
    rays = group("Rays")
    for i in range(12):
        a = 90 + i * 30
        ln = 0.15 if (i % 2 == 0 or s.cute) else 0.22
        rr = 0.3 + ln * 0.35
        col = ("#ffb02e" if i % 2 else "#ffe15a") if s.cute else ("#ff5a2a" if i % 2 else "#ff9a3a")
        rays.add(cone("Ray%d" % i, 0.07, ln, pos=(math.cos(math.radians(a)) * rr, math.sin(math.radians(a)) * rr,
                                                 -0.04), rot=(0, 0, a - 90), color=col,
                      emission=None if s.cute else s.glow(0.9 if i % 2 else 0.6), collider=i % 3 == 0))
    if s.scary:
        rays.add(torus("Corona", 0.3, 0.025, rot=(90, 0, 0), pos=(0, 0, -0.03), color=s.accent, emission=s.glow()))
    head.add(rays)
    body.add(head)
    leg_col = "#ffb02e" if s.cute else "#2a2030"
    for side, sx in (("L", -1), ("R", 1)):
        body.add(limb("Leg" + side, (sx * 0.09, 0.27, 0), 0.24, 0.03, leg_col,
                      hand=sphere("Foot", 0.06, scale=(1, 0.55, 1.4), color=leg_col)))
        body.add(limb("Arm" + side, (sx * 0.25, 0.45, 0.1), 0.13, 0.03, leg_col, rot=(0, 0, sx * 40),
                      hand=sphere("Hand", 0.04, color=leg_col)))
    f.add(body)
    if s.cute:
        f.rot("Body/Head/Rays", lambda b: (0, 0, -60 * b / 8))
        f.scl("Body/Head/Rays", lambda b: [1 + 0.1 * pulse(b, 1, 4)] * 3)
        f.pos("Body", lambda b: (0, 0.05 * hop(b), 0))
        f.rot("Body/Head", lambda b: (0, 0, 8 * wave(b, 4)))
        wave_arms(f, 40, 2)
    else:
        f.rot("Body/Head/Rays", lambda b: (0, 0, 60 * b / 8))
        f.scl("Body/Head/Rays", lambda b: [1 + 0.15 * pulse(b, 2, 3)] * 3)
        f.rot("Body/Head", lambda b: (0, 15 * wave(b, 8), 0))
        f.pos("Body", lambda b: (0, 0.03 * (1 + wave(b, 4, -0.25)), 0))
    f.frame_icon("Body/Head", 0.95)


def tree(f):
    """A little apple tree with a face in its leaves and branch arms. Scary: a dead tree dripping glowing sap."""
    s = f.s
    bark = s.c("#8a5a34", 0.5)
    leaf = s.c("#4fc45a", 0.5)
    body = group("Body")
    body.add(cylinder("Trunk", 0.09, 0.46, pos=(0, 0.23, 0), color=bark, gloss=0.2, collider=True))
    for i in range(3):
        a = i / 3 * 2 * math.pi + 0.5
        body.add(cone("Root%d" % i, 0.05, 0.14, pos=(math.sin(a) * 0.09, 0.04, math.cos(a) * 0.09),
                      rot=(math.cos(a) * 60, 0, -math.sin(a) * 60), color=bark))
    head = group("Head", (0, 0.66, 0))
    for i, (x, y, z, r) in enumerate(((0, 0.0, 0.02, 0.22), (-0.18, -0.04, -0.03, 0.16), (0.18, -0.03, -0.03, 0.17),
                                       (-0.08, 0.16, -0.06, 0.16), (0.1, 0.17, -0.05, 0.15))):
        head.add(sphere("Leaves%d" % i, r, pos=(x, y, z), color=leaf if i % 2 == 0 else s.c("#3fb04e", 0.5),
                        gloss=0.3, collider=True))
    mask = group("Face", (0, 0, 0.02))
    face(f, mask, 0.22, eye_y=0.03, eye_dx=0.08, eye_size=0.06, mouth_y=-0.08, mouth_w=0.09)
    head.add(mask)
    fruit = "#ff4a4a" if s.cute else s.accent
    for i, (x, y) in enumerate(((-0.2, 0.02), (0.22, 0.06), (-0.1, 0.2), (0.14, 0.2))):
        head.add(sphere("Apple%d" % i, 0.035, pos=(x, y, 0.15 - abs(x) * 0.2), color=fruit, gloss=0.8,
                        emission=None if s.cute else s.glow(0.6)))
    if s.scary:
        head.add(drips(s, None, [(-0.1, -0.2, 0.12), (0.08, -0.2, 0.13), (0.2, -0.15, 0.06)], 0.1, name="Sap"))
        for i, x in enumerate((-0.2, 0.0, 0.2)):
            head.add(cone("Thorn%d" % i, 0.03, 0.14, pos=(x, 0.28 - abs(x) * 0.3, -0.05), rot=(0, 0, -x * 120),
                          color="#231c26"))
    body.add(head)
    for side, sx in (("L", -1), ("R", 1)):
        arm = group("Arm" + side, (sx * 0.07, 0.4, 0), rot=(0, 0, -sx * 65))
        arm.add(cylinder("Branch", 0.025, 0.22, pos=(0, 0.11, 0), color=bark))
        if s.cute:
            arm.add(sphere("Tuft", 0.06, pos=(0, 0.23, 0), color=leaf))
        else:
            arm.add(cone("Twig", 0.02, 0.1, pos=(sx * -0.02, 0.25, 0), rot=(0, 0, sx * 30), color=bark))
        body.add(arm)
    f.add(body)
    if s.cute:
        f.rot("Body/Head", lambda b: (0, 0, 7 * wave(b, 4)))
        f.rot("Body", lambda b: (0, 0, 3 * wave(b, 4, 0.1)))
        f.rot("Body/ArmL", lambda b: (0, 0, 65 + 25 * wave(b, 1)))
        f.rot("Body/ArmR", lambda b: (0, 0, -65 + 25 * wave(b, 1)))
        f.scl("Body/Head", lambda b: [1 + 0.04 * pulse(b, 1, 4)] * 3)
    else:
        f.rot("Body/Head", lambda b: (3 * wave(b, 8), 0, 10 * wave(b, 8)))
        f.rot("Body/ArmL", lambda b: (0, 0, 65 + 35 * pulse(b, 4, 3)))
        f.rot("Body/ArmR", lambda b: (0, 0, -65 - 20 * wave(b, 4)))
        f.scl("Body/Head", lambda b: [1 + 0.05 * pulse(b, 2, 3)] * 3)
    f.frame_icon("Body/Head", 0.85)


def computer(f):
    """A retro computer: monitor head with a face on its screen, a tower body and a keyboard.
    Scary: a red cracked screen, dark casing and sparking cables."""
    s = f.s
    case = s.c("#efe8d8", 0.3)
    accent = s.c("#6b8cff", 0.6)
    body = group("Body", scale=(1.2, 1.2, 1.2))
    for side, sx in (("L", -1), ("R", 1)):
        body.add(box("Foot" + side, (0.1, 0.05, 0.16), pos=(sx * 0.09, 0.025, 0.02), color=accent))
    body.add(box("Tower", (0.3, 0.32, 0.24), pos=(0, 0.21, 0), color=case, gloss=0.5, collider=True))
    body.add(box("Drive", (0.18, 0.025, 0.01), pos=(0, 0.3, 0.121), color=s.c("#4a4a52")))
    body.add(sphere("Power", 0.018, pos=(0.1, 0.13, 0.12), color="#5cff7a" if s.cute else s.accent,
                    emission="#2a8a3a" if s.cute else s.glow()))
    body.add(cylinder("Neck", 0.05, 0.08, pos=(0, 0.41, 0), color=accent))
    head = group("Head", (0, 0.6, 0))
    head.add(box("Monitor", (0.46, 0.34, 0.3), color=case, gloss=0.5, collider=True))
    glass = "#7fe3ff" if s.cute else "#c21d3a"
    head.add(box("Screen", (0.38, 0.26, 0.01), pos=(0, 0.01, 0.151), color=glass,
                 emission="#3a9fc0" if s.cute else "#7a0c22", gloss=0.9))
    head.add(screen_face(s, "Face", 0.158, 0.38, 0.26))
    if s.scary:
        for i, (x, y, a) in enumerate(((0.08, 0.06, 35), (0.12, 0.0, -40), (0.05, -0.02, 70))):
            head.add(box("Crack%d" % i, (0.1, 0.006, 0.004), pos=(x, y, 0.158), rot=(0, 0, a), color="#1a0a10"))
        head.add(horns(s, 0.2, 0.16, 0.16, 0.13, color="#2a2430", tilt=15))
    body.add(head)
    kb = group("Keyboard", (0, 0.32, 0.22), rot=(15, 0, 0))
    kb.add(box("Tray", (0.36, 0.03, 0.12), color=case))
    for i in range(6):
        kb.add(box("Key%d" % i, (0.04, 0.015, 0.035), pos=(-0.125 + i * 0.05, 0.02, 0.015 - (i % 2) * 0.03),
                   color=accent if i % 3 == 0 else s.c("#d9d2c0")))
    body.add(kb)
    for side, sx in (("L", -1), ("R", 1)):
        arm = group("Arm" + side, (sx * 0.16, 0.38, 0.05), rot=(-70, 0, 0))
        arm.add(capsule("Limb", 0.025, 0.16, pos=(0, -0.08, 0), color=accent))
        arm.add(sphere("Hand", 0.035, pos=(0, -0.16, 0), color=case))
        body.add(arm)
    cable = group("Cable", (0, 0.15, -0.12), rot=(-110, 0, 0))
    cable.add(capsule("Cord", 0.015, 0.22, pos=(0, 0.11, 0), color=s.c("#4a4a52")))
    cable.add(box("Plug", (0.04, 0.05, 0.03), pos=(0, 0.23, 0), color=s.c("#4a4a52")))
    body.add(cable)
    body.add(drips(s, None, [(-0.12, 0.44, 0.1), (0.14, 0.44, 0.1)], 0.08, name="Spark"))
    f.add(body)
    if s.cute:
        f.rot("Body/ArmL", lambda b: (-70 + 18 * hop(b, 0.5), 0, 0))
        f.rot("Body/ArmR", lambda b: (-70 + 18 * hop(b, 0.5, 0.5), 0, 0))
        f.rot("Body/Head", lambda b: (8 * pulse(b, 1, 5), 0, 6 * wave(b, 4)))
        f.pos("Body", lambda b: (0, 0.025 * hop(b), 0))
        f.rot("Body/Cable", lambda b: (-110, 0, 20 * wave(b, 2)))
    else:
        f.rot("Body/ArmL", lambda b: (-70 + 25 * pulse(b, 1, 8), 0, 0))
        f.rot("Body/ArmR", lambda b: (-70 + 25 * pulse(b, 1, 8, 0.5), 0, 0))
        f.rot("Body/Head", lambda b: (0, 20 * wave(b, 8), -8 + 12 * pulse(b, 4, 9)))
        f.scl("Body/Head/Screen", lambda b: (1, 1 - 0.5 * pulse(b, 2, 12), 1))
    f.frame_icon("Body/Head", 0.86)


# The singer family: each number has its own hair and colour, all share the microphone look.
SINGERS = {
    1: ("#ff7a6b", "quiff"), 2: ("#2ec4b6", "bun"), 3: ("#9b6bff", "spikes"), 4: ("#6bd68a", "headphones"),
    5: ("#ffb347", "beanie"), 6: ("#ff6fae", "pigtails"), 7: ("#4a7bff", "mohawk"), 8: ("#c58bff", "afro"),
}


def hair(s, style, color, r):
    """The hair or headwear of a singer, on a head of radius r."""
    out = []
    if style == "quiff":
        out.append(capsule("Quiff", 0.07, 0.22, pos=(0, r * 0.95, 0.06), rot=(75, 0, 0), color=color))
        out.append(sphere("Back", r * 0.95, pos=(0, 0.04, -0.04), scale=(1.02, 0.9, 0.95), color=color))
    elif style == "bun":
        out.append(sphere("Cap", r * 1.0, pos=(0, 0.04, -0.03), scale=(1.03, 0.9, 0.97), color=color))
        out.append(sphere("Bun", 0.09, pos=(0, r + 0.06, -0.04), color=color))
    elif style == "spikes":
        for i, (x, a) in enumerate(((-0.12, 35), (-0.05, 12), (0.03, -8), (0.1, -30))):
            out.append(cone("Spike%d" % i, 0.06, 0.16, pos=(x, r * 0.85, 0), rot=(-10, 0, a), color=color))
        out.append(sphere("Cap", r * 0.98, pos=(0, 0.04, -0.03), scale=(1.02, 0.9, 0.97), color=color))
    elif style == "headphones":
        out.append(torus("Band", r * 1.08, 0.02, rot=(90, 0, 90), color="#3a3a48"))
        for side, sx in (("L", -1), ("R", 1)):
            out.append(cylinder("Cup" + side, 0.07, 0.05, pos=(sx * r * 1.05, 0, 0), rot=(0, 0, 90), color=color))
        out.append(sphere("Cap", r * 0.98, pos=(0, 0.05, -0.03), scale=(1.02, 0.85, 0.97), color="#5a4038"))
    elif style == "beanie":
        out.append(sphere("Hat", r * 1.04, pos=(0, 0.07, 0), scale=(1, 0.82, 1), color=color))
        out.append(torus("Cuff", r * 0.92, 0.035, pos=(0, 0.08, 0), color=color))
        out.append(sphere("Pompom", 0.06, pos=(0, r + 0.07, 0), color="#fff2d6"))
    elif style == "pigtails":
        out.append(sphere("Cap", r * 1.0, pos=(0, 0.04, -0.03), scale=(1.03, 0.9, 0.97), color=color))
        for side, sx in (("L", -1), ("R", 1)):
            out.append(sphere("Tail" + side, 0.08, pos=(sx * (r + 0.04), 0.0, -0.02), scale=(0.9, 1.2, 0.9),
                              color=color))
    elif style == "mohawk":
        for i in range(5):
            out.append(cone("Crest%d" % i, 0.045, 0.14, pos=(0, r * 0.85, 0.1 - i * 0.06), rot=(-20 + i * 12, 0, 0),
                            color=color))
    elif style == "afro":
        for i, (x, y, z) in enumerate(((0, 0.12, -0.04), (-0.15, 0.05, -0.05), (0.15, 0.05, -0.05),
                                       (-0.09, 0.17, 0.02), (0.09, 0.17, 0.02), (0, 0.1, -0.15))):
            out.append(sphere("Curl%d" % i, 0.13, pos=(x, y, z), color=color))
    return out


def singer(f, number):
    """Microphone singer number `number`: a round performer singing into a microphone, the number
    on a badge on the chest. Scary: an undead rocker with a glowing number."""
    s = f.s
    base, style = SINGERS[number]
    suit = s.c(base, 0.6)
    skin = s.c("#ffe0c8") if s.cute else "#7d7488"
    body = group("Body")
    body.add(capsule("Torso", 0.2, 0.5, pos=(0, 0.3, 0), scale=(1.05, 1, 0.9), color=suit, gloss=0.4,
                     collider=True))
    badge = group("Badge", (0, 0.36, 0.17))
    badge.add(cylinder("Disc", 0.085, 0.02, rot=(90, 0, 0), color=s.c("#fffaf0")))
    badge.add(torus("Rim", 0.085, 0.012, rot=(90, 0, 0), color=s.c("#ffd23a", 0.7), gloss=0.9))
    num_col = s.c(base, 0.9) if s.cute else s.accent
    badge.add(digit("Number", number, 0.1, (0, 0, 0.014), num_col, emission=None if s.cute else s.glow()))
    body.add(badge)
    head = group("Head", (0, 0.72, 0))
    r = 0.21
    head.add(sphere("Skull", r, color=skin, gloss=0.3, collider=True))
    head.add(eyes(s, r, 0.04, 0.08, 0.06, r, look=(0.3, 0.2)))
    head.add(cheeks(s, r, -0.04, 0.12, 0.03))
    if s.cute:
        mouth = group("Mouth", surface(r, 0, -0.09, 0.01))
        mouth.add(sphere("Open", 0.04, scale=(1, 1.2, 0.5), color=INK))
        mouth.add(sphere("Tongue", 0.022, pos=(0, -0.02, 0.01), scale=(1, 0.6, 0.5), color="#ff7f9a"))
        head.add(mouth)
    else:
        head.add(smile(s, r, -0.09, 0.1, teeth=3))
        head.add(stitches(s, 0.12, surface(r, -0.07, 0.12, -0.005), rot=(-30, -20, 30), count=3))
        if number % 2 == 0:
            head.add(horns(s, r, 0.17, 0.1, 0.12))
    head.add(hair(s, style, s.c(base if style != "headphones" else "#5a4038", 0.5) if style not in (
        "beanie", "headphones") else s.c(base, 0.6), r))
    body.add(head)
    mic = group("Mic", rot=(180, 0, 0))
    mic.add(cylinder("Handle", 0.022, 0.14, pos=(0, 0.05, 0), color=s.c("#30303a")))
    mic.add(sphere("Grille", 0.045, pos=(0, 0.14, 0), color=s.c("#cfd6e0"), gloss=0.9))
    hand = group("Grip")
    hand.add(sphere("Hand", 0.045, color=skin), mic)
    body.add(limb("ArmR", (0.17, 0.46, 0.02), 0.17, 0.04, suit, rot=(-110, 0, 0), hand=hand))
    body.add(limb("ArmL", (-0.19, 0.46, 0.0), 0.17, 0.04, suit, rot=(0, 0, -35),
                  hand=sphere("Hand", 0.045, color=skin)))
    body.add(feet(s.c("#3a3450"), dx=0.1, r=0.07, z=0.05))
    if s.scary and number % 2 == 1:
        body.add(drips(s, None, [(-0.1, 0.16, 0.17), (0.08, 0.2, 0.18)], 0.08))
    f.add(body)
    phase = (number % 4) * 0.125
    if s.cute:
        f.rot("Body", lambda b: (0, 10 * wave(b, 8, phase), 6 * wave(b, 4, phase)))
        if number % 2:
            f.pos("Body", lambda b: (0, 0.05 * hop(b), 0))
        else:
            f.pos("Body", lambda b: (0.05 * wave(b, 4), 0.02 * hop(b), 0))
        f.rot("Body/ArmR", lambda b: (-110 + 12 * wave(b, 2), 0, 0))
        f.rot("Body/ArmL", lambda b: (0, 0, -35 - 80 * max(0.0, wave(b, 8, phase))))
        nod(f, amp=10)
    else:
        f.rot("Body", lambda b: (5 * hop(b, 2), 20 * wave(b, 8, phase), 5 * wave(b, 4)))
        f.rot("Body/ArmR", lambda b: (-110 + 15 * pulse(b, 2, 4), 0, 0))
        f.rot("Body/ArmL", lambda b: (-60 * max(0.0, wave(b, 8, phase)), 0, -35))
        f.rot("Body/Head", lambda b: (12 * pulse(b, 2, 3), 0, 14 * wave(b, 8)))
    f.frame_icon("Body/Head", 0.8)
    f.icon["target"][1] += 0.04


SINGER_ACCENTS = {1: "#ff4a3a", 2: "#3affd8", 3: "#c23aff", 4: "#7dff3a", 5: "#ffb43a", 6: "#ff3ab4",
                  7: "#3a9aff", 8: "#e03aff"}

DESIGNS = {
    "FunBot": (funbot, "#ff3a3a"),
    "Gold": (gold, "#5aff8a"),
    "Sun": (sun, "#ff6a1a"),
    "Tree": (tree, "#a6ff3a"),
    "Computer": (computer, "#ff3a5a"),
}
for _n in range(1, 9):
    DESIGNS["Record%d" % _n] = ((lambda f, n=_n: singer(f, n)), SINGER_ACCENTS[_n])

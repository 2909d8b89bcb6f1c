"""Building blocks of the character figures: parts, the cute/scary style, faces, dances.

A figure is a tree of named parts. Each part is one primitive (sphere, capsule, box, cylinder,
cone, torus) or an empty "group" pivot, with a local position, rotation (Euler degrees) and
scale, a colour and optional emission and glossiness. The same design function runs once with
the cute style and once with the scary one; the style recolours and swaps faces and extras.
"""

import colorsys
import math

CUTE_BEAT = 0.6  # 100 BPM
SCARY_BEAT = 0.75  # 80 BPM
BEATS_PER_LOOP = 8
KEYS_PER_BEAT = 4


def _hex_to_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def _rgb_to_hex(c):
    return "#" + "".join("%02x" % max(0, min(255, round(v * 255))) for v in c)


def r4(v):
    return round(v + 0.0, 4)


def vec(v):
    return [r4(x) for x in v]


class Part:
    def __init__(self, name, shape, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), color="#ffffff",
                 emission=None, gloss=None, collider=False, **params):
        self.name = name
        self.shape = shape
        self.pos = pos
        self.rot = rot
        self.scale = scale
        self.color = color
        self.emission = emission
        self.gloss = gloss
        self.collider = collider
        self.params = params
        self.children = []

    def add(self, *parts):
        for p in parts:
            if p is None:
                continue
            if isinstance(p, (list, tuple)):
                self.add(*p)
            else:
                self.children.append(p)
        return self

    def to_json(self):
        out = {"name": self.name, "shape": self.shape}
        for k, v in self.params.items():
            out[k] = vec(v) if isinstance(v, (list, tuple)) else r4(v)
        if any(self.pos):
            out["position"] = vec(self.pos)
        if any(self.rot):
            out["rotation"] = vec(self.rot)
        if tuple(self.scale) != (1, 1, 1):
            out["scale"] = vec(self.scale)
        if self.shape != "group":
            out["color"] = self.color
            if self.emission:
                out["emission"] = self.emission
            if self.gloss is not None:
                out["glossiness"] = r4(self.gloss)
            if self.collider:
                out["collider"] = True
        if self.children:
            out["children"] = [c.to_json() for c in self.children]
        return out


def group(name, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1)):
    return Part(name, "group", pos, rot, scale)


def sphere(name, r, pos=(0, 0, 0), scale=(1, 1, 1), color="#ffffff", rot=(0, 0, 0), **kw):
    return Part(name, "sphere", pos, rot, scale, color, radius=r, **kw)


def capsule(name, r, h, pos=(0, 0, 0), rot=(0, 0, 0), color="#ffffff", scale=(1, 1, 1), **kw):
    return Part(name, "capsule", pos, rot, scale, color, radius=r, height=h, **kw)


def box(name, size, pos=(0, 0, 0), rot=(0, 0, 0), color="#ffffff", scale=(1, 1, 1), **kw):
    return Part(name, "box", pos, rot, scale, color, size=size, **kw)


def cylinder(name, r, h, pos=(0, 0, 0), rot=(0, 0, 0), color="#ffffff", scale=(1, 1, 1), **kw):
    return Part(name, "cylinder", pos, rot, scale, color, radius=r, height=h, **kw)


def cone(name, r, h, pos=(0, 0, 0), rot=(0, 0, 0), color="#ffffff", scale=(1, 1, 1), **kw):
    return Part(name, "cone", pos, rot, scale, color, radius=r, height=h, **kw)


def torus(name, major, minor, pos=(0, 0, 0), rot=(0, 0, 0), color="#ffffff", scale=(1, 1, 1), **kw):
    return Part(name, "torus", pos, rot, scale, color, major=major, minor=minor, **kw)


def surface(radius, x, y, inset=0.0):
    """Point on the front (+z) of a sphere of this radius centred at the origin."""
    z = math.sqrt(max(radius * radius - x * x - y * y, 0.0))
    return (x, y, z - inset)


def point_rot(ax, ay):
    """Euler rotation that turns +y towards the direction of angle ax (degrees, in xy from +x)."""
    return (0, 0, ax - 90)


class Style:
    """Colours and faces of one side. `accent` is the kind's glowing colour on the scary side."""

    def __init__(self, scary, accent="#7cff6b"):
        self.scary = scary
        self.accent = accent

    @property
    def cute(self):
        return not self.scary

    def c(self, hexcolor, keep=0.0):
        """The colour for this side: as designed when cute; darker, desaturated and shifted
        towards violet when scary (`keep` in 0..1 keeps some of the original saturation)."""
        if not self.scary:
            return hexcolor
        r, g, b = _hex_to_rgb(hexcolor)
        h, l, s = colorsys.rgb_to_hls(r, g, b)
        violet = 0.74
        dh = ((violet - h + 0.5) % 1.0) - 0.5
        h = (h + dh * 0.18) % 1.0
        s = s * (0.25 + 0.4 * keep)
        l = 0.06 + l * 0.5
        return _rgb_to_hex(colorsys.hls_to_rgb(h, l, s))

    def glow(self, strength=1.0):
        r, g, b = _hex_to_rgb(self.accent)
        return _rgb_to_hex((r * strength, g * strength, b * strength))


INK = "#2a1f2e"
EYE_WHITE = "#ffffff"
SOCKET = "#07050b"
BLUSH = "#ff8fb1"
TOOTH = "#e9e2cf"


def eyes(s, radius, y, dx, size, head_r, slant=12.0, look=(0.0, 0.0), prefix="Eye"):
    """A pair of eyes on the front of a sphere of radius head_r.

    Cute: big white eyes with dark pupils and a bright catch-light. Scary: dark hollow sockets,
    slanted, with a small glowing pupil in the kind's accent colour."""
    parts = []
    for side, sx in (("L", -1), ("R", 1)):
        p = surface(head_r, sx * dx, y, inset=size * 0.35)
        eye = group(prefix + side, p)
        if s.cute:
            eye.add(sphere("White", size, scale=(0.9, 1.05, 0.55), color=EYE_WHITE, gloss=0.6))
            eye.add(sphere("Pupil", size * 0.62, pos=(look[0] * size * 0.2, look[1] * size * 0.2 - size * 0.08,
                                                        size * 0.3), scale=(1, 1.08, 0.55), color=INK, gloss=0.8))
            eye.add(sphere("Shine", size * 0.2, pos=(-size * 0.22, size * 0.25, size * 0.58), color="#ffffff",
                           emission="#9a9a9a"))
        else:
            eye.add(sphere("Socket", size * 1.02, rot=(0, 0, -sx * slant), scale=(1.0, 0.72, 0.5), color=SOCKET,
                           gloss=0.0))
            eye.add(sphere("Glow", size * 0.42, pos=(0, -size * 0.04, size * 0.3), scale=(1, 0.9, 0.6),
                           color=s.accent, emission=s.glow(1.0)))
        parts.append(eye)
    return parts


def smile(s, head_r, y, width, name="Mouth", teeth=3):
    """Cute: a curved smile with rosy cheeks. Scary: a dark grin with jagged teeth."""
    m = group(name, surface(head_r, 0, y, inset=0.012))
    if s.cute:
        n = 7
        for i in range(n):
            t = (i / (n - 1)) * 2 - 1
            x = t * width * 0.5
            yy = -(1 - t * t) * width * 0.28
            m.add(sphere("Curve%d" % i, width * 0.075, pos=(x, yy, -abs(t) * width * 0.12), color=INK))
        return [m]
    m.add(sphere("Gape", width * 0.55, pos=(0, -width * 0.1, 0), scale=(1.0, 0.42, 0.35), color=SOCKET))
    for i in range(teeth):
        t = (i + 0.5) / teeth * 2 - 1
        m.add(cone("Tooth%d" % i, width * 0.07, width * 0.16, pos=(t * width * 0.36, width * 0.02, width * 0.12),
                   rot=(0, 0, 180), color=TOOTH))
    return [m]


def cheeks(s, head_r, y, dx, size):
    if s.scary:
        return []
    return [sphere("Cheek" + side, size, pos=surface(head_r, sx * dx, y, inset=size * 0.3),
                   scale=(1.2, 0.75, 0.35), color=BLUSH) for side, sx in (("L", -1), ("R", 1))]


def horns(s, head_r, y, dx, length, color="#3a2f36", tilt=22.0, name="Horn"):
    """A pair of horns on top of a head (scary side only)."""
    if s.cute:
        return []
    out = []
    for side, sx in (("L", -1), ("R", 1)):
        out.append(cone(name + side, length * 0.28, length, pos=(sx * dx, y, 0), rot=(-8, 0, -sx * tilt),
                        color=color, gloss=0.5))
    return out


def stitches(s, length, pos, rot=(0, 0, 0), count=4, name="Stitches", thickness=0.012):
    """A sewn seam: one line with short crossing stitches (scary side only)."""
    if s.cute:
        return None
    g = group(name, pos, rot)
    g.add(box("Seam", (length, thickness, thickness), color="#15121a"))
    for i in range(count):
        x = ((i + 0.5) / count - 0.5) * length
        g.add(box("Stitch%d" % i, (thickness, length * 0.35, thickness), pos=(x, 0, 0.004), rot=(0, 0, 12),
                  color="#d9d2c0"))
    return g


def drips(s, color, points, length=0.08, name="Drip"):
    """Drops hanging from a surface, in the accent's glow when `color` is None (scary only)."""
    if s.cute:
        return []
    out = []
    for i, p in enumerate(points):
        ln = length * (0.7 + 0.6 * ((i * 37) % 10) / 10.0)
        d = group(name + str(i), p)
        col = color or s.accent
        em = None if color else s.glow(0.7)
        d.add(capsule("Stem", 0.014, ln, pos=(0, -ln * 0.5, 0), color=col, emission=em, gloss=0.9))
        d.add(sphere("Drop", 0.022, pos=(0, -ln, 0), color=col, emission=em, gloss=0.9))
        out.append(d)
    return out


def limb(name, pivot, length, radius, color, rot=(0, 0, 0), hand=None, collider=False):
    """An arm or leg: a pivot group (rotated in dances) holding a capsule that hangs down."""
    g = group(name, pivot, rot)
    g.add(capsule("Limb", radius, length, pos=(0, -length * 0.5, 0), color=color, collider=collider))
    if hand is not None:
        hand.pos = (0, -length, 0)
        g.add(hand)
    return g


def digit_segments(d):
    """Which of the seven segments (a..g) light for digit d."""
    table = {0: "abcdef", 1: "bc", 2: "abdeg", 3: "abcdg", 4: "bcfg", 5: "acdfg", 6: "acdefg", 7: "abc",
             8: "abcdefg", 9: "abcdfg"}
    return table[d]


def digit(name, d, size, pos, color, emission=None):
    """A digit built from small boxes (seven-segment style), facing +z."""
    g = group(name, pos)
    w, h, t = size * 0.6, size, size * 0.16
    seg = {
        "a": ((0, h * 0.5), (w, t)),
        "g": ((0, 0), (w, t)),
        "d": ((0, -h * 0.5), (w, t)),
        "f": ((-w * 0.5, h * 0.25), (t, h * 0.5)),
        "b": ((w * 0.5, h * 0.25), (t, h * 0.5)),
        "e": ((-w * 0.5, -h * 0.25), (t, h * 0.5)),
        "c": ((w * 0.5, -h * 0.25), (t, h * 0.5)),
    }
    for k in digit_segments(d):
        (x, y), (sx, sy) = seg[k]
        g.add(box("Seg" + k.upper(), (sx + t * 0.5, sy + t * 0.5, t * 0.6), pos=(x, y, 0), color=color,
                  emission=emission))
    return g


class Dance:
    """The "Play" state: tracks sampled on a grid of quarter beats over the 8-beat loop.

    Each track is a function of the beat b in [0, 8] giving the absolute local value; functions
    are periodic over the loop so the first and last keys agree and the loop is seamless."""

    def __init__(self, beat):
        self.beat = beat
        self.tracks = {}

    def _key(self, path, channel, fn, rest):
        self.tracks.setdefault(path, {})[channel] = (fn, rest)

    def position(self, path, fn, rest):
        self._key(path, "position", fn, rest)

    def rotation(self, path, fn, rest):
        self._key(path, "rotation", fn, rest)

    def scale(self, path, fn, rest):
        self._key(path, "scale", fn, rest)

    def to_json(self):
        n = BEATS_PER_LOOP * KEYS_PER_BEAT
        play, idle = [], []
        for path, channels in self.tracks.items():
            tr = {"node": path}
            hold = {"node": path}
            for ch in ("position", "rotation", "scale"):
                if ch in channels:
                    fn, rest = channels[ch]
                    keys = []
                    for i in range(n + 1):
                        b = i / KEYS_PER_BEAT
                        keys.append([r4(b * self.beat)] + vec(fn(b)))
                    tr[ch] = keys
                    hold[ch] = [[0] + vec(rest)]
            play.append(tr)
            idle.append(hold)
        duration = r4(BEATS_PER_LOOP * self.beat)
        # "Idle" holds the rest pose of every node that "Play" moves.
        return {"default": "Idle", "states": [
            {"name": "Idle", "duration": duration, "loop": True, "tracks": idle},
            {"name": "Play", "duration": duration, "loop": True, "interpolation": "smooth", "tracks": play},
        ]}


# Periodic motion helpers over beats (b in 0..8).
def wave(b, period, phase=0.0):
    return math.sin(2 * math.pi * (b / period + phase))


def hop(b, period=1.0, phase=0.0):
    """0 on the ground at each beat start, 1 at the top of the hop in between."""
    return abs(math.sin(math.pi * (b / period + phase)))


def pulse(b, period=1.0, sharp=6.0, phase=0.0):
    """A quick kick at each period start decaying to 0 before the next one."""
    t = ((b / period + phase) % 1.0)
    return math.exp(-sharp * t) * (1 - t)


def add3(a, b):
    return tuple(x + y for x, y in zip(a, b))

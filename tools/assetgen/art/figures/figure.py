"""A figure being designed: its part tree, a path index and the dance written against it."""

from figure_kit import Dance, Style, CUTE_BEAT, SCARY_BEAT, add3


class Figure:
    def __init__(self, kind, scary, accent):
        self.kind = kind
        self.s = Style(scary, accent)
        self.roots = []
        self.dance = Dance(SCARY_BEAT if scary else CUTE_BEAT)
        self.icon = None

    def add(self, *parts):
        for p in parts:
            self.roots.append(p)
        return self

    def find(self, path):
        names = path.split("/")
        level = self.roots
        part = None
        for n in names:
            part = next((p for p in level if p.name == n), None)
            if part is None:
                raise KeyError("%s: no part %s" % (self.kind, path))
            level = part.children
        return part

    def world_pos(self, path):
        """Position of a part in figure space (ignoring rotations and scales above it)."""
        names = path.split("/")
        acc = (0, 0, 0)
        scale = (1, 1, 1)
        for i in range(len(names)):
            part = self.find("/".join(names[:i + 1]))
            acc = add3(acc, tuple(s * p for s, p in zip(scale, part.pos)))
            scale = tuple(a * b for a, b in zip(scale, part.scale))
        return acc

    # Tracks relative to the part's rest placement.
    def rot(self, path, fn):
        rest = self.find(path).rot
        self.dance.rotation(path, lambda b: add3(rest, fn(b)), rest)

    def pos(self, path, fn):
        rest = self.find(path).pos
        self.dance.position(path, lambda b: add3(rest, fn(b)), rest)

    def scl(self, path, fn):
        rest = self.find(path).scale
        self.dance.scale(path, lambda b: tuple(r * m for r, m in zip(rest, fn(b))), rest)

    def frame_icon(self, head_path, size):
        """The icon camera looks at this head from the front; `size` is the framed height."""
        self.icon = {"target": list(round(v, 4) for v in self.world_pos(head_path)), "size": size}

    def to_json(self):
        return {
            "kind": self.kind,
            "side": "Scary" if self.s.scary else "Cute",
            "icon": self.icon,
            "parts": [p.to_json() for p in self.roots],
            "animation": self.dance.to_json(),
        }

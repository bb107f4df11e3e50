"""Colours and shape helpers shared by the template generator.

Every length given to these helpers is in world units; pictures are written at 100 picture
pixels per world unit. Outlines are a darker shade of their fill, so the cartoon look stays
consistent without a separate outline colour per part.
"""
import math

PPU = 100  # picture pixels per world unit

INK = "#2b2d42"        # pupils, deep outlines
WHITE = "#ffffff"
BEAK = "#ffb52e"
FEET = "#f48c2a"
BLUSH = "#ff8fa3aa"

# The three switch colours and the symbol each carries, so a player who cannot tell red from
# green still reads them: red = circle, blue = square, green = triangle.
SWITCH_COLOURS = {
    "Red": ("#e84a5f", "circle"),
    "Blue": ("#3f8efc", "square"),
    "Green": ("#3bb273", "triangle"),
}

WOOD = "#d4975a"
WOOD_GRAIN = "#b57a42"


def _rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return [int(h[i:i + 2], 16) for i in (0, 2, 4)], h[6:8]


def _hex(rgb, alpha=""):
    return "#" + "".join("%02x" % max(0, min(255, round(c))) for c in rgb) + alpha


def shade(hex_colour, factor=0.62):
    """The colour darkened towards a cool ink (factor 1 = unchanged)."""
    rgb, alpha = _rgb(hex_colour)
    ink = [43, 45, 66]
    return _hex([ink[i] + (c - ink[i]) * factor for i, c in enumerate(rgb)], alpha)


def tint(hex_colour, amount=0.5):
    """The colour lightened towards white (amount 0 = unchanged, 1 = white)."""
    rgb, alpha = _rgb(hex_colour)
    return _hex([c + (255 - c) * amount for c in rgb], alpha)


def with_alpha(hex_colour, alpha):
    rgb, _ = _rgb(hex_colour)
    return _hex(rgb, "%02x" % round(alpha * 255))


def px(units):
    value = round(units * PPU, 2)
    return int(value) if value == int(value) else value


def _style(fill, outline, width):
    out = {"fill": fill}
    if outline is None:
        outline = shade(fill)
    if width > 0:
        out["outline"] = outline
        out["outlineWidth"] = width
    return out


def circle(radius, fill, outline=None, width=3):
    pic = {"shape": "circle", "radius": px(radius)}
    pic.update(_style(fill, outline, width))
    pic["pixelsPerUnit"] = PPU
    return pic


def roundrect(w, h, corner, fill, outline=None, width=3):
    pic = {"shape": "roundrect", "size": [px(w), px(h)], "corner": px(corner)}
    pic.update(_style(fill, outline, width))
    pic["pixelsPerUnit"] = PPU
    return pic


def is_convex(points):
    sign = 0
    n = len(points)
    area = 0.0
    for i in range(n):
        ax, ay = points[i]
        bx, by = points[(i + 1) % n]
        cx, cy = points[(i + 2) % n]
        cross = (bx - ax) * (cy - by) - (by - ay) * (cx - bx)
        area += ax * by - bx * ay
        if abs(cross) < 1e-9:
            continue
        s = 1 if cross > 0 else -1
        if sign and s != sign:
            return False
        sign = s
    return abs(area) > 1e-9


def polygon(points, fill, outline=None, width=3):
    """A convex polygon from world-unit corners; returns (picture, bbox centre)."""
    if not is_convex(points):
        raise ValueError("not convex: %r" % (points,))
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    pic = {"shape": "polygon", "points": [[px(x - cx), px(y - cy)] for x, y in points]}
    pic.update(_style(fill, outline, width))
    pic["pixelsPerUnit"] = PPU
    return pic, (cx, cy)


def ellipse_points(cx, cy, rx, ry, n=16, start=0.0, end=360.0, rotation=0.0):
    """Corners of an ellipse (or of an arc closed by its chord), turned by `rotation` degrees."""
    pts = []
    full = abs(end - start) >= 360
    count = n if full else n + 1
    c, s = math.cos(math.radians(rotation)), math.sin(math.radians(rotation))
    for i in range(count):
        a = math.radians(start + (end - start) * i / (n if full else n))
        x, y = rx * math.cos(a), ry * math.sin(a)
        pts.append((cx + x * c - y * s, cy + x * s + y * c))
    return pts


def lens_points(cx, cy, length, width, rotation=0.0, n=12):
    """A feather or leaf: two arcs meeting in points at both ends, turned by `rotation` degrees."""
    pts = []
    c, s = math.cos(math.radians(rotation)), math.sin(math.radians(rotation))
    for i in range(n):
        t = 2 * math.pi * i / n
        x = length / 2 * math.cos(t)
        y = width / 2 * math.sin(t) * abs(math.sin(t)) ** 0.3
        pts.append((cx + x * c - y * s, cy + x * s + y * c))
    return pts


def rotate_points(points, degrees, about=(0.0, 0.0)):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    ox, oy = about
    return [(ox + (x - ox) * c - (y - oy) * s, oy + (x - ox) * s + (y - oy) * c) for x, y in points]

"""Short effects shown where something happened: candy sparkle, dizzy stars, break shards and
the explosion. No colliders; they are drawn over the board and the bird (orders 5 and 6)."""
import math

import palette as P
from objects import obj, part, poly, sprite, centred_on, star_parts, sparkle_parts, template, animator, fade_out

ORDER = 5
BLAST_ORDER = 6


def _pop_animator(length, grow_to=1.2):
    """Grows in quickly, keeps spreading, and fades out over the effect's life."""
    return animator({"name": "Pop", "length": length, "loop": False,
                     "tweens": [{"property": "scale", "ease": "out",
                                 "keys": [[0, 0.5], [0.3, 1.05], [1, grow_to]]},
                                fade_out(0.55)]})


def candy_animation():
    glow = P.circle(0.3, "#fff3b099", width=0)
    children = []
    colours = ["#ffd23f", "#ff85a1", "#ffffff", "#52d1a9", "#8ecae6"]
    for k, colour in enumerate(colours):
        a = math.radians(90 + 72 * k)
        r = 0.42 if k % 2 == 0 else 0.34
        size = 0.26 if k % 2 == 0 else 0.18
        cx, cy = r * math.cos(a), r * math.sin(a)
        children += sparkle_parts("Sparkle%d" % k, cx, cy, size, colour, ORDER)
    for k in range(5):
        a = math.radians(126 + 72 * k)
        children.append(part("Dot%d" % k, P.circle(0.025, "#fff3b0", width=0),
                             (0.5 * math.cos(a), 0.5 * math.sin(a)), ORDER))
    children += sparkle_parts("Core", 0, 0, 0.3, "#ffffff", ORDER)
    return template(obj("CandyAnimation", [sprite(glow, ORDER), _pop_animator(1.0)], children))


def giddy_animation():
    """A ring of little stars circling the head (placed 1 above the bird: the ring sits lower)."""
    cy = -0.47
    ring, centre = P.polygon(P.ellipse_points(0, cy, 0.36, 0.11, 24), "#ffffff00", "#ffe06699", 3)
    children = []
    for k in range(4):
        a = math.radians(20 + 90 * k)
        sx, sy = 0.36 * math.cos(a), cy + 0.11 * math.sin(a)
        outer = 0.085 if math.sin(a) < 0 else 0.07  # nearer stars look bigger
        star = star_parts("Shade", sx, sy, outer * 1.35, outer * 0.55, "#b07d00", ORDER)
        star += star_parts("Ray", sx, sy, outer, outer * 0.42, "#ffe066", ORDER)
        children.append(obj("Star%d" % k, [_orbit(a)], star))
    return template(obj("GiddyAnimation", [sprite(centred_on(ring, centre), ORDER)], children))


def _orbit(start, rx=0.36, ry=0.11, steps=8):
    """Moves a star once round the ring per run, from its place at angle `start` (radians)."""
    keys = []
    for i in range(steps + 1):
        a = start + 2 * math.pi * i / steps
        keys.append([round(i / steps, 4), [round(rx * (math.cos(a) - math.cos(start)), 4),
                                           round(ry * (math.sin(a) - math.sin(start)), 4)]])
    return animator({"name": "Orbit", "length": 0.75, "tweens": [{"property": "offset", "keys": keys}]})


def _shards(specs, colour, outline, order=ORDER):
    """Triangles and quads flying out: (x, y, size, rotation, corners)."""
    parts = []
    for i, (x, y, size, rot, corners) in enumerate(specs):
        if corners == 3:
            pts = [(0, size * 0.6), (-size * 0.45, -size * 0.4), (size * 0.5, -size * 0.3)]
        else:
            pts = [(0, size * 0.55), (-size * 0.35, 0.0), (0, -size * 0.5), (size * 0.3, 0.05)]
        pts = [(x + px_, y + py_) for px_, py_ in P.rotate_points(pts, rot)]
        parts.append(poly("Shard%d" % i, pts, colour if i % 3 else P.tint(colour, 0.45), order, outline, 2.5))
    return parts


SHARD_LAYOUT = [(0.42, 0.18, 0.2, 10, 3), (-0.38, 0.26, 0.18, 40, 4), (0.1, 0.48, 0.16, -20, 3),
                (-0.46, -0.16, 0.2, 75, 3), (0.36, -0.32, 0.17, -50, 4), (-0.08, -0.44, 0.15, 15, 3),
                (0.58, -0.04, 0.12, 100, 3), (-0.2, 0.05, 0.12, -35, 4)]


def ice_animation():
    puff = P.circle(0.3, "#e0fbfcaa", width=0)
    layout = [(x * 1.1, y * 1.1, size * 1.35, rot, corners) for x, y, size, rot, corners in SHARD_LAYOUT]
    children = _shards(layout, "#90e0ef", "#0077b6")
    children += sparkle_parts("Glint", 0.25, 0.32, 0.18, P.WHITE, ORDER)
    return template(obj("IceAnimation", [sprite(puff, ORDER), _pop_animator(0.5)], children))


def unbreakable_ice_animation():
    puff = P.circle(0.34, "#bde0fe99", width=0)
    big = [(x * 1.1, y * 1.1, s * 1.5, r, c) for x, y, s, r, c in SHARD_LAYOUT[:6]]
    children = _shards(big, "#4d8fcc", "#1d4e89")
    children += sparkle_parts("Glint", -0.3, 0.36, 0.2, P.WHITE, ORDER)
    children += sparkle_parts("GlintLow", 0.36, -0.1, 0.14, P.WHITE, ORDER)
    return template(obj("Unbr_Ice_Animation", [sprite(puff, ORDER), _pop_animator(0.5)], children))


def wood_animation():
    dust = P.circle(0.3, "#e9d8a6aa", width=0)
    children = []
    splinters = [(0.4, 0.22, 25), (-0.42, 0.16, -30), (0.05, 0.46, 80), (-0.3, -0.34, 40), (0.38, -0.28, -45)]
    for i, (x, y, rot) in enumerate(splinters):
        colour = P.WOOD if i % 2 == 0 else "#a86b3c"
        children.append(poly("Splinter%d" % i, P.lens_points(x, y, 0.34, 0.09, rot), colour, ORDER, "#6f4518", 2.5))
    chips = [(0.58, -0.02, 0.16, 15, 4), (-0.58, -0.05, 0.17, 60, 4), (0.12, -0.52, 0.15, -25, 3), (-0.14, 0.5, 0.13, 5, 4)]
    children += _shards(chips, "#c8894a", "#6f4518")
    return template(obj("WoodAnimation", [sprite(dust, ORDER), _pop_animator(0.5)], children))


def tnt_explosion():
    ball = P.circle(0.5, "#ff9f1c", "#d9480f", 4)
    children = []
    for k, (x, y, r) in enumerate([(-0.55, 0.3, 0.2), (0.6, 0.25, 0.18), (0.45, -0.5, 0.22), (-0.5, -0.45, 0.2)]):
        children.append(part("Smoke%d" % k, P.circle(r, "#adb5bdcc", width=0), (x, y), BLAST_ORDER))
    for k in range(10):
        a = math.radians(90 + 36 * k + (8 if k % 2 else 0))
        inner, outer = 0.38, 0.86 if k % 2 == 0 else 0.7
        w = math.radians(11)
        pts = [(inner * math.cos(a - w), inner * math.sin(a - w)), (outer * math.cos(a), outer * math.sin(a)),
               (inner * math.cos(a + w), inner * math.sin(a + w))]
        children.append(poly("Ray%d" % k, pts, "#f3722c" if k % 2 == 0 else "#ffbe0b", BLAST_ORDER, "#c1121f", 2))
    children += [
        part("Flame", P.circle(0.36, "#ffd166", width=0), (0, 0), BLAST_ORDER),
        part("Core", P.circle(0.18, "#fff3c4", width=0), (0, 0), BLAST_ORDER),
    ]
    for k, (x, y, rot) in enumerate([(0.7, 0.55, 20), (-0.75, 0.05, 50), (0.2, -0.8, -30), (-0.2, 0.8, 70)]):
        pts = P.rotate_points([(-0.05, -0.04), (0.05, -0.04), (0.05, 0.04), (-0.05, 0.04)], rot)
        children.append(poly("Debris%d" % k, [(x + a, y + b) for a, b in pts], "#6c584c", BLAST_ORDER, "#3d2f28", 2))
    return template(obj("TNT_Explosion", [sprite(ball, BLAST_ORDER), _pop_animator(0.5)], children))


EFFECTS = {
    "CandyAnimation": candy_animation,
    "GiddyAnimation": giddy_animation,
    "IceAnimation": ice_animation,
    "WoodAnimation": wood_animation,
    "Unbr_Ice_Animation": unbreakable_ice_animation,
    "TNT_Explosion": tnt_explosion,
}

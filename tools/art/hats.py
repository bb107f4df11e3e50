"""The hats. The code places a hat 1 unit above the bird's centre (1.15 on the tall birds), so
every hat is drawn downward from its origin: its base line sits at y = -0.64, just into the top
of a round bird's head (0.38 above its centre). Hats face right like the birds; draw order 4.
"""
import palette as P
from objects import obj, part, poly, root_poly, sprite, centred_on, star_parts, template, animator

ORDER = 4
BASE = -0.64


def _dome(cx, base, rx, ry, rotation=0.0):
    pts = P.ellipse_points(0, 0, rx, ry, 16, 0, 180)
    return [(cx + x, base + y) for x, y in P.rotate_points(pts, rotation)]


def default_item():
    """A plain small cap with its peak to the front."""
    red = "#e84a5f"
    root = root_poly(_dome(0, BASE, 0.19, 0.15), red, ORDER)
    children = [
        part("Peak", P.roundrect(0.2, 0.05, 0.025, P.shade(red, 0.85)), (0.2, BASE + 0.02), ORDER),
        part("Button", P.circle(0.03, P.shade(red, 0.85), width=2), (0, BASE + 0.15), ORDER),
    ]
    return root, children


def rap_hat():
    """A flat-peak cap worn at a tilt; it sits 0.25 to the right, on the bird's brow."""
    black, gold = "#22223b", "#ffd60a"
    tilt = -26.0
    centre = (0.0, -0.75)
    dome = [(x, y) for x, y in P.rotate_points(_dome(0, centre[1], 0.2, 0.16), tilt, centre)]
    peak = P.rotate_points([(0.08, centre[1]), (0.36, centre[1] - 0.01), (0.36, centre[1] + 0.035),
                            (0.08, centre[1] + 0.045)], tilt, centre)
    band = P.rotate_points([(-0.19, centre[1]), (0.19, centre[1]), (0.185, centre[1] + 0.03),
                            (-0.185, centre[1] + 0.03)], tilt, centre)
    badge = P.rotate_points([(0.0, centre[1] + 0.085)], tilt, centre)[0]
    root = root_poly(dome, black, ORDER)
    children = [
        poly("Band", band, gold, ORDER, width=0),
        poly("Peak", peak, gold, ORDER, P.shade(gold, 0.8), 1.5),
        part("Badge", P.circle(0.05, gold, P.shade(gold), 2), badge, ORDER),
        part("BadgeMark", P.circle(0.02, black, width=0), badge, ORDER),
    ]
    return root, children


def top_hat():
    black, red = "#2b2d42", "#e84a5f"
    crown = P.roundrect(0.3, 0.36, 0.03, black, "#11121c", 3)
    root = sprite(centred_on(crown, (0, BASE + 0.22)), ORDER)
    children = [
        part("Band", P.roundrect(0.3, 0.07, 0.0, red, width=0), (0, BASE + 0.1), ORDER),
        part("Brim", P.roundrect(0.48, 0.06, 0.03, black, "#11121c", 3), (0, BASE + 0.03), ORDER),
        part("Shine", P.roundrect(0.04, 0.2, 0.02, "#ffffff33", width=0), (-0.08, BASE + 0.27), ORDER),
    ]
    return root, children


def party_cone():
    yellow = "#ffbe0b"
    cone = [(-0.16, BASE), (0.16, BASE), (0.0, BASE + 0.44)]
    root = root_poly(cone, yellow, ORDER)
    children = [
        part("DotPink", P.circle(0.035, "#ff006e", width=0), (-0.06, BASE + 0.08), ORDER),
        part("DotBlue", P.circle(0.03, "#3a86ff", width=0), (0.06, BASE + 0.14), ORDER),
        part("DotPurple", P.circle(0.025, "#8338ec", width=0), (-0.01, BASE + 0.25), ORDER),
        part("Rim", P.roundrect(0.34, 0.05, 0.025, "#ff006e"), (0, BASE + 0.015), ORDER),
        part("Pompom", P.circle(0.055, P.WHITE, "#c9c9d6", 2.5), (0, BASE + 0.45), ORDER),
    ]
    return root, children


def cowboy_hat():
    brown = "#a26a42"
    crown = [(-0.15, BASE + 0.04), (0.15, BASE + 0.04), (0.12, BASE + 0.26), (-0.12, BASE + 0.26)]
    root = root_poly(crown, brown, ORDER)
    children = [
        part("Band", P.roundrect(0.29, 0.05, 0.0, "#5c3a21", width=0), (0, BASE + 0.07), ORDER),
        poly("Brim", P.ellipse_points(0, BASE + 0.03, 0.36, 0.06, 20), brown, ORDER),
        poly("BrimUpBack", P.lens_points(-0.31, BASE + 0.07, 0.15, 0.07, 55), brown, ORDER),
        poly("BrimUpFront", P.lens_points(0.31, BASE + 0.07, 0.15, 0.07, -55), brown, ORDER),
        *star_parts("Star", 0, BASE + 0.16, 0.05, 0.02, "#ffd60a", ORDER),
    ]
    return root, children


def propeller_beanie():
    blue, red, yellow = "#3a86ff", "#e84a5f", "#ffd60a"
    root = root_poly(_dome(0, BASE, 0.2, 0.17), blue, ORDER)
    children = [
        poly("Stripe", _dome(0, BASE, 0.07, 0.17), red, ORDER, width=0),
        part("Rim", P.roundrect(0.42, 0.05, 0.025, yellow), (0, BASE + 0.015), ORDER),
        part("Stem", P.roundrect(0.025, 0.09, 0.01, P.INK, width=0), (0, BASE + 0.2), ORDER),
        obj("Propeller", [sprite(P.circle(0.025, P.INK, width=0), ORDER), _spin()], [
            poly("BladeBack", P.lens_points(-0.1, 0, 0.2, 0.055, 0), red, ORDER),
            poly("BladeFront", P.lens_points(0.1, 0, 0.2, 0.055, 0), yellow, ORDER),
        ], position=(0, BASE + 0.25)),
    ]
    return root, children


def viking_helmet():
    steel, horn, gold = "#a8b2c1", "#f6ead0", "#e9c46a"
    root = root_poly(_dome(0, BASE, 0.2, 0.19), steel, ORDER)
    children = [
        poly("HornBack", [(-0.13, BASE + 0.12), (-0.21, BASE + 0.03), (-0.3, BASE + 0.13), (-0.34, BASE + 0.32)], horn, ORDER),
        poly("HornFront", [(0.13, BASE + 0.12), (0.21, BASE + 0.03), (0.3, BASE + 0.13), (0.34, BASE + 0.32)], horn, ORDER),
        part("Band", P.roundrect(0.42, 0.06, 0.02, gold), (0, BASE + 0.02), ORDER),
        part("Ridge", P.roundrect(0.05, 0.18, 0.02, gold, width=2), (0, BASE + 0.11), ORDER),
        *[part("Rivet%d" % i, P.circle(0.015, P.shade(gold), width=0), (x, BASE + 0.02), ORDER)
          for i, x in enumerate((-0.14, -0.07, 0.07, 0.14))],
    ]
    return root, children


def royal_crown():
    gold = "#ffd60a"
    band = P.roundrect(0.38, 0.1, 0.02, gold)
    root = sprite(centred_on(band, (0, BASE + 0.05)), ORDER)
    children = []
    for i, pts in enumerate([[(-0.19, BASE + 0.09), (-0.07, BASE + 0.09), (-0.16, BASE + 0.28)],
                             [(-0.08, BASE + 0.09), (0.08, BASE + 0.09), (0.0, BASE + 0.33)],
                             [(0.07, BASE + 0.09), (0.19, BASE + 0.09), (0.16, BASE + 0.28)]]):
        children.append(poly("Point%d" % i, pts, gold, ORDER))
    children += [
        part("BandFront", P.roundrect(0.38, 0.1, 0.02, gold), (0, BASE + 0.05), ORDER),
        part("TipBack", P.circle(0.03, "#ffffff", "#c9c9d6", 2), (-0.16, BASE + 0.29), ORDER),
        part("TipMiddle", P.circle(0.035, "#ffffff", "#c9c9d6", 2), (0.0, BASE + 0.34), ORDER),
        part("TipFront", P.circle(0.03, "#ffffff", "#c9c9d6", 2), (0.16, BASE + 0.29), ORDER),
        part("Ruby", P.circle(0.035, "#e63946", width=2), (0, BASE + 0.05), ORDER),
        part("SapphireBack", P.circle(0.025, "#3a86ff", width=2), (-0.11, BASE + 0.05), ORDER),
        part("SapphireFront", P.circle(0.025, "#3a86ff", width=2), (0.11, BASE + 0.05), ORDER),
    ]
    return root, children


HATS = [
    ("DefaultItem", default_item, 0),
    ("PartyCone", party_cone, 50),
    ("TopHat", top_hat, 100),
    ("CowboyHat", cowboy_hat, 150),
    ("RapHat", rap_hat, 200),
    ("PropellerBeanie", propeller_beanie, 250),
    ("VikingHelmet", viking_helmet, 300),
    ("RoyalCrown", royal_crown, 400),
]


def _spin():
    """The propeller turning: its blades flip across, which reads as a spin seen edge-on."""
    return animator({"name": "Spin", "length": 0.3,
                     "tweens": [{"property": "scale", "keys": [[0, [1, 1]], [0.5, [-1, 1]], [1, [1, 1]]]}]})


def hat_template(name, builder):
    root_sprite, children = builder()
    return template(obj(name, [root_sprite], children))

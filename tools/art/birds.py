"""The birds (facing right, centre at the origin, about 0.8 units across) and their feather puffs.

Round birds have a body of radius 0.38 (head top at 0.38); the two tall birds reach 0.53, which
is why their hats are placed higher. Every part is drawn at the bird's draw order 3; later
parts cover earlier ones.
"""
import palette as P
from objects import obj, part, poly, sprite, centred_on, template, animator, fade_out, with_component

ORDER = 3
FEATHER_ORDER = 5  # a puff shows over the bird and its hat


def _eye(x, y, iris=None, size=1.0):
    parts = [part("EyeWhite", P.circle(0.1 * size, P.WHITE, P.INK, 2.5), (x, y), ORDER)]
    if iris:
        parts.append(part("Iris", P.circle(0.07 * size, iris, P.shade(iris), 1.5), (x + 0.02, y - 0.005), ORDER))
    parts.append(part("Pupil", P.circle(0.046 * size, P.INK, width=0), (x + 0.025, y - 0.005), ORDER))
    parts.append(part("Shine", P.circle(0.018 * size, P.WHITE, width=0), (x + 0.04, y + 0.025 * size), ORDER))
    return parts


def _beak(x, y, length=0.21, half=0.085, colour=P.BEAK):
    upper = [(x - 0.02, y + half), (x + length, y + 0.005), (x - 0.02, y - 0.012)]
    lower = [(x - 0.02, y - 0.005), (x + length * 0.75, y - 0.018), (x - 0.02, y - half * 0.9)]
    return [poly("BeakLower", lower, P.shade(colour, 0.8), ORDER, width=2),
            poly("Beak", upper, colour, ORDER, width=2)]


def _feet(y=-0.375):
    return [part("FootBack", P.roundrect(0.11, 0.06, 0.03, P.FEET), (-0.07, y), ORDER),
            part("FootFront", P.roundrect(0.11, 0.06, 0.03, P.FEET), (0.09, y), ORDER)]


def _wing(colour, centre=(-0.1, -0.04), rx=0.17, ry=0.11, rotation=18):
    cx, cy = centre
    return poly("Wing", P.ellipse_points(cx, cy, rx, ry, 14, rotation=rotation), colour, ORDER)


def _lens(name, cx, cy, length, thickness, rotation, colour, outline=None, w=2.5):
    return poly(name, P.lens_points(cx, cy, length, thickness, rotation), colour, ORDER, outline, w)


def _animator():
    """States for the code's "isFly" parameter. They move nothing: the bird's own transform
    belongs to the physics and the facing code."""
    return animator({"name": "Idle", "length": 1.2},
                    {"name": "Fly", "length": 0.4, "when": {"bool": "isFly"}})


def _wing_flutter():
    # Twelve poses a second: a bird waiting for the player redraws twelve times a second, not
    # every display frame.
    return animator({"name": "Flutter", "length": 1.0, "samplesPerSecond": 12,
                     "tweens": [{"property": "rotation", "ease": "inOut", "keys": [[0, 0], [0.5, -10], [1, 0]]}]})


def _components(body_sprite, with_game_components):
    comps = []
    if with_game_components:
        comps.append({"type": "BirdMovement", "rb": "bird"})
    comps += [
        {"type": "RigidBody2D", "bodyType": "Dynamic", "mass": 1, "gravityScale": 1,
         "freezeRotation": False, "restUntilImpulse": True},
        {"type": "CircleCollider2D", "radius": 0.35, "bounce": 0.5, "friction": 0.4},
        body_sprite,
        _animator(),
    ]
    return comps


# --- one function per bird: the body picture and its parts ------------------------------------

def _round_body(main, belly):
    body = sprite(P.circle(0.38, main, P.shade(main), 4), ORDER)
    body["hidesParts"] = True  # a bird switched off takes its parts (and hat) with it
    belly_part = poly("Belly", P.ellipse_points(0.05, -0.12, 0.25, 0.2, 18), belly, ORDER, width=0)
    return body, belly_part


def _tall_body(main, belly):
    # A capsule from -0.37 to 0.53: the collider stays centred, the head sits higher.
    pic = P.roundrect(0.78, 0.9, 0.39, main, P.shade(main), 4)
    body = sprite(centred_on(pic, (0, 0.08)), ORDER)
    body["hidesParts"] = True
    belly_part = poly("Belly", P.ellipse_points(0.06, -0.08, 0.25, 0.24, 18), belly, ORDER, width=0)
    return body, belly_part


def default_bird():
    main, belly = "#ffd23f", "#fff3b0"
    body, belly_part = _round_body(main, belly)
    parts = [
        _lens("TuftBack", -0.03, 0.43, 0.17, 0.07, 105, main),
        _lens("TuftFront", 0.05, 0.42, 0.15, 0.065, 70, main),
        *_feet(), belly_part, _wing("#f4b400"),
        part("Cheek", P.circle(0.045, P.BLUSH, width=0), (0.22, -0.02), ORDER),
        *_eye(0.15, 0.13), *_beak(0.31, 0.0),
    ]
    return body, parts


def blue_jay():
    main, belly = "#4895ef", "#eaf4ff"
    body, belly_part = _round_body(main, belly)
    crest = "#3a6fd8"
    parts = [
        poly("CrestBack", [(-0.2, 0.27), (0.02, 0.36), (-0.36, 0.58)], crest, ORDER),
        poly("Crest", [(-0.1, 0.33), (0.1, 0.36), (-0.2, 0.66)], main, ORDER),
        *_feet(), belly_part,
        poly("Collar", P.ellipse_points(0.14, -0.02, 0.16, 0.03, 12, rotation=-12), P.INK, ORDER, width=0),
        _wing("#2f5fb8"),
        poly("WingBars", P.ellipse_points(-0.13, -0.07, 0.1, 0.025, 10, rotation=18), P.WHITE, ORDER, width=0),
        *_eye(0.15, 0.13), *_beak(0.31, 0.01, colour="#3d405b"),
    ]
    return body, parts


def bubblegum_finch():
    main, belly = "#ff85a1", "#ffe0e9"
    body, belly_part = _round_body(main, belly)
    tail = "#e05780"
    parts = [
        _lens("TailLong", -0.58, 0.05, 0.5, 0.12, 18, tail),
        _lens("TailShort", -0.54, -0.06, 0.38, 0.1, -8, main),
        part("Curl", P.circle(0.065, main, P.shade(main), 2.5), (0.02, 0.42), ORDER),
        part("CurlInner", P.circle(0.028, belly, width=0), (0.025, 0.425), ORDER),
        *_feet(), belly_part, _wing(tail),
        part("Cheek", P.circle(0.05, "#ff5d8fbb", width=0), (0.22, -0.02), ORDER),
        *_eye(0.15, 0.13), *_beak(0.31, 0.0, length=0.16),
    ]
    return body, parts


def hooty_owl():
    main, belly = "#a0714f", "#f1dcc3"
    body, belly_part = _round_body(main, belly)
    face = "#f6e7d3"
    parts = [
        poly("EarBack", [(-0.3, 0.22), (-0.12, 0.33), (-0.34, 0.52)], main, ORDER),
        poly("EarFront", [(0.14, 0.33), (0.32, 0.22), (0.36, 0.52)], main, ORDER),
        *_feet(), belly_part,
        poly("Scallop1", P.ellipse_points(-0.02, -0.14, 0.05, 0.03, 10, 180, 360), P.shade(belly, 0.8), ORDER, width=0),
        poly("Scallop2", P.ellipse_points(0.12, -0.14, 0.05, 0.03, 10, 180, 360), P.shade(belly, 0.8), ORDER, width=0),
        poly("Scallop3", P.ellipse_points(0.05, -0.24, 0.05, 0.03, 10, 180, 360), P.shade(belly, 0.8), ORDER, width=0),
        _wing("#7f5539", centre=(-0.22, -0.06), rx=0.13, ry=0.17, rotation=10),
        part("FaceBack", P.circle(0.15, face, P.shade(face, 0.8), 2), (-0.06, 0.13), ORDER),
        part("FaceFront", P.circle(0.15, face, P.shade(face, 0.8), 2), (0.18, 0.13), ORDER),
        *[dict(p, name=p["name"] + "Back") for p in _eye(-0.08, 0.13, iris="#ffc300", size=1.05)],
        *_eye(0.17, 0.13, iris="#ffc300", size=1.05),
        poly("Beak", [(0.02, 0.06), (0.1, 0.06), (0.06, -0.05)], P.BEAK, ORDER),
    ]
    return body, parts


def red_eyed_falcon():
    main, belly = "#8d9db6", "#f2ecdc"
    body, belly_part = _tall_body(main, belly)
    dark = P.shade(main, 0.55)
    eye_y = 0.3
    parts = [
        _lens("Tail", -0.44, -0.24, 0.36, 0.13, -25, dark),
        *_feet(), belly_part,
        *[poly("Chevron%d" % i, [(x - 0.04, y + 0.02), (x + 0.04, y + 0.02), (x, y - 0.025)], dark, ORDER, width=0)
          for i, (x, y) in enumerate([(-0.02, -0.02), (0.12, -0.02), (0.05, -0.13), (-0.06, -0.22), (0.1, -0.22)])],
        poly("Wing", P.lens_points(-0.14, -0.04, 0.5, 0.24, -62), dark, ORDER),
        poly("Cap", P.ellipse_points(-0.02, 0.36, 0.3, 0.14, 18), dark, ORDER, width=0),
        _lens("Mask", 0.16, eye_y - 0.15, 0.2, 0.075, -78, P.shade(main, 0.4), w=0),
        *_eye(0.16, eye_y, iris="#e63946", size=1.05),
        poly("Brow", [(0.05, eye_y + 0.12), (0.27, eye_y + 0.06), (0.28, eye_y + 0.1), (0.07, eye_y + 0.16)], P.INK, ORDER, width=0),
        poly("BeakLower", [(0.31, eye_y - 0.12), (0.44, eye_y - 0.14), (0.33, eye_y - 0.2)], "#c9a227", ORDER, width=2),
        poly("Beak", P.ellipse_points(0.31, eye_y - 0.1, 0.17, 0.11, 10, 90, -55), "#f2c94c", ORDER, width=2),
    ]
    return body, parts


def big_beaked_parrot():
    main, belly = "#e63946", "#ff8a80"
    body, belly_part = _tall_body(main, belly)
    eye_y = 0.3
    parts = [
        _lens("TailBlue", -0.5, -0.22, 0.42, 0.12, 25, "#277da1"),
        _lens("TailRed", -0.47, -0.12, 0.36, 0.11, 12, main),
        *_feet(), belly_part,
        _lens("WingBand", -0.1, 0.02, 0.36, 0.22, 100, "#ffd166"),
        _wing("#277da1", centre=(-0.13, -0.08), rx=0.16, ry=0.18, rotation=10),
        part("Face", P.circle(0.13, "#fff8f0", P.shade("#fff8f0", 0.8), 2), (0.14, eye_y), ORDER),
        *_eye(0.13, eye_y + 0.01),
        poly("BeakLower", [(0.3, eye_y - 0.16), (0.47, eye_y - 0.21), (0.33, eye_y - 0.3)], "#3d405b", ORDER, width=2),
        poly("Beak", P.ellipse_points(0.26, eye_y - 0.12, 0.31, 0.25, 14, 98, -68), "#fdf0d5", ORDER, "#8d7b68", 2.5),
    ]
    return body, parts


def sunset_phoenix():
    main, belly = "#ff8c42", "#ffd166"
    body, belly_part = _round_body(main, belly)
    parts = [
        _lens("FlameTailRed", -0.58, 0.1, 0.42, 0.14, 30, "#e63946"),
        _lens("FlameTailGold", -0.6, -0.03, 0.42, 0.13, 5, "#ffbe0b"),
        _lens("FlameTailOrange", -0.54, -0.14, 0.34, 0.11, -20, main),
        _lens("FlameBack", -0.08, 0.47, 0.26, 0.1, 115, "#e63946"),
        _lens("FlameMiddle", 0.02, 0.5, 0.3, 0.11, 95, "#ffbe0b"),
        _lens("FlameFront", 0.11, 0.45, 0.22, 0.09, 70, main),
        *_feet(), belly_part, _wing("#e85d04"),
        *_eye(0.15, 0.13, iris="#ffbe0b"), *_beak(0.31, 0.0, colour="#ffe066"),
    ]
    return body, parts


def mint_hummingbird():
    main, belly = "#52d1a9", "#e6fff7"
    body, belly_part = _round_body(main, belly)
    parts = [
        _lens("TailFork", -0.48, -0.08, 0.3, 0.09, -25, P.shade(main, 0.8)),
        _lens("WingUpBack", -0.2, 0.4, 0.42, 0.13, 75, "#b8f2e6aa", P.shade(main, 0.8), 2),
        *_feet(), belly_part,
        _lens("Throat", 0.2, -0.1, 0.2, 0.12, -30, "#ff4d6d", w=0),
        _wing("#2a9d8f", centre=(-0.12, 0.02), rx=0.18, ry=0.1, rotation=40),
        *_eye(0.15, 0.13),
        poly("Beak", [(0.32, 0.05), (0.78, 0.0), (0.32, -0.02)], "#3d405b", ORDER, width=2),
    ]
    return body, parts


def snow_penguin():
    main, belly = "#3d405b", "#ffffff"
    body, _ = _round_body(main, belly)
    parts = [
        part("FootBack", P.roundrect(0.17, 0.08, 0.04, P.FEET), (-0.08, -0.375), ORDER),
        part("FootFront", P.roundrect(0.17, 0.08, 0.04, P.FEET), (0.12, -0.375), ORDER),
        poly("Belly", P.ellipse_points(0.08, -0.07, 0.25, 0.28, 20), belly, ORDER, width=0),
        part("Face", P.circle(0.14, belly, width=0), (0.14, 0.13), ORDER),
        poly("Wing", P.lens_points(-0.2, -0.08, 0.4, 0.14, -70), "#2b2d42", ORDER, "#1b1c2b", 2.5),
        poly("Scarf", P.ellipse_points(0.05, 0.02, 0.3, 0.05, 14, rotation=-6), "#e84a5f", ORDER),
        poly("ScarfEnd", [(-0.2, 0.02), (-0.1, 0.0), (-0.22, -0.18), (-0.3, -0.14)], "#e84a5f", ORDER),
        *_eye(0.16, 0.15), *_beak(0.31, 0.08, length=0.14, half=0.055),
        part("Cheek", P.circle(0.04, P.BLUSH, width=0), (0.23, 0.07), ORDER),
    ]
    return body, parts


def rainbow_lory():
    main = "#5e60ce"
    body, _ = _round_body(main, main)
    parts = [
        _lens("TailGreen", -0.52, -0.1, 0.34, 0.11, -10, "#52b788"),
        *_feet(),
        poly("BellyYellow", P.ellipse_points(0.05, -0.12, 0.26, 0.21, 18), "#ffd166", ORDER, width=0),
        poly("BellyOrange", P.ellipse_points(0.06, -0.14, 0.2, 0.16, 18), "#ff8c42", ORDER, width=0),
        poly("BellyRed", P.ellipse_points(0.07, -0.16, 0.13, 0.1, 16), "#e63946", ORDER, width=0),
        _wing("#52b788"),
        poly("WingTip", P.ellipse_points(-0.2, -0.08, 0.07, 0.05, 10, rotation=18), "#3a86ff", ORDER, width=0),
        part("EyeRing", P.circle(0.12, "#ff8c42", width=0), (0.15, 0.14), ORDER),
        *_eye(0.15, 0.14), *_beak(0.31, 0.02, colour="#ff6b6b"),
    ]
    return body, parts


# name -> (builder, feather colours: main and accent)
SHOP_BIRDS = [
    ("Default", default_bird, 0, ("#ffd23f", "#f4b400")),
    ("CoolBlueJay", blue_jay, 100, ("#4895ef", "#2f5fb8")),
    ("BubblegumFinch", bubblegum_finch, 150, ("#ff85a1", "#e05780")),
    ("HootyOwl", hooty_owl, 250, ("#a0714f", "#f1dcc3")),
    ("RedEyedFalcon", red_eyed_falcon, 350, ("#8d9db6", "#f2ecdc")),
    ("BigBeakedParrot", big_beaked_parrot, 450, ("#e63946", "#277da1")),
    ("SunsetPhoenix", sunset_phoenix, 600, ("#ff8c42", "#ffbe0b")),
]
ADVERT_BIRDS = [
    ("MintHummingbird", mint_hummingbird, ("#52d1a9", "#2a9d8f")),
    ("SnowPenguin", snow_penguin, ("#3d405b", "#ffffff")),
    ("RainbowLory", rainbow_lory, ("#5e60ce", "#52b788")),
]


def bird_template(name, builder, with_game_components=True):
    body, parts = builder()
    for p in parts:
        if p["name"] == "Wing":
            with_component(p, _wing_flutter())
    return template(obj(name, _components(body, with_game_components), parts, tag="Bird", id="bird"))


def feathers_template(name, colours):
    """A puff of feathers, placed by the code 1.2 above the bird: they burst around its head."""
    main, accent = colours
    spots = [(-0.26, -0.5, 35, main), (0.24, -0.56, -40, accent), (-0.04, -0.36, 80, main),
             (0.1, -0.78, 12, main), (-0.3, -0.8, -25, accent)]
    def feather(i, x, y, rot, colour):
        pic, centre = P.polygon(P.lens_points(x, y, 0.3, 0.12, rot), colour, P.shade(colour, 0.65), 2.5)
        return pic, centre
    root_pic, root_centre = feather(0, *spots[0])
    children = []
    for i, spot in enumerate(spots[1:], start=1):
        pic, centre = feather(i, *spot)
        children.append(part("Feather%d" % i, pic, centre, FEATHER_ORDER))
    drift = animator({"name": "Drift", "length": 0.75, "loop": False,
                      "tweens": [{"property": "offset", "ease": "out", "keys": [[0, [0, 0]], [1, [0, -0.3]]]},
                                 fade_out(0.5)]})
    root = obj(name, [sprite(centred_on(root_pic, root_centre), FEATHER_ORDER), drift], children)
    return template(root)

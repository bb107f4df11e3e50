"""Scene-object builders for templates: objects, sprite parts placed by their own geometry."""
import palette as P


def sprite(picture, order):
    return {"type": "Sprite", "drawOrder": order, "picture": picture}


def obj(name, components=None, children=None, position=None, rotation=None, tag=None, id=None):
    o = {"name": name}
    if id:
        o["id"] = id
    if tag:
        o["tag"] = tag
    if position is not None and any(abs(v) > 1e-9 for v in position):
        o["position"] = [round(v, 4) for v in position]
    if rotation:
        o["rotation"] = round(rotation, 2)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def part(name, picture, position, order, rotation=None, children=None):
    """A child object that only shows a picture centred on `position`."""
    return obj(name, [sprite(picture, order)], children, position, rotation)


def poly(name, points, fill, order, outline=None, width=3):
    """A child showing a convex polygon given by its corners in the parent's world units."""
    picture, centre = P.polygon(points, fill, outline, width)
    return part(name, picture, centre, order)


def centred_on(picture, centre):
    """The same picture with its pivot moved so its middle sits at `centre` of its object.

    Used for a template's root sprite, whose object stays at the origin the code places."""
    cx, cy = centre
    if picture["shape"] == "circle":
        w = h = 2 * picture["radius"] / P.PPU
    elif picture["shape"] == "roundrect":
        w, h = picture["size"][0] / P.PPU, picture["size"][1] / P.PPU
    else:
        xs = [p[0] for p in picture["points"]]
        ys = [p[1] for p in picture["points"]]
        w, h = (max(xs) - min(xs)) / P.PPU, (max(ys) - min(ys)) / P.PPU
    out = dict(picture)
    out["pivot"] = [round(0.5 - cx / w, 4), round(0.5 - cy / h, 4)]
    return out


def root_poly(points, fill, order, outline=None, width=3):
    """A root sprite component showing a convex polygon at its place relative to the origin."""
    picture, centre = P.polygon(points, fill, outline, width)
    return sprite(centred_on(picture, centre), order)


def star_parts(prefix, cx, cy, outer, inner, fill, order, rotation=90.0):
    """A five-pointed star as five convex kites (centre, notch, tip, notch), no outline."""
    import math
    parts = []
    for k in range(5):
        tip = math.radians(rotation + 72 * k)
        left, right = tip - math.radians(36), tip + math.radians(36)
        pts = [(cx, cy),
               (cx + inner * math.cos(left), cy + inner * math.sin(left)),
               (cx + outer * math.cos(tip), cy + outer * math.sin(tip)),
               (cx + inner * math.cos(right), cy + inner * math.sin(right))]
        parts.append(poly("%s%d" % (prefix, k), pts, fill, order, width=0))
    return parts


def sparkle_parts(prefix, cx, cy, size, fill, order, outline=None):
    """A four-pointed twinkle: a tall and a wide diamond crossing at the centre."""
    w = size * 0.28
    tall = [(cx, cy + size / 2), (cx - w / 2, cy), (cx, cy - size / 2), (cx + w / 2, cy)]
    wide = [(cx + size / 2, cy), (cx, cy + w / 2), (cx - size / 2, cy), (cx, cy - w / 2)]
    return [poly(prefix + "Tall", tall, fill, order, outline, 0), poly(prefix + "Wide", wide, fill, order, outline, 0)]


def animator(*states):
    """An animation controller with the given states (see the scene format's animation clips)."""
    return {"type": "Animator", "clips": {"states": list(states)}}


def fade_out(start=0.6):
    """A colour tween that keeps the object as drawn, then fades it out from `start` of the run."""
    return {"property": "colour", "keys": [[0, "#ffffffff"], [start, "#ffffffff"], [1, "#ffffff00"]]}


def with_component(node, component):
    node.setdefault("components", []).append(component)
    return node


def template(root):
    return {"object": root}

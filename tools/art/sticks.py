"""The loose sticks that replace a fallen hanging stick: a 2 x 0.3 plank with rounded ends. The
coloured ones carry the colour's symbol three times so it reads without colour vision."""
import palette as P
from objects import obj, part, poly, sprite

ORDER = 3
LENGTH, THICKNESS = 2.0, 0.3


def _symbol(kind, x, fill, outline):
    if kind == "circle":
        return part("Symbol", P.circle(0.095, fill, outline, 2.5), (x, 0), ORDER)
    if kind == "square":
        return part("Symbol", P.roundrect(0.18, 0.18, 0.02, fill, outline, 2.5), (x, 0), ORDER)
    return poly("Symbol", [(x - 0.115, -0.09), (x + 0.115, -0.09), (x, 0.11)], fill, ORDER, outline, 2.5)


def stick_template(name, colour=None, symbol=None, with_game_components=True):
    fill = colour or P.WOOD
    grain = P.shade(fill, 0.82) if colour else P.WOOD_GRAIN
    plank = P.roundrect(LENGTH, THICKNESS, THICKNESS / 2, fill, P.shade(fill, 0.6), 4)
    children = [
        part("Grain0", P.roundrect(0.5, 0.035, 0.0175, grain, width=0), (-0.42, 0.06), ORDER),
        part("Grain1", P.roundrect(0.42, 0.035, 0.0175, grain, width=0), (0.42, -0.06), ORDER),
        part("Grain2", P.roundrect(0.24, 0.03, 0.015, grain, width=0), (0.05, 0.07), ORDER),
    ]
    if symbol:
        for x in (-0.62, 0.0, 0.62):
            children.append(_symbol(symbol, x, P.WHITE, P.shade(fill, 0.5)))
    else:
        for i, x in enumerate((-0.8, 0.8)):
            children.append(part("Nail%d" % i, P.circle(0.03, "#8d99ae", "#5c677d", 1.5), (x, 0), ORDER))
    components = [sprite(plank, ORDER), {"type": "BoxCollider2D", "size": [LENGTH, THICKNESS]}]
    if with_game_components:
        components.append({"type": "StickMovement"})
    return {"object": obj(name, components, children, tag="Stick")}


def stick_templates(with_game_components=True):
    out = {"Stick": stick_template("Stick", with_game_components=with_game_components)}
    for colour_name, (colour, symbol) in P.SWITCH_COLOURS.items():
        name = colour_name + "BtnStick"
        out[name] = stick_template(name, colour, symbol, with_game_components)
    return out

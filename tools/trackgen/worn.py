"""The power-up models the hero wears while an effect runs, each with its
attachment table (ItemAddHero): for every hero body, the bone it hangs on and
its placement there. Their main colours are those of the pick-ups
(prefabs.PICKUPS), so a worn model reads as the pick-up just taken."""
from lib import *
from prefabs import PICKUPS, WHITE, DARK, RAIL
from heroes import body_codes

FLAME = (1.0, 0.8, 0.25)

def magnet_comp(kind):
    """Pulls coins: kind 0 every coin in reach, 1 (shoes) and 2 (board) only
    the coins the hero has jumped over in its lane."""
    return {"type": "MagnetController", "radiusMagnet": 10.0, "speedMove": 0.6, "radiusEnd": 0.5, "typeMagnet": kind}

def colours(kind):
    return PICKUPS[kind][2], PICKUPS[kind][3]

def table(bone, point, angle, scale):
    """One row per hero body: they share the bone layout of body "001", so
    each wears the model on the same bone in the same place."""
    return {"type": "ItemAddHero", "setupItem": [
        {"codeBody": c, "nameBoneAdd": bone, "localPoint": r3(point), "localAngle": r3(angle),
         "localScale": r3(scale)} for c in body_codes()]}

def shoe(side):
    body, accent = colours(2)
    sign = -1 if side == "Left" else 1
    kids = [box("Upper", (0, 0.02, 0.02), (0.27, 0.18, 0.44), body),
            box("Sole", (0, -0.08, 0.02), (0.29, 0.07, 0.48), WHITE),
            box("Toe", (0, -0.01, 0.22), (0.25, 0.12, 0.1), body),
            box("Wing", (sign * 0.16, 0.1, -0.08), (0.04, 0.18, 0.26), accent, rot=(0, 0, sign * 20))]
    bone = "FootL" if side == "Left" else "FootR"
    comps = [table(bone, (0, 0, 0), (0, 0, 0), (1, 1, 1))]
    if side == "Left":  # one pull for the pair
        comps.append(magnet_comp(1))
    return {"root": obj("Shoe" + side, comps=comps, children=kids)}

def magnet():
    body, tips = colours(3)
    kids = [box("Bend", (0, 0.22, 0), (0.5, 0.14, 0.16), body),
            box("ArmL", (-0.18, 0.0, 0), (0.14, 0.36, 0.16), body),
            box("ArmR", (0.18, 0.0, 0), (0.14, 0.36, 0.16), body),
            box("TipL", (-0.18, -0.22, 0), (0.15, 0.1, 0.17), tips),
            box("TipR", (0.18, -0.22, 0), (0.15, 0.1, 0.17), tips)]
    return {"root": obj("Magnet", comps=[table("HandR", (0, 0.3, 0.1), (0, 0, 0), (1.6, 1.6, 1.6)),
                                         magnet_comp(0)], children=kids)}

def rocket():
    """Two tanks wider than the hero's back, so they show beside the body from
    the chase camera, on a dark pack, with flames below."""
    body, dark = colours(4)
    kids = [box("Pack", (0, 0, -0.05), (0.6, 0.55, 0.2), dark)]
    for side, dx in (("L", -0.36), ("R", 0.36)):
        kids += [box("Tank" + side, (dx, 0.0, -0.22), (0.3, 0.8, 0.3), body, shape="cylinder"),
                 box("Cap" + side, (dx, 0.42, -0.22), (0.3, 0.16, 0.3), body, shape="sphere"),
                 box("Band" + side, (dx, 0.12, -0.22), (0.32, 0.08, 0.32), RAIL, shape="cylinder"),
                 box("Nozzle" + side, (dx, -0.48, -0.22), (0.2, 0.16, 0.2), DARK, shape="cylinder"),
                 box("Flame" + side, (dx, -0.75, -0.22), (0.16, 0.42, 0.16), FLAME, shape="capsule")]
    return {"root": obj("Rocket", comps=[table("BoneBack", (0, 0, -0.2), (0, 0, 0), (1, 1, 1))],
                        children=kids)}

def cable():
    """The hoverbike: a saddle body on a glowing hover pad, under the hero."""
    body, stripe = colours(11)
    kids = [box("Hull", (0, 0.0, 0), (0.9, 0.3, 2.2), body),
            box("Stripe", (0, 0.16, 0), (0.25, 0.03, 2.0), stripe),
            box("Nose", (0, 0.1, 1.15), (0.8, 0.3, 0.4), body, rot=(-20, 0, 0)),
            box("Bar", (0, 0.75, 0.8), (0.9, 0.08, 0.08), RAIL),
            box("Stem", (0, 0.42, 0.9), (0.08, 0.7, 0.08), RAIL, rot=(-15, 0, 0)),
            box("PadFront", (0, -0.22, 0.65), (0.6, 0.1, 0.6), stripe, shape="cylinder"),
            box("PadBack", (0, -0.22, -0.65), (0.6, 0.1, 0.6), stripe, shape="cylinder")]
    return {"root": obj("Cable", comps=[table("BoneSkis", (0, 0.15, 0), (0, 0, 0), (1, 1, 1))],
                        children=kids)}

def build():
    write("prefabs/items/shoe_left.json", shoe("Left"))
    write("prefabs/items/shoe_right.json", shoe("Right"))
    write("prefabs/items/magnet.json", magnet())
    write("prefabs/items/rocket.json", rocket())
    write("prefabs/items/cable.json", cable())

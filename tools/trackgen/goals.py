"""The models of missions and challenges: one spinning model per mission item
kind (content/prefabs/missions/), one spinning letter per letter a challenge
word may use (content/prefabs/letters/, capital A-Z drawn as sixteen-segment
strokes), the two track pick-ups that show them (item_mission, item_letter),
and their templates and lists in content/scenes/main_game.json."""
import json, math, os
from lib import *

# Mission item kinds, in the order of Modules.listMissions (the server's item
# kinds 0-5); each icon is registered by game/state/resource_icons.cpp.
MISSIONS = [  # (name, icon, colour, parts)
    ("Gem", "icon_mission_gem", (0.3, 0.85, 0.9)),
    ("Heart", "icon_mission_heart", (0.92, 0.28, 0.4)),
    ("Leaf", "icon_mission_leaf", (0.35, 0.8, 0.3)),
    ("Bell", "icon_mission_bell", (0.98, 0.75, 0.2)),
    ("Note", "icon_mission_note", (0.62, 0.45, 0.95)),
    ("Puzzle", "icon_mission_puzzle", (0.95, 0.5, 0.2)),
]
LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
LETTER_COLOUR = (1.0, 0.86, 0.2)
LETTER_EDGE = (0.85, 0.35, 0.1)

def mission_parts(name, c):
    dark = (c[0] * 0.6, c[1] * 0.6, c[2] * 0.6)
    if name == "Gem":
        return [box("Top", (0, 0.15, 0), (0.6, 0.6, 0.6), c, rot=(45, 0, 45)),
                box("Core", (0, 0.15, 0), (0.42, 0.42, 0.42), dark, rot=(0, 45, 0))]
    if name == "Heart":
        return [box("LobeL", (-0.18, 0.3, 0), (0.45, 0.45, 0.3), c, shape="sphere"),
                box("LobeR", (0.18, 0.3, 0), (0.45, 0.45, 0.3), c, shape="sphere"),
                box("Point", (0, 0.05, 0), (0.5, 0.5, 0.28), c, rot=(0, 0, 45))]
    if name == "Leaf":
        return [box("Blade", (0, 0.2, 0), (0.5, 0.9, 0.14), c, shape="sphere", rot=(0, 0, 20)),
                box("Stem", (0.08, -0.3, 0), (0.06, 0.35, 0.06), dark, shape="cylinder", rot=(0, 0, 20))]
    if name == "Bell":
        return [box("Cup", (0, 0.15, 0), (0.6, 0.55, 0.6), c, shape="cylinder"),
                box("Dome", (0, 0.42, 0), (0.6, 0.5, 0.6), c, shape="sphere"),
                box("Clapper", (0, -0.18, 0), (0.2, 0.2, 0.2), dark, shape="sphere")]
    if name == "Note":
        return [box("Head", (-0.12, -0.2, 0), (0.36, 0.28, 0.2), c, shape="sphere"),
                box("Stem", (0.05, 0.15, 0), (0.07, 0.7, 0.07), c, shape="cylinder"),
                box("Flag", (0.18, 0.42, 0), (0.26, 0.12, 0.07), dark, rot=(0, 0, -25))]
    return [box("Piece", (0, 0.1, 0), (0.6, 0.6, 0.2), c),
            box("KnobT", (0, 0.48, 0), (0.22, 0.2, 0.2), c, shape="cylinder", rot=(90, 0, 0)),
            box("KnobR", (0.38, 0.1, 0), (0.2, 0.22, 0.2), dark, shape="cylinder", rot=(0, 0, 90))]

def mission_model(name, c):
    return {"root": obj("Mission" + name, children=mission_parts(name, c))}

# Sixteen-segment strokes on a cell 1.0 wide and 1.4 high, centred on 0.
W, H = 0.5, 0.7
SEGMENTS = {
    "a1": ((-W, H), (0, H)), "a2": ((0, H), (W, H)), "b": ((W, H), (W, 0)), "c": ((W, 0), (W, -H)),
    "d1": ((-W, -H), (0, -H)), "d2": ((0, -H), (W, -H)), "e": ((-W, 0), (-W, -H)), "f": ((-W, H), (-W, 0)),
    "g1": ((-W, 0), (0, 0)), "g2": ((0, 0), (W, 0)), "h": ((-W, H), (0, 0)), "i": ((0, H), (0, 0)),
    "j": ((W, H), (0, 0)), "k": ((-W, -H), (0, 0)), "l": ((0, -H), (0, 0)), "m": ((W, -H), (0, 0)),
}
GLYPHS = {
    "A": "a1 a2 b c e f g1 g2", "B": "a1 a2 b c d1 d2 g2 i l", "C": "a1 a2 f e d1 d2",
    "D": "a1 a2 b c d1 d2 i l", "E": "a1 a2 f e d1 d2 g1 g2", "F": "a1 a2 f e g1 g2",
    "G": "a1 a2 f e d1 d2 c g2", "H": "f e b c g1 g2", "I": "a1 a2 i l d1 d2", "J": "b c d1 d2 e",
    "K": "f e g1 j m", "L": "f e d1 d2", "M": "f e b c h j", "N": "f e b c h m",
    "O": "a1 a2 b c d1 d2 e f", "P": "a1 a2 b f e g1 g2", "Q": "a1 a2 b c d1 d2 e f m",
    "R": "a1 a2 b f e g1 g2 m", "S": "a1 a2 f g1 g2 c d1 d2", "T": "a1 a2 i l", "U": "f e d1 d2 c b",
    "V": "f e k j", "W": "f e b c k m", "X": "h j k m", "Y": "h j l", "Z": "a1 a2 j k d1 d2",
}
STROKE = 0.2

def stroke(name, seg):
    (x1, y1), (x2, y2) = SEGMENTS[seg]
    length = math.hypot(x2 - x1, y2 - y1) + STROKE
    angle = math.degrees(math.atan2(y2 - y1, x2 - x1))
    return box(name, ((x1 + x2) / 2, (y1 + y2) / 2, 0), (length, STROKE, 0.24), LETTER_COLOUR, rot=(0, 0, angle))

def letter_model(letter):
    kids = [stroke("Stroke%d" % i, s) for i, s in enumerate(GLYPHS[letter].split())]
    kids.append(box("Back", (0, 0, -0.14), (1.25, 1.65, 0.04), LETTER_EDGE))
    return {"root": obj("Letter" + letter, (0, 0.2, 0), children=kids, scale=(0.9, 0.9, 0.9))}

def pickup(kind, name):
    """A pick-up that gets its model when the track shows it (mission kind, letter)."""
    return {"root": obj(name, (0, 1.1, 0), comps=[
        {"type": "ItemInformation", "typeItem": kind, "speedRotate": 90},
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.9}])}

def update_scene():
    path = os.path.join(ROOT, "scenes/main_game.json")
    d = json.load(open(path))
    for o in d["objects"]:
        if o["name"] == "Templates":
            kids = [k for k in o["children"] if not k["name"].startswith(("Mission", "Letter"))]
            kids += [{"prefab": "prefabs/missions/%s.json" % n.lower(), "name": "Mission" + n} for n, _, _ in MISSIONS]
            kids += [{"prefab": "prefabs/letters/letter_%s.json" % l.lower(), "name": "Letter" + l} for l in LETTERS]
            o["children"] = kids
        for c in o.get("components", []):
            if c["type"] == "ListResourcesGame":
                c["listMissions"] = [{"icon": icon, "model": "Templates/Mission" + n} for n, icon, _ in MISSIONS]
                c["listChallenge"] = [{"value": l, "model": "Templates/Letter" + l} for l in LETTERS]
    with open(path, "w") as f:
        json.dump(d, f, indent=1, ensure_ascii=False); f.write("\n")

def build():
    for n, _, c in MISSIONS:
        write("prefabs/missions/%s.json" % n.lower(), mission_model(n, c))
    for l in LETTERS:
        write("prefabs/letters/letter_%s.json" % l.lower(), letter_model(l))
    write("prefabs/track/item_mission.json", pickup(13, "Mission"))
    write("prefabs/track/item_letter.json", pickup(14, "Letter"))
    update_scene()

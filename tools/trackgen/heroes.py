"""The heroes and boards of the hero page. Hero "001" (hero_001.json with its
body hero_001_body.json) and board "001" (board_001.json) are the authored
originals: every other hero is a copy of hero "001" with the same bones and
clips, its own body colours, a body code of its own and the accessories of
its description; every other board is a copy of board "001"'s behaviour on
a deck of its own shape, colours and decoration. The voices of the heroes are
sound recipes (content/sounds/voice_*.json)."""
import copy, json, os
from lib import ROOT, box, obj, write

SKIN_LIGHT = (0.96, 0.78, 0.62)
SKIN_TAN = (0.85, 0.62, 0.45)
SKIN_WARM = (0.74, 0.5, 0.34)
SKIN_DARK = (0.52, 0.34, 0.22)
WHITE = (0.95, 0.95, 0.97)
BLACK = (0.1, 0.1, 0.12)
GOLD = (0.96, 0.77, 0.1)

# The mesh parts of the shared body, by the role their colour plays.
SKIN_PARTS = ("HeadMesh", "LowerArmLMesh", "LowerArmRMesh", "HandL", "HandR", "LowerLegLMesh", "LowerLegRMesh")
TOP_PARTS = ("SpineMesh", "ChestMesh", "UpperArmLMesh", "UpperArmRMesh")
BOTTOM_PARTS = ("HipsMesh", "UpperLegLMesh", "UpperLegRMesh")
SHOE_PARTS = ("FootLMesh", "FootRMesh")
# Hero "001"'s own hair and cap, which the others replace with theirs.
HEAD_WEAR = ("Hair", "Cap", "CapPeak")

def head(*kids):
    return ("Head", list(kids))

def chest(*kids):
    return ("Chest", list(kids))

def hips(*kids):
    return ("Hips", list(kids))

# code: description index, price, sale badge, colours and accessories (bone:
# children added under it), and the accessories the board preview hides
# (tall head wear that the tilted riding pose pushes out of the frame).
HEROES = [
    {"code": "002", "note": 1, "cost": 6000, "skin": SKIN_TAN, "top": (0.9, 0.22, 0.55), "bottom": (0.42, 0.2, 0.6),
     "shoes": WHITE, "voice": (330, 495, "sine"), "hide": ["Ponytail"],
     "wear": [head(box("Hair", (0, 0.38, -0.04), (0.56, 0.34, 0.54), (0.28, 0.14, 0.08), shape="sphere"),
                   box("Ponytail", (0, 0.3, -0.34), (0.18, 0.44, 0.18), (0.28, 0.14, 0.08), shape="capsule",
                       rot=(-25, 0, 0)),
                   box("Bow", (0, 0.5, -0.26), (0.3, 0.1, 0.12), (1.0, 0.85, 0.3))),
              hips(box("Skirt", (0, -0.12, 0), (0.86, 0.32, 0.6), (0.42, 0.2, 0.6), shape="cylinder"),
                   box("SkirtHem", (0, -0.26, 0), (0.9, 0.05, 0.64), (1.0, 0.85, 0.3), shape="cylinder"))]},
    {"code": "003", "note": 2, "cost": 8000, "skin": SKIN_WARM, "top": (0.18, 0.72, 0.7), "bottom": (0.5, 0.33, 0.2),
     "shoes": (0.6, 0.42, 0.25), "voice": (300, 420, "triangle"), "hide": ["Feather"],
     "wear": [head(box("Hair", (0, 0.36, -0.05), (0.54, 0.32, 0.52), BLACK, shape="sphere"),
                   box("BraidL", (-0.24, 0.02, -0.08), (0.12, 0.5, 0.12), BLACK, shape="capsule"),
                   box("BraidR", (0.24, 0.02, -0.08), (0.12, 0.5, 0.12), BLACK, shape="capsule"),
                   box("Headband", (0, 0.36, 0), (0.56, 0.08, 0.56), (0.9, 0.22, 0.18), shape="cylinder"),
                   box("Feather", (0.05, 0.62, -0.24), (0.08, 0.4, 0.03), WHITE, rot=(-15, 0, -10))),
              chest(box("Backpack", (0, 0.02, -0.32), (0.5, 0.5, 0.22), (0.95, 0.55, 0.15)),
                    box("BackpackFlap", (0, 0.2, -0.44), (0.5, 0.14, 0.04), (0.9, 0.22, 0.18)))]},
    {"code": "004", "note": 3, "cost": 12000, "skin": SKIN_LIGHT, "top": WHITE, "bottom": (0.16, 0.16, 0.22),
     "shoes": BLACK, "voice": (220, 165, "square"), "hide": ["HeadbandTail"],
     "wear": [head(box("Hair", (0, 0.4, -0.02), (0.54, 0.3, 0.52), BLACK, shape="sphere"),
                   box("Spike0", (0, 0.56, 0.05), (0.12, 0.2, 0.12), BLACK, rot=(30, 0, 0)),
                   box("Spike1", (-0.14, 0.54, -0.05), (0.12, 0.2, 0.12), BLACK, rot=(10, 0, 30)),
                   box("Spike2", (0.14, 0.54, -0.05), (0.12, 0.2, 0.12), BLACK, rot=(10, 0, -30)),
                   box("Headband", (0, 0.34, 0), (0.54, 0.08, 0.54), (0.9, 0.15, 0.15), shape="cylinder"),
                   box("HeadbandTail", (0.06, 0.3, -0.32), (0.06, 0.06, 0.3), (0.9, 0.15, 0.15), rot=(30, 20, 0))),
              chest(box("Lapels", (0, 0.06, 0.2), (0.3, 0.36, 0.04), (0.85, 0.85, 0.88), rot=(0, 0, 45))),
              hips(box("Belt", (0, 0.12, 0), (0.74, 0.1, 0.44), BLACK),
                   box("BeltKnot", (0.16, 0.06, 0.22), (0.12, 0.2, 0.04), BLACK))]},
    {"code": "005", "note": 4, "cost": 25000, "sale": "icon_sale", "skin": SKIN_DARK, "top": GOLD,
     "bottom": WHITE, "shoes": GOLD, "voice": (150, 110, "saw"), "hide": ["EarL", "EarR"],
     "wear": [head(box("Hood", (0, 0.34, -0.04), (0.58, 0.46, 0.56), BLACK, shape="sphere"),
                   box("EarL", (-0.16, 0.66, -0.04), (0.1, 0.36, 0.14), BLACK, rot=(0, 0, 12)),
                   box("EarR", (0.16, 0.66, -0.04), (0.1, 0.36, 0.14), BLACK, rot=(0, 0, -12)),
                   box("Snout", (0, 0.22, 0.28), (0.16, 0.12, 0.2), BLACK),
                   box("Band", (0, 0.4, 0.02), (0.6, 0.06, 0.58), GOLD, shape="cylinder")),
              chest(box("Collar", (0, 0.3, 0), (0.8, 0.08, 0.5), (0.2, 0.45, 0.85), shape="cylinder"),
                    box("CollarGold", (0, 0.24, 0), (0.84, 0.05, 0.54), GOLD, shape="cylinder"))]},
    {"code": "006", "note": 5, "cost": 15000, "skin": SKIN_LIGHT, "top": (0.12, 0.12, 0.14),
     "bottom": (0.3, 0.34, 0.5), "shoes": (0.85, 0.12, 0.12), "voice": (196, 392, "square"), "hide": ["Mohawk"],
     "wear": [head(box("Hair", (0, 0.4, -0.06), (0.48, 0.2, 0.46), BLACK, shape="sphere"),
                   box("Mohawk", (0, 0.56, -0.02), (0.1, 0.26, 0.5), (0.95, 0.15, 0.15)),
                   box("Glasses", (0, 0.28, 0.24), (0.44, 0.1, 0.06), BLACK),
                   box("GlassesRim", (0, 0.28, 0.22), (0.5, 0.03, 0.04), (0.85, 0.85, 0.9))),
              chest(box("Guitar", (0.08, -0.02, -0.34), (0.42, 0.5, 0.1), (0.85, 0.12, 0.12), rot=(0, 0, 25)),
                    box("GuitarNeck", (-0.14, 0.42, -0.34), (0.08, 0.5, 0.06), (0.3, 0.2, 0.12), rot=(0, 0, 25)),
                    box("Studs", (0, 0.18, 0.21), (0.6, 0.05, 0.02), (0.85, 0.85, 0.9)))]},
    {"code": "007", "note": 6, "cost": 10000, "sale": "icon_sale", "skin": SKIN_TAN, "top": (0.55, 0.85, 0.2),
     "bottom": (0.95, 0.45, 0.75), "shoes": (0.98, 0.85, 0.25), "voice": (523, 784, "sine"),
     "hide": ["BunL", "BunR"],
     "wear": [head(box("Hair", (0, 0.38, -0.04), (0.54, 0.32, 0.52), (0.6, 0.25, 0.85), shape="sphere"),
                   box("BunL", (-0.24, 0.56, -0.02), (0.22, 0.22, 0.22), (0.6, 0.25, 0.85), shape="sphere"),
                   box("BunR", (0.24, 0.56, -0.02), (0.22, 0.22, 0.22), (0.6, 0.25, 0.85), shape="sphere"),
                   box("Headphones", (0, 0.3, 0), (0.62, 0.16, 0.16), (0.95, 0.45, 0.75)),
                   box("Glasses", (0, 0.28, 0.24), (0.46, 0.14, 0.06), (0.98, 0.85, 0.25))),
              hips(box("Skirt", (0, -0.12, 0), (0.84, 0.3, 0.58), (0.95, 0.45, 0.75), shape="cylinder"))]},
]

# code: description index, price, sale badge, deck colour, stripe colour, pad
# colour, deck length/width (the described sizes), nose and tail lift, and
# its decoration.
BOARDS = [
    {"code": "002", "note": 1, "cost": 3000, "deck": (0.18, 0.2, 0.3), "stripe": (0.75, 0.4, 0.95),
     "pads": (0.75, 0.4, 0.95), "size": (0.84, 1.9), "lift": (24, 24), "deco": "stars"},
    {"code": "003", "note": 2, "cost": 4000, "deck": (0.95, 0.85, 0.2), "stripe": BLACK,
     "pads": (0.95, 0.5, 0.15), "size": (0.76, 1.8), "lift": (10, 30), "deco": "split"},
    {"code": "004", "note": 3, "cost": 5000, "deck": (0.9, 0.18, 0.16), "stripe": WHITE,
     "pads": (1.0, 0.65, 0.2), "size": (0.9, 2.2), "lift": (12, 6), "deco": "fins"},
    {"code": "005", "note": 4, "cost": 8000, "deck": (0.28, 0.3, 0.34), "stripe": (0.3, 0.9, 0.4),
     "pads": (0.3, 0.9, 0.4), "size": (1.06, 2.2), "lift": (18, 18), "deco": "rails"},
    {"code": "006", "note": 5, "cost": 6000, "deck": (0.98, 0.7, 0.82), "stripe": WHITE,
     "pads": (0.98, 0.85, 0.3), "size": (0.9, 2.1), "lift": (20, 14), "deco": "ears"},
    {"code": "007", "note": 6, "cost": 9000, "deck": (0.62, 0.32, 0.14), "stripe": (0.95, 0.9, 0.8),
     "pads": (0.85, 0.12, 0.12), "size": (0.84, 2.4), "lift": (0, 0), "deco": "guitar"},
    {"code": "008", "note": 7, "cost": 15000, "sale": "icon_sale", "deck": GOLD, "stripe": (0.2, 0.45, 0.85),
     "pads": (1.0, 0.95, 0.6), "size": (1.0, 2.2), "lift": (16, 16), "deco": "wings"},
    {"code": "009", "note": 8, "cost": 10000, "deck": (0.2, 0.55, 0.3), "stripe": (0.95, 0.85, 0.6),
     "pads": (0.55, 0.4, 0.25), "size": (1.3, 2.0), "lift": (8, 8), "deco": "shell"},
    {"code": "010", "note": 9, "cost": 20000, "sale": "icon_sale", "deck": (0.15, 0.35, 0.9), "stripe": WHITE,
     "pads": (0.95, 0.3, 0.2), "size": (1.5, 2.2), "lift": (14, 4), "deco": "turbo"},
]

def body_codes():
    """Every body code with a row in the worn models' attachment tables."""
    return ["001"] + [h["code"] for h in HEROES]

def load(rel):
    with open(os.path.join(ROOT, rel)) as f:
        return json.load(f)

def walk(o):
    yield o
    for c in o.get("children", []):
        yield from walk(c)

def recolour(o, colour):
    for c in o.get("components", []):
        if c["type"] == "MeshFilter":
            c["color"] = [round(colour[0], 3), round(colour[1], 3), round(colour[2], 3), 1]

def hero_body(base, h):
    body = copy.deepcopy(base)
    roles = [(SKIN_PARTS, h["skin"]), (TOP_PARTS, h["top"]), (BOTTOM_PARTS, h["bottom"]), (SHOE_PARTS, h["shoes"])]
    for o in walk(body["root"]):
        o["children"] = [c for c in o.get("children", []) if c.get("name") not in HEAD_WEAR]
        if not o["children"]:
            del o["children"]
        for parts, colour in roles:
            if o.get("name") in parts:
                recolour(o, colour)
    bones = {o["name"]: o for o in walk(body["root"])}
    for bone, kids in h["wear"]:
        bones[bone].setdefault("children", []).extend(kids)
    return body

def bone_path(body, name):
    """The scene path of the body part `name` under the hero's root "Hero"."""
    def find(o, path):
        here = path + "/" + o["name"]
        if o["name"] == name:
            return here
        for c in o.get("children", []):
            p = find(c, here)
            if p:
                return p
        return None
    return find(body["root"], "Hero")

def hero(base, body, h):
    rel_body = "prefabs/hero_%s_body.json" % h["code"]
    out = copy.deepcopy(base)
    for o in walk(out["root"]):
        if o.get("prefab") == "prefabs/hero_001_body.json":
            o["prefab"] = rel_body
    for c in out["root"]["components"]:
        if c["type"] == "HeroController":
            c["idHero"] = h["code"]
            c["codeBody"] = h["code"]
            c["costHero"] = h["cost"]
            c["noteHero"] = h["note"]
            if h.get("sale"):
                c["iconSale"] = h["sale"]
            c["listObjectHide"] = [bone_path(body, n) for n in h["hide"]]
    return out

def board_deck(b):
    w, length = b["size"]
    nose, tail = b["lift"]
    deck, stripe, pads = b["deck"], b["stripe"], b["pads"]
    kids = [box("Deck", (0, 0, 0), (w, 0.1, length), deck),
            box("Nose", (0, 0.07, length / 2 + 0.18), (w, 0.1, 0.45), deck, rot=(-nose, 0, 0)),
            box("Tail", (0, 0.06, -length / 2 - 0.15), (w, 0.1, 0.4), deck, rot=(tail, 0, 0)),
            box("Stripe", (0, 0.06, 0), (0.22, 0.02, length), stripe),
            box("PadFront", (0, -0.09, length * 0.3), (w * 0.55, 0.08, w * 0.55), pads, shape="cylinder"),
            box("PadBack", (0, -0.09, -length * 0.3), (w * 0.55, 0.08, w * 0.55), pads, shape="cylinder"),
            box("Underside", (0, -0.06, 0), (w * 0.78, 0.04, length * 0.85), (0.16, 0.18, 0.24))]
    deco = b["deco"]
    half = w / 2
    if deco == "stars":
        kids += [box("Star%d" % i, (x, 0.06, z), (0.14, 0.02, 0.14), (1.0, 0.95, 0.6), rot=(0, 45, 0))
                 for i, (x, z) in enumerate(((-0.25, 0.5), (0.25, -0.2), (-0.2, -0.6), (0.22, 0.7)))]
    elif deco == "split":
        kids.append(box("Gap", (0, 0.055, 0), (w + 0.02, 0.02, 0.08), BLACK))
    elif deco == "fins":
        kids += [box("Fin" + s, (sx * (half - 0.05), 0.16, -length * 0.35), (0.05, 0.24, 0.4), stripe)
                 for s, sx in (("L", -1), ("R", 1))]
    elif deco == "rails":
        kids += [box("Rail" + s, (sx * half, 0.04, 0), (0.08, 0.08, length), stripe) for s, sx in (("L", -1), ("R", 1))]
    elif deco == "ears":
        kids += [box("Ear" + s, (sx * 0.18, 0.22, length / 2 + 0.3), (0.14, 0.4, 0.06), WHITE, rot=(-30, 0, 0))
                 for s, sx in (("L", -1), ("R", 1))]
    elif deco == "guitar":
        kids += [box("Body", (0, 0.0, -length * 0.18), (w * 1.3, 0.1, length * 0.55), deck, shape="cylinder"),
                 box("Hole", (0, 0.06, -length * 0.1), (0.3, 0.02, 0.3), BLACK, shape="cylinder")]
        kids += [box("String%d" % i, (dx, 0.075, 0.1), (0.02, 0.02, length * 0.9), (0.85, 0.85, 0.9))
                 for i, dx in enumerate((-0.09, -0.03, 0.03, 0.09))]
    elif deco == "wings":
        kids += [box("Wing" + s, (sx * (half + 0.3), 0.02, -0.1), (0.7, 0.04, 0.9), GOLD, rot=(0, sx * 20, sx * 8))
                 for s, sx in (("L", -1), ("R", 1))]
        kids.append(box("Eye", (0, 0.065, 0.4), (0.3, 0.02, 0.16), (0.2, 0.45, 0.85)))
    elif deco == "shell":
        kids.append(box("Shell", (0, 0.09, 0), (w * 0.8, 0.16, length * 0.6), (0.45, 0.7, 0.35), shape="sphere"))
    elif deco == "turbo":
        kids += [box("Jet" + s, (sx * (half - 0.2), 0.08, -length / 2 - 0.2), (0.3, 0.3, 0.5), (0.6, 0.62, 0.66),
                     shape="cylinder", rot=(90, 0, 0)) for s, sx in (("L", -1), ("R", 1))]
        kids += [box("Flame" + s, (sx * (half - 0.2), 0.08, -length / 2 - 0.5), (0.2, 0.2, 0.2), (1.0, 0.7, 0.2),
                     shape="sphere") for s, sx in (("L", -1), ("R", 1))]
    return kids

def board_table(entry):
    """The board's attachment row for every body: the same bone and place."""
    return [dict(entry, codeBody=code) for code in body_codes()]

def board(base, b):
    out = copy.deepcopy(base)
    root = out["root"]
    name = "Board" + b["code"]
    root["name"] = name
    for c in root["components"]:
        if c["type"] == "SkisController":
            c["idSkis"] = b["code"]
            c["costSkis"] = b["cost"]
            c["noteSkis"] = b["note"]
            if b.get("sale"):
                c["iconSale"] = b["sale"]
        if c["type"] == "PlaySparksSkis":
            c["parLeft"] = name + "/SparksLeft"
            c["parRight"] = name + "/SparksRight"
    sparks = [o for o in root["children"] if o["name"].startswith("Sparks")]
    root["children"] = board_deck(b) + sparks
    return out

def voice(low, high, wave):
    """A short two-note call: the hero's own pitch and timbre."""
    layer = lambda start, freq, end, dur: {
        "wave": wave, "start": start, "duration": dur, "freq": freq, "freqEnd": end, "volume": 0.5,
        "lowpass": 5000, "envelope": {"attack": 0.01, "decay": 0.08, "sustain": 0.5, "release": 0.08}}
    return {"volume": 0.6, "layers": [layer(0.0, low, low * 1.06, 0.14), layer(0.16, high, high * 0.94, 0.2)]}

# Hero "001": owned from the start, no badge; its voice.
HERO_001 = {"code": "001", "note": 0, "cost": 0, "voice": (262, 392, "triangle")}

def hero_codes():
    return [HERO_001["code"]] + [h["code"] for h in HEROES]

def board_codes():
    return ["001"] + [b["code"] for b in BOARDS]

def voices():
    """The sound names of the heroes' voices, in catalogue order."""
    return ["voice_" + code for code in hero_codes()]

def back_board(hero_root):
    """The board on the hero's back takes the chosen board's deck: its deck
    adds a swapper (AddChangeMesh) that picks the deck of the chosen code
    among one small deck per board (ChangeMeshHoverboard)."""
    back = [c for c in hero_root["children"] if c["name"] == "BackBoard"][0]
    back["children"] = [c for c in back["children"] if c["name"] not in ("Decks", "MeshSwap")]
    deck = [c for c in back["children"] if c["name"] == "Deck"][0]
    base_w, base_l = 0.5, 1.1  # board "001" on the back: 0.9 x 2.0 in the ride
    decks = [box("Deck001", None, (base_w, 0.06, base_l), (0.19, 0.64, 0.42))]
    for b in BOARDS:
        w, length = b["size"]
        decks.append(box("Deck" + b["code"], None, (base_w * w / 0.9, 0.06, base_l * length / 2.0), b["deck"]))
    entries = [{"id": d["name"][4:], "mesh": "Hero/BackBoard/Decks/" + d["name"]} for d in decks]
    back["children"].append(obj("Decks", children=decks, active=False))
    back["children"].append(obj("MeshSwap", comps=[{"type": "ChangeMeshHoverboard", "listHoverboard": entries}],
                                active=False))
    deck["components"] = [c for c in deck["components"] if c["type"] != "AddChangeMesh"]
    deck["components"].append({"type": "AddChangeMesh", "objectCheck": "Hero/BackBoard/MeshSwap"})

def set_templates(scene):
    """The scene's inactive template copies of every hero and board, and the
    lists of ListCharacterUse that name them in catalogue order."""
    heroes = ["Hero" + code for code in hero_codes()]
    boards = ["Board" + code for code in board_codes()]
    for o in scene["objects"]:
        if o.get("name") == "Templates":
            keep = [c for c in o["children"] if not c["name"].startswith(("Hero", "Board"))]
            o["children"] = ([{"prefab": "prefabs/board_%s.json" % c, "name": "Board" + c} for c in board_codes()] +
                             [{"prefab": "prefabs/hero_%s.json" % c, "name": "Hero" + c} for c in hero_codes()] +
                             keep)
        for c in o.get("components", []):
            if c["type"] == "ListCharacterUse":
                c["listHeroUse"] = ["Templates/" + n for n in heroes]
                c["listSkisUse"] = ["Templates/" + n for n in boards]

def build():
    base_hero = load("prefabs/hero_001.json")
    base_body = load("prefabs/hero_001_body.json")
    base_board = load("prefabs/board_001.json")
    for c in base_hero["root"]["components"]:
        if c["type"] == "HeroController":
            c["idHero"] = HERO_001["code"]
            c["costHero"] = HERO_001["cost"]
            c["noteHero"] = HERO_001["note"]
    back_board(base_hero["root"])
    write("prefabs/hero_001.json", base_hero)
    write("sounds/voice_001.json", voice(*HERO_001["voice"]))
    for h in HEROES:
        body = hero_body(base_body, h)
        write("prefabs/hero_%s_body.json" % h["code"], body)
        write("prefabs/hero_%s.json" % h["code"], hero(base_hero, body, h))
        write("sounds/voice_%s.json" % h["code"], voice(*h["voice"]))
    for c in base_board["root"]["components"]:
        if c["type"] == "ItemAddHero":
            c["setupItem"] = board_table(c["setupItem"][0])
    write("prefabs/board_001.json", base_board)
    for b in BOARDS:
        write("prefabs/board_%s.json" % b["code"], board(base_board, b))

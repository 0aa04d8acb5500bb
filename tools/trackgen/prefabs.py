from lib import *

GRAVEL = (0.5, 0.49, 0.47)
SLEEPER = (0.38, 0.27, 0.2)
RAIL = (0.76, 0.78, 0.82)
WHITE = (0.95, 0.95, 0.93)
GLASS = (0.16, 0.22, 0.32)
LAMP = (1.0, 0.95, 0.6)
DARK = (0.18, 0.18, 0.2)
LANES = (-5, 0, 5)

SHOULDER = (0.55, 0.45, 0.35)  # packed brown gravel beside the ballast bed
FOOTPATH = (0.66, 0.58, 0.47)  # the worn strip the hero runs on
KERB = (0.36, 0.3, 0.26)
VERGE = (0.56, 0.58, 0.4)      # dry grass beyond the kerb
BED_EDGE = 8.0                 # the ballast bed spans x = -8 .. 8
SHOULDER_EDGE = 12.5           # half a lane beyond the outer lanes at x = +-10
# A move outwards from an outer lane ends the run but carries the hero on to
# x = +-15: the verge holds it there, so it does not drop out of sight.
GROUND_EDGE = 16.5

def shoulder(side, length, solid):
    """The ground beside the bed: a gravel shoulder under the outer lane with a
    footpath and a kerb, then a grass verge. `solid` gives it its own collider
    (where no wider collider lies under it)."""
    sign = -1 if side == "L" else 1
    width = SHOULDER_EDGE - BED_EDGE
    x = sign * (BED_EDGE + width / 2)
    comps = mesh("box", (width, 0.4, length), SHOULDER)
    if solid:
        ground_width = GROUND_EDGE - BED_EDGE
        comps.append({"type": "BoxCollider", "size": [ground_width, 0.4, length],
                      "center": [sign * (BED_EDGE + ground_width / 2) - x, 0, 0]})
    verge = GROUND_EDGE - SHOULDER_EDGE
    kids = [box("Footpath", (sign * 10 - x, 0.21, 0), (2.4, 0.02, length), FOOTPATH),
            box("Kerb", (sign * SHOULDER_EDGE - x, 0.23, 0), (0.3, 0.06, length), KERB),
            box("Verge", (sign * (SHOULDER_EDGE + verge / 2) - x, -0.02, 0), (verge, 0.36, length), VERGE)]
    return obj("Shoulder" + side, (x, -0.2, 0), comps, kids, layer="KVR-Terrain" if solid else None)

def ground(length):
    # One collider under the bed and both shoulders: one body per piece.
    wide = 2 * GROUND_EDGE
    kids = [obj("Gravel", (0, -0.2, 0), mesh("box", (16, 0.4, length), GRAVEL) +
                [{"type": "BoxCollider", "size": [wide, 0.4, length]}], layer="KVR-Terrain")]
    kids += [shoulder(side, length, False) for side in "LR"]
    for li, x in enumerate(LANES):  # a darker bed of ballast under each lane
        kids.append(box("Bed%d" % li, (x, 0.01, 0), (3.6, 0.02, length), (0.41, 0.4, 0.39)))
    # Sleepers across all three lanes, then the rails on top of them.
    n = int(length / 2.5)
    for i in range(n):
        z = -length / 2 + 1.25 + i * 2.5
        kids.append(box("Sleeper%d" % i, (0, 0.03, z), (15, 0.1, 0.55), SLEEPER))
    for li, x in enumerate(LANES):
        for side, dx in (("L", -0.75), ("R", 0.75)):
            kids.append(box("Rail%s%d" % (side, li), (x + dx, 0.14, 0), (0.16, 0.18, length), RAIL))
    return {"root": obj("Ground", comps=[BATCH], children=kids)}

def shoulders(length):
    """The ground beside a road of its own (the bonus road's
    collapsing tiles): one collider per side, so nothing holds up the road."""
    return {"root": obj("Shoulders", children=[shoulder(side, length, True) for side in "LR"])}

def train(name, length, color, oncoming=False, ramp=False):
    h = 3.5  # body top; the roof slab tops it at 3.6
    L = length
    kids = [hit("Hit", (0, 1.8, 0), (2.8, 3.6, L),
                barrier_info(0, 0, never=ramp, parent=name))]
    kids.append(box("Under", (0, 0.3, 0), (2.3, 0.6, L - 1.6), DARK))
    kids.append(box("Body", (0, 0.6 + (h - 0.6) / 2, 0), (2.8, h - 0.6, L), color))
    kids.append(box("Windows", (0, 2.45, 0), (2.86, 0.8, L - 2.4), GLASS))
    kids.append(box("Stripe", (0, 1.35, 0), (2.84, 0.22, L - 0.4), WHITE))
    kids.append(box("Roof", (0, 3.55, 0), (2.6, 0.1, L - 0.6), tuple(min(1, c * 0.7 + 0.25) for c in color)))
    for end, z in (("Front", -L / 2 - 0.02), ("Back", L / 2 + 0.02)):
        kids.append(box("Screen" + end, (0, 2.5, z), (2.2, 0.85, 0.06), GLASS))
    lamps = [box("Lamp%d" % i, (dx, 0.95, -L / 2 - 0.04), (0.45, 0.3, 0.06), LAMP) for i, dx in enumerate((-0.9, 0.9))]
    kids.append(obj("Lights", children=lamps))
    length_barrier = L
    if ramp:
        a = math.atan2(3.6, 10.0)
        hyp = math.hypot(3.6, 10.0)
        zc = -L / 2 - 5
        kids.append(hit("RampHit", (0, 1.8 - 0.1 / math.cos(a), zc), (2.8, 0.2, hyp),
                        barrier_info(2, 0, never=True, parent=name), rot=(-math.degrees(a), 0, 0)))
        kids.append(box("Ramp", (0, 1.8, zc), (2.8, 3.6, 10), (0.86, 0.74, 0.3), shape="wedge"))
        kids.append(box("RampStripe", (0, 1.8, zc), (2.9, 0.4, 1.0), DARK, rot=(-math.degrees(a), 0, 0)))
        length_barrier = L + 10
    bc = {"type": "BarrierController", "lengthBarrier": length_barrier, "listLights": name + "/Lights",
          "audioHorn": "horn", "percentPlay": 100}
    if oncoming:
        bc["speedMove"] = -0.3
    return {"root": obj(name, comps=[bc], children=kids)}

def low_barrier():
    red = (0.88, 0.2, 0.18)
    kids = [hit("Hit", (0, 0.55, 0), (2.8, 1.1, 0.4), barrier_info(0, 1, parent="LowBarrier")),
            box("Board", (0, 0.7, 0), (2.8, 0.8, 0.3), red)]
    for i, dx in enumerate((-0.9, 0.0, 0.9)):
        kids.append(box("Stripe%d" % i, (dx, 0.7, 0), (0.35, 0.8, 0.34), WHITE))
    for i, dx in enumerate((-1.2, 1.2)):
        kids.append(box("Foot%d" % i, (dx, 0.15, 0), (0.3, 0.3, 0.9), DARK))
    return {"root": obj("LowBarrier", comps=[{"type": "BarrierController", "lengthBarrier": 0.9}, BATCH],
                        children=kids)}

def high_barrier():
    yellow = (0.95, 0.78, 0.15)
    kids = [hit("Hit", (0, 2.3, 0), (2.8, 1.2, 0.4), barrier_info(0, 1, parent="HighBarrier")),
            box("Beam", (0, 2.3, 0), (2.8, 1.2, 0.3), yellow)]
    for i, dx in enumerate((-0.95, 0.0, 0.95)):
        kids.append(box("Stripe%d" % i, (dx, 2.3, 0), (0.35, 1.2, 0.34), DARK))
    for i, dx in enumerate((-1.45, 1.45)):
        kids.append(box("Post%d" % i, (dx, 1.45, 0), (0.2, 2.9, 0.2), (0.6, 0.6, 0.62)))
    return {"root": obj("HighBarrier", comps=[{"type": "BarrierController", "lengthBarrier": 0.4}, BATCH],
                        children=kids)}

def slow_barrier():
    orange = (0.98, 0.5, 0.12)
    kids = [hit("Hit", (0, 0.3, 0), (2.8, 0.6, 0.8), barrier_info(3, 1, parent="SlowBarrier")),
            box("Plank", (0, 0.45, 0), (2.6, 0.2, 0.25), WHITE)]
    for i, dx in enumerate((-1.1, 0.0, 1.1)):
        kids.append(box("Cone%d" % i, (dx, 0.35, 0), (0.45, 0.7, 0.45), orange, shape="cylinder"))
    return {"root": obj("SlowBarrier", comps=[{"type": "BarrierController", "lengthBarrier": 0.8}, BATCH],
                        children=kids)}

def side_wall(length, left):
    name = "WallLeft" if left else "WallRight"
    x = -8.0 if left else 8.0
    kids = [hit("Hit", (0, 1.5, 0), (0.6, 3.0, length),
                barrier_info(2, 1, wallL=left, wallR=not left, skis=True, never=True)),
            box("Wall", (0, 1.5, 0), (0.6, 3.0, length), (0.7, 0.68, 0.64)),
            box("Cap", (0, 3.05, 0), (0.8, 0.1, length), (0.55, 0.53, 0.5)),
            box("Band", (0.32 if left else -0.32, 1.1, 0), (0.04, 0.3, length - 1), (0.95, 0.75, 0.2))]
    return {"root": obj(name, (x, 0, 0), comps=[BATCH], children=kids)}

def tunnel(length):
    kids = []
    for side, x in (("L", -8.3), ("R", 8.3)):
        kids.append(hit("Wall" + side + "Hit", (x, 4, 0), (0.6, 8, length),
                        barrier_info(2, 1, wallL=(side == "L"), wallR=(side == "R"), skis=True, never=True)))
        kids.append(box("Wall" + side, (x, 4, 0), (0.6, 8, length), (0.5, 0.48, 0.46)))
    kids.append(box("Roof", (0, 8.5, 0), (17.2, 1.0, length), (0.42, 0.4, 0.4)))
    for end, z in (("Front", -length / 2), ("Back", length / 2)):
        kids.append(box("Portal" + end, (0, 9.5, z), (19, 3, 0.8), (0.62, 0.38, 0.3)))
        for side, x in (("L", -8.9), ("R", 8.9)):  # clear of the outer lanes
            kids.append(box("Pillar" + end + side, (x, 4.5, z), (1.0, 9, 1.0), (0.62, 0.38, 0.3)))
    for i, z in enumerate(range(-int(length / 2) + 5, int(length / 2), 10)):
        kids.append(box("Lamp%d" % i, (0, 7.95, z), (3, 0.1, 0.5), LAMP))
    return {"root": obj("Tunnel", comps=[BATCH], children=kids)}

def marker(kind, name):
    return {"root": obj(name, comps=[{"type": "ItemInformation", "typeItem": kind},
                                     {"type": "BoxCollider", "isTrigger": True, "size": [15, 6, 1]}])}

def coin_mesh():
    return obj("Mesh", children=[
        box("Disc", None, (1.0, 0.16, 1.0), (1.0, 0.8, 0.12), shape="cylinder", rot=(90, 0, 0))])

def coin():
    return {"root": obj("Coin", comps=[
        {"type": "ItemInformation", "typeItem": 0, "meshShow": "Coin/Mesh", "speedRotate": 180},
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.7}], children=[coin_mesh()])}

def coin_line(name, points):
    kids = [place("coin", "Coin%d" % i, p) for i, p in enumerate(points)]
    return {"root": obj(name, children=kids)}

def pickup(kind, name, body, accent):
    model = obj("Mesh", children=[box("Box", None, (1.1, 1.1, 1.1), body),
                                  box("Band", None, (1.16, 0.3, 1.16), accent),
                                  box("Mark", (0, 0.4, 0), (0.5, 0.5, 1.2), accent)])
    return {"root": obj(name, (0, 1.1, 0), comps=[
        {"type": "ItemInformation", "typeItem": kind, "meshShow": name + "/Mesh", "speedRotate": 90},
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.9}], children=[model])}

def key():
    model = obj("Mesh", children=[
        box("Ring", (0, 0.45, 0), (0.7, 0.2, 0.7), (0.35, 0.75, 1.0), shape="cylinder", rot=(90, 0, 0)),
        box("Stem", (0, -0.1, 0), (0.18, 0.9, 0.18), (0.35, 0.75, 1.0)),
        box("Bit", (0.2, -0.45, 0), (0.35, 0.15, 0.18), (0.35, 0.75, 1.0))])
    return {"root": obj("Key", (0, 1.2, 0), comps=[
        {"type": "ItemInformation", "typeItem": 1, "meshShow": "Key/Mesh", "speedRotate": 120},
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.8}], children=[model])}

def trampoline():
    kids = [box("Frame", (0, 0.3, 0), (2.6, 0.6, 2.6), (0.2, 0.45, 0.85)),
            box("Mat", (0, 0.62, 0), (2.1, 0.06, 2.1), (0.95, 0.3, 0.3))]
    for i, (dx, dz) in enumerate(((-1.1, -1.1), (1.1, -1.1), (-1.1, 1.1), (1.1, 1.1))):
        kids.append(box("Spring%d" % i, (dx, 0.7, dz), (0.2, 0.25, 0.2), RAIL, shape="cylinder"))
    return {"root": obj("Trampoline", comps=[
        {"type": "ItemInformation", "typeItem": 5},
        {"type": "BoxCollider", "isTrigger": True, "size": [2.6, 1.4, 2.6], "center": [0, 0.7, 0]}], children=kids)}

def balloon():
    kids = [box("Envelope", (0, 3.4, 0), (2.4, 2.8, 2.4), (0.92, 0.28, 0.35), shape="sphere"),
            box("Band", (0, 3.4, 0), (2.45, 0.5, 2.45), (1.0, 0.85, 0.3), shape="cylinder"),
            box("Basket", (0, 0.9, 0), (1.0, 0.8, 1.0), (0.6, 0.42, 0.25))]
    for i, dx in enumerate((-0.4, 0.4)):
        kids.append(box("Rope%d" % i, (dx, 1.7, 0), (0.05, 1.2, 0.05), DARK))
    return {"root": obj("Balloon", comps=[
        {"type": "ItemInformation", "typeItem": 12},
        {"type": "BoxCollider", "isTrigger": True, "size": [2, 3, 2], "center": [0, 1.5, 0]}], children=kids)}

def road_gate():
    purple = (0.62, 0.3, 0.9)
    kids = [box("PostL", (-1.5, 2.0, 0), (0.35, 4.0, 0.35), purple),
            box("PostR", (1.5, 2.0, 0), (0.35, 4.0, 0.35), purple),
            box("Top", (0, 4.1, 0), (3.4, 0.5, 0.4), purple),
            box("Glow", (0, 2.0, 0.05), (2.6, 3.8, 0.05), (0.95, 0.85, 1.0))]
    return {"root": obj("RoadGate", comps=[
        {"type": "ItemInformation", "typeItem": 16},
        {"type": "BoxCollider", "isTrigger": True, "size": [2.6, 3.8, 0.6], "center": [0, 1.9, 0]}], children=kids)}

def bonus_box():
    model = obj("Mesh", children=[box("Box", None, (1.2, 1.2, 1.2), (0.95, 0.3, 0.55)),
                                  box("Ribbon", None, (0.3, 1.26, 1.26), (1.0, 0.85, 0.3)),
                                  box("Ribbon2", None, (1.26, 1.26, 0.3), (1.0, 0.85, 0.3))])
    return {"root": obj("BonusBox", (0, 1.2, 0), comps=[
        {"type": "ItemInformation", "typeItem": 17, "meshShow": "BonusBox/Mesh", "speedRotate": 90},
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.9}], children=[model])}

def platform(length):
    """A station platform beside the track with a canopy."""
    kids = [box("Deck", (0, 0.5, 0), (5, 1.0, length), (0.78, 0.74, 0.68)),
            box("Edge", (2.45, 1.02, 0), (0.3, 0.05, length), (0.98, 0.85, 0.2)),
            box("Canopy", (0, 4.6, 0), (4.4, 0.25, length * 0.7), (0.3, 0.5, 0.62))]
    for i, z in enumerate((-length * 0.3, 0, length * 0.3)):
        kids.append(box("Pillar%d" % i, (0, 2.8, z), (0.3, 3.5, 0.3), (0.85, 0.85, 0.88)))
    # On the canopy's track side, high enough to be seen over the verge.
    kids.append(box("SignPost", (1.8, 6.0, 0), (0.2, 2.6, 0.2), (0.85, 0.85, 0.88)))
    kids.append(pinwheel("Pinwheel", (1.8, 7.6, -0.2), [(0.95, 0.35, 0.3), (0.98, 0.8, 0.2), (0.3, 0.6, 0.95),
                                                      (0.35, 0.8, 0.45)]))
    return {"root": obj("Platform", children=kids)}

def city_block(name, w, h, d, color):
    kids = [box("Block", (0, h / 2, 0), (w, h, d), color),
            box("Top", (0, h + 0.3, 0), (w * 0.6, 0.6, d * 0.6), tuple(c * 0.8 for c in color))]
    for i in range(int(h // 4)):
        kids.append(box("Windows%d" % i, (0, 2.5 + i * 4, 0), (w + 0.06, 1.2, d + 0.06), GLASS))
    return {"root": obj(name, children=kids)}

def bonus_tile():
    """A collapsing section of the bonus road, one lane wide; a display so its
    piece puts it back in place when laid again."""
    tile_color = (0.98, 0.78, 0.25)
    kids = [obj("Top", (0, -0.2, 0), mesh("box", (4.6, 0.4, 9.8), tile_color) +
                [{"type": "BoxCollider", "size": [4.6, 0.4, 9.8]},
                 {"type": "BonusRoadDown", "parentTran": "BonusTile", "percentPlay": 30}], layer="KVR-Terrain"),
            box("Under", (0, -0.9, 0), (4.0, 1.0, 9.4), (0.8, 0.45, 0.2)),
            box("Lines", (0, 0.01, 0), (0.3, 0.02, 9.0), WHITE)]
    return {"root": obj("BonusTile", comps=[{"type": "BarrierController", "lengthBarrier": 10}], children=kids)}

PICKUPS = {  # kind: (file, name, body, accent)
    2: ("sneaker", "Sneaker", (0.3, 0.8, 0.35), WHITE),
    3: ("magnet", "Magnet", (0.9, 0.2, 0.2), (0.85, 0.85, 0.9)),
    4: ("jetpack", "Jetpack", (0.95, 0.55, 0.15), DARK),
    6: ("xpoint", "XPoint", (0.6, 0.3, 0.85), (1.0, 0.85, 0.3)),
    7: ("hoverboard", "Hoverboard", (0.2, 0.8, 0.85), (0.95, 0.35, 0.55)),
    11: ("hoverbike", "Hoverbike", (0.2, 0.35, 0.85), (0.95, 0.95, 0.3)),
    10: ("mystery_box", "MysteryBox", (0.55, 0.35, 0.2), (1.0, 0.8, 0.2)),
}

def build():
    write("prefabs/track/ground_30.json", ground(30))
    write("prefabs/track/ground_60.json", ground(60))
    write("prefabs/track/shoulders_30.json", shoulders(30))
    write("prefabs/track/train.json", train("Train", 20, (0.82, 0.24, 0.2)))
    write("prefabs/track/train_blue.json", train("Train", 20, (0.22, 0.45, 0.8)))
    write("prefabs/track/train_long.json", train("Train", 40, (0.26, 0.62, 0.42)))
    write("prefabs/track/train_oncoming.json", train("Train", 20, (0.95, 0.7, 0.18), oncoming=True))
    write("prefabs/track/train_ramp.json", train("Train", 20, (0.3, 0.58, 0.75), ramp=True))
    write("prefabs/track/train_ramp_long.json", train("Train", 40, (0.72, 0.35, 0.62), ramp=True))
    write("prefabs/track/barrier_low.json", low_barrier())
    write("prefabs/track/barrier_high.json", high_barrier())
    write("prefabs/track/barrier_slow.json", slow_barrier())
    write("prefabs/track/wall_left.json", side_wall(60, True))
    write("prefabs/track/wall_right.json", side_wall(60, False))
    write("prefabs/track/tunnel.json", tunnel(60))
    write("prefabs/track/tunnel_start.json", marker(18, "TunnelStart"))
    write("prefabs/track/tunnel_end.json", marker(19, "TunnelEnd"))
    write("prefabs/track/coin.json", coin())
    write("prefabs/track/coins_line.json", coin_line("CoinsLine", [(0, 1.0, -10.5 + 3 * i) for i in range(8)]))
    arc = []
    for i in range(7):  # over a low barrier at the middle of the arc
        t = (i - 3) / 3.0
        arc.append((0, 1.0 + 2.4 * (1 - t * t), 3.0 * (i - 3)))
    write("prefabs/track/coins_arc.json", coin_line("CoinsArc", arc))
    write("prefabs/track/coins_roof.json", coin_line("CoinsRoof", [(0, 4.6, -8 + 2.8 * i) for i in range(7)]))
    # Placed at the foot of a ramp: up the slope, then along the roof.
    ramp = [(0, 1.0 + 3.6 * (1 + 2.2 * i) / 10.0, 1 + 2.2 * i) for i in range(5)] + \
        [(0, 4.6, 12 + 3 * i) for i in range(4)]
    write("prefabs/track/coins_ramp.json", coin_line("CoinsRamp", ramp))
    for kind, (f, name, body, accent) in PICKUPS.items():
        write("prefabs/track/item_%s.json" % f, pickup(kind, name, body, accent))
    write("prefabs/track/item_key.json", key())
    write("prefabs/track/item_bonus_box.json", bonus_box())
    write("prefabs/track/trampoline.json", trampoline())
    write("prefabs/track/balloon.json", balloon())
    write("prefabs/track/road_gate.json", road_gate())
    write("prefabs/track/platform.json", platform(30))
    write("prefabs/track/bonus_tile.json", bonus_tile())
    blocks = [("block_tall", 10, 28, 10, (0.74, 0.7, 0.66)), ("block_mid", 12, 16, 12, (0.58, 0.66, 0.76)),
              ("block_low", 14, 9, 10, (0.84, 0.76, 0.6))]
    for f, w, h, d, c in blocks:
        write("prefabs/track/%s.json" % f, city_block("Block", w, h, d, c))

if __name__ == "__main__":
    build()

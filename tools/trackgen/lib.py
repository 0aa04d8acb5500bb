import json, math, os

# The content folder of this checkout (tools/trackgen/ -> content/).
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))

def r3(v):
    return [round(float(x), 4) for x in v]

def col(c):
    return [round(c[0], 3), round(c[1], 3), round(c[2], 3), 1]

def mesh(shape, size, color):
    return [{"type": "MeshFilter", "shape": shape, "size": r3(size), "color": col(color)},
            {"type": "MeshRenderer"}]

# Parts that only ever move, show and hide together are merged into one shape
# per material when the pools are built.
BATCH = {"type": "StaticBatch"}

def obj(name, pos=None, comps=None, children=None, layer=None, rot=None, scale=None, active=None):
    o = {"name": name}
    if layer: o["layer"] = layer
    if active is not None: o["active"] = active
    if pos is not None: o["position"] = r3(pos)
    if rot is not None: o["rotation"] = r3(rot)
    if scale is not None: o["scale"] = r3(scale)
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o

def box(name, pos, size, color, shape="box", rot=None, extra=None, children=None, layer=None):
    return obj(name, pos, mesh(shape, size, color) + (extra or []), children, layer, rot)

def place(prefab, name, pos, comps=None, children=None, active=None):
    o = {"prefab": "prefabs/track/" + prefab + ".json", "name": name, "position": r3(pos)}
    if active is not None: o["active"] = active
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o

def barrier_info(typeBarrier=0, typeFalling=1, wallL=False, wallR=False, skis=False, never=False, parent=None):
    c = {"type": "BarrierInformation", "typeBarrier": typeBarrier, "typeFalling": typeFalling}
    if wallL: c["isWallLeft"] = True
    if wallR: c["isWallRight"] = True
    if skis: c["supportSkis"] = True
    if never: c["neverDestroy"] = True
    if parent: c["parentBarrier"] = parent
    return c

def hit(name, pos, size, info, rot=None):
    """A barrier collider: a unit box scaled to the barrier's size, so the
    hero's face test (scale y) sees the real height."""
    return obj(name, pos, [{"type": "BoxCollider", "size": [1, 1, 1]}, info],
               layer="KVR-Barrier", rot=rot, scale=size)

def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")

REF_KEYS = ("listLights", "parentBarrier", "meshShow", "parentTran", "objectOther")

def inline(prefab, name, path, pos, override_type, override):
    """The prefab's tree written out in place, for a placement whose own fields
    refer to objects of the outer file (a placement resolves references only
    inside the prefab)."""
    import copy
    data = json.load(open(os.path.join(ROOT, "prefabs/track/%s.json" % prefab)))
    root = copy.deepcopy(data["root"])
    old = root["name"]
    def fix(o):
        for c in o.get("components", []):
            for k in REF_KEYS:
                v = c.get(k)
                if isinstance(v, str) and (v == old or v.startswith(old + "/")):
                    c[k] = path + v[len(old):]
        for ch in o.get("children", []):
            if "prefab" in ch:
                raise ValueError("nested placement cannot be inlined")
            fix(ch)
    fix(root)
    root["name"] = name
    root["position"] = r3(pos)
    for c in root.get("components", []):
        if c["type"] == override_type:
            c.update(override)
    return root

# Shapes that change on their own stay out of their piece's merged scenery.
def own_mesh(shape, size, color, material=None):
    r = {"type": "MeshRenderer", "staticBatching": False}
    if material: r["material"] = material
    return [{"type": "MeshFilter", "shape": shape, "size": r3(size), "color": col(color)}, r]

def traffic_light(name, pos):
    """A signal on a mast facing the track's runners: a dark housing and a
    lamp that changes red, green, yellow every 5 to 10 seconds."""
    lamp = obj("Lamp", (0, 0, -0.26), own_mesh("box", (0.45, 0.45, 0.06), (1, 1, 1), "light_red") +
               [{"type": "ChangeLightFence", "lightRed": "light_red", "lightGreen": "light_green",
                 "lightYellow": "light_yellow"}])
    return obj(name, pos, mesh("box", (0.7, 1.5, 0.45), (0.14, 0.14, 0.16)), [lamp])

def pinwheel(name, pos, colors):
    """A sign that spins about the track's direction, seen face-on."""
    blades = [obj("Blade%d" % i, None, own_mesh("box", (0.4, 3.2, 0.08), c), rot=(0, 0, 45 * i))
              for i, c in enumerate(colors)]
    return obj(name, pos, [{"type": "RotateQuads", "speedRotate": 100}], blades)

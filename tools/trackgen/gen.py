# Writes the track's content: the reusable track prefabs (content/prefabs/track/),
# the power-up models the hero wears (content/prefabs/items/, worn.py),
# the police car of the menu (content/prefabs/police_car.json, police_car.py),
# the heroes, their voices and the boards (heroes.py) with their templates in
# content/scenes/main_game.json, the hero and board page (hero_page.py),
# the mission item and challenge letter models (goals.py),
# the terrain pieces (content/pieces/), and the scenes' code lists in
# content/scenes/loading.json and the normal/bonus scene indices in
# content/scenes/main_game.json. Pieces are described in define.py, prefabs in
# prefabs.py. Run: python3 tools/trackgen/gen.py (then make test: the content
# checker reads what it wrote).
import glob, json, os, random, sys
sys.path.insert(0, os.path.dirname(__file__))
import police_car
import goals
import prefabs
import worn
import heroes
import hero_page
from lib import ROOT, write
from define import pieces

MIN_SCENE = 2760  # > 60 s at the top speed: 30 * (1.5 + 0.001) * 60 = 2701.8 units

def scenes(all_pieces):
    by = {p.code: p for p in all_pieces}
    easy = ["A01", "A02", "A03", "A19", "M01", "M02"]
    mid = ["A%02d" % i for i in range(4, 19)]
    hard = ["T%02d" % i for i in range(1, 12)] + ["W01", "W02", "P01", "P02"]
    out = []
    for s in range(4):
        rng = random.Random(100 + s)
        codes = ["M01", "A01", "A02", "A19"] if s % 2 == 0 else ["M02", "A03", "A01", "A19"]
        length = sum(by[c].length for c in codes)
        deck = []
        k = 0
        while length < MIN_SCENE:
            if not deck:
                deck = mid + hard
                rng.shuffle(deck)
            c = easy[rng.randrange(len(easy))] if k % 5 == 4 else deck.pop()
            if c == codes[-1]:
                continue
            codes.append(c)
            length += by[c].length
            k += 1
        out.append((codes, length))
    bonus = [["B01", "B03", "B02", "B04", "B03", "B02", "B04", "B05"],
             ["B01", "B02", "B03", "B04", "B02", "B03", "B04", "B03", "B02", "B05"]]
    for b in bonus:
        out.append((b, sum(by[c].length for c in b)))
    return out

def main():
    prefabs.build()
    worn.build()
    police_car.build()
    heroes.build()
    hero_page.build()
    goals.build()
    ps = pieces()
    keep = set()
    for p in ps:
        rel = "pieces/%s.json" % p.code.lower()
        write(rel, p.build())
        keep.add(os.path.join(ROOT, rel))
    for f in glob.glob(os.path.join(ROOT, "pieces/*.json")):
        if f not in keep:
            os.remove(f)
    sc = scenes(ps)
    for i, (codes, length) in enumerate(sc):
        print("scene %d: %d pieces, %d units" % (i, len(codes), length))
    print("instances:", sum(len(c) for c, _ in sc))

    loading = os.path.join(ROOT, "scenes/loading.json")
    d = json.load(open(loading))
    for o in d["objects"]:
        for c in o.get("components", []):
            if c["type"] == "CreatePoolTerrains":
                c["listTypeTerrainFiles"] = ["pieces/%s.json" % p.code.lower() for p in ps]
                c["listSceneTerrain"] = [{"listTerrain": codes} for codes, _ in sc]
    with open(loading, "w") as f:
        json.dump(d, f, indent=1, ensure_ascii=False); f.write("\n")

    main_game = os.path.join(ROOT, "scenes/main_game.json")
    d = json.load(open(main_game))
    for o in d["objects"]:
        for c in o.get("components", []):
            if c["type"] == "TerrainController":
                c["listIndexScenesNormal"] = [0, 1, 2, 3]
                c["listIndexScenesBonus"] = [4, 5]
    heroes.set_templates(d)
    with open(main_game, "w") as f:
        json.dump(d, f, indent=1, ensure_ascii=False); f.write("\n")

main()

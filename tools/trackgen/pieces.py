from lib import *

LANE = {"L": -5, "M": 0, "R": 5}

class Piece:
    def __init__(self, code, length, menu=False, ran=None, percent=0, bonus=False):
        self.code, self.length, self.menu, self.ran, self.percent, self.bonus = code, length, menu, ran or [], percent, bonus
        self.name = "Piece" + code
        self.displays, self.insteads, self.coins, self.coin_insteads, self.side, self.structure = [], [], [], [], [], []
        self.n = 0

    def path(self, *parts):
        return "/".join((self.name,) + parts)

    def uid(self, base):
        self.n += 1
        return "%s%d" % (base, self.n)

    # Displays -----------------------------------------------------------
    def barrier(self, prefab, lane, z, percent=100, other=None, group=None, **over):
        comp = dict(over)
        if percent != 100: comp["percentShow"] = percent
        if other: comp["objectOther"] = other
        name = self.uid(prefab.split("_")[0].title())
        if other:
            o = inline(prefab, name, self.path("Displays", name), (LANE[lane], 0, z), "BarrierController", comp)
        else:
            o = place(prefab, name, (LANE[lane], 0, z), [dict(type="BarrierController", **comp)] if comp else None)
        (group if group is not None else self.displays).append(o)
        return o

    def item(self, prefab, lane, z, percent=100, other=None, group=None, y=None):
        comp = {}
        if percent != 100: comp["percentShow"] = percent
        if other: comp["objectOther"] = other
        pos = (LANE[lane], y if y is not None else (1.1 if prefab.startswith("item_") else 0), z)
        if prefab == "item_key" and y is None: pos = (LANE[lane], 1.2, z)
        name = self.uid(prefab.replace("item_", "").title().replace("_", ""))
        if other:
            o = inline(prefab, name, self.path("Displays", name), pos, "ItemInformation", comp)
        else:
            o = place(prefab, name, pos, [dict(type="ItemInformation", **comp)] if comp else None)
        (group if group is not None else self.displays).append(o)
        return o

    def coin_line(self, prefab, lane, z, y=0, group=None):
        o = place(prefab, self.uid("Coins"), (LANE[lane], y, z))
        (group if group is not None else self.coins).append(o)
        return o

    def tunnel(self):
        self.structure.append(place("tunnel", "Tunnel", (0, 0, 0)))
        self.item("tunnel_start", "M", -self.length / 2 + 1)
        self.item("tunnel_end", "M", self.length / 2 - 1)

    def walls(self):
        self.structure.append(place("wall_left", "WallLeft", (-8, 0, 0)))
        self.structure.append(place("wall_right", "WallRight", (8, 0, 0)))

    # Scenery --------------------------------------------------------------
    def scenery(self, kind):
        L = self.length
        if kind == "platform":
            for i in range(int(L // 30)):
                z = -L / 2 + 15 + 30 * i
                # Beyond the verges, the yellow edge towards the track.
                self.side.append(place("platform", "PlatformL%d" % i, (-19.5, 0, z)))
                right = place("platform", "PlatformR%d" % i, (19.5, 0, z))
                right["rotation"] = [0, 180, 0]
                self.side.append(right)
        elif kind == "city":
            blocks = ["block_tall", "block_mid", "block_low"]
            for i in range(int(L // 15)):
                z = -L / 2 + 7.5 + 15 * i
                self.side.append(place(blocks[i % 3], "BlockL%d" % i, (-25 - 2 * (i % 2), 0, z)))
                self.side.append(place(blocks[(i + 1) % 3], "BlockR%d" % i, (25 + 2 * ((i + 1) % 2), 0, z)))
        elif kind == "fence":
            for side, x in (("L", -16.8), ("R", 16.8)):  # beyond the verges
                self.side.append(box("Fence" + side, (x, 0.9, 0), (0.12, 0.12, L), (0.85, 0.85, 0.88)))
                for i in range(int(L // 10)):
                    self.side.append(box("Post%s%d" % (side, i), (x, 0.6, -L / 2 + 5 + 10 * i), (0.25, 1.2, 0.25),
                                         (0.55, 0.55, 0.58)))
                for i in range(int(L // 30)):
                    z = -L / 2 + 15 + 30 * i
                    self.side.append(box("Mast%s%d" % (side, i), (x + (0.8 if x > 0 else -0.8), 3.5, z),
                                         (0.3, 7, 0.3), (0.4, 0.42, 0.45)))
                    self.side.append(box("Lamp%s%d" % (side, i), (x + (0.2 if x > 0 else -0.2), 6.9, z),
                                         (1.2, 0.25, 0.5), (0.95, 0.92, 0.7)))
                    # A signal on the verge, where the chase camera sees it.
                    sx = 13.8 if x > 0 else -13.8
                    self.side.append(box("SignalPost%s%d" % (side, i), (sx, 1.9, z + 7), (0.2, 3.8, 0.2),
                                         (0.3, 0.31, 0.33)))
                    self.side.append(traffic_light("Signal%s%d" % (side, i), (sx, 4.3, z + 7)))
        elif kind == "bonus":
            for side, x in (("L", -7.9), ("R", 7.9)):
                self.side.append(box("Rail" + side, (x, 0.5, 0), (0.3, 0.3, L), (1.0, 0.9, 0.55)))
                for i in range(int(L // 10)):
                    self.side.append(box("Glow%s%d" % (side, i), (x, 0.2, -L / 2 + 5 + 10 * i), (0.5, 1.0, 0.5),
                                         (0.95, 0.45, 0.85), shape="cylinder"))

    def build(self):
        if self.bonus:
            ground = [place("shoulders_%d" % self.length, "Shoulders", (0, 0, 0))]
            for i in range(int(self.length // 10)):
                for lane in "LMR":
                    self.displays.append(place("bonus_tile", "Tile%s%d" % (lane, i),
                                               (LANE[lane], 0, -self.length / 2 + 5 + 10 * i)))
        else:
            ground = [place("ground_%d" % self.length, "Ground", (0, 0, 0))]
        info = {"type": "TerrainInformation", "codeTerrain": self.code, "lengthTerrain": self.length,
                "supportMenu": self.menu,
                "containDisplays": self.path("Displays"), "containInsteads": self.path("Insteads"),
                "coinDisplays": self.path("CoinDisplays"), "coinInsteads": self.path("CoinInsteads"),
                "objectTwoSide": self.path("TwoSide")}
        if self.ran:
            info["listTerrainRan"] = self.ran
            info["percentRan"] = self.percent
        kids = ground + self.structure + [
            obj("Displays", children=self.displays or None),
            obj("Insteads", children=self.insteads or None),
            obj("CoinDisplays", children=self.coins or None),
            obj("CoinInsteads", children=self.coin_insteads or None),
            obj("TwoSide", comps=[BATCH] if self.side else None, children=self.side or None)]
        return {"root": obj(self.name, comps=[info], children=kids)}

    def other(self, *parts):
        return self.path(*parts)

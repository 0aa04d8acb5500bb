from pieces import *

def coins_instead(p, name, lane, z, prefab="coins_line", y=0):
    p.insteads.append(place(prefab, name, (LANE[lane], y, z)))
    return p.path("Insteads", name)

def barrier_instead(p, prefab, name, lane, z):
    p.insteads.append(place(prefab, name, (LANE[lane], 0, z)))
    return p.path("Insteads", name)

def item_instead(p, prefab, name, lane, z, y=1.1):
    p.insteads.append(place(prefab, name, (LANE[lane], y, z)))
    return p.path("Insteads", name)

def pieces():
    out = []
    def new(*a, **k):
        p = Piece(*a, **k); out.append(p); return p

    # Straight track, menu pieces ------------------------------------------
    p = new("A01", 30, menu=True, ran=["A19"], percent=30); p.scenery("fence")
    p.coin_line("coins_line", "M", 0)
    p = new("A02", 30, menu=True); p.scenery("platform")
    p.coin_line("coins_line", "L", 0); p.coin_line("coins_line", "R", 0)
    p.item("item_letter", "M", -6)
    for z in (2, 6, 10): p.item("item_mission", "M", z)
    p = new("A03", 30, menu=True); p.scenery("city")
    p.coin_line("coins_line", "M", 0); p.item("item_key", "L", 8, percent=30)
    for z in (-10, -6, -2): p.item("item_mission", "R", z)
    p.item("item_letter", "R", 4)
    # Jump and roll barriers -------------------------------------------------
    p = new("A04", 30); p.scenery("fence")
    p.barrier("barrier_low", "L", 5); p.barrier("barrier_low", "M", 5)
    p.coin_line("coins_arc", "L", 5); p.coin_line("coins_line", "R", 0)
    p = new("A05", 30); p.scenery("city")
    p.barrier("barrier_high", "M", 5); p.barrier("barrier_high", "R", 5)
    p.coin_line("coins_line", "M", 0, y=-0.2)
    p.item("item_letter", "L", 0); p.item("item_mission", "L", 8)
    p = new("A06", 30); p.scenery("fence")  # a full row, every lane jumpable or rollable
    p.barrier("barrier_low", "L", 2); p.barrier("barrier_high", "M", 2); p.barrier("barrier_low", "R", 2)
    p.coin_line("coins_arc", "L", 2); p.coin_line("coins_line", "M", 0, y=-0.2)
    # Slow-down obstacles ----------------------------------------------------
    p = new("A07", 30); p.scenery("platform")
    p.barrier("barrier_slow", "L", -2); p.barrier("barrier_slow", "R", -2)
    p.coin_line("coins_line", "M", 0)
    p.item("item_mission", "L", 8); p.item("item_letter", "R", 8)
    p = new("A08", 30); p.scenery("fence")
    p.barrier("barrier_slow", "M", 4); p.barrier("barrier_low", "R", 8)
    p.coin_line("coins_line", "L", 0); p.coin_line("coins_arc", "R", 8)
    # Barriers that may give way --------------------------------------------
    p = new("A09", 30); p.scenery("city")
    p.barrier("barrier_low", "M", 3, percent=50, other=coins_instead(p, "CoinsMid", "M", 0))
    p.barrier("barrier_high", "L", 6, percent=60, other=barrier_instead(p, "barrier_low", "LowLeft", "L", 6))
    p.coin_line("coins_line", "R", 0)
    # Pick-ups ----------------------------------------------------------------
    p = new("A10", 30); p.scenery("fence")
    p.item("item_sneaker", "M", 0, percent=60, other=coins_instead(p, "CoinsAlt", "M", 0))
    p.coin_line("coins_line", "L", 0); p.coin_line("coins_line", "R", 0)
    p = new("A11", 30); p.scenery("platform")
    p.item("item_magnet", "M", -4); p.coin_line("coins_line", "L", 2); p.coin_line("coins_line", "R", 2)
    for z in (4, 8): p.item("item_mission", "M", z)
    p = new("A12", 30); p.scenery("city")
    p.item("item_jetpack", "M", 0, percent=70, other=item_instead(p, "item_key", "KeyAlt", "M", 0, 1.2))
    p.barrier("barrier_low", "L", 6); p.barrier("barrier_low", "R", 6)
    p = new("A13", 30); p.scenery("fence")
    p.item("item_hoverboard", "L", 2); p.item("item_xpoint", "R", 6); p.coin_line("coins_line", "M", 0)
    p = new("A14", 30); p.scenery("platform")
    p.item("item_hoverbike", "M", 0, percent=50, other=coins_instead(p, "CoinsAlt", "M", 0))
    p.item("item_mystery_box", "L", 6); p.coin_line("coins_line", "R", 0)
    p = new("A15", 30); p.scenery("fence")  # the trampoline clears the row behind it
    p.item("trampoline", "M", -8)
    p.barrier("barrier_low", "L", 8); p.barrier("barrier_low", "M", 8); p.barrier("barrier_low", "R", 8)
    p.coin_line("coins_arc", "M", 8); p.coin_line("coins_arc", "L", 8)
    p = new("A16", 30); p.scenery("city")
    p.item("balloon", "M", 5, percent=50, other=coins_instead(p, "CoinsAlt", "M", 0))
    p.coin_line("coins_line", "L", 0)
    p.item("item_letter", "R", -4)
    for z in (2, 6, 10): p.item("item_mission", "R", z)
    p = new("A17", 30); p.scenery("platform")
    p.item("road_gate", "M", 6, percent=60, other=coins_instead(p, "CoinsAlt", "M", 0))
    p.coin_line("coins_line", "L", 0); p.coin_line("coins_line", "R", 0)
    p = new("A18", 30); p.scenery("fence")
    p.barrier("barrier_low", "R", -4); p.barrier("barrier_high", "R", 8)
    p.coin_line("coins_arc", "R", -4); p.coin_line("coins_line", "M", 0)
    p.item("item_key", "L", 4, percent=25)
    p = new("A19", 30, menu=True); p.scenery("city")  # alternative of A01
    p.item("item_mystery_box", "M", 4); p.coin_line("coins_line", "L", 0); p.coin_line("coins_line", "R", 0)
    p.item("item_letter", "M", -6)
    # Trains ----------------------------------------------------------------
    p = new("T01", 60, ran=["T03"], percent=35); p.scenery("fence")
    p.barrier("train", "L", 10); p.coin_line("coins_line", "M", 5); p.coin_line("coins_roof", "L", 10)
    p = new("T02", 60); p.scenery("city")
    p.barrier("train", "L", 0); p.barrier("train_blue", "R", 15)
    p.coin_line("coins_line", "M", 0); p.coin_line("coins_line", "M", 21)
    p = new("T03", 60); p.scenery("platform")
    p.barrier("train_blue", "L", 10); p.barrier("train", "M", 10)
    p.coin_line("coins_line", "R", 10); p.item("item_jetpack", "R", 24, percent=40)
    p = new("T04", 60); p.scenery("fence")  # oncoming in the middle, the right lane stays clear
    p.barrier("train_oncoming", "M", 20); p.barrier("train", "L", 0)
    p.coin_line("coins_line", "R", 0)
    p = new("T05", 60); p.scenery("city")
    p.barrier("train_oncoming", "R", 20); p.barrier("barrier_low", "L", -5)
    p.coin_line("coins_line", "M", 5); p.coin_line("coins_arc", "L", -5)
    p = new("T06", 60); p.scenery("platform")  # the ramp is the way over
    p.barrier("train_ramp", "M", 10); p.barrier("train", "L", 10); p.barrier("train_blue", "R", 10)
    p.coin_line("coins_ramp", "M", -10)
    p = new("T07", 60); p.scenery("fence")
    p.barrier("train_ramp", "L", 0); p.barrier("train_long", "M", 10)
    p.coin_line("coins_ramp", "L", -20); p.coin_line("coins_roof", "M", 20); p.coin_line("coins_line", "R", 5)
    p = new("T08", 60); p.scenery("city")  # a corridor between long trains
    p.barrier("train_long", "L", 5); p.barrier("train_long", "R", 5)
    p.barrier("barrier_low", "M", -2); p.barrier("barrier_high", "M", 16)
    p.coin_line("coins_arc", "M", -2); p.coin_line("coins_line", "M", 16, y=-0.2)
    p = new("T09", 60); p.tunnel()
    p.barrier("train", "M", 10); p.coin_line("coins_line", "L", 0); p.coin_line("coins_line", "R", 15)
    p = new("T10", 60); p.tunnel()
    p.item("item_magnet", "M", -12, percent=50)
    p.coin_line("coins_line", "L", 0); p.coin_line("coins_line", "M", 5); p.coin_line("coins_line", "R", 0)
    p.barrier("barrier_low", "L", 20); p.barrier("barrier_high", "R", 20)
    p = new("T11", 60); p.scenery("platform")
    p.barrier("train_ramp_long", "R", 10); p.barrier("train_blue", "M", -5)
    p.coin_line("coins_ramp", "R", -20); p.coin_line("coins_roof", "R", 18); p.coin_line("coins_line", "L", 0)
    # Side walls ----------------------------------------------------------------
    p = new("W01", 60); p.walls()
    p.barrier("barrier_low", "M", 0); p.coin_line("coins_arc", "M", 0)
    p.coin_line("coins_line", "L", 15); p.coin_line("coins_line", "R", -15)
    p = new("W02", 60); p.walls()
    p.barrier("train_oncoming", "L", 20); p.item("item_hoverboard", "M", -10)
    p.coin_line("coins_line", "R", 0)
    # Alternatives inside a train piece ----------------------------------------------
    p = new("P01", 60); p.scenery("city")
    p.barrier("train", "M", 10, percent=60, other=item_instead(p, "item_mystery_box", "BoxMid", "M", 10))
    p.barrier("train_blue", "R", 10); p.coin_line("coins_line", "L", 5)
    p = new("P02", 60); p.scenery("fence")
    p.barrier("train_ramp", "L", 10, percent=50, other=barrier_instead(p, "train_blue", "TrainAlt", "L", 10))
    p.barrier("barrier_slow", "M", 18); p.coin_line("coins_line", "R", 5); p.coin_line("coins_roof", "L", 10)
    # Menu pieces ----------------------------------------------------------------
    # The first pieces of a scene carry the mission items and challenge letters
    # (shown only while a mission or a challenge is in use) in the starting lane.
    p = new("M01", 60, menu=True); p.scenery("platform")
    p.coin_line("coins_line", "M", 15)
    for z in range(-24, 0, 4): p.item("item_mission", "M", z)
    p = new("M02", 60, menu=True); p.scenery("city")
    p.coin_line("coins_line", "L", 10); p.coin_line("coins_line", "R", 10)
    for z in range(-24, 24, 6): p.item("item_letter", "M", z)
    # Bonus road ----------------------------------------------------------------
    p = new("B01", 30, bonus=True); p.scenery("bonus")
    for lane in "LMR": p.coin_line("coins_line", lane, 0)
    p = new("B02", 30, bonus=True); p.scenery("bonus")
    p.item("item_bonus_box", "M", 3); p.coin_line("coins_line", "L", 0); p.coin_line("coins_line", "R", 0)
    p = new("B03", 30, bonus=True); p.scenery("bonus")
    for lane in "LMR": p.coin_line("coins_arc", lane, 0)
    p = new("B04", 30, bonus=True); p.scenery("bonus")
    p.item("item_key", "M", 0); p.coin_line("coins_line", "L", 0); p.coin_line("coins_line", "R", 0)
    p = new("B05", 30, bonus=True); p.scenery("bonus")
    p.item("item_bonus_box", "L", 0); p.item("item_bonus_box", "R", 0); p.coin_line("coins_line", "M", 0)
    return out

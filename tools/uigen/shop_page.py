# Writes the shop page, content/prefabs/ui/page_shop_items.json: the header
# (home, hero page, coins, keys, best score, rankings), the two tab panels
# with their scrolling lists of rows, and the play button. Every row is built
# by the same function, so rows differ only in their item. Run:
# python3 tools/uigen/shop_page.py (a re-run must give no diff).
import json, os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "content", "prefabs", "ui", "page_shop_items.json")
PAGE = "ContainShopItem"
CAM = PAGE + "/MainCamera"


def rgb(hex_rgb, alpha=1.0):
    return [round(int(hex_rgb[i:i + 2], 16) / 255.0, 3) for i in (0, 2, 4)] + [alpha]


BACKDROP = rgb("1A1F2E")
PANEL = rgb("232A3D")
PRIMARY = rgb("3373F2")
SECONDARY = rgb("2E364D")
SECONDARY_TEXT = rgb("D8DEEA")
ACCENT = rgb("F5C518")
KEYS = rgb("5BC0EB")
DANGER = rgb("E5484D")
WHITE = [1.0, 1.0, 1.0, 1.0]
BODY = rgb("C9D1E0")
BAR_BACK = rgb("141824")
CLEAR = [0.0, 0.0, 0.0, 0.0]
BOLD, REGULAR, ICONS = "NotoSans-Bold", "NotoSans-Regular", "FontAwesome"
LEFT, CENTER, RIGHT, UPPER_LEFT = 3, 4, 5, 0

ROW_CLOSED, ROW_OPEN = 80, 160
EDGE = 24


def rect(amin, amax, pivot, size, pos):
    return {"type": "RectTransform", "anchorMin": amin, "anchorMax": amax, "pivot": pivot,
            "sizeDelta": size, "anchoredPosition": pos}


def stretch(inset=0):
    return rect([0, 0], [1, 1], [0.5, 0.5], [-2 * inset, -2 * inset], [0, 0])


def top_left(size, pos):
    return rect([0, 1], [0, 1], [0, 1], size, pos)


def top_right(size, pos):
    return rect([1, 1], [1, 1], [1, 1], size, pos)


def image(color, sprite="RoundedRect", sliced=True, raycast=False):
    return {"type": "Image", "color": color, "sprite": sprite, "imageType": 2 if sliced else 0,
            "raycastTarget": raycast}


def text(value, size, color, font=BOLD, align=CENTER, best_fit=False):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color, "font": font,
         "alignment": align, "raycastTarget": False}
    if best_fit:
        t.update({"bestFit": True, "minSize": 12, "maxSize": size})
    return t


def button(target, method):
    return {"type": "Button", "onClick": [{"target": target, "method": method}]}


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def glyph(name, code, size, color, rt):
    return node(name, [rt, text(chr(code), size, color, ICONS)])


def round_button(name, pos, code, method, anchor=top_left):
    return node(name, [anchor([56, 56], pos), image(SECONDARY, "Circle", raycast=True), button(CAM, method)],
                [glyph("Icon", code, 26, SECONDARY_TEXT, stretch())])


def counter(name, label, width, pos, code, color, anchor=top_right, extra=()):
    # A pill with an icon and a number: coins, keys, the best score.
    return node(name, [anchor([width, 44], pos), image(PANEL)],
                [glyph("Icon", code, 22, color, rect([0, 0.5], [0, 0.5], [0, 0.5], [32, 32], [10, 0])),
                 node(label, [rect([0, 0], [1, 1], [0.5, 0.5], [-56, 0], [18, 0]),
                              text("0", 22, WHITE, BOLD, LEFT)] + list(extra))])


def header():
    best_path = CAM + "/Header/CountHighScore/TextHighScore"
    effect = {"type": "EffectUpScore", "myText": best_path, "colorEffect": ACCENT}
    return node("Header", [stretch()], [
        round_button("ButtonHome", [EDGE, -EDGE], 0xF015, "ButtonGoHomeClick"),
        round_button("ButtonHero", [EDGE + 64, -EDGE], 0xF007, "ButtonHeroClick"),
        counter("CountKey", "TextKey", 100, [-EDGE, -EDGE - 6], 0xF084, KEYS),
        counter("CountCoin", "TextCoin", 150, [-EDGE - 108, -EDGE - 6], 0xF111, ACCENT),
        counter("CountHighScore", "TextHighScore", 240, [EDGE, -EDGE - 68], 0xF091, ACCENT, top_left, [effect]),
        round_button("ButtonRank", [-EDGE, -EDGE - 62], 0xF080, "ButtonRankClick", top_right),
    ])


def tab(name, label, x_anchor, selected, method):
    color, ink = (PRIMARY, WHITE) if selected else (SECONDARY, SECONDARY_TEXT)
    return node(name, [rect([x_anchor, 1], [x_anchor + 0.5, 1], [0.5, 1], [-8, 52], [0, 0]),
                       image(color, raycast=True), button(CAM, method)],
                [node(label, [stretch(6), text("", 22, ink, BOLD, CENTER, True)])])


def tabs(panel, items_selected):
    items_label = "TextBuyItemA" if items_selected else "TextBuyItemB"
    upgrades_label = "TextUpgradeB" if items_selected else "TextUpgradeA"
    return node("Tabs", [rect([0, 1], [1, 1], [0.5, 1], [-2 * EDGE + 8, 52], [0, -156])], [
        tab("TabBuyItem", items_label, 0, items_selected, "ButtonBuyItemClick"),
        tab("TabUpgrades", upgrades_label, 0.5, not items_selected, "ButtonUpgradesClick"),
    ])


def price(row_path, value):
    return node("Price", [top_right([120, 26], [-12, -8])],
                [glyph("Coin", 0xF111, 16, ACCENT, rect([0, 0.5], [0, 0.5], [0, 0.5], [20, 20], [0, 0])),
                 node("TextCost", [rect([0, 0], [1, 1], [0.5, 0.5], [-24, 0], [12, 0]),
                                   text(value, 18, ACCENT, BOLD, RIGHT)])])


def row(list_path, index, item):
    """One list row: icon, title, price and buy button in the top 80 units;
    the description below them shows when the expand button opens the row."""
    name = "Row%d" % index
    path = list_path + "/" + name
    elems = path + "/AllElements"
    buy = elems + "/ButtonBuy"
    status = elems + "/Status"
    icon = node("Icon", [rect([0, 0.5], [0, 0.5], [0.5, 0.5], [48, 48], [40, 0]),
                         image(WHITE, item["icon"], sliced=False),
                         {"type": "RotateZModels"}])
    title = node(item["title"], [rect([0, 1], [1, 1], [0, 1], [-76 - 168, 36], [76, -6]),
                                 text("", 20, WHITE, BOLD, LEFT, True)])
    chevron = glyph("Chevron", 0xF078, 14, BODY, rect([1, 0.5], [1, 0.5], [1, 0.5], [20, 20], [-4, 0]))
    down = node("ButDown", [rect([0, 0], [1, 1], [0, 0.5], [-140, 0], [0, 0]), image(CLEAR, "", False, True),
                            button(path + "/AllElements/ButDown", "ButtonClick"),
                            {"type": "ButtonDownItem", "listItems": list_path,
                             "myScrollrect": list_path.rsplit("/", 2)[0]}], [chevron])
    if item["kind"] == "upgrade":
        bar_path = status + "/ProgressBox"
        status_node = node("Status", [rect([0, 0], [1, 0], [0, 0], [-76 - 168, 28], [76, 10])], [
            node("ProgressBox", [stretch(), image(BAR_BACK)], [
                node("Fill", [stretch(3), {"type": "Image", "color": KEYS, "sprite": "RoundedRect",
                                           "imageType": 1, "fillMethod": 0, "fillAmount": 0,
                                           "raycastTarget": False}])]),
            node("TextNote", [stretch(), text("", 16, WHITE, REGULAR, LEFT, True)], active=False)])
        buyer = {"type": "ButtonUpgradesItem", "codeItem": item["code"], "progressBox": bar_path,
                 "textCost": elems + "/Price/TextCost", "textNote": status + "/TextNote",
                 "textCoin": CAM + "/Header/CountCoin/TextCoin", "colorError": DANGER}
        controller = {"type": "UpgradesController", "codeItem": item["code"],
                      "progressBox": bar_path + "/Fill", "textCost": elems + "/Price/TextCost",
                      "textNote": status + "/TextNote"}
        cost = ""
    else:
        status_node = node("Status", [rect([0, 0], [1, 0], [0, 0], [-76 - 168, 28], [76, 10])], [
            node("TextTotal", [stretch(), text("", 16, BODY, REGULAR, LEFT, True)])])
        buyer = {"type": "ButtonBuyItem", "codeItem": item["code"], "textCost": elems + "/Price/TextCost",
                 "textNote": status + "/TextTotal", "textCoin": CAM + "/Header/CountCoin/TextCoin",
                 "colorNotCoin": DANGER}
        controller = {"type": "BuyItemController", "codeItem": item["code"], "textTotal": status + "/TextTotal"}
        cost = item["price"]
    buy_button = node("ButtonBuy", [rect([1, 0], [1, 0], [1, 0], [120, 36], [-12, 10]),
                                    image(PRIMARY, raycast=True), button(buy, "ButtonClick"), buyer],
                      [node("TextBuy", [stretch(1), text("", 18, WHITE, BOLD, CENTER, True)])])
    elements = node("AllElements", [rect([0, 1], [1, 1], [0.5, 1], [0, ROW_CLOSED], [0, 0])],
                    [down, icon, title, price(path, cost), status_node, buy_button])
    note = node(item["note"], [rect([0, 1], [1, 1], [0.5, 1], [-32, ROW_OPEN - ROW_CLOSED - 12],
                                    [0, -ROW_CLOSED + 2]),
                               text("", 16, BODY, REGULAR, UPPER_LEFT)])
    return node(name, [rect([0.5, 1], [0.5, 1], [0.5, 1], [0, ROW_CLOSED], [0, 0]),
                       {"type": "LayoutElement", "preferredHeight": ROW_CLOSED},
                       image(PANEL, raycast=False), {"type": "RectMask"}, controller],
                [elements, note]), path, buy


def scroll_list(panel_path, top, bottom, items):
    view = panel_path + "/List"
    content = view + "/Viewport/Content"
    rows, paths = [], []
    for i, item in enumerate(items):
        n, path, buy = row(content, i, item)
        rows.append(n)
        paths.append((item, path, buy))
    lst = node("List", [rect([0, 0], [1, 1], [0.5, 1], [-2 * EDGE, -(top + bottom)], [0, -top]),
                        {"type": "ScrollRect", "content": content, "viewport": view + "/Viewport",
                         "horizontal": False}],
               [node("Viewport", [stretch(), image(CLEAR, "", False, True), {"type": "RectMask"}],
                     [node("Content", [rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 0]),
                                       {"type": "LayoutGroup", "spacing": 8, "padding": [0, 0, 0, 8],
                                        "fitContent": True}], rows)])])
    return lst, paths


SINGLE_USE = [
    {"kind": "item", "code": 2, "icon": "icon_board", "title": "TextHoverboard", "note": "TextHoverboardNote",
     "price": "300"},
    {"kind": "item", "code": 3, "icon": "icon_chest", "title": "TextChestBox", "note": "TextChestBoxNote",
     "price": "1000"},
    {"kind": "item", "code": 4, "icon": "icon_hoverbike", "title": "TextHeadStart", "note": "TextHeadStartNote",
     "price": "2000"},
    {"kind": "item", "code": 5, "icon": "icon_scorebooster", "title": "TextScoreBooster",
     "note": "TextScoreBoosterNote", "price": "1500"},
]
UPGRADES = [
    {"kind": "upgrade", "code": 0, "icon": "icon_jetpack", "title": "TextJetpack", "note": "TextJetpackNote"},
    {"kind": "upgrade", "code": 1, "icon": "icon_sneaker", "title": "TextSuperSneaker",
     "note": "TextSuperSneakerNote"},
    {"kind": "upgrade", "code": 2, "icon": "icon_magnet", "title": "TextMagnet", "note": "TextMagnetNote"},
    {"kind": "upgrade", "code": 3, "icon": "icon_xpoint", "title": "TextMultiplier", "note": "TextMultiplierNote"},
    {"kind": "upgrade", "code": 4, "icon": "icon_hoverbike", "title": "TextHoverbike", "note": "TextHoverbikeNote"},
    {"kind": "upgrade", "code": 5, "icon": "icon_board", "title": "TextHoverboardU", "note": "TextHoverboardUNote"},
]
FOOTER = 24 + 56 + 24  # the play button and its margins


def panel(name, items_selected, items, list_top, extra=()):
    path = CAM + "/" + name
    lst, paths = scroll_list(path, list_top, FOOTER, items)
    n = node(name, [stretch(), image(BACKDROP, "", False, True)], [tabs(path, items_selected)] + list(extra) + [lst])
    return n, paths


def page():
    upgrades, upgrade_rows = panel("PanelUpgrades", False, UPGRADES, 220)
    single_label = node("TextSingleUse", [rect([0, 1], [1, 1], [0.5, 1], [-2 * EDGE, 28], [0, -216]),
                                          text("", 18, BODY, BOLD, LEFT)])
    items, item_rows = panel("PanelBuyItem", True, SINGLE_USE, 252, [single_label])
    play = node("ButtonPlay", [rect([0, 0], [1, 0], [0.5, 0], [-2 * EDGE, 56], [0, EDGE]),
                               image(PRIMARY, raycast=True), button(CAM, "ButtonPlayClick")],
                [node("TextPlay", [stretch(6), text("", 26, WHITE, BOLD, CENTER, True)])])
    fields = {"type": "PageShopItems",
              "textKey": CAM + "/Header/CountKey/TextKey",
              "textCoin": CAM + "/Header/CountCoin/TextCoin",
              "textHighScore": CAM + "/Header/CountHighScore/TextHighScore",
              "panelBuyItem": CAM + "/PanelBuyItem",
              "panelUpgrades": CAM + "/PanelUpgrades",
              "textBuyItemA": CAM + "/PanelBuyItem/Tabs/TabBuyItem/TextBuyItemA",
              "textUpgradeB": CAM + "/PanelBuyItem/Tabs/TabUpgrades/TextUpgradeB",
              "textBuyItemB": CAM + "/PanelUpgrades/Tabs/TabBuyItem/TextBuyItemB",
              "textUpgradeA": CAM + "/PanelUpgrades/Tabs/TabUpgrades/TextUpgradeA",
              "textSingleUse": CAM + "/PanelBuyItem/TextSingleUse",
              "textPlay": CAM + "/ButtonPlay/TextPlay",
              "textBuy": [buy + "/TextBuy" for _, _, buy in item_rows + upgrade_rows],
              "listSingleItems": [path for _, path, _ in item_rows]}
    for item, path, _ in item_rows + upgrade_rows:
        field = item["title"][0].lower() + item["title"][1:]
        fields[field] = path + "/AllElements/" + item["title"]
        fields[field + "Note"] = path + "/" + item["note"]
    # The header comes last, so that it is drawn over the panels' backgrounds.
    cam = node("MainCamera", [stretch(), fields], [upgrades, items, play, header()])
    return {"root": node(PAGE, [stretch()], [node("Backdrop", [stretch(), image(BACKDROP, "", False, True)]), cam])}


def main():
    with open(OUT, "w") as f:
        json.dump(page(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()

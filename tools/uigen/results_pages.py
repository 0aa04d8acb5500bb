#!/usr/bin/env python3
"""Writes the prefabs of the score-to-beat panel, its overtaking badge, the
new-best page, the results page and its friends table (content/prefabs/ui/) in the look of the
interface: panels #232A3D with a faint border, primary buttons #3373F2,
accent #F5C518, on the 480 x 800 reference canvas. Run from anywhere:
python3 tools/uigen/results_pages.py"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), '..', '..', 'content', 'prefabs', 'ui')

BACK = [0.102, 0.122, 0.18]
PANEL = [0.137, 0.165, 0.239, 1.0]
BORDER = [1, 1, 1, 0.1]
PRIMARY = [0.2, 0.451, 0.949, 1.0]
SECONDARY = [0.18, 0.212, 0.302, 1.0]
LABEL2 = [0.847, 0.871, 0.918, 1.0]
ACCENT = [0.961, 0.773, 0.094, 1.0]
KEYS = [0.357, 0.753, 0.922, 1.0]
WHITE = [1, 1, 1, 1]
BODY = [0.788, 0.82, 0.878, 1.0]
ROW = [0.18, 0.212, 0.302, 1.0]
SUCCESS = [0.188, 0.643, 0.424, 1.0]

LEFT, CENTRE, RIGHT = 3, 4, 5  # middle-left, middle-centre, middle-right

GLYPH_KEY, GLYPH_COIN, GLYPH_HOME, GLYPH_SHOP = '\uf084', '\uf1c0', '\uf015', '\uf07a'
GLYPH_PLAY, GLYPH_FILM, GLYPH_TROPHY, GLYPH_USER = '\uf04b', '\uf008', '\uf091', '\uf007'
GLYPH_FLAG, GLYPH_FLASH, GLYPH_FRIENDS, GLYPH_CHECK = '\uf024', '\uf0e7', '\uf0c0', '\uf00c'


def rect(anchor, size, pos, pivot=None, anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot or [0.5, 0.5]), "sizeDelta": list(size), "anchoredPosition": list(pos)}


def fill():
    return rect([0, 0], [0, 0], [0, 0], anchor_max=[1, 1])


def image(color, sprite="RoundedRect", raycast=False, image_type=2):
    return {"type": "Image", "color": color, "sprite": sprite, "imageType": image_type, "raycastTarget": raycast}


def text(value, size, color, font="NotoSans-Bold", align=CENTRE):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "font": font, "alignment": align,
            "raycastTarget": False}


def obj(name, components, children=None, active=None):
    o = {"name": name, "components": components}
    if children:
        o["children"] = children
    if active is not None:
        o["active"] = active
    return o


def label(name, anchor, size, pos, value, font_size, color, font="NotoSans-Bold", align=CENTRE, extra=None, fit=False):
    """A text; with `fit` it stays on one line and shrinks to its box."""
    t = text(value, font_size, color, font, align)
    if fit:
        t.update({"wrap": False, "bestFit": True, "minSize": 10, "maxSize": font_size})
    return obj(name, [rect(anchor, size, pos), t] + (extra or []))


def icon(name, glyph, size, pos, color, font_size=24, anchor=(0.5, 0.5)):
    return obj(name, [rect(anchor, size, pos), text(glyph, font_size, color, "FontAwesome")])


def panel(name, anchor, size, pos, children, pivot=None, body=PANEL, extra=None):
    """A box with the faint border: the outer image is the border, "Body" the panel."""
    w, h = size
    return obj(name, [rect(anchor, [w + 4, h + 4], pos, pivot), image(BORDER)] + (extra or []),
               [obj("Body", [rect([0.5, 0.5], [w, h], [0, 0]), image(body)], children)])


def button(name, anchor, size, pos, target, method, color, children, extra=None):
    return obj(name, [rect(anchor, size, pos), image(color, raycast=True),
                      {"type": "Button", "onClick": [{"target": target, "method": method}]}] + (extra or []),
               children)


def counting(name, anchor, size, pos, font_size, color, align=CENTRE):
    """A number with its count-up effect."""
    return obj(name, [rect(anchor, size, pos), text("0", font_size, color, align=align),
                      {"type": "EffectUpScore", "myText": "."}])


def avatar(name, size, pos, anchor=(0.5, 0.5)):
    """A picture in a frame; it shows the no-picture icon until a picture comes."""
    return obj(name + "Frame", [rect(anchor, [size + 4, size + 4], pos), image(BACK + [1.0])], [
        obj(name, [rect([0.5, 0.5], [size, size], [0, 0]), image(WHITE, sprite="icon_avatar", image_type=0)])])


def own_paths(o, path):
    """A reference written "." names the object that holds it, "./X" its child X."""
    for c in o["components"]:
        for k, v in c.items():
            if v == ".":
                c[k] = path
            elif isinstance(v, str) and v.startswith("./"):
                c[k] = path + v[1:]
    for child in o.get("children", []):
        own_paths(child, path + "/" + child["name"])


def bands(name, cuts, target=None, method=None):
    """A backdrop in horizontal bands, from the top: (height, alpha) pairs in
    reference pixels; the last band fills the rest. Lighter bands leave the
    hero standing in the scene in view."""
    children, top = [], 0
    for i, (height, alpha) in enumerate(cuts):
        last = i == len(cuts) - 1
        r = (rect([0, 0], [0, -top], [0, -top / 2], anchor_max=[1, 1]) if last else
             rect([0, 1], [0, height], [0, -top], pivot=[0.5, 1], anchor_max=[1, 1]))
        children.append(obj("Band%d" % i, [r, image(BACK + [alpha], sprite="White", image_type=0)]))
        top += height
    comps = [fill(), image([1, 1, 1, 0], sprite="White", raycast=True, image_type=0)]
    if target:
        comps.append({"type": "Button", "onClick": [{"target": target, "method": method}]})
    return obj(name, comps, children)


def write(file_name, root):
    own_paths(root, root["name"])
    path = os.path.join(OUT, file_name)
    with open(path, 'w', encoding='utf-8') as f:
        json.dump({"root": root}, f, indent=1, ensure_ascii=True)
        f.write('\n')


# ---- the score-to-beat panel (centre top of the in-run display) ----

def panel_high_score_now():
    return obj("PanelHighScoreNow",
               [rect([0.5, 1], [232, 68], [0, -24], pivot=[0.5, 1]), image(BORDER),
                {"type": "PanelHighScoreNow", "textGap": "PanelHighScoreNow/Body/TextGap"}],
               [obj("Body", [rect([0.5, 0.5], [228, 64], [0, 0]), image(PANEL[:3] + [0.92])], [
                   avatar("Avatar", 48, [-82, 0]),
                   label("TextHighScore", [0.5, 0.5], [150, 26], [28, 13], "", 16, BODY, align=LEFT, fit=True),
                   icon("IconGap", GLYPH_FLAG, [22, 24], [-35, -12], ACCENT, 16),
                   label("TextGap", [0.5, 0.5], [130, 30], [42, -12], "", 22, ACCENT, align=LEFT),
               ])])


def panel_effect_avatar():
    """The overtaking badge: the beaten target's picture and name, ticked."""
    return obj("PanelEffectAvatar",
               [rect([0.5, 1], [300, 84], [0, -108], pivot=[0.5, 1]), image(BORDER), {"type": "CanvasGroup"},
                {"type": "Animator", "controller": "message_box", "updateMode": 1},
                {"type": "RunEffectPanel", "timeRun": 1.0}],
               [obj("Body", [rect([0.5, 0.5], [296, 80], [0, 0]), image(PANEL)], [
                   avatar("Avatar", 60, [-106, 0]),
                   label("TextHighScore", [0.5, 0.5], [170, 40], [24, 0], "", 24, WHITE, align=LEFT, fit=True),
                   obj("Tick", [rect([0.5, 0.5], [40, 40], [124, 0]), image(SUCCESS, sprite="Circle")], [
                       icon("Icon", GLYPH_CHECK, [40, 40], [0, 0], WHITE, 22)]),
               ])])


# ---- the new-best page ----

def page_high_score():
    cam = "ContainHighScore/MainCamera"
    return obj("ContainHighScore", [fill()], [
        bands("Backdrop", [(340, 0.85), (320, 0.3), (0, 0.85)], cam, "TapToContinue"),
        obj("MainCamera", [fill(), {
            "type": "PageHighScore",
            "textHighScore": cam + "/Title/Body/TextHighScore",
            "textTitleHighScore": cam + "/Title/Body/TextTitleHighScore",
            "textTapToContinue": cam + "/Tap/TextTapToContinue",
            "pointBeginHero": [2.6, -3.5, 4.9], "pointShowHero": [0, -3.5, 4.9],
            "angleBeginHero": [0, 200, 0], "scaleShowHero": [0.85, 0.85, 0.85], "speedMove": 3.0}], [
            panel("Title", [0.5, 1], [400, 190], [0, -110], [
                icon("IconTrophy", GLYPH_TROPHY, [60, 56], [0, 58], ACCENT, 44),
                label("TextTitleHighScore", [0.5, 0.5], [380, 48], [0, 6], "", 34, ACCENT, fit=True),
                counting("TextHighScore", [0.5, 0.5], [380, 64], [0, -52], 52, WHITE),
            ], pivot=[0.5, 1], extra=[{"type": "CanvasGroup"},
                                      {"type": "Animator", "controller": "message_box", "updateMode": 1},
                                      {"type": "RunEffectPanel", "timeRun": 1e9}]),
            obj("Tap", [rect([0.5, 0], [360, 56], [0, 96], pivot=[0.5, 0]), image(PRIMARY)], [
                label("TextTapToContinue", [0.5, 0.5], [350, 50], [0, 0], "", 26, WHITE, fit=True)]),
        ]),
    ], active=False)


# ---- the results page ----

def row_template():
    return obj("Item", [rect([0, 1], [0, 44], [0, 0], pivot=[0.5, 1], anchor_max=[1, 1]), image(ROW)], [
        label("Index", [0, 0.5], [40, 40], [26, 0], "1", 18, BODY, align=CENTRE),
        avatar("Avatar", 34, [66, 0], anchor=(0, 0.5)),
        label("Name", [0, 0.5], [210, 40], [198, 0], "", 18, WHITE, align=LEFT, fit=True),
        label("Score", [1, 0.5], [110, 40], [-64, 0], "0", 18, ACCENT, align=RIGHT),
    ])


def table_template(name, top=0):
    """A scrolling table; `top` reference pixels above it are left free."""
    box = rect([0, 0], [0, -top], [0, -top / 2], anchor_max=[1, 1]) if top else fill()
    return obj(name, [box, {"type": "RectMask"},
                      {"type": "ScrollRect", "content": "./Content", "vertical": True, "horizontal": False}], [
        obj("Content", [rect([0, 1], [0, 0], [0, 0], pivot=[0.5, 1], anchor_max=[1, 1]),
                        {"type": "LayoutGroup", "spacing": 4, "padding": [8, 8, 8, 8], "fitContent": True}],
            [row_template()]),
    ], active=False)


def loading(name, text_name, covering=False):
    """A tab's loading text; a covering one hides what lies under it in the tab."""
    return obj(name, [fill()] + ([image(PANEL, sprite="White", image_type=0)] if covering else []), [
        obj(text_name, [rect([0.5, 0.5], [300, 40], [0, 0]), text("", 20, BODY, "NotoSans-Regular"),
                        {"type": "TextLoading", "textLoading": "."}]),
    ])


def tab_button(name, x, method, glyph, caption):
    cam = "ContainAchievement/MainCamera"
    return button(name, [0.5, 1], [140, 44], [x, -392], cam, method, SECONDARY, [
        icon("Icon", glyph, [28, 40], [-50, 0], ACCENT, 18),
        label(caption, [0.5, 0.5], [100, 40], [14, 0], "", 16, LABEL2, fit=True),
    ])


# The friends tab: the player's own row above the friends' table, which the
# social component builds from panel_list_friend.json (the Templates of the
# main scene) and the page moves under the tab at pointListFriend.
OWN_ROW = 44
FRIENDS_TOP = OWN_ROW + 8


def own_row():
    row = row_template()
    row["name"] = "OwnRow"
    row["components"][0] = rect([0, 1], [-16, OWN_ROW], [0, -4], pivot=[0.5, 1], anchor_max=[1, 1])
    row["components"][1] = image(ROW[:3] + [1.0])
    for child in row["children"]:
        if child["name"] == "Name":
            child["components"][1]["color"] = ACCENT
    return row


def panel_list_friend():
    table = table_template("PanelListFriend", top=FRIENDS_TOP)
    del table["active"]
    return table


def count_box(name, x, glyph, color, text_name):
    return panel(name, [0.5, 1], [132, 48], [x, -24], [
        icon("Icon", glyph, [40, 40], [-40, 0], color),
        label(text_name, [0.5, 0.5], [84, 40], [16, 0], "0", 22, WHITE),
    ], pivot=[0.5, 1])


def page_achievement():
    cam = "ContainAchievement/MainCamera"
    lists = cam + "/Lists/Body"
    return obj("ContainAchievement", [fill()], [
        bands("Backdrop", [(248, 0.85), (140, 0.3), (0, 0.85)]),
        obj("MainCamera", [fill(), {
            "type": "PageAchievement",
            "textKey": cam + "/CountKey/Body/TextKey", "textCoin": cam + "/CountCoin/Body/TextCoin",
            "textHighScore": cam + "/Run/Body/TextHighScore", "textHighCoin": cam + "/Run/Body/TextHighCoin",
            "textScore": cam + "/Run/Body/TextScore",
            "pointShowHero": [0, -1.5, 5.9], "scaleShowHero": [0.4, 0.4, 0.4],
            "doubleCoin": cam + "/Run/Body/DoubleCoin",
            "textDoubleCoin": cam + "/Run/Body/DoubleCoin/TextDoubleCoin",
            "colorBlinkCoinA": [1, 1, 1, 1], "colorBlinkCoinB": [0.188, 0.643, 0.424, 1.0],
            "colorBlinkTextA": [0, 0, 0, 1], "colorBlinkTextB": [1, 1, 1, 1],
            "colorTabOn": PRIMARY, "colorTabOff": SECONDARY,
            "parentListFriend": lists + "/ListFriend", "panelFBLogin": lists + "/ListFriend/PanelFBLogin",
            "panelLoadingA": lists + "/ListFriend/PanelLoadingA",
            "pointListFriend": [0, -FRIENDS_TOP / 2, 0],
            "fbAvatar": lists + "/ListFriend/OwnRow/AvatarFrame/Avatar",
            "fbName": lists + "/ListFriend/OwnRow/Name", "fbScore": lists + "/ListFriend/OwnRow/Score",
            "fbIndex": lists + "/ListFriend/OwnRow/Index",
            "textLoginFB": lists + "/ListFriend/PanelFBLogin/ButtonLogin/TextLoginFB",
            "textNoteBonus": lists + "/ListFriend/PanelFBLogin/TextNoteBonus",
            "textLoadingA": lists + "/ListFriend/PanelLoadingA/TextLoadingA",
            "listTempCountry": cam + "/Templates/TableCountry", "parentListCountry": lists + "/ListCountry",
            "panelLoadingC": lists + "/ListCountry/PanelLoadingC",
            "textLoadingC": lists + "/ListCountry/PanelLoadingC/TextLoadingC",
            "listTempMultiplayer": cam + "/Templates/TableMultiplayer",
            "parentListMultiplayer": lists + "/ListMultiplayer",
            "panelLoadingD": lists + "/ListMultiplayer/PanelLoadingD",
            "textLoadingD": lists + "/ListMultiplayer/PanelLoadingD/TextLoadingD",
            "textTopFriendA": cam + "/TabFriend/TextTopFriendA",
            "textTopCountryA": cam + "/TabCountry/TextTopCountryA",
            "textTopMultiplayerA": cam + "/TabMultiplayer/TextTopMultiplayerA",
            "textPlay": cam + "/ButtonPlay/TextPlay"}], [
            count_box("CountKey", -80, GLYPH_KEY, KEYS, "TextKey"),
            count_box("CountCoin", 80, GLYPH_COIN, ACCENT, "TextCoin"),
            panel("Run", [0.5, 1], [432, 150], [0, -88], [
                label("TextScore", [0.5, 1], [400, 30], [0, -26], "", 20, BODY),
                counting("TextHighScore", [0.5, 1], [400, 52], [0, -68], 44, WHITE),
                icon("IconCoin", GLYPH_COIN, [36, 36], [-176, -42], ACCENT, 24),
                counting("TextHighCoin", [0.5, 0.5], [120, 36], [-96, -42], 26, ACCENT, align=LEFT),
                button("DoubleCoin", [0.5, 0.5], [196, 48], [100, -42], cam, "DoubleCoins", WHITE, [
                    icon("Icon", GLYPH_FILM, [30, 40], [-76, 0], [0.161, 0.161, 0.161, 1.0], 18),
                    label("TextDoubleCoin", [0.5, 0.5], [150, 44], [14, 0], "", 18, [0, 0, 0, 1], fit=True),
                ]),
            ], pivot=[0.5, 1]),
            tab_button("TabFriend", -148, "ButtonTopFacebookClick", GLYPH_FRIENDS, "TextTopFriendA"),
            tab_button("TabCountry", 0, "ButtonTopCountryClick", GLYPH_FLAG, "TextTopCountryA"),
            tab_button("TabMultiplayer", 148, "ButtonTopMultiplayerClick", GLYPH_FLASH, "TextTopMultiplayerA"),
            panel("Lists", [0.5, 1], [432, 268], [0, -442], [
                obj("ListFriend", [fill()], [
                    own_row(),
                    obj("PanelFBLogin", [fill(), image(PANEL, sprite="White", image_type=0)], [
                        label("TextNoteBonus", [0.5, 0.5], [380, 70], [0, 40], "", 18, BODY, "NotoSans-Regular"),
                        button("ButtonLogin", [0.5, 0.5], [300, 56], [0, -40], cam, "ButtonLoginFacebook", PRIMARY, [
                            icon("Icon", GLYPH_USER, [30, 40], [-124, 0], WHITE, 20),
                            label("TextLoginFB", [0.5, 0.5], [240, 50], [12, 0], "", 20, WHITE, fit=True),
                        ]),
                    ]),
                    loading("PanelLoadingA", "TextLoadingA", covering=True),
                ], active=False),
                obj("ListCountry", [fill()], [loading("PanelLoadingC", "TextLoadingC")]),
                obj("ListMultiplayer", [fill()], [loading("PanelLoadingD", "TextLoadingD")], active=False),
            ], pivot=[0.5, 1]),
            button("ButtonGoHome", [0.5, 0], [96, 56], [-168, 24], cam, "ButtonGoHomeClick", SECONDARY, [
                icon("Icon", GLYPH_HOME, [56, 56], [0, 0], LABEL2, 26)], extra=[]),
            button("ButtonPlay", [0.5, 0], [216, 56], [0, 24], cam, "ButtonPlayClick", PRIMARY, [
                icon("Icon", GLYPH_PLAY, [30, 50], [-80, 0], WHITE, 20),
                label("TextPlay", [0.5, 0.5], [160, 50], [12, 0], "", 26, WHITE, fit=True)]),
            button("ButtonShop", [0.5, 0], [96, 56], [168, 24], cam, "ButtonShopClick", SECONDARY, [
                icon("Icon", GLYPH_SHOP, [56, 56], [0, 0], LABEL2, 26)]),
            obj("Templates", [fill()], [table_template("TableCountry"), table_template("TableMultiplayer")],
                active=False),
        ]),
    ], active=False)


def main():
    write("panel_high_score_now.json", panel_high_score_now())
    write("panel_effect_avatar.json", panel_effect_avatar())
    write("page_high_score.json", page_high_score())
    write("page_achievement.json", page_achievement())
    write("panel_list_friend.json", panel_list_friend())


if __name__ == '__main__':
    main()

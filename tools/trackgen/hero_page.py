"""The hero and board page (content/prefabs/ui/page_construct_hero.json):
the top bar of totals, the tabs, the big preview, each tab's description,
buy button and list, the bottom row (home, ranking, play), and the templates
of its list entries and of the cameras that draw the previews. Its voice list
follows the hero catalogue of heroes.py."""
from lib import write
import heroes

ROOT = "ContainHeroConstruct"
PAGE = ROOT + "/MainCamera"

BACKDROP = (0.102, 0.122, 0.18, 1.0)
PANEL = (0.137, 0.165, 0.239, 1.0)
SECONDARY = (0.18, 0.212, 0.302, 1.0)
PRIMARY = (0.2, 0.451, 0.949, 1.0)
WHITE = (1, 1, 1, 1)
BODY = (0.788, 0.82, 0.878, 1)
LABEL = (0.847, 0.871, 0.918, 1)
GOLD = (0.961, 0.773, 0.094, 1)
KEYS = (0.357, 0.753, 0.922, 1)

def rect(amin, amax, size, pos, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "sizeDelta": list(size), "anchoredPosition": list(pos)}

def full():
    return rect((0, 0), (1, 1), (0, 0), (0, 0))

def image(color, sprite="RoundedRect", raycast=False):
    return {"type": "Image", "color": list(color), "sprite": sprite, "imageType": 2 if sprite == "RoundedRect" else 0,
            "raycastTarget": raycast}

def text(s, size, color=WHITE, font="NotoSans-Bold", align=4, wrap=True):
    t = {"type": "Text", "text": s, "fontSize": size, "color": list(color), "font": font, "alignment": align,
         "raycastTarget": False}
    if not wrap:
        t["wrap"] = False
    return t

def node(name, comps, children=None, active=None):
    o = {"name": name, "components": comps}
    if children:
        o["children"] = children
    if active is not None:
        o["active"] = active
    return o

def label(name, r, s, size, color=WHITE, font="NotoSans-Bold", align=4):
    return node(name, [r, text(s, size, color, font, align)])

def glyph(name, r, code, size, color):
    return label(name, r, code, size, color, "FontAwesome")

def button(name, r, color, method, children, argument=None, target=PAGE):
    call = {"target": target, "method": method}
    if argument is not None:
        call["argument"] = argument
    return node(name, [r, image(color, raycast=True), {"type": "Button", "onClick": [call]}], children)

def counter(name, x, icon, colour, text_name):
    """A total in the top bar: its icon and its number."""
    r = rect((0, 1), (0, 1), (136, 44), (x, -24), pivot=(0, 1))
    return node(name, [r, image(PANEL)], [
        glyph("Icon", rect((0, 0.5), (0, 0.5), (36, 36), (8, 0), pivot=(0, 0.5)), icon, 22, colour),
        label(text_name, rect((0, 0), (1, 1), (-52, 0), (22, 0)), "0", 20, WHITE, align=3)])

def tab_panel(kind):
    """One tab: its title over its list, the description beside the preview,
    the sale badge on the preview's corner, the buy button and the list."""
    hero = kind == "Hero"
    title = "textCharactersB" if hero else "textHoverboardB"
    return node("PanelBuy" + ("Hero" if hero else "Skis"), [full()], [
        node("Note", [rect((1, 1), (1, 1), (168, 300), (-24, -132), pivot=(1, 1)), image(PANEL)], [
            label("TextNote" + kind, rect((0, 0), (1, 1), (-24, -24), (0, 0)), "", 16, BODY, "NotoSans-Regular", 0)]),
        node("IconSale" + kind, [rect((0, 1), (0, 1), (56, 56), (32, -140), pivot=(0, 1)),
                                 image((1, 1, 1, 0), "icon_sale")]),
        button("ButtonCoin" + kind, rect((0.5, 1), (0.5, 1), (264, 56), (0, -452), pivot=(0.5, 1)), PRIMARY,
               "ButtonCoin%sClick" % ("Hero" if hero else "Skis"),
               [label("TextValue" + kind, full(), "", 26)]),
        label(title[4:], rect((0, 0), (1, 0), (-48, 28), (0, 268)), "", 20, LABEL),
        node("List", [rect((0, 0), (1, 0), (-32, 164), (0, 176)), image(PANEL),
                      {"type": "ScrollRect", "content": "%s/PanelBuy%s/List/Viewport/Content" % (PAGE, "Hero" if hero else "Skis"),
                       "viewport": "%s/PanelBuy%s/List/Viewport" % (PAGE, "Hero" if hero else "Skis"),
                       "horizontal": True, "vertical": False}], [
            node("Viewport", [rect((0, 0), (1, 1), (-16, -16), (0, 0)), image((0, 0, 0, 0.2), "White"),
                              {"type": "RectMask"}], [
                node("Content", [rect((0, 0), (0, 1), (0, 0), (0, 0), pivot=(0, 0.5)),
                                 {"type": "LayoutGroup", "direction": 1, "spacing": 8, "padding": [4, 4, 4, 4],
                                  "fitContent": True}])])])])

def entry(kind):
    """A list entry: its sale badge (first child, in the corner below the
    picture, which is drawn over it), its picture, its state (lock,
    unlocked, chosen) and its price or state text."""
    handler = "ButtonHeroClick" if kind == "Hero" else "ButtonSkisClick"
    return node("Item" + kind, [
        rect((0, 0.5), (0, 0.5), (112, 140), (0, 0)), image(SECONDARY, raycast=True),
        {"type": "Button", "onClick": [{"target": "%s/Templates/Item%s" % (ROOT, kind), "method": "ButtonClick",
                                        "argument": handler}]},
        {"type": "ChangeImageClick", "spriteFrontButton": "RoundedRect", "colorFontButton": list(PRIMARY),
         "spriteOriginButton": "RoundedRect", "colorOriginButton": list(SECONDARY)}], [
        node("Sale", [rect((1, 0), (1, 0), (26, 26), (-4, 4), pivot=(1, 0)), image((1, 1, 1, 0), "icon_sale")]),
        node("Thumb", [rect((0.5, 1), (0.5, 1), (96, 104), (0, -6), pivot=(0.5, 1)), image(WHITE, "White")]),
        glyph("State", rect((1, 1), (1, 1), (28, 28), (-4, -4), pivot=(1, 1)), "\uf023", 18, WHITE),
        label("Price", rect((0, 0), (1, 0), (-8, 26), (0, 14)), "", 16, GOLD)])

def camera(name, width, height, fov, offset):
    """A camera template that draws the hero layer into a picture of its own."""
    return {"name": name, "active": False, "position": list(offset), "components": [
        {"type": "Camera", "fieldOfView": fov, "nearClipPlane": 0.5, "farClipPlane": 40, "drawSky": False,
         "backgroundColor": list(PANEL), "targetWidth": width, "targetHeight": height}]}

def page():
    # Each entry's place in the list for every chosen index (112 wide plus 8).
    def scroll(n):
        return [round(min(1.0, i / max(1, n - 3)), 4) for i in range(n)]
    n_heroes, n_boards = len(heroes.hero_codes()), len(heroes.board_codes())
    comp = {
        "type": "PageConstructHero",
        "textKey": PAGE + "/CountKey/TextKey", "textCoin": PAGE + "/CountCoin/TextCoin",
        "textHighScore": PAGE + "/CountScore/TextHighScore",
        "panelBuyHero": PAGE + "/PanelBuyHero", "panelBuySkis": PAGE + "/PanelBuySkis",
        "textValueHero": PAGE + "/PanelBuyHero/ButtonCoinHero/TextValueHero",
        "textValueSkis": PAGE + "/PanelBuySkis/ButtonCoinSkis/TextValueSkis",
        "textNoteHero": PAGE + "/PanelBuyHero/Note/TextNoteHero",
        "textNoteSkis": PAGE + "/PanelBuySkis/Note/TextNoteSkis",
        "contentHero": PAGE + "/PanelBuyHero/List/Viewport/Content",
        "contentSkis": PAGE + "/PanelBuySkis/List/Viewport/Content",
        "itemTempHero": ROOT + "/Templates/ItemHero", "itemTempSkis": ROOT + "/Templates/ItemSkis",
        "pointShowHero": [3000, 0, 0], "pointShowSkis": [3000, 0.9, 0],
        "pointShowThumHero": [3100, 0, 0], "pointShowThumSkis": [3100, 1.6, 0],
        "scaleShowHero": [1, 1, 1], "scaleShowSkis": [1, 1, 1],
        "scaleShowThumHero": [1, 1, 1], "scaleShowThumSkis": [0.8, 0.8, 0.8],
        "colorError": [0.898, 0.282, 0.302, 1],
        "valueScrollHero": scroll(n_heroes), "valueScrollSkis": scroll(n_boards),
        "audioHero": heroes.voices(),
        "iconHeroSale": PAGE + "/PanelBuyHero/IconSaleHero", "iconSkisSale": PAGE + "/PanelBuySkis/IconSaleSkis",
        "textCharactersA": PAGE + "/Tabs/ButtonTabHero/TextCharactersA",
        "textCharactersB": PAGE + "/PanelBuyHero/CharactersB",
        "textHoverboardA": PAGE + "/Tabs/ButtonTabSkis/TextHoverboardA",
        "textHoverboardB": PAGE + "/PanelBuySkis/HoverboardB",
        "textPlay": PAGE + "/Bottom/ButtonPlay/TextPlay",
        "cameraPreview": ROOT + "/Templates/CameraPreview", "imagePreview": PAGE + "/Preview",
        "cameraThumb": ROOT + "/Templates/CameraThumb",
        "audioSource": PAGE,
    }
    tabs = node("Tabs", [rect((0, 1), (1, 1), (-48, 48), (0, -76), pivot=(0.5, 1))], [
        button("ButtonTabHero", rect((0, 0), (0.5, 1), (-4, 0), (-2, 0)), SECONDARY, "ButtonBuyHeroClick",
               [label("TextCharactersA", full(), "", 20, LABEL)], argument="true"),
        button("ButtonTabSkis", rect((0.5, 0), (1, 1), (-4, 0), (2, 0)), SECONDARY, "ButtonBuySkisClick",
               [label("TextHoverboardA", full(), "", 20, LABEL)], argument="true")])
    bottom = node("Bottom", [rect((0, 0), (1, 0), (-48, 56), (0, 52))], [
        button("ButtonHome", rect((0, 0), (0, 1), (64, 0), (32, 0)), SECONDARY, "ButtonGoHomeClick",
               [glyph("Icon", full(), "\uf015", 26, LABEL)]),
        button("ButtonRank", rect((0, 0), (0, 1), (64, 0), (104, 0)), SECONDARY, "ButtonRankClick",
               [glyph("Icon", full(), "\uf091", 26, GOLD)]),
        button("ButtonPlay", rect((1, 0), (1, 1), (240, 0), (-120, 0)), PRIMARY, "ButtonPlayClick",
               [label("TextPlay", full(), "", 26)])])
    score = node("CountScore", [rect((1, 1), (1, 1), (136, 44), (-24, -24), pivot=(1, 1)), image(PANEL)], [
        glyph("Icon", rect((0, 0.5), (0, 0.5), (36, 36), (8, 0), pivot=(0, 0.5)), "\uf091", 20, GOLD),
        node("TextHighScore", [rect((0, 0), (1, 1), (-52, 0), (22, 0)), text("0", 20, WHITE, align=3),
                               {"type": "EffectUpScore", "myText": PAGE + "/CountScore/TextHighScore"}])])
    main = node("MainCamera", [full(), comp, {"type": "AudioSource", "volume": 0.8, "playOnAwake": False}], [
        counter("CountCoin", 24, "\uf111", GOLD, "TextCoin"),
        counter("CountKey", 168, "\uf084", KEYS, "TextKey"),
        score, tabs,
        node("Preview", [rect((0, 1), (0, 1), (260, 300), (24, -132), pivot=(0, 1)), image(WHITE, "White")]),
        tab_panel("Hero"), tab_panel("Skis"), bottom])
    templates = node("Templates", [full()], [entry("Hero"), entry("Skis"),
                                             camera("CameraPreview", 416, 480, 28, (0, 1.55, -7.5)),
                                             camera("CameraThumb", 192, 208, 26, (0, 1.5, -7.5))], active=False)
    backdrop = node("Backdrop", [full(), image(BACKDROP, "White", raycast=True)])
    return {"root": node(ROOT, [full()], [backdrop, main, templates])}

def build():
    write("prefabs/ui/page_construct_hero.json", page())

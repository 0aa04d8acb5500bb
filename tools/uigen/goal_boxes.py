"""Writes the missions and challenge boxes and their in-run notices:
content/prefabs/ui/message_missions.json (root MissionsBox),
message_challenge.json (root ChallengeBox), panel_missions.json and
panel_challenge.json. Run: python3 tools/uigen/goal_boxes.py"""
import json, os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))
GOLD = [0.961, 0.773, 0.094, 1.0]
PALE = [0.788, 0.82, 0.878, 1.0]
BODY = [0.137, 0.165, 0.239, 1.0]
SLOT = [0.18, 0.212, 0.302, 1.0]
APPLY = [0.188, 0.643, 0.424, 1.0]
CANCEL = [0.85, 0.28, 0.26, 1.0]

def rect(size, pos=(0, 0), anchor=(0.5, 0.5), pivot=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot or anchor), "sizeDelta": list(size), "anchoredPosition": list(pos)}

def full():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}

def image(color, sprite="RoundedRect", kind=2, hit=False):
    return {"type": "Image", "color": color, "sprite": sprite, "imageType": kind, "raycastTarget": hit}

def text(size, color, font="NotoSans-Bold", value=""):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "font": font, "alignment": 4,
            "raycastTarget": False}

def node(name, comps, children=None, active=None):
    o = {"name": name, "components": comps}
    if active is not None: o["active"] = active
    if children: o["children"] = children
    return o

def button(name, root, method, size, pos, color, label, anchor=(0.5, 0.5)):
    return node(name, [rect(size, pos, anchor), image(color, hit=True),
                       {"type": "Button", "onClick": [{"target": root, "method": method}]}], [label])

def box(root, controller, content):
    """The box root carries its controller; a Cancel caption means a definition in use."""
    body = [
        node("TextTitle", [rect((360, 52), (0, -40), (0.5, 1)), text(34, GOLD)]),
        node("TextInfo", [rect((350, 34), (0, 110)), text(20, PALE, "NotoSans-Regular")]),
        node("Content", [rect((360, 110), (0, 40))], content, active=False),
        node("TextNoContent", [rect((350, 110), (0, 40)), text(24, PALE)]),
        node("TextNote", [rect((350, 84), (0, -84)), text(16, PALE, "NotoSans-Regular")]),
        button("ButtonApplyCancel", root, "ButtonApplyCancelClick", (300, 56), (0, -170), APPLY,
               node("TextApplyCancel", [rect((290, 50)), text(26, [1, 1, 1, 1])])),
        button("ButtonClose", root, "ButtonCloseClick", (48, 48), (-10, -10), SLOT,
               node("Icon", [rect((40, 40)), text(24, [0.847, 0.871, 0.918, 1.0], "FontAwesome", "\uf00d")]),
               anchor=(1, 1)),
    ]
    b = "Panel/Body/"
    ctl = dict(controller)
    ctl.update({"messageBox": root, "parentContent": root + "/" + b + "Content",
                "imageButApplyCancel": root + "/" + b + "ButtonApplyCancel", "colorApply": APPLY,
                "colorCancel": CANCEL, "textTitle": root + "/" + b + "TextTitle", "textInfo": root + "/" + b + "TextInfo",
                "textNote": root + "/" + b + "TextNote", "textNoContent": root + "/" + b + "TextNoContent",
                "textApplyCancel": root + "/" + b + "ButtonApplyCancel/TextApplyCancel"})
    for k, v in controller.items():
        ctl[k] = root + "/" + b + "Content/" + v if k != "type" else v
    return {"root": node(root, [full(), {"type": "CanvasGroup"},
                                {"type": "Animator", "controller": "message_box", "updateMode": 1},
                                {"type": "DeactiveMessageBox"}, ctl], [
        node("Backdrop", [full(), image([0.102, 0.122, 0.18, 0.85], "White", 0, True)]),
        node("Panel", [rect((404, 444), (0, 10)), image([1, 1, 1, 0.1])], [
            node("Body", [rect((400, 440)), image(BODY)], body)])])}

def missions_box():
    slot = lambda name, x: node(name, [rect((84, 84), (x, 14)), image(SLOT)], [
        node("Icon", [rect((64, 64)), image([1, 1, 1, 1], "", 0)])])
    content = [slot("SlotRequire", -100), node("NumRequire", [rect((100, 32), (-100, -44)), text(26, GOLD)]),
               node("Arrow", [rect((50, 40), (0, 14)), text(30, PALE, "FontAwesome", "\uf061")]),
               slot("SlotResult", 100), node("NumResult", [rect((100, 32), (100, -44)), text(26, GOLD)])]
    return box("MissionsBox", {"type": "MissionsController", "iconRequire": "SlotRequire/Icon",
                               "iconResult": "SlotResult/Icon", "numRequire": "NumRequire",
                               "numResult": "NumResult"}, content)

def challenge_box():
    content = [node("Word", [rect((340, 70)), image(SLOT)], [node("TextValue", [rect((330, 64)), text(44, GOLD)])])]
    return box("ChallengeBox", {"type": "ChallengeController", "textValueText": "Word/TextValue"}, content)

def panel_missions():
    """The mission's in-run notice, under the score (the score to beat stands under the
    pause button): the item's icon and the run's count."""
    return {"root": node("PanelMissions", [rect((150, 56), (-24, -124), (1, 1)), image([0.137, 0.165, 0.239, 0.85])], [
        node("IconMissions", [rect((44, 44), (-42, 0)), image([1, 1, 1, 1], "", 0)]),
        node("TextMissions", [rect((90, 44), (26, 0))], [node("TextMissions", [rect((90, 44)), text(26, GOLD)])])],
        active=False)}

def panel_challenge():
    """The challenge's in-run notice: "Text" is the first letter and the template of the others."""
    return {"root": node("PanelChallenge", [rect((440, 64), (0, -220), (0.5, 1)), image([1, 1, 1, 0.85])], [
        node("Content", [rect((420, 56)), {"type": "LayoutGroup", "direction": 1, "spacing": 4,
                                           "padding": [8, 8, 4, 4]}], [
            node("Text", [rect((32, 48)), {"type": "LayoutElement", "preferredWidth": 32}, text(40, [0, 0.157, 0.275, 1])])])],
        active=False)}

def write(rel, data):
    with open(os.path.join(ROOT, rel), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")

write("prefabs/ui/message_missions.json", missions_box())
write("prefabs/ui/message_challenge.json", challenge_box())
write("prefabs/ui/panel_missions.json", panel_missions())
write("prefabs/ui/panel_challenge.json", panel_challenge())

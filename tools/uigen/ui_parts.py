"""The pieces the interface generators build boxes from: rect transforms, images,
texts, nodes, buttons, the palette and the writer of a prefab file."""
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

def shell(root, controller, body, size=(400, 440)):
    """A message box: a dimmed backdrop and a panel whose Body holds `body`; the root
    carries the box's animator and its controller."""
    w, h = size
    return {"root": node(root, [full(), {"type": "CanvasGroup"},
                                {"type": "Animator", "controller": "message_box", "updateMode": 1},
                                {"type": "DeactiveMessageBox"}, controller], [
        node("Backdrop", [full(), image([0.102, 0.122, 0.18, 0.85], "White", 0, True)]),
        node("Panel", [rect((w + 4, h + 4), (0, 10)), image([1, 1, 1, 0.1])], [
            node("Body", [rect((w, h)), image(BODY)], body)])])}

def write(rel, data):
    with open(os.path.join(ROOT, rel), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")

"""Building blocks of the race boxes on top of ui.py's colours: rect transforms
whose pivot follows their anchor, images, texts, glyphs, captioned buttons with
the ButtonStatus look, the message-box frame with its backdrop, and reading and
writing content files."""
import json, os

from ui import BACKDROP, BODY, BOLD, BORDER, PANEL, PRIMARY, REGULAR, SECONDARY, WHITE

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))


def rgb(hex_rgb, alpha=1.0):
    return [round(int(hex_rgb[i:i + 2], 16) / 255.0, 3) for i in (0, 2, 4)] + [alpha]


# The look's colours beyond those of ui.py.
SECONDARY_TEXT = rgb("D8DEEA")
ACCENT = rgb("F5C518")
DANGER = rgb("E5484D")
SUCCESS = rgb("30A46C")
DISABLED = [0.45, 0.47, 0.52, 1.0]
SLOT = SECONDARY
ICONS = "FontAwesome"
LEFT, CENTER, RIGHT = 3, 4, 5


def rect(size, pos=(0, 0), anchor=(0.5, 0.5), pivot=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot or anchor), "sizeDelta": list(size), "anchoredPosition": list(pos)}


def full(inset=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "sizeDelta": [-2 * inset, -2 * inset], "anchoredPosition": [0, 0]}


def image(color, sprite="RoundedRect", kind=2, hit=False):
    return {"type": "Image", "color": color, "sprite": sprite, "imageType": kind, "raycastTarget": hit}


def text(size, color, font=BOLD, value="", align=CENTER):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "font": font, "alignment": align,
            "raycastTarget": False}


def node(name, comps, children=None, active=None):
    o = {"name": name, "components": comps}
    if active is not None:
        o["active"] = active
    if children:
        o["children"] = children
    return o


def glyph(name, code, size, color, box=None, pos=(0, 0)):
    """A Font Awesome icon."""
    side = box or size + 8
    return node(name, [rect((side, side), pos), text(size, color, ICONS, code)])


def button(name, root, method, size, pos, color, children, anchor=(0.5, 0.5), argument=None, extra=()):
    call = {"target": root, "method": method}
    if argument is not None:
        call["argument"] = argument
    return node(name, [rect(size, pos, anchor), image(color, hit=True),
                       {"type": "Button", "onClick": [call]}] + list(extra), children)


def label_button(name, root, method, size, pos, color, caption, icon=None, text_color=WHITE, status=False,
                 anchor=(0.5, 0.5)):
    """A button with a caption (and an icon before it); with `status` it has the
    usable and unusable look of ButtonStatus."""
    kids = [node("Text" + name, [rect((size[0] - 16, size[1] - 8), (14 if icon else 0, 0)),
                                 text(22, text_color, BOLD, caption)])]
    if icon:
        kids.insert(0, glyph("Icon", icon, 20, text_color, 30, (-size[0] / 2 + 30, 0)))
    extra = []
    if status:
        extra = [{"type": "ButtonStatus", "enableColorBackground": color, "disableColorBackground": DISABLED}]
    return button(name, root, method, size, pos, color, kids, anchor=anchor, extra=extra)


def close_button(root, method):
    return button("ButtonClose", root, method, (48, 48), (-10, -10), SLOT,
                  [glyph("Icon", "\uf00d", 24, SECONDARY_TEXT, 40)], anchor=(1, 1))


def box_root(root, components, panel_size, body, backdrop_hit=True, offset=(0, 10)):
    """A message box: the dimmed backdrop, the bordered panel and its body; it
    opens with "TriOpen" and hides at the end of "TriClose"."""
    w, h = panel_size
    return node(root, [full(), {"type": "CanvasGroup"},
                       {"type": "Animator", "controller": "message_box", "updateMode": 1},
                       {"type": "DeactiveMessageBox"}] + components, [
        node("Backdrop", [full(), image(BACKDROP, "White", 0, backdrop_hit)]),
        node("Panel", [rect((w + 4, h + 4), offset), image(BORDER)], [
            node("Body", [rect((w, h)), image(PANEL)], body)])])


def write_json(rel, data):
    with open(os.path.join(ROOT, rel), "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def read_json(rel):
    with open(os.path.join(ROOT, rel)) as f:
        return json.load(f)

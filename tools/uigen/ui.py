"""Building blocks of interface prefabs: rectangles, images, labels, buttons,
and the frame every message box shares (backdrop, bordered panel, body)."""

# Colours of the look (RGBA, 0..1).
BACKDROP = [0.102, 0.122, 0.18, 0.85]
BORDER = [1, 1, 1, 0.1]
PANEL = [0.137, 0.165, 0.239, 1]
PRIMARY = [0.2, 0.451, 0.949, 1]
SECONDARY = [0.18, 0.212, 0.302, 1]
WHITE = [1, 1, 1, 1]
BODY = [0.788, 0.82, 0.878, 1]
LABEL = [0.847, 0.871, 0.918, 1]
KEYS = [0.357, 0.753, 0.922, 1]

# TextAlign values.
MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT = 3, 4, 5
UPPER_CENTER = 1

BOLD = "NotoSans-Bold"
REGULAR = "NotoSans-Regular"


def rect(size, pos=(0, 0), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {
        "type": "RectTransform",
        "anchorMin": list(anchor),
        "anchorMax": list(anchor_max or anchor),
        "pivot": list(pivot),
        "sizeDelta": list(size),
        "anchoredPosition": list(pos),
    }


def stretch():
    return rect((0, 0), anchor=(0, 0), anchor_max=(1, 1))


def image(color, sprite="RoundedRect", raycast=False):
    return {"type": "Image", "color": color, "sprite": sprite, "imageType": 2 if sprite == "RoundedRect" else 0,
            "raycastTarget": raycast}


def text(value, size, color=WHITE, font=BOLD, align=MIDDLE_CENTER, fit=True):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color, "font": font, "alignment": align,
         "raycastTarget": False}
    if fit:
        # Long translations shrink to fit instead of running out of their box.
        t.update({"bestFit": True, "minSize": 10, "maxSize": size})
    return t


def node(name, *components, children=None, active=True):
    n = {"name": name, "components": list(components)}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def label(name, value, size, box, pos=(0, 0), **style):
    return node(name, rect(box, pos), text(value, size, **style))


def icon(name, glyph, size, box, pos=(0, 0), color=WHITE):
    return node(name, rect(box, pos), text(glyph, size, color=color, font="FontAwesome", fit=False))


def button(name, target, method, box, pos=(0, 0), color=PRIMARY, children=None, argument=None):
    call = {"target": target, "method": method}
    if argument is not None:
        call["argument"] = argument
    return node(name, rect(box, pos), image(color, raycast=True), {"type": "Button", "onClick": [call]},
                children=children)


def message_box(root_name, component, panel_size, body_children, panel_pos=(0, 0)):
    """The frame of a message box: full-screen backdrop, a bordered panel and
    its body, opened and closed by the message_box animator."""
    w, h = panel_size
    body = node("Body", rect((w - 4, h - 4)), image(PANEL), children=body_children)
    panel = node("Panel", rect((w, h), panel_pos), image(BORDER), children=[body])
    backdrop = node("Backdrop", stretch(), image(BACKDROP, sprite="White", raycast=True))
    root = node(root_name, stretch(), {"type": "CanvasGroup"},
                {"type": "Animator", "controller": "message_box", "updateMode": 1},
                {"type": "DeactiveMessageBox"}, component, children=[backdrop, panel])
    return {"root": root}


def close_button(target, method, body_size):
    """The round close button in the body's top right corner."""
    w, h = body_size
    return button("ButtonClose", target, method, (44, 44), (w / 2 - 34, h / 2 - 34), color=SECONDARY,
                  children=[icon("Icon", "\uf00d", 22, (40, 40), color=LABEL)])

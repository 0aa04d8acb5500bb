#!/usr/bin/env python3
"""Writes the social boxes and the friends ranking panel into content/prefabs/ui/:
message_sign_in.json (root SignInBox), message_invite_fb.json (root InviteFBBox),
message_share_fb.json (root ShareFBBox) and panel_list_friend.json (root
PanelListFriend, the template of the friends tab). Run from anywhere:
python3 -B tools/uigen/social_boxes.py. A re-run gives the same files."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from ui import (BODY, KEYS, MIDDLE_LEFT, MIDDLE_RIGHT, PRIMARY, REGULAR, SECONDARY, WHITE, button,
                close_button, icon, image, label, message_box, node, rect, text)

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "prefabs", "ui")
GOLD = [0.961, 0.773, 0.094, 1]
APPLY = [0.188, 0.643, 0.424, 1]
ERROR = [1.0, 0.478, 0.42, 1]
HINT = [0.55, 0.58, 0.65, 1]
INK = [0.137, 0.165, 0.239, 1]
PANEL_SIZE = (404, 444)
BODY_SIZE = (400, 440)


def field(body, name, box, pos, limit, masked=False):
    """A one-line text entry with its placeholder, both left-aligned."""
    inner = (box[0] - 24, box[1] - 8)
    return node(name, rect(box, pos), image(SECONDARY, raycast=True),
                {"type": "InputField", "textComponent": f"{body}/{name}/Text",
                 "placeholder": f"{body}/{name}/Placeholder", "characterLimit": limit, "masked": masked},
                children=[label("Placeholder", "", 20, inner, color=HINT, font=REGULAR, align=MIDDLE_LEFT),
                          label("Text", "", 22, inner, font=REGULAR, align=MIDDLE_LEFT, fit=False)])


def caption(name, size):
    return [label(name, "", size, (156, 50))]


def social_box(root, component, refs, children):
    body = f"{root}/Panel/Body"
    component = dict(component, messageBox=root, textTitle=f"{body}/TextTitle", textNote=f"{body}/TextNote")
    component.update({k: f"{body}/{v}" for k, v in refs.items()})
    head = [label("TextTitle", "", 34, (360, 52), (0, 170), color=GOLD)]
    return message_box(root, component, PANEL_SIZE, head + children + [close_button(root, "ButtonCloseClick", BODY_SIZE)])


def sign_in_box():
    root = "SignInBox"
    body = f"{root}/Panel/Body"
    return social_box(root, {"type": "MessageSignIn"}, {
        "textButton": "ButtonSignIn/TextButton", "textButtonSignUp": "ButtonSignUp/TextButtonSignUp",
        "textError": "TextError", "inputName": "InputName", "inputPassword": "InputPassword",
        "placeholderName": "InputName/Placeholder", "placeholderPassword": "InputPassword/Placeholder"}, [
        label("TextNote", "", 17, (350, 56), (0, 110), color=BODY, font=REGULAR),
        field(body, "InputName", (340, 52), (0, 40), 48),
        field(body, "InputPassword", (340, 52), (0, -24), 128, masked=True),
        node("TextError", rect((350, 40), (0, -76)), text("", 16, color=ERROR, font=REGULAR), active=False),
        button("ButtonSignIn", root, "ButtonSignInClick", (164, 56), (-88, -150), color=APPLY,
               children=caption("TextButton", 22)),
        button("ButtonSignUp", root, "ButtonSignUpClick", (164, 56), (88, -150), color=PRIMARY,
               children=caption("TextButtonSignUp", 22)),
    ])


def invite_box():
    root = "InviteFBBox"
    body = f"{root}/Panel/Body"
    return social_box(root, {"type": "MessageInviteFB"}, {
        "textButton": "ButtonInvite/TextButton", "inputNames": "InputNames", "placeholderNames": "InputNames/Placeholder",
        "textInvitation": "TextInvitation", "textAccept": "ButtonAccept/TextAccept", "buttonAccept": "ButtonAccept"}, [
        label("TextNote", "", 16, (350, 84), (0, 96), color=BODY, font=REGULAR),
        field(body, "InputNames", (340, 52), (0, 14), 600),
        node("TextInvitation", rect((230, 52), (-56, -50)), text("", 17, color=BODY, font=REGULAR, align=MIDDLE_LEFT),
             active=False),
        dict(button("ButtonAccept", root, "ButtonAcceptClick", (104, 44), (118, -50), color=PRIMARY,
                    children=[label("TextAccept", "", 18, (98, 40))]), active=False),
        button("ButtonInvite", root, "ButtonInviteClick", (300, 56), (0, -150), color=APPLY,
               children=[label("TextButton", "", 26, (290, 50))]),
    ])


def share_box():
    root = "ShareFBBox"
    return social_box(root, {"type": "MessageShareFB"}, {"textButton": "ButtonShare/TextButton"}, [
        icon("Icon", "\uf1e0", 96, (120, 120), (0, 70), color=KEYS),
        label("TextNote", "", 17, (350, 84), (0, -50), color=BODY, font=REGULAR),
        button("ButtonShare", root, "ButtonShareClick", (300, 56), (0, -150), color=APPLY,
               children=[label("TextButton", "", 26, (290, 50))]),
    ])


def panel_list_friend():
    """The friends ranking: rows under Content, the first one named Item; odd rows take
    Modules.colorListLine as their background."""
    row = node("Item", rect((440, 72)), {"type": "LayoutElement", "preferredHeight": 72}, image(WHITE, sprite="White"),
               children=[label("Index", "", 26, (48, 60), (-192, 0), color=INK),
                         node("Avatar", rect((56, 56), (-136, 0)), image(WHITE, sprite="")),
                         label("Name", "", 24, (200, 60), (10, 0), color=INK, font=REGULAR, align=MIDDLE_LEFT),
                         label("Score", "", 26, (110, 60), (160, 0), color=INK, align=MIDDLE_RIGHT)])
    content = node("Content", rect((440, 600)), {"type": "LayoutGroup", "direction": 0, "spacing": 2,
                                                  "padding": [0, 0, 0, 0]}, children=[row])
    return {"root": node("PanelListFriend", rect((460, 620)), image([1, 1, 1, 0.96]), children=[content])}


def write(name, data):
    with open(os.path.join(OUT, name), "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


write("message_sign_in.json", sign_in_box())
write("message_invite_fb.json", invite_box())
write("message_share_fb.json", share_box())
write("panel_list_friend.json", panel_list_friend())

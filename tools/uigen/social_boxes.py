"""Writes the social boxes and the friends ranking panel:
content/prefabs/ui/message_sign_in.json (root SignInBox), message_invite_fb.json
(root InviteFBBox), message_share_fb.json (root ShareFBBox) and
panel_list_friend.json (root PanelListFriend, the template of the friends tab).
Run: python3 tools/uigen/social_boxes.py"""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from ui_parts import *

SIGN_UP = [0.243, 0.447, 0.851, 1.0]
ERROR = [1.0, 0.478, 0.42, 1.0]
WHITE = [1, 1, 1, 1]
INK = [0.137, 0.165, 0.239, 1.0]
B = "/Panel/Body/"

def field(name, root, size, pos, limit, masked=False):
    """A one-line text entry: its typed text and its placeholder, both left-aligned."""
    path = root + B + name
    left = lambda t: dict(t, alignment=3)
    return node(name, [rect(size, pos), image(SLOT, hit=True),
                       {"type": "InputField", "textComponent": path + "/Text", "placeholder": path + "/Placeholder",
                        "characterLimit": limit, "masked": masked}], [
        node("Placeholder", [rect((size[0] - 24, size[1] - 8)), left(text(20, [0.55, 0.58, 0.65, 1.0], "NotoSans-Regular"))]),
        node("Text", [rect((size[0] - 24, size[1] - 8)), left(text(22, WHITE, "NotoSans-Regular"))])])

def close(root):
    return button("ButtonClose", root, "ButtonCloseClick", (48, 48), (-10, -10), SLOT,
                  node("Icon", [rect((40, 40)), text(24, [0.847, 0.871, 0.918, 1.0], "FontAwesome", "\uf00d")]),
                  anchor=(1, 1))

def labels(root, extra):
    ctl = {"messageBox": root, "textTitle": root + B + "TextTitle", "textNote": root + B + "TextNote"}
    ctl.update({k: root + B + v for k, v in extra.items()})
    return ctl

def sign_in_box():
    root = "SignInBox"
    body = [
        node("TextTitle", [rect((360, 52), (0, -40), (0.5, 1)), text(34, GOLD)]),
        node("TextNote", [rect((350, 56), (0, 96)), text(17, PALE, "NotoSans-Regular")]),
        field("InputName", root, (340, 52), (0, 30), 48),
        field("InputPassword", root, (340, 52), (0, -34), 128, masked=True),
        node("TextError", [rect((350, 40), (0, -84)), text(16, ERROR, "NotoSans-Regular")], active=False),
        button("ButtonSignIn", root, "ButtonSignInClick", (164, 56), (-88, -150), APPLY,
               node("TextButton", [rect((156, 50)), text(22, WHITE)])),
        button("ButtonSignUp", root, "ButtonSignUpClick", (164, 56), (88, -150), SIGN_UP,
               node("TextButtonSignUp", [rect((156, 50)), text(22, WHITE)])),
        close(root),
    ]
    ctl = {"type": "MessageSignIn"}
    ctl.update(labels(root, {"textButton": "ButtonSignIn/TextButton", "textButtonSignUp": "ButtonSignUp/TextButtonSignUp",
                             "textError": "TextError", "inputName": "InputName", "inputPassword": "InputPassword",
                             "placeholderName": "InputName/Placeholder",
                             "placeholderPassword": "InputPassword/Placeholder"}))
    return shell(root, ctl, body)

def invite_box():
    root = "InviteFBBox"
    body = [
        node("TextTitle", [rect((360, 52), (0, -40), (0.5, 1)), text(34, GOLD)]),
        node("TextNote", [rect((350, 84), (0, 92)), text(16, PALE, "NotoSans-Regular")]),
        field("InputNames", root, (340, 52), (0, 14), 600),
        node("TextInvitation", [rect((230, 52), (-56, -40)), dict(text(17, PALE, "NotoSans-Regular"), alignment=3)],
             active=False),
        button("ButtonAccept", root, "ButtonAcceptClick", (104, 44), (118, -40), SIGN_UP,
               node("TextAccept", [rect((98, 40)), text(18, WHITE)])),
        button("ButtonInvite", root, "ButtonInviteClick", (300, 56), (0, -150), APPLY,
               node("TextButton", [rect((290, 50)), text(26, WHITE)])),
        close(root),
    ]
    body[4]["active"] = False
    ctl = {"type": "MessageInviteFB"}
    ctl.update(labels(root, {"textButton": "ButtonInvite/TextButton", "inputNames": "InputNames",
                             "placeholderNames": "InputNames/Placeholder", "textInvitation": "TextInvitation",
                             "textAccept": "ButtonAccept/TextAccept", "buttonAccept": "ButtonAccept"}))
    return shell(root, ctl, body)

def share_box():
    root = "ShareFBBox"
    body = [
        node("TextTitle", [rect((360, 52), (0, -40), (0.5, 1)), text(34, GOLD)]),
        node("Icon", [rect((120, 120), (0, 70)), text(96, [0.357, 0.753, 0.922, 1.0], "FontAwesome", "\uf1e0")]),
        node("TextNote", [rect((350, 84), (0, -50)), text(17, PALE, "NotoSans-Regular")]),
        button("ButtonShare", root, "ButtonShareClick", (300, 56), (0, -150), APPLY,
               node("TextButton", [rect((290, 50)), text(26, WHITE)])),
        close(root),
    ]
    ctl = {"type": "MessageShareFB"}
    ctl.update(labels(root, {"textButton": "ButtonShare/TextButton"}))
    return shell(root, ctl, body)

def panel_list_friend():
    """The friends ranking: rows under Content, the first one named Item; odd rows take
    Modules.colorListLine as their background."""
    left = lambda t: dict(t, alignment=3)
    row = node("Item", [rect((440, 72)), {"type": "LayoutElement", "preferredHeight": 72},
                        image(WHITE, "White", 0)], [
        node("Index", [rect((48, 60), (-192, 0)), text(26, INK)]),
        node("Avatar", [rect((56, 56), (-136, 0)), image(WHITE, "", 0)]),
        node("Name", [rect((200, 60), (10, 0)), left(text(24, INK, "NotoSans-Regular"))]),
        node("Score", [rect((110, 60), (160, 0)), dict(text(26, INK), alignment=5)])])
    return {"root": node("PanelListFriend", [rect((460, 620)), image([1, 1, 1, 0.96], "RoundedRect", 2)], [
        node("Content", [rect((440, 600)), {"type": "LayoutGroup", "direction": 0, "spacing": 2,
                                           "padding": [0, 0, 0, 0]}], [row])])}

write("prefabs/ui/message_sign_in.json", sign_in_box())
write("prefabs/ui/message_invite_fb.json", invite_box())
write("prefabs/ui/message_share_fb.json", share_box())
write("prefabs/ui/panel_list_friend.json", panel_list_friend())

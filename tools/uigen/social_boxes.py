#!/usr/bin/env python3
"""Writes the social boxes into content/prefabs/ui/:
message_sign_in.json (root SignInBox), message_invite_fb.json (root InviteFBBox),
and message_share_fb.json (root ShareFBBox); the friends table is
results_pages.py's. Run from anywhere:
python3 -B tools/uigen/social_boxes.py. A re-run gives the same files."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from ui import (BODY, KEYS, MIDDLE_LEFT, PANEL, PRIMARY, REGULAR, SECONDARY, button,
                close_button, icon, image, label, message_box, node, rect, text)

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "prefabs", "ui")
GOLD = [0.961, 0.773, 0.094, 1]
APPLY = [0.188, 0.643, 0.424, 1]
ERROR = [1.0, 0.478, 0.42, 1]
DANGER = [0.78, 0.231, 0.231, 1]
HINT = [0.55, 0.58, 0.65, 1]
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


def account_view(root):
    """Over the form once signed in: the account's name, its four actions and, for the
    one chosen, the fields it needs (its own page, so that a deletion is confirmed)."""
    path = f"{root}/Panel/Body/Account"
    refs = {"messageBox": root, "textName": "TextName", "textNote": "TextNote", "textStatus": "TextStatus",
            "menu": "Menu", "form": "Form", "inputFirst": "Form/InputFirst", "inputSecond": "Form/InputSecond",
            "placeholderFirst": "Form/InputFirst/Placeholder", "placeholderSecond": "Form/InputSecond/Placeholder",
            "textApply": "Form/ButtonApply/TextApply",
            "textBack": "Form/ButtonBack/TextBack", "textSignOut": "Menu/ButtonSignOut/TextSignOut",
            "textChangePassword": "Menu/ButtonChangePassword/TextChangePassword",
            "textPicture": "Menu/ButtonPicture/TextPicture", "textDelete": "Menu/ButtonDelete/TextDelete"}
    refs["buttonApply"] = "Form/ButtonApply"
    component = {"type": "AccountPanel", **{k: f"{path}/{v}" for k, v in refs.items() if k != "messageBox"},
                 "messageBox": root, "colorApply": APPLY, "colorDanger": DANGER}

    def action(name, method, y, color, caption):
        return button(name, path, method, (300, 50), (0, y), color=color, children=[label(caption, "", 20, (290, 46))])

    menu = node("Menu", rect(BODY_SIZE), children=[
        action("ButtonChangePassword", "ButtonChangePasswordClick", 22, PRIMARY, "TextChangePassword"),
        action("ButtonPicture", "ButtonPictureClick", -38, PRIMARY, "TextPicture"),
        action("ButtonSignOut", "ButtonSignOutClick", -98, SECONDARY, "TextSignOut"),
        action("ButtonDelete", "ButtonDeleteClick", -158, DANGER, "TextDelete"),
    ])
    form_path = f"{path}/Form"
    form = node("Form", rect(BODY_SIZE), children=[
        field(form_path, "InputFirst", (340, 52), (0, 22), 1024),
        field(form_path, "InputSecond", (340, 52), (0, -42), 128, masked=True),
        button("ButtonBack", path, "ButtonBackClick", (164, 56), (-88, -150), color=SECONDARY,
               children=caption("TextBack", 22)),
        button("ButtonApply", path, "ButtonApplyClick", (164, 56), (88, -150), color=APPLY,
               children=caption("TextApply", 20)),
    ], active=False)
    return node("Account", rect(BODY_SIZE), image(PANEL, raycast=True), component, children=[
        label("TextName", "", 32, (300, 52), (0, 170), color=GOLD),
        label("TextNote", "", 16, (350, 50), (0, 118), color=BODY, font=REGULAR),
        node("TextStatus", rect((350, 34), (0, 78)), text("", 16, color=ERROR, font=REGULAR), active=False),
        menu, form], active=False)


def sign_in_box():
    root = "SignInBox"
    body = f"{root}/Panel/Body"
    return social_box(root, {"type": "MessageSignIn", "account": f"{body}/Account"}, {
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
        account_view(root),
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
        # The account (its name, sign-out, password, picture, deletion) in the top left corner.
        button("ButtonAccount", root, "ButtonAccountClick", (44, 44), (-BODY_SIZE[0] / 2 + 34, BODY_SIZE[1] / 2 - 34),
               color=SECONDARY, children=[icon("Icon", "\uf007", 22, (40, 40), color=BODY)]),
    ])


def share_box():
    root = "ShareFBBox"
    return social_box(root, {"type": "MessageShareFB"}, {"textButton": "ButtonShare/TextButton"}, [
        icon("Icon", "\uf1e0", 96, (120, 120), (0, 70), color=KEYS),
        label("TextNote", "", 17, (350, 84), (0, -50), color=BODY, font=REGULAR),
        button("ButtonShare", root, "ButtonShareClick", (300, 56), (0, -150), color=APPLY,
               children=[label("TextButton", "", 26, (290, 50))]),
    ])


def write(name, data):
    with open(os.path.join(OUT, name), "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


write("message_sign_in.json", sign_in_box())
write("message_invite_fb.json", invite_box())
write("message_share_fb.json", share_box())

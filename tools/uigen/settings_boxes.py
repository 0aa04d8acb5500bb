#!/usr/bin/env python3
"""Writes the prefabs of the settings panel, the language list and the rating
box into content/prefabs/ui/. Run from anywhere: python3 -B tools/uigen/settings_boxes.py.
A re-run gives the same files."""
import json
import os

from ui import (BODY, LABEL, MIDDLE_LEFT, PRIMARY, REGULAR, SECONDARY, WHITE, button,
                close_button, icon, image, label, message_box, node, rect, text)

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "prefabs", "ui")
GOLD = [0.961, 0.773, 0.094, 1]
ROW = [1, 1, 1, 0.04]


def settings_panel():
    root = "MesSetting"
    body_size = (436, 716)
    body = f"{root}/Panel/Body"
    refs = {}
    children = [
        node("TitleBar", rect((200, 48), (0, 316)), image(SECONDARY)),
        node("TextTitle", rect((180, 44), (0, 316)), text("SETTINGS", 30),
             {"type": "AutoScaleUILabel", "widthStart": 60, "widthPerUnit": 18, "background": f"{body}/TitleBar"}),
        close_button(root, "ButtonCloseMessage", body_size),
    ]
    refs["textTitle"] = f"{body}/TextTitle"

    def row(name, y, caption_field, caption, value, height=48):
        refs[caption_field] = f"{body}/{name}/{caption_field[0].upper()}{caption_field[1:]}"
        kids = [label(refs[caption_field].rsplit("/", 1)[1], caption, 18, (236, height - 4), (-80, 0), color=LABEL,
                      align=MIDDLE_LEFT)]
        kids += value
        children.append(node(name, rect((412, height), (0, y)), image(ROW), children=kids))

    def switch(name, y, caption_field, caption, value_field, method, shown="On"):
        refs[value_field] = f"{body}/{name}/Button/{value_field[0].upper()}{value_field[1:]}"
        value = [button("Button", root, method, (150, 40), (122, 0), color=PRIMARY,
                        children=[label(refs[value_field].rsplit("/", 1)[1], shown, 20, (140, 36))])]
        row(name, y, caption_field, caption, value)

    y0, step = 256, 54
    refs["valueLanguage"] = f"{body}/RowLanguage/Button/ValueLanguage"
    refs["iconFlag"] = f"{body}/RowLanguage/Button/IconFlag"
    row("RowLanguage", y0, "textLanguage", "LANGUAGE", [
        button("Button", root, "ButtonLanguageClick", (150, 40), (122, 0), children=[
            node("IconFlag", rect((39, 26), (-38, 0)), image(WHITE, sprite="White")),
            label("ValueLanguage", "EN", 20, (64, 36), (24, 0)),
        ])])
    switch("RowVolumeBG", y0 - step, "textBGMusic", "BACKGROUND MUSIC", "valueVolumeBG", "ButtonVolumeBGClick")
    switch("RowVolumeAT", y0 - 2 * step, "textAGMusic", "GAME SOUNDS", "valueVolumeAT", "ButtonVolumeATClick")
    switch("RowReducedEffect", y0 - 3 * step, "textLevelEffect", "LEVEL OF EFFECTS", "valueReducedEffect",
           "ButtonReducedEffects", "High")
    # The sky effect is only shown.
    refs["valueSkyEffect"] = f"{body}/RowSkyEffect/Value/ValueSkyEffect"
    row("RowSkyEffect", y0 - 4 * step, "textSkyEffect", "SKY EFFECTS", [
        node("Value", rect((150, 40), (122, 0)), image(SECONDARY),
             children=[label("ValueSkyEffect", "Off", 20, (140, 36), color=LABEL)])])
    slider = f"{body}/RowSensitivity/SliderSensitivity"
    refs["sliderSensitivity"] = slider
    row("RowSensitivity", y0 - 5 * step, "textSensitivity", "SENSITIVITY", [
        node("SliderSensitivity", rect((150, 16), (122, 0)), image(SECONDARY, raycast=True),
             {"type": "Slider", "fillRect": f"{slider}/Fill", "handleRect": f"{slider}/Handle", "minValue": 0,
              "maxValue": 1, "value": 0.6, "onValueChanged": [{"target": root, "method": "SliderSensitivity"}]},
             children=[node("Fill", rect((0, 0), anchor=(0, 0), anchor_max=(0.6, 1)), image(PRIMARY)),
                       node("Handle", rect((26, 26), anchor=(0.6, 0.5)), image(WHITE, sprite="Circle"))])])
    # Two lines: the caption says the change waits for a reset.
    switch("RowCountryEnemy", y0 - 6 * step - 4, "textCompetitor", "COMPETITOR\n(Need to reset)",
           "valueCountryEnemy", "ButtonCountryEnemy", "Country")
    children[-1]["components"][0]["sizeDelta"] = [412, 56]
    children[-1]["children"][0]["components"][0]["sizeDelta"] = [236, 54]
    switch("RowCurvedWorld", y0 - 7 * step - 8, "textCurvedWorld", "CURVED WORLD", "valueCurvedWorld",
           "ButtonCurvedWorld")
    switch("RowReminders", y0 - 8 * step - 8, "textReminders", "REMINDERS", "valueReminders", "ButtonReminders")
    switch("RowRenderScale", y0 - 9 * step - 8, "textRenderScale", "3D RESOLUTION", "valueRenderScale",
           "ButtonRenderScale", "100%")
    refs["textButtonPrivacyPolicy"] = f"{body}/ButtonPrivacyPolicy/TextButtonPrivacyPolicy"
    refs["textButtonQuitGame"] = f"{body}/ButtonQuitGame/TextButtonQuitGame"
    children.append(button("ButtonPrivacyPolicy", root, "ButtonPrivacyPolicy", (196, 52), (-102, -306),
                           color=SECONDARY,
                           children=[label("TextButtonPrivacyPolicy", "PRIVACY POLICY", 20, (184, 48), color=LABEL)]))
    children.append(button("ButtonQuitGame", root, "ButtonQuitGame", (196, 52), (102, -306),
                           children=[label("TextButtonQuitGame", "QUIT GAME", 20, (184, 48))]))
    component = {"type": "MessageSetting"}
    component.update(dict(sorted(refs.items())))
    return message_box(root, component, (440, 720), children)


def language_list():
    root = "ListLanguageBox"
    body = f"{root}/Panel/Body"
    body_size = (396, 656)
    item = f"{body}/ContentList/Item"
    row = node("Item", rect((360, 42)), image(SECONDARY, raycast=True),
               {"type": "Button", "onClick": [{"target": item, "method": "ClickButton"}]},
               {"type": "ButtonLanguage", "listLanguageBox": root},
               children=[node("Avatar", rect((42, 28), (-140, 0)), image(WHITE, sprite="White")),
                         label("Name", "English", 20, (240, 38), (16, 0))])
    children = [
        label("TextTitle", "LANGUAGE", 30, (300, 48), (0, 286)),
        close_button(root, "CloseListLanguage", body_size),
        node("ContentList", rect((360, 540), (0, -24)),
             {"type": "LayoutGroup", "direction": 0, "spacing": 7}, children=[row]),
    ]
    component = {"type": "MessageListLanguage", "contentList": f"{body}/ContentList", "textTitle": f"{body}/TextTitle"}
    return message_box(root, component, (400, 660), children)


def rate_box():
    root = "RateBox"
    body = f"{root}/Panel/Body"
    body_size = (380, 316)
    children = [
        icon("Icon", "\uf005", 48, (80, 64), (0, 110), color=GOLD),
        label("TextTitle", "REVIEW", 30, (300, 44), (0, 52)),
        label("TextNote", "<color=green>Rate</color> and review.", 20, (332, 60), (0, -4), color=BODY, font=REGULAR),
        button("ButtonRate", root, "ButtonRateClick", (200, 56), (0, -94),
               children=[label("TextButton", "RATE", 26, (190, 50))]),
        close_button(root, "ButtonCloseClick", body_size),
    ]
    component = {"type": "MessageRate", "textTitle": f"{body}/TextTitle", "textNote": f"{body}/TextNote",
                 "textButton": f"{body}/ButtonRate/TextButton"}
    return message_box(root, component, (384, 320), children)


def write(name, prefab):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        json.dump(prefab, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    write("message_setting.json", settings_panel())
    write("message_list_language.json", language_list())
    write("message_rate.json", rate_box())

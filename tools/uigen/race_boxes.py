"""Writes the boxes and objects of live races and places them in the main scene:
content/prefabs/ui/message_find_opponent.json (FindOpponentsBox, quick match),
message_network.json (NetworkBox, the room lobby with its ranking tab),
message_room.json (RoomBox), message_result_online.json (ResultOnlineBox),
panel_view_enemy.json (PanelViewEnemy, the opponent's live picture in the run),
content/prefabs/race/pre_sync_server.json and pre_sync_client.json (the stream
templates), and in content/scenes/main_game.json the race controller
(NetworkManager), the camera that films the live picture, the result box's pose
stand and the main page's references to them.
Run: python3 tools/uigen/race_boxes.py (a re-run must give no diff)."""
from ui_lib import *

FIND, LOBBY, ROOM, RESULT, VIEW = "FindOpponentsBox", "NetworkBox", "RoomBox", "ResultOnlineBox", "PanelViewEnemy"
BODY_PATH = "/Panel/Body/"
SPINNER = "\uf110"
FRAME_W, FRAME_H = 60, 80  # the live picture's pixels
LIVE_SCALE = 1.5
TOP = (0.5, 1)


def status(b, path):
    """Points a button's ButtonStatus at its background, caption and icon."""
    for c in b["components"]:
        if c["type"] == "ButtonStatus":
            c.update({"myBackground": path, "myText": path + "/Text" + b["name"]})
    return b


def avatar(name, pos, frame_color):
    """A player's picture in a coloured frame; a waiting mark shows while there is none."""
    return node(name + "Frame", [rect((120, 120), pos), image(frame_color)], [
        node("Slot", [rect((110, 110)), image(PANEL)], [glyph("Waiting", "\uf128", 40, BODY, 60)]),
        node(name, [rect((108, 108)), image(WHITE, "", 0)])])


def find_opponents_box():
    body = FIND + BODY_PATH
    kids = [
        node("TextTitle", [rect((340, 52), (0, -28), (0.5, 1)), text(32, WHITE)]),
        avatar("MyAvatar", (-100, 50), PRIMARY),
        avatar("EnemyAvatar", (100, 50), DANGER),
        node("TextVersus", [rect((60, 40), (0, 50)), text(26, BODY, BOLD, "VS")]),
        glyph("IconLoading", SPINNER, 44, ACCENT, 60, (0, -60)),
        node("NumLoading", [rect((120, 80), (0, -60)), text(64, ACCENT)], active=False),
        label_button("ButtonRooms", FIND, "ButtonRooms", (220, 56), (0, -160), SECONDARY, "ROOMS", "\uf0ca",
                     SECONDARY_TEXT),
        close_button(FIND, "ButtonCloseBox"),
    ]
    ctl = {"type": "MessageFindOpponent", "myAvatar": body + "MyAvatarFrame/MyAvatar",
           "enemyAvatar": body + "EnemyAvatarFrame/EnemyAvatar", "iconLoading": body + "IconLoading",
           "numLoading": body + "NumLoading"}
    return {"root": box_root(FIND, [ctl], (400, 420), kids, offset=(0, 10))}


def name_field(name, label, y, placeholder):
    path = LOBBY + BODY_PATH + "PanelNetwork/" + name
    return node(name + "Row", [rect((400, 48), (0, y), (0.5, 1))], [
        node("Label", [rect((110, 44), (-140, 0)), text(18, BODY, BOLD, label, LEFT)]),
        node(name, [rect((270, 44), (60, 0)), image(SLOT, hit=True),
                    {"type": "InputField", "textComponent": path + "Row/" + name + "/Text",
                     "placeholder": path + "Row/" + name + "/Placeholder", "characterLimit": 20}], [
            node("Placeholder", [full(10), text(20, [0.6, 0.64, 0.72, 1.0], REGULAR, placeholder, LEFT)]),
            node("Text", [full(10), text(20, WHITE, REGULAR, "", LEFT)])])])


def room_row():
    """The room list's row template: the room's name and its head count."""
    return node("Item", [rect((392, 48)), image(SLOT, hit=True),
                         {"type": "Button", "onClick": [{"target": "__row__", "method": "ClickButton"}]},
                         {"type": "ButtonRoom", "networkManagerBox": LOBBY}], [
        glyph("Icon", "\uf1b9", 20, ACCENT, 32, (-170, 0)),
        node("Name", [rect((250, 44), (-20, 0)), text(20, WHITE, BOLD, "Room1", LEFT)]),
        node("Member", [rect((70, 44), (150, 0)), text(20, ACCENT, BOLD, "1/2", RIGHT)])])


def ranking_template():
    """A live-race table: "Content" holds "Item", the first row and the others' template."""
    row = node("Item", [rect((392, 52)), image([1, 1, 1, 0.06])], [
        node("Index", [rect((44, 48), (-170, 0)), text(20, ACCENT)]),
        node("Avatar", [rect((40, 40), (-122, 0)), image(WHITE, "icon_avatar", 0)]),
        node("Name", [rect((200, 48), (-2, 0)), text(18, WHITE, BOLD, "", LEFT)]),
        node("Score", [rect((100, 48), (142, 0)), text(18, ACCENT, BOLD, "", RIGHT)])])
    return node("ListTempMultiPlayer", [rect((400, 420), (0, 0), (0.5, 1))], [
        node("Content", [rect((400, 0), (0, 0), (0.5, 1)),
                         {"type": "LayoutGroup", "spacing": 4, "padding": [4, 4, 4, 4], "fitContent": True}],
             [row])], active=False)


def lobby_box():
    body = LOBBY + BODY_PATH
    net, rank = body + "PanelNetwork/", body + "PanelRanking/"
    row = room_row()
    row["components"][2]["onClick"][0]["target"] = net + "ContentFullA/ContentListRoom/Item"
    panel_network = node("PanelNetwork", [rect((420, 560), (0, -124), (0.5, 1))], [
        name_field("InputNamePlay", "PLAYER", 0, "Your name"),
        name_field("InputNameRoom", "ROOM", -56, "Room name"),
        label_button("ButtonCreateRoom", LOBBY, "ButtonCreateRoom", (196, 52), (-102, -116), PRIMARY, "CREATE",
                     "\uf067", anchor=TOP),
        label_button("ButtonJoinRandom", LOBBY, "ButtonJoinRandom", (196, 52), (102, -116), SECONDARY, "RANDOM",
                     "\uf074", SECONDARY_TEXT, anchor=TOP),
        node("ContentFullA", [rect((408, 370), (0, -182), (0.5, 1)), image([0, 0, 0, 0.2])], [
            node("ContentListRoom", [rect((400, 0), (0, -4), (0.5, 1)),
                                     {"type": "LayoutGroup", "spacing": 6, "padding": [4, 4, 4, 4],
                                      "fitContent": True}], [row])], active=False),
        node("LoadingTextA", [rect((400, 60), (0, -300), (0.5, 1)), text(22, BODY),
                              {"type": "TextLoading", "textLoading": net + "LoadingTextA"}]),
    ])
    panel_ranking = node("PanelRanking", [rect((420, 560), (0, -124), (0.5, 1))], [
        node("ContentFullB", [rect((408, 540), (0, 0), (0.5, 1))], active=False),
        node("LoadingTextB", [rect((400, 60), (0, -240), (0.5, 1)), text(22, BODY),
                              {"type": "TextLoading", "textLoading": rank + "LoadingTextB"}]),
        ranking_template(),
    ], active=False)
    kids = [
        node("TextTitle", [rect((300, 44), (-40, -18), (0.5, 1)), text(28, WHITE, BOLD, "LIVE RACE")]),
        label_button("ButtonNetwork", LOBBY, "ButtonNetwork", (196, 44), (-102, -62), SECONDARY, "ROOMS", "\uf0c0",
                     SECONDARY_TEXT, anchor=TOP),
        label_button("ButtonRanking", LOBBY, "ButtonRanking", (196, 44), (102, -62), SECONDARY, "RANKING", "\uf091",
                     SECONDARY_TEXT, anchor=TOP),
        panel_network,
        panel_ranking,
        node("QuickMessageBox", [rect((380, 120), (0, -40)), image(DANGER)], [
            node("TextContentMessage", [full(12), dict(text(20, WHITE), wrap=True)])], active=False),
        close_button(LOBBY, "ButtonCloseBox"),
    ]
    ctl = {"type": "MessageNetwork", "contentFullA": net + "ContentFullA", "loadingTextA": net + "LoadingTextA",
           "contentFullB": rank + "ContentFullB", "loadingTextB": rank + "LoadingTextB",
           "inputNamePlay": net + "InputNamePlayRow/InputNamePlay", "inputNameRoom": net + "InputNameRoomRow/InputNameRoom",
           "contentListRoom": net + "ContentFullA/ContentListRoom", "quickMessageBox": body + "QuickMessageBox",
           "textContentMessage": body + "QuickMessageBox/TextContentMessage", "panelNetwork": body + "PanelNetwork",
           "panelRanking": body + "PanelRanking", "listTempMultiPlayer": rank + "ListTempMultiPlayer"}
    return {"root": box_root(LOBBY, [ctl], (440, 690), kids, offset=(0, 0))}


def room_box():
    body = ROOM + BODY_PATH
    kick = status(label_button("ButKick", ROOM, "ButtonKick", (170, 56), (-95, -120), DANGER, "KICK", "\uf05e",
                               status=True), body + "ButKick")
    start = status(label_button("ButStart", ROOM, "ButtonStart", (170, 56), (95, -120), SUCCESS, "START", "\uf04b",
                                status=True), body + "ButStart")
    kids = [
        glyph("Icon", "\uf1b9", 30, ACCENT, 44, (0, 130)),
        node("TextTitleMessage", [rect((340, 48), (0, 84)), text(28, WHITE)]),
        node("Competitor", [rect((340, 70), (0, 10)), image(SLOT)], [
            glyph("Icon", "\uf007", 24, BODY, 36, (-140, 0)),
            node("NameCompetitor", [rect((260, 60), (10, 0)), text(26, ACCENT, BOLD, "COMPETITOR")])]),
        kick, start,
        close_button(ROOM, "ButtonClose"),
    ]
    ctl = {"type": "MessageRoom", "textTitleMessage": body + "TextTitleMessage",
           "nameCompetitor": body + "Competitor/NameCompetitor", "butKick": body + "ButKick",
           "butStart": body + "ButStart"}
    return {"root": box_root(ROOM, [ctl], (400, 340), kids)}


def result_box():
    """A bar at the foot of the screen; the hero's pose stands above it in the scene."""
    root = node(RESULT, [full(), {"type": "CanvasGroup"},
                         {"type": "Animator", "controller": "message_box", "updateMode": 1},
                         {"type": "DeactiveMessageBox"},
                         {"type": "MessageResultOnline",
                          "textButOkay": RESULT + "/Bar/ButtonOkay/TextButtonOkay"}], [
        node("Bar", [rect((440, 120), (0, 40), (0.5, 0)), image(PANEL)], [
            label_button("ButtonOkay", RESULT, "ButtonOkayClick", (300, 56), (0, 0), PRIMARY, "OKAY", "\uf00c")])])
    return {"root": root}


def view_enemy_panel():
    """The opponent in the run, beside the pause button: the live picture, the
    opponent's picture, and the win or loss over both."""
    lw, lh = FRAME_W * LIVE_SCALE, FRAME_H * LIVE_SCALE
    return {"root": node(VIEW, [rect((lw + 70, lh + 16), (96, -24), (0, 1), (0, 1)),
                                image([0.102, 0.122, 0.18, 0.75]),
                                {"type": "Animator", "controller": "view_enemy", "updateMode": 1},
                                {"type": "RunEffectViewEnemy", "textMessage": VIEW + "/TextMessage",
                                 "audioEffect": "bonus_text", "avatarEnemy": VIEW + "/AvatarEnemy",
                                 "imageCheck": VIEW + "/Live", "imageLoading": VIEW + "/ImageLoading",
                                 "myAni": VIEW, "colorWin": SUCCESS, "colorLose": DANGER}], [
        node("LiveBack", [rect((lw, lh), (8, -8), (0, 1)), image([0, 0, 0, 0.5], "White", 0)]),
        glyph("ImageLoading", SPINNER, 28, ACCENT, 40, (8 + lw / 2 - (lw + 70) / 2, 0)),
        node("Live", [rect((lw, lh), (8, -8), (0, 1)), image(WHITE, "", 0)], active=False),
        node("AvatarEnemy", [rect((46, 46), (-8, -8), (1, 1)), image(WHITE, "icon_avatar", 0)]),
        node("LiveDot", [rect((46, 24), (-8, -60), (1, 1)), text(14, DANGER, BOLD, "\u25cf LIVE")]),
        node("TextMessage", [full(), dict(text(30, WHITE), wrap=True)]),
    ], active=False)}


def stream_template(name):
    return {"root": node(name, [{"type": "SendViewEnemyNew"}])}


def scene_objects():
    """What the scene gets beside the prefabs: the race controller, the filming
    camera and the result box's pose stand (both on the main camera)."""
    ui = "MainGameUI/"
    controller = node("NetworkManager", [{"type": "NetworkMagnager", "messageFindBox": ui + FIND,
                                           "tranSyncServer": "Templates/PreSyncServer",
                                           "tranSyncClient": "Templates/PreSyncClient",
                                           "imageShowLive": "ContainMainGame/MainPageUI/PlayLayer/" + VIEW + "/Live",
                                           "cameraRender": "Main Camera/CameraRender",
                                           "networkBox": ui + LOBBY, "roomBox": ui + ROOM}])
    camera = node("CameraRender", [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3,
                                    "farClipPlane": 300, "backgroundColor": [0.78, 0.88, 0.97, 1],
                                    "targetWidth": FRAME_W, "targetHeight": FRAME_H}], active=False)
    stand = {"name": "ParentResultOnline", "active": False, "position": [0, -1.6, 5.2], "rotation": [-16, 0, 0],
             "components": [{"type": "ColorBGWinLose", "matBackground": "result_background",
                             "matGlow": "result_glow", "winBackground": [0.11, 0.32, 0.22, 1],
                             "loseBackground": [0.36, 0.12, 0.14, 1], "winGlow": ACCENT,
                             "loseGlow": DANGER}],
             "children": [
                 {"name": "Backdrop", "position": [0, 1.5, 1.5],
                  "components": [{"type": "MeshFilter", "shape": "quad", "size": [10, 12, 1]},
                                 {"type": "MeshRenderer", "material": "result_background"}]},
                 {"name": "Glow", "position": [0, 0.02, 0],
                  "components": [{"type": "MeshFilter", "shape": "cylinder", "size": [2.0, 0.1, 2.0]},
                                 {"type": "MeshRenderer", "material": "result_glow"}]}]}
    return controller, camera, stand


def child(o, name):
    return next(k for k in o["children"] if k.get("name") == name)


def place(children, entry):
    """Puts `entry` in place of the object of the same name, or at the end."""
    for i, k in enumerate(children):
        if k.get("name") == entry["name"]:
            children[i] = entry
            return
    children.append(entry)


def update_scene():
    scene = read_json("scenes/main_game.json")
    objs = scene["objects"]
    by_name = {o["name"]: o for o in objs}
    controller, camera, stand = scene_objects()
    ui = by_name["MainGameUI"]
    for name, rel in ((LOBBY, "message_network"), (ROOM, "message_room"), (FIND, "message_find_opponent"),
                      (RESULT, "message_result_online")):
        place(ui["children"], {"prefab": "prefabs/ui/%s.json" % rel, "name": name, "active": False})
    play = child(child(by_name["ContainMainGame"], "MainPageUI"), "PlayLayer")
    place(play["children"], {"prefab": "prefabs/ui/panel_view_enemy.json", "name": VIEW, "active": False})
    templates = by_name["Templates"]
    for name, rel in (("PreSyncServer", "pre_sync_server"), ("PreSyncClient", "pre_sync_client")):
        place(templates["children"], {"prefab": "prefabs/race/%s.json" % rel, "name": name})
    cam = by_name["Main Camera"]
    place(cam["children"], camera)
    place(cam["children"], stand)
    page = next(c for c in cam["components"] if c["type"] == "PageMainGame")
    page["panelViewEnemy"] = "ContainMainGame/MainPageUI/PlayLayer/" + VIEW
    page["parentResultOnline"] = "Main Camera/ParentResultOnline"
    page["textFindOpponents"] = ui["name"] + "/" + FIND + BODY_PATH + "TextTitle"
    if "NetworkManager" in by_name:
        objs[objs.index(by_name["NetworkManager"])] = controller
    else:
        objs.insert(objs.index(ui), controller)
    write_json("scenes/main_game.json", scene)


os.makedirs(os.path.join(ROOT, "prefabs", "race"), exist_ok=True)
write_json("prefabs/ui/message_find_opponent.json", find_opponents_box())
write_json("prefabs/ui/message_network.json", lobby_box())
write_json("prefabs/ui/message_room.json", room_box())
write_json("prefabs/ui/message_result_online.json", result_box())
write_json("prefabs/ui/panel_view_enemy.json", view_enemy_panel())
write_json("prefabs/race/pre_sync_server.json", stream_template("PreSyncServer"))
write_json("prefabs/race/pre_sync_client.json", stream_template("PreSyncClient"))
update_scene()

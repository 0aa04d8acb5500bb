# Writes the hero's animation clips (content/clips/hero/*.json) from the poses
# and key times below, and the pursuer's (content/clips/enemy/*.json) from
# enemy_clips.py; every clip keys every bone (see poses.py for the axes).
# Run: python3 -B tools/clipgen/gen.py (then run the tests: the content tests
# check that each clip named by a template exists and fits its bones).
import json
import os

from poses import (ARMS_DOWN, BOARD_STANCE, BONES, CABLE_SEAT, HANG, HIPS_REST, MAGNET_HAND, ROCKET_FLY,
                   TUCK, mirror, pose, stride)

import enemy_clips

CLIP_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "clips")
CLIPS = {}  # (folder, name) -> (keys, wrap)


def clip(name, keys, wrap="once", folder="hero"):
    """keys: [(time, pose)], the last time being the clip's length."""
    assert (folder, name) not in CLIPS, name
    CLIPS[(folder, name)] = (keys, wrap)


def cycle(name, poses, length, wrap="loop", folder="hero"):
    """Poses spread evenly over a loop that ends where it starts."""
    step = length / len(poses)
    clip(name, [(i * step, p) for i, p in enumerate(poses)] + [(length, poses[0])], wrap, folder)


def with_magnet(p):
    return pose(p, MAGNET_HAND)


def write(folder, name, keys, wrap):
    curves = []
    for bone, path in BONES.items():
        rot = [[round(t, 4), *p.get(bone, (0, 0, 0))] for t, p in keys]
        curve = {"path": path, "rotation": rot}
        if bone == "Body":
            curve["position"] = [[round(t, 4), *p.get("body", (0, 0, 0))] for t, p in keys]
        if bone == "Hips":
            curve["position"] = [[round(t, 4), 0, round(p.get("hips", HIPS_REST), 4), 0] for t, p in keys]
        curves.append(curve)
    data = {"length": round(keys[-1][0], 4), "wrapMode": wrap, "curves": curves}
    with open(os.path.join(CLIP_DIR, folder, name + ".json"), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# ---- runs ---------------------------------------------------------------
RUN = [stride(0.0), stride(0.5), stride(1.0), stride(1.5)]
cycle("run", RUN, 0.6)
cycle("run_magnet", [with_magnet(p) for p in RUN], 0.6)
cycle("run_bonus", [pose(stride(s, 1.2, 1.3), Spine=(25, 0, 0)) for s in (0.0, 0.5, 1.0, 1.5)] * 2, 1.0, "once")
BOARD_BOB = [BOARD_STANCE, pose(BOARD_STANCE, Spine=(26, 0, 3), hips=1.0, UpperArmL=(5, 0, -55),
                                UpperArmR=(-5, 0, 45))]
cycle("run_board", BOARD_BOB, 1.0)
cycle("run_board_magnet", [with_magnet(p) for p in BOARD_BOB], 1.0)
ROCKET_SWAY = [ROCKET_FLY, pose(ROCKET_FLY, UpperLegL=(30, 0, -4), UpperLegR=(0, 0, 4), Body=(58, 0, 4))]
cycle("run_rocket", ROCKET_SWAY, 0.8)
# With the magnet: held up ahead while flying, out to the side on the hoverbike.
ROCKET_HAND = {"UpperArmR": (-150, 0, 10), "LowerArmR": (0, 0, 0)}
CABLE_HAND = {"UpperArmR": (-95, 0, 25), "LowerArmR": (0, 0, 0)}
cycle("run_rocket_magnet", [pose(p, ROCKET_HAND) for p in ROCKET_SWAY], 0.8)
CABLE_RIDE = [CABLE_SEAT, pose(CABLE_SEAT, Spine=(28, 0, -3), hips=1.17)]
cycle("run_cable", CABLE_RIDE, 0.8)
cycle("run_cable_magnet", [pose(p, CABLE_HAND) for p in CABLE_RIDE], 0.8)
# The trampoline throw: arms flung up, a forward flip, then a star in the sky.
STAR = pose(UpperArmL=(0, 0, -140), UpperArmR=(0, 0, 140), UpperLegL=(0, 0, -25), UpperLegR=(0, 0, 25))
clip("run_jumper", [(0.0, pose(ARMS_DOWN, hips=1.1, UpperLegL=(-40, 0, 0), LowerLegL=(80, 0, 0),
                                UpperLegR=(-40, 0, 0), LowerLegR=(80, 0, 0))),
                     (0.25, pose(UpperArmL=(-170, 0, -10), UpperArmR=(-170, 0, 10))),
                     (0.5, pose(TUCK, Body=(120, 0, 0), body=(0, 0.8, 0))),
                     (0.75, pose(TUCK, Body=(240, 0, 0), body=(0, 0.8, 0))),
                     (1.0, pose(Body=(360, 0, 0))),
                     (1.4, STAR), (1.8, pose(STAR, UpperArmL=(0, 0, -120), UpperArmR=(0, 0, 120))),
                     (2.2, pose(Body=(0, 0, 0)))])

# ---- jumps: two variants per form; power jumps loop in the air ----------------
def jump_tuck(arms=None):
    keys = [(0.0, pose(stride(0.0), hips=1.2)),
            (0.25, pose(UpperArmL=(-160, 0, -15), UpperArmR=(-160, 0, 15), UpperLegL=(-70, 0, 0),
                        LowerLegL=(110, 0, 0), UpperLegR=(-20, 0, 0), LowerLegR=(60, 0, 0), Spine=(-5, 0, 0))),
            (0.7, pose(TUCK, hips=1.5)),
            (1.1, pose(UpperArmL=(-60, 0, -30), UpperArmR=(-60, 0, 30), UpperLegL=(-30, 0, 0), LowerLegL=(40, 0, 0),
                       UpperLegR=(-10, 0, 0), LowerLegR=(20, 0, 0), Spine=(5, 0, 0))),
            (1.3, pose(ARMS_DOWN, UpperLegL=(-20, 0, 0), LowerLegL=(30, 0, 0), UpperLegR=(-20, 0, 0),
                       LowerLegR=(30, 0, 0)))]
    return [(t, pose(p, arms or {})) for t, p in keys]


def jump_split(arms=None):
    keys = [(0.0, pose(stride(1.0), hips=1.2)),
            (0.3, pose(UpperArmL=(0, 0, -120), UpperArmR=(0, 0, 120), UpperLegL=(-80, 0, 0), LowerLegL=(10, 0, 0),
                       UpperLegR=(60, 0, 0), LowerLegR=(30, 0, 0), Spine=(10, 0, 0))),
            (0.8, pose(UpperArmL=(-20, 0, -100), UpperArmR=(-20, 0, 100), UpperLegL=(-85, 0, 0),
                       LowerLegL=(5, 0, 0), UpperLegR=(65, 0, 0), LowerLegR=(25, 0, 0), Spine=(15, 0, 0))),
            (1.3, pose(ARMS_DOWN, UpperLegL=(-30, 0, 0), LowerLegL=(40, 0, 0), UpperLegR=(-10, 0, 0),
                       LowerLegR=(20, 0, 0)))]
    return [(t, pose(p, arms or {})) for t, p in keys]


def air_run(arms=None):
    """Running in the air (loops until the landing)."""
    poses = [pose(stride(s, 1.3, 1.4), arms or {}, Spine=(5, 0, 0)) for s in (0.0, 0.5, 1.0, 1.5)]
    return poses


def air_spin(arms=None):
    """A slow forward flip with the knees tucked (loops until the landing)."""
    return [pose(TUCK, arms or {}, Body=(a, 0, 0), body=(0, 0.9, 0)) for a in (0, 90, 180, 270)]


def board_grab(arms=None, mirror_it=False):
    grab = pose(BOARD_STANCE, UpperLegL=(-90, 0, -5), LowerLegL=(130, 0, 0), UpperLegR=(-90, 0, 5),
                LowerLegR=(130, 0, 0), UpperArmR=(-40, 0, 30), LowerArmR=(-30, 0, 0), UpperArmL=(0, 0, -110),
                Spine=(45, 0, 0), hips=1.2)
    if mirror_it:
        grab = mirror(grab)
    keys = [(0.0, BOARD_STANCE), (0.4, grab), (0.9, grab), (1.3, BOARD_STANCE)]
    return [(t, pose(p, arms or {})) for t, p in keys]


def board_spin(arms=None, turn=360):
    keys = [(0.0, BOARD_STANCE), (0.3, pose(BOARD_STANCE, Body=(0, turn / 3, 0), hips=1.2)),
            (0.7, pose(BOARD_STANCE, Body=(0, 2 * turn / 3, 0), hips=1.2, UpperArmL=(-100, 0, -60),
                       UpperArmR=(-100, 0, 60))),
            (1.3, pose(BOARD_STANCE, Body=(0, turn, 0)))]
    return [(t, pose(p, arms or {})) for t, p in keys]


def stretch(keys, length):
    return [(t * length / keys[-1][0], p) for t, p in keys]


# Played at 1.75 x numSpeedAni (1.0 on the template), a once-played jump lasts
# a little longer than the hero's time in the air, so the landing replaces it.
JUMP_LENGTH = 1.5
for form, arms in (("jump", None), ("jump_magnet", MAGNET_HAND)):
    clip(form + "_a", stretch(jump_tuck(arms), JUMP_LENGTH))
    clip(form + "_b", stretch(jump_split(arms), JUMP_LENGTH))
    cycle(form + "_power_a", air_run(arms), 0.8)
    cycle(form + "_power_b", air_spin(arms), 1.0)
for form, arms in (("jump_board", None), ("jump_board_magnet", MAGNET_HAND)):
    clip(form + "_a", stretch(board_grab(arms), JUMP_LENGTH))
    clip(form + "_b", stretch(board_spin(arms), JUMP_LENGTH))
    clip(form + "_power_a", stretch(board_grab(arms, mirror_it=True), JUMP_LENGTH))
    clip(form + "_power_b", stretch(board_spin(arms, turn=-360), JUMP_LENGTH))

# ---- falls --------------------------------------------------------------
FLAIL_A = pose(UpperArmL=(-140, 0, -40), UpperArmR=(-60, 0, 50), UpperLegL=(-30, 0, 0), LowerLegL=(50, 0, 0),
               UpperLegR=(-5, 0, 0), LowerLegR=(25, 0, 0), Head=(-10, 0, 0))
READY = pose(UpperArmL=(-30, 0, -35), UpperArmR=(-30, 0, 35), UpperLegL=(-35, 0, 0), LowerLegL=(50, 0, 0),
             UpperLegR=(-35, 0, 0), LowerLegR=(50, 0, 0), Spine=(15, 0, 0), hips=1.25)


def fall(base, arms=None):
    return [(0.0, pose(base, arms or {})), (0.25, pose(base, FLAIL_A, arms or {})),
            (0.5, pose(base, mirror(FLAIL_A), arms or {})), (0.8, pose(base, READY, arms or {}))]


clip("fall", fall({}))
clip("fall_magnet", fall({}, MAGNET_HAND))
clip("fall_board", fall(BOARD_STANCE))
clip("fall_board_magnet", fall(BOARD_STANCE, MAGNET_HAND))
# End of a flight: the hero swings upright and drops to the track.
clip("fall_rocket", [(0.0, ROCKET_FLY), (0.4, pose(FLAIL_A, Body=(10, 0, 0))), (0.8, READY)])
clip("fall_cable", [(0.0, CABLE_SEAT), (0.4, pose(FLAIL_A, hips=1.35)), (0.8, READY)])
clip("fall_jumper", [(0.0, STAR), (0.4, FLAIL_A), (0.8, READY)])

# ---- lane changes: a lean and a hop towards the new lane ----------------------
FOOT_LEAN = pose(Body=(0, 0, 18), body=(0, 0.15, 0), UpperArmR=(0, 0, 60), UpperArmL=(0, 0, -15),
                 UpperLegL=(-25, 0, 12), LowerLegL=(40, 0, 0), UpperLegR=(-15, 0, 8), LowerLegR=(30, 0, 0))
BOARD_LEAN = pose(Body=(0, 0, 22), UpperArmR=(0, 0, 80), UpperArmL=(0, 0, -25), Spine=(22, 0, 6))
ROCKET_LEAN = pose(Body=(60, 0, 0), Chest=(0, 0, 30))
# Per form: the pose between moves, the lean (towards the left) and the hand
# that keeps holding the magnet.
SIDE_FORMS = {"": (stride(0.5), FOOT_LEAN, {}), "_magnet": (with_magnet(stride(0.5)), FOOT_LEAN, MAGNET_HAND),
              "_board": (BOARD_STANCE, BOARD_LEAN, {}),
              "_board_magnet": (with_magnet(BOARD_STANCE), BOARD_LEAN, MAGNET_HAND),
              "_rocket": (ROCKET_FLY, ROCKET_LEAN, {}),
              "_rocket_magnet": (pose(ROCKET_FLY, ROCKET_HAND), ROCKET_LEAN, ROCKET_HAND)}
for suffix, (base, lean, hand) in SIDE_FORMS.items():
    for name, p in (("left", lean), ("right", mirror(lean))):
        clip(name + suffix, [(0.0, base), (0.12, pose(base, p, hand)), (0.3, base)])
# Hoverbike: two variants, a bank or a bank with a look.
for magnet, arms in (("", {}), ("_magnet", CABLE_HAND)):
    for name, sign in (("left", 1), ("right", -1)):
        seat = pose(CABLE_SEAT, arms)
        bank = pose(seat, Body=(0, 0, 25 * sign), Spine=(25, 0, 10 * sign))
        look = pose(bank, Head=(0, -40 * sign, 0))
        clip(f"{name}_cable{magnet}_a", [(0.0, seat), (0.12, bank), (0.3, seat)])
        clip(f"{name}_cable{magnet}_b", [(0.0, seat), (0.1, look), (0.2, bank), (0.3, seat)])

# ---- rolls: 0.6 s, the time the hero stays low --------------------------------
def roll_flip(arms=None):
    a = arms or {}
    return [(0.0, pose(a)), (0.09, pose(TUCK, a, Body=(60, 0, 0), body=(0, 0.7, 0), hips=-0.1)),
            (0.3, pose(TUCK, a, Body=(180, 0, 0), body=(0, 0.7, 0), hips=-0.1)),
            (0.51, pose(TUCK, a, Body=(300, 0, 0), body=(0, 0.7, 0), hips=-0.1)), (0.6, pose(a, Body=(360, 0, 0)))]


def roll_slide(arms=None):
    """A baseball slide: leaning back, one leg forward."""
    a = arms or {}
    slide = pose(Body=(-55, 0, 0), hips=0.55, UpperLegL=(-85, 0, 0), LowerLegL=(10, 0, 0), UpperLegR=(-40, 0, 0),
                 LowerLegR=(90, 0, 0), UpperArmL=(-40, 0, -40), UpperArmR=(-40, 0, 40), Head=(40, 0, 0))
    return [(0.0, pose(stride(0.0), a)), (0.1, pose(slide, a)), (0.5, pose(slide, a, hips=0.5)), (0.6, pose(a))]


def board_duck(arms=None, lean=0):
    a = arms or {}
    duck = pose(BOARD_STANCE, a, UpperLegL=(-100, 0, -8), LowerLegL=(140, 0, 0), UpperLegR=(-100, 0, 8),
                LowerLegR=(140, 0, 0), Spine=(60, 0, lean), hips=0.55, Head=(20, 0, 0))
    return [(0.0, pose(BOARD_STANCE, a)), (0.1, duck), (0.5, duck), (0.6, pose(BOARD_STANCE, a))]


clip("roll_a", roll_flip())
clip("roll_b", roll_slide())
clip("roll_magnet_a", roll_flip(MAGNET_HAND))
clip("roll_magnet_b", roll_slide(MAGNET_HAND))
clip("roll_board_a", board_duck())
clip("roll_board_b", board_duck(lean=15))
clip("roll_board_magnet_a", board_duck(MAGNET_HAND))
clip("roll_board_magnet_b", board_duck(MAGNET_HAND, lean=-15))

# ---- board call, balloon ----------------------------------------------------
clip("call_board", [(0.0, stride(0.0)), (0.15, pose(TUCK, hips=1.6)),
                    (0.35, pose(BOARD_STANCE, hips=1.3)), (0.5, BOARD_STANCE)])
clip("balloon_up", [(0.0, READY), (0.3, pose(HANG, hips=1.4)), (0.7, pose(HANG, UpperLegL=(-40, 0, -3),
                                                                          LowerLegL=(60, 0, 0))),
                    (1.0, HANG)])
cycle("balloon_ride", [HANG, pose(HANG, UpperLegL=(15, 0, -3), UpperLegR=(-15, 0, 3), Body=(0, 0, 4)),
                       HANG, pose(HANG, UpperLegL=(-15, 0, -3), UpperLegR=(15, 0, 3), Body=(0, 0, -4))], 1.6)
clip("balloon_down", [(0.0, HANG), (0.3, FLAIL_A), (0.6, pose(READY, hips=1.0)), (0.8, stride(0.5))])

# ---- side looks after a bump: keep running, glance back ------------------------
LOOK = {"Head": (0, -75, 0), "Spine": (10, -30, 0), "Chest": (0, -15, 0)}
clip("see_left", [(i * 0.15, pose(RUN[i % 4], LOOK if 0 < i < 5 else {})) for i in range(6)])
clip("see_right", [(i * 0.15, pose(RUN[i % 4], mirror(LOOK) if 0 < i < 5 else {})) for i in range(6)])

# ---- wall rides on the board: lean away, a hand on the wall -----------------
WALL = pose(BOARD_STANCE, Body=(0, 0, -28), UpperArmL=(0, 0, -95), LowerArmL=(0, 0, 0), UpperArmR=(-20, 0, 35),
            Spine=(20, 0, -10), hips=1.0)
for name, p, hand in (("wall_left_board", WALL, MAGNET_HAND), ("wall_right_board", mirror(WALL), mirror(MAGNET_HAND))):
    clip(name, [(0.0, BOARD_STANCE), (0.15, p), (0.45, p), (0.6, BOARD_STANCE)])
    # With the magnet it is held in the hand away from the wall.
    ride = pose(p, hand)
    clip(name + "_magnet", [(0.0, pose(BOARD_STANCE, hand)), (0.15, ride), (0.45, ride), (0.6, pose(BOARD_STANCE, hand))])

# ---- crashes ----------------------------------------------------------------
FLAT_BACK = pose(Body=(-90, 0, 0), body=(0, 0.25, -1.2), UpperArmL=(0, 0, -100), UpperArmR=(0, 0, 100),
                 UpperLegL=(-10, 0, -10), UpperLegR=(-20, 0, 10), LowerLegR=(30, 0, 0), Head=(20, 0, 0))
FLAT_FACE = pose(Body=(90, 0, 0), body=(0, 0.25, 1.0), UpperArmL=(-150, 0, -30), UpperArmR=(-150, 0, 30),
                 UpperLegL=(10, 0, -8), UpperLegR=(25, 0, 8), LowerLegR=(40, 0, 0), Head=(-30, 0, 0))
clip("die_front", [(0.0, stride(0.0)), (0.12, pose(Body=(-25, 0, 0), Head=(-40, 0, 0), UpperArmL=(-120, 0, -60),
                                                     UpperArmR=(-120, 0, 60), UpperLegL=(-50, 0, 0))),
                   (0.45, pose(FLAT_BACK, body=(0, 0.7, -0.9))), (0.7, FLAT_BACK)])
clip("die_back", [(0.0, stride(1.0)), (0.2, pose(Body=(35, 0, 0), UpperArmL=(-90, 0, -20), UpperArmR=(-90, 0, 20),
                                                  UpperLegL=(30, 0, 0), LowerLegL=(60, 0, 0))),
                  (0.5, pose(FLAT_FACE, body=(0, 0.6, 0.8))), (0.7, FLAT_FACE)])
clip("die_back_scene", [(0.0, stride(0.0)), (0.2, pose(TUCK, Body=(-120, 0, 20), body=(0, 1.2, -1.5))),
                        (0.5, pose(TUCK, Body=(-240, 0, 40), body=(0, 1.0, -3.0))),
                        (0.8, pose(FLAT_FACE, Body=(-270, 0, 30), body=(0, 0.3, -4.0))),
                        (1.2, pose(FLAT_FACE, Body=(-270, 0, 20), body=(0, 0.25, -4.2)))])
KNEEL = pose(hips=0.75, UpperLegL=(-90, 0, -5), LowerLegL=(90, 0, 0), UpperLegR=(-5, 0, 5), LowerLegR=(95, 0, 0),
             FootR=(-40, 0, 0), UpperArmL=(-160, 0, -35), UpperArmR=(-160, 0, 35), LowerArmL=(-40, 0, 0),
             LowerArmR=(-40, 0, 0), Head=(15, 0, 0))
clip("die_catch", [(0.0, stride(0.5)), (0.25, pose(Body=(20, 0, 0), UpperArmL=(-60, 0, -40), UpperArmR=(-60, 0, 40))),
                   (0.6, KNEEL), (1.0, pose(KNEEL, Head=(30, 0, 0))), (1.4, KNEEL)])

# ---- menu -------------------------------------------------------------------
clip("idle", [(0.0, pose(ARMS_DOWN)), (1.0, pose(ARMS_DOWN, Spine=(3, 0, 2), Head=(0, 10, 0), hips=1.28)),
              (2.0, pose(ARMS_DOWN))], "loop")
WAVE = pose(ARMS_DOWN, UpperArmR=(0, 0, 150), LowerArmR=(0, 0, 30), Head=(0, 10, 5))
cycle("action_menu", [pose(ARMS_DOWN), WAVE, pose(WAVE, LowerArmR=(0, 0, -20)), WAVE,
                      pose(ARMS_DOWN, UpperLegL=(-60, 0, 0), LowerLegL=(60, 0, 0), hips=1.25)], 2.0)
OH_NO = pose(UpperArmL=(-150, 0, -60), UpperArmR=(-150, 0, 60), LowerArmL=(-110, 0, 0), LowerArmR=(-110, 0, 0),
             Spine=(-10, 0, 0), Head=(-15, 0, 0), body=(0, 0, -0.3))
clip("ohno_menu", [(0.0, pose(ARMS_DOWN)), (0.25, OH_NO), (0.7, pose(OH_NO, Head=(-15, 25, 0))),
                   (1.1, pose(OH_NO, Head=(-15, -25, 0))), (1.5, pose(OH_NO, Spine=(20, 0, 0)))])
# Pose models: stunned, winning, losing.
STUN = pose(ARMS_DOWN, Head=(15, 0, 25), Spine=(5, 0, -6), UpperArmL=(5, 0, -4), UpperArmR=(5, 0, 4),
            UpperLegL=(-10, 0, -8), LowerLegL=(20, 0, 0), hips=1.26)
cycle("pose_stun", [STUN, pose(STUN, Head=(15, 30, -20), Spine=(5, 10, 6)), STUN,
                    pose(STUN, Head=(15, -30, 25), Spine=(5, -10, -6))], 2.4)
WIN = pose(UpperArmL=(0, 0, -155), UpperArmR=(0, 0, 155), Head=(-20, 0, 0), Spine=(-8, 0, 0))
cycle("pose_win", [WIN, pose(WIN, hips=1.55, UpperLegL=(-40, 0, 0), LowerLegL=(70, 0, 0), UpperLegR=(-40, 0, 0),
                             LowerLegR=(70, 0, 0))], 0.8)
LOSE = pose(ARMS_DOWN, Head=(45, 0, 0), Spine=(25, 0, 0), UpperArmL=(10, 0, -3), UpperArmR=(10, 0, 3), hips=1.25,
            UpperLegL=(-15, 0, 0), LowerLegL=(25, 0, 0), UpperLegR=(-15, 0, 0), LowerLegR=(25, 0, 0))
cycle("pose_lose", [LOSE, pose(LOSE, Head=(50, 0, 8), hips=1.23)], 3.0)


enemy_clips.add(lambda *a, **k: clip(*a, **k, folder="enemy"), lambda *a, **k: cycle(*a, **k, folder="enemy"))


if __name__ == "__main__":
    for folder in sorted({f for f, _ in CLIPS}):
        out = os.path.join(CLIP_DIR, folder)
        os.makedirs(out, exist_ok=True)
        for old in os.listdir(out):
            if old.endswith(".json"):
                os.remove(os.path.join(out, old))
    for (folder, name), (keys, wrap) in sorted(CLIPS.items()):
        write(folder, name, keys, wrap)
    print(f"{len(CLIPS)} clips written to {os.path.normpath(CLIP_DIR)}")

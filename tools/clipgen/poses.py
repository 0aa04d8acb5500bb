# Pose helpers for the hero's clips: a pose is a dict of bone -> Euler degrees
# (x, y, z) plus the optional keys "body" (Body offset, x y z) and "hips"
# (Hips height). Missing bones are at rest, so every clip keys every bone and
# no clip inherits a limb from the clip before it.
#
# Axes of the hero (it faces +z, -x is its left):
#   legs, arms: x < 0 swings the limb forwards/up, x > 0 backwards
#   knees (LowerLeg): x > 0 bends; elbows (LowerArm): x < 0 bends
#   arms: z spreads them sideways (R positive, L negative)
#   Spine, Head: x > 0 leans/looks forwards and down; y > 0 turns to the right
#   Body: z > 0 leans to the left; x > 0 pitches forwards
BONES = {
    "Body": "Body",
    "Hips": "Body/Hips",
    "Spine": "Body/Hips/Spine",
    "Chest": "Body/Hips/Spine/Chest",
    "Head": "Body/Hips/Spine/Chest/Head",
    "UpperArmL": "Body/Hips/Spine/Chest/UpperArmL",
    "LowerArmL": "Body/Hips/Spine/Chest/UpperArmL/LowerArmL",
    "UpperArmR": "Body/Hips/Spine/Chest/UpperArmR",
    "LowerArmR": "Body/Hips/Spine/Chest/UpperArmR/LowerArmR",
    "UpperLegL": "Body/Hips/UpperLegL",
    "LowerLegL": "Body/Hips/UpperLegL/LowerLegL",
    "FootL": "Body/Hips/UpperLegL/LowerLegL/FootL",
    "UpperLegR": "Body/Hips/UpperLegR",
    "LowerLegR": "Body/Hips/UpperLegR/LowerLegR",
    "FootR": "Body/Hips/UpperLegR/LowerLegR/FootR",
}
HIPS_REST = 1.3
ARMS_DOWN = {"UpperArmL": (0, 0, -8), "UpperArmR": (0, 0, 8)}


def pose(*parts, **bones):
    """Merges poses left to right, then the given bones on top."""
    out = {}
    for p in parts:
        out.update(p)
    out.update(bones)
    return out


def mirror(p):
    """The same pose for the other side: L and R swap, turns and leans flip."""
    out = {}
    for k, v in p.items():
        if k == "hips":
            out[k] = v
        elif k == "body":
            out[k] = (-v[0], v[1], v[2])
        else:
            side = {"L": "R", "R": "L"}.get(k[-1])
            out[k[:-1] + side if side else k] = (v[0], -v[1], -v[2])
    return out


def stride(phase, lift=1.0, arm=1.0):
    """A running step: phase 0 left leg forward, 1 right leg forward; the
    passes between are phase 0.5 (left leg under, right knee high) and 1.5."""
    table = {
        0.0: dict(UpperLegL=-45, LowerLegL=15, UpperLegR=35, LowerLegR=40, ArmL=40, ArmR=-45),
        0.5: dict(UpperLegL=0, LowerLegL=10, UpperLegR=-25, LowerLegR=100, ArmL=0, ArmR=0),
        1.0: dict(UpperLegL=35, LowerLegL=40, UpperLegR=-45, LowerLegR=15, ArmL=-45, ArmR=40),
        1.5: dict(UpperLegL=-25, LowerLegL=100, UpperLegR=0, LowerLegR=10, ArmL=0, ArmR=0),
    }
    t = table[phase]
    return {
        "UpperLegL": (t["UpperLegL"] * lift, 0, 0), "LowerLegL": (t["LowerLegL"] * lift, 0, 0),
        "UpperLegR": (t["UpperLegR"] * lift, 0, 0), "LowerLegR": (t["LowerLegR"] * lift, 0, 0),
        "UpperArmL": (t["ArmL"] * arm, 0, -10), "LowerArmL": (-70, 0, 0),
        "UpperArmR": (t["ArmR"] * arm, 0, 10), "LowerArmR": (-70, 0, 0),
        "Spine": (12, 0, 0),
        "hips": HIPS_REST + (0.06 if phase in (0.5, 1.5) else 0.0),  # up while passing
    }


# Holding the magnet out in front with the right hand.
MAGNET_HAND = {"UpperArmR": (-80, 0, 5), "LowerArmR": (-10, 0, 0)}
# Riding a board: knees bent, arms out for balance.
BOARD_STANCE = {
    "UpperLegL": (-35, 0, -5), "LowerLegL": (60, 0, 0), "UpperLegR": (-35, 0, 5), "LowerLegR": (60, 0, 0),
    "FootL": (-25, 0, 0), "FootR": (-25, 0, 0),
    "UpperArmL": (0, 0, -50), "UpperArmR": (0, 0, 50), "LowerArmL": (-20, 0, 0), "LowerArmR": (-20, 0, 0),
    "Spine": (22, 0, 0), "hips": 1.05,
}
# Flying with the jetpack: body flat forwards, legs trailing, fists forward.
ROCKET_FLY = {
    "Body": (60, 0, 0), "body": (0, 0.6, 0), "Head": (-45, 0, 0),
    "UpperLegL": (15, 0, -4), "LowerLegL": (25, 0, 0), "UpperLegR": (10, 0, 4), "LowerLegR": (35, 0, 0),
    "UpperArmL": (20, 0, -25), "UpperArmR": (20, 0, 25), "LowerArmL": (-10, 0, 0), "LowerArmR": (-10, 0, 0),
}
# Seated on the hoverbike: thighs forward, hands on the bars.
CABLE_SEAT = {
    "UpperLegL": (-80, 0, -12), "LowerLegL": (85, 0, 0), "UpperLegR": (-80, 0, 12), "LowerLegR": (85, 0, 0),
    "UpperArmL": (-70, 0, -15), "UpperArmR": (-70, 0, 15), "LowerArmL": (-20, 0, 0), "LowerArmR": (-20, 0, 0),
    "Spine": (25, 0, 0), "hips": 1.2,
}
# Tucked into a ball (rolls, flips).
TUCK = {
    "UpperLegL": (-120, 0, 0), "LowerLegL": (140, 0, 0), "UpperLegR": (-120, 0, 0), "LowerLegR": (140, 0, 0),
    "Spine": (60, 0, 0), "Head": (30, 0, 0),
    "UpperArmL": (-90, 0, -20), "UpperArmR": (-90, 0, 20), "LowerArmL": (-60, 0, 0), "LowerArmR": (-60, 0, 0),
}
# Arms up and legs dangling from the balloon's line.
HANG = {
    "UpperArmL": (-170, 0, -12), "UpperArmR": (-170, 0, 12), "LowerArmL": (-15, 0, 0), "LowerArmR": (-15, 0, 0),
    "UpperLegL": (-10, 0, -3), "LowerLegL": (20, 0, 0), "UpperLegR": (5, 0, 3), "LowerLegR": (25, 0, 0),
    "Head": (-20, 0, 0),
}

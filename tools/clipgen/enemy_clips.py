# The pursuer's clips: the same bones and axes as the hero (poses.py), with a
# heavier, flat-footed gait, a lunge to grab and a stance with hands on hips.
from poses import ARMS_DOWN, TUCK, mirror, pose, stride

# Leaning in, fists pumping close to the body, short lifts of the knees.
RUN = [pose(stride(s, 0.8, 0.7), Spine=(20, 0, 0), Head=(-12, 0, 0)) for s in (0.0, 0.5, 1.0, 1.5)]
CROUCH = pose(UpperLegL=(-50, 0, -6), LowerLegL=(80, 0, 0), UpperLegR=(-50, 0, 6), LowerLegR=(80, 0, 0),
              UpperArmL=(30, 0, -25), UpperArmR=(30, 0, 25), LowerArmL=(-40, 0, 0), LowerArmR=(-40, 0, 0),
              Spine=(25, 0, 0), hips=1.0)
# Arms up as the heavy body leaves the ground, knees drawn up at the top.
REACH = pose(UpperArmL=(-150, 0, -25), UpperArmR=(-150, 0, 25), UpperLegL=(-30, 0, 0), LowerLegL=(40, 0, 0),
             UpperLegR=(10, 0, 0), LowerLegR=(20, 0, 0), Spine=(-5, 0, 0), hips=1.35)
FLAIL = pose(UpperArmL=(-120, 0, -60), UpperArmR=(-40, 0, 70), UpperLegL=(-25, 0, 0), LowerLegL=(45, 0, 0),
             UpperLegR=(0, 0, 0), LowerLegR=(20, 0, 0), Head=(-15, 0, 0))
# Both hands reaching out ahead for the hero's shoulders.
GRAB = pose(UpperArmL=(-95, 0, -5), UpperArmR=(-95, 0, 5), LowerArmL=(-10, 0, 0), LowerArmR=(-10, 0, 0),
            UpperLegL=(-60, 0, 0), LowerLegL=(50, 0, 0), UpperLegR=(30, 0, 0), LowerLegR=(30, 0, 0),
            Spine=(30, 0, 0), Head=(-25, 0, 0), body=(0, 0, 0.6), hips=1.15)
HOLD = pose(GRAB, UpperArmL=(-70, 0, 10), UpperArmR=(-70, 0, -10), LowerArmL=(-50, 0, 0), LowerArmR=(-50, 0, 0),
            UpperLegL=(-20, 0, 0), LowerLegL=(20, 0, 0), UpperLegR=(5, 0, 0), LowerLegR=(10, 0, 0),
            body=(0, 0, 0.9), hips=1.25)
# Standing over the fallen hero, fists on hips, catching breath.
HANDS_ON_HIPS = pose(UpperArmL=(0, 0, -45), UpperArmR=(0, 0, 45), LowerArmL=(-100, 0, 0), LowerArmR=(-100, 0, 0))
STAND = pose(HANDS_ON_HIPS, UpperLegL=(0, 0, -6), UpperLegR=(0, 0, 6), Head=(20, 0, 0))


def add(clip, cycle):
    cycle("run", RUN, 0.7)
    clip("jump", [(0.0, pose(RUN[0], hips=1.2)), (0.2, CROUCH), (0.45, REACH), (0.9, pose(TUCK, hips=1.5)),
                  (1.3, pose(ARMS_DOWN, UpperLegL=(-20, 0, 0), LowerLegL=(30, 0, 0), UpperLegR=(-20, 0, 0),
                             LowerLegR=(30, 0, 0)))])
    clip("roll", [(0.0, RUN[0]), (0.12, pose(TUCK, Body=(70, 0, 0), body=(0, 0.6, 0), hips=0.0)),
                  (0.35, pose(TUCK, Body=(200, 0, 0), body=(0, 0.6, 0), hips=0.0)),
                  (0.55, pose(TUCK, Body=(320, 0, 0), body=(0, 0.6, 0), hips=0.0)), (0.7, pose(Body=(360, 0, 0)))])
    clip("fall", [(0.0, REACH), (0.25, FLAIL), (0.5, mirror(FLAIL)), (0.8, CROUCH)])
    clip("attack", [(0.0, RUN[0]), (0.25, GRAB), (0.6, HOLD), (1.4, pose(HOLD, Head=(-10, 0, 0)))])
    cycle("stand", [STAND, pose(STAND, Spine=(8, 0, 0), Head=(25, 15, 0), hips=1.27), STAND,
                    pose(STAND, Spine=(8, 0, 0), Head=(25, -15, 0), hips=1.27)], 2.4, "once")
    # On the menu: swinging the lantern in the left hand, looking about.
    cycle("idle", [pose(ARMS_DOWN, UpperArmR=(0, 0, 45), LowerArmR=(-100, 0, 0)),
                   pose(ARMS_DOWN, UpperArmL=(-25, 0, -12), UpperArmR=(0, 0, 45), LowerArmR=(-100, 0, 0),
                        Head=(0, 20, 0)),
                   pose(ARMS_DOWN, UpperArmR=(0, 0, 45), LowerArmR=(-100, 0, 0)),
                   pose(ARMS_DOWN, UpperArmL=(20, 0, -12), UpperArmR=(0, 0, 45), LowerArmR=(-100, 0, 0),
                        Head=(0, -20, 0))], 2.4)

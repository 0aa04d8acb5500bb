#pragma once
// The shared sound clips of Modules, in their published order: the resource
// object fills each of them and the state dump lists them.
#define RW_SOUND_CLIP_TABLE(X) \
    X(audioBackgrond)          \
    X(audioRoadBonus)          \
    X(audioButton)             \
    X(audioTapPlay)            \
    X(audioOpenBox)            \
    X(audioSwipeMove)          \
    X(audioSwipeUp)            \
    X(audioSwipeDown)          \
    X(audioUpSkis)             \
    X(audioCollider)           \
    X(audioColliderDie)        \
    X(audioSurprise)           \
    X(audioShowMessage)        \
    X(audioRocket)             \
    X(audioCable)              \
    X(audioTrapoline)          \
    X(audioBrokenGlass)        \
    X(audioParReborn)          \
    X(audioParColSkis)         \
    X(audioBonusText)          \
    X(audioEatBonusBox)        \
    X(audioPoStart)            \
    X(audioPoNear)             \
    X(audioPoFar)

#pragma once
// The hero's states, contact sides and animation kinds, stored as integers in
// the state dump and content files: never renumber.

namespace rw {

enum class StatusHero {
    idle = 0,
    run = 1,
    jump = 2,
    down = 3,
    left = 4,
    right = 5,
    fall = 6,
    fallA = 7,  // crashed forwards or backwards
    fallB = 8,  // knocked back into the scene
    fallC = 9,  // caught by the pursuer
};

// Side of the hero a contact touched.
enum class TypeCollider { top = 0, bottom = 1, right = 2, left = 3, front = 4, slower = 5 };

// The clip kinds: run forms 2..10, then the action clips of each form; the
// groups of moves, jumps, falls and rolls follow the order of the run forms.
enum class TypeAniRun {
    none = 0,
    idleMenu = 1,
    runNormal = 2,
    runMagnet = 3,
    runSkis = 4,
    runSkisMagnet = 5,
    runRocket = 6,
    runRocketMagnet = 7,
    runCable = 8,
    runCableMagnet = 9,
    runJumper = 10,
    runBonus = 11,
    jumpNormal = 12,
    jumpPower = 13,
    jumpMagnet = 14,
    jumpMagnetPower = 15,
    jumpSkis = 16,
    jumpSkisPower = 17,
    jumpSkisMagnet = 18,
    jumpSkisMagnetPower = 19,
    fallNormal = 20,
    fallMagnet = 21,
    fallSkis = 22,
    fallSkisMagnet = 23,
    fallRocket = 24,
    fallCable = 25,
    fallJumper = 26,
    moveNormalLeft = 27,
    moveMagnetLeft = 28,
    moveSkisLeft = 29,
    moveSkisMagnetLeft = 30,
    moveRocketLeft = 31,
    moveRocketMagnetLeft = 32,
    moveCableLeft = 33,
    moveCableMagnetLeft = 34,
    moveNormalRight = 35,
    moveMagnetRight = 36,
    moveSkisRight = 37,
    moveSkisMagnetRight = 38,
    moveRocketRight = 39,
    moveRocketMagnetRight = 40,
    moveCableRight = 41,
    moveCableMagnetRight = 42,
    downNormal = 43,
    downMagnet = 44,
    downSkis = 45,
    downSkisMagnet = 46,
    callSkis = 47,
    balloonUp = 48,
    balloonDown = 49,
    balloonDriver = 50,
    seeSideLeft = 51,
    seeSideRight = 52,
    wallLeftSkis = 53,
    wallRightSkis = 54,
    wallLeftSkisMagnet = 55,
    wallRightSkisMagnet = 56,
    dieFront = 57,
    dieBack = 58,
    dieBackScene = 59,
    dieCatch = 60,
};

// Offset of a form's action kind from the first kind of its group (normal,
// magnet, board, board + magnet, ...): kind = first + (form - runNormal).
inline TypeAniRun FormKind(TypeAniRun first, TypeAniRun form) {
    return static_cast<TypeAniRun>(static_cast<int>(first) + static_cast<int>(form) -
                                   static_cast<int>(TypeAniRun::runNormal));
}

inline bool IsRunKind(TypeAniRun k) {
    return k >= TypeAniRun::runNormal && k <= TypeAniRun::runJumper;
}
inline bool IsJumpKind(TypeAniRun k) {
    return k >= TypeAniRun::jumpNormal && k <= TypeAniRun::jumpSkisMagnetPower;
}
inline bool IsJumpOrFallKind(TypeAniRun k) {
    return k >= TypeAniRun::jumpNormal && k <= TypeAniRun::fallJumper;
}

}  // namespace rw

// The play table of the clip kinds and the kind chosen for each run form.
#include "game/hero/hero_animation_kinds.h"

#include <array>

#include "game/hero/hero_controller.h"

namespace rw {

namespace {

using T = TypeAniRun;

// Indexed by TypeAniRun: wrap, speedMore, speedAdd (the extra run speed or 0),
// cap, and the clip field.
const std::array<AniKindSpec, kTypeAniRunCount> kKinds = {{
    // none
    {},
    // menu idle
    {true, 1.00f, false, AniCap::one, &HeroController::aniIdleMenu, nullptr},
    // run forms 2..10
    {true, 1.00f, true, AniCap::shared, &HeroController::aniRunNormal, nullptr},
    {true, 1.00f, true, AniCap::shared, &HeroController::aniRunMagnet, nullptr},
    {true, 1.00f, true, AniCap::shared, &HeroController::aniRunSkis, nullptr},
    {true, 1.00f, true, AniCap::shared, &HeroController::aniRunSkisMagnet, nullptr},
    {true, 1.00f, true, AniCap::shared, &HeroController::aniRunRocket, nullptr},
    {true, 1.00f, true, AniCap::shared, &HeroController::aniRunRocketMagnet, nullptr},
    {true, 1.00f, true, AniCap::shared, &HeroController::aniRunCable, nullptr},
    {true, 1.00f, true, AniCap::shared, &HeroController::aniRunCableMagnet, nullptr},
    {true, 1.00f, true, AniCap::shared, &HeroController::aniRunJumper, nullptr},
    // bonus run
    {false, 1.00f, false, AniCap::none, &HeroController::aniRunBonus, nullptr},
    // jumps (power forms on foot loop until the landing)
    {false, 1.75f, false, AniCap::none, nullptr, &HeroController::aniJumpNormal},
    {true, 2.00f, false, AniCap::none, nullptr, &HeroController::aniJumpPower},
    {false, 1.75f, false, AniCap::none, nullptr, &HeroController::aniJumpMagnet},
    {true, 2.00f, false, AniCap::none, nullptr, &HeroController::aniJumpMagnetPower},
    {false, 1.75f, false, AniCap::none, nullptr, &HeroController::aniJumpSkis},
    {false, 1.75f, false, AniCap::none, nullptr, &HeroController::aniJumpSkisPower},
    {false, 1.75f, false, AniCap::none, nullptr, &HeroController::aniJumpSkisMagnet},
    {false, 1.75f, false, AniCap::none, nullptr, &HeroController::aniJumpSkisMagnetPower},
    // falls
    {false, 1.00f, false, AniCap::none, &HeroController::aniFallNormal, nullptr},
    {false, 1.00f, false, AniCap::none, &HeroController::aniFallMagnet, nullptr},
    {false, 1.00f, false, AniCap::none, &HeroController::aniFallSkis, nullptr},
    {false, 1.00f, false, AniCap::none, &HeroController::aniFallSkisMagnet, nullptr},
    {false, 1.00f, false, AniCap::none, &HeroController::aniFallRocket, nullptr},
    {false, 1.00f, false, AniCap::none, &HeroController::aniFallCable, nullptr},
    {false, 1.00f, false, AniCap::none, &HeroController::aniFallJumper, nullptr},
    // side moves, left then right
    {false, 0.75f, false, AniCap::none, &HeroController::aniLeftNormal, nullptr},
    {false, 0.75f, false, AniCap::none, &HeroController::aniLeftMagnet, nullptr},
    {false, 0.75f, false, AniCap::none, &HeroController::aniLeftSkis, nullptr},
    {false, 0.75f, false, AniCap::none, &HeroController::aniLeftSkisMagnet, nullptr},
    {false, 0.75f, false, AniCap::none, &HeroController::aniLeftRocket, nullptr},
    {false, 0.75f, false, AniCap::none, &HeroController::aniLeftRocketMagnet, nullptr},
    {false, 0.75f, false, AniCap::none, nullptr, &HeroController::aniLeftCable},
    {false, 0.75f, false, AniCap::none, nullptr, &HeroController::aniLeftCableMagnet},
    {false, 0.75f, false, AniCap::none, &HeroController::aniRightNormal, nullptr},
    {false, 0.75f, false, AniCap::none, &HeroController::aniRightMagnet, nullptr},
    {false, 0.75f, false, AniCap::none, &HeroController::aniRightSkis, nullptr},
    {false, 0.75f, false, AniCap::none, &HeroController::aniRightSkisMagnet, nullptr},
    {false, 0.75f, false, AniCap::none, &HeroController::aniRightRocket, nullptr},
    {false, 0.75f, false, AniCap::none, &HeroController::aniRightRocketMagnet, nullptr},
    {false, 0.75f, false, AniCap::none, nullptr, &HeroController::aniRightCable},
    {false, 0.75f, false, AniCap::none, nullptr, &HeroController::aniRightCableMagnet},
    // rolls
    {false, 1.00f, false, AniCap::none, nullptr, &HeroController::aniDownNormal},
    {false, 1.00f, false, AniCap::none, nullptr, &HeroController::aniDownMagnet},
    {false, 1.00f, false, AniCap::none, nullptr, &HeroController::aniDownSkis},
    {false, 1.00f, false, AniCap::none, nullptr, &HeroController::aniDownSkisMagnet},
    // board call, balloon up, down and ride
    {false, 1.00f, false, AniCap::none, &HeroController::aniCallSkis, nullptr},
    {false, 1.00f, false, AniCap::none, &HeroController::aniMoveUp, nullptr},
    {false, 1.00f, false, AniCap::none, &HeroController::aniMoveDown, nullptr},
    {true, 1.00f, false, AniCap::shared, &HeroController::aniDriver, nullptr},
    // side looks, wall rides, crashes
    {false, 1.00f, false, AniCap::none, &HeroController::aniSideLeft, nullptr},
    {false, 1.00f, false, AniCap::none, &HeroController::aniSideRight, nullptr},
    {false, 1.00f, false, AniCap::none, &HeroController::aniLeftSkisWall, nullptr},
    {false, 1.00f, false, AniCap::none, &HeroController::aniRightSkisWall, nullptr},
    {false, 1.00f, false, AniCap::none, &HeroController::aniLeftSkisWallMagnet, nullptr},
    {false, 1.00f, false, AniCap::none, &HeroController::aniRightSkisWallMagnet, nullptr},
    {false, 1.00f, false, AniCap::none, &HeroController::aniDieFront, nullptr},
    {false, 1.00f, false, AniCap::none, &HeroController::aniDieBack, nullptr},
    {false, 1.00f, false, AniCap::none, &HeroController::aniDieBackScene, nullptr},
    {false, 1.00f, false, AniCap::none, &HeroController::aniDieCatch, nullptr},
}};

// Steps from the first run form: runNormal 0, runMagnet 1, runSkis 2, runSkisMagnet 3. It depends
// on the order of the enum, which the rows of kKinds must follow as well.
int Offset(TypeAniRun form) { return static_cast<int>(form) - static_cast<int>(T::runNormal); }

}  // namespace

// Returns a reference into the constant table, so it stays valid for the whole program.
const AniKindSpec& AniKindOf(TypeAniRun kind) {
    const int i = static_cast<int>(kind);
    // Zero, negative values and anything from kTypeAniRunCount up share the empty first row. It
    // names no clip, so PlayKind returns false for them instead of reading past the table.
    return i > 0 && i < kTypeAniRunCount ? kKinds[static_cast<size_t>(i)] : kKinds[0];
}

// The table holds eight left rows and then eight right rows, both in the order of the forms from
// runNormal to runCableMagnet: runCable is the seventh form and aniLeftCable the seventh left row.
// A form added between them needs a row in both blocks.
TypeAniRun SideMoveKind(bool moveLeft, TypeAniRun form) {
    // runJumper comes after runCableMagnet and has no side clips, so it gets none and PlaySideClip
    // leaves its run clip playing.
    if (form < T::runNormal || form > T::runCableMagnet) return T::none;
    return FormKind(moveLeft ? T::moveNormalLeft : T::moveNormalRight, form);
}

// Jumps exist for the four ground forms; a flight form gives none, and the current clip goes on.
TypeAniRun JumpKind(TypeAniRun form, bool withPower) {
    if (form < T::runNormal || form > T::runSkisMagnet) return T::none;
    // Each form owns two neighbouring kinds, plain then power, hence the factor 2. For runSkis
    // with power the offset is 2, so 2 * 2 + 1 = 5 steps past jumpNormal, which is the row of
    // aniJumpSkisPower. Adding a jump kind in the middle would shift every later form onto the
    // wrong clip.
    return static_cast<TypeAniRun>(static_cast<int>(T::jumpNormal) + 2 * Offset(form) + (withPower ? 1 : 0));
}

// Rolls have four rows, one for each ground form in form order. They have no power variant, so the
// single step per form is enough here, unlike in JumpKind.
TypeAniRun DownKind(TypeAniRun form) {
    if (form < T::runNormal || form > T::runSkisMagnet) return T::none;
    return FormKind(T::downNormal, form);
}

// Covers the ground forms; the flight forms have a rule of their own in FlightFallKind.
TypeAniRun FallKind(TypeAniRun form) {
    // The limit matters because the fall rows stop matching the forms after the fourth.
    // runRocketMagnet has offset 5, and five steps past fallNormal lie the cable's fall, not the
    // rocket's.
    if (form < T::runNormal || form > T::runSkisMagnet) return T::none;
    return FormKind(T::fallNormal, form);
}

// Forms with and without the magnet share one fall clip. The magnet is not lost by this:
// SetAniAfterFall takes the next form from Modules::useMagnet.
TypeAniRun FlightFallKind(TypeAniRun form) {
    switch (form) {
        case T::runRocket:
        case T::runRocketMagnet: return T::fallRocket;
        case T::runCable:
        case T::runCableMagnet: return T::fallCable;
        case T::runJumper: return T::fallJumper;
        // On the ground there is no flight to fall from, so no clip is started.
        default: return T::none;
    }
}

// Finds the magnet twin of a form. Forms that already have the magnet are not listed and give
// none, so picking up a second magnet does not restart the run clip.
TypeAniRun FormWithMagnet(TypeAniRun form) {
    switch (form) {
        case T::runNormal: return T::runMagnet;
        case T::runSkis: return T::runSkisMagnet;
        case T::runRocket: return T::runRocketMagnet;
        case T::runCable: return T::runCableMagnet;
        // runJumper also ends here, as it has no magnet twin.
        default: return T::none;
    }
}

// The reverse of FormWithMagnet for the same four pairs: runSkis becomes runSkisMagnet there and
// turns back into runSkis here. A new pair has to be added to both, or the form would stay stuck
// with the magnet.
TypeAniRun FormWithoutMagnet(TypeAniRun form) {
    switch (form) {
        case T::runMagnet: return T::runNormal;
        case T::runSkisMagnet: return T::runSkis;
        case T::runRocketMagnet: return T::runRocket;
        case T::runCableMagnet: return T::runCable;
        default: return T::none;
    }
}

TypeAniRun FormWithoutSkis(TypeAniRun form) {
    switch (form) {
        // Losing the board keeps the magnet.
        case T::runSkisMagnet: return T::runMagnet;
        case T::runSkis: return T::runNormal;
        // Flight forms are left as they are; the form after the flight comes from GroundForm,
        // which reads the board's flag afresh.
        default: return T::none;
    }
}

// Builds the form from the two flags and not from the current form, so it works after any flight
// and never gives none. Board and magnet together give runSkisMagnet; neither gives runNormal.
TypeAniRun GroundForm(bool skis, bool magnet) {
    if (skis) return magnet ? T::runSkisMagnet : T::runSkis;
    return magnet ? T::runMagnet : T::runNormal;
}

}  // namespace rw

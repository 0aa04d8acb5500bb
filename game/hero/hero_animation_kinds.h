#pragma once
// For every clip kind: how its clip is played (wrap and the speed terms of
// HeroController::CallAniNew) and which clip field of the hero names it.
#include <string>
#include <vector>

#include "game/hero/status_hero.h"

namespace rw {

class HeroController;

constexpr int kTypeAniRunCount = static_cast<int>(TypeAniRun::dieCatch) + 1;

// The cap on a clip's speed: none, 1.0, or the shared cap Modules::maxSpeedAni.
enum class AniCap { none, one, shared };

struct AniKindSpec {
    bool loop = false;
    float speedMore = 1.0f;
    bool addMore = false;  // speedAdd is the run's extra speed Modules::moreSpeedAni
    AniCap cap = AniCap::none;
    std::string HeroController::* clip = nullptr;                // a single clip field,
    std::vector<std::string> HeroController::* clips = nullptr;  // or a list picked at random
};

// The entry of `kind`; `none` and values outside the enumeration name no clip.
const AniKindSpec& AniKindOf(TypeAniRun kind);

// The first kind of a group of form variants (moves, jumps, falls, rolls) for
// run form `form`, or `none` when that group has no variant for the form.
TypeAniRun SideMoveKind(bool moveLeft, TypeAniRun form);
TypeAniRun JumpKind(TypeAniRun form, bool withPower);
TypeAniRun DownKind(TypeAniRun form);
TypeAniRun FallKind(TypeAniRun form);
// The landing fall at the end of a flight (jetpack, hoverbike, trampoline).
TypeAniRun FlightFallKind(TypeAniRun form);

// Run-form changes (`none` when the form keeps its kind).
TypeAniRun FormWithMagnet(TypeAniRun form);
TypeAniRun FormWithoutMagnet(TypeAniRun form);
TypeAniRun FormWithoutSkis(TypeAniRun form);
// The form after a flight or a fall, from the board and magnet state.
TypeAniRun GroundForm(bool skis, bool magnet);

}  // namespace rw

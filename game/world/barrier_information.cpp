/*
 * Gives a barrier without a configured parentBarrier its own object at Start, leaves a configured
 * one alone, and lists the fields for reflection.
 */
#include "game/world/barrier_information.h"

namespace rw {

void BarrierInformation::Start() {
    if (!parentBarrier) parentBarrier = gameObject();
}

void BarrierInformation::Reflect(Reflector& r) {
    r.Field("supportSkis", supportSkis);
    r.Field("typeBarrier", typeBarrier);
    r.Field("typeFalling", typeFalling);
    r.Field("isWallLeft", isWallLeft);
    r.Field("isWallRight", isWallRight);
    r.Field("neverDestroy", neverDestroy);
    r.Field("parentBarrier", parentBarrier);
}

}  // namespace rw

/*
 * Recolours the two named materials in place, so whatever draws with them changes together, and
 * nothing is restored afterwards.
 */
#include "game/online/color_bg_win_lose.h"

#include "engine/render/material.h"

namespace rw {

void ColorBGWinLose::SetColor(bool winStatus) {
    // An empty name skips that material, so either one can be left unset without affecting the
    // other.
    if (!matBackground.empty()) Materials::Get(matBackground)->SetColor(winStatus ? winBackground : loseBackground);
    if (!matGlow.empty()) Materials::Get(matGlow)->SetColor(winStatus ? winGlow : loseGlow);
}

void ColorBGWinLose::Reflect(Reflector& r) {
    r.Field("matBackground", matBackground);
    r.Field("matGlow", matGlow);
    r.Field("winBackground", winBackground);
    r.Field("loseBackground", loseBackground);
    r.Field("winGlow", winGlow);
    r.Field("loseGlow", loseGlow);
    r.Method("SetColor", &ColorBGWinLose::SetColor);
}

}  // namespace rw

/*
 * Hands a value to the label's counting effect, or writes it rounded to a whole number; a null
 * label is ignored.
 */
#include "game/screens/count_up.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "game/state/effect_up_score.h"

namespace rw {

void CountUp(Text* label, float value) {
    if (!label) return;
    if (auto* effect = label->gameObject()->GetComponent<EffectUpScore>()) effect->StartEffect(value);
    else label->text = std::to_string(static_cast<long long>(std::nearbyint(value)));
}

}  // namespace rw

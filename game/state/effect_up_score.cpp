/*
 * Animates a number label in fixed steps. StartEffect works out how much the score, colour and
 * font size change per step, and FixedUpdate applies them: one half of the steps towards the
 * effect's look, the other half back. The last step writes the exact score and the saved look.
 */
#include "game/state/effect_up_score.h"

#include <cmath>
#include <string>

namespace rw {

void EffectUpScore::StartEffect(float score) {
    // The label's own look is read while no count runs, so a count that
    // restarts another still returns to the look from before both.
    Text* label = myText.get();
    if (label && !mesEffect) {
        oldColor = label->color;
        oldSize = label->fontSize;
    }
    timeHalfEffect = timeEffect / 2;
    scoreNew = score;
    // With timeEffect 10, score 200 and addSizeFont 5, each step adds 20 to the number and 1 to
    // the font size. The fallbacks here and for half avoid a division by zero.
    stepScore = timeEffect > 0 ? score / static_cast<float>(timeEffect) : score;
    const float half = static_cast<float>(timeHalfEffect > 0 ? timeHalfEffect : 1);
    stepColor = (colorEffect - oldColor) / half;
    stepSize = static_cast<float>(addSizeFont) / half;
    scoreRun = 0.0f;
    runTime = 0;
    mesEffect = true;
    runUp = true;
}

void EffectUpScore::Show(float value) {
    if (Text* label = myText.get()) label->text = std::to_string(static_cast<long long>(std::lround(value)));
}

void EffectUpScore::FixedUpdate() {
    if (!mesEffect) return;
    scoreRun += stepScore;
    Show(scoreRun);
    Text* label = myText.get();
    if (runTime < timeHalfEffect) {
        runTime += 1;
        if (label) {
            const float sign = runUp ? 1.0f : -1.0f;
            label->color += sign * stepColor;
            // Rounding to whole sizes means the way back need not land on the old size, so the
            // last step restores oldSize itself.
            label->fontSize = std::round(label->fontSize + sign * stepSize);
        }
        if (runTime < timeHalfEffect) return;
    }
    if (runUp) {
        runUp = false;
        runTime = 0;
        return;
    }
    mesEffect = false;
    // An odd timeEffect of 5 runs only 2 + 2 steps and reaches four fifths of the score, so the
    // exact value is written here.
    Show(scoreNew);
    if (label) {
        label->color = oldColor;
        label->fontSize = oldSize;
    }
}

void EffectUpScore::Reflect(Reflector& r) {
    r.Field("timeEffect", timeEffect);
    r.Field("runTime", runTime);
    r.Field("timeHalfEffect", timeHalfEffect);
    r.Field("colorEffect", colorEffect);
    r.Field("addSizeFont", addSizeFont);
    r.Field("myText", myText);
    r.Field("mesEffect", mesEffect);
    r.Field("scoreNew", scoreNew);
    r.Field("scoreRun", scoreRun);
    r.Method("StartEffect", &EffectUpScore::StartEffect);
}

}  // namespace rw

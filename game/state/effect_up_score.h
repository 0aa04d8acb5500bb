#pragma once
// A number that counts up to a new value over a few physics steps while its
// label swells and takes a colour, then shrinks back: the pages' score, coin
// and best-score counters.
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace rw {

class EffectUpScore final : public Component {
    RW_COMPONENT(EffectUpScore)

public:
    int timeEffect = 10;  // physics steps of the count
    int runTime = 0;
    int timeHalfEffect = 5;
    glm::vec4 colorEffect{1.0f, 0.92f, 0.016f, 1.0f};
    int addSizeFont = 5;
    Handle<Text> myText;
    bool mesEffect = false;
    glm::vec4 oldColor{1.0f};
    float oldSize = 20.0f;
    float stepScore = 0.0f;
    glm::vec4 stepColor{0.0f};
    float stepSize = 0.0f;
    bool runUp = true;
    float scoreNew = 0.0f;
    float scoreRun = 0.0f;

    // Counts from 0 up to `score`; the label ends showing `score` exactly.
    void StartEffect(float score);

    void FixedUpdate() override;
    void Reflect(Reflector& r) override;

private:
    void Show(float value);
};

}  // namespace rw

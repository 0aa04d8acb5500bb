#pragma once
// Small components of the interface showcase: a press counter and a radial
// gauge that follows a slider or turns by itself.
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace rw {

// Counts presses of the showcase button and writes the count on a label.
class ShowcaseCounter final : public Component {
    RW_COMPONENT(ShowcaseCounter)

public:
    Handle<Text> label;
    std::string caption = "Clicks";
    int count = 0;

    void Increment();
    void Start() override { Show(); }
    void Reflect(Reflector& r) override;

private:
    void Show();
};

// Shows an amount 0..1 as a radial fill and a percentage; with `speed` above 0
// (turns a second) it fills round by itself.
class ShowcaseRadial final : public Component {
    RW_COMPONENT(ShowcaseRadial)

public:
    Handle<Image> image;
    Handle<Text> label;
    float speed = 0.0f;

    void SetAmount(float amount);
    void Update() override;
    void Reflect(Reflector& r) override;
};

void RegisterShowcaseComponents();

}  // namespace rw

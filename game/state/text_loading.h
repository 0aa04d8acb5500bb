#pragma once
// The animated "loading" label of the ranking lists: the word followed by
// one, two, three and then no full stops, one step a second, until the next
// CallStart restarts it.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace rw {

class TextLoading final : public Component {
    RW_COMPONENT(TextLoading)

public:
    Handle<Text> textLoading;
    std::string originText = "Loading";
    int numDots = 0;

    static constexpr float kFirstStep = 0.25f;
    static constexpr float kStep = 1.0f;
    static constexpr int kMaxDots = 3;

    // Takes the word in the current language and starts the cycle from no dots.
    void CallStart();
    // One step of the cycle.
    void UpdateText();
    void Reflect(Reflector& r) override;
};

}  // namespace rw

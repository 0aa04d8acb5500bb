#pragma once
// A one-line text entry. A press focuses it (and starts the platform's text
// input); typed text comes from Input::inputString() each frame: '\b' deletes
// the last character, '\n' ends the edit. A press elsewhere also ends it.
// The placeholder graphic shows while the text is empty; the label shows the
// text as typed (no rich-text tags) with a blinking caret while focused. characterLimit counts
// characters (not bytes); 0 means no limit.
#include <string>
#include <vector>

#include "engine/ui/pointer_handler.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_call.h"

namespace rw {

class InputField final : public Component, public PointerHandler {
    RW_COMPONENT(InputField)

public:
    bool interactable = true;
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    int characterLimit = 0;
    // A password field: the label shows one '*' per character, and the text is
    // never reflected (so never dumped or saved with the scene).
    bool masked = false;
    std::vector<UiCall> onValueChanged;  // with the text, after each change
    std::vector<UiCall> onEndEdit;       // with the text, when the edit ends

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit) without calling onValueChanged.
    void SetText(const std::string& t);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    uint32_t PointerEvents() const override { return kPointerDown | kPointerSelect; }
    void OnPointerDown(const PointerEvent&) override;
    void OnDeselect() override;

    void OnEnable() override { Refresh(); }
    void OnDisable() override;
    void Update() override;
    void Reflect(Reflector& r) override;

private:
    // Applies one frame's typed text; true when the text changed.
    bool Type(const std::string& typed, bool& submitted);
    void Refresh();

    std::string text_;
    bool focused_ = false;
    double focusTime_ = 0;
};

// Characters (code points) in UTF-8 text.
size_t Utf8Length(const std::string& s);

}  // namespace rw

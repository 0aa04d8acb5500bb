/*
 * Edits a UTF-8 string from the text typed while the field has focus and mirrors it into a label.
 * Activation selects the field and starts text input; from then on Update passes each frame's
 * input to Type, reports a change, and either ends the edit or redraws. An edit ends in
 * OnDeselect, whichever way it was triggered, so text input stops and onEndEdit runs there.
 * Refresh derives the label and placeholder from the text, focus and mask, so it follows changes
 * to them.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tree.h"

namespace rw {

namespace {
constexpr double kCaretBlink = 0.53;  // seconds shown, then as long hidden

// UTF-8 continuation bytes have the form 10xxxxxx: in "é" (C3 A9), A9 matches and the lead byte C3
// does not.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Continuation bytes go first, then their lead byte, so no partial character is left: 61 C3 A9
// becomes 61.
void PopCharacter(std::string& s) {
    while (!s.empty() && IsContinuation(static_cast<unsigned char>(s.back()))) s.pop_back();
    if (!s.empty()) s.pop_back();
}

// Cuts `s` to at most `limit` characters (0: no limit).
void Limit(std::string& s, int limit) {
    if (limit <= 0) return;
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
        // True at the lead byte of the first character too many. With limit 2, "aéb" is cut at
        // byte 3, leaving "aé" whole.
        if (count++ == static_cast<size_t>(limit)) {
            s.resize(i);
            return;
        }
    }
}
}  // namespace

size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += IsContinuation(c) ? 0 : 1;
    return n;
}

void InputField::SetText(const std::string& t) {
    text_ = t;
    Limit(text_, characterLimit);
    Refresh();
}

void InputField::ActivateInputField() {
    // A press on a field already focused returns here, so the caret's blink does not restart.
    if (focused_ || !interactable || !isActiveAndEnabled() || !UiInteractionAllowed(*gameObject()))
        return;
    focused_ = true;
    focusTime_ = Time::unscaledTimeAsDouble();
    UiSystem::Get().events().SetSelected(this);
    Input::StartTextInput();
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    EventSystem& events = UiSystem::Get().events();
    if (events.selected() == this) events.SetSelected(nullptr);  // calls OnDeselect
    else OnDeselect();
}

void InputField::OnPointerDown(const PointerEvent&) { ActivateInputField(); }

void InputField::OnDeselect() {
    if (!focused_) return;
    // Cleared before the listeners run, so one that deactivates the field again does not end the
    // edit twice.
    focused_ = false;
    Input::StopTextInput();
    Refresh();
    InvokeAll(onEndEdit, text_);
}

void InputField::OnDisable() { DeactivateInputField(); }

// Stops at the first line end and drops the rest: "ab\ncd" adds only "ab".
bool InputField::Type(const std::string& typed, bool& submitted) {
    bool changed = false;
    for (size_t i = 0; i < typed.size() && !submitted; ++i) {
        const unsigned char c = static_cast<unsigned char>(typed[i]);
        if (c == '\b') {
            if (!text_.empty()) {
                PopCharacter(text_);
                changed = true;
            }
        } else if (c == '\n' || c == '\r') {
            submitted = true;
        } else if (c >= 0x20 && c != 0x7F) {
            // A whole character: its lead byte and continuation bytes.
            size_t end = i + 1;
            while (end < typed.size() && IsContinuation(static_cast<unsigned char>(typed[end]))) ++end;
            if (characterLimit <= 0 || Utf8Length(text_) < static_cast<size_t>(characterLimit)) {
                text_.append(typed, i, end - i);
                changed = true;
            }
            // The loop's own increment then lands on the next character's first byte.
            i = end - 1;
        }
    }
    return changed;
}

void InputField::Update() {
    if (!focused_) return;
    bool submitted = false;
    // Value listeners run before the edit ends, so "ab\n" reaches onValueChanged first, then
    // onEndEdit.
    if (Type(Input::inputString(), submitted)) InvokeAll(onValueChanged, text_);
    if (submitted) DeactivateInputField();
    else Refresh();
}

void InputField::Refresh() {
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
    Text* t = textComponent.get();
    if (!t) return;
    t->richText = false;  // typed "<" and ">" show as typed
    // The cycle lasts 1.06 s from focusing: at 0.7 s the caret is hidden, at 1.5 s (0.44 into the
    // second cycle) shown.
    const bool caret =
        focused_ && std::fmod(Time::unscaledTimeAsDouble() - focusTime_, 2 * kCaretBlink) < kCaretBlink;
    std::string stars;
    if (masked) stars.assign(Utf8Length(text_), '*');
    const std::string& shown = masked ? stars : text_;
    // Assign only on change, so the label keeps its cached layout.
    if (caret) {
        if (t->text.size() != shown.size() + 1 || t->text.compare(0, shown.size(), shown) != 0 ||
            t->text.back() != '|')
            t->text = shown + "|";
    } else if (t->text != shown) {
        t->text = shown;
    }
}

void InputField::Reflect(Reflector& r) {
    r.Field("interactable", interactable);
    r.Field("textComponent", textComponent);
    r.Field("placeholder", placeholder);
    r.Field("characterLimit", characterLimit);
    r.Field("masked", masked);
    if (!masked) r.Field("text", text_);
    r.Field("onValueChanged", onValueChanged);
    r.Field("onEndEdit", onEndEdit);
    r.Method("SetText", &InputField::SetText);
    // A scripted click focuses the field, as a press does.
    r.Method("OnPointerClick", &InputField::ActivateInputField);
}

}  // namespace rw

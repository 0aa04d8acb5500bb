/*
 * Counts down to the end of a pause. StartCount puts a copy of the number template in the box and
 * gives it the box and the starting number; from then on the copy's UpdateCountTime does the work,
 * driven by its animation, until it releases the clock and removes itself.
 */
#include "game/state/message_time_count.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "game/state/localized_label.h"
#include "game/state/message_box.h"
#include "game/text/all_languages.h"

namespace rw {

void MessageTimeCount::StartCount() {
    SetLocalizedText(textStartIn.get(), InLanguage(AllLanguages::playStartIn), AllLanguages::listFontLangA);
    const GameObject* source = effectTimeShow.get();
    if (!source) return;
    GameObject* copy = CopyInto(*source, transform(), pointShow);
    // Filled in while the copy is still to be activated, since Start shows timeBegin.
    if (auto* count = copy->GetComponent<UpdateCountTime>()) {
        count->parentMe = gameObject();
        count->timeBegin = numberBegin;
    }
    copy->SetActive(true);
}

void MessageTimeCount::Reflect(Reflector& r) {
    r.Field("effectTimeShow", effectTimeShow);
    r.Field("pointShow", pointShow);
    r.Field("numberBegin", numberBegin);
    r.Field("textStartIn", textStartIn);
    r.Method("StartCount", &MessageTimeCount::StartCount);
}

void UpdateCountTime::Start() {
    // A label assigned beforehand is kept; otherwise the first Text found in the children serves.
    if (!myText) myText = gameObject()->GetComponentInChildren<Text>();
    Show();
}

void UpdateCountTime::Show() {
    if (Text* t = myText.get()) t->text = std::to_string(timeBegin);
}

void UpdateCountTime::UpdateValueCount() {
    timeBegin -= 1;
    Show();
    // From 3, the calls leave 2, 1 and 0, and the third one falls through to restart the clock.
    if (timeBegin > 0) return;
    Time::SetTimeScale(1.0f);
    if (GameObject* box = parentMe.get()) box->SetActive(false);
    // Called from the copy's own animation: it goes at the end of the frame.
    Destroy(gameObject());
}

void UpdateCountTime::Reflect(Reflector& r) {
    r.Field("parentMe", parentMe);
    r.Field("timeBegin", timeBegin);
    r.Field("myText", myText);
    r.Method("UpdateValueCount", &UpdateCountTime::UpdateValueCount);
}

}  // namespace rw

/*
 * The label animates by rescheduling itself: CallStart takes the word and queues UpdateText, which
 * writes the label and queues its own next step.
 */
#include "game/state/text_loading.h"

#include "game/state/localized_label.h"
#include "game/text/all_languages.h"

namespace rw {

void TextLoading::CallStart() {
    originText = InLanguage(AllLanguages::topLoading);
    // Drops a step still pending from an earlier start, which would otherwise run as a second
    // chain.
    CancelInvoke("UpdateText");
    numDots = 0;
    Invoke("UpdateText", kFirstStep);
}

void TextLoading::UpdateText() {
    numDots += 1;
    if (numDots > kMaxDots) numDots = 0;
    if (Text* label = textLoading.get()) label->text = originText + std::string(static_cast<size_t>(numDots), '.');
    Invoke("UpdateText", kStep);
}

void TextLoading::Reflect(Reflector& r) {
    r.Field("textLoading", textLoading);
    r.Field("originText", originText);
    r.Field("numDots", numDots);
    r.Method("CallStart", &TextLoading::CallStart);
    r.Method("UpdateText", &TextLoading::UpdateText);
}

}  // namespace rw

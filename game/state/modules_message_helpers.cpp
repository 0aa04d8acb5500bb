// The road message shown when a bonus road begins.
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/ui/gradient.h"
#include "engine/ui/text.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

namespace rw {

namespace {
constexpr glm::vec4 kOrange{1.0f, 0.59f, 0.0f, 1.0f};

const std::string& InLanguage(const std::vector<std::string>& list) {
    static const std::string none;
    const int i = Modules::indexLanguage;
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : none;
}

// A label of the message: its text in the language's title font, its gradient
// ending in the message colour.
void SetLabel(Transform* label, const std::string& text, const glm::vec4& endColor) {
    if (!label) return;
    GameObject* go = label->gameObject();
    if (auto* t = go->GetComponent<Text>()) {
        t->text = text;
        if (const std::string& font = InLanguage(AllLanguages::listFontLangA); !font.empty()) t->font = font;
    }
    if (auto* g = go->GetComponent<Gradient>()) g->EndColor = endColor;
}
}  // namespace

void Modules::ShowMessageBonusRoad(int typeMessage) {
    if (GameObject* panel = panelTextEffectBonus.get()) {
        panel->SetActive(true);
        // The panel's second child holds the upper and the lower label.
        Transform* labels = panel->transform()->childCount() > 1 ? panel->transform()->GetChild(1) : nullptr;
        if (labels && labels->childCount() > 1) {
            SetLabel(labels->GetChild(0), InLanguage(AllLanguages::playBonus), kOrange);
            SetLabel(labels->GetChild(1), InLanguage(AllLanguages::playRoad), kOrange);
        }
        if (auto* animator = panel->GetComponent<Animator>()) animator->Play("TextEffectBonusRoadRun");
        else if (auto* animation = panel->GetComponent<Animation>()) animation->Play("TextEffectBonusRoadRun");
    }
    oldTypeMessage = typeMessage;
}

void Modules::AddCoinPlayer() {
    coinPlayer += 1;
    if (GameObject* label = textCoinPlay.get())
        if (auto* text = label->GetComponent<Text>()) text->text = std::to_string(coinPlayer);
}

}  // namespace rw

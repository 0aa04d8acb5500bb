// The in-run notices: the road message of the bonus road, the result message
// of a live race, the reward banner of missions and challenges, and the
// floating "+N" labels.
#include <algorithm>
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/ui/gradient.h"
#include "engine/ui/image.h"
#include "game/state/localized_label.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"
#include "game/state/page_switch.h"
#include "game/text/all_languages.h"

namespace rw {

namespace {
constexpr glm::vec4 kOrange{1.0f, 0.59f, 0.0f, 1.0f};
constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

// Child `i` of the panel's child 1, which holds a notice's labels.
GameObject* NoticePart(GameObject* panel, int i) {
    // The panel needs at least two children before child 1 can be asked for.
    Transform* t = panel->transform();
    if (t->childCount() < 2) return nullptr;
    Transform* holder = t->GetChild(1);
    // A negative index turns into a huge value in the cast and fails the test, so it gives null
    // like one past the end.
    return static_cast<size_t>(i) < holder->childCount() ? holder->GetChild(i)->gameObject() : nullptr;
}

// A label of a notice in the language's title font, its gradient (when it has
// one) ending in the notice's colour.
void SetGradientLabel(GameObject* label, const std::string& text, const glm::vec4& endColor) {
    // Accepting null lets callers pass the result of NoticePart straight in, even when the panel
    // lacks that label.
    if (!label) return;
    SetLocalizedText(label, text, AllLanguages::listFontLangA);
    if (auto* g = label->GetComponent<Gradient>()) g->EndColor = endColor;
}

void PlayState(GameObject* panel, const std::string& state) {
    // The Animator wins when a panel has both components; with neither, the notice simply appears
    // without motion.
    if (auto* animator = panel->GetComponent<Animator>()) animator->Play(state);
    else if (auto* animation = panel->GetComponent<Animation>()) animation->Play(state);
}
// The danger colour of the look (#E5484D).
constexpr glm::vec4 kLossColor{0.898f, 0.282f, 0.302f, 1.0f};

// The notices' running states, made with the program (past the short-string room).
const std::string kBonusRoadRun = "TextEffectBonusRoadRun", kWinLoseRun = "TextEffectWinLoseRun";

}  // namespace

void Modules::ShowMessageBonusRoad(int typeMessage) {
    if (GameObject* panel = panelTextEffectBonus.get()) {
        panel->SetActive(true);
        SetGradientLabel(NoticePart(panel, 0), InLanguage(AllLanguages::playBonus), kOrange);
        SetGradientLabel(NoticePart(panel, 1), InLanguage(AllLanguages::playRoad), kOrange);
        PlayState(panel, kBonusRoadRun);
    }
    // Outside the panel check, so the type is remembered even when there is no panel to show it
    // on.
    oldTypeMessage = typeMessage;
}

// The type picks only the heading: 0 is a win, 1 a loss, and any other value leaves the heading as
// it was. Whether coins are paid depends on the title and the amount alone.
void Modules::ShowMessageWinLose(int typeMessage, const std::string& textTitle, int valueBonus) {
    GameObject* panel = panelTextEffectWinLose.get();
    if (!panel) return;
    panel->SetActive(true);
    if (typeMessage == 0) SetGradientLabel(NoticePart(panel, 0), InLanguage(AllLanguages::playYouWin), kGreen);
    else if (typeMessage == 1) SetGradientLabel(NoticePart(panel, 0), InLanguage(AllLanguages::playYouLose), kRed);
    GameObject* title = NoticePart(panel, 1);
    GameObject* amount = NoticePart(panel, 2);
    const bool paid = !textTitle.empty() && valueBonus >= 1;
    // The panel is reused, so an unpaid result has to hide these two or they could still show the
    // previous reward.
    for (GameObject* label : {title, amount})
        if (label) label->SetActive(paid);
    if (paid) {
        SetLocalizedText(title, textTitle, AllLanguages::listFontLangA);
        SetLocalizedText(amount, "+" + std::to_string(valueBonus) + " " + InLanguage(AllLanguages::playCoins),
                         AllLanguages::listFontLangA);
        // SaveCoin takes no amount, so the total has to be raised before it is called.
        totalCoin += valueBonus;
        SaveCoin();
    }
    PlayState(panel, kWinLoseRun);
}

// Rounds to whole hundreds with a floor of 100. Dividing by 100.0 keeps the fraction: 250 gives
// 2.5 and becomes 200, 350 gives 3.5 and becomes 400, and 30 rounds to 0 and is lifted to 100.
int Modules::RoundCoinReward(int valueBonus) {
    // nearbyint rounds halves to the even neighbour in the default mode.
    const int rounded = static_cast<int>(std::nearbyint(valueBonus / 100.0)) * 100;
    return std::max(rounded, 100);
}

// The index selects both the reward that is credited and the picture from listIconBonus, so the
// order of that list has to follow the cases below.
void Modules::BonusMissionsChallenge(int indexBonus, const std::string& title, int valueBonus,
                                     const glm::vec3& /*pointShow*/) {
    GameObject* panel = panelBonus.get();
    if (!panel) return;
    panel->SetActive(true);
    if (GameObject* label = NoticePart(panel, 2)) {
        label->SetActive(!title.empty());
        if (!title.empty()) SetLocalizedText(label, title, AllLanguages::listFontLangA);
    }
    // The number for the label; only coins change it, so that the notice names the rounded amount
    // really credited.
    int shown = valueBonus;
    switch (indexBonus) {
        case 0:
            shown = RoundCoinReward(valueBonus);
            totalCoin += shown;
            SaveCoin();
            break;
        case 1:
            totalKey += valueBonus;
            SaveKey();
            break;
        case 2:
            // The cap is applied after adding, so a bonus that overshoots fills the total up to
            // the limit and the rest is lost.
            totalSkis = std::min(totalSkis + valueBonus, maxHoverboard);
            SaveSkis();
            break;
        case 3:
            totalHeadStart = std::min(totalHeadStart + valueBonus, maxHeadstart);
            SaveHeadStart();
            // Sent after the new count is in place and saved, so whatever the page rebuilds can
            // already use it.
            SendToMainPage("ReCreateButtonItemBuys");
            break;
        case 4:
            totalScoreBooster = std::min(totalScoreBooster + valueBonus, maxScorebooster);
            SaveScoreBooster();
            SendToMainPage("ReCreateButtonItemBuys");
            break;
        default: break;
    }
    // An index outside the icon list leaves the picture the panel already has.
    if (GameObject* icon = NoticePart(panel, 0))
        if (auto* image = icon->GetComponent<Image>();
            image && indexBonus >= 0 && indexBonus < static_cast<int>(listIconBonus.size()))
            image->SetSprite(listIconBonus[indexBonus]);
    SetLabelText(NoticePart(panel, 1), "x" + std::to_string(shown));
}

// The label is a copy placed under the parent, and copies may be kept and used again. Whatever one
// call changes, such as the text or the colour, has to be set anew by the next.
void Modules::ShowPanelEffectAddPoint(int pointAdd, const glm::vec3& location, GameObject* parent,
                                      float timeDestroy) {
    const GameObject* source = panelEffectAddPoint.get();
    if (!source || !parent) return;
    GameObject* copy = CopyInto(*source, parent->transform(), location, Copy::Reused);
    copy->SetActive(true);
    GameObject* label = GetChildGameObject(copy, "TextXPoint");
    SetLabelText(label, SignedPoints(pointAdd));
    // A fall shows in the colour of losses (a kept copy may still have it).
    if (Text* t = label ? label->GetComponent<Text>() : nullptr)
        if (const Transform* shown = source->transform()->Find("TextXPoint"))
            if (const Text* fresh = shown->gameObject()->GetComponent<Text>())
                t->color = pointAdd < 0 ? kLossColor : fresh->color;
    // The delay is counted from this call, so timeDestroy is how long the label stays.
    Destroy(copy, timeDestroy);
}

// Counts coins of the current run only; totalCoin is neither changed nor saved here.
void Modules::AddCoinPlayer() {
    coinPlayer += 1;
    SetLabelText(textCoinPlay.get(), std::to_string(coinPlayer));
}

}  // namespace rw

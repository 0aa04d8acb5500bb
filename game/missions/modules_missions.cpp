// The Modules operations of missions and challenges: the run counters and the
// in-run notices.
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/missions/goal_fields.h"
#include "game/state/localized_label.h"
#include "game/state/modules.h"

namespace rw {

namespace {
// Channels are 8-bit values over 255, because a text colour takes floats from 0 to 1.
const glm::vec4 kLetterCollected{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
const glm::vec4 kLetterNeeded{0.0f, 40.0f / 255.0f, 70.0f / 255.0f, 1.0f};

// The text units (code points) of a UTF-8 word, one entry each.
std::vector<std::string> Letters(const std::string& word) {
    // A byte of the form 10xxxxxx continues the letter before it, so "é" (C3 A9) becomes one
    // two-byte entry. A continuation byte at the very start opens its own entry, since there is no
    // last entry to extend.
    std::vector<std::string> out;
    for (unsigned char c : word) {
        if ((c & 0xC0) == 0x80 && !out.empty()) out.back() += static_cast<char>(c);
        else out.emplace_back(1, static_cast<char>(c));
    }
    return out;
}
}  // namespace

void Modules::ResetMissions() {
    // Without a mission in use the counters keep their previous values, the run count included.
    if (dataMissionsUse.empty()) return;
    const GoalFields f(dataMissionsUse);
    indexItemMissions = IntParseFast(f[2]);
    totalItemMissions = IntParseFast(f[3]);
    indexBonusMissions = IntParseFast(f[4]);
    totalBonusMissions = IntParseFast(f[5]);
    runItemMissions = 0;
}

void Modules::ResetChallenge() {
    if (dataChallengeUse.empty()) return;
    // The collected letters are cleared after the empty check, so they too stay as they were when
    // no challenge is in use.
    listTextColect.clear();
    const GoalFields f(dataChallengeUse);
    listTextRequire = Letters(f[2]);
    indexBonusChallenge = IntParseFast(f[3]);
    // The last field is itself a pair split on a comma: "5,10" gives the bounds 5 and 10, and each
    // reset draws the reward amount anew.
    const GoalFields range(f[4], ',');
    totalBonusChallenge = Random::Range(IntParseFast(range[0]), IntParseFast(range[1]));
}

void Modules::UpdateValueMissions() {
    GameObject* notice = panelMissions.get();
    if (!notice) return;
    // The icon is replaced when the index lies inside listMissions and that entry has a picture;
    // otherwise the old one stays and the count below is still written.
    if (GameObject* icon = GetChildGameObject(notice, "IconMissions"))
        if (auto* image = icon->GetComponent<Image>();
            image && indexItemMissions >= 0 && indexItemMissions < static_cast<int>(listMissions.size()) &&
            listMissions[indexItemMissions].icon)
            image->SetSprite(listMissions[indexItemMissions].icon);
    // The label sits inside a holder of the same name, hence the double lookup. With 3 of 10 items
    // it reads "3/10".
    SetLabelText(GetChildGameObject(GetChildGameObject(notice, "TextMissions"), "TextMissions"),
                 std::to_string(runItemMissions) + "/" + std::to_string(totalItemMissions));
}

void Modules::UpdateValueChallenge() {
    GameObject* content = GetChildGameObject(panelChallenge.get(), "Content");
    if (!content) return;
    // Labels added by an earlier call are removed first, while the child named "Text" is kept as
    // the template and the first letter.
    for (Transform* child : content->transform()->children())
        if (child->gameObject()->name() != "Text") Destroy(child->gameObject());
    GameObject* first = GetChildGameObject(content, "Text");
    if (!first) return;
    for (size_t i = 0; i < listTextRequire.size(); ++i) {
        GameObject* label = i == 0 ? first : Instantiate(*first, content->transform(), false);
        // Copies get names other than "Text", which is how the next call tells them from the
        // template.
        if (i > 0) label->SetName("Text" + std::to_string(i));
        if (auto* text = label->GetComponent<Text>()) {
            text->text = listTextRequire[i];
            // Colour goes by position: with 5 letters required and 2 collected, the first two are
            // shown as collected.
            text->color = i < listTextColect.size() ? kLetterCollected : kLetterNeeded;
        }
    }
}

}  // namespace rw

#include "game/text/text_page.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/text/all_languages.h"

namespace rw {
namespace {

using AL = AllLanguages;

// Every rectangle hangs from the page's upper left corner.
GameObject* AddRect(GameObject* parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
    GameObject* go = Engine::Current().CreateObject(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rect = go->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return go;
}

Text* AddText(GameObject* go, const std::string& text, const std::string& font, float size, TextAlign align) {
    auto* label = go->AddComponent<Text>();
    label->text = text;
    label->font = font;
    label->alignment = align;
    label->bestFit = true;  // shrinks a long translation into its box
    label->maxSize = label->fontSize = size;
    label->minSize = 10;
    return label;
}

}  // namespace

int LanguageIndex(const std::string& shortCode) {
    const auto& codes = AL::listLangShort;
    const auto it = std::find(codes.begin(), codes.end(), shortCode);
    return it == codes.end() ? -1 : static_cast<int>(it - codes.begin());
}

GameObject* BuildTextPage(int language) {
    const auto in = [language](const std::vector<std::string>& list) { return list.at(language); };
    const std::string& titleFont = in(AL::listFontLangA);
    const std::string& bodyFont = in(AL::listFontLangB);

    GameObject* page = Engine::Current().CreateObject("TextPage");
    page->AddComponent<Canvas>();
    auto* background = AddRect(page, "Background", {0, 0}, {0, 0})->AddComponent<Image>();
    auto* backgroundRect = background->gameObject()->GetComponent<RectTransform>();
    backgroundRect->anchorMin = {0, 0};
    backgroundRect->anchorMax = {1, 1};
    background->color = {0.10f, 0.12f, 0.18f, 1};

    if (SpritePtr flag = AL::IconAt(language)) {
        AddRect(page, "Flag", {20, -20}, {60, 40})->AddComponent<Image>()->SetSprite(flag);
    }
    AddText(AddRect(page, "Language", {96, -18}, {364, 44}), in(AL::listLanguage), titleFont, 30,
            TextAlign::MiddleLeft);

    // Button captions and titles, two to a row, on rounded buttons.
    const std::vector<std::string>* captions[] = {
        &AL::menuPlay,       &AL::menuShop,     &AL::menuSetting,       &AL::menuLanguage,
        &AL::heroCharacters, &AL::shopUpgrades, &AL::otherNewHighScore, &AL::menuFindOpponents};
    for (size_t i = 0; i < std::size(captions); ++i) {
        const glm::vec2 at{20 + static_cast<float>(i % 2) * 224, -80 - static_cast<float>(i / 2) * 52};
        GameObject* button = AddRect(page, "Caption" + std::to_string(i), at, {216, 44});
        auto* face = button->AddComponent<Image>();
        face->SetSprite("RoundedRect");
        face->type = ImageType::Sliced;
        face->color = {0.20f, 0.45f, 0.95f, 1};
        GameObject* label = AddRect(button, "Label", {8, -4}, {200, 36});
        AddText(label, in(*captions[i]), titleFont, 20, TextAlign::MiddleCenter);
    }

    // Notes in the body font, with colour tags and line breaks.
    struct Note {
        const std::vector<std::string>* texts;
        float height;
    };
    const Note notes[] = {{&AL::menuNoteMissions, 92},         {&AL::menuNoteInvite, 72},
                          {&AL::playBonusContent, 52},         {&AL::playUseHoverboard, 52},
                          {&AL::heroInfoHoverboard.at(1), 96}, {&AL::shopDetailChestbox, 52}};
    float y = -296;
    for (size_t i = 0; i < std::size(notes); ++i) {
        AddText(AddRect(page, "Note" + std::to_string(i), {20, y}, {440, notes[i].height}),
                in(*notes[i].texts), bodyFont, 18, TextAlign::UpperCenter);
        y -= notes[i].height + 8;
    }
    return page;
}

}  // namespace rw

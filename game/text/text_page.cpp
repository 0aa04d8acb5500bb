#include "game/text/text_page.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text/text_layout.h"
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

// The notes' column: under the captions, down to the screen edge's margin.
constexpr float kMargin = 20;
constexpr float kNoteWidth = 440;
constexpr float kNotesTop = -296;
constexpr float kEdgeMargin = 24;
constexpr float kNoteGap = 8;
constexpr float kNoteSize = 18;
constexpr float kNoteMinSize = 10;
// Room for the rounding of the size to whole pixels at the screen's scale.
constexpr float kNoteSlack = 2;

struct NoteBlock {
    float size;
    std::vector<float> heights;
};

// The largest size up to kNoteSize at which every note, as tall as its
// wrapped text, fits a column `room` units tall together with the others.
NoteBlock FitNotes(const std::vector<std::string>& texts, const std::string& font, float room) {
    NoteBlock block{kNoteSize, {}};
    for (;; block.size -= 1) {
        TextStyle style;
        style.font = font;
        style.size = block.size;
        style.align = TextAlign::UpperCenter;
        block.heights.clear();
        float total = 0;
        for (const std::string& text : texts) {
            const float height = std::ceil(LayoutText(text, style, {kNoteWidth, 0}).size.y) + kNoteSlack;
            block.heights.push_back(height);
            total += height + kNoteGap;
        }
        if (total <= room || block.size <= kNoteMinSize) return block;
    }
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
    const float pageHeight = page->AddComponent<Canvas>()->CanvasRect().size().y;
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

    // Notes in the body font, with colour tags and line breaks, all at one
    // size: each box is as tall as its text, and the size comes down only
    // when the notes together would run off the page.
    const std::vector<std::string>* notes[] = {&AL::menuNoteMissions,  &AL::menuNoteInvite,
                                               &AL::playBonusContent,  &AL::playUseHoverboard,
                                               &AL::heroInfoHoverboard.at(1), &AL::shopDetailChestbox};
    std::vector<std::string> texts;
    for (const auto* list : notes) texts.push_back(in(*list));
    const NoteBlock block = FitNotes(texts, bodyFont, pageHeight + kNotesTop - kEdgeMargin);
    float y = kNotesTop;
    for (size_t i = 0; i < texts.size(); ++i) {
        Text* note = AddText(AddRect(page, "Note" + std::to_string(i), {kMargin, y}, {kNoteWidth, block.heights[i]}),
                             texts[i], bodyFont, block.size, TextAlign::UpperCenter);
        note->bestFit = false;
        y -= block.heights[i] + kNoteGap;
    }
    return page;
}

}  // namespace rw

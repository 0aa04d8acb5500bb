#pragma once
// The parts of the hero page that differ between its hero tab and its board
// tab: the fields of each, the published templates, the saved choice and
// unlock list, and how an entry's code, price, description and badge are read
// from a template. Every step of a list and of its buy button is written once
// over this.
#include <string>
#include <vector>

#include "game/screens/page_construct_hero.h"

namespace rw {

// What the list shows of one template.
struct CatalogueItem {
    std::string code;
    float cost = 0.0f;
    int note = 0;
    std::string iconSale;
};

struct PageConstructHero::Tab {
    bool hero;                  // the hero tab, else the board tab
    const char* cacheKey;       // prefix of its pictures in thumbs_
    const char* clickHandler;   // the page's handler its entries call
    const char* resetHandler;   // the timed end of its error text
    Handle<GameObject>& content;
    Handle<GameObject>& itemTemp;
    Handle<Text>& textValue;
    Handle<Text>& textNote;
    Handle<Image>& iconSale;
    glm::vec4& colorOrigin;
    std::string& valueOrigin;
    std::string& codeChoose;
    int& indexChoose;
    bool& mesLoadList;
    int& runLoadList;
    bool& showError;
    const std::vector<float>& valueScroll;
    const glm::vec3& thumbPoint;
    const glm::vec3& thumbScale;
    const std::vector<Handle<GameObject>>& templates;
    std::string& codeUse;
    std::vector<std::string>& listUnlock;
    void (*saveUse)();
    void (*saveUnlock)();
    const std::vector<std::vector<std::string>>& notes;

    // The template's catalogue data; an object without the tab's component
    // reads as an empty code.
    CatalogueItem ItemOf(const GameObject* source) const;
    bool Unlocked(const std::string& code) const;
    // The description at that index in the current language ("" past the end).
    const std::string& NoteText(int index) const;
};

}  // namespace rw

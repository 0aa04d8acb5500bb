/*
 * Builds the text page for one language at a time and compares its objects with the language
 * tables. A test calls BuildTextPage with a language index, usually runs one Frame, then looks
 * objects up by path, such as "TextPage/Note0", and reads their text, font, size or sprite. The
 * engine belongs to the fixture object, so pages do not carry over between tests, while the
 * AllLanguages tables are static and have to be put back by a test that changes them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text/text_layout.h"
#include "engine/ui/ui_components.h"
#include "game/text/all_languages.h"
#include "game/text/text_page.h"
#include "tests/game/text_fixtures.h"

namespace rwtest {
namespace {

using rw::AllLanguages;

class TextPage : public LoadedTexts {
protected:
    rw::Engine engine;

    void SetUp() override {
        rw::Input::Reset(540, 960);
        rw::RegisterUiComponents();
    }
    void Frame() {
        rw::Input::BeginFrame(1.0 / 60);
        engine.Tick(1.0 / 60);
    }
    // Gives null both for a missing object and for one without a Text, so callers assert before
    // reading it. The note loop below uses that null as its end.
    const rw::Text* TextAt(const std::string& path) {
        rw::GameObject* go = engine.Find(path);
        return go ? go->GetComponent<rw::Text>() : nullptr;
    }
};

TEST_F(TextPage, ShowsTheLanguageTextsInItsFontsWithItsFlag) {
    const int japanese = rw::LanguageIndex("JP");
    // An unknown code gives -1, which would index the tables out of range below, so a wrong result
    // has to stop the test here.
    ASSERT_EQ(japanese, 7);
    rw::BuildTextPage(japanese);
    Frame();

    const rw::Text* name = TextAt("TextPage/Language");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text, "日本語");
    EXPECT_EQ(name->font, "NotoSansCJKjp-Bold");

    const rw::Text* play = TextAt("TextPage/Caption0/Label");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->text, AllLanguages::menuPlay[japanese]);
    EXPECT_EQ(play->font, AllLanguages::listFontLangA[japanese]);

    const rw::Text* note = TextAt("TextPage/Note0");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text, AllLanguages::menuNoteMissions[japanese]);
    EXPECT_EQ(note->font, AllLanguages::listFontLangB[japanese]);

    rw::GameObject* flag = engine.Find("TextPage/Flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->GetComponent<rw::Image>()->sprite(), AllLanguages::IconAt(japanese));
}

// Arabic and CJK notes wrap to more lines than English: the page still
// shows every note at one size, in a box that holds it, above the page's end.
TEST_F(TextPage, NotesShareOneSizeAndFitTheirBoxesInEveryLanguage) {
    for (int lang = 0; lang < 11; ++lang) {
        SCOPED_TRACE(AllLanguages::listLangShort[lang]);
        rw::GameObject* page = rw::BuildTextPage(lang);
        const float pageHeight = page->GetComponent<rw::Canvas>()->CanvasRect().size().y;
        std::vector<float> sizes;
        float lowest = 0;
        // The loop has no count of its own: it ends at the first missing number. The check for six
        // sizes after it therefore also guards sizes[0].
        for (int i = 0;; ++i) {
            const rw::Text* note = TextAt("TextPage/Note" + std::to_string(i));
            if (!note) break;
            auto* rect = note->gameObject()->GetComponent<rw::RectTransform>();
            EXPECT_FALSE(note->bestFit);
            sizes.push_back(note->fontSize);
            rw::TextStyle style;
            style.font = note->font;
            style.size = note->fontSize;
            // The text is laid out again at the width of its box, which gives the height its
            // wrapped lines need.
            const float height = rw::LayoutText(note->text, style, {rect->sizeDelta.x, 0}).size.y;
            EXPECT_LE(height, rect->sizeDelta.y) << "note " << i;
            // The bottom edge is the anchored y less the height: -600 with a height of 80 gives
            // -680. Each pass overwrites it, so the last note's edge remains.
            lowest = rect->anchoredPosition().y - rect->sizeDelta.y;
        }
        ASSERT_EQ(sizes.size(), 6u);
        EXPECT_EQ(std::count(sizes.begin(), sizes.end(), sizes[0]), 6) << "one size for the body text";
        EXPECT_GE(sizes[0], 16.0f) << "there is room for nearly the full size";
        EXPECT_GE(lowest, -pageHeight) << "the last note ends on the page";
        // Pages of different languages use the same paths, so a page left standing could answer
        // the next round's lookups.
        engine.DestroyImmediate(page);
    }
}

TEST_F(TextPage, LeavesOutAMissingFlag) {
    const std::vector<rw::SpritePtr> all = AllLanguages::listIconLang;
    // Only indexes 0 to 2 keep an icon, so language 10 has none. The full list returns right after
    // the build, before a failing check could leave the test early.
    AllLanguages::listIconLang.resize(3);
    rw::BuildTextPage(10);
    AllLanguages::listIconLang = all;
    Frame();
    EXPECT_EQ(engine.Find("TextPage/Flag"), nullptr);
    ASSERT_NE(TextAt("TextPage/Language"), nullptr);
    EXPECT_EQ(TextAt("TextPage/Language")->text, "Tiếng Việt");
}

TEST_F(TextPage, KnowsOnlyTheTableCodes) {
    EXPECT_EQ(rw::LanguageIndex("EN"), 0);
    EXPECT_EQ(rw::LanguageIndex("VN"), 10);
    EXPECT_EQ(rw::LanguageIndex("vn"), -1);
    EXPECT_EQ(rw::LanguageIndex("XX"), -1);
    EXPECT_EQ(rw::LanguageIndex(""), -1);
}

}  // namespace
}  // namespace rwtest

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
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
    const rw::Text* TextAt(const std::string& path) {
        rw::GameObject* go = engine.Find(path);
        return go ? go->GetComponent<rw::Text>() : nullptr;
    }
};

TEST_F(TextPage, ShowsTheLanguageTextsInItsFontsWithItsFlag) {
    const int japanese = rw::LanguageIndex("JP");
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

TEST_F(TextPage, LeavesOutAMissingFlag) {
    const std::vector<rw::SpritePtr> all = AllLanguages::listIconLang;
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

// The run flow's interface as shipped: every icon of its boxes and panels is
// a glyph the icon font has, and the main scene sets every box and panel the
// run flow needs (only the crack panel may be missing).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/all_components.h"
#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "engine/ui/text/text_layout.h"

namespace {

namespace fs = std::filesystem;

// Walks the tree depth first and appends each object's own text before those of its children. The
// pointers are borrowed from the tree, so they are valid only as long as it lives.
void CollectTexts(const rw::GameObject& go, std::vector<const rw::Text*>& out) {
    if (const auto* t = go.GetComponent<rw::Text>()) out.push_back(t);
    for (const rw::Transform* child : go.transform()->children()) CollectTexts(*child->gameObject(), out);
}

TEST(RunFlowContent, EveryIconIsAGlyphOfTheIconFont) {
    rw::Engine engine;
    rw::RegisterAllComponents();
    int icons = 0;
    for (const auto& e : fs::directory_iterator(fs::path(RW_CONTENT_DIR) / "prefabs" / "ui")) {
        const std::string file = "prefabs/ui/" + e.path().filename().string();
        std::vector<const rw::Text*> texts;
        CollectTexts(*rw::Content::LoadPrefab(file), texts);
        for (const rw::Text* t : texts) {
            // Texts in other fonts are outside this test; only icons are counted and laid out.
            if (t->font != "FontAwesome") continue;
            ++icons;
            rw::TextStyle style;
            style.font = t->font;
            const rw::TextLayout layout = rw::LayoutText(t->text, style, glm::vec2(200.0f));
            EXPECT_EQ(layout.missingGlyphs, 0) << file << ": " << t->gameObject()->name();
        }
    }
    // Without this check the test would pass with nothing examined if no prefab used the icon
    // font, for instance after the font was renamed.
    EXPECT_GT(icons, 0) << "the boxes show their icons in the icon font";
}

// The scene is read as plain JSON, without building its objects, so a missing field is reported by
// its name.
TEST(RunFlowContent, TheMainSceneSetsEveryBoxAndPanelOfTheRunFlow) {
    std::ifstream in(fs::path(RW_CONTENT_DIR) / "scenes" / "main_game.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    // Points into the parsed scene, so the scene must outlive it. If several components had this
    // type, the last one would be checked.
    const nlohmann::json* page = nullptr;
    for (const auto& obj : scene["objects"])
        if (obj.contains("components"))
            for (const auto& c : obj["components"])
                if (c["type"] == "PageMainGame") page = &c;
    // Has to stop the test, since the loop below dereferences the pointer.
    ASSERT_NE(page, nullptr);
    for (const char* field : {"containMesItems", "containButtonBuy", "containEffectAddPoint", "panelShowEatItemsLeft",
                              "panelShowEatItemsRight", "panelEffectAddPoint", "panelBonus", "panelTextEffectBonus",
                              "panelTextEffectWinLose", "mesSaveMeBox", "mesNotEnoughKey", "bonusFirstBox",
                              "mesPauseGame", "textNeedKeys", "textTotalKeySave", "containOpenBox", "getKeysBox",
                              "getSkisBox", "containUIMenu", "containUIPlay", "textScorePlay", "textCoinPlay",
                              "textXPointPlay", "textHighScore", "panelHighScoreNow", "panelGameGuide"}) {
        // Also an assertion that stops: on a const JSON object, operator[] with a missing key is
        // undefined behaviour, so the next line may only run once the field is known to exist.
        ASSERT_TRUE(page->contains(field)) << field;
        EXPECT_TRUE((*page)[field].is_string()) << field;
    }
}

}  // namespace

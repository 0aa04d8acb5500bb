#include <gtest/gtest.h>

#include "engine/ui/text/text_layout.h"
#include "game/text/all_languages.h"
#include "tests/game/text_fixtures.h"

namespace rwtest {
namespace {

using rw::AllLanguages;

class TextRendering : public LoadedTexts {};

// Every entry, laid out with its language's title and body fonts, finds a
// glyph for every character (the fonts' own script, Latin or fallback).
TEST_F(TextRendering, EveryEntryHasAllItsGlyphsInItsLanguageFonts) {
    const glm::vec2 box{480, 800};
    for (const NamedTexts& list : AllTextLists()) {
        for (size_t lang = 0; lang < list.texts->size(); ++lang) {
            for (const std::string* font :
                 {&AllLanguages::listFontLangA[lang], &AllLanguages::listFontLangB[lang]}) {
                rw::TextStyle style;
                style.font = *font;
                const rw::TextLayout layout = rw::LayoutText((*list.texts)[lang], style, box);
                EXPECT_EQ(layout.missingGlyphs, 0) << list.name << " " << AllLanguages::listLangShort[lang]
                                                   << " in " << *font << ": " << (*list.texts)[lang];
                EXPECT_FALSE(layout.quads.empty()) << list.name << " " << AllLanguages::listLangShort[lang];
            }
        }
    }
}

}  // namespace
}  // namespace rwtest

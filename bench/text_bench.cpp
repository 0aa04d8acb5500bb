// Text: filling the glyph atlas with mixed-script glyphs, and laying out a
// 40-character label with and without the layout cache.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/ui/text/text_engine.h"

namespace {

void AppendUtf8(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Range(char32_t first, char32_t last, const char* separator = "") {
    std::string s;
    for (char32_t c = first; c <= last; ++c) {
        AppendUtf8(s, c);
        s += separator;
    }
    return s;
}

// About 2000 distinct glyphs: Latin and Cyrillic letters, Arabic letters in
// their joined forms, and ideographs for the rest.
const std::string& MixedScriptTexts() {
    static const std::string text = Range(U'A', U'Z') + Range(U'a', U'z') + "\n" + Range(0x0410, 0x044F) + "\n" +
                                    Range(0x0628, 0x064A, "\xD8\xA8") + "\n" + Range(0x4E00, 0x4E00 + 1840);
    return text;
}

rw::TextStyle Style(const char* font, float size) {
    rw::TextStyle s;
    s.font = font;
    s.size = size;
    return s;
}

void BM_FillAtlasWithMixedScripts(benchmark::State& state) {
    size_t glyphs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rw::TextEngine engine(rw::DefaultFontSpecs(), rw::TextEngineOptions{1024, 4096, 0});
        // Load the fonts outside the measurement.
        engine.Layout("a \xD8\xA8 \xE4\xB8\x80 \xD0\x96", Style("NotoSans-Regular", 8), {1000, 100});
        state.ResumeTiming();
        engine.Layout(MixedScriptTexts(), Style("NotoSans-Regular", 24), {1000, 100000});
        glyphs = engine.atlas().glyphCount();
    }
    state.counters["glyphs"] = static_cast<double>(glyphs);
}
BENCHMARK(BM_FillAtlasWithMixedScripts)->Unit(benchmark::kMillisecond);

const char* kLabel = "Collect 40 coins in a single run and <color=lime>GO!</color>";  // 40 visible characters

void LayoutLabel(benchmark::State& state, size_t cacheCapacity) {
    rw::TextEngine engine(rw::DefaultFontSpecs(), rw::TextEngineOptions{1024, 4096, cacheCapacity});
    const rw::TextStyle style = Style("NotoSans-Bold", 24);
    engine.Layout(kLabel, style, {300, 80});  // glyphs in the atlas already
    for (auto _ : state) benchmark::DoNotOptimize(engine.Layout(kLabel, style, {300, 80}));
}

void BM_LayoutLabelUncached(benchmark::State& state) { LayoutLabel(state, 0); }
void BM_LayoutLabelCached(benchmark::State& state) { LayoutLabel(state, 64); }
BENCHMARK(BM_LayoutLabelUncached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutLabelCached)->Unit(benchmark::kMicrosecond);

}  // namespace

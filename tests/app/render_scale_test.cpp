// The stored render scale: a whole percentage under "renderScale"; missing,
// mistyped or out-of-range entries give the default.
#include <gtest/gtest.h>

#include "app/render_scale.h"
#include "engine/platform/prefs.h"

TEST(RenderScaleTest, TheStoredPercentageOrTheDefault) {
    const float fallback = static_cast<float>(rw::kDefaultRenderScalePercent) / 100.0f;
    struct Case {
        const char* what;
        int stored;  // -1: nothing stored
        float scale;
    };
    // The rows sit on both sides of the limits: 50 and 100 are taken, 49 and 101 fall back. Zero
    // is really stored, because the write is skipped for negative values alone.
    const Case cases[] = {
        {"nothing stored", -1, fallback}, {"three quarters", 75, 0.75f}, {"full", 100, 1.0f},
        {"the least", 50, 0.5f},          {"too small", 49, fallback},   {"too large", 101, fallback},
        {"zero", 0, fallback},
    };
    for (const Case& c : cases) {
        rw::Prefs::OpenInMemory();
        if (c.stored >= 0) rw::Prefs::SetInt(rw::kRenderScaleKey, c.stored);
        EXPECT_FLOAT_EQ(rw::LoadRenderScale(), c.scale) << c.what;
    }
    rw::Prefs::OpenInMemory();
    // The key is right but the type is wrong, so the default must come back although the text
    // spells a percentage within range.
    rw::Prefs::SetString(rw::kRenderScaleKey, "75");
    EXPECT_FLOAT_EQ(rw::LoadRenderScale(), fallback) << "stored as text";
    rw::Prefs::OpenInMemory();
}

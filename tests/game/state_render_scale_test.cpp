// The stored render scale: a whole percentage under "renderScale"; missing,
// mistyped or out-of-range entries give the default.
#include <gtest/gtest.h>

#include "engine/platform/prefs.h"
#include "game/state/render_scale.h"

// Both ends of the range count as valid: 50 and 100 are kept, 49 and 101 fall back. An entry out
// of range is replaced by the default, not clamped to the nearest end.
TEST(RenderScaleTest, TheStoredPercentageOrTheDefault) {
    const int fallback = rw::kDefaultRenderScalePercent;
    struct Case {
        const char* what;
        int stored;  // -1: nothing stored
        int percent;
    };
    const Case cases[] = {
        {"nothing stored", -1, fallback}, {"three quarters", 75, 75}, {"full", 100, 100},
        {"the least", 50, 50},          {"too small", 49, fallback},   {"too large", 101, fallback},
        {"zero", 0, fallback},
    };
    for (const Case& c : cases) {
        // A fresh store for each case, so the "nothing stored" case and the others never see an
        // earlier value.
        rw::Prefs::OpenInMemory();
        if (c.stored >= 0) rw::Prefs::SetInt(rw::kRenderScaleKey, c.stored);
        EXPECT_EQ(rw::LoadRenderScalePercent(), c.percent) << c.what;
    }
    rw::Prefs::OpenInMemory();
    rw::Prefs::SetString(rw::kRenderScaleKey, "75");
    EXPECT_EQ(rw::LoadRenderScalePercent(), fallback) << "stored as text";
    // Leaves an empty store, without the text entry, to whatever runs next.
    rw::Prefs::OpenInMemory();
}

// Pictures changed a few rows at a time (the glyph atlas) go up to the GPU by
// those rows: which rows are known as changed, and that the GPU copy ends up equal
// to the pixels whichever way they went up.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "engine/render/gpu_resources.h"
#include "engine/render/texture.h"
#include "render_gl_fixture.h"

namespace {

// One test works on the CPU side only and asks which rows changed since a given version; the other
// needs a GL context and compares the pixels read back from the GPU with those in memory. Both
// keep the same order: write pixels, mark rows or the whole picture, then ask or bind. The version
// a copy was made at decides between sending a few rows and sending everything. Row ranges are
// half-open, and they count only when `known` is true.
struct Rows {
    bool known;
    int first, end;
};

Rows ChangedSince(const rw::Texture& t, uint64_t version) {
    Rows r{};
    r.known = t.ChangedRowsSince(version, r.first, r.end);
    return r;
}

TEST(TextureRows, ChangesByRowAreJoinedUntilAWholeChangeOrTooManyToKeep) {
    rw::Texture t(8, 32, rw::PixelFormat::R8);
    const uint64_t fresh = t.version();
    t.MarkRowsDirty(4, 6);
    t.MarkRowsDirty(10, 12);
    t.MarkRowsDirty(2, 3);
    struct Case {
        uint64_t since;
        Rows expected;
        const char* what;
    };
    // Each mark adds one to the version, so fresh + 1 has already seen rows 4 to 6 and lacks only
    // 10 to 12 and 2 to 3, which join to 2 to 12. A joined range also covers the untouched rows in
    // between.
    const Case cases[] = {
        {fresh, {true, 2, 12}, "all three changes, joined"},
        {fresh + 1, {true, 2, 12}, "the last two"},
        {fresh + 2, {true, 2, 3}, "the last one"},
        {fresh + 3, {true, 0, 0}, "nothing since the current version"},
        {0, {false, 0, 0}, "a copy older than the picture's first whole change"},
        {fresh + 4, {false, 0, 0}, "a version the picture never had"},
    };
    for (const Case& c : cases) {
        const Rows r = ChangedSince(t, c.since);
        EXPECT_EQ(r.known, c.expected.known) << c.what;
        if (r.known && c.expected.known) {
            EXPECT_EQ(r.first, c.expected.first) << c.what;
            EXPECT_EQ(r.end, c.expected.end) << c.what;
        }
    }

    const uint64_t beforeWhole = t.version();
    t.MarkDirty();
    EXPECT_FALSE(ChangedSince(t, beforeWhole).known) << "a whole change needs a whole upload";
    t.MarkRowsDirty(30, 40);
    EXPECT_EQ(ChangedSince(t, beforeWhole + 1).end, 32) << "rows are kept within the picture";
    EXPECT_FALSE(ChangedSince(t, beforeWhole).known);

    const uint64_t old = t.version();
    // Forty marks overrun what is kept, while the last three must still be there.
    for (int i = 0; i < 40; ++i) t.MarkRowsDirty(i % 32, i % 32 + 1);
    EXPECT_FALSE(ChangedSince(t, old).known) << "more changes than are kept";
    EXPECT_TRUE(ChangedSince(t, t.version() - 3).known);

    t.Resize(8, 64);
    EXPECT_FALSE(ChangedSince(t, t.version() - 1).known) << "a resize is a whole change";
}

using rwtest::GlFixture;

// What the GPU holds of the texture, rows bottom to top.
std::vector<uint8_t> GpuPixels(rw::Texture& t) {
    // Binding is what sends the pending changes up, and it leaves the texture current for the read
    // below.
    rw::BindTexture(t);
    std::vector<uint8_t> out(t.pixels().size());
    // With the default alignment of 4, a 6-byte R8 row would be packed to 8 bytes, and 24 rows
    // would need 190 bytes where `out` has 144.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, t.format() == rw::PixelFormat::R8 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                  out.data());
    return out;
}

// Writes pixels only; the caller has to mark the rows. In a 6-wide RGBA8 picture a row is 24
// bytes, so first 3 and end 5 fill bytes 72 to 119.
void FillRows(rw::Texture& t, int first, int end, uint8_t value) {
    const size_t row = static_cast<size_t>(t.width()) * t.channels();
    std::fill(t.pixels().begin() + static_cast<long>(first * row), t.pixels().begin() + static_cast<long>(end * row),
              value);
}

TEST_F(GlFixture, ATexturesGpuCopyFollowsChangesByRowAndWhole) {
    for (const rw::PixelFormat format : {rw::PixelFormat::R8, rw::PixelFormat::RGBA8}) {
        rw::Texture t(6, 24, format);
        FillRows(t, 0, 24, 10);
        t.MarkDirty();
        ASSERT_EQ(GpuPixels(t), t.pixels()) << "the first upload is whole";

        FillRows(t, 3, 5, 200);
        t.MarkRowsDirty(3, 5);
        FillRows(t, 20, 24, 90);
        t.MarkRowsDirty(20, 24);
        EXPECT_EQ(GpuPixels(t), t.pixels()) << "two row changes between uses";

        // Rows changed without saying so stay as they were on the GPU: only the
        // named rows went up.
        FillRows(t, 0, 1, 77);
        FillRows(t, 10, 11, 55);
        t.MarkRowsDirty(10, 11);
        const std::vector<uint8_t> gpu = GpuPixels(t);
        EXPECT_EQ(gpu[0], 10) << "an unnamed row is not sent";
        EXPECT_EQ(gpu[static_cast<size_t>(10) * t.width() * t.channels()], 55);

        // This also carries up the 77 in row 0, which was never marked.
        t.MarkDirty();
        EXPECT_EQ(GpuPixels(t), t.pixels()) << "a whole change sends everything";
        for (int i = 0; i < 20; ++i) {
            FillRows(t, i, i + 1, static_cast<uint8_t>(i));
            t.MarkRowsDirty(i, i + 1);
        }
        EXPECT_EQ(GpuPixels(t), t.pixels()) << "more row changes than are kept go up whole";
    }
}

}  // namespace

// The renderer's grouping of interface commands into draw calls: text and
// images of one picture draw together, in order; a second picture, another
// clip or a gap in the indices starts a new call.
#include <gtest/gtest.h>

#include "engine/render/ui_batches.h"

namespace {

// Checks how a list of draw commands is folded into batches, each with room for one colour picture
// and one coverage texture. Quad() appends vertices, indices and a command that stay in step;
// Group() turns the whole list into `batches` plus one sampling mode per vertex. That mode is what
// lets pictures, glyphs and plain colour share a call. Batches hold raw texture pointers, so the
// fixture's members keep the textures alive.
struct GroupFixture : ::testing::Test {
    rw::UiDrawList list;
    rw::TexturePtr sheet = std::make_shared<rw::Texture>(4, 4, rw::PixelFormat::RGBA8);
    rw::TexturePtr other = std::make_shared<rw::Texture>(4, 4, rw::PixelFormat::RGBA8);
    rw::TexturePtr glyphs = std::make_shared<rw::Texture>(4, 4, rw::PixelFormat::R8);
    rw::TexturePtr glyphs2 = std::make_shared<rw::Texture>(4, 4, rw::PixelFormat::R8);
    std::vector<rw::UiBatch> batches;
    std::vector<rw::UiSampling> sampling;

    // A quad of its own four vertices drawn with `tex` inside `clip`.
    void Quad(const rw::TexturePtr& tex, glm::ivec4 clip = {0, 0, -1, -1}) {
        // Indices are absolute in the shared vertex array, so the base is read before the four
        // vertices go in; a second quad gets 4, 5, 6, 4, 6, 7.
        const auto base = static_cast<uint32_t>(list.vertices.size());
        for (int i = 0; i < 4; ++i) list.vertices.push_back({{0, 0}, {0, 0}, {1, 1, 1, 1}});
        const auto first = static_cast<uint32_t>(list.indices.size());
        list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        list.commands.push_back({tex, clip, first, 6});
    }
    void Group() { rw::GroupUiCommands(list, batches, sampling); }
};

}  // namespace

TEST_F(GroupFixture, TextAndImagesOfOnePictureDrawInOneCall) {
    Quad(sheet);
    Quad(glyphs);
    Quad(nullptr);
    Quad(sheet);
    Quad(glyphs);
    Group();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].picture, sheet.get());
    EXPECT_EQ(batches[0].coverage, glyphs.get());
    EXPECT_EQ(batches[0].firstIndex, 0u);
    EXPECT_EQ(batches[0].indexCount, 30u);
    // Five quads give 30 indices but only 20 vertices, and v / 4 below turns a vertex back into
    // its quad.
    ASSERT_EQ(sampling.size(), 20u);
    const rw::UiSampling expected[] = {rw::UiSampling::Picture, rw::UiSampling::Coverage, rw::UiSampling::Colour,
                                       rw::UiSampling::Picture, rw::UiSampling::Coverage};
    for (size_t v = 0; v < sampling.size(); ++v) EXPECT_EQ(sampling[v], expected[v / 4]) << "vertex " << v;
}

TEST_F(GroupFixture, ASecondTextureClipOrGapStartsANewCall) {
    struct Case {
        const char* name;
        rw::TexturePtr GroupFixture::*second;
        glm::ivec4 clip;
        bool gap;
    };
    const Case cases[] = {
        {"another picture", &GroupFixture::other, {0, 0, -1, -1}, false},
        {"another coverage texture", &GroupFixture::glyphs2, {0, 0, -1, -1}, false},
        {"a clip", &GroupFixture::sheet, {1, 2, 3, 4}, false},
        {"indices not following on", &GroupFixture::sheet, {0, 0, -1, -1}, true},
    };
    for (const Case& c : cases) {
        list.Clear();
        Quad(sheet);
        Quad(glyphs);
        Quad(this->*c.second, c.clip);
        // Moves the third command from index 12 to 18 and grows the indices to 24, so that its
        // range still lies inside them and only the gap is tested.
        if (c.gap) list.commands.back().firstIndex = 18, list.indices.resize(24);
        Group();
        ASSERT_EQ(batches.size(), 2u) << c.name;
        EXPECT_EQ(batches[0].indexCount, 12u) << c.name;
        EXPECT_EQ(batches[1].firstIndex, c.gap ? 18u : 12u) << c.name;
        EXPECT_EQ(batches[1].clip, c.clip) << c.name;
    }
}

TEST_F(GroupFixture, CommandsPastTheIndicesAreSkipped) {
    Quad(sheet);
    // Starts inside the six indices but would end at 10, so the whole command is dropped, not
    // shortened; the next one is in range but empty.
    list.commands.push_back({sheet, {0, 0, -1, -1}, 4, 6});
    list.commands.push_back({sheet, {0, 0, -1, -1}, 6, 0});
    Group();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].indexCount, 6u);
}

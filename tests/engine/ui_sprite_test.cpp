// The sprite library: drawn-by-code sprites and pictures from the content folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/content.h"
#include "engine/platform/picture.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_library.h"

namespace {

// Alpha at (x, y) of the sprite's own rectangle.
uint8_t AlphaAt(const rw::Sprite& s, int x, int y) {
    const rw::Texture& t = *s.texture;
    // The sprite may sit anywhere in a shared texture, so its rectangle's origin is added first.
    // Slightly negative coordinates therefore read the pixels just outside it.
    x += static_cast<int>(s.rect.x);
    y += static_cast<int>(s.rect.y);
    // Four bytes per pixel with alpha last: pixel (1, 2) of a texture 8 wide is byte (2 × 8 + 1) ×
    // 4 + 3 = 71.
    return t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4 + 3];
}

}  // namespace

TEST(UiSprites, BuiltInSpritesHaveTheirShapes) {
    auto white = rw::SpriteLibrary::Find("White");
    auto circle = rw::SpriteLibrary::Find("Circle");
    auto rounded = rw::SpriteLibrary::Find("RoundedRect");
    auto soft = rw::SpriteLibrary::Find("SoftDisc");
    ASSERT_TRUE(white && circle && rounded && soft);
    EXPECT_EQ(AlphaAt(*white, 0, 0), 255);
    EXPECT_EQ(AlphaAt(*white, -2, -2), 255) << "white around it, for filtering";
    for (const auto& s : {circle, rounded, soft, white}) {
        EXPECT_EQ(s->texture, white->texture) << "one texture, so they batch";
        EXPECT_GE(s->rect.x, 0);
        EXPECT_GE(s->rect.y, 0);
        // The rect holds its origin in x and y and its size in z and w.
        EXPECT_LE(s->rect.x + s->rect.z, s->texture->width()) << s->name;
        EXPECT_LE(s->rect.y + s->rect.w, s->texture->height()) << s->name;
    }

    const int c = static_cast<int>(circle->rect.z) / 2;
    EXPECT_EQ(AlphaAt(*circle, c, c), 255);
    EXPECT_EQ(AlphaAt(*circle, 0, 0), 0) << "corners outside the disc";
    // The limit is below 255 because the pixel on the rim may be only partly covered.
    EXPECT_GT(AlphaAt(*circle, c, 0), 200) << "the disc reaches the edge midpoint";

    const int n = static_cast<int>(rounded->rect.z);
    EXPECT_EQ(AlphaAt(*rounded, 0, 0), 0) << "rounded corner";
    EXPECT_EQ(AlphaAt(*rounded, n / 2, 0), 255) << "straight edge";
    EXPECT_EQ(AlphaAt(*rounded, n / 2, n / 2), 255);
    EXPECT_EQ(rw::SpriteLibrary::Border(*rounded), glm::vec4(16.0f));
    EXPECT_EQ(rw::SpriteLibrary::Border(*circle), glm::vec4(0.0f));

    const int s = static_cast<int>(soft->rect.z) / 2;
    EXPECT_GT(AlphaAt(*soft, s, s), 240);
    // The second sample lies halfway from the centre to the right edge, so the alpha has to fall
    // off on the way out.
    EXPECT_GT(AlphaAt(*soft, s, s), AlphaAt(*soft, s + s / 2, s));
    EXPECT_EQ(AlphaAt(*soft, s, 0), 0);
}

TEST(UiSprites, UnregisteredNamesLoadFromTheContentFolderOnce) {
    // The content root is shared by the whole process, so it is kept here and put back at the end.
    const std::string saved = rw::Content::root();
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "ui_sprites";
    std::filesystem::create_directories(dir / "sprites" / "icons");
    // Unequal sides would reveal a swapped width and height.
    auto tex = std::make_shared<rw::Texture>(6, 4, rw::PixelFormat::RGBA8);
    std::fill(tex->pixels().begin(), tex->pixels().end(), 200);
    const std::vector<uint8_t> png = rw::EncodePng(*tex);
    ASSERT_FALSE(png.empty());
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before Find reads it.
    std::ofstream(dir / "sprites" / "icons" / "coin.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // This real picture lies outside the sprites folder. Without it, a null for "../secret" could
    // simply mean that no such file exists.
    std::ofstream(dir / "secret.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    rw::Content::SetRoot(dir.string());

    rw::SpritePtr coin = rw::SpriteLibrary::Find("icons/coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->size(), glm::vec2(6, 4));
    // The same pointer comes back, not an equal copy.
    EXPECT_EQ(rw::SpriteLibrary::Find("icons/coin"), coin) << "kept once loaded";

    // Names that climb out of the folder, start at the root, hold an empty part or a space, or are
    // empty give null. "icons//coin" is refused although the file system would accept it as
    // coin.png.
    for (const char* bad : {"../secret", "/etc/passwd", "icons/../../secret", "icons//coin", "a b", ""})
        EXPECT_EQ(rw::SpriteLibrary::Find(bad), nullptr) << bad;
    // A well-formed name with no file also gives null.
    EXPECT_EQ(rw::SpriteLibrary::Find("icons/none"), nullptr);

    // An image waiting for a name gets the sprite once it is registered.
    rw::Image image;
    image.SetSprite("Later");
    // The miss must not be final: the same image, not told again, finds the sprite after Register.
    EXPECT_EQ(image.sprite(), nullptr);
    auto later = std::make_shared<rw::Sprite>();
    rw::SpriteLibrary::Register("Later", later);
    EXPECT_EQ(image.sprite(), later);
    rw::Content::SetRoot(saved);
}

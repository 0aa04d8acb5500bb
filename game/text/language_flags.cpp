#include "game/text/language_flags.h"

#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "game/text/flag_painter.h"

namespace rw {
namespace {

// Every design is on a 30 × 20 grid (3:2), y down.
constexpr float kW = 30, kH = 20;
constexpr glm::vec2 kCentre{kW / 2, kH / 2};

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kYellow{255, 222, 0};

void HorizontalStripes(FlagPainter& p, std::initializer_list<std::pair<float, Rgb>> stripes) {
    float total = 0;
    for (const auto& stripe : stripes) total += stripe.first;
    float y = 0;
    for (const auto& [share, colour] : stripes) {
        const float next = y + share / total * kH;
        p.Rect({0, y}, {kW, next}, colour);
        y = next;
    }
}

void VerticalStripes(FlagPainter& p, std::initializer_list<Rgb> colours) {
    const float width = kW / static_cast<float>(colours.size());
    float x = 0;
    for (Rgb colour : colours) {
        p.Rect({x, 0}, {x + width, kH}, colour);
        x += width;
    }
}

// English: the crosses and saltires of the British union flag.
void English(FlagPainter& p) {
    constexpr Rgb blue{1, 33, 105}, red{200, 16, 46};
    p.Rect({0, 0}, {kW, kH}, blue);
    p.Band({0, 0}, {kW, kH}, 2.0f, kWhite);
    p.Band({0, kH}, {kW, 0}, 2.0f, kWhite);
    p.Band({0, 0}, {kW, kH}, 0.7f, red);
    p.Band({0, kH}, {kW, 0}, 0.7f, red);
    p.Rect({kCentre.x - 3.3f, 0}, {kCentre.x + 3.3f, kH}, kWhite);
    p.Rect({0, kCentre.y - 3.3f}, {kW, kCentre.y + 3.3f}, kWhite);
    p.Rect({kCentre.x - 2, 0}, {kCentre.x + 2, kH}, red);
    p.Rect({0, kCentre.y - 2}, {kW, kCentre.y + 2}, red);
}

void Russian(FlagPainter& p) {
    HorizontalStripes(p, {{1, kWhite}, {1, {0, 57, 166}}, {1, {213, 43, 30}}});
}

void French(FlagPainter& p) {
    VerticalStripes(p, {{0, 85, 164}, kWhite, {239, 65, 53}});
}

void German(FlagPainter& p) {
    HorizontalStripes(p, {{1, kBlack}, {1, {221, 0, 0}}, {1, {255, 206, 0}}});
}

void Spanish(FlagPainter& p) {
    constexpr Rgb red{170, 21, 27};
    HorizontalStripes(p, {{1, red}, {2, {241, 191, 0}}, {1, red}});
}

// Portuguese: green and red fields with a simplified golden sphere and shield.
void Portuguese(FlagPainter& p) {
    constexpr Rgb green{0, 102, 0}, red{255, 0, 0};
    p.Rect({0, 0}, {kW, kH}, red);
    p.Rect({0, 0}, {12, kH}, green);
    p.Disc({12, kCentre.y}, 4.6f, kYellow);
    p.Disc({12, kCentre.y}, 2.8f, red);
    p.Disc({12, kCentre.y}, 1.7f, kWhite);
}

// Arabic: a green field with a white line of stylised script over a sword.
void Arabic(FlagPainter& p) {
    p.Rect({0, 0}, {kW, kH}, {0, 108, 53});
    p.Rect({7, 8.6f}, {23, 9.4f}, kWhite);
    // Letter strokes of varied height rising from the base line, with dots.
    const float strokeHeights[] = {3.4f, 1.4f, 2.4f, 1.0f, 3.4f, 1.8f, 1.2f, 2.8f};
    float x = 8;
    for (float height : strokeHeights) {
        p.Rect({x, 9 - height}, {x + 0.6f, 9}, kWhite);
        x += 1.9f;
    }
    for (glm::vec2 dot :
         {glm::vec2{10.8f, 6.4f}, glm::vec2{14.6f, 10.4f}, glm::vec2{16.5f, 10.4f}, glm::vec2{20.2f, 6.2f}})
        p.Disc(dot, 0.45f, kWhite);
    p.Polygon({{6, 14}, {8, 13.2f}, {21.5f, 13.2f}, {21.5f, 14.8f}, {8, 14.8f}}, kWhite);
    p.Rect({21.5f, 12.3f}, {22.3f, 15.7f}, kWhite);
    p.Rect({22.3f, 13.5f}, {24.5f, 14.5f}, kWhite);
}

void Japanese(FlagPainter& p) {
    p.Rect({0, 0}, {kW, kH}, kWhite);
    p.Disc(kCentre, 6, {188, 0, 45});
}

// Korean: the red and blue circle with its four black trigrams.
void Korean(FlagPainter& p) {
    constexpr Rgb red{205, 46, 58}, blue{0, 71, 160};
    p.Rect({0, 0}, {kW, kH}, kWhite);
    // The dividing curve runs along the diagonal from the upper left corner.
    const glm::vec2 axis = glm::normalize(glm::vec2(kW, kH));  // towards the lower right
    const glm::vec2 across{axis.y, -axis.x};                   // towards the upper right
    constexpr float r = 5;
    p.Disc(kCentre, r, blue);
    std::vector<glm::vec2> upperHalf;
    for (int i = 0; i <= 24; ++i) {
        const float a = static_cast<float>(i) / 24 * 3.14159265f;
        upperHalf.push_back(kCentre + r * (across * std::sin(a) - axis * std::cos(a)));
    }
    p.Polygon(std::move(upperHalf), red);
    p.Disc(kCentre - axis * (r / 2), r / 2, red);
    p.Disc(kCentre + axis * (r / 2), r / 2, blue);

    // Each trigram: three bars, solid (true) or broken, from the inside out.
    struct Trigram {
        glm::vec2 direction;
        std::array<bool, 3> solid;
    };
    const glm::vec2 otherDiagonal = glm::normalize(glm::vec2(kW, -kH));  // towards the upper right
    const Trigram trigrams[] = {
        {-axis, {true, true, true}},            // upper left
        {axis, {false, false, false}},          // lower right
        {otherDiagonal, {false, true, false}},  // upper right
        {-otherDiagonal, {true, false, true}},  // lower left
    };
    for (const Trigram& t : trigrams) {
        const glm::vec2 side{t.direction.y, -t.direction.x};
        for (int bar = 0; bar < 3; ++bar) {
            const glm::vec2 centre = kCentre + t.direction * (r + 2.2f + 1.1f * static_cast<float>(bar));
            if (t.solid[bar]) {
                p.Bar(centre, side, 2.2f, 0.35f, kBlack);
            } else {
                p.Bar(centre + side * 1.3f, side, 0.9f, 0.35f, kBlack);
                p.Bar(centre - side * 1.3f, side, 0.9f, 0.35f, kBlack);
            }
        }
    }
}

// Chinese: one large and four small golden stars, the small ones turned
// towards the large one.
void Chinese(FlagPainter& p) {
    p.Rect({0, 0}, {kW, kH}, {238, 28, 37});
    const glm::vec2 big{5, 5};
    p.Star(big, 3, {0, -1}, kYellow);
    for (glm::vec2 small : {glm::vec2{10, 2}, glm::vec2{12, 4}, glm::vec2{12, 7}, glm::vec2{10, 9}})
        p.Star(small, 1, glm::normalize(big - small), kYellow);
}

void Vietnamese(FlagPainter& p) {
    p.Rect({0, 0}, {kW, kH}, {218, 37, 29});
    p.Star(kCentre, 6, {0, -1}, kYellow);
}

struct FlagDesign {
    std::string_view code;
    void (*draw)(FlagPainter&);
};

constexpr FlagDesign kDesigns[] = {
    {"EN", English}, {"RU", Russian},    {"FR", French},     {"DE", German},
    {"ES", Spanish}, {"PT", Portuguese}, {"SA", Arabic},     {"JP", Japanese},
    {"KR", Korean},  {"CN", Chinese},    {"VN", Vietnamese},
};

}  // namespace

SpritePtr DrawLanguageFlag(std::string_view shortCode) {
    for (const FlagDesign& design : kDesigns) {
        if (design.code != shortCode) continue;
        FlagPainter painter(kW, kH);
        design.draw(painter);
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = painter.Render(kFlagWidth, kFlagHeight);
        sprite->name = "flag-" + std::string(shortCode);
        sprite->texture->name = sprite->name;
        sprite->rect = {0, 0, kFlagWidth, kFlagHeight};
        return sprite;
    }
    return nullptr;
}

}  // namespace rw

/*
 * Collects filled shapes in drawing order and turns them into pixels only when rendered. Bars,
 * bands, rectangles and stars are all reduced to polygons, so the hit test knows just two kinds of
 * shape, polygon and disc. Rendering averages a grid of samples per pixel, each coloured by the
 * topmost shape containing it, and leaves the shape list unchanged.
 */
#include "game/text/flag_painter.h"

#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace rw {

namespace {
// Samples per pixel along each axis: enough to smooth diagonal edges.
constexpr int kSamples = 4;
}  // namespace

// For a polygon, counts the edges crossed by a ray going right from p; an odd count means inside.
// In a square from (0,0) to (10,10), the point (5,5) crosses only the edge at x = 10. A polygon
// that crosses itself would get holes.
bool FlagPainter::Shape::Contains(glm::vec2 p) const {
    if (p.x < min.x || p.y < min.y || p.x > max.x || p.y > max.y) return false;
    if (radius > 0) return glm::dot(p - centre, p - centre) <= radius * radius;
    bool inside = false;  // even-odd rule
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const glm::vec2 a = points[i], b = points[j];
        // Comparing with > on both ends counts a vertex at exactly p.y once and skips horizontal
        // edges, which also keeps the division from having a zero divisor.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

void FlagPainter::Rect(glm::vec2 min, glm::vec2 max, Rgb colour) {
    Polygon({min, {max.x, min.y}, max, {min.x, max.y}}, colour);
}

// Points follow the outline in order and the closing edge is implied. There must be at least one,
// since front() seeds the bounds.
void FlagPainter::Polygon(std::vector<glm::vec2> points, Rgb colour) {
    Shape shape{std::move(points), {}, 0, colour};
    shape.min = shape.max = shape.points.front();
    for (glm::vec2 p : shape.points) {
        shape.min = glm::min(shape.min, p);
        shape.max = glm::max(shape.max, p);
    }
    shapes_.push_back(std::move(shape));
}

void FlagPainter::Disc(glm::vec2 centre, float radius, Rgb colour) {
    shapes_.push_back({{}, centre, radius, colour, centre - radius, centre + radius});
}

// The vector along must have length 1, or both half extents scale with it. Centre (0,0), along
// (1,0) and half extents 2 and 1 give corners (-2,-1), (2,-1), (2,1) and (-2,1).
void FlagPainter::Bar(glm::vec2 centre, glm::vec2 along, float halfLength, float halfWidth, Rgb colour) {
    const glm::vec2 u = along * halfLength;
    const glm::vec2 v = glm::vec2(-along.y, along.x) * halfWidth;
    Polygon({centre - u - v, centre + u - v, centre + u + v, centre - u + v}, colour);
}

// The two ends must differ, because a zero-length segment has no direction to normalise.
void FlagPainter::Band(glm::vec2 from, glm::vec2 to, float halfWidth, Rgb colour) {
    Bar((from + to) * 0.5f, glm::normalize(to - from), glm::length(to - from) * 0.5f, halfWidth, colour);
}

void FlagPainter::Star(glm::vec2 centre, float radius, glm::vec2 pointing, Rgb colour) {
    // Inner radius of a regular pentagram: sin 18° / sin 126° of the outer.
    const float inner = radius * 0.381966f;
    // With y down, pointing (0,-1) starts at -90 degrees, the top. Ten steps of 36 degrees then
    // alternate outer and inner corners.
    const float start = std::atan2(pointing.y, pointing.x);
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = start + static_cast<float>(i) * 3.14159265f / 5.0f;
        const float r = i % 2 == 0 ? radius : inner;
        points.push_back(centre + r * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    Polygon(std::move(points), colour);
}

TexturePtr FlagPainter::Render(int widthPixels, int heightPixels) const {
    auto texture = std::make_shared<Texture>(widthPixels, heightPixels, PixelFormat::RGBA8);
    auto& pixels = texture->pixels();
    // A 30-unit width at 60 pixels gives 240 samples, 0.125 units apart; the added 0.5 puts the
    // first at 0.0625.
    const glm::vec2 unitsPerSample{width_ / static_cast<float>(widthPixels * kSamples),
                                   height_ / static_cast<float>(heightPixels * kSamples)};
    // Per row of samples, the shapes (topmost first) whose bounds that row
    // crosses: the others cannot contain any of its samples.
    std::vector<std::vector<const Shape*>> crossing(kSamples);
    for (int row = 0; row < heightPixels; ++row) {
        // Texture rows run bottom to top; the design's y runs top to bottom.
        const int designRow = heightPixels - 1 - row;
        for (int sy = 0; sy < kSamples; ++sy) {
            const float y = (static_cast<float>(designRow * kSamples + sy) + 0.5f) * unitsPerSample.y;
            crossing[sy].clear();
            for (auto shape = shapes_.rbegin(); shape != shapes_.rend(); ++shape)
                if (!(y < shape->min.y || y > shape->max.y)) crossing[sy].push_back(&*shape);
        }
        for (int column = 0; column < widthPixels; ++column) {
            int sum[3] = {0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const glm::vec2 p{
                        (static_cast<float>(column * kSamples + sx) + 0.5f) * unitsPerSample.x,
                        (static_cast<float>(designRow * kSamples + sy) + 0.5f) * unitsPerSample.y};
                    // Stays black where no shape covers the sample.
                    Rgb colour{0, 0, 0};
                    for (const Shape* shape : crossing[sy]) {
                        if (shape->Contains(p)) {
                            colour = shape->colour;
                            break;
                        }
                    }
                    sum[0] += colour.r;
                    sum[1] += colour.g;
                    sum[2] += colour.b;
                }
            }
            uint8_t* pixel = &pixels[(static_cast<size_t>(row) * widthPixels + column) * 4];
            // The division truncates: white over black on 8 of 16 samples gives 2040 / 16 = 127.
            for (int c = 0; c < 3; ++c) pixel[c] = static_cast<uint8_t>(sum[c] / (kSamples * kSamples));
            pixel[3] = 255;
        }
    }
    texture->MarkDirty();
    return texture;
}

}  // namespace rw

#pragma once
// A tiny vector painter for flag pictures: filled rectangles, polygons, discs
// and stars on a design grid (x to the right, y down), rendered anti-aliased
// into an RGBA texture. Later shapes cover earlier ones.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/texture.h"

namespace rw {

struct Rgb {
    uint8_t r, g, b;
};

class FlagPainter {
public:
    // The design grid spans width × height units.
    FlagPainter(float width, float height) : width_(width), height_(height) {}

    void Rect(glm::vec2 min, glm::vec2 max, Rgb colour);
    void Polygon(std::vector<glm::vec2> points, Rgb colour);
    void Disc(glm::vec2 centre, float radius, Rgb colour);
    // A rectangle centred on `centre` with half extents along the unit axis
    // `along` and its perpendicular.
    void Bar(glm::vec2 centre, glm::vec2 along, float halfLength, float halfWidth, Rgb colour);
    // A band of half width `halfWidth` along the segment from..to.
    void Band(glm::vec2 from, glm::vec2 to, float halfWidth, Rgb colour);
    // A five-pointed star with one point towards `pointing` (a unit vector).
    void Star(glm::vec2 centre, float radius, glm::vec2 pointing, Rgb colour);

    // Renders to an opaque RGBA texture of the given pixel size.
    TexturePtr Render(int widthPixels, int heightPixels) const;

private:
    struct Shape {
        std::vector<glm::vec2> points;  // a polygon, unless radius > 0
        glm::vec2 centre{0};
        float radius = 0;
        Rgb colour;
        glm::vec2 min{0}, max{0};  // bounds, for a quick rejection
        bool Contains(glm::vec2 p) const;
    };
    float width_, height_;
    std::vector<Shape> shapes_;
};

}  // namespace rw

// railwind-icon: cuts the game's icon out of one of its own screenshots.
//   railwind-icon SHOT.png X Y SIDE OUT.png OUTSIDE
// takes the SIDE x SIDE square whose top-left corner is at pixel (X, Y) of SHOT
// (rows from the top) and writes it scaled to OUTSIDE x OUTSIDE, each output
// pixel the mean of the shot's pixels it covers.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <stb_image.h>

#include "engine/render/png_file.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "railwind-icon: %s\n", message.c_str());
    return 2;
}

bool Whole(const char* text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end || v < 0 || v > 1 << 16) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) return Fail("usage: railwind-icon SHOT.png X Y SIDE OUT.png OUTSIDE");
    int x0 = 0, y0 = 0, side = 0, outSide = 0;
    if (!Whole(argv[2], x0) || !Whole(argv[3], y0) || !Whole(argv[4], side) || !Whole(argv[6], outSide) ||
        side == 0 || outSide == 0)
        return Fail("X, Y, SIDE and OUTSIDE are whole numbers, SIDE and OUTSIDE above 0");
    int w = 0, h = 0, channels = 0;
    stbi_uc* shot = stbi_load(argv[1], &w, &h, &channels, 4);
    if (!shot) return Fail(std::string("cannot read ") + argv[1] + ": " + stbi_failure_reason());
    if (x0 + side > w || y0 + side > h) {
        stbi_image_free(shot);
        return Fail("the square does not fit in the " + std::to_string(w) + "x" + std::to_string(h) + " shot");
    }
    std::vector<uint8_t> out(static_cast<size_t>(outSide) * outSide * 4);
    for (int oy = 0; oy < outSide; ++oy) {
        for (int ox = 0; ox < outSide; ++ox) {
            // The shot's pixels under this output pixel: [a, b) on each axis, at least one.
            const int ax = x0 + ox * side / outSide, bx = std::max(ax + 1, x0 + (ox + 1) * side / outSide);
            const int ay = y0 + oy * side / outSide, by = std::max(ay + 1, y0 + (oy + 1) * side / outSide);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int y = ay; y < by; ++y)
                for (int x = ax; x < bx; ++x)
                    for (int c = 0; c < 4; ++c) sum[c] += shot[(static_cast<size_t>(y) * w + x) * 4 + c];
            const unsigned n = static_cast<unsigned>((bx - ax) * (by - ay));
            for (int c = 0; c < 4; ++c)
                out[(static_cast<size_t>(oy) * outSide + ox) * 4 + c] = static_cast<uint8_t>(sum[c] / n);
        }
    }
    stbi_image_free(shot);
    if (!rw::WritePng(argv[5], outSide, outSide, out)) return Fail(std::string("cannot write ") + argv[5]);
    return 0;
}

/*
 * Keeps the screen size in two file-level variables, which read 540 by 960 until Set runs.
 */
#include "engine/platform/screen.h"

namespace rw {
namespace {

int screenWidth = 540;
int screenHeight = 960;

}  // namespace

int Screen::width() { return screenWidth; }

int Screen::height() { return screenHeight; }

void Screen::Set(int width, int height) {
    screenWidth = width;
    screenHeight = height;
}

}  // namespace rw

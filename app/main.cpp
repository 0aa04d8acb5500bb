// railwind-rush: the game.
#include <cstdio>

#include "app/app.h"

int main(int argc, char** argv) {
    rw::Options options;
    try {
        options = rw::ParseOptions(argc, argv);
    } catch (const rw::UsageError& e) {
        std::fprintf(stderr, "railwind-rush: %s; %s\n", e.what(), rw::UsageText().c_str());
        return 2;
    }
    return rw::RunApp(options);
}

#pragma once
// The program's main loop: sets up the engine, feeds input, runs frames and
// writes the requested outputs.
#include "app/options.h"

namespace rw {

// Runs the program; returns the exit status (2 with one line on stderr when an
// input cannot be used).
int RunApp(const Options& options);

}  // namespace rw

#pragma once
// railwind-prefs: lists, reads and edits the game's settings store from the
// shell, through the same store and save code as the game.
//
//   railwind-prefs [--prefs DIR] list | get KEY | set KEY VALUE [--protected] | delete KEY
#include <ostream>
#include <string>
#include <vector>

namespace rw {

// Runs the tool on its arguments (without the program name), printing results
// to `out` and messages to `err`. Returns the exit status: 0 done, 1 the store
// has no such entry or could not be written, 2 bad arguments.
int RunPrefsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace rw

#pragma once

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/input_event.h"

namespace rw {

// A bad input script; the message is one line: "source:line: what is wrong".
class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses the timed input script given with --input: one event a line, '#' comments,
// times in non-decreasing, non-negative seconds.
std::vector<InputEvent> ParseInputScript(std::istream& in, const std::string& sourceName);

// Reads and parses the script file at path.
std::vector<InputEvent> LoadInputScript(const std::string& path);

}  // namespace rw

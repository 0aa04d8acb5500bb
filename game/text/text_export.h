#pragma once
// The whole text table as JSON, for translators and outside checks:
// {"<field>": [one entry per language], ...} with the fields in declaration
// order, nested lists as arrays of arrays and flags as their sprite names.
#include <ostream>

#include <nlohmann/json.hpp>

namespace rw {

nlohmann::ordered_json TextsAsJson();

// Writes TextsAsJson() to `out`, indented, as UTF-8.
void PrintTexts(std::ostream& out);

}  // namespace rw

#pragma once
// Checked readings of JSON values written in content. Nothing is ever cast
// out of range: a number must be finite and fit the type it becomes (and the
// limits a loader gives), a whole number must be whole. Faults throw
// ContentError naming the file and the entry ("file: entry: what").
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace rw {

// The fault of `j` read as a number within [lo, hi] (whole when `whole`);
// empty when there is none. Serves readers that report faults their own way.
std::string NumberFault(const nlohmann::json& j, double lo, double hi, bool whole);

[[noreturn]] void ContentFail(const std::string& file, const std::string& entry, const std::string& what);

float ContentFloat(const nlohmann::json& j, const std::string& file, const std::string& entry,
                   float lo = std::numeric_limits<float>::lowest(), float hi = std::numeric_limits<float>::max());
// A whole number within [lo, hi]; the limits lie within ±2^53, where a
// double holds every whole number exactly.
int64_t ContentInteger(const nlohmann::json& j, const std::string& file, const std::string& entry,
                       int64_t lo = std::numeric_limits<int>::min(), int64_t hi = std::numeric_limits<int>::max());
std::string ContentText(const nlohmann::json& j, const std::string& file, const std::string& entry);
bool ContentBool(const nlohmann::json& j, const std::string& file, const std::string& entry);
// `j` is an object whose keys are all among `allowed`.
void ContentKeys(const nlohmann::json& j, std::initializer_list<const char*> allowed, const std::string& file,
                 const std::string& entry);

}  // namespace rw

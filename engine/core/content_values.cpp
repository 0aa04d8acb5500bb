/*
 * Turns JSON values into floats, whole numbers, texts and booleans, or throws an error saying
 * where the bad value stood. Each reader checks the value first and converts it only afterwards,
 * so a wrong type is reported with file and entry instead of as a bare library exception. The
 * number readers share one check that hands back the fault as text, with an empty text meaning
 * none. No state is kept between calls.
 */
#include "engine/core/content_values.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/content.h"

namespace rw {

using nlohmann::json;

namespace {
// A limit as written in a message: whole limits in full ("-2147483648").
std::string Shown(double v) {
    // The 1e15 bound keeps the cast within long long. A larger limit, such as the greatest float,
    // goes through the stream and reads 3.40282347e+38.
    if (std::floor(v) == v && std::abs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    std::ostringstream s;
    s.precision(9);
    s << v;
    return s.str();
}
}  // namespace

std::string NumberFault(const json& j, double lo, double hi, bool whole) {
    if (!j.is_number()) return std::string("expected ") + (whole ? "a whole number" : "a number") + ", got " + j.dump();
    // Integers beyond a double's exact range are still far outside every limit.
    const double v = j.get<double>();
    if (!std::isfinite(v)) return j.dump() + " is not a finite number";
    if (whole && std::floor(v) != v) return "expected a whole number, got " + j.dump();
    // Both limits are inclusive: with 0 to 1, the value 1 passes and 1.5 gives "1.5 is outside 0
    // to 1".
    if (!(v >= lo && v <= hi)) return j.dump() + " is outside " + Shown(lo) + " to " + Shown(hi);
    return {};
}

void ContentFail(const std::string& file, const std::string& entry, const std::string& what) {
    throw ContentError(file + ": " + (entry.empty() ? "" : entry + ": ") + what);
}

float ContentFloat(const json& j, const std::string& file, const std::string& entry, float lo, float hi) {
    // Checking before narrowing matters: 1e39 fits a double but not a float, and such a cast would
    // be undefined.
    if (std::string fault = NumberFault(j, lo, hi, false); !fault.empty()) ContentFail(file, entry, fault);
    return j.get<float>();
}

int64_t ContentInteger(const json& j, const std::string& file, const std::string& entry, int64_t lo, int64_t hi) {
    // A whole number spelled 3.0 passes and returns 3, while 3.5 is refused.
    if (std::string fault = NumberFault(j, static_cast<double>(lo), static_cast<double>(hi), true); !fault.empty())
        ContentFail(file, entry, fault);
    // Within limits a double holds exactly, both spellings give the value itself.
    return j.is_number_float() ? static_cast<int64_t>(j.get<double>()) : j.get<int64_t>();
}

std::string ContentText(const json& j, const std::string& file, const std::string& entry) {
    if (!j.is_string()) ContentFail(file, entry, "expected a text, got " + j.dump());
    return j.get<std::string>();
}

bool ContentBool(const json& j, const std::string& file, const std::string& entry) {
    if (!j.is_boolean()) ContentFail(file, entry, "expected true or false, got " + j.dump());
    return j.get<bool>();
}

void ContentKeys(const json& j, std::initializer_list<const char*> allowed, const std::string& file,
                 const std::string& entry) {
    // This must come first, because key() on an array's iterator throws a library exception.
    if (!j.is_object()) ContentFail(file, entry, "expected an object, got " + j.dump());
    // Only surplus keys are faults here; a missing key passes, so callers check for required ones
    // themselves.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; }))
            ContentFail(file, entry, "unknown key \"" + it.key() + "\"");
}

}  // namespace rw

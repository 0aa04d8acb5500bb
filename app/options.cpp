#include "app/options.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "engine/platform/number_text.h"

namespace rw {
namespace {

struct OptionSpec {
    std::string_view name;
    bool takesValue;
    void (*apply)(Options&, std::string_view value);
};

[[noreturn]] void BadValue(std::string_view name, std::string_view value,
                           std::string_view expected) {
    throw UsageError("bad value for --" + std::string(name) + ": '" + std::string(value) +
                     "' (expected " + std::string(expected) + ")");
}

int PositiveInt(std::string_view name, std::string_view value) {
    const auto number = ParseNumber<int>(value);
    if (!number || *number <= 0) BadValue(name, value, "a positive integer");
    return *number;
}

double PositiveSeconds(std::string_view name, std::string_view value) {
    const auto number = ParseNumber<double>(value);
    if (!number || *number <= 0) BadValue(name, value, "a positive number of seconds");
    return *number;
}

void ApplySize(Options& options, std::string_view value) {
    const auto x = value.find('x');
    const auto width = ParseNumber<int>(value.substr(0, x));
    const auto height =
        x == std::string_view::npos ? std::nullopt : ParseNumber<int>(value.substr(x + 1));
    if (!width || !height || *width <= 0 || *height <= 0) {
        BadValue("size", value, "WxH with positive integers, e.g. 540x960");
    }
    options.width = *width;
    options.height = *height;
}

constexpr OptionSpec kOptions[] = {
    {"headless", false, [](Options& o, std::string_view) { o.headless = true; }},
    {"seed", true,
     [](Options& o, std::string_view v) {
         const auto seed = ParseNumber<std::uint64_t>(v);
         if (!seed) BadValue("seed", v, "a non-negative integer");
         o.seed = *seed;
     }},
    {"frames", true, [](Options& o, std::string_view v) { o.frames = PositiveInt("frames", v); }},
    {"seconds", true,
     [](Options& o, std::string_view v) { o.seconds = PositiveSeconds("seconds", v); }},
    {"dt", true, [](Options& o, std::string_view v) { o.dt = PositiveSeconds("dt", v); }},
    {"input", true, [](Options& o, std::string_view v) { o.inputFile = v; }},
    {"autoplay", false, [](Options& o, std::string_view) { o.autoplay = true; }},
    {"prefs", true, [](Options& o, std::string_view v) { o.prefsDir = v; }},
    {"server", true, [](Options& o, std::string_view v) { o.serverUrl = v; }},
    {"dump-state", true, [](Options& o, std::string_view v) { o.dumpStateFile = v; }},
    {"screenshot", true, [](Options& o, std::string_view v) { o.screenshotFile = v; }},
    {"size", true, ApplySize},
    {"list-texts", false, [](Options& o, std::string_view) { o.listTexts = true; }},
    {"lang", true, [](Options& o, std::string_view v) { o.lookLanguage = v; }},
    {"scene", true, [](Options& o, std::string_view v) { o.scene = v; }},
    {"trace", true, [](Options& o, std::string_view v) { o.traceFile = v; }},
    {"trace-every", true,
     [](Options& o, std::string_view v) { o.traceEvery = PositiveSeconds("trace-every", v); }},
    {"bot", false, [](Options& o, std::string_view) { o.bot = true; }},
};

// flag is the argument up to any '=', e.g. "--seed".
const OptionSpec& FindOption(std::string_view flag) {
    const auto spec =
        std::find_if(std::begin(kOptions), std::end(kOptions), [&](const OptionSpec& s) {
            return flag.starts_with("--") && flag.substr(2) == s.name;
        });
    if (spec == std::end(kOptions)) throw UsageError("unknown option '" + std::string(flag) + "'");
    return *spec;
}

}  // namespace

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto equals = arg.find('=');
        const OptionSpec& spec = FindOption(arg.substr(0, equals));
        const std::string flag = "--" + std::string(spec.name);
        std::string_view value;
        if (equals != std::string_view::npos) {
            if (!spec.takesValue) throw UsageError("option " + flag + " takes no value");
            value = arg.substr(equals + 1);
        } else if (spec.takesValue && i + 1 < argc &&
                   !std::string_view(argv[i + 1]).starts_with("--")) {
            value = argv[++i];
        }
        if (spec.takesValue && value.empty()) {
            throw UsageError("missing value for " + flag);
        }
        spec.apply(options, value);
    }
    if (options.frames && options.seconds) {
        throw UsageError("--frames and --seconds cannot be used together");
    }
    return options;
}

std::string UsageText() {
    return "usage: railwind-rush [--headless] [--seed N] [--frames N | --seconds S] "
           "[--dt SECONDS] [--input FILE] [--autoplay] [--prefs DIR] [--server URL] "
           "[--dump-state FILE] [--screenshot FILE] [--size WxH] [--list-texts] [--lang XX] [--scene NAME] "
           "[--trace FILE [--trace-every S]] [--bot]";
}

}  // namespace rw

/*
 * Turns the command line into an Options value, driven by one table that also produces the usage
 * line and the help text. ParseOptions looks up each flag, settles whether it has a value, and
 * lets the table entry's function convert and store it. Faults are thrown as UsageError, which
 * main prints before exiting with status 2, so nothing later sees a half-parsed set of options.
 */
#include "app/options.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "app/output_path.h"
#include "engine/core/printable.h"
#include "engine/platform/number_text.h"

namespace rw {
namespace {

// One row of the table. Whether value is empty decides how the parser treats the option, so a row
// that needs an argument must name it here. The function is a plain pointer, so the lambdas in the
// table cannot capture anything.
struct OptionSpec {
    std::string_view name;
    std::string_view value;  // what the value is, e.g. "N"; empty for a switch
    std::string_view help;
    void (*apply)(Options&, std::string_view value);
};

// Text from the command line goes through Printable before it is put in an error message.
std::string Quoted(std::string_view value) { return "'" + Printable(value) + "'"; }

// Being noreturn matters to the callers: they dereference their parsed number straight after the
// check, relying on this call not coming back.
[[noreturn]] void BadValue(std::string_view name, std::string_view value,
                           std::string_view expected) {
    throw UsageError("bad value for --" + std::string(name) + ": " + Quoted(value) +
                     " (expected " + std::string(expected) + ")");
}

int PositiveInt(std::string_view name, std::string_view value) {
    const auto number = ParseNumber<int>(value);
    // Zero is refused along with negative numbers and text that does not parse.
    if (!number || *number <= 0) BadValue(name, value, "a positive integer");
    return *number;
}

double PositiveSeconds(std::string_view name, std::string_view value) {
    const auto number = ParseNumber<double>(value);
    if (!number || *number <= 0) BadValue(name, value, "a positive number of seconds");
    return *number;
}

// A file the run writes at its end: refused now rather than after the run.
std::string OutputFile(std::string_view name, std::string_view value) {
    // This runs while arguments are still being parsed, so a bad path ends the program before
    // content is even searched for.
    std::string path(value);
    if (const auto problem = OutputPathProblem(path)) {
        throw UsageError("cannot write --" + std::string(name) + " " + Quoted(value) + ": " +
                         *problem);
    }
    return path;
}

void ApplySize(Options& options, std::string_view value) {
    // For 540x960 the x is at index 3, so the width is read from "540" and the height from "960".
    // Only a lowercase x separates them.
    const auto x = value.find('x');
    const auto width = ParseNumber<int>(value.substr(0, x));
    // Without an x the height must be left empty explicitly: npos + 1 wraps to 0, so the substring
    // would be the whole text and "540" would pass as 540 by 540.
    const auto height =
        x == std::string_view::npos ? std::nullopt : ParseNumber<int>(value.substr(x + 1));
    if (!width || !height || *width <= 0 || *height <= 0) {
        BadValue("size", value, "WxH with positive integers, e.g. 540x960");
    }
    // Both numbers are stored only after both have passed, so a bad size leaves the defaults
    // alone.
    options.width = *width;
    options.height = *height;
}

void ApplySeed(Options& options, std::string_view value) {
    // Unlike the counts above, zero is a valid seed.
    const auto seed = ParseNumber<std::uint64_t>(value);
    if (!seed) BadValue("seed", value, "a non-negative integer");
    options.seed = *seed;
}

// Row order is the order shown in the usage line and the help. Names are written without the
// leading dashes. A new option needs only a row here and a field in Options; rows whose checks
// report errors repeat their own name so that the message can quote it.
constexpr OptionSpec kOptions[] = {
    {"headless", "", "no window and no audio output; everything else runs",
     [](Options& o, std::string_view) { o.headless = true; }},
    {"seed", "N", "seed of the random generator (default 0)", ApplySeed},
    {"frames", "N", "stop after N frames",
     [](Options& o, std::string_view v) { o.frames = PositiveInt("frames", v); }},
    {"seconds", "S", "stop after S simulated seconds (headless default 10)",
     [](Options& o, std::string_view v) { o.seconds = PositiveSeconds("seconds", v); }},
    {"dt", "SECONDS", "fixed frame delta (default 1/60; a window without --input measures it)",
     [](Options& o, std::string_view v) { o.dt = PositiveSeconds("dt", v); }},
    {"input", "FILE", "play a timed input script",
     [](Options& o, std::string_view v) { o.inputFile = v; }},
    {"autoplay", "", "start a run as soon as the menu can",
     [](Options& o, std::string_view) { o.autoplay = true; }},
    {"prefs", "DIR", "keep the settings store in DIR",
     [](Options& o, std::string_view v) { o.prefsDir = v; }},
    {"server", "URL", "address of the score and room server",
     [](Options& o, std::string_view v) { o.serverUrl = v; }},
    {"dump-state", "FILE", "write the game state as JSON at exit",
     [](Options& o, std::string_view v) { o.dumpStateFile = OutputFile("dump-state", v); }},
    {"screenshot", "FILE", "write the last frame as PNG (needs a window or Xvfb)",
     [](Options& o, std::string_view v) { o.screenshotFile = OutputFile("screenshot", v); }},
    {"size", "WxH", "screen size in pixels (default 540x960)", ApplySize},
    {"list-texts", "", "print every text list as JSON and exit",
     [](Options& o, std::string_view) { o.listTexts = true; }},
    {"lang", "XX", "show a page of one language's texts instead of the game",
     [](Options& o, std::string_view v) { o.lookLanguage = v; }},
    {"scene", "NAME", "start at another scene: Demo, Showcase or MainGame",
     [](Options& o, std::string_view v) { o.scene = v; }},
    {"trace", "FILE", "write the game state as one JSON line per --trace-every seconds",
     [](Options& o, std::string_view v) { o.traceFile = OutputFile("trace", v); }},
    {"trace-every", "S", "seconds of the program's clock between trace lines (default 1)",
     [](Options& o, std::string_view v) { o.traceEvery = PositiveSeconds("trace-every", v); }},
    {"bot", "", "the bot plays the run (implies --autoplay)",
     [](Options& o, std::string_view) { o.bot = true; }},
    {"deliver-reminders", "", "deliver the reminders that are due (one line each) and exit",
     [](Options& o, std::string_view) { o.deliverReminders = true; }},
    {"help", "", "print this help and exit",
     [](Options& o, std::string_view) { o.help = true; }},
};

// flag is the argument up to any '=', e.g. "--seed"; "-h" is "--help".
const OptionSpec& FindOption(std::string_view flag) {
    if (flag == "-h") flag = "--help";
    const auto spec =
        std::find_if(std::begin(kOptions), std::end(kOptions), [&](const OptionSpec& s) {
            // The dashes are required, so a stray word such as "seed" is reported as an unknown
            // option rather than matched.
            return flag.starts_with("--") && flag.substr(2) == s.name;
        });
    if (spec == std::end(kOptions)) throw UsageError("unknown option " + Quoted(flag));
    // The reference points into the static table, so it stays valid and its address identifies the
    // option.
    return *spec;
}

// "--seed N" or "--headless".
std::string Synopsis(const OptionSpec& spec) {
    // Used by both the usage line and the help list, so the two show an option the same way.
    std::string text = "--" + std::string(spec.name);
    if (!spec.value.empty()) text += " " + std::string(spec.value);
    return text;
}

std::string UsageText() {
    std::string text = "usage: railwind-rush";
    for (const OptionSpec& spec : kOptions) text += " [" + Synopsis(spec) + "]";
    return text;
}

}  // namespace

Options ParseOptions(int argc, char** argv) {
    Options options;
    // Remembers table rows rather than the text typed, so "-h" followed by "--help" counts as a
    // repeat.
    std::vector<const OptionSpec*> given;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto equals = arg.find('=');
        // Only the part before the first '=' is looked up. When there is none, equals is npos and
        // substr returns the whole argument.
        const OptionSpec& spec = FindOption(arg.substr(0, equals));
        const std::string flag = "--" + std::string(spec.name);
        if (std::find(given.begin(), given.end(), &spec) != given.end()) {
            throw UsageError("option " + flag + " is given more than once");
        }
        given.push_back(&spec);
        const bool takesValue = !spec.value.empty();
        std::string_view value;
        if (equals != std::string_view::npos) {
            // Even "--headless=" is refused, because the '=' alone is enough to get here.
            if (!takesValue) throw UsageError("option " + flag + " takes no value");
            value = arg.substr(equals + 1);
        } else if (takesValue && i + 1 < argc &&
                   !std::string_view(argv[i + 1]).starts_with("--")) {
            // Takes the next argument and advances i so the loop does not read it as an option. An
            // argument starting with "--" is not taken: in "--seed --bot" the seed has no value.
            // Such a value can still be given as "--prefs=--name".
            value = argv[++i];
        }
        // Catches a flag at the end of the line, one followed by another option, and an empty
        // value as in "--seed=".
        if (takesValue && value.empty()) {
            throw UsageError("missing value for " + flag);
        }
        // Values are converted as they are met, so the leftmost fault is the one reported. A later
        // bad argument still fails a line that contains --help.
        spec.apply(options, value);
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (options.frames && options.seconds) {
        throw UsageError("--frames and --seconds cannot be used together");
    }
    return options;
}

std::string HelpText() {
    std::string text = UsageText() + "\n\nOptions take their value as --opt value or --opt=value.\n";
    std::size_t width = 0;
    // A first pass finds the widest synopsis, so the descriptions can start in one column.
    for (const OptionSpec& spec : kOptions) width = std::max(width, Synopsis(spec).size());
    for (const OptionSpec& spec : kOptions) {
        const std::string synopsis = Synopsis(spec);
        // The widest entry is "--deliver-reminders" at 19 characters, so "--size WxH", at 10, gets
        // 19 - 10 + 2 = 11 spaces. The added 2 keeps a gap after the widest entry too.
        text += "  " + synopsis + std::string(width - synopsis.size() + 2, ' ') +
                std::string(spec.help) + "\n";
    }
    text += "\nExit status: 0 on a clean finish, 2 on bad arguments or an unusable input file.\n";
    return text;
}

}  // namespace rw

#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace rw {

// The program's command line; HelpText describes it.
struct Options {
    bool headless = false;
    std::uint64_t seed = 0;
    std::optional<int> frames;      // stop after this many frames
    std::optional<double> seconds;  // or after this many simulated seconds
    // A fixed frame delta; without one, windowed runs without an input script
    // advance by the measured time between frames and the others by 1/60 s.
    std::optional<double> dt;
    std::string inputFile;
    bool autoplay = false;
    std::string prefsDir;  // empty: the user's data directory
    std::string serverUrl;
    std::string dumpStateFile;
    std::string screenshotFile;
    int width = 540;
    int height = 960;
    bool listTexts = false;    // print the text tables as JSON and exit
    std::string scene;  // start at this scene (e.g. "Demo") instead of the loading scene
    std::string lookLanguage;  // show a page of this language's texts (a short code)
    bool help = false;         // print the usage and exit
    std::string traceFile;     // one state line per traceEvery seconds of the program's clock
    double traceEvery = 1.0;
    bool bot = false;  // the bot plays the run (implies autoplay)
    bool deliverReminders = false;  // deliver the reminders that are due and exit

    bool operator==(const Options&) const = default;
};

// A bad command line; the message is one line saying what is wrong.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads argv[1..argc-1]; options take their value as "--opt value" or
// "--opt=value". An option given twice, a bad value or an output file that
// cannot be written is a UsageError.
Options ParseOptions(int argc, char** argv);

// The usage and one line on each option, for --help.
std::string HelpText();

}  // namespace rw

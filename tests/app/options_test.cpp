/*
 * Runs ParseOptions on whole command lines and compares the result with what is expected. Two
 * tables drive most of it: accepted lines are checked against a full Options value, refused ones
 * against the exact text of the UsageError. The output path tests need real files and real
 * permissions, so they build a folder and parse in a child process. The last test holds the help
 * text to its usage line.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace rw {

// Lets the test library print readable values when a comparison fails. It stands in the namespace
// of Options, outside the unnamed one, so that argument-dependent lookup finds it. An optional
// without a value prints as "-", which keeps it apart from a zero.
void PrintTo(const Options& o, std::ostream* os) {
    *os << "{headless " << o.headless << ", seed " << o.seed << ", frames "
        << (o.frames ? std::to_string(*o.frames) : "-") << ", seconds "
        << (o.seconds ? std::to_string(*o.seconds) : "-") << ", dt " << (o.dt ? std::to_string(*o.dt) : "-") << ", input '"
        << o.inputFile << "', autoplay " << o.autoplay << ", prefs '" << o.prefsDir
        << "', server '" << o.serverUrl << "', dump '" << o.dumpStateFile << "', shot '"
        << o.screenshotFile << "', size " << o.width << "x" << o.height << ", list-texts "
        << o.listTexts << ", lang '" << o.lookLanguage << "', trace '" << o.traceFile << "' every "
        << o.traceEvery << ", bot " << o.bot << ", help " << o.help << "}";
}

namespace {

// Builds an argv the way a program gets it, with the program name first. The name goes in before
// any pointer is taken, since inserting moves the strings. `args` is a copy, so the pointers are
// writable and live until ParseOptions returns. No null pointer follows the last one, so the
// parser has to go by the count.
Options Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "railwind-rush");
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    return ParseOptions(static_cast<int>(argv.size()), argv.data());
}

// Starts from the defaults, so an expected value names only what the line changes, and an option
// that wrongly touches another compared field fails the test.
template <typename Change>
Options With(Change change) {
    Options options;
    change(options);
    return options;
}

struct GoodLine {
    std::vector<std::string> args;
    Options expected;
};

// Names a failing case by its arguments alone, since the comparison already prints both Options
// values.
void PrintTo(const GoodLine& c, std::ostream* os) { *os << testing::PrintToString(c.args); }

class OptionsGood : public testing::TestWithParam<GoodLine> {};

TEST_P(OptionsGood, Parses) { EXPECT_EQ(Parse(GetParam().args), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Lines, OptionsGood,
    testing::Values(
        GoodLine{{}, Options{}},
        GoodLine{{"--headless"}, With([](Options& o) { o.headless = true; })},
        GoodLine{{"--headless", "--seed", "42", "--frames", "120", "--dt", "0.02", "--input",
                  "in.txt", "--autoplay", "--prefs", "/tmp/prefs", "--server",
                  "http://127.0.0.1:8080", "--dump-state", "state.json", "--screenshot",
                  "shot.png", "--size", "1080x1920"},
                 With([](Options& o) {
                     o.headless = true;
                     o.seed = 42;
                     o.frames = 120;
                     o.dt = 0.02;
                     o.inputFile = "in.txt";
                     o.autoplay = true;
                     o.prefsDir = "/tmp/prefs";
                     o.serverUrl = "http://127.0.0.1:8080";
                     o.dumpStateFile = "state.json";
                     o.screenshotFile = "shot.png";
                     // The size is width first: 1080x1920 is a portrait window.
                     o.width = 1080;
                     o.height = 1920;
                 })},
        GoodLine{{"--seed=18446744073709551615", "--seconds=2.5", "--size=480x800",
                  "--input=a=b.txt"},
                 With([](Options& o) {
                     // The largest unsigned 64-bit value. The refused lines hold the next number,
                     // ending in 616, so the two together fix the limit.
                     o.seed = 18446744073709551615u;
                     o.seconds = 2.5;
                     o.width = 480;
                     o.height = 800;
                     // Only the first '=' separates the option from its value, so
                     // "--input=a=b.txt" names the file "a=b.txt".
                     o.inputFile = "a=b.txt";
                 })},
        GoodLine{{"--input", "my input.txt", "--server", "-"},
                 With([](Options& o) {
                     o.inputFile = "my input.txt";
                     // A lone dash counts as a value, although an argument such as "--headless" in
                     // the same place means that the value is missing.
                     o.serverUrl = "-";
                 })},
        GoodLine{{"--help"}, With([](Options& o) { o.help = true; })},
        GoodLine{{"-h"}, With([](Options& o) { o.help = true; })},
        GoodLine{{"--headless", "-h", "--seed", "3"},
                 With([](Options& o) {
                     o.headless = true;
                     // Help does not end the reading: the seed after it is still taken, so a
                     // mistake later in the line would still be found.
                     o.help = true;
                     o.seed = 3;
                 })},
        GoodLine{{"--seconds", "1e1"}, With([](Options& o) { o.seconds = 10.0; })},
        GoodLine{{"--list-texts"}, With([](Options& o) { o.listTexts = true; })},
        GoodLine{{"--lang", "JP", "--screenshot", "jp.png"},
                 With([](Options& o) {
                     o.lookLanguage = "JP";
                     o.screenshotFile = "jp.png";
                 })},
        GoodLine{{"--lang=SA"}, With([](Options& o) { o.lookLanguage = "SA"; })},
        GoodLine{{"--bot", "--trace", "run.jsonl"},
                 With([](Options& o) {
                     // A flag takes no value, so the option after it is read as its own.
                     o.bot = true;
                     o.traceFile = "run.jsonl";
                 })},
        GoodLine{{"--autoplay", "race", "--rooms", "127.0.0.1:7410", "--bot"},
                 With([](Options& o) {
                     o.autoplay = true;
                     // The word "race" is an optional value of --autoplay and sets a second field
                     // beside the plain flag.
                     o.autoplayRace = true;
                     o.roomsAddress = "127.0.0.1:7410";
                     o.bot = true;
                 })},
        GoodLine{{"--autoplay=race", "--rooms=rooms.example:65535"},
                 With([](Options& o) {
                     o.autoplay = true;
                     o.autoplayRace = true;
                     // 65535 is the highest port; 70000 and 0 are among the refused lines.
                     o.roomsAddress = "rooms.example:65535";
                 })},
        GoodLine{{"--autoplay", "--headless"},
                 With([](Options& o) {
                     // The value is optional, so what follows must not be swallowed: "--headless"
                     // is read as the next option and autoplayRace keeps its default.
                     o.autoplay = true;
                     o.headless = true;
                 })},
        GoodLine{{"--trace=t.jsonl", "--trace-every=0.1"},
                 With([](Options& o) {
                     o.traceFile = "t.jsonl";
                     o.traceEvery = 0.1;
                 })},
        GoodLine{{"--headless", "--list-texts", "--prefs", "/tmp/p"},
                 With([](Options& o) {
                     o.headless = true;
                     o.listTexts = true;
                     o.prefsDir = "/tmp/p";
                 })}));

// A line to refuse and the whole message expected for it, so a change of wording in the parser
// needs a change here too.
struct BadLine {
    std::vector<std::string> args;
    std::string message;
};

void PrintTo(const BadLine& c, std::ostream* os) { *os << testing::PrintToString(c.args); }

// All size errors share one message that quotes the value. The cases using it cover a missing
// side, a zero or negative side, a third number and a capital X.
BadLine BadSize(const std::string& value) {
    return {{"--size", value},
            "bad value for --size: '" + value +
                "' (expected WxH with positive integers, e.g. 540x960)"};
}

class OptionsBad : public testing::TestWithParam<BadLine> {};

// Reaching FAIL means that the line was accepted. Only UsageError is caught, so a different
// exception, such as one from a number conversion, fails the test as well.
TEST_P(OptionsBad, IsRefusedWithOneLineReason) {
    try {
        Parse(GetParam().args);
        FAIL() << "accepted";
    } catch (const UsageError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// The cases also fix how a message shows bad input. Control bytes appear as escapes, so a newline
// becomes \x0a and the reason stays on one line. A long value is cut: 5000 sevens show as the
// first 80, then "... (5000 bytes)". An unknown option is named without its "=1", and -h is
// reported under its long name, so "--help -h" counts as a repeat. Numbers must be used up to the
// last character, which refuses "12x" and "0.016s".
INSTANTIATE_TEST_SUITE_P(
    Lines, OptionsBad,
    testing::Values(
        BadLine{{"--bogus"}, "unknown option '--bogus'"},
        BadLine{{"--bot=1"}, "option --bot takes no value"},
        BadLine{{"--autoplay", "solo"}, "bad value for --autoplay: 'solo' (expected nothing or race)"},
        BadLine{{"--rooms", "7410"}, "bad value for --rooms: '7410' (expected HOST:PORT, e.g. 127.0.0.1:7410)"},
        BadLine{{"--rooms", "host:0"}, "bad value for --rooms: 'host:0' (expected HOST:PORT, e.g. 127.0.0.1:7410)"},
        BadLine{{"--rooms", ":7410"}, "bad value for --rooms: ':7410' (expected HOST:PORT, e.g. 127.0.0.1:7410)"},
        BadLine{{"--rooms", "host:70000"},
                "bad value for --rooms: 'host:70000' (expected HOST:PORT, e.g. 127.0.0.1:7410)"},
        BadLine{{"--trace"}, "missing value for --trace"},
        BadLine{{"--trace", "--bot"}, "missing value for --trace"},
        BadLine{{"--trace-every", "0"},
                "bad value for --trace-every: '0' (expected a positive number of seconds)"},
        BadLine{{"--trace-every", "-1"},
                "bad value for --trace-every: '-1' (expected a positive number of seconds)"},
        BadLine{{"--trace-every", "often"},
                "bad value for --trace-every: 'often' (expected a positive number of seconds)"},
        BadLine{{"--bogus=1"}, "unknown option '--bogus'"},
        BadLine{{"headless"}, "unknown option 'headless'"},
        BadLine{{"-x"}, "unknown option '-x'"},
        BadLine{{"-h=1"}, "option --help takes no value"},
        BadLine{{"--seed", "1", "--seed", "2"}, "option --seed is given more than once"},
        BadLine{{"--headless", "--frames=2", "--headless"},
                "option --headless is given more than once"},
        BadLine{{"--help", "-h"}, "option --help is given more than once"},
        BadLine{{"--frames", "1\n2\x1b[31m"},
                "bad value for --frames: '1\\x0a2\\x1b[31m' (expected a positive integer)"},
        BadLine{{"--seed", std::string(5000, '7')},
                "bad value for --seed: '" + std::string(80, '7') +
                    "... (5000 bytes)' (expected a non-negative integer)"},
        BadLine{{"--bo\x7fgus"}, "unknown option '--bo\\x7fgus'"},
        BadLine{{"--"}, "unknown option '--'"},
        BadLine{{"--Headless"}, "unknown option '--Headless'"},
        BadLine{{"--headless=yes"}, "option --headless takes no value"},
        BadLine{{"--list-texts=1"}, "option --list-texts takes no value"},
        BadLine{{"--list-text"}, "unknown option '--list-text'"},
        BadLine{{"--lang"}, "missing value for --lang"},
        BadLine{{"--lang", "--headless"}, "missing value for --lang"},
        BadLine{{"--seed"}, "missing value for --seed"},
        BadLine{{"--input", "--headless"}, "missing value for --input"},
        BadLine{{"--input="}, "missing value for --input"},
        BadLine{{"--seed", "12x"}, "bad value for --seed: '12x' (expected a non-negative integer)"},
        BadLine{{"--seed", "-1"}, "bad value for --seed: '-1' (expected a non-negative integer)"},
        BadLine{{"--seed", "18446744073709551616"},
                "bad value for --seed: '18446744073709551616' (expected a non-negative integer)"},
        BadLine{{"--frames", "0"}, "bad value for --frames: '0' (expected a positive integer)"},
        BadLine{{"--frames=-3"}, "bad value for --frames: '-3' (expected a positive integer)"},
        BadLine{{"--frames", "1.5"}, "bad value for --frames: '1.5' (expected a positive integer)"},
        BadLine{{"--frames", "10abc"},
                "bad value for --frames: '10abc' (expected a positive integer)"},
        BadLine{{"--dt", "0"}, "bad value for --dt: '0' (expected a positive number of seconds)"},
        BadLine{{"--dt", "-0.1"},
                "bad value for --dt: '-0.1' (expected a positive number of seconds)"},
        BadLine{{"--dt", "nan"},
                "bad value for --dt: 'nan' (expected a positive number of seconds)"},
        BadLine{{"--dt", "0.016s"},
                "bad value for --dt: '0.016s' (expected a positive number of seconds)"},
        BadLine{{"--seconds", "0"},
                "bad value for --seconds: '0' (expected a positive number of seconds)"},
        BadSize("540"), BadSize("540x"), BadSize("x960"), BadSize("0x960"),
        BadSize("-540x960"), BadSize("540x960x2"), BadSize("540X960"),
        BadLine{{"--frames", "10", "--seconds", "2"},
                "--frames and --seconds cannot be used together"},
        BadLine{{"--seconds=2", "--headless", "--frames=10"},
                "--frames and --seconds cannot be used together"}));


// Output files are checked while the line is read. The checks run in a child
// process that is an ordinary user when the tests run as the superuser, since
// permissions do not bind root.
class OutputPaths : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart; the removal below
        // clears what an earlier run with the same id left behind.
        dir_ = std::filesystem::temp_directory_path() / ("rw-outputs-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "locked");
        std::filesystem::create_directories(dir_ / "open");
        std::ofstream(dir_ / "plain") << "x";
        std::ofstream(dir_ / "open" / "readonly.json") << "{}";
        std::ofstream(dir_ / "open" / "old.json") << "{}";
        namespace fs = std::filesystem;
        // Rights are set last, because the files above could not be written once their rights were
        // narrowed. The top folder and "open" are opened to everybody, since the child may be a
        // different user from the one who made them.
        fs::permissions(dir_, fs::perms::all);
        fs::permissions(dir_ / "open", fs::perms::all);
        fs::permissions(dir_ / "open" / "old.json", fs::perms::all);
        // Write permission is missing for the owner and for others alike. The child is the owner
        // in an ordinary run and another user when the tests start as root, and both must be
        // refused.
        fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec |
                                             fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(dir_ / "open" / "readonly.json",
                        fs::perms::owner_read | fs::perms::others_read);
    }
    void TearDown() override {
        // Gives the owner the write permission back, so that the removal cannot fail on anything
        // inside the folder.
        std::filesystem::permissions(dir_ / "locked", std::filesystem::perms::owner_all);
        std::filesystem::remove_all(dir_);
    }

    // The refusal's message for `args`, or "" when the line is accepted.
    std::string RefusalAsOrdinaryUser(const std::vector<std::string>& args) {
        int fds[2];
        if (pipe(fds) != 0) return "no pipe";
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            // The group has to change first: once the user id is dropped, the process may no
            // longer change its group. A failure exits with 3, so the checks never run as root by
            // accident.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
            std::string message;
            try {
                Parse(args);
            } catch (const UsageError& e) {
                message = e.what();
            }
            // An accepted line writes zero bytes, which equals the empty message's size and so
            // counts as success.
            const bool written = write(fds[1], message.data(), message.size()) ==
                                 static_cast<ssize_t>(message.size());
            // Leaves at once, without the exit handlers and buffered output inherited from the
            // parent, which would otherwise run or appear twice.
            _exit(written ? 0 : 4);
        }
        // The parent must give up its own writing end, or the read loop below would never see the
        // end of the data.
        close(fds[1]);
        std::string message;
        char buf[512];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) message.append(buf, static_cast<size_t>(n));
        close(fds[0]);
        int status = 0;
        // Comes after the reading, so a child with a long message cannot be stuck on a full pipe
        // while the parent waits for it.
        waitpid(child, &status, 0);
        // An empty message means acceptance, so a child that died early would look like a success
        // without this check.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed";
        return message;
    }

    std::string At(const std::string& name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
};

TEST_F(OutputPaths, AreRefusedWithTheReasonBeforeTheRun) {
    struct Case {
        std::string path;
        std::string reason;  // empty: accepted
    };
    // Each refused path breaks one rule: the parent is missing, is a file or is locked, or the
    // target is a folder or read-only. An existing writable file is accepted, so overwriting is
    // allowed.
    const Case cases[] = {
        {At("open/new.json"), ""},
        {At("open/old.json"), ""},
        {At("missing/new.json"), "directory '" + At("missing") + "' does not exist"},
        {At("plain/new.json"), "'" + At("plain") + "' is not a directory"},
        {At("open"), "it is a directory"},
        {At("open") + "/", "it is a directory"},
        {At("locked/new.json"), "directory '" + At("locked") + "' is not writable"},
        {At("open/readonly.json"), "the file is not writable"},
    };
    // Both options go through the same cases, and the message must name the one that was used.
    for (const char* option : {"dump-state", "screenshot"}) {
        for (const Case& c : cases) {
            const std::string expected =
                c.reason.empty() ? "" : "cannot write --" + std::string(option) + " '" + c.path + "': " + c.reason;
            EXPECT_EQ(RefusalAsOrdinaryUser({"--" + std::string(option), c.path}), expected) << c.path;
        }
    }
    // Nothing was created while checking.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "open" / "new.json"));
}

TEST(OptionsHelp, ListsEveryOptionOfTheUsageLine) {
    const std::string help = HelpText();
    // The usage is the first line of the help; the lines after it describe the options.
    const std::string usage = help.substr(0, help.find('\n'));
    EXPECT_TRUE(usage.starts_with("usage: railwind-rush [--headless]")) << usage;
    for (const char* option : {"--headless", "--seed N", "--frames N", "--seconds S", "--dt SECONDS",
                               "--input FILE", "--autoplay [race]", "--prefs DIR", "--server URL", "--rooms HOST:PORT",
                               "--dump-state FILE", "--screenshot FILE", "--size WxH", "--list-texts",
                               "--lang XX", "--scene NAME", "--help"}) {
        // The brackets mark the whole entry, so "[--seed N]" cannot be matched by part of a longer
        // one.
        EXPECT_NE(usage.find("[" + std::string(option) + "]"), std::string::npos) << option;
        // The line break and two spaces tie the match to the start of a description line, so the
        // usage line cannot satisfy it. The space at the end makes sure that the name and its
        // value stop there.
        EXPECT_NE(help.find("\n  " + std::string(option) + " "), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace rw

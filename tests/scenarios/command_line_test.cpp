// The program's command line: reproducible runs, state dumps and refusals.
#include <gtest/gtest.h>

#include <algorithm>

#include "run_game.h"

using nlohmann::json;
using rwtest::ReadFile;
using rwtest::RunGame;

// The two runs differ only in the name of the dump file, so a difference between the dumps comes
// from the program itself. The files are compared as raw text, not as parsed JSON, so key order
// and the way numbers are printed must repeat too.
TEST(CommandLine, SameSeedGivesByteIdenticalDumps) {
    const std::string dir = rwtest::ScratchDir("determinism");
    for (const char* name : {"a.json", "b.json"}) {
        const auto r = RunGame("--headless --seed 7 --seconds 5 --dump-state " + dir + "/" + name);
        ASSERT_EQ(r.status, 0) << r.stderrText;
    }
    const std::string a = ReadFile(dir + "/a.json");
    // Two empty texts would compare equal, so the first dump must hold something before the
    // comparison means anything.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, ReadFile(dir + "/b.json"));
}

TEST(CommandLine, HelpPrintsTheUsageAndExitsCleanly) {
    const std::string dir = rwtest::ScratchDir("help");
    // The last entry puts another option in front, so help must also work when it is not the first
    // argument.
    for (const char* flag : {"--help", "-h", "--headless --help"}) {
        const auto r = RunGame(std::string(flag) + " --prefs " + dir + "/store");
        EXPECT_EQ(r.status, 0) << flag;
        EXPECT_TRUE(r.stdoutText.starts_with("usage: railwind-rush [--headless]")) << r.stdoutText;
        // The leading newline and two spaces tie the match to an entry at the start of its own
        // line in the option list; a mention inside the usage line would not do.
        EXPECT_NE(r.stdoutText.find("\n  --dump-state FILE "), std::string::npos) << r.stdoutText;
        EXPECT_EQ(r.stderrText, "") << flag;
        EXPECT_FALSE(std::filesystem::exists(dir + "/store")) << flag;
    }
}

// Bad arguments and unusable inputs are refused before anything runs: status
// 2, one line on stderr that names the fault with outside bytes escaped and
// long values cut, no state dump and no settings store.
TEST(CommandLine, BadInputsExitWithStatusTwoAndOneLine) {
    const std::string dir = rwtest::ScratchDir("bad");
    const std::string badScript = dir + "/bad.txt";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before a run reads it.
    std::ofstream(badScript) << "0.5 swipe sideways\n";
    const std::string nulScript = dir + "/nul.txt";
    // The explicit length keeps the zero byte, at which a plain C string would end. Counting 15
    // bytes stops after the final t, so this script also ends without a newline.
    std::ofstream(nulScript, std::ios::binary) << std::string("1.0 swipe le\0ft\n", 15);
    const std::string longScript = dir + "/long.txt";
    std::ofstream(longScript, std::ios::binary) << "6.0 " << std::string(10'000'000, 'z') << "\n";
    // This folder exists so that one screenshot case can name a directory as its target, while
    // "nowhere" is never created and stands for a missing parent.
    std::filesystem::create_directories(dir + "/shots");
    struct Case {
        std::string args;
        std::string mentions;
    };
    // Each row pairs the arguments with a text that stderr must contain. The ten-million-byte
    // event shows the cut: 80 characters are quoted, then the full byte count. The two --seed
    // spellings, with a space and with an equals sign, must count as the same option.
    const Case cases[] = {
        {"--headless --input " + dir + "/missing.txt", "missing.txt"},
        {"--headless --input " + badScript, "bad.txt:1"},
        {"--headless --input " + nulScript, "nul.txt:1: unknown swipe direction 'le\\x00ft'"},
        {"--headless --input " + longScript,
         "long.txt:1: unknown event '" + std::string(80, 'z') + "... (10000000 bytes)'"},
        {"--headless --frames", "--frames"},
        {"--headless --bogus", "--bogus"},
        {"--headless --frames 10 --seconds 2", "--seconds"},
        {"--headless --size 540", "--size"},
        {"--headless --seed 1 --seed=2", "option --seed is given more than once"},
        {"--headless --screenshot " + dir + "/shots", "cannot write --screenshot '" + dir + "/shots': it is a directory"},
        {"--headless --screenshot " + dir + "/nowhere/s.png", "directory '" + dir + "/nowhere' does not exist"},
        {"--headless --bot --trace " + dir + "/no-such-dir/t.jsonl", "t.jsonl"},
        {"--headless --trace " + dir + "/t.jsonl --trace-every 0", "--trace-every"},
        {"--headless --trace", "--trace"},
    };
    for (const Case& c : cases) {
        // The dump and store options come after the case's own, so a row ending in a bare --frames
        // or --trace is followed by another option, not by the end of the line. All rows share
        // both paths, so a file left by one row also fails the rows after it.
        const auto r = RunGame(c.args + " --dump-state " + dir + "/never.json --prefs " + dir + "/store");
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(std::count(r.stderrText.begin(), r.stderrText.end(), '\n'), 1) << r.stderrText.substr(0, 300);
        // One line could still be huge, so the size is bounded as well; the quoted part of the
        // long script's event must fit within it.
        EXPECT_LT(r.stderrText.size(), 400u) << c.args;
        EXPECT_NE(r.stderrText.find(c.mentions), std::string::npos) << r.stderrText.substr(0, 300);
        EXPECT_FALSE(std::filesystem::exists(dir + "/never.json")) << c.args;
        EXPECT_FALSE(std::filesystem::exists(dir + "/store")) << c.args;
    }
    // A dump that cannot be written is refused before the run as well.
    const auto r = RunGame("--headless --dump-state " + dir + "/nowhere/s.json --prefs " + dir + "/store");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.stderrText.find("cannot write --dump-state"), std::string::npos) << r.stderrText;
    EXPECT_FALSE(std::filesystem::exists(dir + "/store"));
}

TEST(CommandLine, AWindowedStartWithNoDisplaySaysHowToRun) {
    const std::string dir = rwtest::ScratchDir("nodisplay");
    // There is no --headless here, and the prefix removes the display variables of the machine
    // running the tests. With them left in place, a desktop session could open a real window, and
    // a chosen SDL driver could let the start succeed.
    const auto r = RunGame("--frames 3 --prefs " + dir + "/store --dump-state " + dir + "/s.json",
                           "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(std::count(r.stderrText.begin(), r.stderrText.end(), '\n'), 1) << r.stderrText;
    EXPECT_NE(r.stderrText.find("no display"), std::string::npos) << r.stderrText;
    EXPECT_NE(r.stderrText.find("--headless"), std::string::npos) << r.stderrText;
    EXPECT_NE(r.stderrText.find("xvfb-run"), std::string::npos) << r.stderrText;
    EXPECT_FALSE(std::filesystem::exists(dir + "/store"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/s.json"));
}

TEST(CommandLine, ScriptedInputRunsToTheEnd) {
    const std::string dir = rwtest::ScratchDir("script");
    // The script mixes a comment line, whole gestures, a key and a raw down, move and up. Its last
    // event is at 2.2 s, inside the 3 s run, so every line falls due.
    std::ofstream(dir + "/in.txt") << "# a few gestures\n0.5 swipe left\n1.0 doubletap\n1.5 key back\n"
                                      "2.0 down 100 200\n2.1 move 120 260\n2.2 up\n";
    const auto r = RunGame("--headless --seconds 3 --input " + dir + "/in.txt --dump-state " + dir + "/s.json");
    ASSERT_EQ(r.status, 0) << r.stderrText;
    // At 60 frames a second, 3 s make 180 frames; a run cut short by one of the events would show
    // a smaller number.
    EXPECT_EQ(json::parse(ReadFile(dir + "/s.json"))["frame"], 180);
}

/*
 * Checks the parser that turns a timed input script into a list of InputEvent values, and the
 * exact message it throws for a line it refuses. Small builders make the expected events, and
 * Parse feeds text from memory under a fixed source name that the expected messages repeat. Two
 * parameterised suites run tables of good and bad scripts through one test body each. The last
 * fixture writes real files for LoadInputScript, whose messages carry the file's path instead of
 * that name.
 */
#include "engine/platform/input_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace rw {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of InputEvent and not in the unnamed one below. The enums are cast because they are shown as
// plain numbers.
void PrintTo(const InputEvent& e, std::ostream* os) {
    *os << "{time " << e.time << ", kind " << static_cast<int>(e.kind) << ", x " << e.x
        << ", y " << e.y << ", dir " << static_cast<int>(e.dir) << ", path '" << e.path << "'}";
}

namespace {

// The name is only a label for error messages; no such file is opened.
std::vector<InputEvent> Parse(const std::string& text) {
    std::istringstream in(text);
    return ParseInputScript(in, "test.txt");
}

// Sets what each event has and leaves the other fields at their defaults. The builders below start
// from it and add the fields of their own kind.
InputEvent Event(double time, InputEventKind kind) {
    InputEvent event;
    event.time = time;
    event.kind = kind;
    return event;
}

InputEvent Pointer(double time, InputEventKind kind, float x, float y) {
    InputEvent event = Event(time, kind);
    event.x = x;
    event.y = y;
    return event;
}

InputEvent Swipe(double time, SwipeDirection dir) {
    InputEvent event = Event(time, InputEventKind::Swipe);
    event.dir = dir;
    return event;
}

InputEvent Pad(double time, rw::PadButton button) {
    InputEvent event = Event(time, InputEventKind::Pad);
    event.pad = button;
    return event;
}

InputEvent Click(double time, std::string path) {
    InputEvent event = Event(time, InputEventKind::Click);
    event.path = std::move(path);
    return event;
}

// Typed text travels in the path field, the same one a click uses for its object path, so only the
// kind tells the two apart.
InputEvent Typed(double time, std::string text) {
    InputEvent event = Event(time, InputEventKind::Text);
    event.path = std::move(text);
    return event;
}

struct GoodLine {
    std::string text;
    InputEvent expected;
};

// PrintToString quotes and escapes the text, which makes tabs and a trailing carriage return
// visible in a failure report.
void PrintTo(const GoodLine& c, std::ostream* os) { *os << testing::PrintToString(c.text); }

class InputScriptGoodLine : public testing::TestWithParam<GoodLine> {};

TEST_P(InputScriptGoodLine, ParsesToOneEvent) {
    const auto events = Parse(GetParam().text);
    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], GetParam().expected);
}

// For click and text the argument is the rest of the line, with the comment and outer blanks
// removed and inner blanks kept: "4 text  two  words   # a comment" gives "two  words". Elsewhere
// tabs and repeated blanks just separate words. A carriage return at the end is ignored, so files
// with Windows line ends parse too. Coordinates may be negative, and times may use an exponent:
// 1e-3 is 0.001.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptGoodLine,
    testing::Values(
        GoodLine{"0 down 10 20", Pointer(0, InputEventKind::Down, 10, 20)},
        GoodLine{"1.5 move 30.5 -4", Pointer(1.5, InputEventKind::Move, 30.5f, -4)},
        GoodLine{"2 up", Event(2, InputEventKind::Up)},
        GoodLine{"2 swipe left", Swipe(2, SwipeDirection::Left)},
        GoodLine{"2 swipe right", Swipe(2, SwipeDirection::Right)},
        GoodLine{"2 swipe up", Swipe(2, SwipeDirection::Up)},
        GoodLine{"2 swipe down", Swipe(2, SwipeDirection::Down)},
        GoodLine{"3 doubletap", Event(3, InputEventKind::DoubleTap)},
        GoodLine{"3 key back", Event(3, InputEventKind::KeyBack)},
        GoodLine{"3 pad left", Pad(3, rw::PadButton::Left)},
        GoodLine{"3 pad down", Pad(3, rw::PadButton::Down)},
        GoodLine{"3 pad a", Pad(3, rw::PadButton::A)},
        GoodLine{"3 pad b", Pad(3, rw::PadButton::B)},
        GoodLine{"3 pad start", Pad(3, rw::PadButton::Start)},
        GoodLine{"4 click Canvas/Main Menu/Play Button",
                 Click(4, "Canvas/Main Menu/Play Button")},
        GoodLine{"4 click  Canvas/Play   # the play button", Click(4, "Canvas/Play")},
        GoodLine{"4 text Ann Lee, Bob", Typed(4, "Ann Lee, Bob")},
        GoodLine{"4 text  two  words   # a comment", Typed(4, "two  words")},
        GoodLine{"  5\tdown\t1 2   # indented, tabs", Pointer(5, InputEventKind::Down, 1, 2)},
        GoodLine{"6 up\r", Event(6, InputEventKind::Up)},
        GoodLine{"1e-3 up", Event(0.001, InputEventKind::Up)}));

// Seven lines give three events. Two events at 0.5 are accepted in the order written, since only a
// time earlier than the previous one is an error.
TEST(InputScript, SkipsCommentsAndBlankLinesAndKeepsEqualTimes) {
    const auto events = Parse(
        "# a whole-line comment\n"
        "\n"
        "   \n"
        "0.5 down 1 2\n"
        "0.5 up # same time is fine\n"
        "# another\n"
        "1 key back\n");
    // The parentheses around the vector keep the commas inside its braces from being read as
    // separate macro arguments.
    EXPECT_EQ(events, (std::vector<InputEvent>{Pointer(0.5, InputEventKind::Down, 1, 2),
                                               Event(0.5, InputEventKind::Up),
                                               Event(1, InputEventKind::KeyBack)}));
}

// The message is the complete text of the exception, source name and line number included, so a
// change of wording in the parser has to be repeated here.
struct BadScript {
    std::string text;
    std::string message;
};

void PrintTo(const BadScript& c, std::ostream* os) { *os << testing::PrintToString(c.text); }

class InputScriptBadScript : public testing::TestWithParam<BadScript> {};

TEST_P(InputScriptBadScript, IsRefusedWithSourceLineAndReason) {
    try {
        Parse(GetParam().text);
        // Reached only if Parse accepts the text. An exception of another type isn't caught below
        // and fails the test as well.
        FAIL() << "accepted: " << GetParam().text;
    } catch (const InputScriptError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptBadScript,
    testing::Values(
        BadScript{"abc up", "test.txt:1: bad time 'abc'"},
        BadScript{"1s up", "test.txt:1: bad time '1s'"},
        BadScript{"+1 up", "test.txt:1: bad time '+1'"},
        BadScript{"nan up", "test.txt:1: bad time 'nan'"},
        BadScript{"inf up", "test.txt:1: bad time 'inf'"},
        BadScript{"-1 up", "test.txt:1: time -1 is negative"},
        BadScript{"1", "test.txt:1: missing event after the time"},
        BadScript{"1 # comment only", "test.txt:1: missing event after the time"},
        BadScript{"1 jump", "test.txt:1: unknown event 'jump'"},
        BadScript{"1 Down 1 2", "test.txt:1: unknown event 'Down'"},
        BadScript{"1 down", "test.txt:1: missing x"},
        BadScript{"1 down 5", "test.txt:1: missing y"},
        BadScript{"1 down a 5", "test.txt:1: bad x 'a'"},
        BadScript{"1 move 5 6px", "test.txt:1: bad y '6px'"},
        BadScript{"1 down 5 6 7", "test.txt:1: unexpected '7' after down"},
        BadScript{"1 up now", "test.txt:1: unexpected 'now' after up"},
        BadScript{"1 doubletap twice", "test.txt:1: unexpected 'twice' after doubletap"},
        BadScript{"1 swipe", "test.txt:1: missing swipe direction (left, right, up or down)"},
        BadScript{"1 swipe north",
                  "test.txt:1: unknown swipe direction 'north' (left, right, up or down)"},
        BadScript{"1 swipe left fast", "test.txt:1: unexpected 'fast' after swipe"},
        BadScript{"1 key", "test.txt:1: missing key name (back)"},
        BadScript{"1 key home", "test.txt:1: unknown key 'home' (back)"},
        BadScript{"1 pad", "test.txt:1: missing controller button (left, right, up, down, a, b or start)"},
        BadScript{"1 pad x", "test.txt:1: unknown controller button 'x' (left, right, up, down, a, b or start)"},
        BadScript{"1 pad a a", "test.txt:1: unexpected 'a' after pad"},
        BadScript{"1 click", "test.txt:1: missing object path"},
        BadScript{"1 text   # nothing", "test.txt:1: missing text to type"},
        BadScript{"1 click   # no path", "test.txt:1: missing object path"},
        BadScript{"# header\n\n0 down 1 1\n0.5 up\n0.25 down 2 2",
                  "test.txt:5: time 0.25 is before the previous event's 0.5"},
        BadScript{"0 up\n\n# fine so far\n1 hop", "test.txt:4: unknown event 'hop'"},
        // Outside bytes are escaped and long words cut, so the message stays
        // one short line.
        BadScript{std::string("1 swipe le\0ft", 13),
                  "test.txt:1: unknown swipe direction 'le\\x00ft' (left, right, up or down)"},
        BadScript{"1 key \x1b[2J", "test.txt:1: unknown key '\\x1b[2J' (back)"},
        BadScript{"1 up " + std::string(1'000'000, 'q'),
                  "test.txt:1: unexpected '" + std::string(80, 'q') + "... (1000000 bytes)' after up"},
        BadScript{std::string(200, '9') + "x up",
                  "test.txt:1: bad time '" + std::string(80, '9') + "... (201 bytes)'"}));

class InputScriptFile : public testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("rw-input-script-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    // Removes the folder with all that Write put in it, also after a failed assertion in the test
    // body.
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& text) {
        const auto path = (dir_ / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement. A
        // caller can read the file as soon as it has the path.
        std::ofstream(path) << text;
        return path;
    }

    std::filesystem::path dir_;
};

TEST_F(InputScriptFile, LoadsEventsAndNamesTheFileInErrors) {
    const auto good = Write("good.txt", "0 swipe up\n1 key back\n");
    EXPECT_EQ(LoadInputScript(good), (std::vector<InputEvent>{Swipe(0, SwipeDirection::Up),
                                                             Event(1, InputEventKind::KeyBack)}));

    const auto bad = Write("bad.txt", "0 up\n1 fly\n");
    try {
        LoadInputScript(bad);
        FAIL() << "accepted " << bad;
    } catch (const InputScriptError& error) {
        // The message starts with the path exactly as it was passed in, then gives the line: the
        // faulty event is on the second one.
        EXPECT_EQ(std::string(error.what()), bad + ":2: unknown event 'fly'");
    }
}

TEST_F(InputScriptFile, RefusesWhatCannotBeRead) {
    // A missing file fails on opening, but on Linux a folder can often be opened and fails only
    // when read. Both must give the same message instead of an empty script.
    for (const std::string& path : {(dir_ / "missing.txt").string(), dir_.string()}) {
        try {
            LoadInputScript(path);
            // ADD_FAILURE doesn't leave the function as FAIL would, so the second path is still
            // tried.
            ADD_FAILURE() << "read " << path;
        } catch (const InputScriptError& error) {
            EXPECT_EQ(std::string(error.what()), "cannot read input file " + path);
        }
    }
}

}  // namespace
}  // namespace rw

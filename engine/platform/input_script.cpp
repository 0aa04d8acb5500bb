/*
 * Turns the text of an input script into a time-ordered list of InputEvent values. LoadInputScript
 * opens the file and hands the stream to ParseInputScript, which cuts off comments, reads the time
 * and passes the remaining words to ParseEvent. The helpers report a fault by throwing LineError,
 * which doesn't know its place; ParseInputScript catches it and throws an InputScriptError with
 * source and line instead. The first fault ends parsing, so a caller gets the whole script or none
 * of it.
 */
#include "engine/platform/input_script.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

#include "engine/core/printable.h"
#include "engine/platform/number_text.h"

namespace rw {
namespace {

// A fault on one line; the caller adds the source name and line number.
struct LineError {
    std::string message;
};

// The carriage return counts as a blank, so a script with CRLF line ends reads the same as one
// with LF.
constexpr std::string_view kSpace = " \t\r";

// A word of the script as a message shows it.
std::string Quote(std::string_view word) { return "'" + Printable(word) + "'"; }

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

// Splits a line into whitespace-separated words, or hands out what is left.
class Words {
public:
    explicit Words(std::string_view text) : rest_(Trim(text)) {}

    std::string_view Next() {
        // With no blank left, find_first_of gives npos and min turns it into the length, since
        // substr throws on a start past the end. At the end of the line the word comes out empty,
        // which callers report as missing.
        const auto end = std::min(rest_.find_first_of(kSpace), rest_.size());
        const std::string_view word = rest_.substr(0, end);
        rest_ = Trim(rest_.substr(end));
        return word;
    }

    std::string_view Rest() const { return rest_; }

    void ExpectEnd(std::string_view eventName) const {
        if (!rest_.empty()) {
            throw LineError{"unexpected " + Quote(rest_) + " after " + std::string(eventName)};
        }
    }

private:
    // A view into the caller's text, which must outlive this object and the words it hands out. It
    // is kept trimmed, so empty means no words are left.
    std::string_view rest_;
};

std::string FormatSeconds(double seconds) {
    std::ostringstream out;
    // A stream prints 1.5 as "1.5", where std::to_string would give "1.500000".
    out << seconds;
    return out.str();
}

float Coordinate(Words& words, const char* axis) {
    const std::string_view word = words.Next();
    if (word.empty()) throw LineError{std::string("missing ") + axis};
    const auto value = ParseNumber<float>(word);
    if (!value) throw LineError{std::string("bad ") + axis + " " + Quote(word)};
    return *value;
}

SwipeDirection Direction(std::string_view word) {
    if (word == "left") return SwipeDirection::Left;
    if (word == "right") return SwipeDirection::Right;
    if (word == "up") return SwipeDirection::Up;
    if (word == "down") return SwipeDirection::Down;
    if (word.empty()) throw LineError{"missing swipe direction (left, right, up or down)"};
    throw LineError{"unknown swipe direction " + Quote(word) + " (left, right, up or down)"};
}

PadButton PadButtonNamed(std::string_view word) {
    constexpr std::pair<std::string_view, PadButton> kNames[] = {
        {"left", PadButton::Left}, {"right", PadButton::Right}, {"up", PadButton::Up}, {"down", PadButton::Down},
        {"a", PadButton::A},       {"b", PadButton::B},         {"start", PadButton::Start}};
    for (const auto& [name, button] : kNames)
        if (word == name) return button;
    // Repeats the names of kNames by hand, so a button added there must be added here too.
    const char* list = " (left, right, up, down, a, b or start)";
    if (word.empty()) throw LineError{std::string("missing controller button") + list};
    throw LineError{"unknown controller button " + Quote(word) + list};
}

// Parses what follows the time on a line.
InputEvent ParseEvent(Words& words) {
    InputEvent event;
    const std::string_view name = words.Next();
    if (name.empty()) throw LineError{"missing event after the time"};
    if (name == "down" || name == "move") {
        event.kind = name == "down" ? InputEventKind::Down : InputEventKind::Move;
        event.x = Coordinate(words, "x");
        event.y = Coordinate(words, "y");
    } else if (name == "up") {
        event.kind = InputEventKind::Up;
    } else if (name == "swipe") {
        event.kind = InputEventKind::Swipe;
        event.dir = Direction(words.Next());
    } else if (name == "doubletap") {
        event.kind = InputEventKind::DoubleTap;
    } else if (name == "key") {
        const std::string_view key = words.Next();
        if (key.empty()) throw LineError{"missing key name (back)"};
        if (key != "back") throw LineError{"unknown key " + Quote(key) + " (back)"};
        event.kind = InputEventKind::KeyBack;
    } else if (name == "pad") {
        event.kind = InputEventKind::Pad;
        event.pad = PadButtonNamed(words.Next());
    } else if (name == "click") {
        event.kind = InputEventKind::Click;
        // A path may hold blanks, so the rest of the line is taken whole. Rest() consumes nothing,
        // hence the early return: ExpectEnd below would reject the path as leftover words. The
        // text event works the same way.
        event.path = words.Rest();
        if (event.path.empty()) throw LineError{"missing object path"};
        return event;
    } else if (name == "text") {
        event.kind = InputEventKind::Text;
        event.path = words.Rest();
        if (event.path.empty()) throw LineError{"missing text to type"};
        return event;
    } else {
        throw LineError{"unknown event " + Quote(name)};
    }
    // Events with a fixed number of words end here, so "3 up 10" fails because of the 10.
    words.ExpectEnd(name);
    return event;
}

}  // namespace

std::vector<InputEvent> ParseInputScript(std::istream& in, const std::string& sourceName) {
    std::vector<InputEvent> events;
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        // Without a '#', find gives npos and substr keeps the whole line. The cut comes before any
        // word is read, so a '#' also ends a click path or typed text. The words point into line
        // and last until the next getline.
        Words words(std::string_view(line).substr(0, line.find('#')));
        if (words.Rest().empty()) continue;
        try {
            const std::string_view timeWord = words.Next();
            const auto time = ParseNumber<double>(timeWord);
            if (!time) throw LineError{"bad time " + Quote(timeWord)};
            if (*time < 0) throw LineError{"time " + FormatSeconds(*time) + " is negative"};
            // Equal times pass, and such events keep their order in the script.
            if (!events.empty() && *time < events.back().time) {
                throw LineError{"time " + FormatSeconds(*time) +
                                " is before the previous event's " +
                                FormatSeconds(events.back().time)};
            }
            InputEvent event = ParseEvent(words);
            event.time = *time;
            events.push_back(std::move(event));
        } catch (const LineError& error) {
            throw InputScriptError(Printable(sourceName) + ":" + std::to_string(lineNumber) + ": " +
                                   error.message);
        }
    }
    return events;
}

std::vector<InputEvent> LoadInputScript(const std::string& path) {
    const std::string unreadable = "cannot read input file " + Printable(path);
    std::ifstream file(path);
    if (!file) throw InputScriptError(unreadable);
    // A fault in a line throws from here, before the stream's state is looked at.
    auto events = ParseInputScript(file, path);
    // A directory opens like a file; its first read fails.
    if (file.bad()) throw InputScriptError(unreadable);
    return events;
}

}  // namespace rw

// The trace's timing: a line when each interval of the program's clock is
// due, one line for a frame that spans several intervals, and a refused path.
#include "app/trace_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace rw {
namespace {

struct ClockCase {
    std::string name;
    double every;
    std::vector<double> clocks;   // the clock after each frame
    std::vector<int> linesAfter;  // frames after which a line is written (0-based)
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class TraceClock : public testing::TestWithParam<ClockCase> {};

TEST_P(TraceClock, WritesALineWhenAnIntervalIsDue) {
    const ClockCase& c = GetParam();
    Engine engine;
    const auto path = std::filesystem::temp_directory_path() / ("rw-trace-" + std::to_string(::getpid()));
    TraceWriter trace;
    ASSERT_TRUE(trace.Open(path.string(), c.every));
    std::vector<int> written;
    for (size_t i = 0; i < c.clocks.size(); ++i) {
        // The frame count tells which frame wrote a line.
        engine.time().frameCount = static_cast<int>(i);
        trace.AtClock(c.clocks[i]);
    }
    trace = TraceWriter();  // closes the file
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) written.push_back(nlohmann::json::parse(line)["frame"]);
    std::filesystem::remove(path);
    EXPECT_EQ(written, c.linesAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, TraceClock,
    testing::Values(
        ClockCase{"EverySecondAtSixtyFramesAPass", 1.0, {0.5, 0.9999999999, 1.0000000001, 1.5, 2.0}, {1, 4}},
        ClockCase{"ALongFrameWritesOnceAndSkipsTheRest", 0.5, {0.25, 0.5, 2.6, 2.7, 3.0}, {1, 2, 4}},
        ClockCase{"NothingBeforeTheFirstInterval", 2.0, {0.5, 1.0, 1.5}, {}}));

TEST(TraceWriter, RefusesAPathThatCannotBeWritten) {
    TraceWriter trace;
    EXPECT_FALSE(trace.Open(std::filesystem::temp_directory_path().string(), 1.0));  // a folder
    EXPECT_FALSE(trace.Open("/nonexistent-folder/trace.jsonl", 1.0));
    EXPECT_FALSE(trace.IsOpen());
}

}  // namespace
}  // namespace rw

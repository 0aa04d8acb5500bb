#pragma once
// The trace of a run: one line of JSON, the same object as the state dump,
// every `every` seconds of the program's clock (the clock of input scripts,
// which runs on while the game is paused).
#include <cstdint>
#include <fstream>
#include <string>

namespace rw {

class TraceWriter {
public:
    // Opens (truncates) the file; false when it cannot be written.
    bool Open(const std::string& path, double every);
    bool IsOpen() const { return out_.is_open(); }
    // Called after each frame with the program's clock: writes the lines
    // that have come due, at most one per frame.
    void AtClock(double clock);
    // False once a write has failed.
    bool Good() const { return static_cast<bool>(out_); }

private:
    std::ofstream out_;
    double every_ = 1.0;
    std::int64_t written_ = 0;  // lines written so far; the next is due at (written_ + 1) * every_
};

}  // namespace rw

#include "app/trace_writer.h"

#include "engine/core/state_dump.h"

namespace rw {

namespace {
// A frame whose clock lands this close below a due time counts as on time
// (the clock is a sum of frame deltas).
constexpr double kClockSlack = 1e-9;
}  // namespace

bool TraceWriter::Open(const std::string& path, double every) {
    out_.open(path, std::ios::trunc);
    every_ = every;
    written_ = 0;
    return out_.is_open();
}

void TraceWriter::AtClock(double clock) {
    if (!out_.is_open()) return;
    if (clock + kClockSlack < static_cast<double>(written_ + 1) * every_) return;
    out_ << StateDump::Build().dump() << '\n';
    // A frame longer than the interval writes one line and skips the rest.
    while (static_cast<double>(written_ + 1) * every_ <= clock + kClockSlack) ++written_;
}

}  // namespace rw

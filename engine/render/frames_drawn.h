#pragma once
// Whether this process draws its frames. Work whose only result is a picture
// (a blob shadow kept on the ground, for one) is skipped when nothing draws;
// everything the game's logic, its state dump or its trace reads runs either way.
namespace rw {

class FramesDrawn {
public:
    FramesDrawn() = delete;

    static bool enabled() { return enabled_; }
    // The program says so once it knows whether it has a window (on by default,
    // so tests that build scenes see every effect).
    static void Set(bool on) { enabled_ = on; }

private:
    static inline bool enabled_ = true;
};

}  // namespace rw

#pragma once
// What the game asks of the window's presentation: a target number of frames
// a second (0: as fast as possible) and whether to wait for vertical sync.
// The main loop reads these every frame.
namespace rw {

class FrameRate {
public:
    FrameRate() = delete;

    inline static int targetFrameRate = 60;
    inline static int vSyncCount = 0;  // 0: presented without waiting for the display
};

}  // namespace rw

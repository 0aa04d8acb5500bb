#pragma once
// What the run flow decided that no shared field keeps: the page the last game
// over chose and the interstitials due, for the state dump's "runFlow"
// section (with the box that is open, the save-me countdown and the price).
#include <nlohmann/json.hpp>
#include <string>

namespace rw {

struct RunFlowRecord {
    // "HighScore", "OpenBox" or "Achievement" after a game over; "" before.
    inline static std::string pageGameOver;
    // Interstitials the count has called for (the advertising gateway shows them).
    inline static int interstitialsDue = 0;

    static void Reset();
    static nlohmann::json DumpState();
    // Registers DumpState as the "runFlow" section of the state dump.
    static void AddDumpSection();
};

}  // namespace rw

#pragma once
// The coins a live-race win pays at 3, 10 and 30 wins: each milestone once, and a
// player who skipped one (counters loaded past it) gets the skipped amounts with it.
namespace rw {

inline constexpr int kMaxTotalWin = 100;

struct WinMilestone {
    int bonusCoins = 0;
    int bonusWin = 0;   // the highest milestone rewarded after this win
    int titleWins = 0;  // the milestone's win count for the title; 0: no title
};

// `totalWin` counts this win; `bonusWin` is the highest milestone rewarded before it.
WinMilestone WinMilestoneFor(int totalWin, int bonusWin);

}  // namespace rw

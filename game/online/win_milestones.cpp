/*
 * Finds what a win pays by trying the milestones from the highest down, so the first one reached
 * decides alone.
 */
#include "game/online/win_milestones.h"

namespace rw {

namespace {
struct Step {
    int firstWin;
    int level;          // bonusWin once paid
    int coinsFrom[3];   // by bonusWin before: 0 (or less), 1, 2
};
constexpr Step kSteps[] = {
    {30, 3, {16000, 15000, 10000}},
    {10, 2, {6000, 5000, 0}},
    {3, 1, {1000, 0, 0}},
};
}  // namespace

WinMilestone WinMilestoneFor(int totalWin, int bonusWin) {
    for (const Step& step : kSteps) {
        if (totalWin < step.firstWin || totalWin > kMaxTotalWin) continue;
        if (bonusWin >= step.level) return {0, bonusWin, 0};
        // At 12 wins with bonusWin 0 the second step pays 6000; with bonusWin 1 it pays 5000. The
        // check above keeps the index below 3.
        return {step.coinsFrom[bonusWin <= 0 ? 0 : bonusWin], step.level, step.firstWin};
    }
    return {0, bonusWin, 0};
}

}  // namespace rw

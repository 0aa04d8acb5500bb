#pragma once
// What the shop sells: the six upgrade levels with their price rule and the
// single-use items with their caps, each tied to its Modules field and its
// save operation, and the texts the rows show for them.
#include <string>
#include <vector>

namespace rw {

// An upgrade level (codes 0 to 5: jetpack, sneakers, magnet, multiplier,
// hoverbike, hoverboard).
struct UpgradeKind {
    int& level;
    void (*save)();
    const std::vector<std::string>& title;
};

// A single-use item with a count (codes 2, 4, 5: hoverboards, head starts,
// score boosters); the chest box (code 3) has none.
struct SingleUseKind {
    int& count;
    const int& cap;
    void (*save)();
};

// The code of the chest box, opened right after it is bought.
inline constexpr int kChestBoxCode = 3;

// The upgrade of a code, or null outside 0 to 5.
const UpgradeKind* FindUpgrade(int codeItem);
// The counted single-use item of a code, or null (the chest box included).
const SingleUseKind* FindSingleUse(int codeItem);
// Whether a code is one the single-use rows sell (2 to 5).
bool IsSingleUseCode(int codeItem);

// Price of the next level when `level` levels are owned: 250 x 2^(level+1),
// at most maxCost, computed in floating point.
double UpgradePrice(int level, double maxCost);
// A whole price as its shortest decimal text ("500", "256000").
std::string PriceText(double price);

// What a single-use row's total label shows in the current language:
// "Total: N" for a counted item, the chest box's note for the chest box.
std::string SingleUseNote(int codeItem);

}  // namespace rw

/*
 * Maps the item codes of the shop's rows to the Modules fields, caps and save functions behind
 * them, and works out prices and total texts. The entries hold references, so callers read and
 * change the live values through them.
 */
#include "game/shop/shop_tables.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/state/localized_label.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

namespace rw {

namespace {
using M = Modules;
using T = AllLanguages;
}  // namespace

const UpgradeKind* FindUpgrade(int codeItem) {
    // Built once, on the first call. The code is the index, so the order of the entries must not
    // change.
    static const UpgradeKind kinds[] = {
        {M::levelUpgradeRocket, &M::SaveLevelRocket, T::shopJetpack},
        {M::levelUpgradePower, &M::SaveLevelPower, T::shopSneaker},
        {M::levelUpgradeMagnet, &M::SaveLevelMagnet, T::shopCoinMagnet},
        {M::levelUpgradeXPoint, &M::SaveLevelXPoint, T::shop2xMultiplier},
        {M::levelUpgradeCable, &M::SaveLevelCable, T::shopHoverbike},
        {M::levelUpgradeSkis, &M::SaveLevelSkis, T::shopHoverboard},
    };
    return codeItem >= 0 && codeItem < static_cast<int>(std::size(kinds)) ? &kinds[codeItem] : nullptr;
}

// These codes are separate from the upgrade codes: 2 is the hoverboard count here but the magnet
// level in FindUpgrade.
const SingleUseKind* FindSingleUse(int codeItem) {
    static const SingleUseKind hoverboard{M::totalSkis, M::maxHoverboard, &M::SaveSkis};
    static const SingleUseKind headStart{M::totalHeadStart, M::maxHeadstart, &M::SaveHeadStart};
    static const SingleUseKind scoreBooster{M::totalScoreBooster, M::maxScorebooster, &M::SaveScoreBooster};
    switch (codeItem) {
        case 2: return &hoverboard;
        case 4: return &headStart;
        case 5: return &scoreBooster;
        default: return nullptr;
    }
}

// The chest box has no counted entry, so its code is admitted by name.
bool IsSingleUseCode(int codeItem) { return codeItem == kChestBoxCode || FindSingleUse(codeItem); }

// Level 0 costs 250 x 2 = 500 and level 3 costs 250 x 16 = 4000, unless maxCost is lower.
double UpgradePrice(int level, double maxCost) { return std::min(250.0 * std::exp2(level + 1), maxCost); }

std::string PriceText(double price) {
    char buf[32];
    // to_chars writes no terminating zero, so the returned pointer marks where the text ends.
    const auto end = std::to_chars(buf, buf + sizeof buf, price).ptr;
    return std::string(buf, end);
}

std::string SingleUseNote(int codeItem) {
    if (const SingleUseKind* kind = FindSingleUse(codeItem))
        return InLanguage(T::shopTotal) + " " + std::to_string(kind->count);
    return codeItem == kChestBoxCode ? InLanguage(T::shopUseRight) : std::string();
}

}  // namespace rw

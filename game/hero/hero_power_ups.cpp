// HeroController: the effect of every pick-up and spent boost, the timed
// effects with their worn models and timer panels, their removal, and the
// mission and challenge pick-ups.
#include <string>

#include "game/hero/hero_controller.h"
#include "game/missions/goal_notices.h"
#include "game/state/localized_label.h"
#include "game/state/modules.h"
#include "game/state/panel_show_use_item.h"
#include "game/state/page_switch.h"

namespace rw {

namespace {
constexpr float kPopupSeconds = 0.3f;  // the "+N" popup, then the label follows

// Icons of Modules::listIconItem by effect.
constexpr int kIconPower = 1, kIconMagnet = 2, kIconXPoint = 4;

// At the cap the pick-up is lost: 5 with a cap of 5 stays 5. A total already above the cap is not
// cut down.
void AddCapped(int& total, int cap) {
    if (total < cap) total += 1;
}
}  // namespace

// An index outside the list gives a null sprite instead of reading past the end. The test for a
// negative index must come before the cast to size_t, which would turn it into a huge number.
SpritePtr HeroController::ItemIcon(int index) {
    const auto& icons = Modules::listIconItem;
    return index >= 0 && index < static_cast<int>(icons.size()) ? icons[static_cast<size_t>(index)] : nullptr;
}

// The name matters later: the Remove methods pass the same strings to RemoveModelUseItem, so a
// name changed here must be changed there too.
void HeroController::WearModel(const Handle<GameObject>& model, const char* name) {
    Modules::SetModelUseItem(transform(), codeBody, model.get(), name, true);
}

// pointXItems matters only to the cases that start a flight, trampoline, balloon or bonus road,
// and useBuy only to scoreBooster.
void HeroController::RunFunctionItem(TypeItems codeItem, float pointXItems, bool useBuy) {
    switch (codeItem) {
        case TypeItems::coin: Modules::AddCoinPlayer(); break;
        case TypeItems::key: Modules::totalKey += 1; break;
        case TypeItems::sneaker:
            // The flag is tested before it is set, so a second pair picked up while the first is
            // active doesn't put the models on again. The timer panel is still requested for each
            // pick-up.
            if (!Modules::usePower) {
                WearModel(Modules::itemShoeLeft, "ShoeLeft");
                WearModel(Modules::itemShoeRight, "ShoeRight");
            }
            Modules::usePower = true;
            Modules::SetPanelShowItem(codeItem, ItemIcon(kIconPower));
            break;
        case TypeItems::magnet:
            if (!Modules::useMagnet) WearModel(Modules::itemMagnet, "Magnet");
            Modules::useMagnet = true;
            Modules::SetPanelShowItem(codeItem, ItemIcon(kIconMagnet));
            SetAniAddMagnet();
            break;
        case TypeItems::xpoint:
            // The first pick-up doubles the multiplier and remembers how much it added. At x3,
            // numberXpoint becomes 3 and the multiplier 6. Another pick-up while active adds
            // nothing, or the single subtraction in RemoveXPointItem would no longer undo it.
            if (!Modules::useXPoint) {
                Modules::numberXpoint = Modules::xPointPlayer;
                AddXPoint(Modules::numberXpoint);
            }
            Modules::useXPoint = true;
            Modules::SetPanelShowItem(codeItem, ItemIcon(kIconXPoint));
            break;
        case TypeItems::hoverboard: AddCapped(Modules::totalSkis, Modules::maxHoverboard); break;
        // With useBuy the booster takes effect now and raises the multiplier by 1. Otherwise it
        // goes into the stock, up to its cap.
        case TypeItems::scoreBooster:
            if (useBuy) AddXPoint(1);
            else AddCapped(Modules::totalScoreBooster, Modules::maxScorebooster);
            break;
        case TypeItems::headStart: AddCapped(Modules::totalHeadStart, Modules::maxHeadstart); break;
        case TypeItems::mysteryBox: Modules::totalMysteryBox += 1; break;
        case TypeItems::missions: CountMissionItem(); break;
        case TypeItems::challenge: CountChallengeLetter(); break;
        case TypeItems::jetpack:
        case TypeItems::hoverbike: StartFlight(codeItem, pointXItems); break;
        case TypeItems::trampoline: StartTrampoline(pointXItems); break;
        case TypeItems::balloon: StartBalloon(pointXItems); break;
        case TypeItems::roadBonus: StartBonusRoad(pointXItems); break;
        case TypeItems::boxBonus: EatBonusBox(); break;
        case TypeItems::nextGate:
        case TypeItems::startTunner:
        case TypeItems::endTunner: break;  // the trigger itself did the work
    }
}

// The multiplier changes at once, but its label waits until the popup time is over. UpdateXPoint
// reads the total when it runs, so two additions close together both end with the final number on
// the label.
void HeroController::AddXPoint(int amount) {
    Modules::xPointPlayer += amount;
    Modules::ShowPanelEffectAddPoint(amount, glm::vec3(0.0f), Modules::containEffectAddPoint.get(), kPopupSeconds);
    Invoke("UpdateXPoint", kPopupSeconds);
}

void HeroController::UpdateXPoint() {
    SetLabelText(Modules::textXPointPlay.get(), "x" + std::to_string(Modules::xPointPlayer));
}

// Goes through all children and removes each panel of this effect, not just the first. Children
// without a PanelShowUseItem are passed over.
void HeroController::RemoveProgress(TypeItems codeItem) {
    const GameObject* column = Modules::containMesItems.get();
    if (!column) return;
    for (Transform* child : column->transform()->children())
        if (auto* panel = child->gameObject()->GetComponent<PanelShowUseItem>(); panel && panel->codeItemNow == codeItem)
            panel->RemovePanel(true);
}

// The old flag is kept before it is cleared, so the animation changes back only if a board was
// really in use. The model removal and ResetDown run in either case.
void HeroController::RemoveSkisItem(bool setAni) {
    const bool wasOn = Modules::useSkis;
    Modules::useSkis = false;
    Modules::RemoveModelUseItem(transform(), "Skis");
    skisNow = nullptr;
    if (setAni && wasOn) SetAniRemoveSkis();
    ResetDown(false, false);
}

void HeroController::RemovePowerItem() {
    Modules::usePower = false;
    Modules::RemoveModelUseItem(transform(), "ShoeLeft");
    Modules::RemoveModelUseItem(transform(), "ShoeRight");
}

// As with the board, wasOn must be read before the flag is cleared, or SetAniRemoveMagnet would
// never run.
void HeroController::RemoveMagnetItem(bool setAni) {
    const bool wasOn = Modules::useMagnet;
    Modules::useMagnet = false;
    Modules::RemoveModelUseItem(transform(), "Magnet");
    if (setAni && wasOn) SetAniRemoveMagnet();
}

void HeroController::RemoveXPointItem() {
    // Subtracts the stored amount rather than halving, so points added meanwhile survive: 3
    // doubled to 6, plus 1 from a booster, is 7, and 7 less 3 leaves 4. The flag makes a second
    // call subtract nothing.
    if (Modules::useXPoint) {
        Modules::xPointPlayer -= Modules::numberXpoint;
        UpdateXPoint();
    }
    Modules::useXPoint = false;
}

namespace {
// A mission or a challenge in use, as its completion changes it.
struct Goal {
    // The references write straight through to the Modules fields, so Complete changes the real
    // state and not a copy.
    bool& isNew;
    std::string& use;
    std::string& old;
    void (*saveOld)();
    void (*save)();
    const Handle<GameObject>& notice;
    // These two are copied when the Goal is built, unlike the references above.
    int indexBonus;
    int totalBonus;
    const char* name;  // for the record of rewards
};

// The goal is reached: it becomes the old one, its notice goes and its
// reward is granted.
void Complete(const Goal& g) {
    // The order matters: the record and the old goal both read g.use, so it may be cleared only
    // after them. Each save follows the change it has to store.
    g.isNew = false;
    GoalRecord::Paid(g.name, g.use, g.indexBonus, g.totalBonus);
    g.old = g.use;
    g.saveOld();
    g.use.clear();
    g.save();
    if (GameObject* notice = g.notice.get()) notice->SetActive(false);
    Modules::BonusMissionsChallenge(g.indexBonus, "", g.totalBonus, glm::vec3(0.0f));
}

// Shows the notice of a goal in use; false when none is in use.
bool ShowNotice(const Goal& g) {
    // Also false when the notice object is missing, so a caller doesn't schedule hiding something
    // that was never shown.
    GameObject* notice = g.notice.get();
    if (g.use.empty() || !notice) return false;
    notice->SetActive(true);
    return true;
}
}  // namespace

void HeroController::CountMissionItem() {
    // The values are matched to the Goal fields by position, so this list must keep the order of
    // the struct.
    const Goal mission{Modules::newMissions,          Modules::dataMissionsUse,      Modules::dataMissionsOld,
                       &Modules::SaveDataMissionsOld, &Modules::SaveDataMissions,    Modules::panelMissions,
                       Modules::indexBonusMissions,   Modules::totalBonusMissions,   "mission"};
    Modules::runItemMissions += 1;
    // Tested for equality, so the reward is paid once, on reaching the total. With a total of 3,
    // the third item completes the mission; a fourth goes to the other branch, which does nothing
    // while no mission is in use.
    if (Modules::runItemMissions == Modules::totalItemMissions) {
        Complete(mission);
    } else if (!Modules::dataMissionsUse.empty()) {
        Modules::UpdateValueMissions();
        ShowNotice(mission);
    }
}

void HeroController::CountChallengeLetter() {
    auto& letters = Modules::listTextColect;
    // The number of letters held is the index of the next one wanted. With two held, only index 2
    // is accepted, and picking up index 1 again is ignored.
    if (indexChallenge != static_cast<int>(letters.size())) return;  // out of order
    letters.push_back(valueChallenge);
    const Goal challenge{Modules::newChallenge,          Modules::dataChallengeUse,   Modules::dataChallengeOld,
                         &Modules::SaveDataChallengeOld, &Modules::SaveDataChallenge, Modules::panelChallenge,
                         Modules::indexBonusChallenge,   Modules::totalBonusChallenge, "challenge"};
    // Compared after the new letter is added, so the last required letter itself completes the
    // challenge.
    if (letters.size() == Modules::listTextRequire.size()) {
        Complete(challenge);
    } else if (!Modules::dataChallengeUse.empty()) {
        Modules::UpdateValueChallenge();
        if (ShowNotice(challenge)) ScheduleHideChallenge();
    }
}

}  // namespace rw

// HeroController: the first-run guide steps that the moves and the head-start
// button advance, the end of the guide, and riding a board from stock.
#include "engine/core/transform.h"
#include "game/hero/guide_panel.h"
#include "game/hero/hero_controller.h"
#include "game/missions/goal_notices.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

namespace rw {

namespace {
// Steps 0 to 3 are the moves that AdvanceGuide handles. The last of them leaves stepGuide at 4,
// which UseSkis waits for, and 5 is waited for by GuideHeadStartTap.
constexpr int kStepBoard = 4;
constexpr int kStepHeadStart = 5;
constexpr float kGuideEndDelay = 1.0f;

// The text is held by address, so a step shows whatever the AllLanguages list holds when the step
// is reached, not what it held when the table was built.
struct GuideStep {
    const std::vector<std::string>* text;
    float arrowAngle;  // about the screen axis; negative hides the arrow
};

// What each step (0..3) shows once its move is made.
const GuideStep& StepAfter(int step) {
    static const GuideStep kSteps[] = {
        {&AllLanguages::playSwipeRight, 180.0f},
        {&AllLanguages::playSwipeUp, 270.0f},
        {&AllLanguages::playSwipeDown, 90.0f},
        {&AllLanguages::playUseHoverboard, -1.0f},
    };
    // The index isn't checked, so step must be 0 to 3. Steps 4 and 5 have no entry here and must
    // not be passed in.
    return kSteps[step];
}
}  // namespace

// A move counts only while the guide is on and waiting for exactly that step, so repeated or early
// moves change nothing. With stepGuide at 1, AdvanceGuide(1) takes entry 1, sets stepGuide to 2
// and shows playSwipeDown with the arrow at 90 degrees.
void HeroController::AdvanceGuide(int step) {
    if (Modules::gameGuide != "YES" || Modules::stepGuide != step) return;
    const GuideStep& next = StepAfter(step);
    Modules::stepGuide = step + 1;
    SetGuideText(*next.text);
    if (GameObject* arrow = GuidePart("ArrowGuide")) {
        // Entry 3 has the angle -1, so the arrow is hidden and its rotation is left as it was. An
        // angle of 0 would still show it.
        arrow->SetActive(next.arrowAngle >= 0.0f);
        if (next.arrowAngle >= 0.0f) arrow->transform()->SetLocalEulerAngles({0.0f, 0.0f, next.arrowAngle});
    }
}

// Returns true when the guide used up the tap, and false when the tap has nothing to do with the
// guide.
bool HeroController::GuideHeadStartTap() {
    if (Modules::gameGuide != "YES" || Modules::stepGuide != kStepHeadStart) return false;
    Modules::stepGuide = kStepHeadStart + 1;
    if (GameObject* icon = GuidePart("IconItemBuy")) icon->SetActive(false);
    EndGuide();
    return true;
}

// The flag is set before the save so that the finished state is what gets stored. The panel stays
// up with the closing text until RemoveGuide hides it.
void HeroController::EndGuide() {
    SetGuideText(AllLanguages::playBeginMove);
    Modules::gameGuide = "NO";
    Modules::SaveGameGuide();
}

void HeroController::RemoveGuide() {
    if (GameObject* panel = Modules::panelGameGuide.get()) panel->SetActive(false);
    ShowMissionsChallenge();
}

void HeroController::UseSkis() {
    // Every refusal comes before any change, so a refused call costs no board and doesn't move the
    // guide.
    if (Modules::statusGame != StatusGame::play || Modules::useBonus || !CheckAniAllowSkis() ||
        Modules::totalSkis < 1)
        return;
    // The first board ride moves the guide from step 4 to 5. With no head start in stock step 5 is
    // skipped: the guide ends at once and its panel goes after kGuideEndDelay.
    if (Modules::gameGuide == "YES" && Modules::stepGuide == kStepBoard) {
        Modules::stepGuide = kStepHeadStart;
        if (Modules::totalHeadStart < 1) {
            EndGuide();
            Invoke("RemoveGuide", kGuideEndDelay);
        } else {
            Modules::SetAllowHoverbike(true);
            SetGuideText(AllLanguages::playUseHoverbike);
            if (GameObject* icon = GuidePart("IconItemBuy")) icon->SetActive(true);
        }
    }
    // This must follow the block above, which has just turned step 4 into 5 or switched the guide
    // off. What it still stops is a board used during steps 0 to 3.
    if (Modules::gameGuide == "YES" && Modules::stepGuide != kStepHeadStart) return;
    Modules::PlayAudioClipFree(Modules::audioUpSkis, false);
    Modules::SetPanelShowItem(TypeItems::hoverboard, ItemIcon(0));  // shows the boards left after this one
    Modules::useSkis = true;
    // The check for fewer than 1 at the top keeps this from going below zero.
    Modules::totalSkis -= 1;
    Modules::SaveSkis();
    skisNow = Modules::SetModelUseItem(transform(), codeBody, mySkis.get(), "Skis", true);
    // The form changes before a clip is called because the fallback call passes typeAniRun. Forms
    // other than these two are kept.
    if (typeAniRun == TypeAniRun::runNormal) typeAniRun = TypeAniRun::runSkis;
    else if (typeAniRun == TypeAniRun::runMagnet) typeAniRun = TypeAniRun::runSkisMagnet;
    // A hero with no aniCallSkis clip goes straight to the run clip of the new form.
    if (!aniCallSkis.empty()) CallAniNew(aniCallSkis, TypeAniRun::callSkis, false, 1.0f, 0.0f, -1.0f);
    else CallAniNew(RunClip(), typeAniRun, false, 1.0f, 0.0f, -1.0f);
    ResetDown(false, false);
}

}  // namespace rw

/*
 * Fits the shared box flow to missions and challenges. Each constant ties GoalBoxController to one
 * set of Modules fields, functions and texts, and each controller passes its own to the base. The
 * base calls SetValueContent with the definition in use or an accepted reply, and the override
 * writes its fields into the labels and icons.
 */
#include "game/missions/missions_controller.h"

#include "game/missions/goal_fields.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"
#include "protocol/goal_protocol.h"

namespace rw {

namespace {
// Members are filled by position, so swapping use, offered and old, or two of the texts, would
// still compile. The Modules strings and flags are held by reference, so the box sees later
// changes to them.
const GoalBoxKind kMissions{Modules::dataMissionsUse,   Modules::dataMissionsNew,    Modules::dataMissionsOld,
                            Modules::newMissions,       Modules::autoGetMissions,    &Modules::SaveDataMissions,
                            &Modules::ResetMissions,    Modules::linkGetMissions,    rwproto::kMissionsTable,
                            rwproto::kMissionFields,    AllLanguages::menuMissions,  AllLanguages::menuTitleMissions,
                            AllLanguages::menuNoteMissions, AllLanguages::menuNoMissions};
const GoalBoxKind kChallenge{Modules::dataChallengeUse,   Modules::dataChallengeNew,     Modules::dataChallengeOld,
                             Modules::newChallenge,       Modules::autoGetChallenge,     &Modules::SaveDataChallenge,
                             &Modules::ResetChallenge,    Modules::linkGetChallenge,     rwproto::kChallengeTable,
                             rwproto::kChallengeFields,   AllLanguages::menuChallenge,   AllLanguages::menuTitleChallenge,
                             AllLanguages::menuNoteChallenge, AllLanguages::menuNoChallenge};

// A null icon keeps the previous sprite.
void SetIcon(const Handle<Image>& image, const SpritePtr& icon) {
    if (Image* i = image.get(); i && icon) i->SetSprite(icon);
}
void SetText(const Handle<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}
}  // namespace

// The base keeps a reference to the constant, which therefore has to outlive the component.
MissionsController::MissionsController() : GoalBoxController(kMissions) {}
ChallengeController::ChallengeController() : GoalBoxController(kChallenge) {}

// With 1, 20, 0 and 500 in fields 2 to 5, it shows the icon of listMissions[1], "x20",
// listIconBonus[0] and "x500". An index out of range leaves the old icon, but the number is still
// written.
void MissionsController::SetValueContent(const std::string& dataString) {
    const GoalFields f(dataString);
    const int kind = Modules::IntParseFast(f[2]);
    if (kind >= 0 && kind < static_cast<int>(Modules::listMissions.size())) SetIcon(iconRequire, Modules::listMissions[kind].icon);
    SetText(numRequire, "x" + f[3]);
    const int reward = Modules::IntParseFast(f[4]);
    if (reward >= 0 && reward < static_cast<int>(Modules::listIconBonus.size())) SetIcon(iconResult, Modules::listIconBonus[reward]);
    SetText(numResult, "x" + f[5]);
}

void ChallengeController::SetValueContent(const std::string& dataString) {
    // Only field 2 is shown; a missing one would read as empty text.
    SetText(textValueText, GoalFields(dataString)[2]);
}

void MissionsController::Reflect(Reflector& r) {
    // Without this call the shared fields and methods, StartShowMessage among them, would not be
    // registered.
    GoalBoxController::Reflect(r);
    r.Field("iconRequire", iconRequire);
    r.Field("iconResult", iconResult);
    r.Field("numRequire", numRequire);
    r.Field("numResult", numResult);
    r.Method("GetNewMissions", &MissionsController::GetNewMissions);
    r.Method("GetValueMissions", &MissionsController::GetValueMissions);
    r.Method("SetValueContent", &MissionsController::SetValueContent);
}

void ChallengeController::Reflect(Reflector& r) {
    GoalBoxController::Reflect(r);
    r.Field("textValueText", textValueText);
    r.Method("GetNewChallenge", &ChallengeController::GetNewChallenge);
    r.Method("GetValueChallenge", &ChallengeController::GetValueChallenge);
    r.Method("SetValueContent", &ChallengeController::SetValueContent);
}

}  // namespace rw

#pragma once
// The missions box (on the root of MissionsBox) and the challenge box (on the root
// of ChallengeBox): the shared box flow of GoalBoxController under each box's own
// names, and what each box shows of a definition.
#include "game/missions/goal_box.h"

namespace rw {

class MissionsController final : public GoalBoxController {
    RW_COMPONENT(MissionsController)

public:
    Handle<Image> iconRequire, iconResult;
    Handle<Text> numRequire, numResult;

    MissionsController();
    void GetNewMissions() { Take(); }
    void GetValueMissions() { StartFetch(); }
    // The item kind's icon and "x" + count, the reward's icon and "x" + amount.
    void SetValueContent(const std::string& dataString) override;
    void Reflect(Reflector& r) override;
};

class ChallengeController final : public GoalBoxController {
    RW_COMPONENT(ChallengeController)

public:
    Handle<Text> textValueText;

    ChallengeController();
    void GetNewChallenge() { Take(); }
    void GetValueChallenge() { StartFetch(); }
    // The word only; the box shows no reward.
    void SetValueContent(const std::string& dataString) override;
    void Reflect(Reflector& r) override;
};

}  // namespace rw

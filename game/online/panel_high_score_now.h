#pragma once
// The score-to-beat panel of an ordinary run: the next opponent's picture,
// name and the points still missing. It publishes itself as
// Modules::panelHighScoreNow (its text "TextGap" as Modules::textHighScore)
// and sets itself up once the run plays: it waits a few seconds for the
// opponents being gathered, then shows the first target (the last opponent
// of the list, or the player's own best when the list is empty). The race
// itself, target after target, is the terrain sequencer's per-frame step.
//
// The main page calls, by name on Modules::panelHighScoreNow:
//   "StartCheckAvatarEnemy" when the run enters the play state (the first
//   check follows 1.0 s later), or "CheckAvatarEnemy" itself on its own timer.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/texture.h"

namespace rw {

class PanelHighScoreNow final : public Component {
    RW_COMPONENT(PanelHighScoreNow)

public:
    // Seconds from the play state to the first check, and between checks.
    static constexpr float kCheckSeconds = 1.0f;

    int Runtime = 0;   // checks made without opponents
    int maxTime = 5;   // further checks before racing the own best
    Handle<GameObject> textGap;  // the points still missing

    void Awake() override;
    // Starts the checks: the first one kCheckSeconds from now.
    void StartCheckAvatarEnemy();
    // Waits (up to maxTime further checks) for opponents, then sets up.
    void CheckAvatarEnemy();
    // Shows the panel (or the live view of a live race) with its first target.
    void UpdateAvatarEnemy();
    // Downloads a picture into the panel's "Avatar".
    void LoadImage(const std::string& url);
    // Opponents came after the panel was set up to race the own best (a slow
    // server): the panel starts again with them, so that the run races them.
    void OpponentsArrived();
    void Reflect(Reflector& r) override;

    // One target passed: who, at which score, when (game seconds).
    struct Overtaking {
        std::string name;
        float score = 0;
        float time = 0;
    };
    // Every target passed since the program started, in order.
    inline static std::vector<Overtaking> overtaken = [] {
        std::vector<Overtaking> v;
        v.reserve(256);  // room for many runs' overtakings from the start
        return v;
    }();
    static void NoteOvertaking(const std::string& name, float score);

    // The "ghost" section of the state dump: the opponents left, the target,
    // whether the panel is shown and what it shows.
    static nlohmann::json DumpState();

private:
    std::vector<TexturePtr> pictures_;  // the downloaded picture
    bool setUp_ = false;       // this run's panel has been set up
    bool ownBest_ = false;     // ... to race the own best
};

}  // namespace rw

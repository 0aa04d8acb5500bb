#pragma once
// The pursuer who chases the hero. It runs behind the hero at one of two
// depths, near (shown) or far (hidden), moving between them when
// Modules::distanceEnemy changes, and copies the hero's sideways and vertical
// movement and its action a fixed number of physics steps later. It never
// decides anything about the run: the hero's stumbles and crashes set the
// distance, the pursuer only shows it. Its definition is split by concern:
//   enemy_controller.cpp  restart, placing, showing, recording, per-frame driver
//   enemy_near_far.cpp    the moves between the near and far depths
//   enemy_animation.cpp   the clip of each action and of the end of a run
//   enemy_reflect.cpp     field and method list, state dump section
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/hero/status_hero.h"

namespace rw {

class HeroController;

class EnemyController final : public Component {
    RW_COMPONENT(EnemyController)

public:
    Handle<Animation> aniEnemy;
    // Clip names of aniEnemy.
    std::string aniRun, aniJump, aniFall, aniStan, aniAttack, aniIdleStart;
    float numEditSpeed = 0.75f;  // factor on every clip's speed
    StatusHero mesRunAniNow = StatusHero::run;  // the hero's action to show now
    StatusHero mesRunAniOld = StatusHero::run;  // the action shown last
    glm::vec3 detalPoint{0.0f};  // hero position minus own position at restart
    int timeDelayFollow = 10;    // physics steps between the hero's move and the copy
    bool playAudio = true;
    std::vector<glm::vec3> stepHero;   // recorded hero positions, oldest first
    std::vector<StatusHero> aniHero;   // recorded hero actions, oldest first
    int speedMoveNearFar = 15;  // depth speed per unit of Modules::speedGame
    float pointZNear = -3.0f;
    float pointZFar = -15.0f;
    float pointX = 0.0f;  // lateral position at restart
    int oldDistanceEnemy = 1;
    bool mesMoveNearFar = false;
    bool overGame = false;  // the end-of-run clip has been chosen
    Handle<HeroController> myHero;
    glm::vec3 pointNewEnemy{0.0f};  // target of the copied movement (x and y used)
    float speedMove = 1.0f;
    float pointFinalMove = 1.0f;  // depth being moved to
    int sightCheckMove = 1;       // 1 towards near, -1 towards far

    // The pursuer of the scene (on Modules::mainEnemy), or null.
    static EnemyController* Main();
    // The "enemy" section of the state dump.
    static void AddDumpSection();

    // Prepares a run: placed at its depth for the current distance, behind
    // the hero, recording from empty; unless firstStart, running.
    void ReStart(bool firstStart);
    // Jumps to the near (distance below 2) or far depth at once, at the
    // hero's height and, with newPointX, at pointX; shown only when near.
    void SetNearFarPoint(bool newPointX);
    // Shows or hides every direct child (the model); showing does nothing
    // while the bonus road runs.
    void ShowMesh();
    void HideMesh();
    // Plays a clip as the hero's action `typeAni`.
    void CallAniNew(const std::string& clip, StatusHero typeAni, bool loopAni, float speedMore,
                    float speedAdd, float maxSpeed);
    // Plays a menu pose; returns its length divided by the speed.
    float CallAniMenu(const std::string& clip, float speedAni);
    // Starts the move to the depth of oldDistanceEnemy, with its sound.
    void MoveNearFarFollow();
    // Advances that move by one frame.
    void RunMoveNearFarFollow();

    // Whether every direct child is shown (a childless pursuer counts as hidden).
    bool MeshShown() const;
    // The clip started last and whether it is still playing (state dump).
    const std::string& ClipNow() const { return aniNow_; }
    bool ClipPlaying() const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void Reflect(Reflector& r) override;

private:
    // Recording and following run only in a run (not on the menu, in the
    // opening, paused or with the clock stopped).
    static bool Following();
    void SetMeshActive(bool on) const;
    // The end-of-run clip for the hero's fall, once.
    void ChooseEndClip();
    // The clip of an action: fall and jump once, run looping; others none.
    void ShowAction(StatusHero action);
    void PlayRun();

    std::string aniNow_;  // name of the clip started last
};

}  // namespace rw

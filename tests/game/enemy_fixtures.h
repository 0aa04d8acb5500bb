#pragma once
// A pursuer behind the hero of a hero test scene: a model child and a shadow
// child, short test clips, two emitters for its sounds and the game's own
// near and far sounds.
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "game/hero/enemy_controller.h"
#include "tests/game/hero_fixtures.h"

namespace rwtest {

// A component that notes the hero's height at every physics step of a run,
// as the pursuer's own record does.
class HeroStepLog final : public rw::Component {
    RW_COMPONENT(HeroStepLog)

public:
    std::vector<float> heights;
    void FixedUpdate() override {
        if (rw::Modules::statusGame == rw::StatusGame::play)
            heights.push_back(rw::Modules::mainCharacter->transform()->position().y);
    }
};

template <class Scene>
struct PursuedScene : Scene {
    static constexpr float kNear = -2.0f;
    static constexpr float kFar = -14.0f;
    static constexpr float kClip = 0.5f;

    rw::GameObject* enemyObject = nullptr;
    rw::EnemyController* enemy = nullptr;
    rw::Animation* clips = nullptr;
    std::vector<rw::AudioSource*> emitters;

    PursuedScene() {
        rw::Engine& e = this->engine;
        enemyObject = e.CreateObject("Enemy");
        enemyObject->transform()->SetPosition({0, 0, kNear});
        for (const char* part : {"Model", "Shadow"})
            e.CreateObject(part)->transform()->SetParent(enemyObject->transform(), false);
        clips = enemyObject->AddComponent<rw::Animation>();
        clips->playAutomatically = false;
        for (const char* clip : {"idle", "run", "jump", "fall", "stand", "attack"})
            clips->AddClip(EmptyClip(clip, kClip), clip);
        enemy = enemyObject->AddComponent<rw::EnemyController>();
        enemy->aniEnemy = clips;
        enemy->aniIdleStart = "idle";
        enemy->aniRun = "run";
        enemy->aniJump = "jump";
        enemy->aniFall = "fall";
        enemy->aniStan = "stand";
        enemy->aniAttack = "attack";
        enemy->pointZNear = kNear;
        enemy->pointZFar = kFar;
        rw::Modules::mainEnemy = enemyObject;
        rw::GameObject* pool = e.CreateObject("Emitters");
        for (int i = 0; i < 2; ++i) {
            auto* s = pool->AddComponent<rw::AudioSource>();
            s->playOnAwake = false;
            emitters.push_back(s);
            rw::Modules::audioSource.emplace_back(s);
        }
        rw::Modules::audioPoNear = rw::SoundLibrary::Get("pursuer_near");
        rw::Modules::audioPoFar = rw::SoundLibrary::Get("pursuer_far");
        this->Step();  // the pursuer starts with its menu pose
        enemy->ReStart(false);
    }

    float z() const { return enemyObject->transform()->position().z; }
    glm::vec3 enemyPos() const { return enemyObject->transform()->position(); }
    bool Shown() const { return enemy->MeshShown(); }
    // The sound now playing on an emitter, or null.
    std::shared_ptr<const rw::AudioClip> Sound() const {
        for (rw::AudioSource* s : emitters)
            if (s->isPlaying()) return s->clip();
        return nullptr;
    }
    void StopSounds() {
        for (rw::AudioSource* s : emitters) s->Stop();
    }
};

}  // namespace rwtest

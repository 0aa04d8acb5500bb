/*
 * Drives loading as a chain of delayed calls, each step scheduling the next. CallStart publishes
 * both pools in Modules, CallRun starts the terrain pool, and CheckProgress reschedules itself
 * until the pool reports completion. It then starts the closing transition and leaves time for it
 * before NextScene. Pool looks the terrain pool up through Modules, so CallStart has to come
 * first.
 */
#include "game/world/load_controller.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/image.h"
#include "game/state/modules.h"
#include "game/world/create_pool_terrains.h"

namespace rw {

namespace {
constexpr float kRunDelay = 1.0f;
constexpr float kPollInterval = 0.02f;
constexpr float kCloseTime = 1.2f;

// Null when the object is gone or lacks the component; both callers handle that.
CreatePoolTerrains* Pool() {
    GameObject* go = Modules::poolTerrains.get();
    return go ? go->GetComponent<CreatePoolTerrains>() : nullptr;
}
}  // namespace

void LoadController::Start() {
    if (startOnLoad) CallStart();
}

void LoadController::CallStart() {
    Modules::poolTerrains = poolTerrains;
    Modules::poolOthers = poolOthers;
    for (GameObject* pool : {poolTerrains.get(), poolOthers.get()})
        if (pool) Engine::Current().DontDestroyOnLoad(pool);
    // The names given to Invoke match those registered in Reflect, so a renamed method has to
    // change in both places.
    Invoke("CallRun", kRunDelay);
}

void LoadController::CallRun() {
    if (CreatePoolTerrains* pool = Pool()) pool->CallStart();
    Invoke("CheckProgress", kPollInterval);
}

void LoadController::CheckProgress() {
    CreatePoolTerrains* pool = Pool();
    // A missing pool counts as finished, so the scene change still happens instead of polling
    // forever.
    const float p = pool ? pool->GetPercent() : 1.0f;
    if (Image* bar = imgProgress.get()) {
        bar->fillAmount = p;
        // The clamp keeps the colour between its two ends whatever the pool reports. At p 0.25 it
        // is a quarter of the way from colorStart to colorEnd.
        bar->color = colorStart + (colorEnd - colorStart) * std::clamp(p, 0.0f, 1.0f);
    }
    if (p < 1.0f) {
        Invoke("CheckProgress", kPollInterval);
        return;
    }
    if (GameObject* panel = effectPanel.get()) {
        panel->SetActive(true);
        // The panel's own closing call where it has one, else its animator's trigger.
        if (!panel->SendMessage("CallClose"))
            if (auto* animator = panel->GetComponent<Animator>()) animator->SetTrigger("TriClose");
    }
    // The wait applies with or without a panel.
    Invoke("NextScene", kCloseTime);
}

void LoadController::NextScene() {
    // Drops calls still pending on this component before the scene changes.
    CancelInvoke();
    SceneManager::LoadScene(nameSceneLoad);
}

void LoadController::Reflect(Reflector& r) {
    r.Field("nameSceneLoad", nameSceneLoad);
    r.Field("poolTerrains", poolTerrains);
    r.Field("poolOthers", poolOthers);
    r.Field("imgProgress", imgProgress);
    r.Field("colorStart", colorStart);
    r.Field("colorEnd", colorEnd);
    r.Field("effectPanel", effectPanel);
    r.Field("startOnLoad", startOnLoad);
    r.Method("CallStart", &LoadController::CallStart);
    r.Method("CallRun", &LoadController::CallRun);
    r.Method("CheckProgress", &LoadController::CheckProgress);
    r.Method("NextScene", &LoadController::NextScene);
}

void RegisterLoadController() { ComponentRegistry::Register<LoadController>(); }

}  // namespace rw

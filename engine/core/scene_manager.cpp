/*
 * Keeps a builder function per scene name and queues the chosen one for the start of a frame, so
 * the running frame's objects are not cleared midway. Registering a name again replaces its
 * builder.
 */
#include "engine/core/scene_manager.h"

#include <cstdio>

#include "engine/core/content.h"

namespace rw {

void SceneManager::Register(const std::string& name, std::function<void()> build) {
    Get().scenes_[name] = std::move(build);
}

void SceneManager::RegisterFile(const std::string& name, const std::string& relPath) {
    Register(name, [relPath] { Content::LoadSceneObjects(relPath); });
}

bool SceneManager::IsRegistered(const std::string& name) { return Get().scenes_.count(name) > 0; }

bool SceneManager::LoadScene(const std::string& name) {
    auto it = Get().scenes_.find(name);
    if (it == Get().scenes_.end()) {
        std::fprintf(stderr, "LoadScene: no scene named %s\n", name.c_str());
        return false;
    }
    // Captures copies, so registering the name again leaves a queued load unchanged. The name is
    // set before building, so the builder already sees it as active.
    Engine::Current().AtFrameStart([name, build = it->second] {
        Engine::Current().ClearScene();
        Get().active_ = name;
        build();
    });
    return true;
}

const std::string& SceneManager::activeScene() { return Get().active_; }

}  // namespace rw

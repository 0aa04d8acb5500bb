#pragma once
// Scenes by name. Loading replaces the current scene at the start of the next
// frame; objects marked to survive a scene change stay.
#include <functional>
#include <map>
#include <string>

#include "engine/core/engine.h"

namespace rw {

class SceneManager : public EngineSystem {
public:
    // A scene made by code, or one read from a scene file under the content folder.
    static void Register(const std::string& name, std::function<void()> build);
    static void RegisterFile(const std::string& name, const std::string& relPath);
    static bool IsRegistered(const std::string& name);
    // False (and nothing changes) when no scene has that name.
    static bool LoadScene(const std::string& name);
    // Name of the scene loaded last; empty before the first load.
    static const std::string& activeScene();

private:
    static SceneManager& Get() { return Engine::Current().GetSystem<SceneManager>(); }
    std::map<std::string, std::function<void()>> scenes_;
    std::string active_;
};

}  // namespace rw

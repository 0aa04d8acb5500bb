#pragma once
// The state dump written at exit: {"frame", "time", then one section per
// subsystem}. Each subsystem registers a section that builds its JSON.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace rw {

class StateDump : public EngineSystem {
public:
    static void AddSection(const std::string& name, std::function<nlohmann::json()> build);
    static nlohmann::json Build();
    // Writes the dump; false when the file cannot be written.
    static bool Write(const std::string& path);

    // Every listed field of a component, by name.
    static nlohmann::json Fields(Component& c);
    // An object, its placement, components and children.
    static nlohmann::json Tree(const GameObject& go);

private:
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> sections_;
};

}  // namespace rw

#pragma once
// The hero and board templates in catalogue order, published as
// Modules::listHeroUse and Modules::listSkisUse when the object wakes.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace rw {

class ListCharacterUse final : public Component {
    RW_COMPONENT(ListCharacterUse)

public:
    std::vector<Handle<GameObject>> listHeroUse;
    std::vector<Handle<GameObject>> listSkisUse;

    // The first published hero (board) template of that code, or null.
    static GameObject* FindHero(const std::string& idHero);
    static GameObject* FindSkis(const std::string& idSkis);

    void Awake() override;
    void Reflect(Reflector& r) override;
};

}  // namespace rw

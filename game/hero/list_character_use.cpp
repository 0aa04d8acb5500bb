/*
 * Publishes the hero and board templates to Modules on waking and looks boards up in that
 * published list, so a search made earlier sees only what Modules already held.
 */
#include "game/hero/list_character_use.h"

#include "game/hero/skis_controller.h"
#include "game/state/modules.h"

namespace rw {

GameObject* ListCharacterUse::FindSkis(const std::string& idSkis) {
    for (const auto& h : Modules::listSkisUse) {
        GameObject* board = h.get();
        // Empty handles and objects without a SkisController are passed over.
        const auto* skis = board ? board->GetComponent<SkisController>() : nullptr;
        if (skis && skis->idSkis == idSkis) return board;
    }
    return nullptr;
}

void ListCharacterUse::Awake() {
    Modules::listHeroUse = listHeroUse;
    Modules::listSkisUse = listSkisUse;
}

void ListCharacterUse::Reflect(Reflector& r) {
    r.Field("listHeroUse", listHeroUse);
    r.Field("listSkisUse", listSkisUse);
}

}  // namespace rw

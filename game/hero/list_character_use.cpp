/*
 * Finds hero and board templates by code in the Modules lists, which Awake fills from this
 * object's own lists, so a lookup made earlier sees whatever they held before.
 */
#include "game/hero/list_character_use.h"

#include "game/hero/hero_controller.h"
#include "game/hero/skis_controller.h"
#include "game/state/modules.h"

namespace rw {

namespace {
template <class C, class Code>
GameObject* FindByCode(const std::vector<Handle<GameObject>>& templates, const std::string& code, Code codeOf) {
    // Empty handles and objects lacking the wanted component are skipped. With codes a, b, b, a
    // search for b returns the second entry, so a later duplicate is never reached.
    for (const auto& h : templates) {
        GameObject* go = h.get();
        const C* c = go ? go->GetComponent<C>() : nullptr;
        if (c && codeOf(*c) == code) return go;
    }
    return nullptr;
}
}  // namespace

GameObject* ListCharacterUse::FindHero(const std::string& idHero) {
    return FindByCode<HeroController>(Modules::listHeroUse, idHero, [](const HeroController& h) { return h.idHero; });
}

GameObject* ListCharacterUse::FindSkis(const std::string& idSkis) {
    return FindByCode<SkisController>(Modules::listSkisUse, idSkis, [](const SkisController& s) { return s.idSkis; });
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

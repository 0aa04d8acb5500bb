/*
 * Hands the menu pages, their helpers and the advertising and recording services to two engine
 * tables. Component types go to ComponentRegistry, and static dump functions go to StateDump under
 * a section name. No component is created here and no dump is taken; only types and function
 * pointers are passed on.
 */
#include "game/screens/screens_components.h"

#include "engine/core/component_registry.h"
#include "engine/core/state_dump.h"
#include "game/screens/auto_play.h"
#include "game/screens/check_active_main.h"
#include "game/screens/cooldown_box.h"
#include "game/screens/page_achievement.h"
#include "game/screens/page_construct_hero.h"
#include "game/screens/page_high_score.h"
#include "game/screens/page_main_game.h"
#include "game/screens/page_open_mystery_box.h"
#include "game/screens/run_effect_panel.h"
#include "game/shop/change_image_click.h"
#include "game/services/ads_controller.h"
#include "game/services/advert_panel.h"
#include "game/services/recorder.h"

namespace rw {

// A component type that content files are to use needs its own line here.
void RegisterScreensComponents() {
    ComponentRegistry::Register<PageMainGame>();
    ComponentRegistry::Register<CheckActiveMain>();
    ComponentRegistry::Register<AutoPlay>();
    ComponentRegistry::Register<PageOpenMysteryBox>();
    ComponentRegistry::Register<PageAchievement>();
    ComponentRegistry::Register<PageHighScore>();
    ComponentRegistry::Register<RunEffectPanel>();
    ComponentRegistry::Register<PageConstructHero>();
    ComponentRegistry::Register<ChangeImageClick>();
    ComponentRegistry::Register<CooldownKey>();
    ComponentRegistry::Register<CooldownSkis>();
    ComponentRegistry::Register<ADSController>();
    ComponentRegistry::Register<AdvertPanel>();
    ComponentRegistry::Register<Recorder>();
}

// The names are the keys of the dump, so renaming one changes what its readers find.
// PageConstructHero supplies two sections through separate functions, and openBox is null while
// its page does not exist.
void AddScreensDumpSections() {
    StateDump::AddSection("mainScreen", &PageMainGame::DumpState);
    StateDump::AddSection("openBox", &PageOpenMysteryBox::DumpState);
    StateDump::AddSection("results", &PageAchievement::DumpState);
    StateDump::AddSection("ads", &ADSController::DumpState);
    StateDump::AddSection("listCharacterUse", &PageConstructHero::DumpHeroes);
    StateDump::AddSection("listSkisUse", &PageConstructHero::DumpSkis);
    StateDump::AddSection("recorder", &Recorder::DumpState);
}

}  // namespace rw

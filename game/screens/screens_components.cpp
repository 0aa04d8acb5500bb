#include "game/screens/screens_components.h"

#include "engine/core/component_registry.h"
#include "engine/core/state_dump.h"
#include "game/screens/cooldown_box.h"
#include "game/screens/page_open_mystery_box.h"
#include "game/services/ads_controller.h"
#include "game/services/advert_panel.h"
#include "game/services/recorder.h"

namespace rw {

void RegisterScreensComponents() {
    ComponentRegistry::Register<PageOpenMysteryBox>();
    ComponentRegistry::Register<CooldownKey>();
    ComponentRegistry::Register<CooldownSkis>();
    ComponentRegistry::Register<ADSController>();
    ComponentRegistry::Register<AdvertPanel>();
    ComponentRegistry::Register<Recorder>();
}

void AddScreensDumpSections() {
    StateDump::AddSection("openBox", &PageOpenMysteryBox::DumpState);
    StateDump::AddSection("ads", &ADSController::DumpState);
    StateDump::AddSection("recorder", &Recorder::DumpState);
}

}  // namespace rw

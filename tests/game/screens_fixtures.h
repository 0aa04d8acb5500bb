#pragma once
// The shared state the menus' pages and boxes run on: every component known,
// a store in memory, the shared fields at their initial values and the texts
// of every language loaded; all put back at the end.
#include "app/all_components.h"
#include "engine/platform/prefs.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

namespace rwtest {

struct ScreensState {
    ScreensState() {
        rw::RegisterAllComponents();
        rw::Prefs::OpenInMemory();
        rw::Modules::ResetForTests();
        rw::AllLanguages::Load(RW_CONTENT_DIR);
    }
    ~ScreensState() {
        rw::Prefs::Close();
        rw::Modules::ResetForTests();
    }
};

}  // namespace rwtest

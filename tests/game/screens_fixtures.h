#pragma once
// The shared state the menus' pages and boxes run on: every component known,
// a store in memory, the shared fields at their initial values and the texts
// of every language loaded; all put back at the end.
#include <string>
#include <vector>

#include "app/all_components.h"
#include "engine/core/engine.h"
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

// A page container stand-in: notes the calls made on it by name.
class PageLog final : public rw::Component {
    RW_COMPONENT(PageLog)

public:
    std::vector<std::string> calls;
    void CallStart() { calls.push_back("CallStart"); }
    void ResetGame() { calls.push_back("ResetGame"); }
    void Reflect(rw::Reflector& r) override {
        r.Method("CallStart", &PageLog::CallStart);
        r.Method("ResetGame", &PageLog::ResetGame);
    }
};

// A hidden page with a "MainCamera" child that notes its calls, put in `slot`.
inline PageLog* MakeLoggedPage(rw::Engine& engine, const char* name, rw::Handle<rw::GameObject>& slot) {
    rw::GameObject* page = engine.CreateObject(name);
    rw::GameObject* cam = engine.CreateObject("MainCamera");
    cam->transform()->SetParent(page->transform(), false);
    page->SetActive(false);
    slot = page;
    return cam->AddComponent<PageLog>();
}

}  // namespace rwtest

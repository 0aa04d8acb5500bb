#pragma once
// The shared state the menus' pages and boxes run on: every component known,
// a store in memory, the shared fields at their initial values and the texts
// of every language loaded; all put back at the end.
#include <string>
#include <vector>

#include "app/all_components.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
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

// A page stand-in: notes the calls made on it by name.
class PageLog final : public rw::Component {
    RW_COMPONENT(PageLog)

public:
    std::vector<std::string> calls;
    void CallStart() { calls.push_back("CallStart"); }
    void ResetGame() { calls.push_back("ResetGame"); }
    void CheckTapNow() { calls.push_back("CheckTapNow"); }
    void Reflect(rw::Reflector& r) override {
        r.Method("CallStart", &PageLog::CallStart);
        r.Method("ResetGame", &PageLog::ResetGame);
        r.Method("CheckTapNow", &PageLog::CheckTapNow);
    }
};

// A hidden page container `name`, put into `slot`, whose child "MainCamera"
// notes the calls made on the page.
inline PageLog* MakePageStandIn(rw::Engine& engine, const char* name, rw::Handle<rw::GameObject>& slot) {
    rw::GameObject* p = engine.CreateObject(name);
    rw::GameObject* cam = engine.CreateObject("MainCamera");
    cam->transform()->SetParent(p->transform(), false);
    p->SetActive(false);
    slot = p;
    return cam->AddComponent<PageLog>();
}

// The main page's container "MainGame", put into Modules::containMainGame;
// it is the main camera, where messages for the main page go, and its
// stand-in notes them.
inline PageLog* MakeMainPageStandIn(rw::Engine& engine) {
    rw::GameObject* main = engine.CreateObject("MainGame");
    main->SetTag("MainCamera");
    main->AddComponent<rw::Camera>();
    rw::Modules::containMainGame = main;
    return main->AddComponent<PageLog>();
}

}  // namespace rwtest

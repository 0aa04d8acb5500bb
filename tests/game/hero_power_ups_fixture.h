#pragma once
// A running hero with what its power-ups reach for: bones to wear models on,
// the worn-model templates with their attachment tables, the timer-panel
// column with its templates, the multiplier label, the reward notice and a
// camera that follows.
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/hero/camera_controller.h"
#include "game/state/panel_show_use_item.h"
#include "game/world/item_add_hero.h"
#include "tests/game/hero_fixtures.h"

namespace rwtest {

struct PowerUpScene : HeroScene {
    rw::GameObject* column = nullptr;
    rw::GameObject* templates = nullptr;

    PowerUpScene() {
        rw::GameObject* camera = engine.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<rw::Camera>();
        camera->AddComponent<rw::CameraController>();
        for (const char* bone : {"FootL", "FootR", "HandR", "BoneBack", "BoneSkis"}) Child(hero, bone);
        templates = engine.CreateObject("Templates");
        templates->SetActive(false);
        rw::Modules::itemShoeLeft = Worn("ShoeLeftModel", "FootL");
        rw::Modules::itemShoeRight = Worn("ShoeRightModel", "FootR");
        rw::Modules::itemMagnet = Worn("MagnetModel", "HandR");
        rw::Modules::itemRocket = Worn("RocketModel", "BoneBack");
        rw::Modules::itemCable = Worn("CableModel", "BoneSkis");
        ctl->mySkis = Worn("BoardModel", "BoneSkis");
        column = engine.CreateObject("Column");
        rw::Modules::containMesItems = column;
        rw::Modules::panelShowEatItemsLeft = PanelTemplate("Left");
        rw::Modules::panelShowEatItemsRight = PanelTemplate("Right");
        rw::GameObject* label = engine.CreateObject("XPoint");
        label->AddComponent<rw::Text>();
        rw::Modules::textXPointPlay = label;
        rw::GameObject* notice = engine.CreateObject("PanelBonus");
        notice->SetActive(false);
        rw::Modules::panelBonus = notice;
        // Fast climbs, so that flights reach their tops within a test.
        ctl->speedJumpRocket = ctl->speedJumpCable = 10.0f;
        Step();
    }
    rw::GameObject* Child(rw::GameObject* parent, const std::string& name) {
        rw::GameObject* go = engine.CreateObject(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    // A model template worn on `bone` of this hero's body.
    rw::GameObject* Worn(const std::string& name, const std::string& bone) {
        rw::GameObject* model = Child(templates, name);
        rw::SetupItemBody entry;
        entry.codeBody = ctl->codeBody;
        entry.nameBoneAdd = bone;
        model->AddComponent<rw::ItemAddHero>()->setupItem = {entry};
        return model;
    }
    rw::GameObject* PanelTemplate(const std::string& name) {
        rw::GameObject* t = Child(templates, name);
        for (const char* part : {"Icon", "RunTime"}) Child(t, part)->AddComponent<rw::Image>();
        // A glyph per timed kind, named "Item" and the kind's number.
        for (int kind : {2, 3, 4, 6, 7, 11}) Child(rw::Modules::GetChildGameObject(t, "Icon"), "Item" + std::to_string(kind));
        return t;
    }
    // The hero's worn model of that name, or null.
    rw::GameObject* Model(const std::string& name) const { return rw::Modules::GetChildGameObject(hero, name); }
    // The open timer panel of a kind, or null.
    static rw::PanelShowUseItem* Panel(rw::TypeItems kind) { return rw::PanelShowUseItem::FindInColumn(kind); }
    // The names of the glyphs a panel shows.
    static std::vector<std::string> Glyphs(const rw::PanelShowUseItem* panel) {
        std::vector<std::string> out;
        for (rw::Transform* g : rw::Modules::GetChildGameObject(panel->gameObject(), "Icon")->transform()->children())
            if (g->gameObject()->activeSelf()) out.push_back(g->gameObject()->name());
        return out;
    }
    size_t PanelCount() const { return column->transform()->childCount(); }
    void Take(rw::TypeItems kind) { ctl->RunFunctionItem(kind, pos().x, false); }
    // Physics steps of 0.02 s at one frame each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(0.02);
    }
    // Runs until the hero stands on the ground again after a flight.
    double Land(double limit = 20.0) {
        return RunUntil([&] { return ctl->doneJumpHero && !ctl->mesStartJump && !ctl->AnyFlight(); }, limit);
    }
};

}  // namespace rwtest

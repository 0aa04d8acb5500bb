#pragma once
// Builds interface scenes in code and drives the pointer frame by frame.
#include <gtest/gtest.h>

#include <string>

#include "core_fixtures.h"
#include "engine/core/engine.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace rwtest {

struct RectSpec {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 size{100.0f, 100.0f};
    glm::vec2 position{0.0f};
};

class UiFixture : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60.0;

    rw::Engine engine;
    double now = 0;

    void SetUp() override { rw::Input::Reset(480, 800); }
    void TearDown() override { rw::Input::Reset(480, 800); }

    rw::GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        rw::GameObject* go = engine.CreateObject(name);
        go->AddComponent<rw::Canvas>()->sortingOrder = sortingOrder;
        return go;
    }
    rw::GameObject* MakeRect(rw::GameObject* parent, const std::string& name, const RectSpec& s = {}) {
        rw::GameObject* go = engine.CreateObject(name);
        go->transform()->SetParent(parent->transform(), false);
        auto* rt = go->AddComponent<rw::RectTransform>();
        rt->anchorMin = s.anchorMin;
        rt->anchorMax = s.anchorMax;
        rt->pivot = s.pivot;
        rt->sizeDelta = s.size;
        rt->SetAnchoredPosition(s.position);
        return go;
    }
    // A rectangle with a plain-colour image.
    rw::Image* MakeImage(rw::GameObject* parent, const std::string& name, const RectSpec& s = {},
                         glm::vec4 color = glm::vec4(1.0f)) {
        auto* img = MakeRect(parent, name, s)->AddComponent<rw::Image>();
        img->color = color;
        return img;
    }

    // One engine frame, with the input that falls due by then.
    void Frame(double dt = kDt) {
        now += dt;
        rw::Input::BeginFrame(now);
        engine.Tick(dt);
    }
    void Push(rw::InputEventKind kind, glm::vec2 p = glm::vec2(0.0f)) {
        rw::InputEvent e;
        e.time = now + kDt;
        e.kind = kind;
        e.x = p.x;
        e.y = p.y;
        rw::Input::Push(e);
    }
    void Down(glm::vec2 p) {
        Push(rw::InputEventKind::Down, p);
        Frame();
    }
    void Move(glm::vec2 p) {
        Push(rw::InputEventKind::Move, p);
        Frame();
    }
    void Up() {
        Push(rw::InputEventKind::Up);
        Frame();
    }
    void Tap(glm::vec2 p) {
        Down(p);
        Up();
    }
    // The object the pointer would hit at `p` on the current layout.
    rw::GameObject* HitAt(glm::vec2 p) {
        rw::UiSystem::Get().Layout();
        return rw::UiSystem::Get().tree().Raycast(p);
    }
};

// A canvas to build on and a listener object whose Recorder bound methods call.
class UiCanvasFixture : public UiFixture {
protected:
    rw::GameObject* canvas = nullptr;
    Recorder* recorder = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
        recorder = engine.CreateObject("Listener")->AddComponent<Recorder>();
    }
};

}  // namespace rwtest

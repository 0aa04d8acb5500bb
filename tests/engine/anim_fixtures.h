#pragma once
// Clips and a message recorder shared by the animation tests.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_clip.h"
#include "engine/core/engine.h"

namespace rwtest {

// Records every animation message it receives, in order.
class MessageLog final : public rw::Component {
    RW_COMPONENT(MessageLog)

public:
    std::vector<std::string> calls;
    std::vector<int> hits;
    bool activeAtClose = false;

    void Hit(int n) { hits.push_back(n); }
    void DeactiveBox() {
        calls.push_back("DeactiveBox");
        activeAtClose = gameObject()->activeSelf();
    }
    void PlayAudioShow() { calls.push_back("PlayAudioShow"); }
    void Reflect(rw::Reflector& r) override {
        r.Method("Hit", &MessageLog::Hit);
        r.Method("DeactiveBox", &MessageLog::DeactiveBox);
        r.Method("PlayAudioShow", &MessageLog::PlayAudioShow);
    }
};

// A clip moving `path` along x from 0 to `distance` over `length` seconds,
// with an event "Hit(i)" at each of `eventTimes`.
inline std::shared_ptr<rw::AnimationClip> SlideClip(const std::string& name, float length, rw::WrapMode wrap,
                                                    std::vector<float> eventTimes = {},
                                                    const std::string& path = "Arm", float distance = 2.0f) {
    auto c = std::make_shared<rw::AnimationClip>();
    c->name = name;
    c->length = length;
    c->wrapMode = wrap;
    rw::TransformCurve curve;
    curve.path = path;
    curve.position = {{0.0f, glm::vec3(0.0f)}, {length, glm::vec3(distance, 0.0f, 0.0f)}};
    c->curves.push_back(curve);
    for (size_t i = 0; i < eventTimes.size(); ++i)
        c->events.push_back({eventTimes[i], "Hit", static_cast<int>(i)});
    c->Finish();
    return c;
}

// A clip holding `path` at `pos` the whole time.
inline std::shared_ptr<rw::AnimationClip> HoldClip(const std::string& name, const glm::vec3& pos,
                                                   const std::string& path = "Arm") {
    auto c = std::make_shared<rw::AnimationClip>();
    c->name = name;
    c->length = 1.0f;
    c->wrapMode = rw::WrapMode::Loop;
    rw::TransformCurve curve;
    curve.path = path;
    curve.position = {{0.0f, pos}};
    c->curves.push_back(curve);
    c->Finish();
    return c;
}

}  // namespace rwtest

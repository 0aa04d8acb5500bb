#pragma once
// The animator: a state machine of clips and tweens driven by parameters and
// triggers, on the object it sits on.
//
// Content: {"type": "Animator", "controller": "message_box", "updateMode": 1}
// (a controller of content/clips/controllers/, see animator_controller.h;
// updateMode 0 runs on scaled time, 1 on unscaled time so interface boxes
// animate while the game is paused).
//
// Triggers and parameters set while the object is inactive are dropped; set
// while only the component is disabled, they are kept for when it is enabled.
// Deactivating the object returns the machine to its default state with the
// parameters at their defaults and the tweened scale at rest.
//
// The open and close tweens also fade the box when one of its components has
// a number field named "alpha" (a canvas group): from nothing as it opens, to
// nothing as it closes, back to its resting value when the box is hidden.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/pose_binding.h"
#include "engine/core/component.h"

namespace rw {

class AnimationSystem;

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 1 };

struct AnimatorStateInfo {
    std::string_view name;
    float normalizedTime = 0;  // lengths of the state since it was entered
    float length = 0;
    bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

class Animator final : public Component {
    RW_COMPONENT(Animator)

public:
    Animator() = default;
    Animator(const Animator& o);

    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    void SetController(std::shared_ptr<const AnimatorController> c);
    const AnimatorController* controller() const { return controller_.get(); }

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool v);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int v);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;

    // Enters the named state now, at `normalizedTime` of it; false if unknown.
    bool Play(const std::string& stateName, float normalizedTime = 0);
    bool IsInState(std::string_view name) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void Reflect(Reflector& r) override;

    // One step of `dt` seconds: transitions, time, events, pose, end actions.
    void Advance(float dt);

private:
    // What the controller alone decides: the clips' bindings and room for the
    // state and parameter tables, made as soon as the controller is known
    // (loading, copying) so that a first activation allocates nothing.
    void Prepare();
    // The rest, on first use: the tweens at the rest scale, the default state.
    void Setup();
    void ResetMachine();
    void Enter(int state, float normalizedTime);
    bool ConditionsHold(const AnimatorTransition& t) const;
    int PickTransition() const;
    float StateLength() const;
    bool StateLoops() const;
    WrapMode StateWrap() const;
    void SetParam(const std::string& name, float v, bool trigger);
    float Param(const std::string& name) const;
    void PlayByName(const std::string& n) { Play(n); }
    void FindAlpha();
    void SetAlpha(float a);

    std::string controllerName_;
    std::shared_ptr<const AnimatorController> controller_;
    // Runtime, prepared for a controller and built on first use.
    const AnimatorController* preparedFor_ = nullptr;
    const AnimatorController* builtFor_ = nullptr;
    std::vector<std::shared_ptr<const AnimationClip>> clips_;  // per state (tweens made here)
    std::vector<int> slots_;
    std::vector<float> params_;
    PoseBinding binding_;
    glm::vec3 restScale_{1.0f};
    bool hasTween_ = false;
    Handle<Component> alphaTarget_;  // the component whose "alpha" the tweens fade
    float restAlpha_ = 1;
    bool alphaProbed_ = false;
    int current_ = -1;
    double time_ = 0;  // seconds in the current state, speed applied
    bool endDone_ = false;
    AnimationSystem* system_ = nullptr;
};

}  // namespace rw

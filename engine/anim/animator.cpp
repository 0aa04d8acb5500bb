/*
 * Steps a state machine of clips and scale tweens and writes the current state's pose to the
 * transform tree. Setup builds the per-state clips and the parameter table once there is both a
 * controller and an object; Advance then takes at most one transition, moves the time, fires clip
 * events, applies the pose and handles the end of the state. Clips, binding slots and state
 * definitions share one index, so current_ selects from all three. Messages sent along the way can
 * call back into this component, which is why Advance compares the state again after them.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cstring>

#include "engine/anim/anim_system.h"
#include "engine/core/engine.h"
#include "engine/core/visitors.h"

namespace rw {

namespace {
// Reads or writes a component's own number field of a given name (not one
// inside a nested record).
class FloatField : public NullReflector {
public:
    FloatField(const char* name, const float* write) : name_(name), write_(write) {}
    void Field(const char* n, float& v) override {
        // The first match wins; depth_ is above zero while a nested record is open.
        if (found || depth_ > 0 || std::strcmp(n, name_) != 0) return;
        found = true;
        if (write_) v = *write_;
        value = v;
    }
    void BeginRecord(const char*) override { ++depth_; }
    void EndRecord() override { --depth_; }
    using Reflector::Field;

    bool found = false;
    float value = 0;

private:
    const char* name_;
    const float* write_;
    int depth_ = 0;
};

// How opaque a tween leaves the box at progress u (0 to 1).
float TweenAlpha(TweenKind kind, float u) {
    switch (kind) {
    // Opaque from the halfway point on: u = 0.25 gives 0.5, u = 0.5 gives 1. The clamp also covers
    // u above 1, which the last step of a tween can reach.
    case TweenKind::Open: return std::clamp(u / 0.5f, 0.0f, 1.0f);
    // The mirror image: opaque until u = 0.5, then 0.5 at u = 0.75 and 0 at the end.
    case TweenKind::Close: return std::clamp((1.0f - u) / 0.5f, 0.0f, 1.0f);
    default: return 1.0f;
    }
}
}  // namespace

// A copy takes the settings and shares the controller, but none of the running state: builtFor_
// starts null, so the copy builds its own tables later.
Animator::Animator(const Animator& o)
    : Component(o), updateMode(o.updateMode), controllerName_(o.controllerName_), controller_(o.controller_) {
    Prepare();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    controller_ = std::move(c);
    controllerName_ = controller_ ? controller_->name : std::string();
    // Returns early when this controller is already built, so setting the same one again does not
    // restart the machine.
    Setup();
}

void Animator::Prepare() {
    if (!controller_ || preparedFor_ == controller_.get()) return;
    const AnimatorController& c = *controller_;
    preparedFor_ = controller_.get();
    binding_.Clear();
    // A state without a clip keeps -1; Advance uses a slot only when the state has a clip.
    slots_.assign(c.states.size(), -1);
    for (size_t i = 0; i < c.states.size(); ++i) {
        const AnimatorStateDef& s = c.states[i];
        // A tween moves the root at any rest scale: the paths are the same.
        const std::shared_ptr<const AnimationClip> clip =
            s.tween != TweenKind::None ? MakeTweenClip(s.tween, s.tweenLength, glm::vec3(1.0f)) : s.clip;
        if (clip) slots_[i] = binding_.AddClip(*clip);
    }
    clips_.reserve(c.states.size());
    params_.reserve(c.params.size());
}

void Animator::Setup() {
    if (!controller_ || builtFor_ == controller_.get() || !gameObject()) return;
    Prepare();
    const AnimatorController& c = *controller_;
    builtFor_ = controller_.get();
    // Must be read before a tween has moved the scale: the tween clips are multiples of it, and
    // OnDisable puts it back.
    restScale_ = transform()->localScale();
    clips_.assign(c.states.size(), nullptr);
    hasTween_ = false;
    for (size_t i = 0; i < c.states.size(); ++i) {
        const AnimatorStateDef& s = c.states[i];
        if (s.tween != TweenKind::None) {
            clips_[i] = MakeTweenClip(s.tween, s.tweenLength, restScale_);
            hasTween_ = true;
        } else {
            clips_[i] = s.clip;
        }
    }
    // Sized before ResetMachine, which fills only as many entries as the table holds.
    params_.resize(c.params.size());
    current_ = -1;
    ResetMachine();
}

void Animator::ResetMachine() {
    if (!controller_) return;
    for (size_t i = 0; i < params_.size(); ++i) params_[i] = controller_->params[i].defaultValue;
    // Set directly instead of through Enter, so the default state's enterMessage is not sent.
    current_ = controller_->defaultState;
    time_ = 0;
    endDone_ = false;
}

void Animator::Awake() {
    system_ = &Engine::Current().GetSystem<AnimationSystem>();
    Setup();
}

void Animator::OnDisable() {
    if (gameObject()->activeInHierarchy()) return;  // only the component: keep the state
    ResetMachine();
    if (hasTween_) transform()->SetLocalScale(restScale_);
    SetAlpha(restAlpha_);
}

void Animator::FindAlpha() {
    // Looked for when a tween first runs, so components added after this one count.
    if (alphaProbed_) return;
    // Marked before the search, so an object without such a field is searched just once.
    alphaProbed_ = true;
    for (const auto& c : gameObject()->components()) {
        if (c.get() == this) continue;
        FloatField probe("alpha", nullptr);
        c->Reflect(probe);
        if (probe.found) {
            alphaTarget_ = c.get();
            // Enter calls this before the first fade, so the value found is still the resting one.
            restAlpha_ = probe.value;
            return;
        }
    }
}

void Animator::SetAlpha(float a) {
    if (Component* c = alphaTarget_.get()) {
        FloatField setter("alpha", &a);
        c->Reflect(setter);
    }
}

void Animator::Update() {
    Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

float Animator::StateLength() const {
    const auto& clip = clips_[current_];
    // Without a clip the length is 0, so a state that does not loop ends on its first step.
    if (!clip) return 0;
    return clip->length;
}

bool Animator::StateLoops() const {
    const AnimatorStateDef& s = controller_->states[current_];
    // The state's own setting wins when it is 0 or 1; a negative one defers to the clip's wrap
    // mode.
    if (s.loop >= 0) return s.loop == 1;
    const auto& clip = clips_[current_];
    return clip && (clip->wrapMode == WrapMode::Loop || clip->wrapMode == WrapMode::PingPong);
}

WrapMode Animator::StateWrap() const {
    // A state that does not repeat holds its last frame until it is left.
    if (!StateLoops()) return WrapMode::ClampForever;
    const auto& clip = clips_[current_];
    return clip && clip->wrapMode == WrapMode::PingPong ? WrapMode::PingPong : WrapMode::Loop;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    using Op = AnimatorCondition::Op;
    for (const AnimatorCondition& c : t.conditions) {
        const float v = params_[c.param];
        bool ok = false;
        switch (c.op) {
        case Op::If: ok = v != 0; break;
        case Op::IfNot: ok = v == 0; break;
        case Op::Greater: ok = v > c.value; break;
        case Op::Less: ok = v < c.value; break;
        case Op::Equals: ok = v == c.value; break;
        case Op::NotEqual: ok = v != c.value; break;
        }
        if (!ok) return false;
    }
    if (t.hasExitTime) {
        const float len = StateLength();
        // Counted in lengths and growing through loops: 0.75 s into a 0.5 s clip is 1.5, so an
        // exit time of 1.5 waits for the middle of the second pass. The slack lets a step that
        // falls short by rounding alone still pass.
        const double normalized = len > 0 ? time_ / len : 1.0;
        if (normalized + kTimeSlack < t.exitTime) return false;
    }
    return true;
}

int Animator::PickTransition() const {
    const auto& ts = controller_->transitions;
    for (int pass = 0; pass < 2; ++pass)  // transitions from any state come first
        for (size_t i = 0; i < ts.size(); ++i) {
            const bool fromAny = ts[i].from < 0;
            // Within a pass the list order decides. A transition from any state may also lead back
            // to the current one, which restarts it.
            if (fromAny != (pass == 0) || (!fromAny && ts[i].from != current_)) continue;
            if (ConditionsHold(ts[i])) return static_cast<int>(i);
        }
    return -1;
}

void Animator::Enter(int state, float normalizedTime) {
    current_ = state;
    const float len = StateLength();
    time_ = static_cast<double>(normalizedTime) * len;
    endDone_ = false;
    if (controller_->states[state].tween != TweenKind::None) FindAlpha();
    const std::string& msg = controller_->states[state].enterMessage;
    // Sent last, once the new state is in place: a handler may call Play, and nothing after this
    // line can overwrite its result.
    if (!msg.empty()) gameObject()->SendMessage(msg);
}

void Animator::Advance(float dt) {
    Setup();
    if (!controller_ || current_ < 0) return;
    if (const int t = PickTransition(); t >= 0) {
        const AnimatorTransition& tr = controller_->transitions[t];
        // Taking a transition uses up its own triggers; others stay set. They are cleared before
        // Enter so that a trigger set again by the enter message is kept.
        for (const AnimatorCondition& c : tr.conditions)
            if (controller_->params[c.param].type == AnimatorParamType::Trigger) params_[c.param] = 0;
        Enter(tr.to, 0);
        if (!gameObject()->activeInHierarchy()) return;  // the enter message hid the object
    }
    // Read after Enter, whose message may already have moved on to another state.
    const int state = current_;
    const AnimatorStateDef& def = controller_->states[state];
    const AnimationClip* clip = clips_[state].get();
    // A finished state that does not repeat holds the pose it left: nothing to write.
    const bool settled = endDone_ && !StateLoops();
    const double from = time_;
    // Kept unwrapped, because event passing needs the whole stretch between the old and new time;
    // only the pose uses the wrapped one.
    time_ += static_cast<double>(dt) * def.speed;
    GameObject* go = gameObject();
    if (clip && !settled) {
        const WrapMode wrap = StateWrap();
        ForEachEventPassed(*clip, wrap, from, time_, [&](const AnimationEvent& e) {
            go->SendMessage(e.function, e.arg);
            return current_ == state && go->activeInHierarchy();
        });
        // A handler may have left this state, and its pose must not be written over the new one.
        if (current_ != state || !go->activeInHierarchy()) return;
        if (system_) binding_.Resolve(transform(), system_->hierarchyVersion());
        binding_.Begin();
        binding_.Add(slots_[state], *clip, WrapTime(static_cast<float>(time_), clip->length, wrap), 1.0f);
        binding_.Apply();
        if (def.tween != TweenKind::None) {
            const float u = clip->length > 0 ? static_cast<float>(time_ / clip->length) : 1.0f;
            // Relative to the resting value: with restAlpha_ 0.8, an opening box at u = 0.25 gets
            // 0.4.
            SetAlpha(restAlpha_ * TweenAlpha(def.tween, u));
        }
    }
    if (!StateLoops() && !endDone_ && time_ + kTimeSlack >= StateLength()) {
        // Set before the message: if a handler calls Play, Enter clears the flag, and setting it
        // afterwards would mark the new state as finished.
        endDone_ = true;
        if (!def.endMessage.empty()) go->SendMessage(def.endMessage);
        // A handler that moved on to another state keeps the object shown.
        if (def.hideAtEnd && current_ == state) go->SetActive(false);
    }
}

void Animator::SetParam(const std::string& name, float v, bool trigger) {
    if (!gameObject()->activeInHierarchy()) return;  // dropped, as on an inactive object
    Setup();
    if (!controller_) return;
    const int p = controller_->FindParam(name);
    if (p < 0) return;
    // Trigger calls write only triggers and the other setters only the rest; a mismatch is
    // ignored. Bool, int and float are not told apart.
    if (trigger != (controller_->params[p].type == AnimatorParamType::Trigger)) return;
    params_[p] = v;
}

float Animator::Param(const std::string& name) const {
    // Until Setup has run for this controller, params_ may be empty or belong to another one.
    if (!controller_ || builtFor_ != controller_.get()) return 0;
    const int p = controller_->FindParam(name);
    return p < 0 ? 0 : params_[p];
}

void Animator::SetTrigger(const std::string& name) { SetParam(name, 1, true); }
void Animator::ResetTrigger(const std::string& name) { SetParam(name, 0, true); }
void Animator::SetBool(const std::string& name, bool v) { SetParam(name, v ? 1.0f : 0.0f, false); }
bool Animator::GetBool(const std::string& name) const { return Param(name) != 0; }
void Animator::SetInteger(const std::string& name, int v) { SetParam(name, static_cast<float>(v), false); }
int Animator::GetInteger(const std::string& name) const { return static_cast<int>(Param(name)); }
void Animator::SetFloat(const std::string& name, float v) { SetParam(name, v, false); }
float Animator::GetFloat(const std::string& name) const { return Param(name); }

bool Animator::Play(const std::string& stateName, float normalizedTime) {
    Setup();
    if (!controller_) return false;
    const int s = controller_->FindState(stateName);
    if (s < 0) return false;
    // Conditions are not consulted and pending triggers stay set, so the next step may already
    // leave this state.
    Enter(s, normalizedTime);
    return true;
}

bool Animator::IsInState(std::string_view name) const { return GetCurrentAnimatorStateInfo().IsName(name); }

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    if (!controller_ || builtFor_ != controller_.get() || current_ < 0) return info;
    // A view of the controller's own text, so the info must not outlive the controller.
    info.name = controller_->states[current_].name;
    info.length = StateLength();
    info.normalizedTime = info.length > 0 ? static_cast<float>(time_ / info.length) : 1.0f;
    return info;
}

void Animator::Reflect(Reflector& r) {
    r.Field("controller", controllerName_);
    r.Field("updateMode", updateMode);
    r.Method("SetTrigger", &Animator::SetTrigger);
    r.Method("ResetTrigger", &Animator::ResetTrigger);
    // PlayByName is registered because a member function pointer carries no default arguments.
    r.Method("Play", &Animator::PlayByName);
    // Looked up only when the name differs from the loaded controller's, so reflecting again keeps
    // the one in place.
    if (!controllerName_.empty() && (!controller_ || controller_->name != controllerName_))
        controller_ = ControllerLibrary::Get(controllerName_);
    Prepare();
}

}  // namespace rw

/*
 * Plays named clips on the object's tree, each with its own AnimationState. Advance moves every
 * enabled state's time, fires the events passed, rewinds clips that ended, then has ApplyPose
 * blend the rest through the shared pose binding. Event handlers may play, stop or move clips in
 * the middle of this, so the code compares serial_ and seenTime_ after each call out. Awake must
 * have found the AnimationSystem before any pose is written.
 */
#include "engine/anim/animation.h"

#include <algorithm>

#include "engine/anim/anim_system.h"
#include "engine/anim/clip_library.h"
#include "engine/core/engine.h"

namespace rw {

// Each state is duplicated so that the copy runs on its own clock, while the clips stay shared.
// The binding is copied with them because every slot_ indexes into it. A running fade and the
// system pointer are not carried over.
Animation::Animation(const Animation& o)
    : Component(o), clip(o.clip), playAutomatically(o.playAutomatically), clipNames_(o.clipNames_),
      loadedNames_(o.loadedNames_), loadedDefault_(o.loadedDefault_), binding_(o.binding_) {
    states_.reserve(o.states_.size());
    for (const auto& s : o.states_) states_.push_back(std::make_unique<AnimationState>(*s));
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> c, const std::string& name) {
    if (!c) return;
    AnimationState* s = GetState(name);
    if (!s) {
        states_.push_back(std::make_unique<AnimationState>());
        s = states_.back().get();
        s->name = name;
    }
    // Reusing a name swaps the clip but keeps the state's time, speed and enabled flag. The clip
    // is read here and on the next line before it is moved from.
    s->slot_ = binding_.AddClip(*c);
    s->wrapMode = c->wrapMode;
    s->clip = std::move(c);
}

AnimationState* Animation::GetState(const std::string& name) {
    for (auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

void Animation::Rewind(AnimationState& s) {
    s.enabled = false;
    // All three times are reset together; otherwise the next Advance would take the change for a
    // jump made by hand.
    s.time = s.seenTime_ = s.eventFrom_ = 0;
    ++s.serial_;
}

bool Animation::Play(const std::string& name) {
    AnimationState* target = GetState(name);
    if (!target) return false;
    for (auto& s : states_)
        if (s.get() != target && s->enabled) Rewind(*s);
    fading_ = false;
    // A clip that is already playing carries on from its current time; only a stopped one counts
    // as a new play.
    if (!target->enabled) {
        target->enabled = true;
        ++target->serial_;
    }
    target->weight = 1;
    return true;
}

bool Animation::CrossFade(const std::string& name, float fadeLength) {
    if (!GetState(name)) return false;
    if (system_) binding_.Resolve(transform(), system_->hierarchyVersion());
    binding_.CaptureFrom();
    Play(name);
    // Set after Play, which clears fading_. A length of 0 means no fade, which also keeps
    // ApplyPose from dividing by zero.
    fading_ = fadeLength > 0;
    fadeLength_ = fadeLength;
    fadeElapsed_ = 0;
    return true;
}

void Animation::Stop() {
    for (auto& s : states_) Rewind(*s);
    fading_ = false;
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = GetState(name)) Rewind(*s);
}

bool Animation::IsPlaying(const std::string& name) const {
    for (const auto& s : states_)
        if (s->name == name) return s->enabled;
    return false;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

void Animation::Awake() {
    system_ = &Engine::Current().GetSystem<AnimationSystem>();
}

void Animation::OnEnable() {
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::Update() { Advance(Time::deltaTime()); }

void Animation::FireEvents(AnimationState& s, double to) {
    const uint32_t serial = s.serial_;
    GameObject* go = gameObject();
    ForEachEventPassed(*s.clip, s.wrapMode, s.eventFrom_, to, [&](const AnimationEvent& e) {
        go->SendMessage(e.function, e.arg);
        // A handler that replays, stops or rewinds this clip ends the pass.
        return s.serial_ == serial && s.time == s.seenTime_ && !go->isDestroyed();
    });
}

void Animation::Advance(float dt) {
    // Index loop: an event may add clips.
    for (size_t i = 0; i < states_.size(); ++i) {
        // The states are held by pointer, so this reference survives an event that grows the
        // vector.
        AnimationState& s = *states_[i];
        // Cleared for stopped states too, so the final pose of an ended clip is written in one
        // frame only.
        s.endedThisFrame_ = false;
        if (!s.enabled || !s.clip) continue;
        if (s.time != s.seenTime_) s.eventFrom_ = s.time;  // moved by hand: no events skipped over
        const double to = s.time + static_cast<double>(dt) * s.speed;
        // Stored before the events fire: handlers see the new time, and a time they set themselves
        // shows up as a difference from seenTime_.
        s.time = s.seenTime_ = to;
        const uint32_t serial = s.serial_;
        FireEvents(s, to);
        if (s.serial_ != serial || s.time != to) continue;  // replayed or moved by an event
        s.eventFrom_ = to;
        if (PastEnd(static_cast<float>(to), s.clip->length, s.wrapMode, s.speed)) {
            // A clip played once ends on its last frame, then rewinds.
            s.endedThisFrame_ = true;
            Rewind(s);
        }
    }
    // The fade runs on dt alone, whatever the speed of the clips.
    if (fading_) {
        fadeElapsed_ += dt;
        if (fadeElapsed_ >= fadeLength_) fading_ = false;
    }
    ApplyPose();
}

void Animation::Sample() { ApplyPose(); }

void Animation::ApplyPose() {
    bool any = false;
    for (const auto& s : states_) any = any || ((s->enabled || s->endedThisFrame_) && s->clip);
    // With nothing playing the transforms are left untouched, so placements set by other code
    // stay.
    if (!any || !system_) return;
    binding_.Resolve(transform(), system_->hierarchyVersion());
    binding_.Begin();
    for (const auto& s : states_) {
        if (!s->clip) continue;
        if (s->endedThisFrame_) {
            // Rewind has already zeroed the time, so the last frame is worked out from the
            // direction: the clip's length forwards, 0 backwards.
            const float end = s->speed >= 0 ? s->clip->length : 0.0f;
            binding_.Add(s->slot_, *s->clip, end, s->weight);
        } else if (s->enabled) {
            const float local = WrapTime(static_cast<float>(s->time), s->clip->length, s->wrapMode);
            binding_.Add(s->slot_, *s->clip, local, s->weight);
        }
    }
    // 0.1 s into a 0.3 s fade the new pose has a share of about a third.
    binding_.Apply(fading_ ? fadeElapsed_ / fadeLength_ : 1.0f);
}

void Animation::LoadNamedClips() {
    // Reflect runs for every message too: nothing to do unless the names changed.
    if (clipNames_ == loadedNames_ && clip == loadedDefault_) return;
    // Names that already have a state keep it and its progress. A name dropped from the list does
    // not remove its state.
    for (const std::string& n : clipNames_)
        if (!GetState(n)) AddClip(ClipLibrary::Get(n), n);
    if (!clip.empty() && !GetState(clip)) AddClip(ClipLibrary::Get(clip), clip);
    loadedNames_ = clipNames_;
    loadedDefault_ = clip;
}

void Animation::Reflect(Reflector& r) {
    r.Field("clip", clip);
    r.Field("clips", clipNames_);
    r.Field("playAutomatically", playAutomatically);
    r.Method("Play", &Animation::PlayByName);
    r.Method("Stop", &Animation::StopAll);
    LoadNamedClips();
}

}  // namespace rw

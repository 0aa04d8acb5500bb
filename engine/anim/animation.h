#pragma once
// The clip player: named clips played on the transform tree under this
// component's object, one at a time or blended by weight, with events.
//
// Content: {"type": "Animation", "clip": "hero/run", "clips": ["hero/jump", ...],
// "playAutomatically": true}. Names are clips of the clip library
// (content/clips/<name>.json, see clip_library.h); "clip" is the default clip
// and is added to the list when missing. Each clip's state is named after it.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_clip.h"
#include "engine/anim/pose_binding.h"
#include "engine/core/component.h"

namespace rw {

class AnimationSystem;

// Playback state of one clip on one player. `time` is the running time in
// seconds: it keeps growing through the loops of a repeating clip.
class AnimationState {
public:
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
    double time = 0;
    float weight = 1;
    bool enabled = false;
    WrapMode wrapMode = WrapMode::Once;

    float length() const { return clip ? clip->length : 0; }
    float normalizedTime() const { return length() > 0 ? static_cast<float>(time / length()) : 0; }
    void SetNormalizedTime(float t) { time = static_cast<double>(t) * length(); }

private:
    friend class Animation;
    int slot_ = -1;
    double eventFrom_ = 0;  // where event passing resumes
    double seenTime_ = 0;   // `time` as the player left it (a change means a jump)
    bool endedThisFrame_ = false;
    uint32_t serial_ = 0;   // bumped by every play or stop, so events can tell
};

class Animation final : public Component {
    RW_COMPONENT(Animation)

public:
    Animation() = default;
    Animation(const Animation& o);

    std::string clip;  // default clip
    bool playAutomatically = true;

    void AddClip(std::shared_ptr<const AnimationClip> c, const std::string& name);
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    // nullptr for an unknown name.
    AnimationState* GetState(const std::string& name);
    AnimationState* operator[](const std::string& name) { return GetState(name); }

    // Plays the named clip and stops every other; false for an unknown name.
    bool Play(const std::string& name);
    bool Play() { return Play(clip); }
    // Fades from the current pose to the named clip over `fadeLength` seconds.
    bool CrossFade(const std::string& name, float fadeLength = 0.3f);
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;
    // Applies the pose of the enabled clips now, without advancing time.
    void Sample();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Reflect(Reflector& r) override;

    // Advances by `dt` seconds: events, ends of clips, pose (Update uses the
    // frame's scaled delta).
    void Advance(float dt);

private:
    void PlayByName(const std::string& name) { Play(name); }
    void StopAll() { Stop(); }
    void LoadNamedClips();
    void Rewind(AnimationState& s);
    void ApplyPose();
    void FireEvents(AnimationState& s, double to);

    std::vector<std::string> clipNames_;
    std::vector<std::string> loadedNames_;
    std::string loadedDefault_;
    std::vector<std::unique_ptr<AnimationState>> states_;
    PoseBinding binding_;
    AnimationSystem* system_ = nullptr;
    float fadeLength_ = 0, fadeElapsed_ = 0;
    bool fading_ = false;
};

}  // namespace rw

#pragma once
// Animation clips: keyframed local position, rotation and scale of the objects
// under an animated root, plus events that call a method by name at a time.
// Clips are immutable once built and shared between every player using them.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/reflect.h"

namespace rw {

// What happens when a clip's time passes its ends (values as in the classic
// engine's legacy animation).
enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

template <class T>
struct Keyframe {
    float time;
    T value;
};

// The keyframes of one object, named by its path of names from the animated
// root ("" is the root itself). Empty key lists leave that channel alone.
struct TransformCurve {
    std::string path;
    std::vector<Keyframe<glm::vec3>> position;
    std::vector<Keyframe<glm::quat>> rotation;
    std::vector<Keyframe<glm::vec3>> scale;
};

struct AnimationEvent {
    float time = 0;
    std::string function;
    MethodArg arg;
};

// A sampled local placement; `has` tells which channels the clip sets.
struct LocalPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    bool hasPosition = false, hasRotation = false, hasScale = false;
};

struct AnimationClip {
    std::string name;
    float length = 0;     // seconds
    float frameRate = 30;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<TransformCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time

    // Samples one curve at a clip-local time in [0, length].
    static LocalPose Sample(const TransformCurve& c, float localTime);
    // Sorts keys and events by time (builders call it once).
    void Finish();
};

// The clip-local time a running time maps to under a wrap mode, and whether a
// non-repeating clip has reached its end (the start when running backwards).
float WrapTime(float time, float length, WrapMode mode);
bool PastEnd(float time, float length, WrapMode mode, float speed);

// Calls `fire(event)` for each event a running time passes going from `from`
// to `to` (either direction), in the order they are passed. Each pass of a
// repeating clip fires its events once, a wrap included; a non-repeating clip
// fires an event at its very end once, when the end is reached. `fire`
// returns false to stop (the player changed under it).
template <class Fn>
void ForEachEventPassed(const AnimationClip& clip, WrapMode mode, double from, double to, Fn fire);

}  // namespace rw

#include "engine/anim/anim_events.inl"

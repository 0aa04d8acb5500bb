/*
 * Turns keyframes into poses and running time into clip time. Finish prepares a clip once its
 * curves and events are filled in; Sample relies on the key order it leaves, because SampleKeys
 * does a binary search. Players keep an unbounded running time, map it with WrapTime before
 * sampling, and ask PastEnd whether a clip that does not repeat is over.
 */
#include "engine/anim/anim_clip.h"

#include <algorithm>
#include <cmath>

namespace rw {

namespace {
// Needs at least one key, sorted by time. Times outside the keys hold the first or last value
// instead of extrapolating.
template <class T, class Mix>
T SampleKeys(const std::vector<Keyframe<T>>& keys, float t, Mix mix) {
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The two returns above leave t strictly inside the keys, so hi is neither the first key nor
    // the end and hi - 1 is valid. With keys at 0, 1 and 3 and t = 1.5, lo is 1, hi is 3 and u is
    // 0.25.
    auto hi = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float x, const Keyframe<T>& k) { return x < k.time; });
    auto lo = hi - 1;
    const float span = hi->time - lo->time;
    const float u = span > 0 ? (t - lo->time) / span : 1.0f;
    return mix(lo->value, hi->value, u);
}

template <class K>
void SortKeys(std::vector<K>& keys) {
    // Stable, so keys sharing a time keep the order they were added in; sampling at that time
    // starts from the last of them, which makes a clean step.
    std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
}
}  // namespace

LocalPose AnimationClip::Sample(const TransformCurve& c, float t) {
    LocalPose p;
    auto lerp = [](const glm::vec3& a, const glm::vec3& b, float u) { return a + (b - a) * u; };
    if (!c.position.empty()) {
        p.position = SampleKeys(c.position, t, lerp);
        p.hasPosition = true;
    }
    if (!c.rotation.empty()) {
        p.rotation = SampleKeys(c.rotation, t, [](const glm::quat& a, const glm::quat& b, float u) {
            return glm::slerp(a, b, u);
        });
        p.hasRotation = true;
    }
    if (!c.scale.empty()) {
        p.scale = SampleKeys(c.scale, t, lerp);
        p.hasScale = true;
    }
    return p;
}

void AnimationClip::Finish() {
    for (TransformCurve& c : curves) {
        SortKeys(c.position);
        SortKeys(c.rotation);
        SortKeys(c.scale);
        // Neighbouring rotations on the same side, so each span takes the short way.
        for (size_t i = 1; i < c.rotation.size(); ++i)
            if (glm::dot(c.rotation[i - 1].value, c.rotation[i].value) < 0)
                c.rotation[i].value = -c.rotation[i].value;
    }
    // An event placed at 2.5 s in a 2 s clip moves to 2 s, where playback can still pass it.
    for (AnimationEvent& e : events) e.time = std::clamp(e.time, 0.0f, length);
    SortKeys(events);
}

float WrapTime(float time, float length, WrapMode mode) {
    if (length <= 0) return 0;
    switch (mode) {
    case WrapMode::Loop: {
        // fmod keeps the sign of its input: with a length of 2, time -0.5 gives -0.5 and is lifted
        // to 1.5.
        const float t = std::fmod(time, length);
        return t < 0 ? t + length : t;
    }
    case WrapMode::PingPong: {
        // One cycle is there and back, twice the length. With a length of 2, time 3 folds to 1 on
        // the way back, and time 5 is 1 on the next way out.
        float t = std::fmod(time, 2 * length);
        if (t < 0) t += 2 * length;
        return t > length ? 2 * length - t : t;
    }
    default:
        return std::clamp(time, 0.0f, length);
    }
}

bool PastEnd(float time, float length, WrapMode mode, float speed) {
    if (mode != WrapMode::Once && mode != WrapMode::Default) return false;
    // The direction picks the end that counts; a speed of 0 is treated as forwards.
    return speed >= 0 ? time >= length : time <= 0;
}

}  // namespace rw

// Event passing of animation clips (included by anim_clip.h).
#include <cmath>

namespace rw {

namespace detail {
inline bool Repeats(WrapMode m) { return m == WrapMode::Loop || m == WrapMode::PingPong; }

// Events of pass `k` of a repeating clip, in the order a forward run meets them.
template <class Fn>
bool FirePass(const AnimationClip& clip, WrapMode mode, long k, double lo, double hi, bool forward,
              Fn& fire) {
    const double L = clip.length;
    const auto& ev = clip.events;
    const bool mirrored = mode == WrapMode::PingPong && (k % 2 != 0);
    const size_t n = ev.size();
    for (size_t j = 0; j < n; ++j) {
        // Ascending running time when going forwards, descending otherwise.
        const bool ascending = forward != mirrored;
        const size_t i = ascending ? j : n - 1 - j;
        const double local = mirrored ? L - ev[i].time : ev[i].time;
        const double t = static_cast<double>(k) * L + local;
        const bool inside = forward ? (t >= lo && t < hi) : (t > lo && t <= hi);
        if (inside && !fire(ev[i])) return false;
    }
    return true;
}
}  // namespace detail

template <class Fn>
void ForEachEventPassed(const AnimationClip& clip, WrapMode mode, double from, double to, Fn fire) {
    if (clip.events.empty() || from == to) return;
    const double L = clip.length;
    const bool forward = to > from;
    if (detail::Repeats(mode) && L > 0) {
        const long first = static_cast<long>(std::floor(from / L));
        const long last = static_cast<long>(std::floor(to / L));
        if (forward) {
            for (long k = first; k <= last; ++k)
                if (!detail::FirePass(clip, mode, k, from, to, true, fire)) return;
        } else {
            for (long k = first; k >= last; --k)
                if (!detail::FirePass(clip, mode, k, to, from, false, fire)) return;
        }
        return;
    }
    // One pass; the far end counts once it is reached.
    const auto& ev = clip.events;
    if (forward) {
        if (from >= L && L > 0) return;
        for (const AnimationEvent& e : ev) {
            const bool reached = e.time >= from && (e.time < to || (to >= L && e.time >= L));
            if (reached && !fire(e)) return;
        }
    } else {
        if (from <= 0) return;
        for (size_t j = ev.size(); j-- > 0;) {
            const AnimationEvent& e = ev[j];
            const bool reached = e.time <= from && (e.time > to || (to <= 0 && e.time <= 0));
            if (reached && !fire(e)) return;
        }
    }
}

}  // namespace rw

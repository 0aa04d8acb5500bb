/*
 * Loads animation clips from JSON and shares them by name. ClipLibrary::Get answers from a cache
 * that ClipLibrary::Add also writes to; on a miss it resolves the file and has ParseClip check and
 * convert it. ParseClip reads the header values, then the curves through the Keys template, then
 * the events, and calls Finish last, when everything is in place. Errors are thrown as
 * ContentError with the source and the place in the file.
 */
#include "engine/anim/clip_library.h"

#include <map>

#include "engine/core/content.h"
#include "engine/core/content_values.h"
#include "engine/core/transform.h"

namespace rw {

using nlohmann::json;

namespace {
// A function-local static is built on first call, so a clip can be added even while other static
// objects are still being initialised.
std::map<std::string, std::shared_ptr<const AnimationClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimationClip>> cache;
    return cache;
}

[[noreturn]] void Fail(const std::string& source, const std::string& what) {
    throw ContentError(source + ": " + what);
}

// Reads [[t, v...], ...] keys with `n` values each, or `alt` values when
// given; times are finite and increase from key to key.
template <class T, class Make>
std::vector<Keyframe<T>> Keys(const json& c, const char* key, size_t n, size_t alt,
                              const std::string& where, const std::string& source, Make make) {
    // `v` holds a time and up to four values, so neither `n` nor `alt` may exceed 4. Callers with
    // a single form pass the same number twice. An absent list gives no keys.
    std::vector<Keyframe<T>> out;
    auto it = c.find(key);
    if (it == c.end()) return out;
    if (!it->is_array()) Fail(source, where + "." + key + ": expected a list of keys");
    for (size_t i = 0; i < it->size(); ++i) {
        const json& k = (*it)[i];
        const std::string at = where + "." + key + "[" + std::to_string(i) + "]";
        if (!k.is_array() || (k.size() != n + 1 && k.size() != alt + 1))
            Fail(source, at + ": expected [time, " + std::to_string(n) + " numbers], got " + k.dump());
        float v[5] = {};
        for (size_t x = 0; x < k.size(); ++x) v[x] = ContentFloat(k[x], source, at);
        // Written as a negated "greater than" so that equal times are refused along with falling
        // ones; two keys at one time would leave no span to interpolate over.
        if (!out.empty() && !(v[0] > out.back().time))
            Fail(source, at + ": key time " + k[0].dump() + " does not come after the key before");
        // `make` also gets the count without the time, which is how rotation tells its forms
        // apart: [0.5, 0, 90, 0] passes 3 values, [0.5, 0, 0, 0, 1] passes 4.
        out.push_back({v[0], make(v + 1, k.size() - 1)});
    }
    return out;
}

// The kind of JSON value decides the type of the argument. Integers are tested before is_number,
// which is true for them as well; so 1 arrives as an int and 1.0 as a float. Null, lists and
// objects are refused.
MethodArg Arg(const json& a, const std::string& where, const std::string& source) {
    if (a.is_boolean()) return a.get<bool>();
    if (a.is_number_integer()) return static_cast<int>(ContentInteger(a, source, where + ".arg"));
    if (a.is_number()) return ContentFloat(a, source, where + ".arg");
    if (a.is_string()) return a.get<std::string>();
    Fail(source, where + ".arg: expected a number, a text or true/false, got " + a.dump());
}

}  // namespace

WrapMode ParseWrapMode(const json& j, const std::string& source) {
    static const std::pair<const char*, WrapMode> kModes[] = {
        {"once", WrapMode::Once}, {"loop", WrapMode::Loop},
        {"pingPong", WrapMode::PingPong}, {"clampForever", WrapMode::ClampForever}};
    // Anything but a text skips the search and ends in the same error as an unknown word. Case
    // counts, so "PingPong" is refused.
    if (j.is_string())
        for (const auto& [n, m] : kModes)
            if (j.get<std::string>() == n) return m;
    Fail(source, "wrapMode: expected \"once\", \"loop\", \"pingPong\" or \"clampForever\", got " + j.dump());
}

std::shared_ptr<const AnimationClip> ParseClip(const json& j, const std::string& name,
                                               const std::string& source) {
    if (!j.is_object()) Fail(source, "a clip file holds one object");
    ContentKeys(j, {"length", "frameRate", "wrapMode", "curves", "events"}, source, "");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    if (!j.contains("length")) Fail(source, "a clip needs a \"length\"");
    clip->length = ContentFloat(j["length"], source, "length");
    // The negated test would turn away a NaN too, which "length <= 0" would let through.
    if (!(clip->length > 0)) Fail(source, "length: must be above 0");
    if (j.contains("frameRate")) clip->frameRate = ContentFloat(j["frameRate"], source, "frameRate");
    if (j.contains("wrapMode")) clip->wrapMode = ParseWrapMode(j["wrapMode"], source);

    if (auto cs = j.find("curves"); cs != j.end()) {
        if (!cs->is_array()) Fail(source, "curves: expected a list");
        for (size_t i = 0; i < cs->size(); ++i) {
            const json& c = (*cs)[i];
            const std::string where = "curves[" + std::to_string(i) + "]";
            if (!c.is_object()) Fail(source, where + ": expected an object");
            ContentKeys(c, {"path", "position", "rotation", "scale"}, source, where);
            TransformCurve curve;
            if (auto p = c.find("path"); p != c.end()) {
                if (!p->is_string()) Fail(source, where + ".path: expected a text");
                curve.path = p->get<std::string>();
            }
            auto vec = [](const float* v, size_t) { return glm::vec3(v[0], v[1], v[2]); };
            curve.position = Keys<glm::vec3>(c, "position", 3, 3, where, source, vec);
            curve.scale = Keys<glm::vec3>(c, "scale", 3, 3, where, source, vec);
            curve.rotation = Keys<glm::quat>(c, "rotation", 3, 4, where, source, [](const float* v, size_t n) {
                // The file writes x, y, z, w while the glm constructor takes w first, hence v[3]
                // in front. Normalising makes up for rounded numbers in the file, as a rotation
                // needs a unit quaternion.
                return n == 4 ? glm::normalize(glm::quat(v[3], v[0], v[1], v[2]))
                              : QuatFromEuler(glm::vec3(v[0], v[1], v[2]));
            });
            clip->curves.push_back(std::move(curve));
        }
    }
    if (auto es = j.find("events"); es != j.end()) {
        if (!es->is_array()) Fail(source, "events: expected a list");
        for (size_t i = 0; i < es->size(); ++i) {
            const json& e = (*es)[i];
            const std::string where = "events[" + std::to_string(i) + "]";
            if (!e.is_object()) Fail(source, where + ": expected an object");
            ContentKeys(e, {"time", "function", "arg"}, source, where);
            AnimationEvent ev;
            // Without a "time" the event keeps the default of AnimationEvent.
            if (e.contains("time")) ev.time = ContentFloat(e["time"], source, where + ".time");
            if (!e.contains("function") || !e["function"].is_string() || e["function"].get<std::string>().empty())
                Fail(source, where + ": an event needs a \"function\" name");
            ev.function = e["function"].get<std::string>();
            if (e.contains("arg")) ev.arg = Arg(e["arg"], where, source);
            clip->events.push_back(std::move(ev));
        }
    }
    clip->Finish();
    return clip;
}

// The cache comes first, so a clip registered through Add hides a file of the same name. The name
// is checked before it becomes part of a path, and a failed load stores nothing, so the next call
// tries again.
std::shared_ptr<const AnimationClip> ClipLibrary::Get(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    if (!Content::IsSafeName(name)) throw ContentError("clip name \"" + name + "\" is not a plain content name");
    const std::string path = Content::Resolve("clips/" + name + ".json");
    auto clip = Content::ParseFile(path, [&](const json& j) { return ParseClip(j, name, path); });
    cache[name] = clip;
    return clip;
}

// The clip must not be null, as its own name is the key. Replacing an entry affects later Get
// calls only: a controller already parsed holds its own pointer to the earlier clip.
void ClipLibrary::Add(std::shared_ptr<const AnimationClip> clip) {
    Cache()[clip->name] = std::move(clip);
}

}  // namespace rw

/*
 * Reads animator controllers from JSON and makes the scale clips that play tweens.
 * ControllerLibrary::Get turns a name into a file path, has ParseController check and convert the
 * content, and keeps the result, so users of a name share one controller. Names become indices
 * while reading: parameters and states come first, and transitions then refer to them by position,
 * as the animator does at run time. Content that breaks a rule here throws a ContentError naming
 * the source and the place within it. Tween clips are cached separately, by kind, length and rest
 * scale.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/anim/clip_library.h"
#include "engine/core/content.h"
#include "engine/core/content_values.h"

namespace rw {

using nlohmann::json;

namespace {
// Being noreturn lets Pick end in a call to it without returning a value.
[[noreturn]] void Fail(const std::string& source, const std::string& what) {
    throw ContentError(source + ": " + what);
}

// Holds the source name by reference, so a Reader must not outlive the string it was made from.
struct Reader {
    const std::string& source;

    void Keys(const json& j, std::initializer_list<const char*> allowed, const std::string& where) const {
        ContentKeys(j, allowed, source, where);
    }
    std::string Text(const json& j, const char* key, const std::string& where, bool required) const {
        auto it = j.find(key);
        if (it == j.end()) {
            if (required) Fail(source, where + ": needs \"" + key + "\"");
            // A missing optional text reads as empty, so callers treat an absent key and "" alike.
            return {};
        }
        return ContentText(*it, source, where + "." + key);
    }
    float Number(const json& j, const char* key, float def, const std::string& where) const {
        auto it = j.find(key);
        if (it == j.end()) return def;
        return ContentFloat(*it, source, where + "." + key);
    }
    bool Bool(const json& j, const char* key, bool def, const std::string& where) const {
        auto it = j.find(key);
        if (it == j.end()) return def;
        return ContentBool(*it, source, where + "." + key);
    }
    const json& List(const json& j, const char* key) const {
        // Static because the function returns a reference: a missing key needs an empty list that
        // outlives the call.
        static const json empty = json::array();
        auto it = j.find(key);
        if (it == j.end()) return empty;
        if (!it->is_array()) Fail(source, std::string(key) + ": expected a list");
        return *it;
    }
};

template <class T>
T Pick(const std::string& word, std::initializer_list<std::pair<const char*, T>> table, const std::string& source,
       const std::string& where) {
    // Collected while searching and used only on failure, so the error can list the accepted
    // words, such as "open", "close", "reset".
    std::string options;
    for (const auto& [n, v] : table) {
        if (word == n) return v;
        options += std::string(options.empty() ? "" : ", ") + "\"" + n + "\"";
    }
    Fail(source, where + ": \"" + word + "\" is not one of " + options);
}

void ReadStates(const Reader& rd, const json& j, AnimatorController& c) {
    const json& list = rd.List(j, "states");
    // Also catches a missing "states" key, which List returns as an empty list.
    if (list.empty()) Fail(rd.source, "a controller needs at least one state");
    for (size_t i = 0; i < list.size(); ++i) {
        const json& s = list[i];
        const std::string where = "states[" + std::to_string(i) + "]";
        rd.Keys(s, {"name", "clip", "tween", "length", "speed", "loop", "enterMessage", "endMessage", "hideAtEnd"},
                where);
        AnimatorStateDef st;
        st.name = rd.Text(s, "name", where, true);
        // FindState returns the first match, so a second state of the same name could not be
        // reached by name.
        if (c.FindState(st.name) >= 0) Fail(rd.source, where + ": a second state named \"" + st.name + "\"");
        const std::string clip = rd.Text(s, "clip", where, false);
        const std::string tween = rd.Text(s, "tween", where, false);
        if (!clip.empty() && !tween.empty()) Fail(rd.source, where + ": a state has a clip or a tween, not both");
        // A state may have neither clip nor tween: it then moves nothing and has length 0, but
        // still sends its messages.
        if (!clip.empty()) st.clip = ClipLibrary::Get(clip);
        if (!tween.empty()) {
            st.tween = Pick<TweenKind>(tween, {{"open", TweenKind::Open}, {"close", TweenKind::Close},
                                               {"reset", TweenKind::Reset}},
                                       rd.source, where + ".tween");
            // Used when content gives no length: 0.3 s to open, 0.25 s to close, and a reset that
            // takes effect at once.
            const float def = st.tween == TweenKind::Open ? 0.3f : st.tween == TweenKind::Close ? 0.25f : 0.0f;
            st.tweenLength = rd.Number(s, "length", def, where);
            if (st.tweenLength < 0) Fail(rd.source, where + ".length: must not be negative");
        } else if (s.contains("length")) {
            Fail(rd.source, where + ".length: only a tween takes a length");
        }
        st.speed = rd.Number(s, "speed", 1.0f, where);
        // Checked with contains because a missing key differs from false: false stops a looping
        // clip from repeating, while a missing key leaves the field at its preset.
        if (s.contains("loop")) st.loop = rd.Bool(s, "loop", false, where) ? 1 : 0;
        st.enterMessage = rd.Text(s, "enterMessage", where, false);
        st.endMessage = rd.Text(s, "endMessage", where, false);
        st.hideAtEnd = rd.Bool(s, "hideAtEnd", false, where);
        c.states.push_back(std::move(st));
    }
}

// Returns the index of the named parameter, adding it with the implied type and a default of 0
// when it is not declared. This lets a transition's "trigger" work without an entry under
// "parameters".
int ParamIndex(AnimatorController& c, const std::string& name, AnimatorParamType implied) {
    int p = c.FindParam(name);
    if (p < 0) {
        c.params.push_back({name, implied, 0});
        p = static_cast<int>(c.params.size()) - 1;
    }
    return p;
}

void ReadTransitions(const Reader& rd, const json& j, AnimatorController& c) {
    const json& list = rd.List(j, "transitions");
    for (size_t i = 0; i < list.size(); ++i) {
        const json& t = list[i];
        const std::string where = "transitions[" + std::to_string(i) + "]";
        rd.Keys(t, {"from", "to", "trigger", "conditions", "exitTime"}, where);
        AnimatorTransition tr;
        const std::string from = rd.Text(t, "from", where, true);
        const std::string to = rd.Text(t, "to", where, true);
        // The word "any" becomes -1, which PickTransition reads as a transition from any state. A
        // state with that name therefore cannot be given as a source.
        tr.from = from == "any" ? -1 : c.FindState(from);
        tr.to = c.FindState(to);
        // FindState also returns -1 for an unknown name, so without this check a misspelt source
        // would turn into a transition from any state.
        if (from != "any" && tr.from < 0) Fail(rd.source, where + ".from: no state \"" + from + "\"");
        if (tr.to < 0) Fail(rd.source, where + ".to: no state \"" + to + "\"");
        if (const std::string trig = rd.Text(t, "trigger", where, false); !trig.empty()) {
            const int p = ParamIndex(c, trig, AnimatorParamType::Trigger);
            // The name may already be declared with another type; Advance clears only triggers, so
            // a bool here would stay set after the transition.
            if (c.params[p].type != AnimatorParamType::Trigger)
                Fail(rd.source, where + ".trigger: \"" + trig + "\" is not a trigger");
            // The short form is an ordinary If condition, placed ahead of those in the list.
            tr.conditions.push_back({p, AnimatorCondition::Op::If, 0});
        }
        const json& conds = rd.List(t, "conditions");
        for (size_t k = 0; k < conds.size(); ++k) {
            const std::string cw = where + ".conditions[" + std::to_string(k) + "]";
            rd.Keys(conds[k], {"parameter", "op", "value"}, cw);
            const std::string pn = rd.Text(conds[k], "parameter", cw, true);
            const int p = c.FindParam(pn);
            // Unlike a trigger, a condition's parameter is not added on the fly: it must be
            // declared or already introduced by a "trigger" read before it.
            if (p < 0) Fail(rd.source, cw + ": no parameter \"" + pn + "\"");
            using Op = AnimatorCondition::Op;
            const Op op = Pick<Op>(rd.Text(conds[k], "op", cw, true),
                                   {{"true", Op::If}, {"false", Op::IfNot}, {"greater", Op::Greater},
                                    {"less", Op::Less}, {"equals", Op::Equals}, {"notEqual", Op::NotEqual}},
                                   rd.source, cw + ".op");
            // The value is 0 when left out and plays no part in "true" and "false"; "greater"
            // without a value holds for anything above 0.
            tr.conditions.push_back({p, op, rd.Number(conds[k], "value", 0.0f, cw)});
        }
        if (t.contains("exitTime")) {
            tr.hasExitTime = true;
            tr.exitTime = rd.Number(t, "exitTime", 1.0f, where);
        }
        // ConditionsHold accepts an empty list, so such a transition would be taken on the first
        // step in its source state.
        if (tr.conditions.empty() && !tr.hasExitTime)
            Fail(rd.source, where + ": a transition needs a trigger, conditions or an exit time");
        c.transitions.push_back(std::move(tr));
    }
}
}  // namespace

int AnimatorController::FindState(const std::string& n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParam(const std::string& n) const {
    for (size_t i = 0; i < params.size(); ++i)
        if (params[i].name == n) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> ParseController(const json& j, const std::string& name,
                                                          const std::string& source) {
    Reader rd{source};
    rd.Keys(j, {"defaultState", "parameters", "states", "transitions"}, "controller");
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    const json& params = rd.List(j, "parameters");
    for (size_t i = 0; i < params.size(); ++i) {
        const std::string where = "parameters[" + std::to_string(i) + "]";
        rd.Keys(params[i], {"name", "type", "default"}, where);
        AnimatorParam p;
        p.name = rd.Text(params[i], "name", where, true);
        p.type = Pick<AnimatorParamType>(rd.Text(params[i], "type", where, true),
                                         {{"trigger", AnimatorParamType::Trigger}, {"bool", AnimatorParamType::Bool},
                                          {"int", AnimatorParamType::Int}, {"float", AnimatorParamType::Float}},
                                         source, where + ".type");
        // Parameters are held as floats, so a boolean default becomes 1 or 0 here, whatever the
        // declared type.
        if (params[i].contains("default") && params[i]["default"].is_boolean())
            p.defaultValue = params[i]["default"].get<bool>() ? 1.0f : 0.0f;
        else
            p.defaultValue = rd.Number(params[i], "default", 0.0f, where);
        if (c->FindParam(p.name) >= 0) Fail(source, where + ": a second parameter named \"" + p.name + "\"");
        c->params.push_back(std::move(p));
    }
    // States must be complete before the default state and the transitions are resolved, as both
    // look names up among them.
    ReadStates(rd, j, *c);
    if (const std::string def = rd.Text(j, "defaultState", "controller", false); !def.empty()) {
        c->defaultState = c->FindState(def);
        if (c->defaultState < 0) Fail(source, "defaultState: no state \"" + def + "\"");
    }
    ReadTransitions(rd, j, *c);
    return c;
}

std::shared_ptr<const AnimatorController> ControllerLibrary::Get(const std::string& name) {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    // A name found here has already passed the checks below. A file that fails to parse throws
    // before it is stored, so a later call reads it again.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    if (!Content::IsSafeName(name))
        throw ContentError("controller name \"" + name + "\" is not a plain content name");
    const std::string path = Content::Resolve("clips/controllers/" + name + ".json");
    auto c = Content::ParseFile(path, [&](const json& j) { return ParseController(j, name, path); });
    cache[name] = c;
    return c;
}

namespace {
std::shared_ptr<const AnimationClip> BuildTweenClip(TweenKind kind, float length, const glm::vec3& rest) {
    auto clip = std::make_shared<AnimationClip>();
    clip->length = length;
    clip->wrapMode = WrapMode::ClampForever;
    TransformCurve curve;  // the root
    // Ease-out with a small overshoot (about 10 % above the rest size).
    auto backOut = [](float u) {
        // Runs from 0 at u = 0 to 1 at u = 1, passing above 1 on the way: u = 0.5 gives about
        // 1.088, and the peak of about 1.10 comes near u = 0.58.
        const float c1 = 1.70158f, c3 = c1 + 1.0f, v = u - 1.0f;
        return 1.0f + c3 * v * v * v + c1 * v * v;
    };
    constexpr int kKeys = 12;
    // One key is enough for a fixed scale: zero for a close without duration, the rest scale
    // otherwise. A reset with a positive length still lasts that long.
    if (kind == TweenKind::Reset || length <= 0) {
        const float end = kind == TweenKind::Close ? 0.0f : 1.0f;
        curve.scale.push_back({0.0f, rest * end});
    } else {
        // Both ends are included, which makes 13 keys. For a 0.3 s open, key 6 lies at 0.15 s with
        // about 1.088 times the rest scale.
        for (int i = 0; i <= kKeys; ++i) {
            const float u = static_cast<float>(i) / kKeys;
            // Closing runs the opening curve backwards: it starts at the rest scale, swells to
            // about 1.10 near u = 0.42 and shrinks to 0.
            const float f = kind == TweenKind::Open ? backOut(u) : backOut(1.0f - u);
            curve.scale.push_back({u * length, rest * f});
        }
    }
    clip->curves.push_back(std::move(curve));
    clip->Finish();
    return clip;
}
}  // namespace

std::shared_ptr<const AnimationClip> MakeTweenClip(TweenKind kind, float length, const glm::vec3& rest) {
    // Boxes and panels made during a run ask for the same few tweens again and
    // again: each is built once (content holds only a handful of lengths).
    struct Made {
        TweenKind kind;
        float length;
        glm::vec3 rest;
        std::shared_ptr<const AnimationClip> clip;
    };
    // Entries stay for the rest of the run, so the list grows with each new combination of kind,
    // length and rest scale.
    static std::vector<Made> made;
    for (const Made& m : made)
        if (m.kind == kind && m.length == length && m.rest == rest) return m.clip;
    made.push_back({kind, length, rest, BuildTweenClip(kind, length, rest)});
    return made.back().clip;
}

}  // namespace rw

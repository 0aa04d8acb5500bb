#pragma once
// Animator state machines as content: content/clips/controllers/<name>.json.
//
//   {
//     "defaultState": "Idle",              optional; the first state otherwise
//     "parameters": [ {"name": "Speed", "type": "float", "default": 0} ],
//                                          types "trigger", "bool", "int", "float";
//                                          triggers named by transitions need no entry
//     "states": [
//       {"name": "Idle"},                  no motion: holds the pose
//       {"name": "Run", "clip": "hero/run", "speed": 1, "loop": true},
//       {"name": "TriOpen", "tween": "open", "length": 0.3, "enterMessage": "PlayAudioShow"},
//       {"name": "TriClose", "tween": "close", "length": 0.25, "hideAtEnd": true,
//        "endMessage": "DeactiveBox"}
//     ],
//     "transitions": [
//       {"from": "any", "to": "TriOpen", "trigger": "TriOpen"},
//       {"from": "Intro", "to": "Run", "exitTime": 1.0},
//       {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Speed", "op": "less", "value": 0.1}]}
//     ]
//   }
// A state's motion is a clip of the clip library or a built-in tween of the
// object's scale: "open" (0, a slight overshoot, then the rest scale), "close"
// (a slight swell, then 0) or "reset" (the rest scale at once). "loop"
// overrides the clip's wrap mode. "exitTime" is in lengths of the state
// ("1.0" = at its end); a transition may combine a trigger, conditions and an
// exit time, all of which must hold. At the end of a state that does not loop,
// "endMessage" is sent to the object, then "hideAtEnd" deactivates it.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/anim_clip.h"

namespace rw {

enum class AnimatorParamType { Trigger, Bool, Int, Float };
enum class TweenKind { None, Open, Close, Reset };

struct AnimatorParam {
    std::string name;
    AnimatorParamType type = AnimatorParamType::Trigger;
    float defaultValue = 0;
};

struct AnimatorCondition {
    enum class Op { If, IfNot, Greater, Less, Equals, NotEqual };
    int param = -1;
    Op op = Op::If;
    float value = 0;
};

struct AnimatorStateDef {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    TweenKind tween = TweenKind::None;
    float tweenLength = 0;
    float speed = 1;
    int loop = -1;  // -1: as the clip says; 0 or 1 forced
    std::string enterMessage, endMessage;
    bool hideAtEnd = false;
};

struct AnimatorTransition {
    int from = -1;  // -1: any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParam> params;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    int FindState(const std::string& n) const;
    int FindParam(const std::string& n) const;
};

std::shared_ptr<const AnimatorController> ParseController(const nlohmann::json& j, const std::string& name,
                                                          const std::string& source);

class ControllerLibrary {
public:
    // Loaded on first use; throws ContentError for a missing or bad file.
    static std::shared_ptr<const AnimatorController> Get(const std::string& name);
};

// The built-in tween as a clip of the root's scale, around `restScale`.
std::shared_ptr<const AnimationClip> MakeTweenClip(TweenKind kind, float length, const glm::vec3& restScale);

}  // namespace rw

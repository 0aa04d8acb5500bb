#pragma once
// A component that posts the player's score and fetches tables after it: it
// keeps its own posted flag, which the score post sets from the reply and the
// caller's gate polls.
#include "engine/core/component.h"

namespace rw {

class ScoreCaller : public Component {
public:
    bool statusPost = false;

    void Reflect(Reflector& r) override { r.Field("statusPost", statusPost); }
};

}  // namespace rw

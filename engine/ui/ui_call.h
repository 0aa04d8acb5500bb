#pragma once
// An interface event bound to a method by name, as content files write it:
//   {"target": "Canvas/Page", "method": "ChangeLanguage", "argument": "3"}
// Calling it calls the method on every component of the target that lists it
// (like SendMessage). A non-empty `argument` is converted to the parameter the
// method declares; an empty one passes the event's own value (a slider's value,
// an input field's text), which a method without a parameter ignores.
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace rw {

struct UiCall {
    Handle<GameObject> target;
    std::string method;
    std::string argument;

    // False, with a message on stderr, when the target is gone, nothing lists
    // the method or the argument does not fit its parameter.
    bool Invoke(const MethodArg& eventValue = {}) const;
    void Reflect(Reflector& r) {
        r.Field("target", target);
        r.Field("method", method);
        r.Field("argument", argument);
    }
};

void InvokeAll(const std::vector<UiCall>& calls, const MethodArg& eventValue = {});

// Converts a written argument to a parameter kind; false when it does not fit.
bool ParseMethodArg(const std::string& text, MethodArgKind kind, MethodArg& out);

}  // namespace rw

/*
 * Calls a method by name on the components of a target object, with an argument that comes from
 * content text or from the event. Invoke asks each component for its methods through Reflect, lets
 * ParseMethodArg convert the text to the kind the method declares, then makes the call. InvokeAll
 * ignores the results, so one failed call does not hold up the next.
 */
#include "engine/ui/ui_call.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/visitors.h"

namespace rw {

bool ParseMethodArg(const std::string& text, MethodArgKind kind, MethodArg& out) {
    const char* s = text.c_str();
    char* end = nullptr;
    errno = 0;
    switch (kind) {
        case MethodArgKind::None: out = std::monostate{}; return true;
        case MethodArgKind::Text: out = text; return true;
        case MethodArgKind::Bool:
            if (text == "true" || text == "1") out = true;
            else if (text == "false" || text == "0") out = false;
            else return false;
            return true;
        case MethodArgKind::Int: {
            const long v = std::strtol(s, &end, 10);
            // *end catches trailing characters as in "12x", errno catches overflow of long, and
            // the INT32 limits matter where long has 64 bits: "3000000000" is refused either way.
            if (text.empty() || *end || errno || v < INT32_MIN || v > INT32_MAX) return false;
            out = static_cast<int>(v);
            return true;
        }
        case MethodArgKind::Float: {
            const float v = std::strtof(s, &end);
            // "inf" parses without an error, so isfinite has to refuse it.
            if (text.empty() || *end || errno || !std::isfinite(v)) return false;
            out = v;
            return true;
        }
    }
    return false;
}

bool UiCall::Invoke(const MethodArg& eventValue) const {
    GameObject* go = target.get();
    if (!go) {
        std::fprintf(stderr, "interface event \"%s\": its target is missing\n", method.c_str());
        return false;
    }
    bool any = false, listed = false;
    // Index loop: a called method may add components.
    for (size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        MethodLister lister;
        lister.target = c;
        c->Reflect(lister);
        for (const auto& m : lister.methods) {
            if (m.name != method) continue;
            // Set before the argument is parsed, so a bad argument does not also get the message
            // about an unlisted method.
            listed = true;
            MethodArg arg = eventValue;
            if (!argument.empty() && !ParseMethodArg(argument, m.kind, arg)) {
                std::fprintf(stderr, "interface event %s.%s: argument \"%s\" does not fit\n",
                             c->TypeName(), method.c_str(), argument.c_str());
                break;
            }
            // CallMethod stands on the left of || so that an earlier success does not skip it.
            any = c->CallMethod(method, arg) || any;
            break;
        }
    }
    if (!listed)
        std::fprintf(stderr, "interface event: nothing on %s has a method \"%s\"\n",
                     go->transform()->Path().c_str(), method.c_str());
    return any;
}

void InvokeAll(const std::vector<UiCall>& calls, const MethodArg& eventValue) {
    for (const UiCall& c : calls) c.Invoke(eventValue);
}

}  // namespace rw

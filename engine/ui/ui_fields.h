#pragma once
// Reflection of enumerations (and small whole-number choices) that refuses a
// number outside 0 .. count − 1, so a content file with a wrong value fails to
// load with the field's name instead of drawing nothing.
#include <stdexcept>
#include <string>

#include "engine/core/reflect.h"

namespace rw {

template <class E>
void RangeField(Reflector& r, const char* name, E& e, int count) {
    int v = static_cast<int>(e);
    r.Field(name, v);
    if (v < 0 || v >= count)
        throw std::runtime_error(std::string("field \"") + name + "\": expected 0 to " +
                                 std::to_string(count - 1) + ", got " + std::to_string(v));
    e = static_cast<E>(v);
}

}  // namespace rw

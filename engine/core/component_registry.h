#pragma once
// Component types known by name, for content files.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace rw {

class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();
    template <class T>
    static void Register() {
        Add(T::kTypeName, [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }
    static void Add(std::string name, Factory f);
    // nullptr when no type has that name.
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
};

}  // namespace rw

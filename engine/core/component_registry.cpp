#include "engine/core/component_registry.h"

#include <map>

namespace rw {

namespace {
// Built on first use, so types may register during static initialization, whatever the order of
// the source files. The transparent comparison allows lookups by string_view without a temporary
// string.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Table() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> t;
    return t;
}
}  // namespace

// Adding a name again replaces its factory.
void ComponentRegistry::Add(std::string name, Factory f) { Table()[std::move(name)] = f; }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) { return Table().find(name) != Table().end(); }

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [n, f] : Table()) out.push_back(n);
    return out;
}

}  // namespace rw

#pragma once
// Named layers (32 at most). The game's layers exist from the start.
#include <string>
#include <string_view>

namespace rw {

class Layers {
public:
    static constexpr int kCount = 32;
    // Index of a layer name, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    // Bit mask of the named layers, for physics queries.
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace rw

/*
 * Translates between layer names, indices and mask bits through one table, built on first use and
 * constant afterwards. Slots without a name are skipped when searching, so an empty name gives -1.
 */
#include "engine/core/layers.h"

#include <array>

namespace rw {

namespace {
const std::array<std::string, Layers::kCount>& Names() {
    static const std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "KVR-Terrain";
        n[9] = "KVR-Barrier";
        n[10] = "KVR-Hero";
        n[11] = "KVR-Night";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    const auto& n = Names();
    for (int i = 0; i < kCount; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return layer >= 0 && layer < kCount ? Names()[layer] : none;
}

// Unknown names add no bit. "Water" (4) and "UI" (5) give 16 | 32 = 48.
int Layers::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
    return mask;
}

}  // namespace rw

#include "engine/core/child_snapshot.h"

#include <vector>

#include "engine/core/transform.h"

namespace rw {

namespace {
// A new depth's row starts with room for a wide level's children.
constexpr size_t kRowReserved = 64;
std::vector<std::vector<Transform*>> g_rows;
size_t g_depth = 0;
}  // namespace

ChildSnapshot::ChildSnapshot(const Transform& t) : level_(g_depth++) {
    if (g_rows.size() <= level_) {
        g_rows.resize(level_ + 1);
        g_rows[level_].reserve(kRowReserved);
    }
    g_rows[level_].assign(t.children().begin(), t.children().end());
}

ChildSnapshot::~ChildSnapshot() { --g_depth; }

size_t ChildSnapshot::size() const { return g_rows[level_].size(); }

Transform* ChildSnapshot::operator[](size_t i) const { return g_rows[level_][i]; }

}  // namespace rw

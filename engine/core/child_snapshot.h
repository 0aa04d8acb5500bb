#pragma once
// The children of a transform as they stood when a walk reached it, for walks
// whose callbacks may re-parent or toggle them. Rows are buffers reused per
// depth of the walk, so walking pooled objects allocates nothing once warm.
#include <cstddef>

namespace rw {

class Transform;

class ChildSnapshot {
public:
    explicit ChildSnapshot(const Transform& t);
    ~ChildSnapshot();
    ChildSnapshot(const ChildSnapshot&) = delete;
    ChildSnapshot& operator=(const ChildSnapshot&) = delete;

    size_t size() const;
    // Looked up each time: deeper levels may grow the rows and move them.
    Transform* operator[](size_t i) const;

private:
    size_t level_;
};

}  // namespace rw

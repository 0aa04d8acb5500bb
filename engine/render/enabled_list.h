#pragma once
// The enabled components of one kind, so the renderer walks only what it
// draws. Entries are handles: a component destroyed without being disabled
// first reads as null and is dropped on the next walk.
#include <algorithm>
#include <vector>

#include "engine/core/handle.h"

namespace rw {

template <class T>
class EnabledList {
public:
    // Room for a loaded game's components of the kind.
    EnabledList() { items_.reserve(kRoom); }
    void Add(T* c) {
        if (std::find(items_.begin(), items_.end(), Handle<T>(c)) == items_.end()) items_.push_back(c);
    }
    void Remove(T* c) {
        items_.erase(std::remove(items_.begin(), items_.end(), Handle<T>(c)), items_.end());
    }
    template <class F>
    void ForEach(F&& f) {
        bool stale = false;
        for (const Handle<T>& h : items_) {
            if (T* c = h.get()) f(*c);
            else stale = true;
        }
        if (stale)
            items_.erase(std::remove_if(items_.begin(), items_.end(), [](const Handle<T>& h) { return !h; }),
                         items_.end());
    }
    size_t size() const { return items_.size(); }

private:
    static constexpr size_t kRoom = 2048;
    std::vector<Handle<T>> items_;
};

}  // namespace rw

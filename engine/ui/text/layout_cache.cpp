/*
 * Keeps the list and the index in step: every entry in the list has one index item pointing at its
 * node. Find and Insert move the entry they touch to the front, so the back is the one to evict.
 */
#include "engine/ui/text/layout_cache.h"

#include <bit>
#include <functional>

namespace rw {
namespace {

void Mix(size_t& h, size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
void MixFloat(size_t& h, float f) { Mix(h, std::bit_cast<uint32_t>(f)); }

}  // namespace

size_t LayoutCache::Hash::operator()(const KeyView& k) const {
    size_t h = std::hash<std::string_view>{}(k.text);
    const TextStyle& s = k.style;
    Mix(h, std::hash<std::string>{}(s.font));
    for (float f : {s.size, s.color.x, s.color.y, s.color.z, s.color.w, s.lineSpacing, s.minSize, s.maxSize, k.box.x,
                    k.box.y})
        MixFloat(h, f);
    // The alignment takes the low bits and each flag a bit of its own from 8 up, so they cannot
    // overlap.
    Mix(h, static_cast<size_t>(s.align) | (size_t{s.wrap} << 8) | (size_t{s.richText} << 9) |
               (size_t{s.bestFit} << 10));
    return h;
}

const TextLayout* LayoutCache::Find(std::string_view text, const TextStyle& style, glm::vec2 box) {
    const auto it = index_.find(KeyView{text, style, box});
    if (it == index_.end()) return nullptr;
    // splice relinks the node without copying it, so the iterator held in index_ remains valid.
    entries_.splice(entries_.begin(), entries_, it->second);
    return &it->second->second;
}

void LayoutCache::Insert(std::string_view text, const TextStyle& style, glm::vec2 box, TextLayout layout) {
    if (capacity_ == 0) return;
    if (const auto it = index_.find(KeyView{text, style, box}); it != index_.end()) {
        it->second->second = std::move(layout);
        entries_.splice(entries_.begin(), entries_, it->second);
        return;
    }
    while (entries_.size() >= capacity_) {
        // The index goes first because its key is read from the list entry that pop_back destroys.
        index_.erase(entries_.back().first);
        entries_.pop_back();
    }
    entries_.push_front({Key{std::string(text), style, box}, std::move(layout)});
    index_.emplace(entries_.front().first, entries_.begin());
}

void LayoutCache::Clear() {
    index_.clear();
    entries_.clear();
}

}  // namespace rw

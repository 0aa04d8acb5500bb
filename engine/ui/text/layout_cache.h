/*
 * Joins a list ordered by use to a hash map of list iterators, so lookup, promotion and eviction
 * need no scan. Lookups go through KeyView and copy no string; only stored entries own their text.
 * A pointer from Find is good until its entry is evicted or cleared.
 */
#pragma once
// A bounded least-recently-used cache of finished layouts by (text, style, box).
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/ui/text/text_layout.h"

namespace rw {

class LayoutCache {
public:
    explicit LayoutCache(size_t capacity) : capacity_(capacity) {}

    // The cached layout or null; a hit becomes the most recent entry.
    const TextLayout* Find(std::string_view text, const TextStyle& style, glm::vec2 box);
    void Insert(std::string_view text, const TextStyle& style, glm::vec2 box, TextLayout layout);
    void Clear();
    size_t size() const { return entries_.size(); }

private:
    struct Key {
        std::string text;
        TextStyle style;
        glm::vec2 box;
        bool operator==(const Key&) const = default;
    };
    // Borrows the caller's text and style, so it must not outlive the call it is made for.
    struct KeyView {
        std::string_view text;
        const TextStyle& style;
        glm::vec2 box;
    };
    struct Hash {
        using is_transparent = void;
        // Goes through the view, since lookup by KeyView works only if both forms hash alike.
        size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, k.style, k.box}); }
        size_t operator()(const KeyView& k) const;
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(const Key& a, const Key& b) const { return a == b; }
        // Has to compare the same fields as Key's own equality.
        bool operator()(const KeyView& a, const Key& b) const {
            return a.text == b.text && a.style == b.style && a.box == b.box;
        }
        bool operator()(const Key& a, const KeyView& b) const { return (*this)(b, a); }
    };
    using Entry = std::pair<Key, TextLayout>;

    // Zero turns the cache off: Insert then stores nothing.
    size_t capacity_;
    std::list<Entry> entries_;  // most recent first
    std::unordered_map<Key, std::list<Entry>::iterator, Hash, Equal> index_;
};

}  // namespace rw

/*
 * Turns a UTF-8 string into two parallel arrays, one code point and one colour per character.
 * ParseRichText first gets the paired colour tags as byte ranges, then decodes the stretches
 * between them, with a stack holding the colour in force. Tags without a partner never reach that
 * list, so they are decoded like ordinary text. Searching the raw bytes for tags works because '<'
 * and '>' are ASCII and cannot occur inside a multi-byte UTF-8 sequence.
 */
#include "engine/ui/text/rich_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>

namespace rw {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct NamedColor {
    std::string_view name;
    uint32_t rgba;
};

// Sorted by name for binary search.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"black", 0x000000ff},   {"blue", 0x0000ffff},    {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},
    {"gray", 0x808080ff},    {"green", 0x008000ff},   {"grey", 0x808080ff},
    {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},  {"magenta", 0xff00ffff},
    {"maroon", 0x800000ff},  {"navy", 0x000080ff},    {"olive", 0x808000ff},
    {"orange", 0xffa500ff},  {"purple", 0x800080ff},  {"red", 0xff0000ff},
    {"silver", 0xc0c0c0ff},  {"teal", 0x008080ff},    {"white", 0xffffffff},
    {"yellow", 0xffff00ff},
}};

// Red sits in the top byte and alpha in the lowest, so 0xffa500ff gives about (1, 0.647, 0, 1).
glm::vec4 FromRgba(uint32_t v) {
    return glm::vec4((v >> 24) & 0xff, (v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff) / 255.0f;
}

// Eight digits fill the 32 bits and more would push the first ones out, so the caller checks the
// length beforehand.
std::optional<uint32_t> ParseHex(std::string_view digits) {
    uint32_t v = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return std::nullopt;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    return v;
}

// One tag found in the text: its byte range and, for an opening tag, its colour.
struct Tag {
    size_t begin, end;
    bool closing;
    glm::vec4 color;
    bool matched = false;
};

// Reads a tag starting at text[pos] == '<'; nullopt when it is not one of ours.
std::optional<Tag> ReadTag(std::string_view text, size_t pos) {
    // In "a < b <color=red>" the first '<' runs to the '>' of the real tag and is rejected;
    // MatchedTags then resumes one byte later and still finds the tag.
    const size_t close = text.find('>', pos);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view body = text.substr(pos + 1, close - pos - 1);
    Tag tag{pos, close + 1, false, {}};
    if (body == "/color") {
        tag.closing = true;
        return tag;
    }
    constexpr std::string_view kOpen = "color=";
    if (!body.starts_with(kOpen)) return std::nullopt;
    std::string_view value = body.substr(kOpen.size());
    // The length check keeps a lone quote, which is both front and back, from being taken for a
    // pair.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (!ParseColorValue(value, &tag.color)) return std::nullopt;
    return tag;
}

// Finds the well-formed tags: an opening tag counts only with its closing tag.
std::vector<Tag> MatchedTags(std::string_view text) {
    std::vector<Tag> tags;
    for (size_t pos = text.find('<'); pos != std::string_view::npos; pos = text.find('<', pos)) {
        if (auto tag = ReadTag(text, pos)) {
            tags.push_back(*tag);
            pos = tag->end;
        } else {
            ++pos;
        }
    }
    // Indices of opening tags still waiting for a partner. A closing tag takes the latest one, so
    // in "<color=red>a<color=blue>b</color>" blue is paired and the red tag stays in the text.
    std::vector<size_t> open;
    for (size_t i = 0; i < tags.size(); ++i) {
        if (!tags[i].closing) {
            open.push_back(i);
        } else if (!open.empty()) {
            tags[i].matched = tags[open.back()].matched = true;
            open.pop_back();
        }
    }
    std::erase_if(tags, [](const Tag& t) { return !t.matched; });
    return tags;
}

// Decodes one UTF-8 sequence at text[pos], advancing pos.
char32_t DecodeOne(std::string_view text, size_t& pos) {
    // Needs pos < text.size(). At least one byte is consumed on every path, so the callers' loops
    // end.
    const auto b0 = static_cast<unsigned char>(text[pos++]);
    if (b0 < 0x80) return b0;
    int extra;
    char32_t cp;
    char32_t minimum;
    if ((b0 & 0xe0) == 0xc0) { extra = 1; cp = b0 & 0x1f; minimum = 0x80; }
    else if ((b0 & 0xf0) == 0xe0) { extra = 2; cp = b0 & 0x0f; minimum = 0x800; }
    else if ((b0 & 0xf8) == 0xf0) { extra = 3; cp = b0 & 0x07; minimum = 0x10000; }
    else return kReplacement;
    for (int i = 0; i < extra; ++i) {
        if (pos >= text.size()) return kReplacement;
        const auto b = static_cast<unsigned char>(text[pos]);
        // The offending byte is left unread and starts the next sequence: E2 41 gives U+FFFD and
        // then 'A'.
        if ((b & 0xc0) != 0x80) return kReplacement;
        cp = (cp << 6) | (b & 0x3f);
        ++pos;
    }
    // Rejects overlong forms, values beyond Unicode and surrogates. C0 80 decodes to 0, below its
    // minimum of 0x80, so the two bytes become one U+FFFD.
    if (cp < minimum || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return kReplacement;
    return cp;
}

void AppendDecoded(std::string_view utf8, glm::vec4 color, StyledText& out) {
    size_t pos = 0;
    while (pos < utf8.size()) {
        out.text.push_back(DecodeOne(utf8, pos));
        out.colors.push_back(color);
    }
}

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) out.push_back(DecodeOne(utf8, pos));
    return out;
}

bool ParseColorValue(std::string_view value, glm::vec4* out) {
    if (value.starts_with('#')) {
        const std::string_view digits = value.substr(1);
        if (digits.size() != 6 && digits.size() != 8) return false;
        // Six digits are moved up one byte and given full alpha: "#ff8000" becomes 0xff8000ff.
        const auto v = ParseHex(digits);
        if (!v) return false;
        *out = FromRgba(digits.size() == 6 ? (*v << 8) | 0xff : *v);
        return true;
    }
    std::string lower(value);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The search relies on the table's order and its lower-case names; an entry added out of order
    // could make names unreachable.
    const auto it = std::lower_bound(kNamedColors.begin(), kNamedColors.end(), lower,
                                     [](const NamedColor& c, const std::string& n) { return c.name < n; });
    if (it == kNamedColors.end() || it->name != lower) return false;
    *out = FromRgba(it->rgba);
    return true;
}

StyledText ParseRichText(std::string_view utf8, glm::vec4 baseColor, bool rich) {
    StyledText out;
    // A code point takes at least one byte, so the byte count is enough room for both arrays.
    out.text.reserve(utf8.size());
    out.colors.reserve(utf8.size());
    if (!rich) {
        AppendDecoded(utf8, baseColor, out);
        return out;
    }
    std::vector<glm::vec4> stack{baseColor};
    size_t pos = 0;
    // The tags come in text order and balanced, so a closing tag pops the colour its partner
    // pushed and the base colour stays at the bottom.
    for (const Tag& tag : MatchedTags(utf8)) {
        AppendDecoded(utf8.substr(pos, tag.begin - pos), stack.back(), out);
        if (tag.closing) stack.pop_back();
        else stack.push_back(tag.color);
        pos = tag.end;
    }
    AppendDecoded(utf8.substr(pos), stack.back(), out);
    return out;
}

}  // namespace rw

/*
 * Turns a request body into a checked struct, or into a FormError for the first fault met.
 * ReadFields settles the set of fields; the parsers then pick values with Field, which relies on
 * that set being complete, and run the single-value checks until one fails. Score posts go through
 * two tables of checks, the other requests through direct calls. Nothing here keeps state between
 * calls, and the functions after the unnamed namespace offer the same checks to other callers.
 */
#include "server/scores/score_form.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>
#include <vector>

#include "protocol/form_encoding.h"
#include "protocol/score_protocol.h"

namespace rwserver {
namespace {

using Fields = FormFieldList;

// Splits the body into the expected fields, in any order, each exactly once.
std::variant<Fields, FormError> ReadFields(std::string_view body,
                                           std::span<const std::string_view> expected) {
    Fields fields;
    // An empty body skips this loop, and the one below reports the first expected name as missing.
    // A trailing '&' still sets `more`, so "limit=5&" brings one more round with an empty pair,
    // refused for want of '='.
    for (bool more = !body.empty(); more;) {
        const std::size_t amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        more = amp != std::string_view::npos;
        if (more) body.remove_prefix(amp + 1);
        const std::size_t eq = pair.find('=');
        if (eq == std::string_view::npos) return FormError{"form", "a field without '='"};
        const auto name = DecodeFormValue(pair.substr(0, eq));
        const auto value = DecodeFormValue(pair.substr(eq + 1));
        if (!name || !value) return FormError{"form", "a broken %-escape"};
        const auto known = std::find(expected.begin(), expected.end(), *name);
        if (known == expected.end()) return FormError{"form", "an unknown field"};
        const bool repeated = std::any_of(fields.begin(), fields.end(),
                                          [&](const auto& f) { return f.first == *known; });
        if (repeated) return FormError{std::string(*known), "given twice"};
        // Keeps the view from `expected`, not the decoded `name`, which dies with this round; the
        // caller's characters must outlive the list.
        fields.emplace_back(*known, std::move(*value));
    }
    // Unknown and repeated names are already refused, so finding each expected one proves an exact
    // match.
    for (const std::string_view name : expected) {
        const bool present = std::any_of(fields.begin(), fields.end(),
                                          [&](const auto& f) { return f.first == name; });
        if (!present) return FormError{std::string(name), "missing"};
    }
    return fields;
}

// Does not test for a missing name, and dereferencing the end iterator would be undefined: `name`
// must be one that ReadFields was told to expect. The reference points into `fields`.
const std::string& Field(const Fields& fields, std::string_view name) {
    return std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.first == name; })
        ->second;
}

bool IsTable(std::string_view v) { return v == rwproto::kScoreTable; }

// kNone is refused here, unlike in IsAvatar and IsCountry, which accept it.
bool IsIdUser(std::string_view v) {
    if (v.empty() || v.size() > rwproto::kMaxIdUserBytes || v == rwproto::kNone) return false;
    return std::all_of(v.begin(), v.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '-' || c == '_' || c == '.';
    });
}

// Well-formed UTF-8 without control characters, overlong forms or surrogates.
bool IsPrintableUtf8(std::string_view v) {
    for (std::size_t i = 0; i < v.size();) {
        const auto b = static_cast<unsigned char>(v[i]);
        if (b < 0x80) {
            if (b < 0x20 || b == 0x7f) return false;
            ++i;
            continue;
        }
        // How many continuation bytes the lead byte promises. Stray continuation bytes, 0xc0, 0xc1
        // and anything above 0xf4 give -1.
        const int extra = b >= 0xf0 && b <= 0xf4 ? 3 : b >= 0xe0 && b < 0xf0 ? 2 : b >= 0xc2 && b < 0xe0 ? 1 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= v.size()) return false;
        // The mask keeps the lead byte's payload: 0x1f, 0x0f or 0x07 for 1, 2 or 3 extra bytes.
        // For 0xc3 0xa9 that is 3, then (3 << 6) | 0x29 = 0xe9.
        char32_t cp = b & (0x3f >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(v[i + k]);
            if ((c & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3f);
        }
        // The smallest code point that needs this length: 0xe0 0x80 0x80 decodes to 0, below
        // 0x800, and is refused as overlong.
        const char32_t least = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
        if (cp < least || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        if (cp >= 0x80 && cp < 0xa0) return false;  // C1 controls
        i += extra + 1;
    }
    return true;
}

// Names are kept and served as text; ';' and line feeds would split the reply rows.
bool IsName(std::string_view v) {
    // Line feeds already fail as control characters, so just the field separator needs its own
    // search. The limit counts bytes, not characters.
    return !v.empty() && v.size() <= rwproto::kMaxNameBytes && IsPrintableUtf8(v) &&
           v.find(rwproto::kFieldSeparator) == std::string_view::npos;
}

bool IsAvatar(std::string_view v) {
    if (v == rwproto::kNone) return true;
    if (v.size() > rwproto::kMaxAvatarBytes) return false;
    // Length of the scheme, or 0 for neither; the next line also uses it to refuse an address that
    // ends right after the "//".
    const std::size_t scheme = v.starts_with("https://") ? 8 : v.starts_with("http://") ? 7 : 0;
    if (scheme == 0 || v.size() == scheme) return false;
    // Bytes from 0x80 up fail whether char is signed or not, so the address must be plain ASCII.
    return std::all_of(v.begin(), v.end(), [](char c) {
        return c > 0x20 && c < 0x7f && c != rwproto::kFieldSeparator && c != '"' && c != '<' &&
               c != '>' && c != '\\';
    });
}

// Checks the form only: "ZZ" passes, "us" does not.
bool IsCountry(std::string_view v) {
    return v == rwproto::kNone ||
           (v.size() == 2 && std::all_of(v.begin(), v.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
}

bool IsKey(std::string_view v) {
    return v.size() == rwproto::kDeviceKeyHexDigits &&
           std::all_of(v.begin(), v.end(), [](char c) { return rwproto::HexValue(c) >= 0; });
}

// A plain decimal number within [low, high]: no sign, no spaces, no leading zeros.
std::optional<long long> Number(std::string_view v, long long low, long long high) {
    // With at most ten digits the largest value is 9999999999, which fits a long long, so
    // from_chars below cannot overflow. "0" passes, "007" does not.
    if (v.empty() || v.size() > 10 || (v.size() > 1 && v.front() == '0')) return std::nullopt;
    if (!std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    long long n = 0;
    std::from_chars(v.data(), v.data() + v.size(), n);
    if (n < low || n > high) return std::nullopt;
    return n;
}

// Ties a form field to its check and to the ScorePost member it fills, so that ParseScorePost can
// handle the text fields in one loop.
struct TextCheck {
    std::string_view field;
    bool (*valid)(std::string_view);
    std::string ScorePost::*target;
};

// Holds no lower bound: ParseScorePost passes 0 for each row.
struct NumberCheck {
    std::string_view field;
    long long high;
    long long ScorePost::*target;
};

// The order decides which field is named when several are wrong. Each name must also be in
// kPostFields, or Field finds nothing; an array size larger than the list would leave rows with a
// null `valid`.
constexpr std::array<TextCheck, 6> kPostTextChecks = {{
    {"table", IsTable, &ScorePost::table},
    {"idUser", IsIdUser, &ScorePost::idUser},
    {"name", IsName, &ScorePost::name},
    {"avatar", IsAvatar, &ScorePost::avatar},
    {"country", IsCountry, &ScorePost::country},
    {"key", IsKey, &ScorePost::key},
}};

constexpr std::array<NumberCheck, 4> kPostNumberChecks = {{
    {"score", rwproto::kMaxScore, &ScorePost::score},
    {"win", rwproto::kMaxRaceCounter, &ScorePost::win},
    {"lose", rwproto::kMaxRaceCounter, &ScorePost::lose},
    {"fail", rwproto::kMaxRaceCounter, &ScorePost::fail},
}};

}  // namespace

Parsed<FormFieldList> ReadForm(std::string_view body, std::span<const std::string_view> expected) {
    auto read = ReadFields(body, expected);
    if (auto* error = std::get_if<FormError>(&read)) return *error;
    return std::get<Fields>(std::move(read));
}
const std::string& FormValue(const FormFieldList& fields, std::string_view name) { return Field(fields, name); }
bool IsPrintableText(std::string_view value) { return IsPrintableUtf8(value); }
bool IsValidAvatar(std::string_view value) { return IsAvatar(value); }
bool IsValidIdUser(std::string_view value) { return IsIdUser(value); }
bool IsValidCountry(std::string_view value) { return IsCountry(value); }
std::optional<long long> ParseBoundedNumber(std::string_view value, long long low, long long high) {
    return Number(value, low, high);
}

// The qualifier matters: a bare DecodeFormValue would find this function itself and recurse
// without end.
std::optional<std::string> DecodeFormValue(std::string_view encoded) { return rwproto::DecodeFormValue(encoded); }

Parsed<ScorePost> ParseScorePost(std::string_view body) {
    auto read = ReadFields(body, rwproto::kPostFields);
    if (auto* error = std::get_if<FormError>(&read)) return *error;
    const Fields& fields = std::get<Fields>(read);
    ScorePost post;
    for (const TextCheck& check : kPostTextChecks) {
        const std::string& value = Field(fields, check.field);
        if (!check.valid(value)) return FormError{std::string(check.field), "not allowed"};
        post.*check.target = value;
    }
    for (const NumberCheck& check : kPostNumberChecks) {
        const auto n = Number(Field(fields, check.field), 0, check.high);
        if (!n) return FormError{std::string(check.field), "not a whole number in range"};
        post.*check.target = *n;
    }
    // HashDeviceKey hashes the characters, so the same key in upper and lower case must become one
    // text before it gets there.
    std::transform(post.key.begin(), post.key.end(), post.key.begin(),
                   [](char c) { return c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c; });
    return post;
}

Parsed<TableQuery> ParseTableQuery(TableKind kind, std::string_view body) {
    // Chooses the expected field list and, further down, whether "country" may be looked up; for
    // the other kinds query.country stays empty.
    const bool byCountry = kind == TableKind::Country;
    auto read = byCountry ? ReadFields(body, rwproto::kCountryTableFields)
                          : ReadFields(body, rwproto::kTableFields);
    if (auto* error = std::get_if<FormError>(&read)) return *error;
    const Fields& fields = std::get<Fields>(read);
    TableQuery query;
    query.kind = kind;
    query.table = Field(fields, "table");
    if (!IsTable(query.table)) return FormError{"table", "not allowed"};
    // Starts at 1, so a request for no rows is refused; the cast below then sees at most
    // kMaxTableRows.
    const auto limit = Number(Field(fields, "limit"), 1, rwproto::kMaxTableRows);
    if (!limit) return FormError{"limit", "not a whole number in range"};
    query.limit = static_cast<int>(*limit);
    if (byCountry) {
        query.country = Field(fields, "country");
        if (!IsCountry(query.country)) return FormError{"country", "not allowed"};
    }
    return query;
}

Parsed<std::string> ParseGoalRequest(std::string_view body, std::string_view table) {
    static constexpr std::array<std::string_view, 1> kFields = {"table"};
    auto read = ReadFields(body, kFields);
    if (auto* error = std::get_if<FormError>(&read)) return *error;
    const std::string& value = Field(std::get<Fields>(read), "table");
    if (value != table) return FormError{"table", "not allowed"};
    return value;
}

}  // namespace rwserver

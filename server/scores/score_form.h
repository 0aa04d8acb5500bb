#pragma once
// Reading and checking the score service's URL-encoded forms. A form is accepted
// only when it has exactly the expected fields, each once, and every value passes
// its check; otherwise the error names the first field at fault.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace rwserver {

struct ScorePost {
    std::string table;
    std::string idUser;
    std::string name;
    std::string avatar;
    long long score = 0;
    std::string country;
    long long win = 0;
    long long lose = 0;
    long long fail = 0;
    std::string key;  // the device secret, 32 lower-case hexadecimal digits
};

enum class TableKind { Country, Multiplayer, World };

struct TableQuery {
    TableKind kind = TableKind::World;
    std::string table;
    int limit = 0;
    std::string country;  // only for TableKind::Country
};

struct FormError {
    std::string field;  // the field at fault, or "form" for the encoding or the field set
    std::string reason;
};

template <class T>
using Parsed = std::variant<T, FormError>;

Parsed<ScorePost> ParseScorePost(std::string_view body);
Parsed<TableQuery> ParseTableQuery(TableKind kind, std::string_view body);

// The form of a mission or challenge request: exactly the field "table", which must
// be `table`.
Parsed<std::string> ParseGoalRequest(std::string_view body, std::string_view table);

// A form's fields, by name, in the order they came.
using FormFieldList = std::vector<std::pair<std::string_view, std::string>>;
// Splits a form into exactly the `expected` fields, in any order, each once.
Parsed<FormFieldList> ReadForm(std::string_view body, std::span<const std::string_view> expected);
// The value of a field ReadForm returned.
const std::string& FormValue(const FormFieldList& fields, std::string_view name);
// Well-formed UTF-8 without control characters, overlong forms or surrogates.
bool IsPrintableText(std::string_view value);
// "Null", or an http:// or https:// address safe to put in a reply row or a page.
bool IsValidAvatar(std::string_view value);

// The checks of single values, also used for the operator's arguments.
bool IsValidIdUser(std::string_view value);
bool IsValidCountry(std::string_view value);
// A decimal whole number from `low` to `high`, digits only; nullopt otherwise.
std::optional<long long> ParseBoundedNumber(std::string_view value, long long low, long long high);

// Percent-decodes one form value ('+' is a space); nullopt on a broken escape.
std::optional<std::string> DecodeFormValue(std::string_view encoded);

}  // namespace rwserver

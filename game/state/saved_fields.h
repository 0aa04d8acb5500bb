#pragma once
// The table of the saved fields of Modules: for every entry of the settings
// store that holds shared state, its key, the field (or fields) it holds, the
// form its value is written in, whether it has a check copy, the default a
// load applies to an empty read, and the save operation that writes it.
// Saving, loading, the state dump and the save tests all work from it.
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rw {

// How an entry's value is written as text.
enum class SavedForm {
    Number,    // int fields as decimal digits, several joined by ";"
    Text,      // a text as held
    Parts,     // a list of texts joined by ";"
    Whole,     // a float rounded to a whole number (halves to even)
    Depth,     // a float × 1000 rounded to a whole number, "-" first when negative
    Language,  // a language index, written as the language's short code
    Count,     // an int as a plain integer entry, without a check copy
};

class Reflector;

struct SharedField {
    const char* name;  // as declared in Modules and shown in the state dump
    std::variant<int*, float*, std::string*, std::vector<std::string>*> value;
};

struct SavedField {
    const char* key;
    std::vector<SharedField> fields;
    SavedForm form;
    bool isProtected;
    // Applied when the read gives ""; null: the field's current value.
    const char* loadDefault;
    // False when loading leaves the field as it is.
    bool loaded;
    // The Modules operation that writes the entry; null when only loading
    // and start-up write it.
    void (*save)();
    // A secret: the state dump shows only whether it is set.
    bool secret = false;
};

// Every saved entry, in the order of the store's key table.
const std::vector<SavedField>& SavedFields();
// The row of a key; throws std::out_of_range for a key not in the table.
const SavedField& SavedFieldOf(std::string_view key);

// The entry's value as written from its fields' current values.
std::string SavedText(const SavedField& row);

// Writes, in one transaction, every entry that this save operation of
// Modules writes, from the current field values.
void SaveFieldsOf(void (*save)());
// Writes these entries (text entries in one transaction).
void SaveFields(std::initializer_list<std::string_view> keys);
// Loads the fields of these entries, one after another: the stored value
// (verified when protected), or the row's default when the read gives "".
void LoadFields(std::initializer_list<std::string_view> keys);

// Lists every saved field for reflection, under its Modules name.
void ReflectSavedFields(Reflector& r);
// Replaces the value of every secret field in a dump of Modules by "set" or "".
void HideSecretFields(nlohmann::json& modules);

// Position of a language's short code among the offered languages, or -1.
int OfferedLanguage(const std::string& code);

}  // namespace rw

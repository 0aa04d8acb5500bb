// Reading the language files of content/text/ into AllLanguages.
#include <algorithm>

#include "engine/core/content.h"
#include "engine/ui/text/text_layout.h"
#include "game/text/all_languages.h"
#include "game/text/composite_texts.h"
#include "game/text/language_flags.h"

namespace rw {
namespace {

using nlohmann::json;

// A field with one string per language in every language file.
struct StringField {
    std::string_view name;
    // Not owned: points at a table that outlives the load, which Load overwrites as a whole.
    std::vector<std::string>* destination;
    std::string_view requiredMark = {};  // set for a composite text
    bool isFont = false;                 // must name a font of the registry
};

// Builds the list that drives both reading and storing. A field's position here is also its first
// index in Staged::strings, so Load has to use one and the same list for both steps.
std::vector<StringField> StringFields() {
    std::vector<StringField> fields = {
        {"listFontLangA", &AllLanguages::listFontLangA, {}, true},
        {"listFontLangB", &AllLanguages::listFontLangB, {}, true},
        {"listLanguage", &AllLanguages::listLanguage},
        {"listLangShort", &AllLanguages::listLangShort},
    };
    const auto composites = CompositeTexts();
    for (const AllLanguages::TextList& list : AllLanguages::KeyTable()) {
        const auto composite = std::find_if(composites.begin(), composites.end(),
                                            [&](const CompositeText& c) { return c.name == list.name; });
        // A key text that is also a composite goes to its table of pieces instead of the table
        // KeyTable names, and brings along the mark each translation has to contain.
        if (composite == composites.end())
            fields.push_back({list.name, list.list});
        else
            fields.push_back({list.name, &CompositePieces(list.name), composite->requiredMark});
    }
    fields.push_back({"notifiContent", &AllLanguages::notifiContent});
    return fields;
}

constexpr std::string_view kSupportKey = "listSupport";

// Everything read from the files, kept apart until every file has passed.
struct Staged {
    // The language index is never written explicitly: ReadLanguage appends one entry per file, so
    // files must be read in manifest order and each one completely.
    std::vector<std::vector<std::string>> strings;              // [field][language]
    std::vector<bool> support;                                  // [language]
    std::vector<std::vector<std::vector<std::string>>> nested;  // [list][item][language]
};

class LanguageFile {
public:
    // Keeps a reference to `root`, not a copy, so the object must not outlive the parsed document.
    // Load meets this by creating it inside the ParseFile callback.
    LanguageFile(std::string path, const json& root) : path_(std::move(path)), root_(root) {
        if (!root_.is_object()) throw ContentError(path_ + ": expected an object of texts");
    }

    [[noreturn]] void Fail(std::string_view key, const std::string& what) const {
        throw ContentError(path_ + ": key '" + std::string(key) + "': " + what);
    }

    const json& Get(std::string_view key) const {
        const auto it = root_.find(key);
        if (it == root_.end()) throw ContentError(path_ + ": missing key '" + std::string(key) + "'");
        return *it;
    }

    // Takes the value apart from the key because items of a nested list have no key of their own;
    // their errors are reported under the list's name.
    std::string Text(std::string_view key, const json& value) const {
        if (!value.is_string()) Fail(key, "expected a text, got " + value.dump());
        std::string text = value.get<std::string>();
        if (text.empty()) Fail(key, "empty text");
        return text;
    }

    void RefuseUnknownKeys(const std::vector<std::string_view>& known) const {
        for (auto it = root_.begin(); it != root_.end(); ++it)
            if (std::find(known.begin(), known.end(), it.key()) == known.end())
                throw ContentError(path_ + ": unknown key '" + it.key() + "'");
    }

private:
    std::string path_;
    const json& root_;
};

size_t CountOf(const std::string& text, std::string_view mark) {
    size_t count = 0;
    // Resumes one character after each hit, so overlapping marks count separately: "aa" is found
    // twice in "aaa". The mark must not be empty, which the caller tests first.
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) ++count;
    return count;
}

// Reads one language's entries into `staged` (language `index`).
void ReadLanguage(const LanguageFile& file, size_t index, const std::vector<StringField>& fields,
                  const std::string& firstPath, Staged& staged) {
    // Collects each name as it is read, so the refusal of unknown keys at the end needs no second
    // list. That check has to stay last, or keys not yet read would be refused.
    std::vector<std::string_view> known{kSupportKey};
    for (size_t f = 0; f < fields.size(); ++f) {
        const StringField& field = fields[f];
        known.push_back(field.name);
        std::string text = file.Text(field.name, file.Get(field.name));
        // A mark that is absent or repeated is refused here, while the file's path and key are
        // still at hand for the message.
        if (!field.requiredMark.empty() && CountOf(text, field.requiredMark) != 1)
            file.Fail(field.name, "must contain " + std::string(field.requiredMark) + " exactly once");
        if (field.isFont && !IsKnownFont(text)) file.Fail(field.name, "unknown font '" + text + "'");
        staged.strings[f].push_back(std::move(text));
    }

    const json& support = file.Get(kSupportKey);
    if (!support.is_boolean()) file.Fail(kSupportKey, "expected true or false, got " + support.dump());
    staged.support.push_back(support.get<bool>());

    const auto nestedLists = AllLanguages::NestedTables();
    for (size_t n = 0; n < nestedLists.size(); ++n) {
        const std::string_view name = nestedLists[n].name;
        known.push_back(name);
        const json& items = file.Get(name);
        if (!items.is_array() || items.empty()) file.Fail(name, "expected a list of texts");
        auto& lists = staged.nested[n];
        // The first file sets how many items each nested list has and later files must match it.
        // If the first has 3 items and another has 4, the load fails with "has 4 entries" and
        // names the first file's 3.
        if (index == 0) lists.resize(items.size());
        if (items.size() != lists.size())
            file.Fail(name, "has " + std::to_string(items.size()) + " entries, " + firstPath + " has " +
                                std::to_string(lists.size()));
        // Turns the layout around: a file holds all items of one language, while the tables hold
        // all languages of one item. Item 2 of language 5 ends up at lists[2][5].
        for (size_t i = 0; i < items.size(); ++i) lists[i].push_back(file.Text(name, items[i]));
    }
    file.RefuseUnknownKeys(known);
}

// The language file names listed by languages.json, checked to be plain
// names inside the text folder.
std::vector<std::string> LanguageFileNames(const std::string& manifestPath) {
    const json manifest = Content::ReadJson(manifestPath);
    const auto fail = [&](const std::string& what) {
        throw ContentError(manifestPath + ": key 'languages': " + what);
    };
    if (!manifest.is_object() || !manifest.contains("languages"))
        throw ContentError(manifestPath + ": missing key 'languages'");
    const json& list = manifest["languages"];
    if (!list.is_array()) fail("expected a list of file names");
    // Code elsewhere indexes the tables by language, so a manifest with too few or too many files
    // is refused before one of them is opened.
    if (list.size() != AllLanguages::kLanguageCount)
        fail("has " + std::to_string(list.size()) + " entries, expected " +
             std::to_string(AllLanguages::kLanguageCount));
    std::vector<std::string> names;
    for (const json& entry : list) {
        // An entry that is not a string becomes an empty name, so the single test below refuses
        // both cases; the message still shows the original entry.
        const std::string name = entry.is_string() ? entry.get<std::string>() : std::string();
        // Refusing slashes and a leading dot keeps out names such as "../x.json" and "sub/x.json".
        if (name.empty() || name.find('/') != std::string::npos || name.starts_with("."))
            fail("expected a file name in the text folder, got " + entry.dump());
        names.push_back(name);
    }
    return names;
}

// Compares each code with those before it, so the error is laid on the later file and names the
// earlier one. Both lists must be in the same language order.
void RefuseRepeatedCodes(const std::vector<std::string>& codes, const std::vector<std::string>& paths) {
    for (size_t i = 0; i < codes.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (codes[i] == codes[j])
                throw ContentError(paths[i] + ": key 'listLangShort': '" + codes[i] +
                                   "' is already used by " + paths[j]);
}

}  // namespace

// Works in two stages: everything is read and checked into `staged`, and only then moved into the
// tables. An error thrown while reading therefore leaves the destination tables as they were,
// never half of one set and half of another.
void AllLanguages::Load(const std::string& contentDir) {
    const std::string dir = contentDir + "/text/";
    const std::vector<std::string> names = LanguageFileNames(dir + "languages.json");
    const std::vector<StringField> fields = StringFields();

    Staged staged;
    staged.strings.resize(fields.size());
    staged.nested.resize(NestedTables().size());
    std::vector<std::string> paths;
    for (size_t i = 0; i < names.size(); ++i) {
        // Added before parsing because the callback uses paths.back() for its own messages and
        // paths.front() for the count comparison; for the first file both are the same path.
        paths.push_back(dir + names[i]);
        Content::ParseFile(paths.back(), [&](const json& root) {
            ReadLanguage(LanguageFile(paths.back(), root), i, fields, paths.front(), staged);
        });
    }
    // StringFields adds this field unconditionally, so the search succeeds, and its distance from
    // the start is the row of codes in staged.strings.
    const auto codes = std::find_if(fields.begin(), fields.end(),
                                    [](const StringField& f) { return f.name == "listLangShort"; });
    RefuseRepeatedCodes(staged.strings[codes - fields.begin()], paths);

    // From here on the live tables change, so a new check on the files belongs above this line.
    for (size_t f = 0; f < fields.size(); ++f) *fields[f].destination = std::move(staged.strings[f]);
    listSupport = std::move(staged.support);
    const auto nestedLists = NestedTables();
    for (size_t n = 0; n < nestedLists.size(); ++n) *nestedLists[n].lists = std::move(staged.nested[n]);
    // Has to follow the moves above, since the flags are drawn from the new listLangShort. A code
    // without a flag still adds a null entry, which keeps the icons in step with the languages.
    listIconLang.clear();
    for (const std::string& code : listLangShort) listIconLang.push_back(DrawLanguageFlag(code));
}

}  // namespace rw

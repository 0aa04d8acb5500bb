#include "tools/prefs/prefs_tool.h"

#include <optional>

#include "engine/core/printable.h"
#include "engine/platform/number_text.h"
#include "engine/platform/prefs.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/state/saved_fields.h"

namespace rw {

namespace {

constexpr const char* kUsage =
    "usage: railwind-prefs [--prefs DIR] list | get KEY | set KEY VALUE [--protected] | delete KEY";

// Not derived from std::exception, so only a handler naming this type, or a catch-all, takes it.
// RunPrefsTool turns it into the usage text and status 2.
struct UsageError {
    std::string what;
};

// After Parse the operand count fits the verb and a key, if the verb takes one, is not empty, so
// later code indexes operands without checks.
struct Command {
    std::string dir;  // empty: the game's default directory
    std::string verb;
    std::vector<std::string> operands;
    bool isProtected = false;
};

// How many operands each command takes.
std::optional<size_t> Arity(const std::string& verb) {
    if (verb == "list") return 0;
    if (verb == "get" || verb == "delete") return 1;
    if (verb == "set") return 2;
    return std::nullopt;
}

// Options may stand anywhere among the words. Only a double dash marks one, so -5 is an ordinary
// value; after a bare -- everything is a word, which allows a value such as --x.
Command Parse(const std::vector<std::string>& args) {
    Command c;
    std::vector<std::string> words;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (optionsEnded || !a.starts_with("--")) {
            words.push_back(a);
        } else if (a == "--") {
            optionsEnded = true;
        } else if (a == "--protected") {
            c.isProtected = true;
        } else if (a == "--prefs" || a.starts_with("--prefs=")) {
            // The separate form takes the next argument whatever it looks like and skips it in the
            // loop; the joined form drops the 8 characters of "--prefs=". An empty result is
            // refused because an empty dir stands for the default directory.
            c.dir = a == "--prefs" ? (i + 1 < args.size() ? args[++i] : "") : a.substr(8);
            if (c.dir.empty()) throw UsageError{"missing directory for --prefs"};
        } else {
            throw UsageError{"unknown option '" + a + "'"};
        }
    }
    if (words.empty()) throw UsageError{"no command given"};
    c.verb = words.front();
    const auto arity = Arity(c.verb);
    if (!arity) throw UsageError{"unknown command '" + c.verb + "'"};
    c.operands.assign(words.begin() + 1, words.end());
    if (c.operands.size() != *arity)
        throw UsageError{c.verb + " takes " + std::to_string(*arity) + " operand(s), got " +
                         std::to_string(c.operands.size())};
    // Only the key is tested, so set accepts an empty value.
    if (*arity > 0 && c.operands.front().empty()) throw UsageError{"the key is empty"};
    if (c.isProtected && c.verb != "set") throw UsageError{"--protected goes with set only"};
    return c;
}

// Tabs, line breaks and backslashes escaped, so every entry is one line.
std::string OneLine(const std::string& text) {
    std::string out;
    for (char ch : text) {
        // Doubling the backslash keeps a literal backslash followed by t distinct from an escaped
        // tab.
        if (ch == '\\') out += "\\\\";
        else if (ch == '\t') out += "\\t";
        else if (ch == '\n') out += "\\n";
        else out += ch;
    }
    return out;
}

int List(std::ostream& out) {
    for (const Prefs::Entry& e : Prefs::Entries())
        out << OneLine(e.key) << '\t' << e.kind << '\t' << OneLine(e.value) << '\n';
    return 0;
}

int Get(const std::string& key, std::ostream& out, std::ostream& err) {
    const std::optional<Prefs::Entry> entry = Prefs::Find(key);
    if (!entry) {
        err << "railwind-prefs: no entry '" << Printable(key) << "'\n";
        return 1;
    }
    out << entry->value << '\n';
    return 0;
}

// The game reads this entry as a plain integer: a saved count (by the table of
// saved fields), a clock stamp's part or the version stamp.
bool GameReadsAnInteger(const std::string& key) {
    for (const SavedField& row : SavedFields())
        if (row.form == SavedForm::Count && key == row.key) return true;
    return key == "SaveVersionCode" || Modules::IsClockStampKey(key);
}

// An entry stored as an integer, or one the game reads as an integer, is
// written as an integer; anything else is text.
bool Set(const Command& c) {
    const std::string& key = c.operands[0];
    const std::string& value = c.operands[1];
    const std::optional<Prefs::Entry> old = Prefs::Find(key);
    // The kind of an existing entry wins over what the game expects: SaveVersionCode becomes an
    // integer entry when absent, but stays text if it is already stored as text.
    if (old ? old->kind == Prefs::kIntKind : GameReadsAnInteger(key)) {
        if (c.isProtected) throw UsageError{"'" + key + "' is an integer entry, which has no check copy"};
        // Parsed before anything is written, so a bad number leaves the old entry as it was.
        const auto number = ParseNumber<int>(value);
        if (!number) throw UsageError{"'" + key + "' is an integer entry; '" + value + "' is not an integer"};
        return Prefs::SetInt(key, *number);
    }
    // Check copies are keyed by this device, as the game keys them.
    SaveLoadData::khoaBiMat = SaveLoadData::DeviceKey();
    return SaveLoadData::SaveData(key, value, c.isProtected);
}

bool Delete(const std::string& key, std::ostream& err) {
    if (!Prefs::Find(key) && !Prefs::Find(key + SaveLoadData::kCheckSuffix)) {
        err << "railwind-prefs: no entry '" << Printable(key) << "'\n";
        return false;
    }
    return SaveLoadData::DeleteVar(key);
}

}  // namespace

int RunPrefsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Command c;
    try {
        c = Parse(args);
        if (const std::string problem = Prefs::ArgumentProblem(c.dir); !problem.empty())
            throw UsageError{problem};
    } catch (const UsageError& e) {
        err << "railwind-prefs: " << e.what << "; " << kUsage << '\n';
        return 2;
    }
    Prefs::Open(c.dir);
    const bool writes = c.verb == "set" || c.verb == "delete";
    const std::string file = c.dir.empty() ? Prefs::DefaultDirectory() : c.dir;
    // Refused before the command runs; list and get still work on a store held in memory.
    if (writes && Prefs::KeptInMemory()) {
        err << "railwind-prefs: the store in " << file << " cannot be written; nothing was changed\n";
        return 1;
    }
    int status = 0;
    try {
        if (c.verb == "list") status = List(out);
        else if (c.verb == "get") status = Get(c.operands[0], out, err);
        else if (c.verb == "set") status = Set(c) ? 0 : 1;
        else status = Delete(c.operands[0], err) ? 0 : 1;
    } catch (const UsageError& e) {
        err << "railwind-prefs: " << e.what << "; " << kUsage << '\n';
        // The store is open by now, so the status is recorded instead of returned, and
        // Prefs::Close below still runs.
        status = 2;
    }
    // A write that fell back to memory did not reach the file.
    if (writes && status == 0 && Prefs::KeptInMemory()) {
        err << "railwind-prefs: the store in " << file << " cannot be written; the change was not kept\n";
        status = 1;
    }
    Prefs::Close();
    return status;
}

}  // namespace rw

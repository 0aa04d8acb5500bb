/*
 * Feeds the text loader damaged copies of the real content and checks how it refuses them. Each
 * case gets a fresh temporary copy, spoils one file in it and loads it; the loader has to throw an
 * error naming the file and leave the tables from the previous good load untouched. Two further
 * tests load copies that must be accepted. The tables are static, so those two reload the real
 * content at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/content.h"
#include "game/text/all_languages.h"
#include "tests/game/text_fixtures.h"

namespace rwtest {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using rw::AllLanguages;

// A copy of the real text folder in a temporary content folder, one file of
// which a case then spoils.
class TextFolder {
public:
    // The process id keeps test processes running side by side out of each other's folder. Within
    // one process the path is always the same, so only one TextFolder may exist at a time.
    TextFolder() : root_(fs::temp_directory_path() / ("rw-texts-" + std::to_string(getpid()))) {
        // A run that was killed never reached the destructor, and copy_file fails on a file that
        // already exists, so old remains go first.
        fs::remove_all(root_);
        fs::create_directories(root_ / "text");
        for (const auto& entry : fs::directory_iterator(fs::path(RW_CONTENT_DIR) / "text"))
            fs::copy_file(entry.path(), root_ / "text" / entry.path().filename());
    }
    ~TextFolder() { fs::remove_all(root_); }

    std::string root() const { return root_.string(); }
    json Read(const std::string& file) const {
        return rw::Content::ReadJson((root_ / "text" / file).string());
    }
    void Write(const std::string& file, const json& j) const { WriteRaw(file, j.dump(1)); }
    void WriteRaw(const std::string& file, const std::string& text) const {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the loader reads it.
        std::ofstream(root_ / "text" / file) << text;
    }
    // Applies `change` to the parsed file and writes it back. The file must still be valid JSON at
    // this point; broken text goes through WriteRaw.
    void Edit(const std::string& file, const std::function<void(json&)>& change) const {
        json j = Read(file);
        change(j);
        Write(file, j);
    }

private:
    fs::path root_;
};

struct BadFolder {
    std::string what;
    std::function<void(const TextFolder&)> spoil;
    // Matched as a substring, so a case may stop before wording it does not want to fix, as in
    // "has 9 entries, ".
    std::string message;  // the error names the file and the key
};

void PrintTo(const BadFolder& c, std::ostream* os) {
    *os << c.what;
}

// Does not use the LoadedTexts fixture, since the test body loads the real tables itself before
// every case.
class TextLoaderRefuses : public testing::TestWithParam<BadFolder> {};

TEST_P(TextLoaderRefuses, NamingFileAndKeyAndKeepsTheTables) {
    AllLanguages::Load(RW_CONTENT_DIR);
    // Copies, not references: a reference would follow the table and the comparison afterwards
    // could never fail.
    const std::vector<std::string> playBefore = AllLanguages::menuPlay;
    const std::vector<std::string> heroesBefore = AllLanguages::heroInfoHero[0];

    TextFolder folder;
    GetParam().spoil(folder);
    try {
        AllLanguages::Load(folder.root());
        // FAIL returns from the test at once, so the checks after the catch run only when the load
        // was refused. An exception of another type is not caught here and fails the test as well.
        FAIL() << "accepted";
    } catch (const rw::ContentError& error) {
        const std::string message = error.what();
        // The message must start with the path inside the temporary folder, which proves that the
        // copy was read and not the real content.
        EXPECT_TRUE(message.starts_with(folder.root() + "/text/")) << message;
        EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
    }
    // Loading is all or nothing. Cases that spoil vi.json, the source of the last entry in each
    // list, matter most here: a loader that stored languages one by one would already have
    // replaced the others.
    EXPECT_EQ(AllLanguages::menuPlay, playBefore);
    EXPECT_EQ(AllLanguages::heroInfoHero[0], heroesBefore);
    EXPECT_EQ(AllLanguages::listIconLang.size(), 11u);
}

// Each case breaks one rule and leaves the rest intact, so the expected message can come from that
// rule alone. The board case, for instance, erases index 9 of ten boards, and the error reports
// the nine that remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLoaderRefuses,
    testing::Values(
        BadFolder{"missing key",
                  [](const TextFolder& f) { f.Edit("ru.json", [](json& j) { j.erase("menuPlay"); }); },
                  "ru.json: missing key 'menuPlay'"},
        BadFolder{
            "missing nested list",
            [](const TextFolder& f) { f.Edit("vi.json", [](json& j) { j.erase("otherInfoItemBonus"); }); },
            "vi.json: missing key 'otherInfoItemBonus'"},
        BadFolder{"number for a text",
                  [](const TextFolder& f) { f.Edit("de.json", [](json& j) { j["menuShop"] = 5; }); },
                  "de.json: key 'menuShop': expected a text, got 5"},
        BadFolder{"list for a text",
                  [](const TextFolder& f) {
                      // The list holds a perfectly good text, so it is the wrapping that has to be
                      // refused, not the content.
                      f.Edit("en.json", [](json& j) { j["menuOn"] = json::array({"On"}); });
                  },
                  "en.json: key 'menuOn': expected a text"},
        BadFolder{"empty text",
                  [](const TextFolder& f) { f.Edit("zh.json", [](json& j) { j["menuOff"] = ""; }); },
                  "zh.json: key 'menuOff': empty text"},
        BadFolder{"text for a nested list",
                  [](const TextFolder& f) { f.Edit("fr.json", [](json& j) { j["heroInfoHero"] = "Max"; }); },
                  "fr.json: key 'heroInfoHero': expected a list of texts"},
        BadFolder{
            "number inside a nested list",
            [](const TextFolder& f) { f.Edit("ko.json", [](json& j) { j["otherNameItemBonus"][3] = 3; }); },
            "ko.json: key 'otherNameItemBonus': expected a text, got 3"},
        BadFolder{
            "one board too few",
            [](const TextFolder& f) { f.Edit("ja.json", [](json& j) { j["heroInfoHoverboard"].erase(9); }); },
            "ja.json: key 'heroInfoHoverboard': has 9 entries, "},
        BadFolder{"text for the support flag",
                  [](const TextFolder& f) { f.Edit("pt.json", [](json& j) { j["listSupport"] = "yes"; }); },
                  "pt.json: key 'listSupport': expected true or false"},
        BadFolder{"unknown key",
                  [](const TextFolder& f) { f.Edit("es.json", [](json& j) { j["menuPlai"] = "JUGAR"; }); },
                  "es.json: unknown key 'menuPlai'"},
        BadFolder{"composite without its value",
                  [](const TextFolder& f) {
                      f.Edit("ko.json", [](json& j) { j["menuNoteInvite"] = "친구를 초대하세요."; });
                  },
                  "ko.json: key 'menuNoteInvite': must contain {coinBonusInvite} exactly once"},
        BadFolder{"composite with its value twice",
                  [](const TextFolder& f) {
                      // The placeholder is the right one and merely appears twice, which shows
                      // that the loader counts it instead of just searching for it.
                      f.Edit("ar.json", [](json& j) { j["menuInforEnd"] = "{gameName} {gameName}"; });
                  },
                  "ar.json: key 'menuInforEnd': must contain {gameName} exactly once"},
        BadFolder{
            "unknown font",
            [](const TextFolder& f) { f.Edit("ru.json", [](json& j) { j["listFontLangB"] = "Comic"; }); },
            "ru.json: key 'listFontLangB': unknown font 'Comic'"},
        BadFolder{"repeated language code",
                  [](const TextFolder& f) { f.Edit("pt.json", [](json& j) { j["listLangShort"] = "ES"; }); },
                  "pt.json: key 'listLangShort': 'ES' is already used by "},
        BadFolder{
            "ten languages",
            [](const TextFolder& f) { f.Edit("languages.json", [](json& j) { j["languages"].erase(10); }); },
            "languages.json: key 'languages': has 10 entries, expected 11"},
        BadFolder{"twelve languages",
                  [](const TextFolder& f) {
                      // The added name is a valid file already in the list, yet the expected error
                      // is the count of 12, not the language code it would repeat.
                      f.Edit("languages.json", [](json& j) { j["languages"].push_back("en.json"); });
                  },
                  "languages.json: key 'languages': has 12 entries, expected 11"},
        BadFolder{
            "file outside the folder",
            [](const TextFolder& f) {
                // Replacing an entry keeps the count at 11, so the size check passes and the name
                // itself is what gets refused.
                f.Edit("languages.json", [](json& j) { j["languages"][3] = "../de.json"; });
            },
            "languages.json: key 'languages': expected a file name in the text folder, got \"../de.json\""},
        BadFolder{"no language list", [](const TextFolder& f) { f.Write("languages.json", json::object()); },
                  "languages.json: missing key 'languages'"},
        BadFolder{"missing language file",
                  [](const TextFolder& f) {
                      // The name is well formed and the count still right, so the error appears
                      // only when the file is opened.
                      f.Edit("languages.json", [](json& j) { j["languages"][5] = "xx.json"; });
                  },
                  "xx.json: cannot read the file"},
        BadFolder{"broken JSON", [](const TextFolder& f) { f.WriteRaw("vi.json", "{\"menuOn\": \"Bật\","); },
                  "vi.json: not valid JSON"},
        BadFolder{"number beyond JSON", [](const TextFolder& f) { f.WriteRaw("vi.json", "{\"menuOn\": 1e400}"); },
                  "vi.json: menuOn: number overflow parsing '1e400'"},
        BadFolder{"not an object", [](const TextFolder& f) { f.Write("fr.json", json::array()); },
                  "fr.json: expected an object of texts"}));

// Guards the cases above: if the plain copy did not load, they could be refused for a reason other
// than their own damage. Entry 2 is French.
TEST(TextLoader, AnUnchangedCopyLoadsLikeTheOriginal) {
    TextFolder folder;
    AllLanguages::Load(folder.root());
    EXPECT_EQ(AllLanguages::menuPlay[2], "JOUER");
    AllLanguages::Load(RW_CONTENT_DIR);
}

// A language code without a flag design still loads; its flag is not shown.
TEST(TextLoader, ACodeWithoutAFlagHasNone) {
    TextFolder folder;
    // Changes only the code of the last language, from VN, which has a design, to one that has
    // none.
    folder.Edit("vi.json", [](json& j) { j["listLangShort"] = "VI"; });
    AllLanguages::Load(folder.root());
    EXPECT_EQ(AllLanguages::listLangShort[10], "VI");
    EXPECT_EQ(AllLanguages::IconAt(10), nullptr);
    // The neighbour keeps its flag, so one missing design does not cost the other languages
    // theirs.
    EXPECT_NE(AllLanguages::IconAt(9), nullptr);
    AllLanguages::Load(RW_CONTENT_DIR);
}

}  // namespace
}  // namespace rwtest

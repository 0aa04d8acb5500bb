// A broken content file never aborts the game: the run ends with status 1 and
// one line naming the file and the entry, whatever the fault and whenever the
// file is read (text tables, the loading scene's pool, the main scene).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "run_game.h"

namespace {

// One edit to a shipped content file and the error it must cause. The edit is plain text
// replacement, so the new text may be longer or shorter than the old.
struct Fault {
    const char* name;
    const char* file;  // within the content folder
    const char* from;  // first occurrence replaced
    const char* to;
    const char* message;  // after the content folder's path
};

// The rows fail at different depths. 1e400 is too large for a double and stops the parser, while
// 1e39 fits a double and is caught by the 0 to 4 range check. An edit must leave the rest of the
// file well formed: the colour row moves the old array under a spare key "x", and the text row
// leaves the old string to "y".
const Fault kFaults[] = {
    {"number_beyond_json", "pieces/a02.json", "\"lengthTerrain\": 30", "\"lengthTerrain\": 1e400",
     "pieces/a02.json: root.components[0].lengthTerrain: number overflow parsing '1e400'"},
    {"piece_too_long", "pieces/a02.json", "\"lengthTerrain\": 30", "\"lengthTerrain\": 5000",
     "pieces/a02.json: PieceA02: lengthTerrain must be at most 1000"},
    {"text_field_given_a_number", "pieces/a02.json", "\"codeTerrain\": \"A02\"", "\"codeTerrain\": 2",
     "pieces/a02.json: PieceA02: TerrainInformation: field \"codeTerrain\": expected a text, got 2"},
    {"integer_overflow", "pieces/a02.json", "\"supportMenu\": true,", "\"percentRan\": 3000000000,",
     "pieces/a02.json: PieceA02: TerrainInformation: field \"percentRan\": 3000000000 is outside -2147483648 to "
     "2147483647"},
    {"sound_number_out_of_range", "sounds/coin.json", "\"volume\": 0.7", "\"volume\": 1e39",
     "sounds/coin.json: recipe: volume: 1e+39 is outside 0 to 4"},
    {"clip_keys_not_increasing", "clips/hero/run.json", "     0.3,\n", "     0.1,\n",
     "clips/hero/run.json: curves[0].rotation[2]: key time 0.1 does not come after the key before"},
    {"colour_given_a_number", "scenes/loading.json", "\"backgroundColor\": [", "\"backgroundColor\": 7, \"x\": [",
     "scenes/loading.json: LoadingCamera: Camera: field \"backgroundColor\": expected 4 numbers, got 7"},
    {"text_table_number_beyond_json", "text/en.json", "\"menuOn\": \"", "\"menuOn\": 1e400, \"y\": \"",
     "text/en.json: menuOn: number overflow parsing '1e400'"},
};

// A copy of the shipped content in a fresh folder; returns its path.
std::string CopyContent(const std::string& name) {
    const std::string content = rwtest::ScratchDir("content-" + name) + "/content";
    // Without the recursive option only the files directly in the folder would be copied, and
    // subfolders such as pieces and clips would be left out.
    std::filesystem::copy(RW_SHIPPED_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    return content;
}

// The control for the fault cases: with nothing edited, the copy and the environment variable
// alone must give status 0 and a silent stderr, so a failure there comes from the edit.
TEST(ContentFolder, AnUnchangedCopyRunsCleanFromTheEnvironment) {
    const std::string content = CopyContent("unchanged");
    const auto r = rwtest::RunGame("--headless --seconds 10", "RAILWIND_CONTENT_DIR=" + content);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(r.stderrText, "");
    std::filesystem::remove_all(std::filesystem::path(content).parent_path());
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Fault.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

class ContentFaultTest : public ::testing::TestWithParam<Fault> {};

TEST_P(ContentFaultTest, EndsWithStatusOneAndOneLineNamingFileAndEntry) {
    const Fault& f = GetParam();
    const std::string content = CopyContent(f.name);
    const std::string path = content + "/" + f.file;
    std::string text = rwtest::ReadFile(path);
    const size_t at = text.find(f.from);
    // Stops the case when the shipped file has changed and the text to replace is gone; replacing
    // at npos would throw.
    ASSERT_NE(at, std::string::npos) << f.file << " no longer holds " << f.from;
    text.replace(at, std::string(f.from).size(), f.to);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;

    // Some files are read only when a later scene loads, so the run gets 10 seconds and not just a
    // few frames.
    const auto r = rwtest::RunGame("--headless --seconds 10", "RAILWIND_CONTENT_DIR=" + content);
    EXPECT_EQ(r.status, 1) << r.stderrText;
    EXPECT_EQ(std::count(r.stderrText.begin(), r.stderrText.end(), '\n'), 1) << r.stderrText;
    // The match starts with the copy's own path, which also shows that the file was read from the
    // copy and not from the shipped folder.
    EXPECT_NE(r.stderrText.find(content + "/" + f.message), std::string::npos) << r.stderrText;
    std::filesystem::remove_all(std::filesystem::path(content).parent_path());
}

// The fault's name becomes the suffix of the test's name, so it must be unique and hold only
// letters, digits and underscores. It also names the scratch folder, which keeps the copies of
// different faults apart.
INSTANTIATE_TEST_SUITE_P(Faults, ContentFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

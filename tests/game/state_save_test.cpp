// The save store: protected entries, the load sequence with its defaults, the
// language choice, the day and version changes, a store moved to another
// device, and the start-up counting of the main scene.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>
#include <regex>
#include <set>
#include <type_traits>

#include "tests/engine/prefs_test_support.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/state_dump.h"
#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs.h"
#include "game/state/load_data_game.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/state/saved_fields.h"
#include "game/text/all_languages.h"

using rw::AllLanguages;
using rw::LocalDateTime;
using rw::Modules;
using rw::Prefs;
using rw::SaveLoadData;
using rwtest::ScopedEnv;

namespace {

// The tests count on each part of this clock: the day stamp reads "23;12;2026", the key stamp
// gives day 23, and the skis stamp gives second 15. Changing it means changing those expectations
// too.
const LocalDateTime kToday{2026, 12, 23, 10, 30, 15};

// Modules, SaveLoadData, AllLanguages, Prefs and the device clock hold static state, so SetUp puts
// all of it in a known condition and TearDown puts it back. A test usually loads once, changes
// Modules fields, calls their save functions, then uses Restart to see what the store alone brings
// back.
class SaveStore : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::OpenInMemory();
        Modules::ResetForTests();
        // Loading replaces this key with one taken from the device id. Without the reset, a test
        // that never loads would work under whatever key the test before it left behind.
        SaveLoadData::khoaBiMat = SaveLoadData::BuiltInKey();
        rw::Device::SetClockForTests(kToday);
        rw::Random::InitState(1);
        // The order matters, because the tests expect plain indexes into this list: 2 is FR, 3 is
        // DE, 7 is JP and 10 is VN. The support flags and the "no name" texts below run parallel
        // to it, so all three need the same length.
        AllLanguages::listLangShort = {"EN", "RU", "FR", "DE", "ES", "PT", "SA", "JP", "KR", "CN", "VN"};
        AllLanguages::listSupport.assign(11, true);
        AllLanguages::topNoName = {"No name", "Без имени", "Sans nom", "Kein Name", "Sin nombre", "Sem nome",
                                   "بلا اسم", "名前なし", "이름 없음", "无名", "Không tên"};
    }
    void TearDown() override {
        AllLanguages::listLangShort = savedCodes;
        AllLanguages::listSupport = savedSupport;
        AllLanguages::topNoName = savedNoName;
        // Drops the fixed clock, so that tests outside this fixture do not go on running at
        // kToday.
        rw::Device::SetClockForTests(std::nullopt);
        Prefs::Close();
        Modules::ResetForTests();
        SaveLoadData::khoaBiMat = SaveLoadData::BuiltInKey();
    }
    // A later start of the game: fresh fields, the same store.
    void Restart() {
        // Resetting the fields leaves the store untouched, so after the load a field can only hold
        // a stored value or a default, never a leftover from memory.
        Modules::ResetForTests();
        Modules::LoadDataSave();
    }

    rw::Engine engine;
    // Loading turns this id into the key "devA1", under which the check copies are made. Entries
    // saved under it fail their check once another id is in force.
    ScopedEnv device{"RAILWIND_DEVICE_ID", std::string("devA1-first-machine")};
    // An English device matches no language during detection, so tests not concerned with it keep
    // the stored or default language. Tests that need another locale put a second ScopedEnv over
    // this one for a block.
    ScopedEnv language{"LANGUAGE", std::string("en_US")};
    // These three copies are taken while the fixture is being constructed, before SetUp puts in
    // the test lists. Taken any later, they would hold the test lists and TearDown would restore
    // the wrong ones.
    std::vector<std::string> savedCodes = AllLanguages::listLangShort;
    std::vector<bool> savedSupport = AllLanguages::listSupport;
    std::vector<std::string> savedNoName = AllLanguages::topNoName;
};

// A protected save writes two entries: the text under its key, and the text enciphered with
// khoaBiMat under the key plus "mh". A protected load returns the text only if the two agree, and
// an empty string otherwise.
TEST_F(SaveStore, ProtectedEntriesReadBackOnlyWithTheirCheckCopy) {
    ASSERT_TRUE(SaveLoadData::SaveData("SaveCoin", "120", true));
    EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "120");
    EXPECT_EQ(Prefs::GetString("SaveCoinmh"), SaveLoadData::MaHoaVigenere("120", SaveLoadData::khoaBiMat));

    Prefs::SetString("SaveCoin", "99999");  // edited by hand, copy left alone
    EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "");
    // Without protection the copy is not consulted, so the same edited entry comes back as it
    // stands.
    EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", false), "99999");

    SaveLoadData::SaveData("SaveSkis", "7", true);
    Prefs::DeleteKey("SaveSkismh");
    // A missing copy counts as a failed check, just like a wrong one, so deleting the copy does
    // not turn a protected entry into a plain one.
    EXPECT_EQ(SaveLoadData::LoadData("SaveSkis", true), "");

    SaveLoadData::SaveData("Empty", "", true);
    // A stored empty text and a failed check both give "", so a caller cannot tell them apart from
    // the result.
    EXPECT_EQ(SaveLoadData::LoadData("Empty", true), "");

    SaveLoadData::SaveData("Plain", "x", false);
    EXPECT_FALSE(Prefs::HasKey("Plainmh"));

    SaveLoadData::SaveData("SaveKey", "3", true);
    // Deleting has to take the check copy along with the value, though only the main key is
    // passed.
    ASSERT_TRUE(SaveLoadData::DeleteVar("SaveKey"));
    EXPECT_FALSE(Prefs::HasKey("SaveKey"));
    EXPECT_FALSE(Prefs::HasKey("SaveKeymh"));
}

// All the texts go under one key, so each save must replace both the value and its copy. A copy
// left from the text before would make the next one fail its check.
TEST_F(SaveStore, TextsOutsideTheAlphabetVerifyToo) {
    for (const char* text : {"Ann Lee", "under_score", "Tiếng Việt", "x:y"}) {
        SaveLoadData::SaveData("Text", text, true);
        EXPECT_EQ(SaveLoadData::LoadData("Text", true), text);
    }
}

TEST_F(SaveStore, AFreshInstallLoadsTheDefaults) {
    Modules::LoadDataSave();
    // The load has swapped the built-in key for the device's own, and must do so before it reads
    // or writes any protected entry.
    EXPECT_EQ(SaveLoadData::khoaBiMat, "devA1");
    EXPECT_EQ(Modules::totalCoin, 0);
    EXPECT_EQ(Modules::totalKey, 0);
    EXPECT_EQ(Modules::totalSkis, 5);
    EXPECT_EQ(Modules::totalHeadStart, 3);
    EXPECT_EQ(Modules::totalScoreBooster, 0);
    EXPECT_FLOAT_EQ(Modules::totalScore, 100);
    EXPECT_EQ(Modules::codeHeroUse, "001");
    EXPECT_EQ(Modules::codeSkisUse, "001");
    EXPECT_EQ(Modules::levelUpgradeMagnet, 0);
    EXPECT_EQ(Modules::listHeroUnlock, std::vector<std::string>{"001"});
    EXPECT_EQ(Modules::listSkisUnlock, std::vector<std::string>{"001"});
    EXPECT_EQ(Modules::bonusFacebook, "No");
    EXPECT_EQ(Modules::autoCheckLang, 1);  // an English device never matches a short code
    EXPECT_EQ(Modules::indexLanguage, 0);
    // The default name is the "no name" text of the language in use, here index 0, so the language
    // has to be settled before the name is.
    EXPECT_EQ(Modules::fbName, "No name");
    EXPECT_EQ(Modules::volumeBackground, 1);
    EXPECT_EQ(Modules::volumeAction, 1);
    EXPECT_EQ(Modules::reducedEffect, 0);
    EXPECT_EQ(Modules::valueSensitivity, 60);
    EXPECT_EQ(Modules::countryEnemy, 1);
    EXPECT_EQ(Modules::curvedWorld, 1);
    EXPECT_EQ(Modules::clickRate, 0);
    EXPECT_EQ(Modules::coinMaxInvite, 5000);
    EXPECT_EQ(Modules::indexTypeTerrain, 0);
    EXPECT_FLOAT_EQ(Modules::pointHeroTerrain, 0);
    EXPECT_EQ(Modules::listCodeTerrain, "");
    EXPECT_EQ(Modules::gameGuide, "YES");
    EXPECT_TRUE(Modules::newMissions);
    EXPECT_TRUE(Modules::newChallenge);
    EXPECT_EQ(Modules::dataMissionsUse, "");
    // The number is drawn at random, so only its shape is checked: one to three digits after the
    // word.
    EXPECT_TRUE(std::regex_match(Modules::namePlayOnline, std::regex("Play[0-9]{1,3}"))) << Modules::namePlayOnline;
    EXPECT_TRUE(std::regex_match(Modules::nameRoomOnline, std::regex("Room[0-9]{1,3}"))) << Modules::nameRoomOnline;
    EXPECT_EQ(Modules::bonusFirst, 0);
    EXPECT_EQ(Modules::totalWin, 0);

    // What the load itself writes: the version stamp and the day; not the names.
    EXPECT_EQ(Prefs::GetInt("SaveVersionCode"), 2);
    EXPECT_EQ(SaveLoadData::LoadData("SaveOldDay", true), "23;12;2026");
    // No day stamp exists yet, so this start counts as a new day, which sets the invite amount to
    // 5000 and stores it at once.
    EXPECT_EQ(SaveLoadData::LoadData("SaveCheckInviteFB", true), "5000");
    EXPECT_FALSE(Prefs::HasKey("NetworkNamePlay"));
}

// A value for every field of the saved-field table, different from its
// default and from every other row's, exact in its stored form.
void SetSampleValues() {
    // The counter runs on across rows and is never restarted, which keeps the values of different
    // rows apart.
    int n = 0;
    for (const rw::SavedField& row : rw::SavedFields()) {
        for (const rw::SharedField& f : row.fields) {
            ++n;
            std::visit(
                [&](auto* v) {
                    using T = std::remove_pointer_t<decltype(v)>;
                    // Language values stay within 1 to 10, valid indexes that avoid the default 0:
                    // n = 12 gives 3. Depths are negative with a half, so n = 4 gives -6.5 and
                    // tests both sign and fraction. Other floats are whole numbers, which rounding
                    // cannot change. Lists get two items, so that the separator is needed.
                    if constexpr (std::is_same_v<T, int>) {
                        *v = row.form == rw::SavedForm::Language ? 1 + n % 10 : 100 + n;
                    } else if constexpr (std::is_same_v<T, float>) {
                        *v = row.form == rw::SavedForm::Depth ? -2.5f - static_cast<float>(n) : 1000.0f + n;
                    } else if constexpr (std::is_same_v<T, std::string>) {
                        *v = "t" + std::to_string(n);
                    } else {
                        *v = {"p" + std::to_string(n), "q" + std::to_string(n)};
                    }
                },
                f.value);
        }
    }
}

// Two dumps frame the sample values: one from before they are set and one from after. After the
// restart, rows that loading reads must match the second, and rows it skips must match the first.
TEST_F(SaveStore, EverySaveComesBackAtTheNextStart) {
    Modules::LoadDataSave();  // the device key is in force from here
    const nlohmann::json initial = Modules::DumpState();
    SetSampleValues();
    const nlohmann::json saved = Modules::DumpState();
    for (const rw::SavedField& row : rw::SavedFields())
        if (row.save) row.save();
    rw::SaveFields({"SaveTotalUseGame"});  // written and read by the start-up count

    Restart();
    // The normal load does not read the start count, so it is fetched separately before the dump
    // is taken.
    rw::LoadFields({"SaveTotalUseGame"});
    const nlohmann::json loaded = Modules::DumpState();
    for (const rw::SavedField& row : rw::SavedFields()) {
        for (const rw::SharedField& f : row.fields) {
            // A row that loading does not read keeps the field's initial value.
            const nlohmann::json& expected = row.loaded ? saved.at(f.name) : initial.at(f.name);
            EXPECT_EQ(loaded.at(f.name), expected) << row.key << " / " << f.name;
        }
    }
    EXPECT_FALSE(Modules::newMissions);  // the same day
}

// This catches a save function that forgets an entry, writes one belonging to another, or leaves
// out a check copy. The field table is the reference.
TEST_F(SaveStore, EachSaveWritesItsOwnEntriesAndNoOthers) {
    Modules::LoadDataSave();
    SetSampleValues();
    for (const rw::SavedField& row : rw::SavedFields()) {
        if (!row.save) continue;
        // A new empty store for each row, so that the entries found afterwards can only come from
        // this one save.
        Prefs::OpenInMemory();
        row.save();
        std::set<std::string> expected;
        for (const rw::SavedField& other : rw::SavedFields()) {
            // Several rows may share one save function, as the settings do. All of their keys are
            // then expected together, whichever of the rows is being tried.
            if (other.save != row.save) continue;
            expected.insert(other.key);
            if (other.isProtected) expected.insert(std::string(other.key) + SaveLoadData::kCheckSuffix);
        }
        std::set<std::string> written;
        for (const Prefs::Entry& e : Prefs::Entries()) written.insert(e.key);
        EXPECT_EQ(written, expected) << row.key;
        EXPECT_EQ(SaveLoadData::LoadData(row.key, row.isProtected), rw::SavedText(row)) << row.key;
    }
}

TEST_F(SaveStore, ValuesAreStoredInTheirForms) {
    Modules::LoadDataSave();
    // 1234.5 lies halfway between two whole numbers and goes to the even 1234; rounding halves up
    // would store 1235.
    Modules::totalScore = 1234.5f;  // rounded, halves to even
    Modules::listHeroUnlock = {"001", "003", "007"};
    // The language is stored as its short code and not as a number, so index 10 is written as
    // "VN".
    Modules::indexLanguage = 10;
    Modules::pointRunTerrain = -2.5f;
    Modules::pointHeroTerrain = 1.25f;
    // These three fields share one entry, joined in the order first, win, total: "1;2;57". Loading
    // has to split them in the same order.
    Modules::bonusFirst = 1;
    Modules::bonusWin = 2;
    Modules::totalWin = 57;
    Modules::skyEffect = 1;
    Modules::bonusFacebook = "Yes";
    for (void (*save)() : {Modules::SaveScore, Modules::SaveListHeroUnlock, Modules::SaveSettingValue,
                           Modules::SavePointRunTerrain, Modules::SavePointHeroTerrain, Modules::SaveBonusWinFirst,
                           Modules::SaveBonusFacebook})
        save();
    const std::pair<const char*, const char*> stored[] = {
        {"SaveScore", "1234"},         {"SaveHeroUnlock", "001;003;007"}, {"SaveSetLanguage", "VN"},
        {"SavePointRunTerrain", "-2500"}, {"SavePointHeroTerrain", "1250"}, {"SaveBonusWinFirst", "1;2;57"},
        {"SaveSkyEffect", "1"},        {"SaveBonusFacebook", "Yes"},
    };
    for (auto [key, text] : stored) EXPECT_EQ(SaveLoadData::LoadData(key, true), text) << key;
}

// A depth is stored as a whole number of thousandths. 12.3456 becomes 12345.6, is rounded to
// "12346" and comes back as 12.346, while -0.0004 becomes "0" with no minus sign. The third column
// is therefore what survives, not what was saved.
TEST_F(SaveStore, TrackDepthsKeepTheirSignAndThousandths) {
    Modules::LoadDataSave();
    const std::tuple<float, const char*, float> cases[] = {
        {-2.5f, "-2500", -2.5f}, {0.0004f, "0", 0.0f}, {-0.0004f, "0", 0.0f},
        {12.3456f, "12346", 12.346f}, {0.0f, "0", 0.0f},
    };
    for (auto [depth, text, back] : cases) {
        Modules::pointRunTerrain = depth;
        Modules::SavePointRunTerrain();
        EXPECT_EQ(SaveLoadData::LoadData("SavePointRunTerrain", true), text);
        Restart();
        EXPECT_FLOAT_EQ(Modules::pointRunTerrain, back) << text;
    }
}

// Each entry is checked on its own. The coins fail because their value changed and the skis
// because their copy is gone, so they fall back to 0 and 5, while the untouched keys stay at 4.
TEST_F(SaveStore, HandEditsLoseOnlyTheEditedValue) {
    Modules::LoadDataSave();
    Modules::totalCoin = 800;
    Modules::totalSkis = 12;
    Modules::totalKey = 4;
    Modules::SaveCoin();
    Modules::SaveSkis();
    Modules::SaveKey();
    Prefs::SetString("SaveCoin", "900000");
    Prefs::DeleteKey("SaveSkismh");
    Restart();
    EXPECT_EQ(Modules::totalCoin, 0);
    EXPECT_EQ(Modules::totalSkis, 5);
    EXPECT_EQ(Modules::totalKey, 4);
}

// A name made only of blanks ends up empty, and an empty name is treated like a missing one: the
// load makes up a new "Play" name with a number.
TEST_F(SaveStore, ARaceNameKeepsItsInnerSpacesAndLosesTheBlanksAround) {
    const struct {
        const char* saved;
        const char* loaded;  // a regular expression
    } cases[] = {
        {"Ann Lee", "Ann Lee"},
        {"  Ann  Lee ", "Ann  Lee"},
        {"   ", "Play[0-9]{1,3}"},
    };
    for (const auto& c : cases) {
        Modules::LoadDataSave();
        Modules::namePlayOnline = c.saved;
        Modules::SaveNetworkNamePlay();
        Restart();
        EXPECT_TRUE(std::regex_match(Modules::namePlayOnline, std::regex(c.loaded)))
            << "'" << c.saved << "' loaded as '" << Modules::namePlayOnline << "'";
    }
}

TEST_F(SaveStore, TheFirstStartOfEachDayCounts) {
    Modules::LoadDataSave();
    EXPECT_TRUE(Modules::newMissions);
    // 300 differs from the daily 5000, so the value after a restart shows whether the new-day
    // reset ran.
    Modules::coinMaxInvite = 300;
    Modules::SaveCheckInviteFB();

    // The last second of the same date still counts as the same day; the dates are compared, not
    // the hours that have passed.
    rw::Device::SetClockForTests(LocalDateTime{2026, 12, 23, 23, 59, 59});
    Restart();
    EXPECT_FALSE(Modules::newMissions);
    EXPECT_FALSE(Modules::newChallenge);
    EXPECT_EQ(Modules::coinMaxInvite, 300);

    // Each load on a new day writes a new stamp, so every case is compared with the one before it
    // and not with kToday. Comparing the day number alone would miss the second and third cases.
    const LocalDateTime laterDays[] = {
        {2026, 12, 24, 0, 0, 1},  // the next day
        {2027, 1, 24, 9, 0, 0},   // another month, same day number
        {2028, 1, 24, 9, 0, 0},   // the same day and month of another year
    };
    for (const LocalDateTime& when : laterDays) {
        rw::Device::SetClockForTests(when);
        Restart();
        EXPECT_TRUE(Modules::newMissions) << when.year << "-" << when.month << "-" << when.day;
        EXPECT_TRUE(Modules::newChallenge);
        EXPECT_EQ(Modules::coinMaxInvite, 5000);
        EXPECT_EQ(SaveLoadData::LoadData("SaveCheckInviteFB", true), "5000");
        Modules::coinMaxInvite = 300;
        Modules::SaveCheckInviteFB();
        // A second start on the same date proves that the stamp was renewed; otherwise the reset
        // would run again and overwrite the 300.
        Restart();
        EXPECT_FALSE(Modules::newMissions);
        EXPECT_EQ(Modules::coinMaxInvite, 300);
    }
}

TEST_F(SaveStore, ANewVersionForgetsTheTrackPositionButNotTheHeroHeight) {
    Modules::LoadDataSave();
    Modules::indexTypeTerrain = 2;
    Modules::indexRunTerrain = 5;
    Modules::pointRunTerrain = 40.0f;
    Modules::pointHeroTerrain = 3.5f;
    Modules::listCodeTerrain = "A;B";
    for (void (*save)() : {Modules::SaveIndexTypeTerrain, Modules::SaveIndexRunTerrain, Modules::SavePointRunTerrain,
                           Modules::SavePointHeroTerrain, Modules::SaveCodeRunTerrain})
        save();

    Restart();  // the same version: everything stays
    EXPECT_EQ(Modules::indexRunTerrain, 5);
    EXPECT_EQ(Modules::listCodeTerrain, "A;B");

    // A stamp other than the current 2 makes the next load treat the store as coming from another
    // version. That load drops the track entries and writes 2 back, so it happens once per change.
    Prefs::SetInt("SaveVersionCode", 1);
    Restart();
    EXPECT_EQ(Prefs::GetInt("SaveVersionCode"), 2);
    EXPECT_EQ(Modules::indexTypeTerrain, 0);
    EXPECT_EQ(Modules::indexRunTerrain, 0);
    EXPECT_FLOAT_EQ(Modules::pointRunTerrain, 0);
    EXPECT_EQ(Modules::listCodeTerrain, "");
    EXPECT_FLOAT_EQ(Modules::pointHeroTerrain, 3.5f);
    // The entries must leave the store together with their copies. Clearing only the fields would
    // bring the old track back at the next start, when the version already matches.
    for (const char* key : {"SaveIndexTypeTerrain", "SaveIndexTypeTerrainmh", "SaveIndexRunTerrain",
                            "SavePointRunTerrain", "SaveCodeRunTerrain", "SaveCodeRunTerrainmh"})
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
    EXPECT_TRUE(Prefs::HasKey("SavePointHeroTerrain"));
}

TEST_F(SaveStore, AStoreMovedToAnotherDeviceLoadsTheDefaults) {
    Modules::LoadDataSave();
    Modules::totalCoin = 3000;
    Modules::totalSkis = 40;
    Modules::codeHeroUse = "005";
    Modules::SaveCoin();
    Modules::SaveSkis();
    Modules::SaveBodyHero();
    // Written directly as an integer, with no check copy, which is why it stays readable on the
    // other device below.
    Prefs::SetInt("SaveTotalUseGame", 12);
    {
        // Hides the first device id until the block ends. The check copies were made under
        // "devA1", so under the new key they no longer agree with their values.
        ScopedEnv other("RAILWIND_DEVICE_ID", std::string("zz9q8-second-machine"));
        Restart();
        EXPECT_EQ(SaveLoadData::khoaBiMat, "zz9q8");
        EXPECT_EQ(Modules::totalCoin, 0);
        EXPECT_EQ(Modules::totalSkis, 5);
        EXPECT_EQ(Modules::codeHeroUse, "001");
        EXPECT_TRUE(Modules::newMissions);  // even the day stamp fails its check
        EXPECT_EQ(Prefs::GetInt("SaveTotalUseGame"), 12);  // plain integers are not protected
    }
    // Back on the first device the values are still there.
    Restart();
    // Loading on the second device gave defaults in memory but did not write them over the coin
    // and hero entries, so those pass their check again once the first key returns.
    EXPECT_EQ(Modules::totalCoin, 3000);
    EXPECT_EQ(Modules::codeHeroUse, "005");
}

TEST_F(SaveStore, TheLanguageFollowsTheDeviceUntilOneMatches) {
    // An English device: detection stays on, the stored language is used.
    Modules::LoadDataSave();
    // Neither the default nor the device's language, so finding 7 after the restart shows that the
    // stored code was used.
    Modules::indexLanguage = 7;
    Modules::volumeBackground = 0;
    Modules::valueSensitivity = 90;
    Modules::SaveSettingValue();
    Restart();
    EXPECT_EQ(Modules::indexLanguage, 7);
    EXPECT_EQ(Modules::autoCheckLang, 1);
    EXPECT_EQ(Modules::fbName, "名前なし");

    // The device switches to French: detected once, and the other settings survive.
    {
        ScopedEnv french("LANGUAGE", std::string("fr_FR.UTF-8"));
        Restart();
        EXPECT_EQ(Modules::indexLanguage, 2);
        EXPECT_EQ(Modules::autoCheckLang, 0);
        // Detection stores its choice along with the settings, so the stored volume and
        // sensitivity must be read first. Saving earlier would replace them with the defaults 1
        // and 60.
        EXPECT_EQ(Modules::volumeBackground, 0);
        EXPECT_EQ(Modules::valueSensitivity, 90);
        EXPECT_EQ(SaveLoadData::LoadData("SaveSetLanguage", true), "FR");
        EXPECT_EQ(SaveLoadData::LoadData("SaveCheckLanguage", true), "0");
        EXPECT_EQ(SaveLoadData::LoadData("SaveSetVolumeBG", true), "0");
    }
    // Detection is done: a German device keeps the chosen language.
    {
        // The stored "0" in SaveCheckLanguage switches detection off, so a locale that would match
        // DE is ignored.
        ScopedEnv german("LANGUAGE", std::string("de_DE"));
        Restart();
        EXPECT_EQ(Modules::indexLanguage, 2);
    }
}

TEST_F(SaveStore, DeviceLanguagesMapThroughTheCountryTable) {
    // The numbers are positions in the fixture's short code list. Locale and short code often
    // differ, as with ja and JP or ko and KR, and both Chinese locales lead to the single CN at 9.
    const std::pair<const char*, int> cases[] = {
        {"ru_RU.UTF-8", 1}, {"ca_ES", 4},  // Catalan devices get Spanish
        {"eu_ES", 4},                      // and so do Basque ones
        {"pt_BR", 5},       {"ar_EG", 6},  {"ja_JP", 7}, {"ko_KR", 8},
        {"zh_TW", 9},       {"zh_CN", 9},  {"vi_VN", 10},
        {"en_GB", 0},       {"sv_SE", 0},  {"C", 0},  // no match: the stored (default) language
    };
    for (auto [locale, index] : cases) {
        ScopedEnv env("LANGUAGE", std::string(locale));
        // Each case needs an empty store. Otherwise the first match would be saved as final and
        // every later locale would still give Russian.
        Prefs::OpenInMemory();
        Restart();
        EXPECT_EQ(Modules::indexLanguage, index) << locale;
        EXPECT_EQ(Modules::autoCheckLang, index == 0 ? 1 : 0) << locale;
    }
}

TEST_F(SaveStore, StoredLanguageCodesOutsideTheListGiveEnglish) {
    Modules::LoadDataSave();
    for (const char* code : {"XX", "en", ""}) {
        SaveLoadData::SaveData("SaveSetLanguage", code, true);
        Restart();
        EXPECT_EQ(Modules::indexLanguage, 0) << code;
    }
    // DE is still in the list at index 3, but a code whose support flag is off is treated like an
    // unknown one and falls back to index 0.
    AllLanguages::listSupport[3] = false;  // a language no longer offered
    SaveLoadData::SaveData("SaveSetLanguage", "DE", true);
    Restart();
    EXPECT_EQ(Modules::indexLanguage, 0);
}

TEST_F(SaveStore, ClockStampsComeBackOrDefaultToNow) {
    EXPECT_EQ(Modules::LoadOldDateTime("GetKey"), kToday);
    // A stamp is kept as separate plain integers named after the prefix and the part. Parts that
    // are missing come from the clock one by one, so only the hour changes here, to 4.
    Prefs::SetInt("GetKeyHour", 4);
    EXPECT_EQ(Modules::LoadOldDateTime("GetKey"), (LocalDateTime{2026, 12, 23, 4, 30, 15}));

    Modules::SaveNewDateTime("GetSkis");
    rw::Device::SetClockForTests(LocalDateTime{2027, 2, 1, 8, 0, 0});
    EXPECT_EQ(Modules::LoadOldDateTime("GetSkis"), kToday);
    EXPECT_EQ(Prefs::GetInt("GetSkisYear"), 2026);
    EXPECT_EQ(Prefs::GetInt("GetSkisSecond"), 15);
}

TEST_F(SaveStore, TheMainSceneCountsStartsAndStampsTheFirst) {
    rw::GameObject* resources = engine.CreateObject("Resources");
    // A stopped clock, as a pause might leave it, shows that LoadAll sets the time scale back to
    // 1.
    rw::Time::SetTimeScale(0.0f);
    rw::LoadDataGame::LoadAll(resources);
    EXPECT_EQ(rw::Time::timeScale(), 1.0f);
    EXPECT_EQ(Prefs::GetInt("SaveTotalUseGame"), 1);
    EXPECT_EQ(Modules::totalUseGame, 1);
    EXPECT_EQ(Modules::LoadOldDateTime("GetSkis"), kToday);
    // The -1 given as default would show up if the stamp had not been written at all.
    EXPECT_EQ(Prefs::GetInt("GetKeyDay", -1), 23);
    EXPECT_EQ(Modules::listResources.get(), resources);
    EXPECT_EQ(SaveLoadData::khoaBiMat, "devA1");  // the store was loaded

    // A later start does not stamp again.
    rw::Device::SetClockForTests(LocalDateTime{2027, 3, 3, 3, 3, 3});
    // Clears the count held in memory, so the 2 below can only come from the stored 1 plus this
    // start.
    Modules::ResetForTests();
    rw::LoadDataGame::LoadAll(resources);
    EXPECT_EQ(Prefs::GetInt("SaveTotalUseGame"), 2);
    EXPECT_EQ(Prefs::GetInt("GetKeyYear"), 2026);

    // The count stops at 1000.
    for (int stored : {999, 1000, 5000}) {
        // 999 still goes up to 1000, 1000 stays, and 5000 is brought down, so the limit also
        // corrects a stored count that is already too high.
        Prefs::SetInt("SaveTotalUseGame", stored);
        Modules::ResetForTests();
        rw::LoadDataGame::LoadAll(resources);
        EXPECT_EQ(Prefs::GetInt("SaveTotalUseGame"), 1000) << stored;
        EXPECT_EQ(Prefs::GetInt("GetSkisYear"), 2026);
    }
}

TEST_F(SaveStore, TheComponentLoadsWhenTheSceneIsCreated) {
    rw::GameObject* resources = engine.CreateObject("Resources");
    rw::GameObject* scene = engine.CreateObject("MainGame");
    scene->SetActive(false);  // built first, woken afterwards, as a loaded scene is
    // The resources must be assigned before the object wakes, because the component loads at that
    // moment and hands them on. On an active object the load would run before this assignment.
    scene->AddComponent<rw::LoadDataGame>()->listResources = resources;
    // Set in memory only and never saved, so it turning to 0 below is the sign that the load ran.
    Modules::totalCoin = 55;
    EXPECT_EQ(Prefs::GetInt("SaveTotalUseGame"), 0);
    scene->SetActive(true);
    EXPECT_EQ(Modules::totalCoin, 0);  // loaded from the (empty) store
    EXPECT_EQ(Prefs::GetInt("SaveTotalUseGame"), 1);
    EXPECT_EQ(Modules::listResources.get(), resources);
    EXPECT_TRUE(rw::StateDump::Build().contains("Modules"));
}

// A store the game wrote before (rows as SQL), and the fields it loaded then.
TEST_F(SaveStore, AStoreInTheEarlierFormatLoadsTheSame) {
    rwtest::TempDir dir;
    {
        std::ifstream sqlFile(std::string(RW_FIXTURE_DIR) + "/store/old_format.sql");
        const std::string sql((std::istreambuf_iterator<char>(sqlFile)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(sql.empty());
        sqlite3* db = nullptr;
        // The file is built through SQLite directly and not through Prefs, so a change in how
        // Prefs writes cannot silently change the format being tested.
        sqlite3_open((dir.path() / Prefs::kFileName).c_str(), &db);
        const std::string script = "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value TEXT);" + sql;
        ASSERT_EQ(sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        // The connection is closed before Prefs opens the same file.
        sqlite3_close(db);
    }
    std::ifstream expectedFile(std::string(RW_FIXTURE_DIR) + "/store/old_format_loaded.json");
    const nlohmann::json expected = nlohmann::json::parse(expectedFile);
    ASSERT_EQ(Prefs::Open(dir.str()), rw::PrefsOpenResult::Opened);
    // Protected rows load only under the key their copies were made with, so the device id in the
    // fixture has to stay in step with the stored rows.
    Modules::LoadDataSave();
    const nlohmann::json loaded = Modules::DumpState();
    // Only the fields named in the expected data are compared, so adding a new field does not
    // break the test, while removing or renaming a listed one does.
    for (const auto& [name, value] : expected.items()) EXPECT_EQ(loaded.at(name), value) << name;
}

// Uses a real file and no fixture, so it has to set the device id and clock itself and undo the
// static state at the end.
TEST(SaveStoreFile, SavesSurviveTheProcess) {
    rwtest::TempDir dir;
    ScopedEnv device("RAILWIND_DEVICE_ID", std::string("fileDevice"));
    rw::Device::SetClockForTests(kToday);
    Prefs::Open(dir.str());
    Modules::ResetForTests();
    Modules::LoadDataSave();
    Modules::totalCoin = 777;
    Modules::SaveCoin();
    // Closing and reopening stands in for a new process: with the fields reset as well, the 777
    // can only come from the file.
    Prefs::Close();

    Prefs::Open(dir.str());
    Modules::ResetForTests();
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::totalCoin, 777);
    // Closes the store while the temporary directory still exists; the directory object goes away
    // when the test ends.
    Prefs::Close();
    Modules::ResetForTests();
    rw::Device::SetClockForTests(std::nullopt);
    SaveLoadData::khoaBiMat = SaveLoadData::BuiltInKey();
}

}  // namespace

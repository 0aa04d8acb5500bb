/*
 * Turns shared game state into stored text and back, driven by one table whose rows point straight
 * at the static fields of Modules. Saving picks rows by save operation or by key, renders the
 * current values as text and hands the protected ones over in one batch. Loading finds rows by
 * key, reads the entry, falls back to the row's default on an empty read and parses the text into
 * the same fields. Writer and parser both switch on the row's form, so they must change together.
 * Language rows also need the lists of AllLanguages to be filled beforehand.
 */
#include "game/state/saved_fields.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/reflect.h"
#include "engine/core/random.h"
#include "engine/platform/prefs.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/state/save_text.h"
#include "game/text/all_languages.h"

namespace rw {

namespace {

using M = Modules;
using F = SavedForm;

// Both bounds are tested before the subscript because the index is a plain int and a vector's
// operator[] checks nothing. With eleven codes, -1 and 11 both give the default code.
std::string CodeOfLanguage(int index) {
    const auto& codes = AllLanguages::listLangShort;
    return index >= 0 && index < static_cast<int>(codes.size()) ? codes[index] : kDefaultLanguageCode;
}

// Returns a writable reference although the row is const, because the row holds only a pointer to
// the field. T must match the pointer type in the table: std::get throws std::bad_variant_access
// otherwise, and at(0) throws on a row without fields. Further fields are ignored, so this suits
// one-field rows.
template <class T>
T& Only(const SavedField& row) {
    return *std::get<T*>(row.fields.at(0).value);
}

}  // namespace

// Built once, on the first call, and not changed afterwards, so pointers to its rows stay valid
// until the program exits. Field order within a row is the order of the numbers in the stored
// text: bonusFirst 1, bonusWin 0 and totalWin 7 are written as "1;0;7", and reordering them would
// misread existing saves. The pointer type must fit the form: int for Number, Count and Language,
// float for Whole and Depth, string for Text, a vector of strings for Parts. A mismatch shows only
// when the row is used.
const std::vector<SavedField>& SavedFields() {
    // key, fields, form, protected, load default, loaded, written by
    static const std::vector<SavedField> table = {
        {"SaveScore", {{"totalScore", &M::totalScore}}, F::Whole, true, nullptr, true, M::SaveScore},
        {"SaveCoin", {{"totalCoin", &M::totalCoin}}, F::Number, true, "0", true, M::SaveCoin},
        {"SaveKey", {{"totalKey", &M::totalKey}}, F::Number, true, "0", true, M::SaveKey},
        {"SaveSkis", {{"totalSkis", &M::totalSkis}}, F::Number, true, "5", true, M::SaveSkis},
        {"SaveHeadStart", {{"totalHeadStart", &M::totalHeadStart}}, F::Number, true, "3", true, M::SaveHeadStart},
        {"SaveScoreBooster", {{"totalScoreBooster", &M::totalScoreBooster}}, F::Number, true, "0", true,
         M::SaveScoreBooster},
        {"SaveBodyHero", {{"codeHeroUse", &M::codeHeroUse}}, F::Text, true, "001", true, M::SaveBodyHero},
        {"SaveSkisHero", {{"codeSkisUse", &M::codeSkisUse}}, F::Text, true, "001", true, M::SaveSkisHero},
        {"SaveLevelRocket", {{"levelUpgradeRocket", &M::levelUpgradeRocket}}, F::Number, true, "0", true,
         M::SaveLevelRocket},
        {"SaveLevelPower", {{"levelUpgradePower", &M::levelUpgradePower}}, F::Number, true, "0", true,
         M::SaveLevelPower},
        {"SaveLevelMagnet", {{"levelUpgradeMagnet", &M::levelUpgradeMagnet}}, F::Number, true, "0", true,
         M::SaveLevelMagnet},
        {"SaveLevelXPoint", {{"levelUpgradeXPoint", &M::levelUpgradeXPoint}}, F::Number, true, "0", true,
         M::SaveLevelXPoint},
        {"SaveLevelCable", {{"levelUpgradeCable", &M::levelUpgradeCable}}, F::Number, true, "0", true,
         M::SaveLevelCable},
        {"SaveLevelSkis", {{"levelUpgradeSkis", &M::levelUpgradeSkis}}, F::Number, true, "0", true,
         M::SaveLevelSkis},
        {"SaveHeroUnlock", {{"listHeroUnlock", &M::listHeroUnlock}}, F::Parts, true, "001", true,
         M::SaveListHeroUnlock},
        {"SaveSkisUnlock", {{"listSkisUnlock", &M::listSkisUnlock}}, F::Parts, true, "001", true,
         M::SaveListSkisUnlock},
        {"SaveBonusFacebook", {{"bonusFacebook", &M::bonusFacebook}}, F::Text, true, "No", true,
         M::SaveBonusFacebook},
        {"SaveCheckLanguage", {{"autoCheckLang", &M::autoCheckLang}}, F::Number, true, "1", true,
         M::SaveCheckLanguage},
        {"SaveSetLanguage", {{"indexLanguage", &M::indexLanguage}}, F::Language, true, kDefaultLanguageCode,
         true, M::SaveSettingValue},
        {"SaveSetVolumeBG", {{"volumeBackground", &M::volumeBackground}}, F::Number, true, "1", true,
         M::SaveSettingValue},
        {"SaveSetVolumeAT", {{"volumeAction", &M::volumeAction}}, F::Number, true, "1", true,
         M::SaveSettingValue},
        {"SaveReducedEffect", {{"reducedEffect", &M::reducedEffect}}, F::Number, true, "0", true,
         M::SaveSettingValue},
        {"SaveSkyEffect", {{"skyEffect", &M::skyEffect}}, F::Number, true, "0", false, M::SaveSettingValue},
        {"SaveSensitivity", {{"valueSensitivity", &M::valueSensitivity}}, F::Number, true, "60", true,
         M::SaveSettingValue},
        {"SaveCountryEnemy", {{"countryEnemy", &M::countryEnemy}}, F::Number, true, "1", true,
         M::SaveSettingValue},
        {"SaveCurvedWorld", {{"curvedWorld", &M::curvedWorld}}, F::Number, true, "1", true,
         M::SaveSettingValue},
        {"SaveReminders", {{"remindersOn", &M::remindersOn}}, F::Number, true, "1", true, M::SaveReminders},
        {"SaveAllowLocation", {{"allowLocation", &M::allowLocation}}, F::Number, true, "0", true,
         M::SaveSettingValue},
        // A place the player lives: the state dump shows only whether it is set.
        {"SavePositionLocation", {{"positionLocation", &M::positionLocation}}, F::Text, true, "", true,
         M::SaveSettingValue, true},
        {"SaveRateGame", {{"clickRate", &M::clickRate}}, F::Number, true, "0", true, M::SaveRateGame},
        {"SaveCheckInviteFB", {{"coinMaxInvite", &M::coinMaxInvite}}, F::Number, true, "5000", true,
         M::SaveCheckInviteFB},
        {"SaveIndexTypeTerrain", {{"indexTypeTerrain", &M::indexTypeTerrain}}, F::Number, true, "0", true,
         M::SaveIndexTypeTerrain},
        {"SaveIndexRunTerrain", {{"indexRunTerrain", &M::indexRunTerrain}}, F::Number, true, "0", true,
         M::SaveIndexRunTerrain},
        {"SavePointRunTerrain", {{"pointRunTerrain", &M::pointRunTerrain}}, F::Depth, true, "0", true,
         M::SavePointRunTerrain},
        {"SavePointHeroTerrain", {{"pointHeroTerrain", &M::pointHeroTerrain}}, F::Depth, true, "0", true,
         M::SavePointHeroTerrain},
        {"SaveCodeRunTerrain", {{"listCodeTerrain", &M::listCodeTerrain}}, F::Text, true, "", true,
         M::SaveCodeRunTerrain},
        {"SaveGameGuide", {{"gameGuide", &M::gameGuide}}, F::Text, true, "YES", true, M::SaveGameGuide},
        {"SaveDataMissions", {{"dataMissionsUse", &M::dataMissionsUse}}, F::Text, true, "", true,
         M::SaveDataMissions},
        {"SaveDataChallenge", {{"dataChallengeUse", &M::dataChallengeUse}}, F::Text, true, "", true,
         M::SaveDataChallenge},
        {"SaveDataMissionsOld", {{"dataMissionsOld", &M::dataMissionsOld}}, F::Text, true, "", true,
         M::SaveDataMissionsOld},
        {"SaveDataChallengeOld", {{"dataChallengeOld", &M::dataChallengeOld}}, F::Text, true, "", true,
         M::SaveDataChallengeOld},
        // Names read back without the blanks around them, and generated when empty (LoadDataSave).
        {"NetworkNamePlay", {{"namePlayOnline", &M::namePlayOnline}}, F::Text, true, "", true,
         M::SaveNetworkNamePlay},
        {"NetworkNameRoom", {{"nameRoomOnline", &M::nameRoomOnline}}, F::Text, true, "", true,
         M::SaveNetworkNameRoom},
        {"SaveBonusWinFirst",
         {{"bonusFirst", &M::bonusFirst}, {"bonusWin", &M::bonusWin}, {"totalWin", &M::totalWin}},
         F::Number, true, "0;0;0", true, M::SaveBonusWinFirst},
        {"SaveTotalUseGame", {{"totalUseGame", &M::totalUseGame}}, F::Count, false, "0", true, nullptr},
        // Read and made by the score client when it first posts.
        {"SaveDeviceSecret", {{"deviceSecret", &M::deviceSecret}}, F::Text, true, "", false, M::SaveDeviceSecret,
         true},
        // Read and written by the social client at sign-in and sign-out.
        {"SaveSocialToken", {{"socialToken", &M::socialToken}}, F::Text, true, "", false, M::SaveSocialToken, true},
    };
    return table;
}

const SavedField& SavedFieldOf(std::string_view key) {
    const auto& table = SavedFields();
    // The scan stops at the first match, so of two rows with the same key the second could not be
    // reached by key, though SaveFieldsOf would still write it.
    const auto it = std::find_if(table.begin(), table.end(), [&](const SavedField& r) { return r.key == key; });
    if (it == table.end()) throw std::out_of_range("no saved field under " + std::string(key));
    return *it;
}

std::string SavedText(const SavedField& row) {
    switch (row.form) {
        case F::Number:
        // Joins however many int fields the row has, so a one-field row gives just its digits,
        // without a separator.
        case F::Count: {
            std::vector<std::string> parts;
            for (const SharedField& f : row.fields) parts.push_back(std::to_string(*std::get<int*>(f.value)));
            return JoinParts(parts);
        }
        case F::Text: return Only<std::string>(row);
        case F::Parts: return JoinParts(Only<std::vector<std::string>>(row));
        // The fraction is lost in the store: a totalScore of 12.5 is written as "12" and 13.5 as
        // "14".
        case F::Whole: return std::to_string(RoundToInt(Only<float>(row)));
        // Keeps three decimals without writing a decimal point: -1.25 becomes "-1250".
        case F::Depth: return DepthText(Only<float>(row));
        case F::Language: return CodeOfLanguage(Only<int>(row));
    }
    // Reached only when form has no case above. A form added to the enum needs a case here and in
    // ApplySavedText, or its entries would be written as empty text.
    return {};
}

namespace {

// The stored text (verified when protected), or the row's default.
std::string LoadedText(const SavedField& row) {
    // An empty text counts as no value at all, whatever the reason for it, so a Text row with a
    // default cannot come back empty: an empty read of SaveGameGuide gives "YES".
    const std::string v = SaveLoadData::LoadData(row.key, row.isProtected);
    if (!v.empty()) return v;
    // SaveScore is the row with a null default. Its current value makes a round trip through text,
    // so even an empty read rounds the field: 12.5 comes back as 12.
    return row.loadDefault ? row.loadDefault : SavedText(row);
}

// Sets the row's fields from a text in its form.
void ApplySavedText(const SavedField& row, const std::string& text) {
    // The inverse of SavedText, form by form. A form without a case here would leave the field
    // unchanged.
    switch (row.form) {
        case F::Number:
        case F::Count: {
            // A single number is parsed from the whole text, without splitting it first.
            if (row.fields.size() == 1) {
                Only<int>(row) = Modules::IntParseFast(text);
                return;
            }
            // Several numbers joined by ";"; a missing one reads as 0.
            const std::vector<std::string> parts = SplitParts(text);
            // The loop runs over the fields, not the parts, so surplus parts are ignored and every
            // field gets a value: "4;2" sets bonusFirst to 4, bonusWin to 2 and totalWin to 0.
            for (size_t i = 0; i < row.fields.size(); ++i)
                *std::get<int*>(row.fields[i].value) = i < parts.size() ? Modules::IntParseFast(parts[i]) : 0;
            return;
        }
        case F::Text: Only<std::string>(row) = text; return;
        case F::Parts: Only<std::vector<std::string>>(row) = SplitParts(text); return;
        case F::Whole: Only<float>(row) = static_cast<float>(Modules::IntParseFast(text)); return;
        case F::Depth: Only<float>(row) = DepthFromText(text); return;
        // OfferedLanguage gives -1 for an unknown or unsupported code. Raising that to 0 selects
        // the first language, so a negative index never reaches the field that screens use as a
        // subscript.
        case F::Language: Only<int>(row) = std::max(0, OfferedLanguage(text)); return;
    }
}

// Writes rows: integer entries one by one, text entries in one transaction.
void SaveRows(const std::vector<const SavedField*>& rows) {
    std::vector<std::pair<std::string, std::string>> protectedEntries;
    for (const SavedField* row : rows) {
        // Tested before isProtected because a Count entry is stored as an integer and must be read
        // back with Prefs::GetInt; writing it as text would break that pairing in LoadFields.
        if (row->form == F::Count) Prefs::SetInt(row->key, Only<int>(*row));
        else if (row->isProtected) protectedEntries.emplace_back(row->key, SavedText(*row));
        else SaveLoadData::SaveData(row->key, SavedText(*row), false);
    }
    // The texts were already taken from the fields in the loop above, so the batch holds the
    // values as they were then. A save made up of Count rows alone skips this call.
    if (!protectedEntries.empty()) SaveLoadData::SaveDataProtected(protectedEntries);
}

}  // namespace

// Rows are matched by the address of the function, so one operation can own several entries:
// passing SaveSettingValue writes its ten rows together. An operation that no row names writes
// nothing and reports nothing.
void SaveFieldsOf(void (*save)()) {
    std::vector<const SavedField*> rows;
    for (const SavedField& row : SavedFields())
        if (row.save == save) rows.push_back(&row);
    SaveRows(rows);
}

// All keys are looked up before anything is written, so an unknown key throws with the store
// untouched.
void SaveFields(std::initializer_list<std::string_view> keys) {
    std::vector<const SavedField*> rows;
    for (std::string_view key : keys) rows.push_back(&SavedFieldOf(key));
    SaveRows(rows);
}

// Lookup and assignment alternate, so an unknown key throws after the fields of the keys before it
// have already been loaded.
void LoadFields(std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) {
        const SavedField& row = SavedFieldOf(key);
        // The fallback to the current value in LoadedText does not apply on this path, so a Count
        // row needs a non-null default text.
        if (row.form == F::Count) Only<int>(row) = Prefs::GetInt(row.key, Modules::IntParseFast(row.loadDefault));
        else ApplySavedText(row, LoadedText(row));
    }
}

// The generic visitor passes each field by reference in its real type, so Reflector::Field must
// accept every type listed in the SharedField variant.
void ReflectSavedFields(Reflector& r) {
    for (const SavedField& row : SavedFields())
        for (const SharedField& f : row.fields) std::visit([&](auto* v) { r.Field(f.name, *v); }, f.value);
}

// Works on the finished dump, not on the fields themselves, so the game state keeps its values.
void HideSecretFields(nlohmann::json& modules) {
    for (const SavedField& row : SavedFields()) {
        if (!row.secret) continue;
        for (const SharedField& f : row.fields) {
            nlohmann::json& v = modules[f.name];
            // Only an empty string becomes "". Any other value turns into "set", including a name
            // missing from the dump, which operator[] has just inserted as null.
            v = v.is_string() && v.get<std::string>().empty() ? "" : "set";
        }
    }
}

// The result is a position in the full language list, not a count among supported ones, so it can
// be stored in indexLanguage directly.
int OfferedLanguage(const std::string& code) {
    const auto& codes = AllLanguages::listLangShort;
    const auto& support = AllLanguages::listSupport;
    const auto it = std::find(codes.begin(), codes.end(), code);
    if (it == codes.end()) return -1;
    const auto i = static_cast<size_t>(it - codes.begin());
    // The support list is a separate vector, so its length is checked first; a language beyond its
    // end counts as not offered.
    return i < support.size() && support[i] ? static_cast<int>(i) : -1;
}

}  // namespace rw

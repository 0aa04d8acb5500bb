/*
 * Writes text entries together with an enciphered copy and checks the two against each other on
 * reading. Shift does the arithmetic for both directions, using the per-character offsets that
 * ViTriPhanTuKhoa derives from the key. Saving and loading share khoaBiMat, so a copy written
 * under one key normally fails to match under another and the entry then reads as "".
 */
#include "game/state/save_load_data.h"

#include <cstdlib>

#include "engine/platform/device.h"
#include "engine/platform/prefs.h"

namespace rw {

namespace {

constexpr int kAlphabetSize = static_cast<int>(SaveLoadData::banKyTu.size());

// Alphabet position of every byte, -1 for bytes outside the alphabet.
constexpr std::array<int, 256> kPositions = [] {
    std::array<int, 256> table{};
    table.fill(-1);
    for (int i = 0; i < kAlphabetSize; ++i)
        table[static_cast<unsigned char>(SaveLoadData::banKyTu[i])] = i;
    return table;
}();

// The cast matters where char is signed: bytes from 128 up would otherwise give a negative index.
int Position(char c) { return kPositions[static_cast<unsigned char>(c)]; }

// Shifts every alphabet character of `text` by `direction` times its key
// position; other characters pass through unchanged.
std::string Shift(std::string_view text, std::string_view key, int direction) {
    const std::vector<int> p = SaveLoadData::ViTriPhanTuKhoa(text, key);
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        // A character outside the alphabet still uses up its offset p[i]. The result is outside
        // the alphabet in both texts, so deciphering skips the same places and stays aligned.
        const int a = Position(out[i]);
        if (a < 0) continue;
        // In C++ the remainder keeps the sign of the dividend, so deciphering can land below zero;
        // one addition is enough because its size is under 67. Example: 'a' is 10, and with offset
        // 60 it becomes 70 % 67 = 3, '3'. Back again, 3 - 60 = -57, plus 67 is 10, 'a'.
        int b = (a + direction * p[i]) % kAlphabetSize;
        if (b < 0) b += kAlphabetSize;
        out[i] = SaveLoadData::banKyTu[b];
    }
    return out;
}

}  // namespace

std::string SaveLoadData::BuiltInKey() {
    const char* configured = std::getenv("RAILWIND_SAVE_KEY");
    return configured && *configured ? configured : kDefaultBuiltInKey;
}

std::string SaveLoadData::DeviceKey() { return Device::UniqueIdentifier().substr(0, 5); }

// The environment is read once, at program start; changing the variable later does not alter this
// string.
std::string SaveLoadData::khoaBiMat = SaveLoadData::BuiltInKey();

std::vector<int> SaveLoadData::ViTriPhanTuKhoa(std::string_view chuoi, std::string_view khoa) {
    const size_t n = chuoi.size();
    std::vector<int> positions(n, 0);
    // An empty key shifts nothing (it cannot be stretched).
    if (khoa.empty()) return positions;
    size_t j = 0;
    for (size_t i = 0; i < n; ++i) {
        // Character i of the key repeated to the text's length.
        const int a = Position(khoa[i % khoa.size()]);
        // j advances only on usable key characters, so the offsets close up to the front. The key
        // "a b" over a text of length 4 gives 10, 11, 10, 0. The result depends on the text's
        // length alone, not its content, which is why both directions get the same offsets.
        if (a >= 0) positions[j++] = a;
    }
    return positions;
}

std::string SaveLoadData::MaHoaVigenere(std::string_view banro, std::string_view khoa) {
    return Shift(banro, khoa, +1);
}

std::string SaveLoadData::GiaiMaVigenere(std::string_view banma, std::string_view khoa) {
    return Shift(banma, khoa, -1);
}

bool SaveLoadData::SaveData(const std::string& varName, const std::string& data, bool MaHoa) {
    // Only the plain entry is written here; a check copy already stored under the same name is
    // left as it was.
    if (!MaHoa) return Prefs::SetString(varName, data);
    return SaveDataProtected({{varName, data}});
}

bool SaveLoadData::SaveDataProtected(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::vector<std::string> keys, copies;
    // Reserving keeps the strings in place while the vectors fill. Rows are built from keys.back()
    // and copies.back(), and a row holding views would dangle if a later push_back moved them.
    keys.reserve(entries.size());
    copies.reserve(entries.size());
    std::vector<Prefs::TextEntry> rows;
    for (const auto& [key, value] : entries) {
        keys.push_back(key + kCheckSuffix);
        copies.push_back(MaHoaVigenere(value, khoaBiMat));
        rows.emplace_back(key, value);
        rows.emplace_back(keys.back(), copies.back());
    }
    return Prefs::SetStrings(rows);
}

std::string SaveLoadData::LoadData(const std::string& varName, bool MaHoa) {
    std::string value = Prefs::GetString(varName);
    if (!MaHoa) return value;
    const std::string copy = Prefs::GetString(varName + kCheckSuffix);
    // An entry saved as empty text has an empty copy too, so it reads the same as a missing one.
    if (value.empty() || copy.empty()) return {};
    return GiaiMaVigenere(copy, khoaBiMat) == value ? value : std::string();
}

bool SaveLoadData::DeleteVar(const std::string& varName) {
    return Prefs::DeleteKeys({varName, varName + kCheckSuffix});
}

}  // namespace rw

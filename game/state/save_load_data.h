#pragma once
// Text entries of the settings store, optionally protected by a check copy:
// next to the value under key K an enciphered copy is kept under K + "mh", and
// a read accepts the value only when the deciphered copy equals it. A value
// edited outside the game therefore reads back as "" and the caller's default
// applies. The cipher is a Vigenère shift over the 67-character alphabet
// banKyTu; it makes edits evident, it does not hide the values.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rw {

class SaveLoadData {
public:
    SaveLoadData() = delete;

    // The cipher key. It starts as the built-in key (see BuiltInKey); loading
    // the save store replaces it by the device's key.
    static std::string khoaBiMat;
    // The cipher alphabet: digits, lower-case, upper-case letters and ";-.,/".
    static constexpr std::array<char, 67> banKyTu = {
        '0', '1', '2', '3', '4', '5', '6', '7', '8', '9',
        'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm',
        'n', 'o', 'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z',
        'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M',
        'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z',
        ';', '-', '.', ',', '/'};

    // The six-character key in force before the device key: the variable
    // RAILWIND_SAVE_KEY when set and not empty, else the default below.
    static constexpr const char* kDefaultBuiltInKey = "Rw7kQz";
    static std::string BuiltInKey();
    // The device's key: the first five characters of its identifier.
    static std::string DeviceKey();
    // A check copy lives under its entry's key followed by this.
    static constexpr const char* kCheckSuffix = "mh";

    // Stores `data` (and with MaHoa its check copy, in the same transaction).
    // False when the store could not keep it.
    static bool SaveData(const std::string& varName, const std::string& data, bool MaHoa);
    // The stored text, or "" when absent; with MaHoa also "" when the check
    // copy is missing, empty or does not match.
    static std::string LoadData(const std::string& varName, bool MaHoa);
    // Several protected entries in one transaction (key, value).
    static bool SaveDataProtected(const std::vector<std::pair<std::string, std::string>>& entries);
    // Deletes the entry and its check copy together.
    static bool DeleteVar(const std::string& varName);

    // The key stretched (or cut) to the text's length, as alphabet positions;
    // key characters outside the alphabet are skipped, leaving zeros at the end.
    static std::vector<int> ViTriPhanTuKhoa(std::string_view chuoi, std::string_view khoa);
    // Shifts each alphabet character forward by its key position; any other
    // character is kept as it is, so every value has a check copy of its own
    // length that deciphers back to it exactly.
    static std::string MaHoaVigenere(std::string_view banro, std::string_view khoa);
    static std::string GiaiMaVigenere(std::string_view banma, std::string_view khoa);
};

}  // namespace rw

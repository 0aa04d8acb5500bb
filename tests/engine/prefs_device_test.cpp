// Device facts: the identifier, the interface language and the clock.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>

#include "engine/platform/device.h"
#include "prefs_test_support.h"

using rw::Device;
using rw::SystemLanguage;
using rwtest::ScopedEnv;

namespace {

// The override variable is taken away first, so the identifier comes from the device itself. Two
// calls must agree, since callers may use it as a lasting key.
TEST(DeviceId, IsStableLongEnoughAndHidesTheMachineId) {
    ScopedEnv none("RAILWIND_DEVICE_ID", std::nullopt);
    const std::string id = Device::UniqueIdentifier();
    EXPECT_GE(id.size(), 5u);
    EXPECT_EQ(Device::UniqueIdentifier(), id);
    // The cast matters because isxdigit is undefined for negative char values. As it is tested
    // first, isupper only sees plain hex digits.
    for (char c : id) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)) && !std::isupper(c)) << id;
    std::ifstream f("/etc/machine-id");
    std::string machine;
    // Where the file is absent or empty there is nothing to compare with, and the check is
    // skipped.
    if (std::getline(f, machine) && !machine.empty()) {
        EXPECT_EQ(machine.find(id), std::string::npos);
    }
}

TEST(DeviceId, TheVariableOverridesIt) {
    ScopedEnv set("RAILWIND_DEVICE_ID", std::string("test-device-1"));
    EXPECT_EQ(Device::UniqueIdentifier(), "test-device-1");
    // Set over the first value while that guard is still alive. An empty variable counts as no
    // override, so the result must still be a usable identifier.
    ScopedEnv empty("RAILWIND_DEVICE_ID", std::string(""));
    EXPECT_NE(Device::UniqueIdentifier(), "");
}

// The table covers both separators, upper case, encoding and @ suffixes, and two codes for Hebrew.
// Chinese is split by region or by script, and stays plain Chinese when neither is given. C and
// POSIX count as English, while an unlisted or empty name gives Unknown.
TEST(DeviceLanguage, LocaleNamesMapToLanguages) {
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},  {"fr_CA", SystemLanguage::French},
        {"de_DE.UTF-8@euro", SystemLanguage::German}, {"pt_BR", SystemLanguage::Portuguese},
        {"ru", SystemLanguage::Russian},           {"vi_VN", SystemLanguage::Vietnamese},
        {"ja_JP.eucJP", SystemLanguage::Japanese}, {"ko_KR", SystemLanguage::Korean},
        {"ar_SA", SystemLanguage::Arabic},         {"ca_ES", SystemLanguage::Catalan},
        {"nb_NO", SystemLanguage::Norwegian},      {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"he_IL", SystemLanguage::Hebrew},         {"iw_IL", SystemLanguage::Hebrew},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified}, {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},      {"zh_Hant_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hans", SystemLanguage::ChineseSimplified},     {"zh", SystemLanguage::Chinese},
        {"EN_gb", SystemLanguage::English},        {"C", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},        {"C.UTF-8", SystemLanguage::English},
        {"tlh", SystemLanguage::Unknown},          {"", SystemLanguage::Unknown},
    };
    for (auto [locale, want] : cases) EXPECT_EQ(Device::LanguageFromLocale(locale), want) << locale;
}

// All four variables name different languages, so the answer shows which one was used. LANGUAGE
// holds a list, and its first entry wins.
TEST(DeviceLanguage, VariablesAreReadInPrecedence) {
    ScopedEnv language("LANGUAGE", std::string("ja_JP:en_US"));
    ScopedEnv all("LC_ALL", std::string("fr_FR.UTF-8"));
    ScopedEnv messages("LC_MESSAGES", std::string("de_DE.UTF-8"));
    ScopedEnv lang("LANG", std::string("ru_RU.UTF-8"));
    EXPECT_EQ(Device::Language(), SystemLanguage::Japanese);
    {
        // The guards in this block stay in force together, so the variables drop out one by one:
        // LC_ALL answers next, then LC_MESSAGES, then LANG, and English when none is left. An
        // empty LANGUAGE is passed over like an unset one.
        ScopedEnv unset("LANGUAGE", std::string(""));
        EXPECT_EQ(Device::Language(), SystemLanguage::French);
        ScopedEnv unsetAll("LC_ALL", std::nullopt);
        EXPECT_EQ(Device::Language(), SystemLanguage::German);
        ScopedEnv unsetMessages("LC_MESSAGES", std::nullopt);
        EXPECT_EQ(Device::Language(), SystemLanguage::Russian);
        ScopedEnv unsetLang("LANG", std::nullopt);
        EXPECT_EQ(Device::Language(), SystemLanguage::English);
    }
}

TEST(DeviceClock, CanBeFixedForTests) {
    const rw::LocalDateTime real = Device::Now();
    EXPECT_GE(real.year, 2024);
    EXPECT_TRUE(real.month >= 1 && real.month <= 12);
    EXPECT_TRUE(real.day >= 1 && real.day <= 31);
    const rw::LocalDateTime fixed{2031, 2, 28, 23, 59, 58};
    Device::SetClockForTests(fixed);
    EXPECT_EQ(Device::Now(), fixed);
    // The fixed clock is shared by the whole process, so it has to be released or later tests
    // would still see 2031.
    Device::SetClockForTests(std::nullopt);
    EXPECT_GE(Device::Now().year, 2024);
}

}  // namespace

#pragma once
// Facts about the device the game runs on: a stable identifier, the interface
// language and the local date and time. Tests replace the identifier through
// RAILWIND_DEVICE_ID, the language through the locale variables and the clock
// through SetClockForTests.
#include <optional>
#include <string>
#include <string_view>

namespace rw {

// Interface languages in the platform's numbering (the order is a contract:
// game tables are indexed by it).
enum class SystemLanguage {
    Afrikaans = 0, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish,
    Dutch, English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian,
    Icelandic, Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish,
    Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai,
    Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Unknown,
};

struct LocalDateTime {
    int year = 2000, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;
    bool operator==(const LocalDateTime&) const = default;
};

class Device {
public:
    Device() = delete;

    // Stable per machine and user, at least five characters of [0-9a-f]: a hash
    // of the machine id and the user name (never the raw machine id). The
    // variable RAILWIND_DEVICE_ID, when set and not empty, replaces it.
    static std::string UniqueIdentifier();
    // Fixes the identifier UniqueIdentifier() reports, even to values the
    // variable may not hold such as "Null" (nullopt: the real one again).
    static void SetIdentifierForTests(std::optional<std::string> id);
    // Why RAILWIND_DEVICE_ID cannot serve as the identifier ("" when it can or
    // is not set): check copies are keyed by its first five characters.
    static std::string IdentifierProblem();
    static constexpr size_t kMinIdentifierLength = 5;

    // From LANGUAGE (its first entry), LC_ALL, LC_MESSAGES, LANG: the first that
    // is set and not empty. "C" and "POSIX" count as English.
    static SystemLanguage Language();
    // The same mapping for one locale name such as "pt_BR.UTF-8" or "zh_TW".
    static SystemLanguage LanguageFromLocale(std::string_view locale);

    static LocalDateTime Now();
    // Fixes the clock Now() reads (nullopt: the real clock again).
    static void SetClockForTests(std::optional<LocalDateTime> now);
};

}  // namespace rw

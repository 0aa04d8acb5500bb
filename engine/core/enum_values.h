#pragma once
// Which integers are named values of an enumeration, found at compile time
// from the compiler's spelling of a value (GCC and Clang write a named value
// as "E::name" and any other as "(E)5"). Content sets enumerations as
// integers; the loader refuses one that names no value.
#include <array>
#include <string_view>
#include <utility>

namespace rw {

namespace enum_detail {
// Values 0 .. kScan-1 are looked at: every enumeration of the project lies there.
inline constexpr int kScan = 128;

template <auto V>
constexpr bool IsNamed() {
    constexpr std::string_view f = __PRETTY_FUNCTION__;
    constexpr size_t at = f.find("V = ");
    return at != std::string_view::npos && f[at + 4] != '(';
}

// The spelling this rests on, checked once: a compiler that spells values
// otherwise stops the build here instead of refusing every value.
enum class Probe { named = 0 };
static_assert(IsNamed<Probe::named>() && !IsNamed<static_cast<Probe>(1)>(),
              "the compiler spells enumeration values differently");

template <class E, int... I>
constexpr std::array<bool, sizeof...(I)> NamedTable(std::integer_sequence<int, I...>) {
    return {IsNamed<static_cast<E>(I)>()...};
}

template <class E>
inline constexpr auto kNamed = NamedTable<E>(std::make_integer_sequence<int, kScan>{});
}  // namespace enum_detail

template <class E>
constexpr bool IsEnumValue(int v) {
    return v >= 0 && v < enum_detail::kScan && enum_detail::kNamed<E>[v];
}

// The highest named value (the loader's messages give the range 0 to it).
template <class E>
constexpr int LastEnumValue() {
    int last = -1;
    for (int v = 0; v < enum_detail::kScan; ++v)
        if (enum_detail::kNamed<E>[v]) last = v;
    return last;
}

}  // namespace rw

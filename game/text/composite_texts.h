#pragma once
// Texts that embed the game name or a game-state value. A language file
// writes them with marks ("{gameName}", "{coinBonusInvite}") where the value
// goes, so each language places it where its grammar wants it.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rw {

inline constexpr std::string_view kGameNameMark = "{gameName}";
inline constexpr std::string_view kCoinBonusInviteMark = "{coinBonusInvite}";

struct CompositeText {
    std::string_view name;          // the AllLanguages field it fills
    std::string_view requiredMark;  // must appear exactly once in every language
    std::vector<std::string>* target;
};

// The composite texts that language files carry, in declaration order.
std::span<const CompositeText> CompositeTexts();

// The loaded per-language pieces of the composite `name`, in language order.
std::vector<std::string>& CompositePieces(std::string_view name);

}  // namespace rw

#pragma once
// The wire format of the daily mission and challenge definitions, shared by the
// game's client and railwind-server. A request is a form with the single field
// "table"; the reply is one definition line or "null".
//   mission:   ID;DAY;ITEM_KIND;COUNT;REWARD_KIND;AMOUNT
//   challenge: ID;DAY;WORD;REWARD_KIND;LOW,HIGH
// DAY is the UTC date the definition was chosen for, as YYYYMMDD.
#include <cstddef>
#include <string_view>

namespace rwproto {

inline constexpr std::string_view kMissionsPath = "/GetMissions.php";
inline constexpr std::string_view kChallengePath = "/GetChallenge.php";

// The "table" value each script expects.
inline constexpr std::string_view kMissionsTable = "MissionsZeph";
inline constexpr std::string_view kChallengeTable = "ChallengeZeph";

inline constexpr std::size_t kMissionFields = 6;
inline constexpr std::size_t kChallengeFields = 5;

// Mission item kinds the game has a model and an icon for (positions 0 to n-1).
inline constexpr int kMissionItemKinds = 6;
// Reward kinds: 0 coins, 1 keys, 2 boards, 3 head starts, 4 score boosters.
inline constexpr int kRewardKinds = 5;
// The letters the game has spinning models for: a challenge word uses only these.
inline constexpr std::string_view kChallengeLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::size_t kMaxWordLetters = 12;

}  // namespace rwproto

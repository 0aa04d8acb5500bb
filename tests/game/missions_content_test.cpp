// The main scene's mission kinds and letter models against the wire format: one
// kind with an icon and a model for every item kind the server may send, and a
// letter model for every letter a challenge word may use.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "game/state/resource_icons.h"
#include "protocol/goal_protocol.h"

namespace {

nlohmann::json ResourceLists() {
    std::ifstream in(std::string(RW_CONTENT_DIR) + "/scenes/main_game.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    for (const auto& o : scene.at("objects"))
        for (const auto& c : o.value("components", nlohmann::json::array()))
            if (c.at("type") == "ListResourcesGame") return c;
    return {};
}

TEST(MissionsContent, EveryItemKindAndEveryLetterHasItsModel) {
    const nlohmann::json lists = ResourceLists();
    std::set<std::string> icons;
    for (const rw::ResourceIcon& icon : rw::ResourceIcons()) icons.emplace(icon.name);

    const auto& kinds = lists.at("listMissions");
    ASSERT_EQ(kinds.size(), static_cast<size_t>(rwproto::kMissionItemKinds));
    for (const auto& kind : kinds) {
        EXPECT_TRUE(icons.count(kind.at("icon").get<std::string>()) == 1) << kind;
        EXPECT_TRUE(kind.at("model").get<std::string>().starts_with("Templates/")) << kind;
    }
    std::set<std::string> letters;
    for (const auto& letter : lists.at("listChallenge")) {
        EXPECT_TRUE(letter.at("model").get<std::string>().starts_with("Templates/")) << letter;
        letters.insert(letter.at("value").get<std::string>());
    }
    for (char c : rwproto::kChallengeLetters) EXPECT_EQ(letters.count(std::string(1, c)), 1u) << c;
}

}  // namespace

#pragma once
// The results page: the player's keys and coins, the run's score and coins
// counting up, the hero standing in view, the offer to double the run's coins
// with a rewarded video, and the ranking tabs: country and live race filled by
// the score service after the page's score post, friends by the social-network
// component (its post, then its friends' scores, polled once a second) under the
// player's own social row. It sits on the
// child "MainCamera" of Modules::containAchievement; leaving the page cancels
// its timed steps and removes its hero.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/text.h"
#include "game/online/friend_score_source.h"
#include "game/online/ranking_rows.h"
#include "game/online/score_caller.h"
#include "game/screens/ranking_table.h"

namespace rw {

class PageAchievement final : public ScoreCaller {
    RW_COMPONENT(PageAchievement)

public:
    // Seconds between two looks of the gate, and between two blinks.
    static constexpr float kGateSeconds = 1.0f;
    // Seconds between two looks of the friends steps at the social component.
    static constexpr float kFriendsSeconds = 1.0f;
    static constexpr float kBlinkSeconds = 0.5f;

    Handle<Text> textKey, textCoin;
    Handle<Text> textHighScore, textHighCoin;  // each with its EffectUpScore
    glm::vec3 pointShowHero{0.0f};  // an offset from the camera
    glm::vec3 scaleShowHero{1.0f};
    Handle<GameObject> mainCharacter;
    Handle<GameObject> fbAvatar;
    Handle<Text> fbName, fbScore, fbIndex;
    Handle<GameObject> doubleCoin;  // button with a picture and a child text
    glm::vec4 colorBlinkCoinA{1.0f};
    glm::vec4 colorBlinkCoinB{0.188f, 0.643f, 0.424f, 1.0f};
    glm::vec4 colorBlinkTextA{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 colorBlinkTextB{1.0f};
    Handle<GameObject> parentListFriend, panelFBLogin, panelLoadingA;
    glm::vec3 pointListFriend{0.0f};
    Handle<GameObject> listTempCountry, parentListCountry, panelLoadingC, panelTopCountry;
    glm::vec3 pointListCountry{0.0f};
    std::vector<TexturePtr> listAvatarCountry;
    Handle<GameObject> listTempMultiplayer, parentListMultiplayer, panelLoadingD, panelTopMultiplayer;
    glm::vec3 pointListMultiplayer{0.0f};
    std::vector<TexturePtr> listAvatarMultiPlayer;
    Handle<Text> textPlay, textScore, textDoubleCoin, textNoName;
    Handle<Text> textTopFriendA, textTopFriendB, textTopFriendC;
    Handle<Text> textTopCountryA, textTopCountryB, textTopCountryC;
    Handle<Text> textTopMultiplayerA, textTopMultiplayerB, textTopMultiplayerC;
    Handle<Text> textLoginFB, textNoteBonus, textLoadingA, textLoadingC, textLoadingD;
    // The tab buttons (the parents of the A captions): the open tab's colour
    // and the others'.
    glm::vec4 colorTabOn{0.2f, 0.451f, 0.949f, 1.0f};
    glm::vec4 colorTabOff{0.18f, 0.212f, 0.302f, 1.0f};
    // The run's coins were doubled from this opening (they are paid once).
    bool coinsDoubled = false;
    // The social-network component, found on first use.
    Handle<FriendScoreSource> fbController;

    void CallStart();
    void ChangeAllLanguage();
    void ButtonPlayClick();
    void ButtonGoHomeClick();
    void ButtonShopClick();
    void DoubleCoins();
    void BlinkDoubleCoin();
    void CallReward(bool success);
    void ButtonLoginFacebook();
    void ButtonTopFacebookClick();
    void ButtonTopCountryClick();
    void ButtonTopMultiplayerClick();
    // The gate of the score post: fetches both tables once the post is accepted.
    void PostScoreWorld();
    // The friends tab: the own row and the post once signed in (retried each
    // second until then); the friends' scores once the post is answered; the
    // panel they build moved into the tab once it is there (looked at every second).
    void PostScoreFacebook();
    void GetScoreFacebook();
    void GetBoardScoreFacebook();
    // Shows Modules::totalCoin in textCoin (a total changed while the page is shown).
    void ShowCoinTotal();

    // Draws a reply into the country or the live-race tab.
    void ShowCountryRows(const std::vector<RankingRow>& rows);
    void ShowLiveRaceRows(const std::vector<RankingRow>& rows);

    void Update() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

    // The "results" section of the state dump, null without the page.
    static nlohmann::json DumpState();

private:
    RankingTab CountryTab();
    RankingTab LiveRaceTab();
    void ShowTab(int tab);
    // The friends tab at an opening: its panels and its timed steps.
    void StartFriends();
    void SetDoubleCoinLook(const glm::vec4& picture, const glm::vec4& text, bool pressable);
    void LeavePage(const Handle<GameObject>& to);
    bool Shown() const;
    int tabShown_ = 1;  // 0 friends, 1 country, 2 live race
};

}  // namespace rw

/*
 * Runs the page that shows a run's results, or the standing totals when no run came before, beside
 * three ranking tabs. CallStart fills it in and starts flows that go on by themselves: the
 * double-coin blink, the friends' list and the score-service tables. The tables wait for
 * statusPost, the friends' steps for the login and the source's flags, and a timed invocation
 * looks again until the wait is over. Replies and video answers find the page through FindPage, so
 * a late one changes nothing once the page is gone. OnDisable ends the timers, so each opening
 * needs CallStart.
 */
#include "game/screens/page_achievement.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/online/score_service.h"
#include "game/screens/count_up.h"
#include "game/screens/page_hero_display.h"
#include "game/screens/run_display.h"
#include "game/services/ads_controller.h"
#include "game/state/localized_label.h"
#include "game/state/modules.h"
#include "game/state/page_switch.h"
#include "game/text/all_languages.h"

namespace rw {

namespace {

// Halves go to the even neighbour in the default rounding mode: 2.5 gives "2" and 3.5 gives "4".
std::string Whole(float v) { return std::to_string(static_cast<long long>(std::nearbyint(v))); }

void ShowNumber(const Handle<Text>& label, const std::string& value) {
    if (Text* t = label.get()) t->text = value;
}

void SetShown(const Handle<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->SetActive(on);
}

// The rows of the friends' panel once it is in the friends tab.
nlohmann::json FriendRows(PageAchievement& page) {
    FriendScoreSource* source = FindFriendScoreSource(page.fbController);
    const GameObject* panel = source ? source->panelGetInfo.get() : nullptr;
    const Transform* parent = panel ? panel->transform()->parent() : nullptr;
    // The panel belongs to the source and moves under parentListFriend only in
    // GetBoardScoreFacebook; until then the dump lists no friends.
    const bool inTab = parent && page.parentListFriend && parent->gameObject() == page.parentListFriend.get();
    return inTab ? TableRows(source->panelGetInfo) : nlohmann::json::array();
}

// Looks the page up afresh at each call, for callbacks that must not hold a pointer to it. Null
// when the container, its "MainCamera" child or the component is missing.
PageAchievement* FindPage() {
    GameObject* page = Modules::containAchievement.get();
    GameObject* cam = page ? Modules::GetChildGameObject(page, "MainCamera") : nullptr;
    return cam ? cam->GetComponent<PageAchievement>() : nullptr;
}

}  // namespace

bool PageAchievement::Shown() const {
    const GameObject* page = Modules::containAchievement.get();
    return page && page->activeInHierarchy();
}

RankingTab PageAchievement::CountryTab() {
    return {listTempCountry, parentListCountry, pointListCountry, panelLoadingC, panelTopCountry, listAvatarCountry};
}

RankingTab PageAchievement::LiveRaceTab() {
    return {listTempMultiplayer, parentListMultiplayer, pointListMultiplayer,
            panelLoadingD,       panelTopMultiplayer,   listAvatarMultiPlayer};
}

void PageAchievement::ChangeAllLanguage() {
    struct Caption {
        Handle<Text>& label;
        const std::vector<std::string>& texts;
    };
    // Each tab title goes to three labels. The A labels are the ones on the tab buttons: ShowTab
    // reaches a button as the parent of its A label.
    const Caption captions[] = {
        {textPlay, AllLanguages::menuPlay},
        {textScore, AllLanguages::topScore},
        {textDoubleCoin, AllLanguages::topDoubleCoin},
        {textNoName, AllLanguages::topNoName},
        {textTopFriendA, AllLanguages::topTopFriend},
        {textTopFriendB, AllLanguages::topTopFriend},
        {textTopFriendC, AllLanguages::topTopFriend},
        {textTopCountryA, AllLanguages::topTopCountry},
        {textTopCountryB, AllLanguages::topTopCountry},
        {textTopCountryC, AllLanguages::topTopCountry},
        {textTopMultiplayerA, AllLanguages::topTopMultiplayer},
        {textTopMultiplayerB, AllLanguages::topTopMultiplayer},
        {textTopMultiplayerC, AllLanguages::topTopMultiplayer},
        {textLoadingA, AllLanguages::topLoading},
        {textLoadingC, AllLanguages::topLoading},
        {textLoadingD, AllLanguages::topLoading},
        {textLoginFB, AllLanguages::topLoginFacebook},
    };
    for (const Caption& c : captions) SetLocalizedText(c.label.get(), InLanguage(c.texts), AllLanguages::listFontLangA);
    // Kept out of the table above because it joins two texts around a fixed number.
    SetLocalizedText(textNoteBonus.get(),
                     InLanguage(AllLanguages::topNoteGetStart) + " 10000 " + InLanguage(AllLanguages::topNoteGetEnd),
                     AllLanguages::listFontLangA);
}

void PageAchievement::CallStart() {
    HideRunDisplay();
    ChangeAllLanguage();
    // A blink left over from an earlier call would otherwise run beside the new one and flip the
    // colours twice as often.
    CancelInvoke("BlinkDoubleCoin");
    // Read once here because the flag is cleared further down. It decides between the run's
    // figures and the totals, the hero's pose, and whether the coins can be doubled at all.
    const bool afterRun = Modules::showScorePlay;
    coinsDoubled = false;
    if (afterRun) {
        SetDoubleCoinLook(colorBlinkCoinA, colorBlinkTextA, true);
        Invoke("BlinkDoubleCoin", 0);
    } else {
        SetDoubleCoinLook(colorBlinkCoinA, colorBlinkTextA, false);
    }
    ShowNumber(textKey, std::to_string(Modules::totalKey));
    ShowNumber(textCoin, std::to_string(Modules::totalCoin));
    CountUp(textHighScore.get(), afterRun ? Modules::scorePlayer : Modules::totalScore);
    CountUp(textHighCoin.get(), static_cast<float>(afterRun ? Modules::coinPlayer : Modules::totalCoin));
    ShowNumber(fbScore, Whole(Modules::totalScore));
    ShowHeroCopy(mainCharacter, afterRun ? HeroShow::stunned : HeroShow::menuIdle,
                 {pointShowHero, {0.0f, 180.0f, 0.0f}, scaleShowHero}, 2);
    // Cleared so that the next opening shows the totals unless another run sets it again.
    Modules::showScorePlay = false;
    // A table drawn at an earlier opening stays up while the new rows are fetched; the loading
    // panel shows only in a tab that has no table yet.
    for (const RankingTab& tab : {CountryTab(), LiveRaceTab()}) {
        if (!tab.panelTop) ShowLoading(tab);
        else SetShown(tab.panelLoading, false);
    }
    StartFriends();
    // Reopens the tab that was last chosen.
    ShowTab(tabShown_);
    if (Shown()) StartCoroutine(ScoreService::PostScore(statusPost));
    // Runs beside the post just started and keeps looking at statusPost until the post has gone
    // through.
    Invoke("PostScoreWorld", 0);
}

// Starts the friends' tab over: the old list is destroyed and three invocations begin, which post
// the own score, ask for the scores and put the finished list in the tab. They don't call each
// other; the source's state tells each one when it may go on.
void PageAchievement::StartFriends() {
    FriendScoreSource* source = FindFriendScoreSource(fbController);
    const bool loggedIn = source && source->IsLoggedIn();
    if (source) {
        // isGetDone has to fall here, or GetBoardScoreFacebook would take an earlier fetch for the
        // new one.
        source->isPostDone = source->isGetDone = source->getEnemy = false;
        if (GameObject* old = source->panelGetInfo.get()) Engine::Current().Destroy(old);
        source->panelGetInfo = nullptr;
    }
    // With no source the player counts as logged out, so the login panel shows and no timer is
    // started.
    SetShown(panelFBLogin, !loggedIn);
    SetShown(panelLoadingA, loggedIn);
    if (loggedIn && panelLoadingA) panelLoadingA->BroadcastMessage("CallStart");
    if (!source) return;
    Invoke("PostScoreFacebook", 0);
    Invoke("GetScoreFacebook", 0);
    // Repeats for as long as the page is enabled, so a list finished later is picked up as well.
    InvokeRepeating("GetBoardScoreFacebook", 0, kFriendsSeconds);
}

// Looks again every kFriendsSeconds until the player is logged in, then fills the own row and
// posts once. A login made while the page is open is therefore noticed without a message from the
// login itself.
void PageAchievement::PostScoreFacebook() {
    FriendScoreSource* source = FindFriendScoreSource(fbController);
    if (!source) return;
    if (!source->IsLoggedIn()) {
        Invoke("PostScoreFacebook", kFriendsSeconds);
        return;
    }
    // Falls back to the empty-avatar icon; with neither picture the widget keeps the sprite it
    // has.
    if (Image* avatar = fbAvatar ? fbAvatar->GetComponent<Image>() : nullptr)
        if (SpritePtr own = Modules::fbMyAvatar ? Modules::fbMyAvatar : Modules::iconAvatarNull) avatar->SetSprite(own);
    // The stored name "Null" means there is none, and the no-name text is shown in its place.
    SetLocalizedText(fbName.get(), Modules::fbName == "Null" ? InLanguage(AllLanguages::topNoName) : Modules::fbName,
                     AllLanguages::listFontLangA);
    ShowNumber(fbScore, Whole(Modules::totalScore));
    ShowNumber(fbIndex, "1");
    source->PostScore(true);
}

void PageAchievement::GetScoreFacebook() {
    FriendScoreSource* source = FindFriendScoreSource(fbController);
    // GetScoresOncePosted returns false while it cannot ask yet, and the question is then put
    // again after kFriendsSeconds.
    if (source && !source->GetScoresOncePosted()) Invoke("GetScoreFacebook", kFriendsSeconds);
}

// Moves the source's finished panel into the friends' tab and takes down the login and loading
// panels. Until the source has a panel and reports isGetDone, a call does nothing.
void PageAchievement::GetBoardScoreFacebook() {
    FriendScoreSource* source = FindFriendScoreSource(fbController);
    GameObject* panel = source ? source->panelGetInfo.get() : nullptr;
    GameObject* parent = parentListFriend.get();
    if (!panel || !parent || !source->isGetDone) return;
    panel->transform()->SetParent(parent->transform(), false);
    // A panel with a RectTransform is placed by its anchored x and y; one without takes all three
    // coordinates of pointListFriend.
    if (auto* rect = panel->GetComponent<RectTransform>()) rect->SetAnchoredPosition(glm::vec2(pointListFriend));
    else panel->transform()->SetLocalPosition(pointListFriend);
    panel->SetActive(true);
    SetShown(panelFBLogin, false);
    SetShown(panelLoadingA, false);
    // Marks this list as taken, so the repeating call does not place it again until the source
    // finishes another.
    source->isGetDone = false;
}

// Registered in Reflect, so the coin label can be refreshed by name after the total changes
// elsewhere.
void PageAchievement::ShowCoinTotal() { ShowNumber(textCoin, std::to_string(Modules::totalCoin)); }

// Holds both table fetches back until the score post is through, so the tables can already count
// the score just sent. While statusPost is false it invokes itself again every kGateSeconds;
// OnDisable ends that loop.
void PageAchievement::PostScoreWorld() {
    if (!statusPost) {
        Invoke("PostScoreWorld", kGateSeconds);
        return;
    }
    // The page may have been left while the post was under way; nothing is fetched then.
    if (!Shown()) return;
    // The handler captures no page pointer and asks FindPage when the rows arrive. The two fetches
    // run side by side, and either table may be drawn first.
    StartCoroutine(ScoreService::FetchCountryTable([](const std::vector<RankingRow>& rows) {
        if (PageAchievement* page = FindPage()) page->ShowCountryRows(rows);
    }));
    StartCoroutine(ScoreService::FetchLiveRaceTable([](const std::vector<RankingRow>& rows) {
        if (PageAchievement* page = FindPage()) page->ShowLiveRaceRows(rows);
    }));
}

void PageAchievement::ShowCountryRows(const std::vector<RankingRow>& rows) {
    DrawTable(CountryTab(), rows, *this, Shown());
}

void PageAchievement::ShowLiveRaceRows(const std::vector<RankingRow>& rows) {
    DrawTable(LiveRaceTab(), rows, *this, Shown());
}

// Tabs are numbered 0 friends, 1 country, 2 live race. Only the parents are switched, so a list
// can be filled while its tab is hidden.
void PageAchievement::ShowTab(int tab) {
    tabShown_ = tab;
    SetShown(parentListFriend, tab == 0);
    SetShown(parentListCountry, tab == 1);
    SetShown(parentListMultiplayer, tab == 2);
    // Must stay in the order of the tab numbers, since the index is compared with `tab`:
    // ShowTab(1) gives the country button colorTabOn and the other two colorTabOff.
    const Handle<Text>* captions[] = {&textTopFriendA, &textTopCountryA, &textTopMultiplayerA};
    for (int i = 0; i < 3; ++i) {
        const Text* caption = captions[i]->get();
        const Transform* button = caption ? caption->transform()->parent() : nullptr;
        if (Image* img = button ? button->gameObject()->GetComponent<Image>() : nullptr)
            img->color = i == tab ? colorTabOn : colorTabOff;
    }
}

void PageAchievement::ButtonTopFacebookClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    ShowTab(0);
}

void PageAchievement::ButtonTopCountryClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    ShowTab(1);
}

void PageAchievement::ButtonTopMultiplayerClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    ShowTab(2);
}

// Waits for no answer: PostScoreFacebook keeps checking for the login and goes on from there.
void PageAchievement::ButtonLoginFacebook() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    // The social-network component logs in with the read permissions.
    if (GameObject* social = Modules::facebookController.get()) social->SendMessage("LoginFacebook");
}

// Sets the button's picture, its text colour and whether it can be pressed in one step. Without
// the button nothing changes, not even the text.
void PageAchievement::SetDoubleCoinLook(const glm::vec4& picture, const glm::vec4& text, bool pressable) {
    GameObject* button = doubleCoin.get();
    if (!button) return;
    if (Image* img = button->GetComponent<Image>()) img->color = picture;
    if (Button* b = button->GetComponent<Button>()) b->interactable = pressable;
    if (Text* t = textDoubleCoin.get()) t->color = text;
}

// Keeps no phase of its own but reads it from the picture's colour: on A it switches to B, and on
// anything else back to A. It then invokes itself again, so only CancelInvoke stops it.
void PageAchievement::BlinkDoubleCoin() {
    GameObject* button = doubleCoin.get();
    const Image* img = button ? button->GetComponent<Image>() : nullptr;
    const bool a = !img || img->color == colorBlinkCoinA;
    const Button* b = button ? button->GetComponent<Button>() : nullptr;
    // Read back and passed on unchanged, because SetDoubleCoinLook always writes it and a blink
    // must not turn the button on or off.
    const bool pressable = b && b->interactable;
    SetDoubleCoinLook(a ? colorBlinkCoinB : colorBlinkCoinA, a ? colorBlinkTextB : colorBlinkTextA, pressable);
    Invoke("BlinkDoubleCoin", kBlinkSeconds);
}

// Asks for a rewarded video and pays nothing itself; the coins come in CallReward once the video
// has answered. A press is ignored after the coins were doubled or while the button is off.
void PageAchievement::DoubleCoins() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    const Button* b = doubleCoin ? doubleCoin->GetComponent<Button>() : nullptr;
    if (coinsDoubled || (b && !b->interactable)) return;
    ADSController* ads = ADSController::Instance.get();
    if (!ads) return;
    Modules::itemBonusViewAds = "DoubleCoins";
    // The answer may come long after the press, so the page is looked up again and a missing one
    // is skipped.
    ads->RequestRewardBasedVideo(true, [](bool success) {
        if (PageAchievement* page = FindPage()) page->CallReward(success);
    });
}

// Pays the run's coins a second time, at most once per opening: coinsDoubled is set before the
// payment and turns later answers away until CallStart clears it. With totalCoin 500 and
// coinPlayer 120 the total becomes 620 and the run's label counts up to 240. An answer that finds
// the page hidden pays nothing.
void PageAchievement::CallReward(bool success) {
    if (!Shown() || !success || coinsDoubled) return;
    coinsDoubled = true;
    Modules::totalCoin += Modules::coinPlayer;
    // Saved now: a player who quits on this page keeps the coins paid.
    Modules::SaveCoin();
    ShowNumber(textCoin, std::to_string(Modules::totalCoin));
    CountUp(textHighCoin.get(), static_cast<float>(2 * Modules::coinPlayer));
    // Both lines are needed: a blink still running would go on flashing a button that can no
    // longer be pressed.
    CancelInvoke("BlinkDoubleCoin");
    SetDoubleCoinLook(colorBlinkCoinA, colorBlinkTextA, false);
}

void PageAchievement::LeavePage(const Handle<GameObject>& to) {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    OpenPageOrMenu(to, Modules::containAchievement.get());
}

// Back on the menu, the main page resets after a run or else starts the next
// run as if tapped.
void PageAchievement::ButtonPlayClick() {
    Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
    ReturnToMainPage(Modules::containAchievement.get(), true);
}

void PageAchievement::ButtonGoHomeClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    ReturnToMainPage(Modules::containAchievement.get(), false);
}

void PageAchievement::ButtonShopClick() { LeavePage(Modules::containShopItem); }

void PageAchievement::Update() {
    // The back key acts as the home button, except while an advert is on screen, so the same press
    // does not also leave the page underneath.
    if (Input::GetKeyDown(KeyCode::Escape) && !ADSController::AdvertOnScreen()) ButtonGoHomeClick();
}

void PageAchievement::OnDisable() {
    // Without a name this stops every timed call of the page: the blink, the friends' steps and
    // the wait for the score post.
    CancelInvoke();
    // CallStart puts up a new copy at the next opening.
    RemoveHeroCopy(mainCharacter);
}

// Gives null when the page cannot be found. "shown" asks whether the page is really visible, while
// the panel entries report only their own switch, so a loading panel in a hidden tab can still
// read true.
nlohmann::json PageAchievement::DumpState() {
    PageAchievement* page = FindPage();
    if (!page) return nullptr;
    const Button* b = page->doubleCoin ? page->doubleCoin->GetComponent<Button>() : nullptr;
    const Text* coin = page->textCoin.get();
    // Whether a tab's panel is up (its tab may be hidden behind another).
    auto shown = [](const Handle<GameObject>& go) { return go && go->activeSelf(); };
    auto label = [](const Handle<Text>& t) { return t ? t->text : std::string(); };
    return {{"shown", page->Shown()},
            {"statusPost", page->statusPost},
            {"tab", page->tabShown_},
            {"country", TableRows(page->panelTopCountry)},
            {"liveRace", TableRows(page->panelTopMultiplayer)},
            {"loadingCountry", shown(page->panelLoadingC)},
            {"loadingLiveRace", shown(page->panelLoadingD)},
            {"loginShown", shown(page->panelFBLogin)},
            {"loadingFriends", shown(page->panelLoadingA)},
            {"friends", FriendRows(*page)},
            {"ownRow", {{"name", label(page->fbName)}, {"score", label(page->fbScore)}, {"index", label(page->fbIndex)}}},
            {"doubleCoinPressable", b && b->interactable},
            {"coinsDoubled", page->coinsDoubled},
            {"textCoin", coin ? coin->text : ""}};
}

void PageAchievement::Reflect(Reflector& r) {
    // The base class registers its own fields first; without this call they would be missing from
    // the page's reflected data.
    ScoreCaller::Reflect(r);
    r.Field("textKey", textKey);
    r.Field("textCoin", textCoin);
    r.Field("textHighScore", textHighScore);
    r.Field("textHighCoin", textHighCoin);
    r.Field("pointShowHero", pointShowHero);
    r.Field("scaleShowHero", scaleShowHero);
    r.Field("mainCharacter", mainCharacter);
    r.Field("fbAvatar", fbAvatar);
    r.Field("fbName", fbName);
    r.Field("fbScore", fbScore);
    r.Field("fbIndex", fbIndex);
    r.Field("doubleCoin", doubleCoin);
    r.Field("colorBlinkCoinA", colorBlinkCoinA);
    r.Field("colorBlinkCoinB", colorBlinkCoinB);
    r.Field("colorBlinkTextA", colorBlinkTextA);
    r.Field("colorBlinkTextB", colorBlinkTextB);
    r.Field("parentListFriend", parentListFriend);
    r.Field("pointListFriend", pointListFriend);
    r.Field("panelFBLogin", panelFBLogin);
    r.Field("panelLoadingA", panelLoadingA);
    r.Field("listTempCountry", listTempCountry);
    r.Field("parentListCountry", parentListCountry);
    r.Field("pointListCountry", pointListCountry);
    r.Field("panelLoadingC", panelLoadingC);
    r.Field("panelTopCountry", panelTopCountry);
    r.Field("listTempMultiplayer", listTempMultiplayer);
    r.Field("parentListMultiplayer", parentListMultiplayer);
    r.Field("pointListMultiplayer", pointListMultiplayer);
    r.Field("panelLoadingD", panelLoadingD);
    r.Field("panelTopMultiplayer", panelTopMultiplayer);
    r.Field("textPlay", textPlay);
    r.Field("textScore", textScore);
    r.Field("textDoubleCoin", textDoubleCoin);
    r.Field("textNoName", textNoName);
    r.Field("textTopFriendA", textTopFriendA);
    r.Field("textTopFriendB", textTopFriendB);
    r.Field("textTopFriendC", textTopFriendC);
    r.Field("textTopCountryA", textTopCountryA);
    r.Field("textTopCountryB", textTopCountryB);
    r.Field("textTopCountryC", textTopCountryC);
    r.Field("textTopMultiplayerA", textTopMultiplayerA);
    r.Field("textTopMultiplayerB", textTopMultiplayerB);
    r.Field("textTopMultiplayerC", textTopMultiplayerC);
    r.Field("textLoginFB", textLoginFB);
    r.Field("textNoteBonus", textNoteBonus);
    r.Field("textLoadingA", textLoadingA);
    r.Field("textLoadingC", textLoadingC);
    r.Field("textLoadingD", textLoadingD);
    r.Field("colorTabOn", colorTabOn);
    r.Field("colorTabOff", colorTabOff);
    r.Field("coinsDoubled", coinsDoubled);
    // The names given to Invoke, InvokeRepeating and CancelInvoke above are the ones registered
    // from here on, and AutoPlay sends "ButtonPlayClick" to this page by name. They are plain
    // strings the compiler cannot check, so a renamed method has to be changed in all these
    // places.
    r.Method("CallStart", &PageAchievement::CallStart);
    r.Method("ChangeAllLanguage", &PageAchievement::ChangeAllLanguage);
    r.Method("ButtonPlayClick", &PageAchievement::ButtonPlayClick);
    r.Method("ButtonGoHomeClick", &PageAchievement::ButtonGoHomeClick);
    r.Method("ButtonShopClick", &PageAchievement::ButtonShopClick);
    r.Method("DoubleCoins", &PageAchievement::DoubleCoins);
    r.Method("BlinkDoubleCoin", &PageAchievement::BlinkDoubleCoin);
    r.Method("CallReward", &PageAchievement::CallReward);
    r.Method("ButtonLoginFacebook", &PageAchievement::ButtonLoginFacebook);
    r.Method("ButtonTopFacebookClick", &PageAchievement::ButtonTopFacebookClick);
    r.Method("ButtonTopCountryClick", &PageAchievement::ButtonTopCountryClick);
    r.Method("ButtonTopMultiplayerClick", &PageAchievement::ButtonTopMultiplayerClick);
    r.Method("PostScoreWorld", &PageAchievement::PostScoreWorld);
    r.Method("PostScoreFacebook", &PageAchievement::PostScoreFacebook);
    r.Method("GetScoreFacebook", &PageAchievement::GetScoreFacebook);
    r.Method("GetBoardScoreFacebook", &PageAchievement::GetBoardScoreFacebook);
    r.Method("ShowCoinTotal", &PageAchievement::ShowCoinTotal);
}

}  // namespace rw

// The hero and board page as shipped (its prefab, every hero and board
// template): the catalogue itself, lists built a few entries per step with
// each entry's state, unlocking with coins and its error, choosing, leaving,
// the board preview, the state dump, and the chosen hero and board surviving
// a restart and being the ones that run and ride.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/platform/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/hero/hero_controller.h"
#include "game/hero/list_character_use.h"
#include "game/hero/skis_controller.h"
#include "game/screens/page_construct_hero.h"
#include "game/screens/page_main_game.h"
#include "game/shop/change_image_click.h"
#include "game/state/localized_label.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"
#include "game/world/item_add_hero.h"
#include "tests/engine/prefs_test_support.h"
#include "tests/game/screens_fixtures.h"

using rw::GameObject;
using rw::HeroController;
using rw::Modules;
using rw::PageConstructHero;
using rw::SkisController;

namespace {

const char* const kHeroCodes[] = {"001", "002", "003", "004", "005", "006", "007"};
// Position matters as well as content: both arrays are loaded front to back and the tests index
// the lists from zero, so "004" is entry 3 and "008" is entry 7. Inserting a code in the middle
// shifts those numbers.
const char* const kBoardCodes[] = {"001", "002", "003", "004", "005", "006", "007", "008", "009", "010"};

std::string HeroFile(const std::string& code) { return "prefabs/hero_" + code + ".json"; }
std::string BoardFile(const std::string& code) { return "prefabs/board_" + code + ".json"; }

using rwtest::PageLog;

// The shipped templates, inactive as in the scene, published as the lists.
class Catalogue {
public:
    // Appends to the shared lists without clearing them, so it needs freshly reset Modules; on
    // lists that are already filled each code would appear twice and the size checks would fail.
    explicit Catalogue(rw::Engine& engine) {
        holder = engine.CreateObject("Templates");
        holder->SetActive(false);
        for (const char* code : kHeroCodes) Modules::listHeroUse.push_back(Load(HeroFile(code)));
        for (const char* code : kBoardCodes) Modules::listSkisUse.push_back(Load(BoardFile(code)));
    }

private:
    // Parents the copy to the switched-off holder, which keeps the template inactive in the
    // hierarchy whatever its own flag says.
    GameObject* Load(const std::string& file) {
        return rw::Instantiate(*rw::Content::LoadPrefab(file), holder->transform(), false);
    }
    GameObject* holder = nullptr;
};

class HeroPage : public ::testing::Test {
protected:
    void SetUp() override {
        mainLog = rwtest::MakeMainPageStandIn(engine);
        main = Modules::containMainGame.get();
        GameObject* rank = engine.CreateObject("Achievement");
        GameObject* rankCam = engine.CreateObject("MainCamera");
        rankCam->transform()->SetParent(rank->transform(), false);
        rankLog = rankCam->AddComponent<PageLog>();
        rank->SetActive(false);
        Modules::containAchievement = rank;
        container = rw::Instantiate(*rw::Content::LoadPrefab("prefabs/ui/page_construct_hero.json"));
        container->SetActive(false);
        Modules::containHeroConstruct = container;
        page = Modules::GetChildGameObject(container, "MainCamera")->GetComponent<PageConstructHero>();
    }
    // Opens the page as the main page does and lets both lists build.
    void Open() {
        // Shared fields must hold their test values before this point, since CallStart begins
        // building both lists from them.
        container->SetActive(true);
        page->CallStart();
        // Ten ticks of 0.02 s, enough for a few entries per step to add up to 7 heroes and 10
        // boards.
        Steps(10);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(0.02);
    }
    // Looks at direct children only and relies on entries being named by their code. Gives null
    // for an unknown code and for a list that has not been built yet.
    GameObject* Entry(const GameObject* content, const std::string& code) const {
        for (rw::Transform* child : content->transform()->children())
            if (child->gameObject()->name() == code) return child->gameObject();
        return nullptr;
    }
    std::string EntryText(const std::string& code, const char* part) const {
        // A missing entry or part yields "(none)", so a comparison fails with readable text
        // instead of a null access. A part that is found must carry a Text.
        GameObject* entry = Entry(page->contentHero.get(), code);
        GameObject* label = entry ? Modules::GetChildGameObject(entry, part) : nullptr;
        return label ? label->GetComponent<rw::Text>()->text : "(none)";
    }
    std::string ValueHero() const { return page->textValueHero->text; }
    // Looked up in the current language, so the checks do not depend on one translation's wording.
    static std::string Selected() { return rw::InLanguage(rw::AllLanguages::heroSelected); }
    static std::string NotEnough() { return rw::InLanguage(rw::AllLanguages::heroNotEnough); }

    // Declaration order is construction order: the shared state is reset first, then the engine
    // exists, then the catalogue creates objects in it. Moving the catalogue up would use an
    // engine that is not built yet.
    rwtest::ScreensState state;
    rw::Engine engine;
    Catalogue catalogue{engine};
    GameObject* main = nullptr;
    PageLog* mainLog = nullptr;
    PageLog* rankLog = nullptr;
    GameObject* container = nullptr;
    PageConstructHero* page = nullptr;
};

// ---- the catalogue ----

TEST_F(HeroPage, EveryTemplateLoadsWithItsOwnCodeDescriptionAndAttachmentRows) {
    // Sets serve as duplicate detectors: insert reports false in its second member when the value
    // is already there, so the message names the template that repeats a code or body.
    std::set<std::string> heroCodes, bodies, boardCodes;
    for (const auto& h : Modules::listHeroUse) {
        const auto* hero = h->GetComponent<HeroController>();
        ASSERT_NE(hero, nullptr) << h->name();
        EXPECT_TRUE(heroCodes.insert(hero->idHero).second) << "two heroes share " << hero->idHero;
        EXPECT_TRUE(bodies.insert(hero->codeBody).second) << "two heroes share the body " << hero->codeBody;
        // The note is an index into the description table, so it has to stay below the table's
        // size.
        EXPECT_LT(hero->noteHero, static_cast<int>(rw::AllLanguages::heroInfoHero.size())) << hero->idHero;
        EXPECT_FALSE(hero->aniIdleMenu.empty() || hero->aniRunSkis.empty()) << hero->idHero;
        for (const auto& part : hero->listObjectHide) EXPECT_NE(part.get(), nullptr) << hero->idHero;
    }
    std::set<int> boardNotes;
    for (const auto& b : Modules::listSkisUse) {
        const auto* board = b->GetComponent<SkisController>();
        ASSERT_NE(board, nullptr) << b->name();
        EXPECT_TRUE(boardCodes.insert(board->idSkis).second) << "two boards share " << board->idSkis;
        // Boards may not share a description either, which together with the upper bound ties each
        // board to its own text.
        EXPECT_TRUE(boardNotes.insert(board->noteSkis).second) << board->idSkis;
        EXPECT_LT(board->noteSkis, static_cast<int>(rw::AllLanguages::heroInfoHoverboard.size()));
    }
    // Compares distinct codes with descriptions, so adding a hero without a text, or a text
    // without a hero, fails here.
    EXPECT_EQ(heroCodes.size(), rw::AllLanguages::heroInfoHero.size());
    EXPECT_EQ(boardCodes.size(), rw::AllLanguages::heroInfoHoverboard.size());
    // Every worn model and every board has a row for every body.
    std::vector<std::string> worn = {"prefabs/items/shoe_left.json", "prefabs/items/shoe_right.json",
                                     "prefabs/items/magnet.json", "prefabs/items/rocket.json",
                                     "prefabs/items/cable.json"};
    // With the ten boards added there are 15 models, each looked up for all seven bodies. A new
    // body therefore needs a row in 15 attachment tables.
    for (const char* code : kBoardCodes) worn.push_back(BoardFile(code));
    for (const std::string& file : worn) {
        const auto* table = rw::Content::LoadPrefab(file)->GetComponent<rw::ItemAddHero>();
        ASSERT_NE(table, nullptr) << file;
        for (const std::string& body : bodies) EXPECT_NE(table->ForBody(body), nullptr) << file << " " << body;
    }
}

// The dumps are static and read shared state, so this test never opens the page.
TEST_F(HeroPage, TheListsAndTheDumpHoldEveryTemplateInCatalogueOrder) {
    const nlohmann::json heroes = PageConstructHero::DumpHeroes();
    const nlohmann::json boards = PageConstructHero::DumpSkis();
    ASSERT_EQ(heroes.size(), std::size(kHeroCodes));
    ASSERT_EQ(boards.size(), std::size(kBoardCodes));
    for (size_t i = 0; i < heroes.size(); ++i) {
        EXPECT_EQ(heroes[i]["code"], kHeroCodes[i]);
        // In a fresh state "001" is both the chosen and the sole unlocked code, so index 0 alone
        // is true.
        EXPECT_EQ(heroes[i]["chosen"], i == 0);
        EXPECT_EQ(heroes[i]["unlocked"], i == 0);
    }
    // Owning and choosing are separate: "001" stays in the unlocked list but loses the choice to
    // "004", which is entry 3 counted from zero.
    Modules::listSkisUnlock = {"001", "004"};
    Modules::codeSkisUse = "004";
    const nlohmann::json after = PageConstructHero::DumpSkis();
    EXPECT_EQ(after[3]["chosen"], true);
    EXPECT_EQ(after[3]["unlocked"], true);
    EXPECT_EQ(after[0]["chosen"], false);
    // The price is still reported for a board that is already owned.
    EXPECT_GT(after[3]["price"].get<float>(), 0.0f);
}

// ---- the lists ----

TEST_F(HeroPage, ListsBuildAFewEntriesPerStepAndEndOnTheChoice) {
    // Set before CallStart so that the finished list has a choice other than its first entry to
    // end on.
    Modules::codeHeroUse = "005";
    Modules::listHeroUnlock = {"001", "005"};
    container->SetActive(true);
    page->CallStart();
    // CallStart only marks the list as loading. Entries come from the ticks, hence a count of zero
    // here and exactly one step's worth after the first tick.
    EXPECT_TRUE(page->mesLoadListHero);
    EXPECT_EQ(page->contentHero->transform()->childCount(), 0u);
    Steps(1);
    EXPECT_EQ(static_cast<int>(page->contentHero->transform()->childCount()), page->entriesPerStep);
    Steps(10);
    EXPECT_FALSE(page->mesLoadListHero);
    EXPECT_EQ(page->contentHero->transform()->childCount(), std::size(kHeroCodes));
    // "005" is the fifth code, so its index is 4.
    EXPECT_EQ(page->indexChooseHero, 4);
    // At a glance: chosen, owned and locked entries differ; the locked shows its price.
    const std::string chosen = EntryText("005", "State"), owned = EntryText("001", "State"),
                      locked = EntryText("002", "State");
    // The three states are compared pairwise because two equal State texts would make those
    // entries look the same.
    EXPECT_NE(chosen, owned);
    EXPECT_NE(owned, locked);
    EXPECT_NE(chosen, locked);
    EXPECT_EQ(EntryText("005", "Price"), Selected());
    // This is the cost in the shipped template of "002"; changing that price means changing this
    // text too.
    EXPECT_EQ(EntryText("002", "Price"), "6000");
    EXPECT_EQ(page->codeHeroChoose, "005");
}

TEST_F(HeroPage, SaleBadgeIsOpaqueOnlyWhereTheTemplateHasOne) {
    Open();
    for (const auto& h : Modules::listHeroUse) {
        const auto* hero = h->GetComponent<HeroController>();
        page->ButtonHeroClick(hero->idHero);
        // A template without a sale icon gets alpha 0 rather than a hidden object, so the badge
        // exists in both cases and its alpha tells them apart.
        const float expected = hero->iconSale.empty() ? 0.0f : 1.0f;
        EXPECT_EQ(page->iconHeroSale->color.w, expected) << hero->idHero;
        GameObject* entry = Entry(page->contentHero.get(), hero->idHero);
        ASSERT_NE(entry, nullptr);
        // The badge is found by position, not by name: it must remain the first child of the entry
        // prefab.
        const auto* badge = entry->transform()->children()[0]->gameObject()->GetComponent<rw::Image>();
        EXPECT_EQ(badge->color.w, expected) << hero->idHero;
    }
}

// ---- unlocking and choosing ----

struct UnlockCase {
    const char* name;
    // An offset, not a total: 0 means exactly the price, 250 that much more, and -1 one coin too
    // few.
    int coins;       // coins held, against the price of hero "003"
    bool unlocks;
};

class HeroPageUnlock : public HeroPage, public ::testing::WithParamInterface<UnlockCase> {};

// The paid branch returns early; the rest follows a refused press through the error, a second
// press during it and the recovery, and ends by checking that nothing shared has changed.
TEST_P(HeroPageUnlock, PaysThePriceOrShowsTheErrorAndSpendsNothing) {
    const UnlockCase& c = GetParam();
    // Read from the template so that the cases hold at whatever price ships.
    const float price = PageConstructHero::FindHero("003")->costHero;
    Modules::totalCoin = static_cast<int>(price) + c.coins;
    Open();
    page->ButtonHeroClick("003");
    EXPECT_EQ(ValueHero(), std::to_string(static_cast<int>(price)));
    page->ButtonCoinHeroClick();
    if (c.unlocks) {
        // The price was added to c.coins and then spent, so what remains is c.coins itself, for
        // example 250.
        EXPECT_EQ(Modules::totalCoin, c.coins);
        EXPECT_EQ(page->textCoin->text, std::to_string(c.coins));
        EXPECT_EQ(Modules::codeHeroUse, "003");
        EXPECT_EQ(ValueHero(), Selected());
        // A purchase sets this status and a refused press must not, which is the last check of the
        // failing case.
        EXPECT_EQ(Modules::statusGame, rw::StatusGame::over);
        EXPECT_EQ(EntryText("003", "Price"), Selected());
        return;
    }
    const int held = Modules::totalCoin;
    EXPECT_EQ(ValueHero(), NotEnough());
    EXPECT_EQ(page->textValueHero->color, page->colorError);
    EXPECT_TRUE(page->showErrorHero);
    // Presses while the error shows do nothing, even with the coins now there.
    Modules::totalCoin = static_cast<int>(price) * 2;
    // 25 ticks of 0.02 s are 0.5 s, half of the error's one second, so the next press falls while
    // the message is still up.
    Steps(25);
    page->ButtonCoinHeroClick();
    EXPECT_EQ(Modules::totalCoin, static_cast<int>(price) * 2);
    EXPECT_EQ(ValueHero(), NotEnough());
    // The coins were raised only to show that the press is ignored; the old amount goes back so
    // the later comparison means something.
    Modules::totalCoin = held;
    // Together with the first 25 ticks this makes 1.1 s since the error began. If the ignored
    // press had restarted the timer, only 0.6 s would have passed and the error would still show.
    Steps(30);  // past 1 s: the price and its colour are back
    EXPECT_FALSE(page->showErrorHero);
    EXPECT_EQ(ValueHero(), std::to_string(static_cast<int>(price)));
    EXPECT_EQ(page->textValueHero->color, page->colorOriginButBuyHero);
    EXPECT_EQ(Modules::totalCoin, held);
    EXPECT_EQ(Modules::codeHeroUse, "001");
    EXPECT_EQ(Modules::listHeroUnlock, std::vector<std::string>{"001"});
    EXPECT_NE(Modules::statusGame, rw::StatusGame::over);
}

// The last argument turns the case name into the test's name, which GoogleTest requires to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HeroPageUnlock,
                         ::testing::Values(UnlockCase{"ExactlyThePriceLeavesNothing", 0, true},
                                           UnlockCase{"MoreThanThePrice", 250, true},
                                           UnlockCase{"OneCoinShort", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two codes are kept apart: codeHeroChoose follows whatever entry is tapped, while codeHeroUse is
// the hero that runs and moves only when the coin button succeeds.
TEST_F(HeroPage, LookingAtALockedHeroDoesNotChooseIt) {
    Open();
    page->ButtonHeroClick("006");
    EXPECT_EQ(page->codeHeroChoose, "006");
    EXPECT_EQ(Modules::codeHeroUse, "001");
    page->ButtonCoinHeroClick();  // no coins: the error, not a choice
    EXPECT_EQ(Modules::codeHeroUse, "001");
    EXPECT_EQ(rw::Prefs::GetString("SaveBodyHero", ""), "");
    // Only the looked-at entry is highlighted.
    const auto* front = Entry(page->contentHero.get(), "006")->GetComponent<rw::ChangeImageClick>();
    const auto* other = Entry(page->contentHero.get(), "001")->GetComponent<rw::ChangeImageClick>();
    // Each entry is compared with the colours of its own ChangeImageClick, because the highlight
    // is set per entry.
    EXPECT_EQ(Entry(page->contentHero.get(), "006")->GetComponent<rw::Image>()->color, front->colorFontButton);
    EXPECT_EQ(Entry(page->contentHero.get(), "001")->GetComponent<rw::Image>()->color, other->colorOriginButton);
}

TEST_F(HeroPage, AnUnlockedHeroIsSelectedWithoutPaying) {
    Modules::listHeroUnlock = {"001", "004"};
    // A non-zero amount, so that a wrongly charged price would show in the balance.
    Modules::totalCoin = 50;
    Open();
    page->ButtonHeroClick("004");
    // An owned hero that is not chosen shows this text where a locked one shows its price; the
    // coin button then selects it without payment.
    EXPECT_EQ(ValueHero(), rw::InLanguage(rw::AllLanguages::heroUnlocked));
    page->ButtonCoinHeroClick();
    EXPECT_EQ(Modules::codeHeroUse, "004");
    EXPECT_EQ(Modules::totalCoin, 50);
    EXPECT_EQ(ValueHero(), Selected());
    // Choosing the chosen one again keeps the choice.
    page->ButtonCoinHeroClick();
    EXPECT_EQ(Modules::codeHeroUse, "004");
}

// ---- boards ----

TEST_F(HeroPage, TheBoardPreviewShowsTheChosenHeroRidingTheLookedAtBoard) {
    Modules::codeHeroUse = "001";
    Open();
    // A decoy: the preview must take its rider from codeHeroUse, so "007" may not appear on the
    // board tab.
    page->ButtonHeroClick("007");  // looked at on the hero tab, not chosen
    page->ButtonBuySkisClick(false);
    page->ButtonSkisClick("008");
    Steps(1);
    GameObject* rider = page->heroChooseShow.get();
    ASSERT_NE(rider, nullptr);
    const auto* ctl = rider->GetComponent<HeroController>();
    EXPECT_EQ(ctl->idHero, "001");
    // Worn models are found by the name they were attached under, here "Skis", anywhere the hero's
    // hierarchy holds it.
    GameObject* worn = Modules::GetChildGameObject(rider, "Skis");
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->GetComponent<SkisController>()->idSkis, "008");
    // Without this guard an empty list would let the loop below pass without checking a part.
    ASSERT_FALSE(ctl->listObjectHide.empty());
    for (const auto& part : ctl->listObjectHide) EXPECT_FALSE(part->activeSelf()) << part->name();
    EXPECT_EQ(page->iconSkisSale->color.w, 1.0f);  // "008" is on sale
    // Index 7 is the text of "008", counted from zero.
    EXPECT_EQ(page->textNoteSkis->text, rw::InLanguage(rw::AllLanguages::heroInfoHoverboard[7]));
}

TEST_F(HeroPage, UnlockingABoardMakesItTheRiddenOne) {
    const float price = PageConstructHero::FindSkis("004")->costSkis;
    // Exactly the price, so a successful purchase leaves zero.
    Modules::totalCoin = static_cast<int>(price);
    Open();
    page->ButtonBuySkisClick(true);
    page->ButtonSkisClick("004");
    page->ButtonCoinSkisClick();
    EXPECT_EQ(Modules::codeSkisUse, "004");
    EXPECT_EQ(Modules::totalCoin, 0);
    // The run gives the hero the chosen board, as the main page does.
    GameObject* hero = rw::Instantiate(*Modules::listHeroUse[2].get());
    hero->SetActive(true);
    auto* ctl = hero->GetComponent<HeroController>();
    // Repeats the run's wiring by hand: the saved code finds the template, the hero keeps it, and
    // its body code picks the attachment row used to put the board on.
    ctl->mySkis = rw::ListCharacterUse::FindSkis(Modules::codeSkisUse);
    GameObject* ridden = Modules::SetModelUseItem(hero->transform(), ctl->codeBody, ctl->mySkis.get(), "Skis", true);
    ASSERT_NE(ridden, nullptr);
    EXPECT_EQ(ridden->GetComponent<SkisController>()->idSkis, "004");
    // The board on the hero's back takes the chosen deck when it shows.
    GameObject* back = Modules::GetChildGameObject(hero, "BackBoard");
    // The deck is taken over after the back board becomes active, so the ticks must follow the
    // activation.
    back->SetActive(true);
    Steps(2);
    // "Deck" is the part on show and "Deck004" the model for that code; equal colour and size mean
    // the look was carried over.
    const auto* deck = Modules::GetChildGameObject(back, "Deck")->GetComponent<rw::MeshFilter>();
    const auto* chosen = Modules::GetChildGameObject(back, "Deck004")->GetComponent<rw::MeshFilter>();
    EXPECT_EQ(deck->color, chosen->color);
    EXPECT_EQ(deck->size, chosen->size);
}

// ---- leaving ----

// Plain functions rather than pointers to members, whose calls GCC's alignment
// sanitizer misreads.
constexpr void (*kPlay)(PageConstructHero&) = [](PageConstructHero& p) { p.ButtonPlayClick(); };
constexpr void (*kHome)(PageConstructHero&) = [](PageConstructHero& p) { p.ButtonGoHomeClick(); };

struct LeaveCase {
    const char* name;
    void (*press)(PageConstructHero&);
    // Decides whether the main page has to be rebuilt, because the hero standing there is then out
    // of date.
    bool changed;                 // a hero was unlocked or selected first
    const char* mainCall;         // what the main page is asked, or "" for nothing
    // Expected value of the shared flag after leaving: Play sets it in both its cases, Home in
    // neither.
    bool autoTapPlay;
};

class HeroPageLeave : public HeroPage, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(HeroPageLeave, GoesBackToTheMainPageAndRebuildsItAfterAChange) {
    const LeaveCase& c = GetParam();
    // "002" is already owned, so the change is a plain selection and needs no coins.
    Modules::listHeroUnlock = {"001", "002"};
    Open();
    if (c.changed) {
        page->ButtonHeroClick("002");
        page->ButtonCoinHeroClick();
    }
    c.press(*page);
    EXPECT_FALSE(container->activeSelf());
    EXPECT_TRUE(main->activeSelf());
    EXPECT_EQ(Modules::autoTapPlay, c.autoTapPlay);
    // An empty name becomes an empty list, so the Home case checks that no call was made at all.
    const std::vector<std::string> expected =
        *c.mainCall ? std::vector<std::string>{c.mainCall} : std::vector<std::string>{};
    // The whole log is compared, so after a change ResetGame has to come instead of CheckTapNow,
    // not in addition to it.
    EXPECT_EQ(mainLog->calls, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeroPageLeave,
    ::testing::Values(LeaveCase{"PlayStartsTheRun", kPlay, false, "CheckTapNow", true},
                      LeaveCase{"PlayAfterAChoiceRebuilds", kPlay, true, "ResetGame", true},
                      LeaveCase{"HomeShowsTheMenu", kHome, false, "", false},
                      LeaveCase{"HomeAfterAChoiceRebuilds", kHome, true, "ResetGame",
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

// The results page starts inactive and its log empty, so both the activation and the single
// CallStart come from this press.
TEST_F(HeroPage, RankingOpensTheResultsPage) {
    Open();
    page->ButtonRankClick();
    EXPECT_FALSE(container->activeSelf());
    EXPECT_TRUE(Modules::containAchievement->activeSelf());
    EXPECT_EQ(rankLog->calls, std::vector<std::string>{"CallStart"});
}

// ---- the run ----

class HeroStandIn : public ::testing::TestWithParam<const char*> {};

TEST_P(HeroStandIn, TheMainPagePutsTheChosenHeroOnTheTrack) {
    rwtest::ScreensState state;
    rw::Engine engine;
    // Same order as in the fixture: reset state, engine, then templates, because CreateCharacters
    // looks the hero up in the published lists.
    Catalogue catalogue(engine);
    Modules::codeHeroUse = GetParam();
    GameObject* pageObject = engine.CreateObject("MainPage");
    // Switched off before the component is added, so the test itself decides what the page does
    // and asks it only for the characters.
    pageObject->SetActive(false);
    pageObject->AddComponent<rw::PageMainGame>()->CreateCharacters();
    GameObject* hero = Modules::mainCharacter.get();
    ASSERT_NE(hero, nullptr);
    engine.Tick(0.02);
    // The hero must still be the same object after a frame, not one replaced or dropped during the
    // tick.
    EXPECT_EQ(hero, Modules::mainCharacter.get());
    EXPECT_EQ(hero->GetComponent<HeroController>()->idHero, GetParam());
    EXPECT_TRUE(hero->activeInHierarchy());
    // Only x and z are pinned to the start of the track; the height is left open.
    EXPECT_EQ(hero->transform()->position().x, 0.0f);
    EXPECT_EQ(hero->transform()->position().z, 0.0f);
    // Every worn model and every board goes on its bone.
    const std::string& body = hero->GetComponent<HeroController>()->codeBody;
    const std::pair<const char*, const char*> worn[] = {
        {"prefabs/items/shoe_left.json", "ShoeLeft"}, {"prefabs/items/shoe_right.json", "ShoeRight"},
        {"prefabs/items/magnet.json", "Magnet"},      {"prefabs/items/rocket.json", "Rocket"},
        {"prefabs/items/cable.json", "Cable"}};
    for (const auto& [file, name] : worn) {
        // The body code selects the table row that names the bone; these five have different names
        // and stay on together.
        GameObject* model = Modules::SetModelUseItem(hero->transform(), body, rw::Content::LoadPrefab(file), name, true);
        EXPECT_NE(model, nullptr) << name;
    }
    for (const auto& board : Modules::listSkisUse) {
        GameObject* ridden = Modules::SetModelUseItem(hero->transform(), body, board.get(), "Skis", true);
        ASSERT_NE(ridden, nullptr) << board->name();
        EXPECT_EQ(ridden->transform()->parent()->gameObject()->name(), "BoneSkis");
        // All boards are worn under the one name "Skis", so each is taken off before the next goes
        // on.
        Modules::RemoveModelUseItem(hero->transform(), "Skis");
    }
}

// Runs the test once per hero code, seven times in all.
INSTANTIATE_TEST_SUITE_P(Codes, HeroStandIn, ::testing::ValuesIn(kHeroCodes));

// ---- the store ----

TEST(HeroPageStore, TheChosenHeroAndBoardSurviveARestart) {
    // Declared outside the inner block so that the directory outlasts the first session and the
    // second can open it.
    rwtest::TempDir dir;
    {
        rwtest::ScreensState state;
        rw::Engine engine;
        // The store is closed before it is opened on the test's directory, here and again for the
        // second session.
        rw::Prefs::Close();
        ASSERT_EQ(rw::Prefs::Open(dir.str()), rw::PrefsOpenResult::Opened);
        Modules::LoadDataSave();
        Catalogue catalogue(engine);
        GameObject* container = rw::Instantiate(*rw::Content::LoadPrefab("prefabs/ui/page_construct_hero.json"));
        Modules::containHeroConstruct = container;
        auto* page = Modules::GetChildGameObject(container, "MainCamera")->GetComponent<PageConstructHero>();
        // Set after LoadDataSave, which would otherwise overwrite it, and high enough to pay for
        // both the hero and the board.
        Modules::totalCoin = 100000;
        page->CallStart();
        page->ButtonHeroClick("006");
        page->ButtonCoinHeroClick();
        page->ButtonBuySkisClick(false);
        page->ButtonSkisClick("009");
        page->ButtonCoinSkisClick();
        // Confirms that the purchase happened, so a failure after the restart points at saving or
        // loading.
        ASSERT_EQ(Modules::codeHeroUse, "006");
    }
    rwtest::ScreensState state;  // every shared field back at its initial value
    rw::Engine engine;
    rw::Prefs::Close();
    ASSERT_EQ(rw::Prefs::Open(dir.str()), rw::PrefsOpenResult::Opened);
    // Before loading, the choice is back at its default, which proves that "006" further down
    // comes from the store.
    EXPECT_EQ(Modules::codeHeroUse, "001");
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::codeHeroUse, "006");
    EXPECT_EQ(Modules::codeSkisUse, "009");
    // A purchase is appended after the default "001", and the saved list keeps that order.
    EXPECT_EQ(Modules::listHeroUnlock, (std::vector<std::string>{"001", "006"}));
    EXPECT_EQ(Modules::listSkisUnlock, (std::vector<std::string>{"001", "009"}));
    // Both prices come from the prefabs, so the expected balance follows the shipped costs; it
    // also shows that the coins were saved after spending.
    const float spent = rw::Content::LoadPrefab(HeroFile("006"))->GetComponent<HeroController>()->costHero +
                        rw::Content::LoadPrefab(BoardFile("009"))->GetComponent<SkisController>()->costSkis;
    EXPECT_EQ(Modules::totalCoin, 100000 - static_cast<int>(spent));
}

}  // namespace

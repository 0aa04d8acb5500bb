// The free-key and free-board boxes (their prefab, as the main scene places
// them): the bar and status follow the clock stamp, a clock set back costs the
// goods, and watching re-stamps the clock and pays only a video watched to the
// end through the house adverts.
#include <gtest/gtest.h>

#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "game/screens/cooldown_box.h"
#include "game/services/ads_controller.h"
#include "game/services/advert_panel.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/text/all_languages.h"
#include "tests/game/screens_fixtures.h"

using rw::CooldownBox;
using rw::GameObject;
using rw::LocalDateTime;
using rw::Modules;

namespace {

constexpr LocalDateTime kStamp{2026, 3, 1, 10, 0, 0};

// Nothing is carried past the minute: 70 gives minute 1, second 10. The result is a valid time
// only for 0 to 3599 seconds, because kStamp starts at minute and second zero.
LocalDateTime Later(int seconds) {
    LocalDateTime t = kStamp;
    t.second += seconds % 60;
    t.minute += seconds / 60;
    return t;
}

// One row per kind of box. total and saveKey are the same goods in memory and in the store, and
// prefix is the key of the clock stamp. paidLeast and paidMost bound what one watched video adds,
// both ends included.
struct BoxCase {
    const char* name;
    CooldownBox* (*add)(GameObject*);
    const char* prefix;
    int* total;
    const char* saveKey;
    const char* reward;
    const char* title;
    int paidLeast, paidMost;
};

template <class T>
CooldownBox* Add(GameObject* go) {
    return go->AddComponent<T>();
}

class FreeRewardBox : public ::testing::TestWithParam<BoxCase> {
protected:
    void SetUp() override {
        // The clock is faked before the stamp is saved, so each test starts from a stamp of
        // exactly kStamp.
        rw::Device::SetClockForTests(kStamp);
        Modules::SaveNewDateTime(GetParam().prefix);
        ads = engine.CreateObject("Ads")->AddComponent<rw::ADSController>();
        root = rw::Instantiate(*rw::Content::LoadPrefab("prefabs/ui/message_free_reward.json"));
        box = GetParam().add(root);
        const std::string base = "MessageFreeReward/Panel/Body/";
        // The component is added in code, so its references are wired by hand; renaming one of
        // these objects in the prefab breaks the paths.
        box->runProgress = engine.Find(base + "Bar/Fill")->GetComponent<rw::Image>();
        box->textTitle = engine.Find(base + "TextTitle")->GetComponent<rw::Text>();
        box->textInfo = engine.Find(base + "TextInfo")->GetComponent<rw::Text>();
        box->textStatus = engine.Find(base + "ButtonView/TextStatus")->GetComponent<rw::Text>();
        box->messageBox = root;
        root->SetActive(false);
        Steps(1);
    }
    // The fake clock outlives the fixture, so leaving it set would freeze the time for tests that
    // run later.
    void TearDown() override { rw::Device::SetClockForTests(std::nullopt); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(0.02);
    }
    // At 50 ticks a second, adding a half rounds to the nearest tick, so a product just under 30
    // is not cut to 29. Ticks do not move the faked clock; a test sets that separately.
    void Seconds(double s) { Steps(static_cast<int>(s * 50.0 + 0.5)); }
    // As the menu's button opens it.
    void Open() {
        rw::OpenAndStart(root, "ShowMessageBox");
        Steps(1);
    }
    float Fill() const { return box->runProgress->fillAmount; }
    std::string Status() const { return box->textStatus->text; }
    static int Stored(const std::string& key) { return Modules::IntParseFast(rw::SaveLoadData::LoadData(key, true)); }

    // Declared before engine, so it is built first and destroyed last: the store is still open
    // while the engine and its objects are torn down.
    rwtest::ScreensState state;
    rw::Engine engine;
    rw::ADSController* ads = nullptr;
    GameObject* root = nullptr;
    CooldownBox* box = nullptr;
};

TEST_P(FreeRewardBox, TheBarAndStatusFollowTheTimeSinceTheStamp) {
    rw::Device::SetClockForTests(Later(6));
    Open();
    EXPECT_EQ(box->textTitle->text, GetParam().title);
    // The wait lasts 15 seconds, so 6 elapsed seconds fill 6 / 15 = 0.4 of the bar.
    EXPECT_NEAR(Fill(), 0.4f, 1e-5);
    EXPECT_EQ(Status(), "Please wait!");
    EXPECT_FALSE(box->allowClick);
    rw::Device::SetClockForTests(Later(7));
    Seconds(1.0);
    EXPECT_NEAR(Fill(), 7.0f / 15.0f, 1e-5);
    // Exactly 15 seconds already counts as ready. The clock jumps by 8 while only one second of
    // ticks runs, so a bar that added up ticks would fail here.
    rw::Device::SetClockForTests(Later(15));
    Seconds(1.0);
    EXPECT_EQ(Fill(), 1.0f);
    EXPECT_EQ(Status(), "Tap to watch");
    EXPECT_TRUE(box->allowClick);
}

TEST_P(FreeRewardBox, AClockSetBackCostsTheGoodsRestampsAndCloses) {
    *GetParam().total = 7;
    // One hour before the stamp makes the elapsed time -3600 seconds. The goods must go to zero in
    // memory and in the store, and the earlier time becomes the new stamp.
    LocalDateTime back = kStamp;
    back.hour -= 1;
    rw::Device::SetClockForTests(back);
    Open();
    EXPECT_EQ(*GetParam().total, 0);
    EXPECT_EQ(Stored(GetParam().saveKey), 0);
    EXPECT_EQ(Modules::LoadOldDateTime(GetParam().prefix), back);
    Seconds(0.5);
    EXPECT_FALSE(root->activeSelf()) << "the box closes";
    Seconds(2.0);
    EXPECT_EQ(Modules::LoadOldDateTime(GetParam().prefix), back) << "the clock stops with the box";
}

TEST_P(FreeRewardBox, WatchingBeforeTheWaitIsOverDoesNothing) {
    rw::Device::SetClockForTests(Later(10));
    Open();
    box->ButtonViewAdsClick();
    EXPECT_EQ(Modules::LoadOldDateTime(GetParam().prefix), kStamp);
    EXPECT_EQ(ads->rewardState, rw::AdsState::Created) << "no video was asked for";
}

TEST_P(FreeRewardBox, AVideoWatchedToTheEndPaysAndTheWaitStartsAgain) {
    const int before = *GetParam().total = 3;
    rw::Device::SetClockForTests(Later(20));
    Open();
    box->ButtonViewAdsClick();
    EXPECT_EQ(Modules::LoadOldDateTime(GetParam().prefix), Later(20)) << "stamped at the click";
    EXPECT_EQ(Modules::itemBonusViewAds, GetParam().reward);
    Seconds(0.6);
    EXPECT_EQ(*GetParam().total, before) << "the video has only started";
    Seconds(5.0);
    // Starting from 3, a key video must end at 4 and a board video at 4 or 5.
    EXPECT_GE(*GetParam().total, before + GetParam().paidLeast);
    EXPECT_LE(*GetParam().total, before + GetParam().paidMost);
    EXPECT_EQ(Stored(GetParam().saveKey), *GetParam().total);
    Seconds(1.0);
    // The clock still stands at the moment of the click, so no time has passed since the new stamp
    // and the wait is back at its start.
    EXPECT_FALSE(box->allowClick);
    EXPECT_EQ(Status(), "Please wait!");
}

TEST_P(FreeRewardBox, AVideoClosedEarlyPaysNothingAndTheWaitStillStartsAgain) {
    const int before = *GetParam().total = 3;
    rw::Device::SetClockForTests(Later(20));
    Open();
    box->ButtonViewAdsClick();
    Seconds(2.0);
    GameObject* panel = nullptr;
    for (GameObject* r : engine.roots())
        if (r->GetComponent<rw::AdvertPanel>()) panel = r;
    ASSERT_NE(panel, nullptr);
    panel->SendMessage("ButtonCloseClick");
    // The video above has paid within 5.6 seconds of the click; here 8 pass in all, so a payment
    // that merely came late would be caught.
    Seconds(6.0);
    EXPECT_EQ(*GetParam().total, before);
    EXPECT_EQ(Modules::LoadOldDateTime(GetParam().prefix), Later(20));
    EXPECT_FALSE(box->allowClick);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, FreeRewardBox,
    ::testing::Values(BoxCase{"Keys", &Add<rw::CooldownKey>, "GetKey", &Modules::totalKey, "SaveKey", "Key",
                              "GET KEYS", 1, 1},
                      BoxCase{"Boards", &Add<rw::CooldownSkis>, "GetSkis", &Modules::totalSkis, "SaveSkis", "Skis",
                              "GET HOVERBOARD", 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FreeRewardClock, SecondsBetweenStampsCrossDaysMonthsYearsAndLeapDays) {
    struct Case {
        LocalDateTime from, to;
        double seconds;
    };
    // 2024 is a leap year, so 28 February to 1 March is two days, 172800 seconds, while in 2026
    // the same dates are adjacent. The last row keeps its sign, which is how a clock set back can
    // be told from a short wait.
    const Case cases[] = {
        {{2026, 2, 28, 23, 59, 50}, {2026, 3, 1, 0, 0, 10}, 20},
        {{2025, 12, 31, 23, 0, 0}, {2026, 1, 1, 1, 0, 0}, 7200},
        {{2024, 2, 28, 12, 0, 0}, {2024, 3, 1, 12, 0, 0}, 172800},
        {{2026, 3, 1, 10, 0, 0}, {2026, 3, 1, 9, 0, 0}, -3600},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CooldownBox::SecondsBetween(c.from, c.to), c.seconds) << c.from.year << "-" << c.from.month;
}

}  // namespace

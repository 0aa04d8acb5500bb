// The settings panel, the language list and the rating box as shipped (their
// prefabs): every setting changed by its button is stored at once, applied at
// once and read back after a restart; the language list holds one row per
// language however often it opens; a language change reaches every page and
// box, open or hidden, with its texts and fonts; the back key closes the top
// panel only.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/platform/input.h"
#include "engine/platform/local_notifications.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/curved_world.h"
#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/screens/page_main_game.h"
#include "game/input/page_main_game_input.h"
#include "game/services/call_notifications.h"
#include "game/services/message_rate.h"
#include "game/settings/message_list_language.h"
#include "game/settings/message_setting.h"
#include "game/state/message_box.h"
#include "game/state/message_pause_game.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/text/all_languages.h"
#include "tests/game/screens_fixtures.h"
#include "tests/support/fake_url_opener.h"

namespace {

using rw::AllLanguages;
using rw::GameObject;
using rw::Modules;
using rw::Text;

// A page added to the interface later: notes the language it was told of.
class LaterPage final : public rw::Component {
    RW_COMPONENT(LaterPage)

public:
    // No language has index -1, so a page that was never told cannot pass for one told of language
    // 0.
    int toldLanguage = -1;
    void ChangeAllLanguage() { toldLanguage = Modules::indexLanguage; }
    // Listed by name so that a caller that knows nothing of this type can reach the method.
    void Reflect(rw::Reflector& r) override { r.Method("ChangeAllLanguage", &LaterPage::ChangeAllLanguage); }
};

// Built from the names given in SetUp, so renaming the canvas object or the panel there breaks
// each lookup that starts here. It is a plain character pointer, which is why callers wrap it in
// std::string before appending.
constexpr const char* kBody = "MainGameUI/MesSetting/Panel/Body/";

// Builds a small interface from the shipped prefabs and joins the boxes by hand, since each is
// placed separately. Tests open a box with OpenAndStart, press buttons by path, and compare three
// places: the Modules fields, the store and the labels. The pause box, the main page and the later
// page stay hidden, disabled or outside the canvas on purpose, so that a language change has to
// reach them there too.
class SettingsPanel : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings are loaded before any object is built, so components start from loaded values.
        Modules::LoadDataSave();
        ui = engine.CreateObject("MainGameUI");
        ui->AddComponent<rw::Canvas>();
        setting = Place("prefabs/ui/message_setting.json", "MesSetting");
        list = Place("prefabs/ui/message_list_language.json", "ListLanguageBox");
        rate = Place("prefabs/ui/message_rate.json", "RateBox");
        // The pause box outside the interface's canvas: the list reaches it by its reference.
        pause = Place("prefabs/ui/pause_game.json", "PauseGame");
        pause->transform()->SetParent(nullptr, false);
        later = engine.CreateObject("LaterPage");
        later->transform()->SetParent(ui->transform(), false);
        later->AddComponent<LaterPage>();
        later->SetActive(false);
        curve = engine.CreateObject("CurvedWorld");
        curve->AddComponent<rw::CurvedWorld>();
        GameObject* reminder = engine.CreateObject("Notifications");
        auto* calls = reminder->AddComponent<rw::CallNotifications>();
        // Every entry is allowed, so a reminder that is switched on finds a day whatever the date
        // of the run.
        for (int i = 0; i < 7; ++i) calls->dayOfWeek.push_back({"day", true, "19:00"});
        // The main page on the main camera, outside the interface's canvas.
        main = engine.CreateObject("Main Camera");
        main->SetTag("MainCamera");
        main->AddComponent<rw::Camera>();
        mainLabel = engine.CreateObject("TextButApply")->AddComponent<Text>();
        auto* page = main->AddComponent<rw::PageMainGame>();
        // The page is disabled, yet its label is expected to follow the language, so a change must
        // not depend on the component being enabled.
        page->SetEnabled(false);
        page->textButApply = mainLabel;

        auto* panel = setting->GetComponent<rw::MessageSetting>();
        panel->listLanguages = list;
        panel->curvedWorld = curve;
        panel->notifications = reminder;
        auto* languages = list->GetComponent<rw::MessageListLanguage>();
        languages->settingBox = setting;
        // The list needs the child that carries the pause box's component, not the root of the
        // prefab.
        languages->pauseBox = Modules::GetChildGameObject(pause, "MessagePauseGame");
        engine.Tick(0.02);
    }
    // The new name is what the path lookups rely on, so it has to match the paths used in the
    // tests. The box starts hidden; a test that needs it opens it.
    GameObject* Place(const char* prefab, const char* name) {
        GameObject* box = rw::Instantiate(*rw::Content::LoadPrefab(prefab), ui->transform(), false);
        box->SetName(name);
        box->SetActive(false);
        return box;
    }
    // An ASSERT cannot be used in a function that returns a value, so a failed lookup is recorded
    // with its path and null is handed back.
    GameObject* At(const std::string& path) const {
        GameObject* go = engine.Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    Text* Label(const std::string& path) const { return At(path)->GetComponent<Text>(); }
    // Runs the button's handlers directly, without a pointer event. The ASSERT leaves this method
    // alone; the test that called it carries on.
    void Click(const std::string& path) {
        auto* button = At(path)->GetComponent<rw::Button>();
        ASSERT_NE(button, nullptr) << path;
        rw::InvokeAll(button->onClick);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(0.02);
    }
    // The first BeginFrame makes the pushed key current for the tick. The second opens a later
    // frame without a new event, so the same press does not carry over into the steps that follow
    // and close another panel.
    void PressBack() {
        rw::InputEvent back;
        back.time = engine.time().time;
        back.kind = rw::InputEventKind::KeyBack;
        rw::Input::Push(back);
        rw::Input::BeginFrame(back.time);
        engine.Tick(0.02);
        rw::Input::BeginFrame(back.time + 0.02);
    }
    // Reads the store and not the Modules field, so a match shows that the value was really
    // written.
    static std::string Stored(const char* key) { return rw::SaveLoadData::LoadData(key, true); }
    // The next start: fields back to their initial values, then loaded.
    static void Restart() {
        // Without the reset, values left in the fields could pass for loaded ones.
        Modules::ResetForTests();
        Modules::LoadDataSave();
    }

    rwtest::ScreensState state;
    rw::Engine engine;
    GameObject *ui = nullptr, *setting = nullptr, *list = nullptr, *rate = nullptr, *pause = nullptr;
    GameObject *later = nullptr, *curve = nullptr, *main = nullptr;
    Text* mainLabel = nullptr;
    rwtest::FakeUrlOpener opener;  // no browser opens from a test
};

TEST_F(SettingsPanel, EachSettingIsStoredAndAppliedAtOnceAndSurvivesARestart) {
    rw::OpenAndStart(setting, "StartShowMessage");
    // Planted so that the reminder row has something to withdraw; otherwise the check for an empty
    // pending list would pass on its own.
    rw::LocalNotifications::Schedule({rw::CallNotifications::kReminderId, 1, 0, "t", "x"});
    struct Case {
        const char* row;
        const char* value;   // the label that shows the setting
        int* field;
        int changedTo;
        const char* key;     // its store entry ("" when a plain integer entry)
        const std::vector<std::string>* shown;  // what the label says after, in English
        // Checks the effect outside the Modules field. Rows with no effect visible here just
        // return true.
        std::function<bool()> applied;
    };
    // Each row is clicked once from its initial value, so changedTo is the first step of its
    // cycle: reducedEffect goes from 0 to 2, for instance. The fixture puts no AudioSource on the
    // main camera, so the music check also requires that one has been added there.
    const Case cases[] = {
        {"RowVolumeBG", "ValueVolumeBG", &Modules::volumeBackground, 0, "SaveSetVolumeBG", &AllLanguages::menuOff,
         [&] {
             auto* music = main->GetComponent<rw::AudioSource>();
             return music && music->volume == 0.0f && music->loop;
         }},
        {"RowVolumeAT", "ValueVolumeAT", &Modules::volumeAction, 0, "SaveSetVolumeAT", &AllLanguages::menuOff,
         [] { return true; }},
        {"RowReducedEffect", "ValueReducedEffect", &Modules::reducedEffect, 2, "SaveReducedEffect",
         &AllLanguages::menuLow, [] { return true; }},
        {"RowCountryEnemy", "ValueCountryEnemy", &Modules::countryEnemy, 0, "SaveCountryEnemy",
         &AllLanguages::menuFriend, [] { return true; }},
        {"RowCurvedWorld", "ValueCurvedWorld", &Modules::curvedWorld, 0, "SaveCurvedWorld", &AllLanguages::menuOff,
         [&] { return !curve->activeSelf() && !rw::RenderSettings::bend.enabled; }},
        {"RowReminders", "ValueReminders", &Modules::remindersOn, 0, "SaveReminders", &AllLanguages::menuOff,
         [] { return rw::LocalNotifications::Pending().empty(); }},
        {"RowRenderScale", "ValueRenderScale", &Modules::renderScale, 75, "", nullptr,
         [] { return rw::Prefs::GetInt("renderScale", 0) == 75; }},
    };
    for (const Case& c : cases) {
        Click(std::string(kBody) + c.row + "/Button");
        EXPECT_EQ(*c.field, c.changedTo) << c.row;
        // The render scale has no key here; its own applied check reads the integer entry from
        // Prefs.
        if (*c.key) {
            EXPECT_EQ(Stored(c.key), std::to_string(c.changedTo)) << c.row;
        }
        // Index 0 is English. The render scale has no list of words, so its label is compared with
        // a percentage.
        const std::string shown = c.shown ? (*c.shown)[0] : "75%";
        EXPECT_EQ(Label(std::string(kBody) + c.row + "/Button/" + c.value)->text, shown) << c.row;
        EXPECT_TRUE(c.applied()) << c.row;
    }
    // The slider: halves go to the even neighbour; the swipe thresholds follow.
    auto* swipes = main->AddComponent<rw::PageMainGameInput>();
    auto* slider = At(std::string(kBody) + "RowSensitivity/SliderSensitivity")->GetComponent<rw::Slider>();
    struct Slide {
        float value;
        int stored;
        float threshold;  // reference pixels a swipe needs
    };
    // The stored value is a hundred times the slider's, rounded with halves to even: 0.125 gives
    // 12.5 and stores 12, 0.375 gives 37.5 and stores 38. Both fractions are exact in binary, so
    // these are true halves. The thresholds lie within half a pixel of 60 minus 20 times the
    // value: 40 at 1.0 and 48 at 0.6, so higher sensitivity needs a shorter swipe.
    for (const Slide c : {Slide{1.0f, 100, 40.0f}, {0.125f, 12, 58.0f}, {0.375f, 38, 52.0f}, {0.6f, 60, 48.0f}}) {
        slider->SetValue(c.value);
        EXPECT_EQ(Modules::valueSensitivity, c.stored) << c.value;
        EXPECT_EQ(Stored("SaveSensitivity"), std::to_string(c.stored)) << c.value;
        // No tick runs after SetValue, so the threshold has to change within the call.
        EXPECT_FLOAT_EQ(swipes->minSwipeDistX, c.threshold) << c.value;
    }
    Restart();
    for (const Case& c : cases) EXPECT_EQ(*c.field, c.changedTo) << c.row << " after a restart";
    // The last slide above was 0.6, which leaves 60 in the store.
    EXPECT_EQ(Modules::valueSensitivity, 60);
    // Moves the slider without telling its listeners, so 0 is not stored and the reopening has a
    // wrong position to correct.
    slider->SetValueWithoutNotify(0.0f);
    setting->SendMessage("StartShowMessage");
    EXPECT_FLOAT_EQ(slider->value(), 0.6f) << "reopened, the slider shows the stored value";
    // Switched back on, the reminder is scheduled again; the scale steps on and wraps.
    Click(std::string(kBody) + "RowReminders/Button");
    EXPECT_EQ(rw::LocalNotifications::Pending().size(), 1u);
    Click(std::string(kBody) + "RowRenderScale/Button");
    Click(std::string(kBody) + "RowRenderScale/Button");
    // The first click left 75; two more arrive at 100, so the cycle has one step between them.
    EXPECT_EQ(Modules::renderScale, 100);
    Click(std::string(kBody) + "RowReducedEffect/Button");
    EXPECT_EQ(Modules::reducedEffect, 1) << "2 -> 1 -> 0 -> 2";
}

TEST_F(SettingsPanel, TheGameSoundsButtonIsSilentWhenItSwitchesThemOff) {
    auto* emitter = engine.CreateObject("Emitter")->AddComponent<rw::AudioSource>();
    // The list is replaced by a single emitter, so its isPlaying tells whether the button sounded.
    Modules::audioSource = {emitter};
    auto tap = std::make_shared<rw::AudioClip>();
    tap->samples.assign(44100, 0.1f);  // a second of sound
    Modules::audioButton = tap;
    rw::OpenAndStart(setting, "StartShowMessage");
    // Silences anything that opening the panel may have started, so that only the click is judged.
    emitter->Stop();
    Click(std::string(kBody) + "RowVolumeAT/Button");
    EXPECT_EQ(Modules::volumeAction, 0);
    // The new setting must be in force before the button decides whether to sound; with the old
    // value it would still play here.
    EXPECT_FALSE(emitter->isPlaying()) << "switched off: no confirming sound";
    Click(std::string(kBody) + "RowVolumeAT/Button");
    EXPECT_EQ(Modules::volumeAction, 1);
    EXPECT_TRUE(emitter->isPlaying()) << "switched on: the button sounds";
}

TEST_F(SettingsPanel, TheLanguageListHoldsOneRowPerLanguage) {
    rw::OpenAndStart(setting, "StartShowMessage");
    // The second pass clicks again without closing the list, so rows that were added afresh
    // instead of replaced or kept would show up as a doubled count.
    for (int opening = 0; opening < 2; ++opening) {
        Click(std::string(kBody) + "RowLanguage/Button");
        Steps(1);
        EXPECT_TRUE(list->activeSelf());
        GameObject* content = At("MainGameUI/ListLanguageBox/Panel/Body/ContentList");
        const auto& rows = content->transform()->children();
        // Stops the test on a wrong count, because the loop below uses the row number to index the
        // language lists.
        ASSERT_EQ(rows.size(), AllLanguages::listLanguage.size()) << "opening " << opening;
        for (size_t k = 0; k < rows.size(); ++k) {
            GameObject* row = rows[k]->gameObject();
            const Text* name = Modules::GetChildGameObject(row, "Name")->GetComponent<Text>();
            EXPECT_EQ(name->text, AllLanguages::listLanguage[k]);
            EXPECT_EQ(name->font, AllLanguages::listFontLangA[k]) << "each name in its own script's font";
            EXPECT_EQ(Modules::GetChildGameObject(row, "Avatar")->GetComponent<rw::Image>()->sprite(),
                      AllLanguages::IconAt(static_cast<int>(k)));
        }
    }
}

TEST_F(SettingsPanel, ALanguageChangeReachesEveryPageAndBox) {
    rw::OpenAndStart(setting, "StartShowMessage");
    rw::OpenAndStart(rate, "StartShowMessage");
    Click(std::string(kBody) + "RowLanguage/Button");
    Steps(1);
    struct Case {
        int language;
        int row;  // the row that stands for it
    };
    // The order makes each pass a real change, from English to 7, then 6, then back to 0. Ending
    // on English shows that its texts are restored and not merely left over from the start.
    for (const Case c : {Case{7, 7}, Case{6, 6}, Case{0, 0}}) {
        GameObject* content = At("MainGameUI/ListLanguageBox/Panel/Body/ContentList");
        rw::InvokeAll(content->transform()->children()[c.row]->gameObject()->GetComponent<rw::Button>()->onClick);
        const int i = c.language;
        const std::string font = AllLanguages::listFontLangA[i];
        ASSERT_EQ(Modules::indexLanguage, i);
        // The store keeps the short language code, not the index.
        EXPECT_EQ(Stored("SaveSetLanguage"), AllLanguages::listLangShort[i]);
        // The texts and fonts are held by reference, into the AllLanguages lists and the local
        // font string, so a Shown must not outlive the pass that built it.
        struct Shown {
            const char* where;
            const Text* label;
            const std::string& text;
            const std::string& font;
        };
        // Covers captions and values alike: the music row's word for "on" has to be translated as
        // well as its title. The rating note is the one entry expected in the second font list;
        // the others use the first.
        const Shown shown[] = {
            {"settings title", Label(std::string(kBody) + "TextTitle"), AllLanguages::menuSetting[i], font},
            {"settings music caption", Label(std::string(kBody) + "RowVolumeBG/TextBGMusic"),
             AllLanguages::menuBGMusic[i], font},
            {"settings music value", Label(std::string(kBody) + "RowVolumeBG/Button/ValueVolumeBG"),
             AllLanguages::menuOn[i], font},
            {"settings language", Label(std::string(kBody) + "RowLanguage/Button/ValueLanguage"),
             AllLanguages::listLangShort[i], font},
            {"list title", Label("MainGameUI/ListLanguageBox/Panel/Body/TextTitle"), AllLanguages::menuLanguage[i],
             font},
            {"rate title", Label("MainGameUI/RateBox/Panel/Body/TextTitle"), AllLanguages::menuRate[i], font},
            {"rate note", Label("MainGameUI/RateBox/Panel/Body/TextNote"), AllLanguages::menuNoteRate[i],
             AllLanguages::listFontLangB[i]},
            {"hidden pause box, outside the canvas", Modules::GetChildGameObject(pause, "MessagePauseGame")
                                     ->GetComponent<rw::MessagePauseGame>()
                                     ->textSetting.get(),
             AllLanguages::playSetting[i], font},
            {"main page", mainLabel, AllLanguages::menuApply[i], font},
        };
        for (const Shown& s : shown) {
            ASSERT_NE(s.label, nullptr) << s.where;
            EXPECT_EQ(s.label->text, s.text) << s.where << ", language " << i;
            // The font is checked beside the text, since a label could receive the right words and
            // keep the font of the previous language.
            EXPECT_EQ(s.label->font, s.font) << s.where << ", language " << i;
        }
        EXPECT_EQ(At(std::string(kBody) + "RowLanguage/Button/IconFlag")->GetComponent<rw::Image>()->sprite(),
                  AllLanguages::IconAt(i));
        // The page is inactive throughout, so it can learn of the change only by being called.
        EXPECT_EQ(later->GetComponent<LaterPage>()->toldLanguage, i) << "a hidden page added later";
    }
}

TEST_F(SettingsPanel, TheBackKeyClosesTheTopPanelOnly) {
    rw::OpenAndStart(setting, "StartShowMessage");
    // Twenty steps of 0.02 give the panel 0.4 seconds to finish opening before the next one is
    // laid over it.
    Steps(20);
    Click(std::string(kBody) + "RowLanguage/Button");
    Steps(20);
    PressBack();
    // Closing gets 0.6 seconds before the object is expected to be inactive.
    Steps(30);
    EXPECT_FALSE(list->activeSelf()) << "the list on top closes";
    EXPECT_TRUE(setting->activeSelf()) << "the panel under it stays";
    // The second press goes to the settings panel, now the top one, which shows that it kept
    // answering the key after the list had closed.
    PressBack();
    Steps(30);
    EXPECT_FALSE(setting->activeSelf());
}

TEST_F(SettingsPanel, ThePagesOpenInTheBrowserAndQuitEndsTheProgram) {
    // The space in the address matters: the opener must receive the whole page address as one
    // argument, unchanged.
    Modules::SetServerAddress("http://scores.example.test/game files/");
    rw::OpenAndStart(setting, "StartShowMessage");
    Click(std::string(kBody) + "ButtonPrivacyPolicy");
    EXPECT_EQ(opener.Arguments(), std::vector<std::string>{"http://scores.example.test/game files/PrivacyRW.html"});
    // Checked before the quit button is pressed, so that a request made by the privacy button
    // would not go unnoticed.
    EXPECT_FALSE(engine.quitRequested());
    Click(std::string(kBody) + "ButtonQuitGame");
    // Quitting is only a request recorded by the engine, which is why the test can read it and end
    // normally.
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(SettingsPanel, RatingOpensTheStorePageStoresTheClickAndCloses) {
    // Holds quotes, a semicolon, an ampersand and a space, characters a command shell would
    // interpret. The opener has to receive them untouched in a single argument.
    Modules::linkStoreGame = "?index=0&from=\"rate\"; x";
    rw::OpenAndStart(rate, "StartShowMessage");
    Steps(20);
    Click("MainGameUI/RateBox/Panel/Body/ButtonRate");
    // The opened address is linkChange followed directly by linkStoreGame, with nothing put
    // between them.
    EXPECT_EQ(opener.Arguments(), std::vector<std::string>{Modules::linkChange + Modules::linkStoreGame});
    EXPECT_EQ(Modules::clickRate, 1);
    // The click is in the store before any step runs, so it does not wait for the box to close.
    EXPECT_EQ(Stored("SaveRateGame"), "1");
    Steps(30);
    EXPECT_FALSE(rate->activeSelf());
}

}  // namespace

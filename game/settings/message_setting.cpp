/*
 * Shows the player settings and changes them on a click. The Modules fields are the only copy of
 * the values: a button changes its field first, then Changed() redraws the values from Modules,
 * saves, and plays the click. Captions and values are filled separately, because a change of
 * language alters both while a change of setting alters only the values. The sensitivity slider
 * goes its own way, without redraw or sound.
 */
#include "game/settings/message_setting.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/url_opener.h"
#include "game/state/localized_label.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"
#include "game/state/page_switch.h"
#include "game/text/all_languages.h"

namespace rw {

namespace {

using AL = AllLanguages;

// Only 1 counts as on; any other stored number shows as off.
const std::vector<std::string>& OnOff(int value) { return value == 1 ? AL::menuOn : AL::menuOff; }

// The number says how much is taken away, so the scale runs backwards: 0 is high, 1 medium, 2 low.
// Any other value shows as high.
const std::vector<std::string>& EffectLevel(int reduced) {
    return reduced == 2 ? AL::menuLow : reduced == 1 ? AL::menuMedium : AL::menuHigh;
}

// Any value but 1 becomes 1, so an odd stored number is back in range after one click.
void Toggle(int& setting) { setting = setting == 1 ? 0 : 1; }

void SetValue(const Handle<Text>& label, const std::string& text) {
    SetLocalizedText(label.get(), text, AL::listFontLangA);
}

}  // namespace

void MessageSetting::PlayButton() { Modules::PlayAudioClipFree(Modules::audioButton, false); }

// Call it after the Modules field has its new value: both the labels and the saved copy are taken
// from there. The save function is passed in because reminders and render scale are saved by
// functions of their own.
void MessageSetting::Changed(void (*save)()) {
    FillValues();
    save();
    PlayButton();
}

// Returns the first step below `percent`, which works only while kRenderScaleSteps runs from high
// to low. So 100 gives 75, 75 gives 50, and 50 finds nothing smaller and wraps to 100. A value
// between the steps falls to the next one down: 80 gives 75.
int MessageSetting::NextRenderScale(int percent) {
    for (int step : kRenderScaleSteps)
        if (step < percent) return step;
    return kRenderScaleSteps[0];
}

// The frame of opening is kept for the back-key test in Update.
void MessageSetting::StartShowMessage() {
    shownFrame_ = Time::frameCount();
    ChangeAllLanguage();
}

void MessageSetting::ChangeAllLanguage() {
    FillCaptions();
    FillValues();
}

void MessageSetting::FillCaptions() {
    // When the language has no icon, the flag keeps the sprite it had.
    if (Image* flag = iconFlag.get(); flag && AL::IconAt(Modules::indexLanguage))
        flag->SetSprite(AL::IconAt(Modules::indexLanguage));
    // Pairs each label with its table of translations by address, so nothing is copied and the
    // text is picked in the loop for the current language. A new caption needs only a line here
    // besides its field.
    const std::pair<const Handle<Text>*, const std::vector<std::string>*> captions[] = {
        {&textTitle, &AL::menuSetting},
        {&textLanguage, &AL::menuLanguage},
        {&textBGMusic, &AL::menuBGMusic},
        {&textAGMusic, &AL::menuActionSound},
        {&textLevelEffect, &AL::menuLevelEffect},
        {&textSkyEffect, &AL::menuSkyEffect},
        {&textSensitivity, &AL::menuSensitivity},
        {&textCompetitor, &AL::menuCompititor},
        {&textCurvedWorld, &AL::menuCurvedWorld},
        {&textReminders, &AL::menuReminders},
        {&textRenderScale, &AL::menuRenderScale},
        {&textButtonPrivacyPolicy, &AL::menuPrivacyPolicy},
        {&textButtonQuitGame, &AL::menuQuitGame},
    };
    for (const auto& [label, texts] : captions) SetValue(*label, InLanguage(*texts));
}

// Reads every value from Modules rather than from the controls, so it can be called at any time
// and as often as needed.
void MessageSetting::FillValues() {
    SetValue(valueLanguage, InLanguage(AL::listLangShort));
    SetValue(valueVolumeBG, InLanguage(OnOff(Modules::volumeBackground)));
    SetValue(valueVolumeAT, InLanguage(OnOff(Modules::volumeAction)));
    SetValue(valueReducedEffect, InLanguage(EffectLevel(Modules::reducedEffect)));
    SetValue(valueSkyEffect, InLanguage(OnOff(Modules::skyEffect)));
    SetValue(valueCountryEnemy, InLanguage(Modules::countryEnemy == 1 ? AL::menuCountry : AL::menuFriend));
    SetValue(valueCurvedWorld, InLanguage(OnOff(Modules::curvedWorld)));
    SetValue(valueReminders, InLanguage(OnOff(Modules::remindersOn)));
    SetValue(valueRenderScale, std::to_string(Modules::renderScale) + "%");
    // Sensitivity is stored in hundredths: 50 puts the slider at 0.5. Setting it without notifying
    // keeps this redraw from coming back as a slider change, which would save the settings again.
    if (Slider* slider = sliderSensitivity.get())
        slider->SetValueWithoutNotify(static_cast<float>(Modules::valueSensitivity) / 100.0f);
}

void MessageSetting::ButtonLanguageClick() {
    PlayButton();
    OpenAndStart(listLanguages.get(), "StartShowMessage");
}

void MessageSetting::ButtonVolumeBGClick() {
    // The field is switched before the music call, which is made for on and off alike, so that
    // call meets the new setting.
    Toggle(Modules::volumeBackground);
    // The music plays on the main page's object.
    if (GameObject* main = MainPageObject()) Modules::PlayAudioClipLoop(Modules::audioBackgrond, main->transform());
    Changed(Modules::SaveSettingValue);
}

void MessageSetting::ButtonVolumeATClick() {
    Toggle(Modules::volumeAction);
    Changed(Modules::SaveSettingValue);  // the button's sound is silent when just switched off
}

// Counts down and wraps, so clicks go from high (0) to low (2), then medium (1), then high again.
void MessageSetting::ButtonReducedEffects() {
    Modules::reducedEffect = Modules::reducedEffect == 0 ? 2 : Modules::reducedEffect - 1;
    Changed(Modules::SaveSettingValue);
}

void MessageSetting::SliderSensitivity(float value) {
    // Halves go to the even neighbour (the default rounding mode).
    Modules::valueSensitivity = static_cast<int>(std::nearbyint(value * 100.0f));
    Modules::UpdateValueSensitivity();
    Modules::SaveSettingValue();
}

// 1 stands for the country and 0 for the friend, as FillValues shows them.
void MessageSetting::ButtonCountryEnemy() {
    Toggle(Modules::countryEnemy);
    Changed(Modules::SaveSettingValue);
}

// The scene object is switched to match the new value at once; without one set, the choice is
// still stored and shown.
void MessageSetting::ButtonCurvedWorld() {
    Toggle(Modules::curvedWorld);
    if (GameObject* curve = curvedWorld.get()) curve->SetActive(Modules::curvedWorld == 1);
    Changed(Modules::SaveSettingValue);
}

// The message goes out last and in both directions, so its receiver finds remindersOn already
// changed and saved.
void MessageSetting::ButtonReminders() {
    Toggle(Modules::remindersOn);
    Changed(Modules::SaveReminders);
    // Off withdraws the pending reminder; on schedules one as a start would.
    if (GameObject* n = notifications.get()) n->SendMessage("Reschedule");
}

void MessageSetting::ButtonRenderScale() {
    Modules::renderScale = NextRenderScale(Modules::renderScale);
    Changed(Modules::SaveRenderScale);
}

void MessageSetting::ButtonCloseMessage() {
    PlayButton();
    CloseWithTrigger(gameObject());
}

void MessageSetting::ButtonPrivacyPolicy() {
    PlayButton();
    UrlOpener::Open(Modules::linkPrivacyPolicy);
}

void MessageSetting::ButtonQuitGame() {
    PlayButton();
    Engine::Current().RequestQuit();
}

void MessageSetting::Update() {
    // The language list on top takes the back key itself.
    const GameObject* list = listLanguages.get();
    if (list && list->activeInHierarchy()) return;
    // Goes through the button's method, so the back key gives the same sound and the same closing
    // as a click.
    if (BackKeyCloses(shownFrame_)) ButtonCloseMessage();
}

// Other objects reach these methods by name: the language list refreshes the panel that way, so
// renaming an entry means changing its senders and the content that uses it.
void MessageSetting::Reflect(Reflector& r) {
    r.Field("valueLanguage", valueLanguage);
    r.Field("valueVolumeBG", valueVolumeBG);
    r.Field("valueVolumeAT", valueVolumeAT);
    r.Field("valueReducedEffect", valueReducedEffect);
    r.Field("valueSkyEffect", valueSkyEffect);
    r.Field("valueCountryEnemy", valueCountryEnemy);
    r.Field("valueCurvedWorld", valueCurvedWorld);
    r.Field("valueReminders", valueReminders);
    r.Field("valueRenderScale", valueRenderScale);
    r.Field("iconFlag", iconFlag);
    r.Field("sliderSensitivity", sliderSensitivity);
    r.Field("listLanguages", listLanguages);
    r.Field("curvedWorld", curvedWorld);
    r.Field("notifications", notifications);
    r.Field("textTitle", textTitle);
    r.Field("textLanguage", textLanguage);
    r.Field("textBGMusic", textBGMusic);
    r.Field("textAGMusic", textAGMusic);
    r.Field("textLevelEffect", textLevelEffect);
    r.Field("textSkyEffect", textSkyEffect);
    r.Field("textSensitivity", textSensitivity);
    r.Field("textCompetitor", textCompetitor);
    r.Field("textCurvedWorld", textCurvedWorld);
    r.Field("textReminders", textReminders);
    r.Field("textRenderScale", textRenderScale);
    r.Field("textButtonPrivacyPolicy", textButtonPrivacyPolicy);
    r.Field("textButtonQuitGame", textButtonQuitGame);
    r.Method("StartShowMessage", &MessageSetting::StartShowMessage);
    r.Method("ChangeAllLanguage", &MessageSetting::ChangeAllLanguage);
    r.Method("ButtonLanguageClick", &MessageSetting::ButtonLanguageClick);
    r.Method("ButtonVolumeBGClick", &MessageSetting::ButtonVolumeBGClick);
    r.Method("ButtonVolumeATClick", &MessageSetting::ButtonVolumeATClick);
    r.Method("ButtonReducedEffects", &MessageSetting::ButtonReducedEffects);
    r.Method("SliderSensitivity", &MessageSetting::SliderSensitivity);
    r.Method("ButtonCountryEnemy", &MessageSetting::ButtonCountryEnemy);
    r.Method("ButtonCurvedWorld", &MessageSetting::ButtonCurvedWorld);
    r.Method("ButtonReminders", &MessageSetting::ButtonReminders);
    r.Method("ButtonRenderScale", &MessageSetting::ButtonRenderScale);
    r.Method("ButtonCloseMessage", &MessageSetting::ButtonCloseMessage);
    r.Method("ButtonPrivacyPolicy", &MessageSetting::ButtonPrivacyPolicy);
    r.Method("ButtonQuitGame", &MessageSetting::ButtonQuitGame);
}

}  // namespace rw

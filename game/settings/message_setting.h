#pragma once
// The settings panel: language (through the language list), background
// music, game sounds, level of effects, the sky effect (shown only), swipe
// sensitivity, the ghost opponent's source, the curved world, reminders,
// the 3D scene's resolution, the privacy-policy page and quitting. Every
// change is written to its Modules field, stored at once and applied at once.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace rw {

class MessageSetting final : public Component {
    RW_COMPONENT(MessageSetting)

public:
    // The render-scale button steps through these percentages.
    static constexpr int kRenderScaleSteps[] = {100, 75, 50};

    Handle<Text> valueLanguage, valueVolumeBG, valueVolumeAT, valueReducedEffect, valueSkyEffect;
    Handle<Text> valueCountryEnemy, valueCurvedWorld, valueReminders, valueRenderScale;
    Handle<Image> iconFlag;
    Handle<Slider> sliderSensitivity;
    Handle<GameObject> listLanguages;  // the language list (MessageListLanguage)
    Handle<GameObject> curvedWorld;    // the curved-world controller's object
    // The object whose CallNotifications schedules the reminder again when
    // reminders are switched back on.
    Handle<GameObject> notifications;
    Handle<Text> textTitle, textLanguage, textBGMusic, textAGMusic, textLevelEffect, textSkyEffect;
    Handle<Text> textSensitivity, textCompetitor, textCurvedWorld, textReminders, textRenderScale;
    Handle<Text> textButtonPrivacyPolicy, textButtonQuitGame;

    // Fills the panel for the current language (the main page's
    // ButtonSettingClick and the back key on the menu send it by name).
    void StartShowMessage();
    // The same refill when the language changes while the panel exists.
    void ChangeAllLanguage();
    void ButtonLanguageClick();
    void ButtonVolumeBGClick();
    void ButtonVolumeATClick();
    void ButtonReducedEffects();
    void SliderSensitivity(float value);
    void ButtonCountryEnemy();
    void ButtonCurvedWorld();
    void ButtonReminders();
    void ButtonRenderScale();
    void ButtonCloseMessage();
    void ButtonPrivacyPolicy();
    void ButtonQuitGame();

    void Update() override;
    void Reflect(Reflector& r) override;

    // The render-scale step after `percent` (wrapping to the first).
    static int NextRenderScale(int percent);

private:
    void FillCaptions();
    void FillValues();
    static void PlayButton();
    // After a change: the values shown again, the setting stored, the button's sound.
    void Changed(void (*save)());

    int64_t shownFrame_ = -1;
};

}  // namespace rw

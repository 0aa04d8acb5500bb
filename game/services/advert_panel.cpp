/*
 * Shows one house advert, counts it down and reports Rewarded and Closed through the function
 * given to Open. Open must come first: it fills the panel, sets the time and mutes the game.
 * Update runs the count, ButtonCloseClick ends the panel, and OnDestroy brings the sound back.
 */
#include "game/services/advert_panel.h"

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "game/state/localized_label.h"
#include "game/text/all_languages.h"

namespace rw {

void AdvertPanel::Open(const HouseCreative& creative, bool rewardBased, std::function<void(AdEvent)> report) {
    report_ = std::move(report);
    creativeName_ = creative.name;
    rewardBased_ = rewardBased;
    timeLeft_ = rewardBased ? kRewardedLength : kInterstitialWait;
    if (Text* t = textIcon.get()) {
        t->text = creative.icon;
        t->color = creative.color;
    }
    if (Image* accent = imageAccent.get()) accent->color = creative.color;
    SetLocalizedText(textTitle.get(), CreativeText(creative.title), AllLanguages::listFontLangA);
    SetLocalizedText(textBody.get(), CreativeText(creative.body), AllLanguages::listFontLangB);
    // A rewarded video can be closed from the start, giving up the reward; an interstitial gets
    // its button when the wait ends.
    if (GameObject* close = buttonClose.get()) close->SetActive(rewardBased);
    auto& audio = Engine::Current().GetSystem<AudioSystem>();
    // Read before muting, since OnDestroy restores this value.
    volumeBefore_ = audio.volume();
    audio.SetVolume(0.0f);
    muted_ = true;
    ShowCount();
}

// Rounds up, so 4.2 shows 5 and 0.1 shows 1; 0 appears only when the time is over.
int AdvertPanel::Countdown() const { return static_cast<int>(std::ceil(std::max(timeLeft_, 0.0f))); }

void AdvertPanel::ShowCount() {
    Text* t = textCountdown.get();
    if (!t) return;
    // The count goes once it is over; the close button stays.
    t->text = std::to_string(Countdown());
    t->gameObject()->SetActive(timeLeft_ > 0.0f);
}

void AdvertPanel::Update() {
    // Makes the ending below run just once.
    if (timeLeft_ <= 0.0f) return;
    // Adverts run on the unscaled clock: they show while a run is paused too.
    timeLeft_ -= Time::unscaledDeltaTime();
    if (timeLeft_ <= 0.0f) {
        if (GameObject* close = buttonClose.get()) close->SetActive(true);
        if (rewardBased_ && !rewarded_) {
            rewarded_ = true;
            if (report_) report_(AdEvent::Rewarded);
        }
    }
    ShowCount();
}

void AdvertPanel::ButtonCloseClick() {
    if (!rewardBased_ && timeLeft_ > 0.0f) return;
    // Moved out first, so a second click reports nothing and the call does not depend on the
    // panel's own member.
    const auto report = std::move(report_);
    report_ = nullptr;
    Destroy(gameObject());
    if (report) report(AdEvent::Closed);
}

// Restoring here covers removal of the panel by other means than its close button.
void AdvertPanel::OnDestroy() {
    if (!muted_) return;
    Engine::Current().GetSystem<AudioSystem>().SetVolume(volumeBefore_);
    muted_ = false;
}

void AdvertPanel::Reflect(Reflector& r) {
    r.Field("textIcon", textIcon);
    r.Field("textTitle", textTitle);
    r.Field("textBody", textBody);
    r.Field("textCountdown", textCountdown);
    r.Field("imageAccent", imageAccent);
    r.Field("buttonClose", buttonClose);
    r.Method("ButtonCloseClick", &AdvertPanel::ButtonCloseClick);
}

}  // namespace rw

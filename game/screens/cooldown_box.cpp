/*
 * Runs a box that offers a reward once a cooldown has passed. One CooldownBox serves both keys and
 * skis, which differ here only in the goods record their constructors pass. ShowMessageBox fills
 * the labels and starts UpdateTime, which compares the stored stamp with the device clock every
 * second and sets allowClick; ButtonViewAdsClick relies on that flag, restarts the cooldown and
 * requests the video, whose answer reaches CallReward.
 */
#include "game/screens/cooldown_box.h"

#include <chrono>

#include "game/services/ads_controller.h"
#include "game/state/localized_label.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

namespace rw {

namespace {
const CooldownGoods kKeys{Modules::kStampFreeKey, &AllLanguages::menuGetKeys, &AllLanguages::menuNoteKeys,
                          &Modules::totalKey, &Modules::SaveKey, "Key"};
const CooldownGoods kSkis{Modules::kStampFreeSkis, &AllLanguages::menuGetHoverboard,
                          &AllLanguages::menuNoteHoverboard, &Modules::totalSkis, &Modules::SaveSkis, "Skis"};

double SecondsSinceEpoch(const LocalDateTime& t) {
    using namespace std::chrono;
    const sys_days day{year{t.year} / month{static_cast<unsigned>(t.month)} / static_cast<unsigned>(t.day)};
    // The fields carry no time zone, so the result serves only for differences: 2 January 1970 at
    // 01:00:00 gives 86400 + 3600 = 90000.
    return static_cast<double>(day.time_since_epoch() / seconds{1}) + t.hour * 3600.0 + t.minute * 60.0 + t.second;
}
}  // namespace

CooldownKey::CooldownKey() : CooldownBox(kKeys) {}
CooldownSkis::CooldownSkis() : CooldownBox(kSkis) {}

double CooldownBox::SecondsBetween(const LocalDateTime& from, const LocalDateTime& to) {
    return SecondsSinceEpoch(to) - SecondsSinceEpoch(from);
}

void CooldownBox::ShowMessageBox() {
    SetLocalizedText(textTitle.get(), InLanguage(*goods_->title), AllLanguages::listFontLangA);
    SetLocalizedText(textInfo.get(), InLanguage(*goods_->note), AllLanguages::listFontLangB);
    const Image* bar = runProgress.get();
    // Goes by the fill the bar already has; UpdateTime sets the text afresh on its first tick.
    const bool full = bar && bar->fillAmount >= 1.0f;
    SetLocalizedText(textStatus.get(), InLanguage(full ? AllLanguages::menuClickView : AllLanguages::menuPleaseWait),
                     AllLanguages::listFontLangA);
    // Repeats until ButtonCloseClick cancels it.
    InvokeRepeating("UpdateTime", 0.0f, 1.0f);
}

void CooldownBox::UpdateTime() {
    const double elapsed = SecondsBetween(Modules::LoadOldDateTime(goods_->stampPrefix), Device::Now());
    if (elapsed < 0) {
        // The device clock went back before the stamp: the goods are lost.
        *goods_->total = 0;
        goods_->save();
        if (Text* t = textNumMenu.get()) t->text = "0";
        // A new stamp at the current clock starts the cooldown again and keeps the next check from
        // finding a negative time.
        Modules::SaveNewDateTime(goods_->stampPrefix);
        ButtonCloseClick();
        return;
    }
    // The floor of 1 prevents a division by zero; with a cooldown of 600, 150 seconds give 0.25
    // and 600 give 1, which unlocks the click.
    const double ratio = elapsed / std::max(secondsCooldown, 1);
    allowClick = ratio >= 1.0;
    if (Text* t = textStatus.get())
        t->text = InLanguage(allowClick ? AllLanguages::menuClickView : AllLanguages::menuPleaseWait);
    if (Image* bar = runProgress.get()) bar->fillAmount = allowClick ? 1.0f : static_cast<float>(ratio);
}

void CooldownBox::ButtonCloseClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    CancelInvoke("UpdateTime");
    CloseWithTrigger(messageBox.get());
}

void CooldownBox::ButtonViewAdsClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (!allowClick) return;
    // The cooldown restarts on the click, before the outcome of the video is known.
    Modules::SaveNewDateTime(goods_->stampPrefix);
    Modules::itemBonusViewAds = goods_->reward;
    ADSController* ads = ADSController::Instance.get();
    if (!ads) return;
    // The handle lets a late answer find out whether the box still exists; if it does not, nothing
    // is called.
    ads->RequestRewardBasedVideo(true, [box = Handle<CooldownBox>(this)](bool rewarded) {
        if (CooldownBox* b = box.get()) b->CallReward(rewarded);
    });
}

void CooldownBox::CallReward(bool rewarded) {
    if (rewarded) Modules::RewardKeysSkis();
}

void CooldownBox::Reflect(Reflector& r) {
    r.Field("secondsCooldown", secondsCooldown);
    r.Field("runProgress", runProgress);
    r.Field("textNumMenu", textNumMenu);
    r.Field("messageBox", messageBox);
    r.Field("allowClick", allowClick);
    r.Field("textTitle", textTitle);
    r.Field("textInfo", textInfo);
    r.Field("textStatus", textStatus);
    r.Method("ShowMessageBox", &CooldownBox::ShowMessageBox);
    r.Method("UpdateTime", &CooldownBox::UpdateTime);
    r.Method("ButtonCloseClick", &CooldownBox::ButtonCloseClick);
    r.Method("ButtonViewAdsClick", &CooldownBox::ButtonViewAdsClick);
}

}  // namespace rw

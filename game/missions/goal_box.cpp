/*
 * Moves a goal definition through the strings behind kind_, from offered to use. StartShowMessage
 * either shows the definition in use or starts Fetch, whose reply has to pass Accepts in
 * ApplyReply before it is offered. Take puts the offer into use, on a click or at once when
 * autoGet is set. The button's caption and the no-content text decide what a click does, so each
 * path has to leave both in step with the data.
 */
#include "game/missions/goal_box.h"

#include <algorithm>

#include "engine/platform/http_client.h"
#include "engine/render/camera.h"
#include "game/state/localized_label.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"
#include "protocol/score_protocol.h"

namespace rw {

namespace {
void Show(const Handle<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->SetActive(on);
}
void Show(const Handle<Text>& label, bool on) {
    if (Text* t = label.get()) t->gameObject()->SetActive(on);
}
}  // namespace

void GoalBoxController::UpdateLanguage() {
    SetLocalizedText(textTitle.get(), InLanguage(kind_.title), AllLanguages::listFontLangA);
    SetLocalizedText(textInfo.get(), InLanguage(kind_.info), AllLanguages::listFontLangB);
    SetLocalizedText(textNote.get(), InLanguage(kind_.note), AllLanguages::listFontLangB);
    SetLocalizedText(textNoContent.get(), InLanguage(kind_.noContent), AllLanguages::listFontLangA);
    // Chosen from the data, not from the old caption, so a language change keeps the button's
    // meaning.
    SetLocalizedText(textApplyCancel.get(),
                     InLanguage(kind_.use.empty() ? AllLanguages::menuApply : AllLanguages::menuCancel),
                     AllLanguages::listFontLangA);
}

void GoalBoxController::SetCaption(bool cancel) {
    if (Text* t = textApplyCancel.get()) t->text = InLanguage(cancel ? AllLanguages::menuCancel : AllLanguages::menuApply);
    if (Image* i = imageButApplyCancel.get()) i->color = cancel ? colorCancel : colorApply;
}

// Compares against every language because the caption may have been written before the language
// changed. Without a label the answer is false, and a click counts as Apply.
bool GoalBoxController::CaptionIsCancel() const {
    const Text* t = textApplyCancel.get();
    if (!t) return false;
    const auto& cancel = AllLanguages::menuCancel;
    return std::find(cancel.begin(), cancel.end(), t->text) != cancel.end();
}

void GoalBoxController::StartShowMessage(bool updateLanguages) {
    if (updateLanguages) UpdateLanguage();
    // Starts from the no-content state, which stays up during the fetch; the path for a definition
    // in use undoes it below.
    HandleFailLoad();
    if (kind_.use.empty()) {
        StartFetch();
        return;
    }
    kind_.autoGet = false;
    Show(textNoContent, false);
    Show(parentContent, true);
    SetValueContent(kind_.use);
    SetCaption(true);
    kind_.reset();
}

void GoalBoxController::HandleFailLoad() {
    SetCaption(false);
    Show(textNoContent, true);
}

bool GoalBoxController::Accepts(const std::string& reply) const {
    if (reply.empty() || reply == rwproto::kNoRows) return false;
    // Counts separators, so empty fields count too: a kind with six fields needs exactly five
    // semicolons.
    if (static_cast<std::size_t>(std::count(reply.begin(), reply.end(), ';')) + 1 != kind_.fields) return false;
    // With isNew set, even a repeat of the old definition is accepted.
    return kind_.isNew || reply != kind_.old;
}

void GoalBoxController::StartFetch() {
    Camera* host = Camera::main();
    if (host) host->StartCoroutine(Fetch(Handle<GoalBoxController>(this)));
    else StartCoroutine(Fetch(Handle<GoalBoxController>(this)));
}

// Holds the box by handle, since it may be gone before the server answers; link, table, step and
// limit are read before the first wait.
Coroutine GoalBoxController::Fetch(Handle<GoalBoxController> box) {
    FormFields form;
    form.emplace_back("table", std::string(box->kind_.table));
    const HttpTransferPtr t = HttpClient::Current().PostForm(box->kind_.link, form);
    // The waiting rule, with this box's own step and limit.
    const float step = box->requestTime, limit = box->maxTime;
    // With the defaults this polls every 0.1 s for about 10 s, adding up steps rather than
    // measured time. The limit does not drop the request: the next line goes on waiting for it.
    for (float elapsed = 0; !t->done() && elapsed < limit; elapsed += step) co_await WaitForSeconds{step};
    if (!t->done()) co_await UntilDone(t);
    if (GoalBoxController* b = box.get()) b->ApplyReply(t->body());
}

void GoalBoxController::ApplyReply(const std::string& reply) {
    if (!Accepts(reply)) {
        HandleFailLoad();
        return;
    }
    kind_.offered = reply;
    Show(textNoContent, false);
    Show(parentContent, true);
    SetValueContent(reply);
    SetCaption(false);
    // Take clears autoGet, so later offers wait for a click.
    if (kind_.autoGet) Take();
}

void GoalBoxController::Take() {
    SetCaption(true);
    // Has to come before save and reset, so that both run with the new definition in place.
    kind_.use = kind_.offered;
    kind_.save();
    kind_.reset();
    kind_.autoGet = false;
}

void GoalBoxController::ButtonApplyCancelClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (CaptionIsCancel()) {
        SetCaption(false);
        kind_.use.clear();
        kind_.save();
        StartFetch();
        return;
    }
    // Nothing is on offer in this state, so Apply acts as Close; Take would put into use whatever
    // offered last held.
    const Text* noContent = textNoContent.get();
    if (noContent && noContent->gameObject()->activeSelf()) {
        ButtonCloseClick();
        return;
    }
    Take();
}

void GoalBoxController::ButtonCloseClick() {
    kind_.save();
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    CloseWithTrigger(messageBox.get());
}

void GoalBoxController::Reflect(Reflector& r) {
    r.Field("messageBox", messageBox);
    r.Field("parentContent", parentContent);
    r.Field("imageButApplyCancel", imageButApplyCancel);
    r.Field("colorApply", colorApply);
    r.Field("colorCancel", colorCancel);
    r.Field("requestTime", requestTime);
    r.Field("maxTime", maxTime);
    r.Field("textTitle", textTitle);
    r.Field("textInfo", textInfo);
    r.Field("textNote", textNote);
    r.Field("textNoContent", textNoContent);
    r.Field("textApplyCancel", textApplyCancel);
    r.Method("StartShowMessage", &GoalBoxController::StartShowMessage);
    r.Method("UpdateLanguage", &GoalBoxController::UpdateLanguage);
    r.Method("ButtonApplyCancelClick", &GoalBoxController::ButtonApplyCancelClick);
    r.Method("ButtonCloseClick", &GoalBoxController::ButtonCloseClick);
    r.Method("HandleFailLoad", &GoalBoxController::HandleFailLoad);
}

}  // namespace rw

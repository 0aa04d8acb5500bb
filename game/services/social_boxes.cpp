/*
 * Runs the sign-in, invite and share boxes: fills their labels, checks what was typed, sends
 * requests and applies the replies. Sign-in and invite requests are coroutines started through
 * RunOnSocialHost; they wait on ReplyWait and may finish after their box has gone, so those that
 * touch a box hold a Handle and test it after the wait. Inviting and sharing first go through
 * SignInFirst, and a click made while signed out is dropped, not kept for later.
 */
#include "game/services/social_boxes.h"

#include <algorithm>

#include "game/online/score_service.h"
#include "game/services/account_panel.h"
#include "game/services/facebook_controller.h"
#include "game/services/social_client.h"
#include "game/state/localized_label.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"
#include "protocol/social_protocol.h"

namespace rw {
namespace {

using AL = AllLanguages;

void Label(const Handle<Text>& label, const std::vector<std::string>& text, const std::vector<std::string>& fonts) {
    SetLocalizedText(label.get(), InLanguage(text), fonts);
}

}  // namespace

// A box can close with its request still out: the invite box closes before it even sends. Started
// on the host, the coroutine still gets to handle the reply.
void RunOnSocialHost(Component& box, Coroutine co) {
    if (FacebookController* host = FacebookController::Find()) host->StartCoroutine(std::move(co));
    else box.StartCoroutine(std::move(co));
}

void SocialBox::ShowTexts(const std::vector<std::string>& title, const std::vector<std::string>& note,
                          const std::vector<std::string>& button) {
    Label(textTitle, title, AL::listFontLangA);
    Label(textNote, note, AL::listFontLangB);
    Label(textButton, button, AL::listFontLangA);
}

void SocialBox::ButtonCloseClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    CloseWithTrigger(messageBox.get());
}

// True means signed out, even when there is no controller to open the sign-in box, so callers can
// simply return on it.
bool SocialBox::SignInFirst() {
    if (SocialClient::SignedIn()) return false;
    if (FacebookController* controller = FacebookController::Find()) controller->FBlogin();
    return true;
}


void SocialBox::Reflect(Reflector& r) {
    r.Field("messageBox", messageBox);
    r.Field("textTitle", textTitle);
    r.Field("textNote", textNote);
    r.Field("textButton", textButton);
    r.Method("ButtonCloseClick", &SocialBox::ButtonCloseClick);
}

// ---- sign-in box ----

void MessageSignIn::StartShowMessage() {
    ShowTexts(AL::menuSignIn, AL::menuNoteSignIn, AL::menuSignIn);
    Label(textButtonSignUp, AL::menuSignUp, AL::listFontLangA);
    Label(placeholderName, AL::menuPlayerName, AL::listFontLangB);
    Label(placeholderPassword, AL::menuPassword, AL::listFontLangB);
    // The password is emptied at every showing; a typed name stays.
    if (InputField* p = inputPassword.get()) p->SetText("");
    ShowError(nullptr);
    if (AccountPanel* panel = account.get()) {
        if (SocialClient::SignedIn()) panel->Show();
        else panel->gameObject()->SetActive(false);
    }
}

// Checks the form before anything is sent and returns null when it is fine. "Ann,Bob" fails for
// its comma and " Ann" for its leading space. Sizes are counted in bytes, so in UTF-8 an accented
// letter takes more than one. The empty test must stay first, because front() and back() need at
// least one character.
const std::vector<std::string>* MessageSignIn::FormProblem(const std::string& name, const std::string& password) {
    const bool nameOk = !name.empty() && name.size() <= rwproto::kMaxAccountNameBytes &&
                        name.find_first_of(",;") == std::string::npos && name.front() != ' ' && name.back() != ' ';
    const bool passwordOk = password.size() >= rwproto::kMinPasswordBytes && password.size() <= rwproto::kMaxPasswordBytes;
    return nameOk && passwordOk ? nullptr : &AL::menuSignInInvalid;
}

const std::vector<std::string>& MessageSignIn::ReplyProblem(long status) {
    switch (status) {
        case 401: return AL::menuSignInFailed;
        case 409: return AL::menuNameTaken;
        case 429: return AL::menuSignInWait;
        case 400: return AL::menuSignInInvalid;
        // Every status not listed, such as 500, gets the offline text.
        default: return AL::menuSignInOffline;
    }
}

// Null hides the label and leaves its old text in place.
void MessageSignIn::ShowError(const std::vector<std::string>* message) {
    Text* label = textError.get();
    if (!label) return;
    label->gameObject()->SetActive(message != nullptr);
    if (message) SetLocalizedText(label, InLanguage(*message), AL::listFontLangB);
}

void MessageSignIn::Submit(bool signUp) {
    if (busy) return;
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    const std::string name = inputName ? inputName->text() : "";
    const std::string password = inputPassword ? inputPassword->text() : "";
    if (const auto* problem = FormProblem(name, password)) return ShowError(problem);
    ShowError(nullptr);
    // Raised only once the form has passed, since a refused form sends nothing and no reply would
    // lower it again. Send lowers it after the wait.
    busy = true;
    RunOnSocialHost(*this, Send(this, signUp, name, password));
}

// The strings are taken by value because the coroutine outlives the locals of Submit, and the box
// comes as a Handle because it may be gone when the reply arrives.
Coroutine MessageSignIn::Send(Handle<MessageSignIn> box, bool signUp, std::string name, std::string password) {
    const HttpTransferPtr t = SocialClient::SignIn(signUp, name, password);
    password.clear();
    for (ReplyWait wait(t); wait.waiting();) co_await wait.Next();
    const nlohmann::json grant = SocialClient::ReadJson(*t);
    // KeepToken's answer decides success, not the status; a reply without access_token hands it an
    // empty string.
    const bool kept = SocialClient::KeepToken(grant.value("access_token", std::string()));
    if (box) {
        // Lowered on success and failure alike, so the form can be sent again.
        box->busy = false;
        if (kept) {
            if (InputField* p = box->inputPassword.get()) p->SetText("");
            CloseWithTrigger(box->messageBox.get());
        } else {
            box->ShowError(&ReplyProblem(t->status()));
        }
    }
    // Told even when the box has gone. A failed sign-in passes on the transfer's own error, or the
    // fixed text when the transfer has none.
    if (FacebookController* controller = FacebookController::Find())
        controller->LoginReadCallback({kept ? "" : (t->error().empty() ? "the sign-in reply has no token" : t->error()), kept});
}

void MessageSignIn::Reflect(Reflector& r) {
    // Without the base call messageBox, the three shared labels and ButtonCloseClick would be left
    // out. StartShowMessage is not in the base, so each box adds its own.
    SocialBox::Reflect(r);
    r.Field("inputName", inputName);
    r.Field("inputPassword", inputPassword);
    r.Field("placeholderName", placeholderName);
    r.Field("placeholderPassword", placeholderPassword);
    r.Field("textButtonSignUp", textButtonSignUp);
    r.Field("textError", textError);
    r.Field("account", account);
    r.Field("busy", busy);
    r.Method("StartShowMessage", &MessageSignIn::StartShowMessage);
    r.Method("ButtonSignInClick", &MessageSignIn::ButtonSignInClick);
    r.Method("ButtonSignUpClick", &MessageSignIn::ButtonSignUpClick);
}

// ---- invite box ----

void MessageInviteFB::StartShowMessage() {
    ShowTexts(AL::menuInvite, AL::menuNoteInvite, AL::menuButtonInvite);
    Label(placeholderNames, AL::menuInviteNames, AL::listFontLangB);
    Label(textAccept, AL::menuAccept, AL::listFontLangA);
    // Clears what an earlier showing left, so an old code cannot be accepted while the new list is
    // loading.
    ShowInvitation("", "");
    // Signed out, the sign-in box opens over this one, which waits beneath it.
    if (!SignInFirst()) RunOnSocialHost(*this, LoadInvitation(this));
}

// Keeps invitationCode in step with what the player sees: an empty code hides both the button and
// the line of text.
void MessageInviteFB::ShowInvitation(const std::string& code, const std::string& from) {
    invitationCode = code;
    if (GameObject* b = buttonAccept.get()) b->SetActive(!code.empty());
    if (Text* t = textInvitation.get()) {
        t->gameObject()->SetActive(!code.empty());
        SetLocalizedText(t, from + " " + InLanguage(AL::menuInviteFrom), AL::listFontLangB);
    }
}

Coroutine MessageInviteFB::LoadInvitation(Handle<MessageInviteFB> box) {
    const HttpTransferPtr t = SocialClient::PendingInvitations();
    for (ReplyWait wait(t); wait.waiting();) co_await wait.Next();
    const nlohmann::json reply = SocialClient::ReadJson(*t);
    const auto data = reply.find("data");
    // The box is tested after the wait, before any use. With no waiting invitation the box stays
    // as StartShowMessage cleared it.
    if (!box || data == reply.end() || !data->is_array() || data->empty()) co_return;
    const nlohmann::json& first = (*data)[0];
    if (!first.is_object() || !first.contains("from") || !first["from"].is_object()) co_return;
    // An entry without a code comes through as "", which hides the invitation again.
    box->ShowInvitation(first.value("code", std::string()), first["from"].value("name", std::string()));
}

void MessageInviteFB::PayInvitations(const std::string& invitedIds) {
    if (invitedIds.empty()) return;
    // The ids are separated by commas, so "12,57,90" has two commas and counts as three players.
    // The empty string was turned away above, as it would count as one.
    const int n = static_cast<int>(std::count(invitedIds.begin(), invitedIds.end(), ',')) + 1;
    // With a bonus of 50 and an allowance of 120, three players earn min(150, 120) = 120. That
    // leaves an allowance of 0, so the next reply pays nothing. The lower bound keeps a negative
    // allowance from taking coins away.
    const int reward = std::max(0, std::min(n * Modules::coinBonusInvite, Modules::coinMaxInvite));
    Modules::totalCoin += reward;
    Modules::SaveCoin();
    Modules::coinMaxInvite -= reward;
    Modules::SaveCheckInviteFB();
}

void MessageInviteFB::ButtonInviteClick() {
    const std::string names = inputNames ? inputNames->text() : "";
    CloseWithTrigger(messageBox.get());
    // Signed out, this returns before the field is emptied, so the typed names are still there for
    // another try.
    if (SignInFirst() || names.empty()) return;
    if (InputField* input = inputNames.get()) input->SetText("");
    // The names are passed as a parameter, not captured: a parameter is copied into the
    // coroutine's frame, while captures would die with this temporary lambda at the end of the
    // statement.
    RunOnSocialHost(*this, [](std::string to) -> Coroutine {
        const HttpTransferPtr t =
            SocialClient::Invite(to, InLanguage(AL::menuMessageInvite), InLanguage(AL::menuTitleInvite));
        for (ReplyWait wait(t); wait.waiting();) co_await wait.Next();
        const nlohmann::json reply = SocialClient::ReadJson(*t);
        const auto invited = reply.find("to");
        // Payment follows the players named in the reply, not the names that were typed.
        if (invited != reply.end() && invited->is_string()) PayInvitations(invited->get<std::string>());
    }(names));
}

void MessageInviteFB::ButtonAcceptClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (invitationCode.empty()) return;
    // Copied first, because ShowInvitation clears invitationCode. Clearing it at once also makes a
    // second click return above instead of sending the same code twice.
    const std::string code = invitationCode;
    ShowInvitation("", "");
    RunOnSocialHost(*this, [](Handle<MessageInviteFB> box, std::string accepted) -> Coroutine {
        const HttpTransferPtr t = SocialClient::Accept(accepted);
        for (ReplyWait wait(t); wait.waiting();) co_await wait.Next();
        // The next waiting invitation, if any, takes its place.
        if (box && box->gameObject()->activeInHierarchy()) box->StartCoroutine(LoadInvitation(box));
    }(this, code));
}

void MessageInviteFB::ButtonAccountClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    // Called directly because SignInFirst does nothing for a player who is already signed in.
    if (FacebookController* controller = FacebookController::Find()) controller->FBlogin();
}

void MessageInviteFB::Reflect(Reflector& r) {
    SocialBox::Reflect(r);
    r.Field("inputNames", inputNames);
    r.Field("placeholderNames", placeholderNames);
    r.Field("textInvitation", textInvitation);
    r.Field("textAccept", textAccept);
    r.Field("buttonAccept", buttonAccept);
    r.Method("StartShowMessage", &MessageInviteFB::StartShowMessage);
    r.Method("ButtonInviteClick", &MessageInviteFB::ButtonInviteClick);
    r.Method("ButtonAcceptClick", &MessageInviteFB::ButtonAcceptClick);
    r.Method("ButtonAccountClick", &MessageInviteFB::ButtonAccountClick);
}

// ---- share box ----

void MessageShareFB::StartShowMessage() {
    ShowTexts(AL::menuShare, AL::menuNoteShare, AL::menuButtonShare);
    SignInFirst();  // signed out, the sign-in box opens over this one
}

void MessageShareFB::ButtonShareClick() {
    CloseWithTrigger(messageBox.get());
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    // ClickShareFB returns silently when signed out; the test here is what opens the sign-in box
    // instead. The share box has closed by then, so the player has to open it and click again.
    if (!SignInFirst()) Modules::ClickShareFB();
}

void MessageShareFB::Reflect(Reflector& r) {
    SocialBox::Reflect(r);
    r.Method("StartShowMessage", &MessageShareFB::StartShowMessage);
    r.Method("ButtonShareClick", &MessageShareFB::ButtonShareClick);
}

}  // namespace rw

/*
 * Lets a signed-in player change the password, upload a picture, delete the account or sign out,
 * all on one panel whose form is relabelled for each task. OpenPage sets page_ and the form's
 * look, ButtonApplyClick checks the input and builds the request, and Send locks the panel with
 * busy until Await has handled the reply. A deleted account or a refused token ends at the sign-in
 * box. Coroutines hold a handle to the panel, since it may be gone when the reply comes.
 */
#include "game/services/account_panel.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/ui/image.h"
#include "game/online/score_service.h"
#include "game/services/facebook_controller.h"
#include "game/services/social_boxes.h"
#include "game/services/social_client.h"
#include "game/state/localized_label.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"
#include "protocol/social_protocol.h"

namespace rw {
namespace {

using AL = AllLanguages;

constexpr glm::vec4 kProblem{1.0f, 0.478f, 0.42f, 1.0f};

void Label(const Handle<Text>& label, const std::vector<std::string>& text, const std::vector<std::string>& fonts) {
    SetLocalizedText(label.get(), InLanguage(text), fonts);
}

void SetShown(const Handle<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->SetActive(on);
}

std::string FieldText(const Handle<InputField>& field) { return field ? field->text() : std::string(); }

}  // namespace

// A null problem in the result means success; only then is contentType set.
PictureFile ReadPictureFile(const std::string& path) {
    PictureFile out;
    std::string resolved = path;
    // Only a leading "~/" is expanded, and substr(1) keeps the slash: with HOME as /home/me,
    // "~/a.png" becomes "/home/me/a.png".
    if (resolved.rfind("~/", 0) == 0)
        if (const char* home = std::getenv("HOME")) resolved = std::string(home) + resolved.substr(1);
    std::ifstream in(resolved, std::ios::binary);
    if (resolved.empty() || !in) {
        out.problem = &AL::menuPictureUnreadable;
        return out;
    }
    // One byte past the limit tells a file that is too large.
    out.bytes.resize(rwproto::kMaxPictureUploadBytes + 1);
    // A file shorter than the buffer ends the read with the fail and end flags set, which is
    // normal here. So gcount gives the true size, and only bad() counts as a read error.
    in.read(out.bytes.data(), static_cast<std::streamsize>(out.bytes.size()));
    out.bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        out.problem = &AL::menuPictureUnreadable;
        return out;
    }
    // The type is told by the leading bytes, not the file name; rfind at position 0 is a
    // starts-with test. An empty file matches neither and is refused.
    const bool png = out.bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0;
    const bool jpeg = out.bytes.rfind("\xff\xd8\xff", 0) == 0;
    // A file of exactly the limit passes; a larger one fills the extra byte and is refused,
    // however big it is.
    if (out.bytes.size() > rwproto::kMaxPictureUploadBytes || (!png && !jpeg)) {
        out.problem = &AL::menuPictureRefused;
        return out;
    }
    out.contentType = png ? "image/png" : "image/jpeg";
    return out;
}

// 400 and 413 depend on what was sent: a refused picture on the picture page, a password rule
// elsewhere. Await sends 401 to the sign-in box before asking here, and any other status reads as
// offline.
const std::vector<std::string>& AccountPanel::ReplyProblem(long status, Page page) {
    switch (status) {
        case 403: return AL::menuWrongPassword;
        case 429: return AL::menuSignInWait;
        case 400:
        case 413: return page == Page::picture ? AL::menuPictureRefused : AL::menuPasswordRule;
        default: return AL::menuSignInOffline;
    }
}

void AccountPanel::Show() {
    gameObject()->SetActive(true);
    // Must come before OpenPage, which does nothing while busy is set.
    busy = false;
    // "Null" marks a player without a name and is shown as blank until LoadName gets an answer.
    if (Text* name = textName.get()) name->text = Modules::fbName == "Null" ? "" : Modules::fbName;
    Label(textSignOut, AL::menuSignOut, AL::listFontLangA);
    Label(textChangePassword, AL::menuChangePassword, AL::listFontLangA);
    Label(textPicture, AL::menuPicture, AL::listFontLangA);
    Label(textDelete, AL::menuDeleteAccount, AL::listFontLangA);
    Label(textBack, AL::menuCancel, AL::listFontLangA);
    OpenPage(Page::menu);
    RunOnSocialHost(*this, LoadName(this));
}

// The label shows the locally known name at first; a reply without a string "name" leaves it as it
// is.
Coroutine AccountPanel::LoadName(Handle<AccountPanel> panel) {
    const HttpTransferPtr me = SocialClient::Me();
    for (ReplyWait wait(me); wait.waiting();) co_await wait.Next();
    const nlohmann::json identity = SocialClient::ReadJson(*me);
    if (panel && identity.contains("name") && identity["name"].is_string())
        if (Text* name = panel->textName.get()) name->text = identity["name"].get<std::string>();
}

void AccountPanel::OpenPage(Page page) {
    if (busy) return;
    // The menu opens silently because Show and Await also come here without a click;
    // ButtonBackClick plays its own sound.
    if (page != Page::menu) Modules::PlayAudioClipFree(Modules::audioButton, false);
    page_ = page;
    ClearFields();
    ShowStatus(nullptr);
    SetShown(menu, page == Page::menu);
    SetShown(form, page != Page::menu);
    struct Look {
        const std::vector<std::string>& note;
        const std::vector<std::string>& first;   // placeholder of the first field
        const std::vector<std::string>& apply;
        bool firstMasked, second;
    };
    // Indexed by the Page value, so the rows must stay in the enum's order: menu, password,
    // picture, deletion.
    const Look looks[] = {
        {AL::menuNoteAccount, AL::menuPassword, AL::menuApply, true, false},
        {AL::menuNotePassword, AL::menuPassword, AL::menuChangePassword, true, true},
        {AL::menuNotePicture, AL::menuPicturePath, AL::menuPicture, false, false},
        {AL::menuNoteDelete, AL::menuPassword, AL::menuDeleteAccount, true, false},
    };
    const Look& look = looks[static_cast<int>(page)];
    Label(textNote, look.note, AL::listFontLangB);
    Label(placeholderFirst, look.first, AL::listFontLangB);
    Label(placeholderSecond, AL::menuNewPassword, AL::listFontLangB);
    Label(textApply, look.apply, AL::listFontLangA);
    if (Image* apply = buttonApply ? buttonApply->GetComponent<Image>() : nullptr)
        apply->color = page == Page::deletion ? colorDanger : colorApply;
    // Passwords are masked while the picture path stays readable; only the password change shows
    // the second field.
    if (InputField* first = inputFirst.get()) first->masked = look.firstMasked;
    if (InputField* second = inputSecond.get()) second->gameObject()->SetActive(look.second);
}

// A null message hides the label, and the text is left alone until the next message.
void AccountPanel::ShowStatus(const std::vector<std::string>* message, bool good) {
    Text* label = textStatus.get();
    if (!label) return;
    label->gameObject()->SetActive(message != nullptr);
    if (!message) return;
    SetLocalizedText(label, InLanguage(*message), AL::listFontLangB);
    label->color = good ? colorApply : kProblem;
}

void AccountPanel::ClearFields() {
    for (const Handle<InputField>& field : {inputFirst, inputSecond})
        if (InputField* f = field.get()) f->SetText("");
}

void AccountPanel::ButtonBackClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    OpenPage(Page::menu);
}

void AccountPanel::ButtonSignOutClick() {
    if (busy) return;
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    // Without a controller there is only the stored token to drop.
    if (FacebookController* controller = FacebookController::Find()) controller->SignOut();
    else SocialClient::ForgetToken();
    ShowSignIn();
}

void AccountPanel::ButtonApplyClick() {
    if (busy || page_ == Page::menu) return;
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    const std::string first = FieldText(inputFirst);
    if (page_ == Page::picture) {
        // The first field holds a path on this page, and a file with a problem is reported without
        // sending anything.
        PictureFile picture = ReadPictureFile(first);
        if (picture.problem) return ShowStatus(picture.problem);
        return Send(SocialClient::UploadPicture(std::move(picture.bytes), picture.contentType));
    }
    // An empty password gets the wrong-password message at once, without a request.
    if (first.empty()) return ShowStatus(&AL::menuWrongPassword);
    if (page_ == Page::deletion) return Send(SocialClient::DeleteAccount(first));
    const std::string fresh = FieldText(inputSecond);
    // The limits count bytes, not letters: in UTF-8 an "é" counts as two.
    if (fresh.size() < rwproto::kMinPasswordBytes || fresh.size() > rwproto::kMaxPasswordBytes)
        return ShowStatus(&AL::menuPasswordRule);
    Send(SocialClient::ChangePassword(first, fresh));
}

// The request already holds the typed values, so the fields can be emptied before it is answered.
// The current page goes along by value, so the reply is judged by the page it was sent from.
void AccountPanel::Send(HttpTransferPtr request) {
    ClearFields();
    ShowStatus(nullptr);
    busy = true;
    RunOnSocialHost(*this, Await(this, page_, std::move(request)));
}

Coroutine AccountPanel::Await(Handle<AccountPanel> panel, Page page, HttpTransferPtr request) {
    for (ReplyWait wait(request); wait.waiting();) co_await wait.Next();
    const bool done = !request->failed() && request->status() == 200;
    FacebookController* controller = FacebookController::Find();
    // A deleted account, or a token the service no longer takes, is forgotten here.
    const bool forget = (done && page == Page::deletion) || request->status() == 401;
    // Done before the panel is checked, so the account or token is forgotten even when the panel
    // has been destroyed meanwhile.
    if (forget) {
        if (controller) controller->ForgetAccount();
        else SocialClient::ForgetToken();
    }
    if (done && page == Page::picture && controller) controller->RefreshIdentity();
    if (!panel) co_return;
    // Unlocked first, because OpenPage below returns at once while busy is set.
    panel->busy = false;
    // Tested ahead of the failure case, since a 401 is also not done and would otherwise only show
    // a message.
    if (forget) {
        panel->ShowSignIn();
    } else if (!done) {
        panel->ShowStatus(&ReplyProblem(request->status(), page));
    } else {
        panel->OpenPage(Page::menu);
        // Follows OpenPage, which clears the status. A successful deletion took the first branch,
        // so only the password and picture pages get here.
        panel->ShowStatus(page == Page::password ? &AL::menuPasswordChanged : &AL::menuPictureSaved, true);
    }
}

// The panel is hidden even when messageBox has no MessageSignIn to open in its place.
void AccountPanel::ShowSignIn() {
    ClearFields();
    gameObject()->SetActive(false);
    if (MessageSignIn* box = messageBox ? messageBox->GetComponent<MessageSignIn>() : nullptr) box->StartShowMessage();
}

// The method names are the ones by which the panel's actions are reached from outside, so they
// must keep matching their callers.
void AccountPanel::Reflect(Reflector& r) {
    r.Field("messageBox", messageBox);
    r.Field("menu", menu);
    r.Field("form", form);
    r.Field("buttonApply", buttonApply);
    r.Field("colorApply", colorApply);
    r.Field("colorDanger", colorDanger);
    r.Field("textName", textName);
    r.Field("textNote", textNote);
    r.Field("textStatus", textStatus);
    r.Field("inputFirst", inputFirst);
    r.Field("inputSecond", inputSecond);
    r.Field("placeholderFirst", placeholderFirst);
    r.Field("placeholderSecond", placeholderSecond);
    r.Field("textApply", textApply);
    r.Field("textBack", textBack);
    r.Field("textSignOut", textSignOut);
    r.Field("textChangePassword", textChangePassword);
    r.Field("textPicture", textPicture);
    r.Field("textDelete", textDelete);
    r.Field("busy", busy);
    r.Method("Show", &AccountPanel::Show);
    r.Method("ButtonSignOutClick", &AccountPanel::ButtonSignOutClick);
    r.Method("ButtonChangePasswordClick", &AccountPanel::ButtonChangePasswordClick);
    r.Method("ButtonPictureClick", &AccountPanel::ButtonPictureClick);
    r.Method("ButtonDeleteClick", &AccountPanel::ButtonDeleteClick);
    r.Method("ButtonBackClick", &AccountPanel::ButtonBackClick);
    r.Method("ButtonApplyClick", &AccountPanel::ButtonApplyClick);
}

}  // namespace rw

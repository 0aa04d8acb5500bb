#pragma once
// The sign-in box once signed in: the account's name and its actions, sign out,
// a password change, a new picture from a PNG or JPEG file, and the account's
// deletion. The change, the picture and the deletion each have a page of their
// own with the fields they need; a deletion asks for the password on its page,
// which is its confirmation. Passwords leave the fields as soon as they are sent.
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/platform/http_client.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace rw {

// A picture file read for upload: its bytes and content type, or why it cannot go.
struct PictureFile {
    std::string bytes;
    std::string contentType;  // "image/png" or "image/jpeg"; empty when refused
    const std::vector<std::string>* problem = nullptr;
};
// Reads the file at `path` ("~/" is the home folder): a PNG or JPEG of at most the
// service's upload size.
PictureFile ReadPictureFile(const std::string& path);

class AccountPanel final : public Component {
    RW_COMPONENT(AccountPanel)

public:
    enum class Page { menu, password, picture, deletion };

    Handle<GameObject> messageBox, menu, form, buttonApply;
    Handle<Text> textName, textNote, textStatus;
    Handle<InputField> inputFirst, inputSecond;
    Handle<Text> placeholderFirst, placeholderSecond, textApply, textBack;
    Handle<Text> textSignOut, textChangePassword, textPicture, textDelete;
    // The apply button's colour, and its colour on the deletion's page.
    glm::vec4 colorApply{0.188f, 0.643f, 0.424f, 1.0f};
    glm::vec4 colorDanger{0.78f, 0.231f, 0.231f, 1.0f};
    bool busy = false;  // a request is on its way; the buttons wait for it

    // Shows the account's menu and asks the service for the account's name.
    void Show();
    void ButtonSignOutClick();
    void ButtonChangePasswordClick() { OpenPage(Page::password); }
    void ButtonPictureClick() { OpenPage(Page::picture); }
    void ButtonDeleteClick() { OpenPage(Page::deletion); }
    void ButtonBackClick();
    void ButtonApplyClick();
    Page page() const { return page_; }

    // The message for a refused reply to a page's request.
    static const std::vector<std::string>& ReplyProblem(long status, Page page);

    void Reflect(Reflector& r) override;

private:
    void OpenPage(Page page);
    void ShowStatus(const std::vector<std::string>* message, bool good = false);
    void ClearFields();
    void Send(HttpTransferPtr request);
    // Back to the sign-in form of the box, signed out here.
    void ShowSignIn();
    static Coroutine LoadName(Handle<AccountPanel> panel);
    static Coroutine Await(Handle<AccountPanel> panel, Page page, HttpTransferPtr request);

    Page page_ = Page::menu;
};

}  // namespace rw

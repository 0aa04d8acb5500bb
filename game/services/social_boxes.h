#pragma once
// The social boxes: the game's sign-in box (name and password, sign in or sign up)
// in place of the platform's login dialog, the invite box (names of friends to
// invite, and the first invitation waiting for the player to accept) and the share
// box. Each sits on the root of its box, which is hidden while closed; their
// requests run on the social component, which outlives the boxes.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace rw {

class AccountPanel;

// Runs a request of a box on the social component, which outlives the boxes (on the
// box itself without one).
void RunOnSocialHost(Component& box, Coroutine co);

// What the three boxes share: the title, note and button labels, and Close.
class SocialBox : public Component {
public:
    Handle<GameObject> messageBox;
    Handle<Text> textTitle, textNote, textButton;

    void ButtonCloseClick();
    void Reflect(Reflector& r) override;

protected:
    // Title, note (body font) and button of the current language.
    void ShowTexts(const std::vector<std::string>& title, const std::vector<std::string>& note,
                   const std::vector<std::string>& button);
    // Signed out: opens the sign-in box and answers true (the box's action waits for it).
    static bool SignInFirst();
};

class MessageSignIn final : public SocialBox {
    RW_COMPONENT(MessageSignIn)

public:
    Handle<InputField> inputName, inputPassword;
    Handle<Text> placeholderName, placeholderPassword, textButtonSignUp, textError;
    Handle<AccountPanel> account;  // over the form while signed in
    bool busy = false;  // a request is on its way; the buttons wait for it

    // The form signed out; the account's panel signed in.
    void StartShowMessage();
    void ButtonSignInClick() { Submit(false); }
    void ButtonSignUpClick() { Submit(true); }
    void Reflect(Reflector& r) override;

    // The message for a refused form or reply status; empty when the form may be sent.
    static const std::vector<std::string>* FormProblem(const std::string& name, const std::string& password);
    static const std::vector<std::string>& ReplyProblem(long status);

private:
    void Submit(bool signUp);
    void ShowError(const std::vector<std::string>* message);
    static Coroutine Send(Handle<MessageSignIn> box, bool signUp, std::string name, std::string password);
};

class MessageInviteFB final : public SocialBox {
    RW_COMPONENT(MessageInviteFB)

public:
    Handle<InputField> inputNames;
    Handle<Text> placeholderNames, textInvitation, textAccept;
    Handle<GameObject> buttonAccept;
    std::string invitationCode;  // the invitation shown, or empty

    void StartShowMessage();
    void ButtonInviteClick();
    void ButtonAcceptClick();
    // Opens the sign-in box over this one: signed in, it shows the account.
    void ButtonAccountClick();
    void Reflect(Reflector& r) override;

    // Pays the invitation reply: min(n × coinBonusInvite, coinMaxInvite) for the n
    // players in its "to", taken from the day's allowance.
    static void PayInvitations(const std::string& invitedIds);

private:
    void ShowInvitation(const std::string& code, const std::string& from);
    static Coroutine LoadInvitation(Handle<MessageInviteFB> box);
};

class MessageShareFB final : public SocialBox {
    RW_COMPONENT(MessageShareFB)

public:
    void StartShowMessage();
    void ButtonShareClick();
    void Reflect(Reflector& r) override;
};

}  // namespace rw

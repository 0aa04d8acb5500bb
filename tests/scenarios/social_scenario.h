#pragma once
// Input-script lines of the social scenarios: signing in through the game's box.
#include <sstream>
#include <string>

namespace rwtest {

inline constexpr const char* kSignInBox = "MainGameUI/SignInBox/Panel/Body/";
inline constexpr const char* kInviteBox = "MainGameUI/InviteFBBox/Panel/Body/";

// From `at` seconds: the main page's invite button opens the invite box and,
// signed out, the sign-in box over it; type both fields and press `button`
// (ButtonSignIn or ButtonSignUp; none when empty).
inline std::string SignInLines(double at, const std::string& button, const std::string& name,
                               const std::string& password) {
    std::ostringstream s;
    s << at << " click ContainMainGame/MainPageUI/MenuButtons/ButtonInvite\n"
      << at + 0.5 << " click " << kSignInBox << "InputName\n"
      << at + 0.6 << " text " << name << "\n"
      << at + 0.8 << " click " << kSignInBox << "InputPassword\n"
      << at + 0.9 << " text " << password << "\n";
    if (!button.empty()) s << at + 1.0 << " click " << kSignInBox << button << "\n";
    return s.str();
}

}  // namespace rwtest

// The account's actions of the sign-in box (sign-out, a password change, a new
// picture, the deletion) through the real box prefab against a real
// railwind-server: what the service refuses or keeps afterwards is asked of it
// over plain HTTP.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/content.h"
#include "engine/platform/picture.h"
#include "engine/ui/image.h"
#include "game/services/account_panel.h"
#include "game/services/facebook_controller.h"
#include "game/services/social_boxes.h"
#include "game/services/social_client.h"
#include "game/text/all_languages.h"
#include "online_fixture.h"
#include "protocol/social_protocol.h"
#include "screens_fixtures.h"
#include "tests/server/server_fixture.h"

namespace {

using AL = rw::AllLanguages;
using Json = nlohmann::json;
using rw::AccountPanel;
using rw::Modules;

// Runs the account pages of the sign-in box against a live server process and checks both sides of
// each action: what the game shows and keeps, and what the service answers afterwards. Players are
// made over plain HTTP, so their tokens and passwords can be tried independently of the game.
// Signing in hands the game such a token before the box opens, because the box chooses between
// form and account menu when it is shown. Page actions then fill the fields, apply and run frames
// until the reply has been handled.
constexpr const char* kPassword = "correct horse";

// The process id in the name keeps test processes running at the same time from overwriting each
// other's files. The stream is a temporary that closes at the end of its statement, so the bytes
// are written out before the path is returned. Binary mode keeps line-end bytes, such as those in
// the PNG signature, unchanged.
std::string WriteFile(const std::string& name, const std::string& bytes) {
    const auto path = std::filesystem::temp_directory_path() / ("rw-account-" + std::to_string(::getpid()) + name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

// Encodes a real 64 x 48 picture. The cast wraps i * 7 at 256, which fills the pixels with a
// repeating pattern instead of one flat colour.
std::string SmallPng() {
    auto t = std::make_shared<rw::Texture>(64, 48, rw::PixelFormat::RGBA8);
    for (std::size_t i = 0; i < t->pixels().size(); ++i) t->pixels()[i] = static_cast<uint8_t>(i * 7);
    const std::vector<uint8_t> png = rw::EncodePng(*t);
    return {png.begin(), png.end()};
}

class AccountBox : public rwtest::OnlineFixture {
protected:
    // The server is started and its address set before the controller and the box exist, so they
    // come up with the right service to talk to. A null panel is a fatal failure here, and the
    // test body is then not run.
    void SetUp() override {
        OnlineFixture::SetUp();
        Modules::SetServerAddress(rwtest::StartQuickSocialServer(store_, server_));
        controller = engine.CreateObject("FacebookController")->AddComponent<rw::FacebookController>();
        box = rw::Instantiate(*rw::Content::LoadPrefab("prefabs/ui/message_sign_in.json"));
        signIn = box->GetComponent<rw::MessageSignIn>();
        panel = signIn->account.get();
        ASSERT_NE(panel, nullptr);
        controller->signInBox = box;
    }

    // A player made over HTTP: its token and id.
    Json Player(const std::string& name) {
        // Signing up this way leaves the game itself signed out. EXPECT is used because ASSERT
        // cannot appear in a function that returns a value; a body that is not JSON makes the
        // parse throw, which also fails the test.
        const auto reply = server_->Connect().Post(
            rwproto::kSignUpPath, rwclient::EncodeForm({{"name", name}, {"password", kPassword}, {"scope", "user_friends,publish_actions"}}));
        EXPECT_EQ(reply.status, 200) << reply.body;
        return Json::parse(reply.body);
    }
    // Tries a new sign-in and gives just the HTTP status, so a test can ask whether a password
    // works without touching the token the game holds.
    long SignInStatus(const std::string& name, const std::string& password) {
        return server_->Connect()
            .Post(rwproto::kSignInPath, rwclient::EncodeForm({{"name", name}, {"password", password}, {"scope", "user_friends"}}))
            .status;
    }
    // Sends a request as the owner of `token`, past the game's own client, which makes it possible
    // to try a token the game has already dropped.
    rwclient::HttpResponse As(const std::string& token, std::string_view method, std::string_view path,
                              const rwclient::Form& form = {}) {
        return server_->Connect().Send(method, path, rwclient::EncodeForm(form), {{"Authorization", "Bearer " + token}});
    }
    // The game signed in as Ann, with the box open on the account's menu.
    std::string SignInAnn() {
        // The token is returned so that tests can go on asking the service about it after the game
        // has forgotten it.
        const std::string token = Player("Ann Lee").at("access_token");
        EXPECT_TRUE(rw::SocialClient::KeepToken(token));
        signIn->StartShowMessage();
        return token;
    }
    // Fills the page's fields and applies, then waits for the reply.
    void Apply(const std::string& first, const std::string& second = "") {
        panel->inputFirst->SetText(first);
        panel->inputSecond->SetText(second);
        panel->ButtonApplyClick();
        // Waits for the panel and for the remaining requests, since one may end before the other.
        // A failed wait ends only Apply(), so the caller's checks still run. A page that refuses
        // the input itself sends nothing, and the condition can then hold at once.
        ASSERT_TRUE(FramesUntil([&] { return !panel->busy && Idle(); }));
    }
    const std::string& Status() const { return panel->textStatus->text; }
    bool StatusShown() const { return panel->textStatus->gameObject()->activeSelf(); }

    rwtest::ScreensState state;
    std::optional<rwtest::TestStore> store_;
    // Members are destroyed in reverse order, so the server declared here goes before the store
    // declared above it.
    std::optional<rwtest::ServerProcess> server_;
    rw::FacebookController* controller = nullptr;
    rw::GameObject* box = nullptr;
    rw::MessageSignIn* signIn = nullptr;
    AccountPanel* panel = nullptr;
};

TEST_F(AccountBox, SignedInTheBoxShowsTheAccountAndSignedOutTheForm) {
    // Opened without a token first, so the panel is seen hidden before the same box is opened
    // signed in.
    signIn->StartShowMessage();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    SignInAnn();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->page(), AccountPanel::Page::menu);
    // The name is fetched from the service, so it appears some frames after the box opens.
    ASSERT_TRUE(FramesUntil([&] { return panel->textName->text == "Ann Lee"; })) << "the account's full name";
    EXPECT_EQ(panel->textSignOut->text, AL::menuSignOut[0]);
    EXPECT_EQ(panel->textDelete->text, AL::menuDeleteAccount[0]);
}

TEST_F(AccountBox, SignOutRevokesTheTokenAtTheServiceAndForgetsItHere) {
    const std::string token = SignInAnn();
    // The token is shown to work first; otherwise the 401 after signing out would prove nothing.
    ASSERT_EQ(As(token, "GET", rwproto::kMePath).status, 200);
    controller->scoresList = {{"b", "Bob", 5}};
    panel->ButtonSignOutClick();
    // No frame has run since the click, so the game must forget the account at once, without
    // waiting for the service. Only the revocation is waited for, by the FramesUntil below.
    EXPECT_FALSE(rw::SocialClient::SignedIn());
    EXPECT_TRUE(controller->scoresList.empty()) << "the friends' data goes with the account";
    EXPECT_FALSE(panel->gameObject()->activeSelf()) << "the box is back on the sign-in form";
    ASSERT_TRUE(FramesUntil(Idle));
    EXPECT_EQ(As(token, "GET", rwproto::kMePath).status, 401) << "the old token is refused";
    // Emptying the token held in memory leaves the stored one as the only way SignedIn() could
    // still be true.
    Modules::socialToken.clear();
    EXPECT_FALSE(rw::SocialClient::SignedIn()) << "forgotten in the store too";
}

TEST_F(AccountBox, APasswordChangeNeedsTheOldPasswordAndTakesTheNewOne) {
    const std::string token = SignInAnn();
    panel->ButtonChangePasswordClick();
    EXPECT_EQ(panel->page(), AccountPanel::Page::password);
    EXPECT_EQ(panel->buttonApply->GetComponent<rw::Image>()->color, panel->colorApply);
    EXPECT_TRUE(panel->inputFirst->masked);
    // The three attempts run from the earliest refusal to success: a new password that breaks the
    // rule, a wrong old password, then a valid pair. The old password is tried at the service
    // before the last one, while it must still work.
    Apply(kPassword, "short");
    EXPECT_EQ(Status(), AL::menuPasswordRule[0]) << "refused before it is sent";
    Apply("not my password", "battery staple");
    EXPECT_EQ(Status(), AL::menuWrongPassword[0]);
    EXPECT_EQ(SignInStatus("Ann Lee", kPassword), 200) << "nothing changed";
    Apply(kPassword, "battery staple");
    EXPECT_EQ(Status(), AL::menuPasswordChanged[0]);
    EXPECT_EQ(panel->page(), AccountPanel::Page::menu);
    // Apply() had just typed both passwords into the fields, so the panel itself must have cleared
    // them.
    EXPECT_TRUE(panel->inputFirst->text().empty()) << "the passwords leave the fields";
    EXPECT_EQ(SignInStatus("Ann Lee", kPassword), 401) << "the old password is refused";
    EXPECT_EQ(SignInStatus("Ann Lee", "battery staple"), 200);
    EXPECT_EQ(As(token, "GET", rwproto::kMePath).status, 200) << "the game stays signed in";
}

TEST_F(AccountBox, APictureFileIsUploadedAndBadFilesAreRefusedHere) {
    const Json ann = Player("Ann Lee");
    // Signed in by hand instead of through SignInAnn(), because the player's id is needed for the
    // picture's path and that helper returns just the token.
    ASSERT_TRUE(rw::SocialClient::KeepToken(ann.at("access_token")));
    signIn->StartShowMessage();
    panel->ButtonPictureClick();
    EXPECT_FALSE(panel->inputFirst->masked) << "a path is shown as typed";
    const std::string path = "/social/" + ann.at("id").get<std::string>() + "/picture";
    struct Case {
        const char* what;
        std::string file;
        // A reference is enough because the message lists belong to the languages class and
        // outlive this array.
        const std::vector<std::string>& message;
    };
    // The large file starts with the eight-byte PNG signature followed by a full limit's worth of
    // bytes, so it looks like a PNG and is eight bytes too big. The cut one keeps the signature
    // but loses most of its image data, so its start gives nothing away.
    const Case cases[] = {
        {"no such file", "/nonexistent/picture.png", AL::menuPictureUnreadable},
        {"not a picture", WriteFile("text.png", "just some text"), AL::menuPictureRefused},
        {"too large", WriteFile("large.png", "\x89PNG\r\n\x1a\n" + std::string(rwproto::kMaxPictureUploadBytes, 'x')),
         AL::menuPictureRefused},
        {"a cut PNG the service refuses", WriteFile("cut.png", SmallPng().substr(0, 60)), AL::menuPictureRefused},
    };
    for (const Case& c : cases) {
        Apply(c.file);
        EXPECT_EQ(Status(), c.message[0]) << c.what;
        // The player has no picture yet, so 404 shows that the refused file was not stored. The
        // good upload has to come after these cases.
        EXPECT_EQ(server_->Connect().Get(path).status, 404) << c.what;
    }
    Apply(WriteFile("good.png", SmallPng()));
    EXPECT_EQ(Status(), AL::menuPictureSaved[0]);
    const auto picture = server_->Connect().Get(path);
    EXPECT_EQ(picture.status, 200);
    // FF D8 FF is how a JPEG begins, while the uploaded file was a PNG.
    EXPECT_EQ(picture.body.rfind("\xff\xd8\xff", 0), 0u) << "served re-encoded as JPEG";
    ASSERT_TRUE(FramesUntil([&] { return Modules::fbMyAvatar != nullptr && Idle(); })) << "the own picture reloads";
}

TEST_F(AccountBox, DeletionIsConfirmedWithThePasswordAndRemovesTheRows) {
    const Json bob = Player("Bob Stone");
    const std::string bobToken = bob.at("access_token");
    const std::string token = SignInAnn();
    // Ann and Bob are friends, and Ann has a score.
    ASSERT_EQ(As(token, "POST", rwproto::kMyScoresPath, {{"score", "700"}}).status, 200);
    ASSERT_EQ(As(token, "POST", rwproto::kInvitationsPath, {{"to", "Bob Stone"}, {"message", "m"}, {"title", "t"}}).status,
              200);
    const Json pending = Json::parse(As(bobToken, "GET", rwproto::kMyInvitationsPath).body);
    // Exactly one invitation must be waiting, as its code is read from the first entry just below.
    ASSERT_EQ(pending.at("data").size(), 1u);
    ASSERT_EQ(As(bobToken, "POST", rwproto::kAcceptPath, {{"code", pending.at("data")[0].at("code")}}).status, 200);
    // Bob has posted no score, so the one entry he sees is Ann's and reaches him through the
    // friendship.
    EXPECT_EQ(Json::parse(As(bobToken, "GET", rwproto::kAppScoresPath).body).at("data").size(), 1u) << "Ann's score";

    Modules::countryEnemy = 0;
    // Puts a friend opponent in the game's own state, so the check after the deletion has
    // something that must be cleared.
    Modules::fbNameEnemy = {"Bob"};
    panel->ButtonDeleteClick();
    EXPECT_EQ(panel->page(), AccountPanel::Page::deletion);
    EXPECT_EQ(panel->textNote->text, AL::menuNoteDelete[0]) << "the page says what goes";
    EXPECT_EQ(panel->buttonApply->GetComponent<rw::Image>()->color, panel->colorDanger);
    // A wrong password must leave both sides as they were: the game still signed in and the
    // account still open to a new sign-in.
    Apply("not my password");
    EXPECT_EQ(Status(), AL::menuWrongPassword[0]);
    EXPECT_TRUE(rw::SocialClient::SignedIn());
    EXPECT_EQ(SignInStatus("Ann Lee", kPassword), 200) << "still there";

    Apply(kPassword);
    EXPECT_FALSE(rw::SocialClient::SignedIn());
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(Modules::fbNameEnemy.empty()) << "friend opponents are forgotten";
    EXPECT_EQ(Modules::fbName, "Null");
    // The password and the old token are tried separately, since refusing one would not show that
    // the other has stopped working.
    EXPECT_EQ(SignInStatus("Ann Lee", kPassword), 401);
    EXPECT_EQ(As(token, "GET", rwproto::kMePath).status, 401);
    EXPECT_EQ(Json::parse(As(bobToken, "GET", rwproto::kAppScoresPath).body).at("data"), Json::array())
        << "neither Ann's score nor the friendship is left";
    EXPECT_EQ(Json::parse(As(bobToken, "GET", rwproto::kMyInvitationsPath).body).at("data"), Json::array());
}

}  // namespace

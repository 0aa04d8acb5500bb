// The social service over real HTTP on loopback, on SQLite and on PostgreSQL: accounts,
// tokens, the graph requests, invitations, pictures, shares and deletion.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <thread>

#include "engine/platform/picture.h"
#include "protocol/score_protocol.h"
#include "protocol/social_protocol.h"
#include "tests/server/server_fixture.h"

namespace rwtest {
namespace {

using Json = nlohmann::json;
using rwclient::HttpResponse;

// The hash's cheapest settings keep the tests quick; the limit is off unless a test sets it.
const std::vector<std::string> kQuickHash = {"--argon2-memory", "64", "--argon2-passes", "1", "--sign-in-limit", "0"};

// What a sign-up hands back: the account id that stands in addresses such as /social/<id>/scores,
// and the bearer token that later requests send. It is a plain copy, so a token revoked by
// sign-out, a password change or deletion is still held here, and tests use that to check the
// refusal.
struct Player {
    std::string id;
    std::string token;
};

// The bench for the social requests, run once for each backend. SetUp makes the store only; a test
// calls Start before its first request, because the helpers use server_ without looking whether it
// is set. Call, Upload and the raw requests each open a connection of their own, so a player is
// known to the server by token alone.
class SocialHttp : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override { store_.emplace(GetParam()); }
    // The extra options go after the quick ones, so a test can give an option a second time: the
    // rate limit test passes --sign-in-limit 3 behind the 0 already in the list and depends on the
    // later value counting.
    void Start(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = kQuickHash;
        args.insert(args.end(), extra.begin(), extra.end());
        server_.emplace(store_->url(), store_->dir(), args);
    }

    // An empty token leaves the Authorization header out altogether, which is how the tests make a
    // request without signing in.
    HttpResponse Call(std::string_view method, std::string_view path, const std::string& token = "",
                      const rwclient::Form& form = {}) {
        rwclient::HeaderList headers;
        if (!token.empty()) headers.emplace_back("Authorization", "Bearer " + token);
        return server_->Connect().Send(method, path, rwclient::EncodeForm(form), headers);
    }
    HttpResponse Get(std::string_view path, const std::string& token = "") { return Call("GET", path, token); }
    HttpResponse Post(std::string_view path, const std::string& token, const rwclient::Form& form) {
        return Call("POST", path, token, form);
    }
    // The bytes go out unencoded and are declared image/png whatever they are, so when GIF text or
    // a cut file is refused, the declared type cannot be the reason.
    HttpResponse Upload(const std::string& token, const std::string& bytes) {
        return server_->Connect().Send("POST", rwproto::kMyPicturePath, bytes,
                                       {{"Authorization", "Bearer " + token}}, "image/png");
    }

    // Sign-up and sign-in take the same three fields, so both go through here. The default scope
    // does not include publish_actions: a player made with it gets 403 when posting a score.
    HttpResponse Account(std::string_view path, const std::string& name, const std::string& password,
                         const std::string& scope = std::string(rwproto::kReadPermissions)) {
        return Post(path, "", {{"name", name}, {"password", password}, {"scope", scope}});
    }
    // EXPECT stands here because ASSERT can only return from a void function. After a refused
    // sign-up the code runs on, and at() throws when the reply lacks the id or the token, which
    // ends the test as failed.
    Player SignUp(const std::string& name, const std::string& password = "correct horse") {
        const HttpResponse r = Account(rwproto::kSignUpPath, name, password);
        EXPECT_EQ(r.status, 200) << r.body;
        const Json j = Json::parse(r.body);
        return {j.at("id"), j.at("access_token")};
    }
    // Signs up with every permission, publish included.
    Player Publisher(const std::string& name) {
        const Player p = SignUp(name);
        // The wider permission applies to the token already held: no new one is read from the
        // reply, and the same token posts scores afterwards.
        EXPECT_EQ(Post(rwproto::kPermissionsPath, p.token, {{"scope", "publish_actions"}}).status, 200);
        return p;
    }
    // A failed ASSERT in this helper leaves only the helper; the calling test goes on, and later
    // score checks may then fail as a result of it.
    void PostScore(const Player& p, int score) {
        const HttpResponse r = Post(rwproto::kMyScoresPath, p.token, {{"score", std::to_string(score)}});
        ASSERT_EQ(r.status, 200) << r.body;
    }
    // The app's score table as "name:score" entries, best first.
    std::vector<std::string> Scores(const Player& p) {
        const HttpResponse r = Get(rwproto::kAppScoresPath, p.token);
        EXPECT_EQ(r.status, 200) << r.body;
        std::vector<std::string> out;
        // The parsed reply needs a name of its own. Looping directly over
        // Json::parse(...).at("data") would walk a reference into a temporary that is destroyed
        // before the first step. PendingCodes keeps its reply for the same reason.
        const Json reply = Json::parse(r.body);
        // Scores travel as JSON strings, not numbers; get<std::string>() throws if one arrives as
        // a number. An entry for Ann with 1500 becomes "Ann:1500".
        for (const Json& e : reply.at("data"))
            out.push_back(e.at("user").at("name").get<std::string>() + ":" + e.at("score").get<std::string>());
        return out;
    }
    HttpResponse Invite(const Player& p, const std::string& to) {
        return Post(rwproto::kInvitationsPath, p.token, {{"to", to}, {"message", "join me"}, {"title", "Invite"}});
    }
    // Gives the ids that were really invited, or an empty string when no invitation went out. This
    // is no mere question: a call that names an invitable player leaves a pending invitation
    // behind, so a second call for the same name gives "".
    std::string InvitedIds(const Player& p, const std::string& to) {
        const HttpResponse r = Invite(p, to);
        EXPECT_EQ(r.status, 200) << r.body;
        return Json::parse(r.body).at("to");
    }
    // The codes of the invitations waiting for this player, as the invited side sees them. An
    // accepted invitation drops out of the list.
    std::vector<std::string> PendingCodes(const Player& p) {
        std::vector<std::string> codes;
        const Json reply = Json::parse(Get(rwproto::kMyInvitationsPath, p.token).body);
        for (const Json& i : reply.at("data"))
            codes.push_back(i.at("code"));
        return codes;
    }
    HttpResponse Accept(const Player& p, const std::string& code) {
        return Post(rwproto::kAcceptPath, p.token, {{"code", code}});
    }
    // Player a invites and b accepts. It works only while the two are not yet friends and b has no
    // other invitation pending, since exactly one code is expected. bName goes into a
    // comma-separated list, so it must be the name b signed up with.
    void BeFriends(const Player& a, const Player& b, const std::string& bName) {
        ASSERT_EQ(InvitedIds(a, bName), b.id);
        const auto codes = PendingCodes(b);
        ASSERT_EQ(codes.size(), 1u);
        ASSERT_EQ(Accept(b, codes[0]).status, 200);
    }

    // Declared before server_ so that it is destroyed after it: the process ends first, and only
    // then is the database it works on removed.
    std::optional<TestStore> store_;
    std::optional<ServerProcess> server_;
};

TEST_P(SocialHttp, SignUpThenSignInGivesATokenForTheSameAccount) {
    Start();
    const Player ann = SignUp("Ann Lee");
    EXPECT_EQ(ann.token.size(), 64u);
    const HttpResponse me = Get(std::string(rwproto::kMePath) + "?fields=first_name", ann.token);
    ASSERT_EQ(me.status, 200);
    // The comparison covers the whole object, so a surplus field in the reply fails just as a
    // missing one does. The first name is the part before the space: "Ann Lee" gives "Ann".
    EXPECT_EQ(Json::parse(me.body), Json({{"id", ann.id}, {"name", "Ann Lee"}, {"first_name", "Ann"}}));

    const HttpResponse again = Account(rwproto::kSignInPath, "ann lee", "correct horse");
    ASSERT_EQ(again.status, 200) << "names match whatever the case";
    const Json grant = Json::parse(again.body);
    EXPECT_EQ(grant.at("id"), ann.id);
    EXPECT_NE(grant.at("access_token"), ann.token) << "each sign-in has its own token";
    EXPECT_EQ(grant.at("permissions"), "user_friends,public_profile,email");
    // The name is taken in any letter case, and the different password shows that the refusal
    // hangs on the name alone.
    EXPECT_EQ(Account(rwproto::kSignUpPath, "ANN LEE", "another pass").status, 409) << "the name is taken";
}

TEST_P(SocialHttp, WrongPasswordsAndUnknownNamesAreRefusedAlike) {
    Start();
    SignUp("Ann");
    const HttpResponse wrong = Account(rwproto::kSignInPath, "Ann", "not the password");
    const HttpResponse unknown = Account(rwproto::kSignInPath, "Nobody", "correct horse");
    EXPECT_EQ(wrong.status, 401);
    EXPECT_EQ(unknown.status, 401);
    // The two requests carry different names, so a body that repeated the name it was given would
    // fail here, even with equal statuses.
    EXPECT_EQ(wrong.body, unknown.body) << "the reply does not tell which names exist";
}

TEST_P(SocialHttp, MalformedAccountFormsAreRefused) {
    Start();
    struct Case {
        const char* name;
        const char* password;
        const char* scope;
        const char* error;
    };
    // Each row spoils one field and keeps the other two valid, so the error text shows which check
    // refused it. The comma matters beyond sign-up: invitations take a comma-separated list of
    // names, and "Ann,Bob" could not be told from two players there.
    const std::vector<Case> cases = {
        {"", "correct horse", "public_profile", "invalid name"},
        {"Ann,Bob", "correct horse", "public_profile", "invalid name"},
        {"Ann;", "correct horse", "public_profile", "invalid name"},
        {" Ann", "correct horse", "public_profile", "invalid name"},
        {"Ann\x01", "correct horse", "public_profile", "invalid name"},
        {"Ann", "short", "public_profile", "invalid password"},
        {"Ann", "correct horse", "admin", "invalid scope"},
    };
    for (const Case& c : cases) {
        const HttpResponse r = Account(rwproto::kSignUpPath, c.name, c.password, c.scope);
        EXPECT_EQ(r.status, 400) << c.name;
        EXPECT_NE(r.body.find(c.error), std::string::npos) << r.body;
    }
    EXPECT_EQ(Post(rwproto::kSignUpPath, "", {{"name", "Ann"}, {"password", "correct horse"}}).status, 400)
        << "a form without its scope";
    // The refused forms with the scope "admin" and with no scope both held the valid pair "Ann"
    // and "correct horse". Had either created the account before failing, this sign-in would
    // succeed.
    EXPECT_EQ(Account(rwproto::kSignInPath, "Ann", "correct horse").status, 401) << "nothing was stored";
}

TEST_P(SocialHttp, ForgedMissingAndRevokedTokensAreRefused) {
    Start();
    const Player ann = SignUp("Ann");
    EXPECT_EQ(Get(rwproto::kMePath).status, 401);
    // Sixty-four characters is the length of a real token, so this one cannot be refused for its
    // length alone.
    const HttpResponse forged = Get(rwproto::kMePath, std::string(64, 'a'));
    EXPECT_EQ(forged.status, 401);
    EXPECT_EQ(forged.Header("www-authenticate"), "bearer");
    EXPECT_EQ(Get(rwproto::kMePath, ann.id).status, 401) << "the account id is not a token";

    ASSERT_EQ(Post(rwproto::kSignOutPath, ann.token, {}).status, 200);
    EXPECT_EQ(Get(rwproto::kMePath, ann.token).status, 401) << "signed out";
}

TEST_P(SocialHttp, APasswordChangeRevokesTheOtherTokens) {
    Start();
    const Player here = SignUp("Ann");
    const std::string there = Json::parse(Account(rwproto::kSignInPath, "Ann", "correct horse").body).at("access_token");
    // The answer is 403 and not 401 because the token is good and only the current password is
    // wrong. The attempt must also change nothing, since the next request still gives "correct
    // horse" as the current password.
    EXPECT_EQ(Post(rwproto::kPasswordPath, here.token, {{"password", "wrong one!"}, {"new_password", "battery staple"}}).status,
              403);
    ASSERT_EQ(Post(rwproto::kPasswordPath, here.token,
                   {{"password", "correct horse"}, {"new_password", "battery staple"}}).status, 200);
    // Both sides of the change are checked: the token that asked for it lives on while the one
    // from the other sign-in dies, and only the new password signs in.
    EXPECT_EQ(Get(rwproto::kMePath, here.token).status, 200) << "the token that changed it stays";
    EXPECT_EQ(Get(rwproto::kMePath, there).status, 401);
    EXPECT_EQ(Account(rwproto::kSignInPath, "Ann", "correct horse").status, 401);
    EXPECT_EQ(Account(rwproto::kSignInPath, "Ann", "battery staple").status, 200);
}

TEST_P(SocialHttp, AnExpiredTokenIsRefused) {
    Start({"--token-lifetime", "1"});
    const Player ann = SignUp("Ann");
    // Expiry is checked against whole seconds of the server's clock.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    // A wait of 2.1 s moves a whole-second clock on by at least 2. A token made at 10.0 with a
    // life of 1 runs to 11, and the clock then reads 12, so the result does not depend on how the
    // exact second of expiry is judged.
    EXPECT_EQ(Get(rwproto::kMePath, ann.token).status, 401);
}

// Signing in adds a token and leaves the earlier ones alone, unlike a password change. A server
// that kept one token for an account, or dropped those that expire sooner, would fail on the first
// device's request.
TEST_P(SocialHttp, SigningInAgainKeepsTheSessionsOfOtherDevices) {
    Start();
    const Player ann = SignUp("Ann");
    // Past a whole second of the server's clock, so the two tokens expire apart.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    const HttpResponse again = Account(rwproto::kSignInPath, "Ann", "correct horse");
    ASSERT_EQ(again.status, 200);
    EXPECT_EQ(Get(rwproto::kMePath, ann.token).status, 200) << "the first device stays signed in";
    EXPECT_EQ(Get(rwproto::kMePath, Json::parse(again.body).at("access_token").get<std::string>()).status, 200);
}

TEST_P(SocialHttp, APlayerReadsOnlyTheirOwnScoreAndPostsOnlyWithPublish) {
    Start();
    const Player ann = SignUp("Ann");
    const Player bob = Publisher("Bob");
    EXPECT_EQ(Post(rwproto::kMyScoresPath, ann.token, {{"score", "10"}}).status, 403) << "no publish_actions yet";
    // Ann's own token is widened after the 403, and the posts below use that same token, so the
    // permission takes effect without a new sign-in.
    ASSERT_EQ(Post(rwproto::kPermissionsPath, ann.token, {{"scope", "publish_actions"}}).status, 200);
    PostScore(ann, 1500);
    PostScore(bob, 900);

    const HttpResponse own = Get("/social/" + ann.id + "/scores", ann.token);
    ASSERT_EQ(own.status, 200);
    EXPECT_EQ(Json::parse(own.body).at("data")[0].at("score"), "1500");
    EXPECT_EQ(Json::parse(Get("/social/me/scores", ann.token).body).at("data").size(), 1u);
    // Bob's token is valid, so he gets 403; the next request has no token and gets 401. The
    // refusal holds although Bob has publish_actions.
    EXPECT_EQ(Get("/social/" + ann.id + "/scores", bob.token).status, 403) << "another player's scores";
    EXPECT_EQ(Get("/social/" + ann.id + "/scores").status, 401);
    EXPECT_EQ(Scores(ann), std::vector<std::string>{"Ann:1500"}) << "Bob is no friend yet";

    // The second score is the lower one on purpose. A table that kept the best result would still
    // show 1500 here.
    PostScore(ann, 1200);
    EXPECT_EQ(Scores(ann), std::vector<std::string>{"Ann:1200"}) << "a post replaces the stored score";
    // A sign, an exponent, a number above 1000000000 and an empty value. Ann may publish by now,
    // so 400 speaks about the value and not about her permission; "1e3" would pass if the text
    // were read as a floating number.
    for (const char* bad : {"-1", "1e3", "1000000001", ""})
        EXPECT_EQ(Post(rwproto::kMyScoresPath, ann.token, {{"score", bad}}).status, 400) << bad;
}

TEST_P(SocialHttp, AnInvitationIsAcceptedOnceAndMakesFriends) {
    Start();
    const Player ann = Publisher("Ann");
    const Player bob = Publisher("Bob Stone");
    const Player carol = Publisher("Carol");
    PostScore(ann, 1000);
    PostScore(bob, 2000);
    PostScore(carol, 3000);

    // Of the four names, "bob stone" finds Bob in spite of its case, "Nobody" is reported as
    // unknown, "Ann" is the sender and is dropped without being reported, and "Bob Stone" is the
    // same player again. One id is left.
    const HttpResponse sent = Invite(ann, "bob stone,Nobody,Ann,Bob Stone");
    ASSERT_EQ(sent.status, 200);
    EXPECT_EQ(Json::parse(sent.body).at("to"), bob.id) << "the sender and unknown names are not invited, Bob once";
    EXPECT_EQ(Json::parse(sent.body).at("unknown"), "Nobody");
    EXPECT_EQ(InvitedIds(ann, "Bob Stone"), "") << "a pending invitation is not sent (nor paid) twice";

    const auto codes = PendingCodes(bob);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_TRUE(PendingCodes(carol).empty());
    // The wrong players try while the code is still pending, so their 404 comes from who they are
    // and not from a used code. Bob's own second try gets 409 instead.
    EXPECT_EQ(Accept(carol, codes[0]).status, 404) << "only the invited player accepts";
    EXPECT_EQ(Accept(ann, codes[0]).status, 404) << "the sender cannot accept for Bob";
    const HttpResponse accepted = Accept(bob, codes[0]);
    ASSERT_EQ(accepted.status, 200);
    EXPECT_EQ(Json::parse(accepted.body).at("friend").at("id"), ann.id);
    EXPECT_EQ(Accept(bob, codes[0]).status, 409) << "accepted once";
    EXPECT_TRUE(PendingCodes(bob).empty());

    // Carol's 3000 would lead both tables if strangers were counted, so her absence shows that the
    // table holds the player and friends only.
    EXPECT_EQ(Scores(ann), (std::vector<std::string>{"Bob Stone:2000", "Ann:1000"}));
    EXPECT_EQ(Scores(bob), (std::vector<std::string>{"Bob Stone:2000", "Ann:1000"})) << "friends both ways";
    EXPECT_EQ(Scores(carol), std::vector<std::string>{"Carol:3000"});
    EXPECT_EQ(InvitedIds(ann, "Bob Stone"), "") << "friends already";
    // One accepted invitation joins both players, so Bob cannot invite Ann either, though he never
    // sent her one.
    EXPECT_EQ(InvitedIds(bob, "Ann"), "");
}

TEST_P(SocialHttp, FriendScoresNeedTheFriendsPermission) {
    Start();
    const HttpResponse r = Account(rwproto::kSignUpPath, "Ann", "correct horse", "public_profile");
    ASSERT_EQ(r.status, 200);
    // The token is valid but was granted only public_profile, so the answer is 403 rather than
    // 401.
    EXPECT_EQ(Get(rwproto::kAppScoresPath, Json::parse(r.body).at("access_token")).status, 403);
}

// An opaque picture of 8-pixel squares, black at the top left. The pixel's column and row are each
// divided by 8 and an odd sum is white: with w = 300, i = 308 is column 8 of row 1, so 1 + 0 is
// odd and the value is 255.
rw::TexturePtr Checkerboard(int w, int h) {
    auto t = std::make_shared<rw::Texture>(w, h, rw::PixelFormat::RGBA8);
    for (int i = 0; i < w * h; ++i) {
        const uint8_t v = ((i % w) / 8 + (i / w) / 8) % 2 ? 255 : 0;
        for (int c = 0; c < 3; ++c) t->pixels()[static_cast<size_t>(i) * 4 + c] = v;
        t->pixels()[static_cast<size_t>(i) * 4 + 3] = 255;
    }
    return t;
}

std::string Bytes(const std::vector<uint8_t>& v) { return {v.begin(), v.end()}; }

TEST_P(SocialHttp, PicturesAreReencodedBoundedAndServedAsJpeg) {
    Start();
    const Player ann = SignUp("Ann");
    EXPECT_EQ(Get("/social/" + ann.id + "/picture").status, 404);
    // A PNG with a text chunk after its end: none of its bytes may come back.
    const std::string png = Bytes(rw::EncodePng(*Checkerboard(300, 200))) + "<script>trailing</script>";
    const HttpResponse up = Upload(ann.token, png);
    ASSERT_EQ(up.status, 200) << up.body;
    EXPECT_EQ(Json::parse(up.body).at("picture"), "/social/" + ann.id + "/picture");

    const HttpResponse pic = Get("/social/" + ann.id + "/picture?g&width=128&height=128");
    ASSERT_EQ(pic.status, 200) << "pictures are public, like a table's avatars";
    EXPECT_EQ(pic.Header("content-type"), "image/jpeg");
    EXPECT_EQ(pic.Header("x-content-type-options"), "nosniff");
    // JPEG data starts with FF D8 FF, so the format is proved by the bytes and not only by the
    // header above.
    EXPECT_EQ(pic.body.substr(0, 3), "\xFF\xD8\xFF");
    EXPECT_EQ(pic.body.find("script"), std::string::npos);
    std::string error;
    const rw::TexturePtr decoded =
        rw::DecodePicture(reinterpret_cast<const uint8_t*>(pic.body.data()), pic.body.size(), &error);
    ASSERT_TRUE(decoded) << error;
    // The upload was 300 by 200, so a square result means that the server cut and scaled it, not
    // just passed it through.
    EXPECT_EQ(decoded->width(), 128);
    EXPECT_EQ(decoded->height(), 128) << "the centre square";
    EXPECT_EQ(Get(rwproto::kMyPicturePath, ann.token).body, pic.body);

    EXPECT_EQ(Upload(ann.token, "GIF89a not a picture").status, 400);
    // The first 100 bytes hold the whole PNG signature and header chunk (8 + 25 bytes), so the
    // size can still be read and the fault shows only when the rest is decoded.
    EXPECT_EQ(Upload(ann.token, png.substr(0, 100)).status, 400) << "a cut PNG";
    // At 4097 by 2 the picture has only 8194 pixels, far fewer than the 60000 accepted above, so
    // it is the length of a side that is refused.
    EXPECT_EQ(Upload(ann.token, Bytes(rw::EncodePng(*Checkerboard(4097, 2)))).status, 400) << "too wide";
    // A body announced over the limit is refused before it is sent.
    const std::string tooLong = "POST /social/me/picture HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
                                ann.token + "\r\nContent-Length: " +
                                std::to_string(rwproto::kMaxPictureUploadBytes + 1) + "\r\n\r\n";
    // Only the headers are sent, with no body behind them. The 413 has to come from Content-Length
    // alone; a server that waited for the body would not answer.
    EXPECT_EQ(server_->Connect().Raw(tooLong).status, 413);
    EXPECT_EQ(Get(rwproto::kMePath, ann.token).status, 200) << "a form path keeps its own, smaller limit";
    // This request has no Authorization header, yet 413 is expected and not 401: the length is
    // judged before the token.
    const std::string formTooLong = "POST /social/me/scores HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                                    std::to_string(rwproto::kMaxBodyBytes + 1) + "\r\n\r\n";
    EXPECT_EQ(server_->Connect().Raw(formTooLong).status, 413);
    EXPECT_EQ(Get("/social/" + ann.id + "/picture").body, pic.body) << "a refused upload keeps the picture";
    EXPECT_EQ(server_->Connect().Send("POST", rwproto::kMyPicturePath, png, {}, "image/png").status, 401);
}

TEST_P(SocialHttp, TheSharePageEscapesItsTexts) {
    Start();
    const Player ann = SignUp("Ann");
    const HttpResponse shared = Post(rwproto::kSharesPath, ann.token,
                                     {{"title", "Railwind Rush"},
                                      {"description", "I scored 1234 <script>alert(1)</script> & more"},
                                      {"picture", "https://example.org/icon.png?a=1&b=\"2\""},
                                      {"link", "Null"},
                                      {"score", "1234"}});
    // The page puts the address in a src attribute between double quotes, where a quote would end
    // the attribute early. Such an address is refused outright instead of being escaped.
    EXPECT_EQ(shared.status, 400) << "a picture address with a quote";
    const HttpResponse ok = Post(rwproto::kSharesPath, ann.token,
                                 {{"title", "Railwind Rush"},
                                  {"description", "I scored 1234 <script>alert(1)</script> & more"},
                                  {"picture", "https://example.org/icon.png?a=1&b=2"},
                                  {"link", "https://example.org/LinkRW.php?index=0"},
                                  {"score", "1234"}});
    ASSERT_EQ(ok.status, 200) << ok.body;
    const std::string link = Json::parse(ok.body).at("link");
    // Fetched without a token, because a shared page must open for people who have no account.
    const HttpResponse page = Get(link);
    ASSERT_EQ(page.status, 200);
    EXPECT_EQ(page.Header("content-type"), "text/html; charset=utf-8");
    EXPECT_NE(page.body.find("<title>Railwind Rush</title>"), std::string::npos);
    EXPECT_NE(page.body.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; more"), std::string::npos);
    EXPECT_EQ(page.body.find("<script>"), std::string::npos);
    // The ampersand in the address is escaped in the attribute too; a browser turns &amp; back
    // into & before it fetches the picture.
    EXPECT_NE(page.body.find("src=\"https://example.org/icon.png?a=1&amp;b=2\""), std::string::npos);
    // No name was sent with the form, so "Ann" comes from the account behind the token.
    EXPECT_NE(page.body.find("Ann: 1234"), std::string::npos);
    EXPECT_NE(page.body.find("<a href=\"https://example.org/LinkRW.php?index=0\">"), std::string::npos);
    // Escaping would not help here: the address has no character that HTML escapes, and it would
    // run as script when clicked. So the scheme itself is checked.
    EXPECT_EQ(Post(rwproto::kSharesPath, ann.token,
                   {{"title", "x"}, {"description", "y"}, {"picture", "Null"}, {"link", "javascript:alert(1)"},
                    {"score", "1"}}).status, 400) << "a link that is not http or https";
    EXPECT_EQ(Get(std::string(rwproto::kSharePagePrefix) + "nothing").status, 404);
    EXPECT_EQ(Post(rwproto::kSharesPath, "",
                   {{"title", "x"}, {"description", "y"}, {"picture", "Null"}, {"link", "Null"}, {"score", "1"}}).status,
              401);
}

TEST_P(SocialHttp, DeletingAnAccountRemovesItsRows) {
    Start();
    const Player ann = Publisher("Ann");
    const Player bob = Publisher("Bob");
    PostScore(ann, 700);
    PostScore(bob, 800);
    BeFriends(ann, bob, "Bob");
    ASSERT_EQ(Upload(ann.token, Bytes(rw::EncodePng(*Checkerboard(16, 16)))).status, 200);
    // No player is called Carol, so the reply names nobody.
    ASSERT_EQ(InvitedIds(ann, "Carol"), "");

    // A wrong password must leave the account and its token as they were; the next request deletes
    // with that same token.
    EXPECT_EQ(Post(rwproto::kDeletePath, ann.token, {{"password", "not it at all"}}).status, 403);
    ASSERT_EQ(Post(rwproto::kDeletePath, ann.token, {{"password", "correct horse"}}).status, 200);
    EXPECT_EQ(Get(rwproto::kMePath, ann.token).status, 401);
    EXPECT_EQ(Scores(bob), std::vector<std::string>{"Bob:800"}) << "no longer Bob's friend";
    EXPECT_EQ(Get("/social/" + ann.id + "/picture").status, 404);
    EXPECT_EQ(Account(rwproto::kSignInPath, "Ann", "correct horse").status, 401);
    // Signing up again proves that the name is free once more. The new id matters as well:
    // addresses that hold the old id do not lead to the new account.
    const Player again = SignUp("Ann");
    EXPECT_NE(again.id, ann.id);
    EXPECT_EQ(Scores(again), std::vector<std::string>{}) << "nothing of the old account carries over";
}

TEST_P(SocialHttp, SignInAttemptsAreRateLimited) {
    // Sign-ups and sign-ins are counted together, whether they succeed or not: the sign-up is 1,
    // the two wrong passwords are 2 and 3, and the fourth request gets 429 before its right
    // password can count.
    Start({"--sign-in-limit", "3"});
    SignUp("Ann");  // one attempt from this address
    EXPECT_EQ(Account(rwproto::kSignInPath, "Ann", "wrong password").status, 401);
    EXPECT_EQ(Account(rwproto::kSignInPath, "Ann", "wrong password").status, 401);
    EXPECT_EQ(Account(rwproto::kSignInPath, "Ann", "correct horse").status, 429)
        << "over the limit even the right password waits";
}

// Runs each test above on both stores. GoogleTest puts the returned text into the test's name, so
// BackendName has to give distinct names made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stores, SocialHttp, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return BackendName(info.param); });

}  // namespace
}  // namespace rwtest

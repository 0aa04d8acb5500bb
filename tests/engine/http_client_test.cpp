// The HTTP client against a real server on loopback: form posts, text and
// picture downloads, and what it does with replies it must not trust.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/platform/http_client.h"
#include "engine/platform/picture.h"
#include "protocol/form_encoding.h"
#include "tests/support/frames_until.h"
#include "tests/support/http_responder.h"

namespace {

using rw::HttpClient;
using rw::HttpTransferPtr;
using rw::test::FramesUntil;
using rw::test::ScriptedReply;

// Members initialise in declaration order, so client is taken from Current() only after engine is
// built. Each test gets its own engine and responder. A failed ASSERT inside Await leaves Await
// alone: the test body then goes on with a transfer that may not be done.
struct HttpClientFixture : ::testing::Test {
    rw::Engine engine;
    rw::test::HttpResponder server;
    HttpClient& client = HttpClient::Current();

    // Runs frames until the request is done.
    void Await(const HttpTransferPtr& t) { ASSERT_TRUE(FramesUntil(engine, [&] { return t->done(); })) << t->url(); }
};

// Fetches one text in a coroutine and keeps what arrived.
class Waiter final : public rw::Component {
    RW_COMPONENT(Waiter)

public:
    // The dash means that nothing has arrived. It differs from the empty body a failed request
    // gives, so a wait for any other value also ends on failure.
    std::string seen = "-";
    // The url is taken by value on purpose. The parameter is kept in the coroutine's frame, while
    // a reference to the caller's temporary string would dangle once the coroutine suspends. The
    // local t likewise keeps its handle on the transfer across the co_await.
    rw::Coroutine Fetch(std::string url) {
        const HttpTransferPtr t = HttpClient::Current().GetText(url);
        co_await rw::UntilDone(t);
        seen = t->body();
    }
};

// The result holds raw PNG bytes, zeros included, so it is built from an iterator range; going
// through a C string would cut it at the first zero.
std::string PngOf(int w, int h) {
    auto t = std::make_shared<rw::Texture>(w, h, rw::PixelFormat::RGBA8);
    const std::vector<uint8_t> png = rw::EncodePng(*t);
    return {png.begin(), png.end()};
}

}  // namespace

TEST(HttpFormEncode, EncodesNamesAndValuesInOrder) {
    struct Case {
        rw::FormFields fields;
        std::string encoded;
    };
    // A space becomes a plus, reserved characters become a percent sign with two upper-case hex
    // digits, and -._~ stay as they are. Escaping works on UTF-8 bytes, not characters: the u with
    // two dots is C3 BC and so gives %C3%BC. An empty value keeps its equals sign, and no fields
    // at all give an empty string.
    const Case cases[] = {
        {{}, ""},
        {{{"table", "useRailwind"}, {"limit", "30"}}, "table=useRailwind&limit=30"},
        {{{"name", "Ann Lee"}}, "name=Ann+Lee"},
        {{{"a&b", "1=2;3%"}}, "a%26b=1%3D2%3B3%25"},
        {{{"avatar", "http://x.io/a?b=c"}}, "avatar=http%3A%2F%2Fx.io%2Fa%3Fb%3Dc"},
        {{{"name", "J\xC3\xBCrg"}}, "name=J%C3%BCrg"},
        {{{"empty", ""}, {"k", "-._~"}}, "empty=&k=-._~"},
    };
    for (const Case& c : cases) EXPECT_EQ(HttpClient::FormEncode(c.fields), c.encoded);
}

// The server decodes with the same rules: every text comes back as sent, and
// a broken escape is refused rather than guessed at.
TEST(HttpFormEncode, TheServersDecoderReadsBackWhatWasSent) {
    for (const std::string text : {"", "Ann Lee", "a&b=c;d%e+f", "J\xC3\xBCrg \xE6\x9D\xB1\xE4\xBA\xAC", "-._~ /?#"}) {
        // Dropping two characters removes the "v=" in front of the value: "v=Ann+Lee" leaves
        // "Ann+Lee" for the decoder.
        const std::string encoded = HttpClient::FormEncode({{"v", text}}).substr(2);
        EXPECT_EQ(rwproto::DecodeFormValue(encoded), text) << encoded;
    }
    // A percent sign needs two hex digits after it. The cases cover none, one, a bad first digit
    // and a bad second one, at the start of the text and after other characters.
    for (const char* broken : {"%", "%4", "abc%", "%G1", "%1g", "x%zz"})
        EXPECT_EQ(rwproto::DecodeFormValue(broken), std::nullopt) << broken;
    // 41 and 42 are the hex codes of A and B, and the plus turns back into a space.
    EXPECT_EQ(rwproto::DecodeFormValue("%41%42+c"), "AB c");
}

TEST_F(HttpClientFixture, PostSendsTheFormInOrderAndReadsTheText) {
    server.Reply("/Post.php", {.body = "Done"});
    const rw::FormFields form = {{"table", "useRailwind"}, {"name", "Ann & Bo"}, {"score", "120"}};
    const HttpTransferPtr t = client.PostForm(server.Url("Post.php"), form);
    // PostForm returns before the exchange is over. The request counts as in flight until frames
    // have run and it is done, which the second count below confirms.
    EXPECT_FALSE(t->done());
    EXPECT_EQ(client.inFlightCount(), 1u);
    Await(t);
    EXPECT_FALSE(t->failed()) << t->error();
    EXPECT_EQ(t->status(), 200);
    EXPECT_EQ(t->body(), "Done");
    EXPECT_EQ(client.inFlightCount(), 0u);
    const auto requests = server.RequestsTo("/Post.php");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].form, form);
}

// A failure must still make done() true, or Await would run out. The body must be empty even where
// the server sent one: the 500 reply carries "Done", which a caller looking only at the text would
// take for success.
TEST_F(HttpClientFixture, FailuresCompleteWithAnEmptyBody) {
    struct Case {
        const char* what;
        std::string url;
    };
    server.Reply("/error", {.status = 500, .body = "Done"});
    server.Reply("/to-file", {.status = 302, .location = "file:///etc/hostname"});
    server.Reply("/to-ftp", {.status = 302, .location = "ftp://127.0.0.1/x"});
    // This reply points back at itself, so the chain has no final page and can only end in a
    // failure.
    server.Reply("/loop", {.status = 302, .location = server.Url("loop")});
    // The ftp case uses the responder's own live port, so its failure can't be put down to nobody
    // listening there. The two redirect cases start from an acceptable http address and reach the
    // refused scheme only in the second step.
    const Case cases[] = {
        {"404 with a body", server.Url("nothing-here")},
        {"500 with a body", server.Url("error")},
        {"ftp", "ftp://127.0.0.1:" + std::to_string(server.port()) + "/x"},
        {"file", "file:///etc/hostname"},
        {"no scheme host", "http://"},
        {"refused port", "http://127.0.0.1:1/x"},
        {"a redirect to a file", server.Url("to-file")},
        {"a redirect to ftp", server.Url("to-ftp")},
        {"endless redirects", server.Url("loop")},
    };
    for (const Case& c : cases) {
        const HttpTransferPtr t = client.GetText(c.url);
        Await(t);
        EXPECT_TRUE(t->failed()) << c.what;
        EXPECT_EQ(t->body(), "") << c.what;
    }
}

TEST_F(HttpClientFixture, ARedirectOverHttpIsFollowed) {
    server.Reply("/old", {.status = 302, .location = server.Url("new")});
    server.Reply("/new", {.body = "moved here"});
    const HttpTransferPtr t = client.GetText(server.Url("old"));
    Await(t);
    EXPECT_EQ(t->body(), "moved here") << t->error();
}

TEST_F(HttpClientFixture, TextBodiesAreCappedWhateverTheirFraming) {
    rw::HttpLimits limits;
    // The cap is inclusive: 200000 bytes pass and 200001 fail.
    limits.maxTextBytes = 200000;
    client.SetLimits(limits);
    struct Case {
        const char* what;
        size_t size;
        bool chunked;
        bool fails;
    };
    // A chunked reply announces no length, so the 300000-byte case can be caught only by counting
    // what arrives. The chunked case at exactly the cap shows that the framing bytes are not
    // counted as body.
    const Case cases[] = {
        {"at the cap", 200000, false, false},
        {"at the cap, chunked", 200000, true, false},
        {"one byte over", 200001, false, true},
        {"over, chunked (no length to refuse early)", 300000, true, true},
    };
    for (const Case& c : cases) {
        // The same path is scripted again on each pass, and the size check below relies on the
        // newest reply being the one served.
        server.Reply("/big", {.body = std::string(c.size, 'x'), .chunked = c.chunked});
        const HttpTransferPtr t = client.GetText(server.Url("big"));
        Await(t);
        EXPECT_EQ(t->failed(), c.fails) << c.what << ": " << t->error();
        // A body over the cap is dropped whole; the first 200000 bytes are not handed out as a
        // shortened text.
        EXPECT_EQ(t->body().size(), c.fails ? 0u : c.size) << c.what;
    }
}

TEST_F(HttpClientFixture, ASilentServerEndsAtTheTransferTimeout) {
    rw::HttpLimits limits;
    limits.timeoutMs = 300;
    client.SetLimits(limits);
    // The reply is held and this test never releases it, so only the 300 ms limit can end the
    // request.
    server.Reply("/silent", {.body = "Done", .held = true});
    const HttpTransferPtr t = client.PostForm(server.Url("silent"), {{"table", "useRailwind"}});
    Await(t);
    EXPECT_TRUE(t->failed());
    EXPECT_EQ(t->body(), "");
}

TEST_F(HttpClientFixture, PicturesAreDecodedWithinTheirCaps) {
    rw::HttpLimits limits;
    // The limit holds for each side by itself: 200 x 300 fails because 300 is over 256, although
    // its width would fit.
    limits.maxPictureSide = 256;
    limits.maxPictureBytes = 100000;
    client.SetLimits(limits);
    struct Case {
        const char* what;
        std::string bytes;
        bool fails;
        int width, height;
    };
    std::string noise(150000, '\0');
    // Fills the buffer with a fixed pattern, the same on each run. For i = 1, 7919 >> 3 is 989,
    // whose low byte is 221.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919u) >> 3);
    // Forty bytes of a PNG cover the 8-byte signature, the 25-byte header chunk and 7 bytes more.
    // The size can thus be read, but the picture data is missing, and the transfer must fail
    // rather than give a blank picture. The noise is 150000 bytes against a cap of 100000.
    const Case cases[] = {
        {"a 200 x 300 PNG is too tall", PngOf(200, 300), true, 0, 0},
        {"a 200 x 100 PNG", PngOf(200, 100), false, 200, 100},
        {"text, not a picture", "<html>hello</html>", true, 0, 0},
        {"a truncated PNG", PngOf(64, 64).substr(0, 40), true, 0, 0},
        {"bytes over the cap", noise, true, 0, 0},
    };
    for (const Case& c : cases) {
        // Each case is labelled image/png, the HTML text too, so the outcome depends on the bytes
        // and not on the declared type.
        server.Reply("/pic.png", {.body = c.bytes, .contentType = "image/png"});
        const HttpTransferPtr t = client.GetPicture(server.Url("pic.png"));
        Await(t);
        EXPECT_EQ(t->failed(), c.fails) << c.what << ": " << t->error();
        // This has to be an ASSERT, since the size checks below dereference the picture.
        ASSERT_EQ(t->picture() != nullptr, !c.fails) << c.what;
        if (!c.fails) {
            EXPECT_EQ(t->picture()->width(), c.width) << c.what;
            EXPECT_EQ(t->picture()->height(), c.height) << c.what;
        }
    }
}

TEST_F(HttpClientFixture, ACoroutineResumesWhenItsRequestCompletes) {
    server.Reply("/text", {.body = "hello\nworld", .delaySeconds = 0.05});
    Waiter* w = engine.CreateObject("W")->AddComponent<Waiter>();
    w->StartCoroutine(w->Fetch(server.Url("text")));
    // The reply is delayed by 0.05 seconds and no frame has run yet, so the coroutine must still
    // be waiting.
    EXPECT_EQ(w->seen, "-");
    ASSERT_TRUE(FramesUntil(engine, [&] { return w->seen != "-"; }));
    EXPECT_EQ(w->seen, "hello\nworld");
}

TEST_F(HttpClientFixture, ManyRequestsShareALimitedNumberOfConnections) {
    server.Reply("/held", {.body = "late", .held = true});
    std::vector<HttpTransferPtr> requests;
    // Four requests more than the connection limit; held replies keep each connection busy, so the
    // extra four have to wait.
    for (long i = 0; i < HttpClient::kMaxConnections + 4; ++i) requests.push_back(client.GetText(server.Url("held")));
    ASSERT_TRUE(FramesUntil(engine, [&] { return server.Requests().size() == HttpClient::kMaxConnections; }));
    // Reaching the limit doesn't show that it holds. These 20 frames, with a real millisecond
    // after each, give a surplus request time to reach the server before the count is taken again.
    for (int frame = 0; frame < 20; ++frame) {
        engine.Tick(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(server.Requests().size(), static_cast<size_t>(HttpClient::kMaxConnections));
    // Once the held replies go out, connections come free and the four waiting requests get their
    // turn, so all of them end with the same body.
    server.Release();
    for (const HttpTransferPtr& t : requests) {
        Await(t);
        EXPECT_EQ(t->body(), "late");
    }
}

TEST_F(HttpClientFixture, RequestsRunSideBySide) {
    server.Reply("/slow", {.body = "slow", .held = true});
    server.Reply("/fast", {.body = "fast"});
    // The slow request goes first, so the fast one can finish only if it doesn't queue behind it.
    const HttpTransferPtr slow = client.GetText(server.Url("slow"));
    const HttpTransferPtr fast = client.GetText(server.Url("fast"));
    Await(fast);
    EXPECT_FALSE(slow->done());
    // A finished request leaves the list. The ASSERT guards the index on the next line.
    ASSERT_EQ(client.InFlight().size(), 1u);
    EXPECT_EQ(client.InFlight()[0]->url(), server.Url("slow"));
    server.Release();
    Await(slow);
    EXPECT_EQ(slow->body(), "slow");
}

// The rankings page's parts without a server: which files are served, which
// addresses a picture may come from, and what a fetched picture must be.
#include <arpa/inet.h>
#include <netinet/in.h>

#include <gtest/gtest.h>

#include <future>
#include <string>

#include <nlohmann/json.hpp>

#include "server/scores/table_json.h"
#include "server/web/avatar_fetch.h"
#include "server/web/static_files.h"
#include "tests/support/http_responder.h"

namespace rwserver {
namespace {

// An empty type stands for "not served". Apart from the unknown ending of notes.txt, the refused
// names break the plain form: a leading dot, a second dot, a capital letter, a path, no ending or
// an empty one.
TEST(StaticFiles, OnlyPlainNamesOfKnownKindsAreServed) {
    struct Case {
        const char* name;
        const char* type;
    };
    const Case cases[] = {
        {"index.html", "text/html; charset=utf-8"}, {"rankings.js", "text/javascript; charset=utf-8"},
        {"rankings.css", "text/css; charset=utf-8"}, {"flags.svg", "image/svg+xml"},
        {"notes.txt", ""}, {".hidden.js", ""}, {"a.b.js", ""}, {"Index.html", ""}, {"../x.js", ""},
        {"x", ""}, {"x.", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ContentTypeOf(c.name), c.type) << c.name;
}

TEST(StaticFiles, TheRootAndItsPagesComeFromTheFolder) {
    const StaticFiles files = StaticFiles::Load(RW_WEB_ROOT);
    ASSERT_NE(files.Find("/index.html"), nullptr);
    // HTTP writes an entity tag between double quotes, and the stored tag already holds them.
    EXPECT_EQ(files.Find("/index.html")->etag.front(), '"');
    EXPECT_EQ(files.Find("/index.html/"), nullptr);
    // A null result is the refusal. The file named here lies outside the folder, and the step
    // upwards must not reach it.
    EXPECT_EQ(files.Find("/../CMakeLists.txt"), nullptr);
    EXPECT_THROW(StaticFiles::Load("/nonexistent-folder"), std::runtime_error);
}

// Builds an address without a port. The text must be a valid dotted address: inet_pton writes
// nothing for other text, and the zeroed address would stay 0.0.0.0.
sockaddr_in V4(const char* text) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    inet_pton(AF_INET, text, &a.sin_addr);
    return a;
}

sockaddr_in6 V6(const char* text) {
    sockaddr_in6 a{};
    a.sin6_family = AF_INET6;
    inet_pton(AF_INET6, text, &a.sin6_addr);
    return a;
}

TEST(AvatarFetch, PicturesComeOnlyFromPublicAddresses) {
    struct Case {
        const char* address;
        bool isPublic;
    };
    const Case v4[] = {{"93.184.216.34", true}, {"8.8.8.8", true},     {"127.0.0.1", false},
                       {"10.1.2.3", false},     {"172.16.0.1", false}, {"172.32.0.1", true},
                       {"192.168.1.1", false},  {"169.254.169.254", false}, {"100.64.0.1", false},
                       {"0.0.0.0", false},      {"224.0.0.1", false},  {"255.255.255.255", false}};
    for (const Case& c : v4) {
        const sockaddr_in a = V4(c.address);
        EXPECT_EQ(IsPublicAddress(&a), c.isPublic) << c.address;
    }
    const Case v6[] = {{"2606:2800:220:1::1", true}, {"::1", false},     {"::", false},
                       {"fe80::1", false},           {"fd00::1", false}, {"ff02::1", false},
                       {"::ffff:127.0.0.1", false},  {"::ffff:8.8.8.8", true}};
    for (const Case& c : v6) {
        const sockaddr_in6 a = V6(c.address);
        EXPECT_EQ(IsPublicAddress(&a), c.isPublic) << c.address;
    }
}

TEST(AvatarFetch, OnlyPicturesWithinTheCapAreKept) {
    rw::test::HttpResponder host;
    // A PNG signature and 100 filler bytes, 108 in all and well under the cap of 1024. With 2000
    // more it is 2108 and over. It is no complete picture, so the fetch goes by the leading bytes
    // and decodes nothing.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(100, 'p');
    host.Reply("/a.png", {200, png, "image/png"});
    host.Reply("/a.gif", {200, "GIF89a" + std::string(10, 'g'), "text/plain"});
    host.Reply("/page.png", {200, "<script>alert(1)</script>", "image/png"});
    host.Reply("/big.png", {200, png + std::string(2000, 'x'), "image/png"});
    host.Reply("/chunked.png", {200, png + std::string(2000, 'x'), "image/png", true});
    host.Reply("/moved.png", {302, "", "text/plain", false, 0, false, host.Url("a.png")});
    host.Reply("/gone.png", {404, png, "image/png"});
    AvatarOptions options;
    // The responder runs on loopback, so without this switch the cases below would be refused for
    // their address and not for what they test.
    options.privateAddresses = true;
    options.maxBytes = 1024;
    struct Case {
        const char* path;
        const char* type;  // "" when refused
    };
    // The type comes from the bytes: the GIF sent as text/plain is kept as image/gif, and the
    // script sent as image/png is refused. A redirect is not followed though its target is good,
    // and a 404 is refused though its body is a valid start of a PNG.
    const Case cases[] = {{"a.png", "image/png"}, {"a.gif", "image/gif"}, {"page.png", ""}, {"big.png", ""},
                          {"chunked.png", ""},    {"moved.png", ""},      {"gone.png", ""}};
    for (const Case& c : cases) {
        Picture picture;
        const bool fetched = FetchPicture(host.Url(c.path), options, picture);
        EXPECT_EQ(fetched, *c.type != 0) << c.path;
        if (fetched) {
            EXPECT_EQ(picture.contentType, c.type) << c.path;
        }
    }
    Picture picture;
    EXPECT_FALSE(FetchPicture("file:///etc/passwd", options, picture));
    options.privateAddresses = false;
    const auto before = host.Requests().size();
    // This address was fetched with success in the loop; only the switch has changed. The
    // unchanged request count shows that the refusal comes before the host is asked.
    EXPECT_FALSE(FetchPicture(host.Url("a.png"), options, picture));
    EXPECT_EQ(host.Requests().size(), before) << "a loopback address is not even connected to";
}

TEST(AvatarFetch, OnlyShownAddressesAreFetchedAndThenKept) {
    rw::test::HttpResponder host;
    host.Reply("/a.png", {200, std::string("\x89PNG\r\n\x1a\n", 8) + "data", "image/png"});
    AvatarOptions options;
    options.privateAddresses = true;
    AvatarFetcher fetcher(options);
    // Turns the callback into a plain return value by waiting on a promise, so it works whether
    // the callback runs on this thread or another. A null picture becomes "none". It would wait
    // for ever if the callback were not called.
    const auto fetch = [&](const std::string& check) {
        std::promise<std::string> got;
        fetcher.Get(check, [&](const Picture* p) { got.set_value(p ? p->contentType : "none"); });
        return got.get_future().get();
    };
    // The name has the right length but was never registered, so there is no address to fetch.
    // Register must come first.
    EXPECT_EQ(fetch("0123456789abcdef"), "none");
    const std::string check = fetcher.Register(host.Url("a.png"));
    EXPECT_EQ(check.size(), 16u);
    EXPECT_EQ(fetcher.Register(host.Url("a.png")), check) << "one address, one name";
    EXPECT_EQ(fetch(check), "image/png");
    EXPECT_EQ(fetch(check), "image/png");
    EXPECT_EQ(host.RequestsTo("/a.png").size(), 1u) << "the second time comes from memory";
}

TEST(TableJson, NamesAreJsonStringsWhateverTheyHold) {
    struct Case {
        std::string name;
        const char* json;
    };
    const Case cases[] = {
        {"Ann", R"("Ann")"},
        {R"x(<img src=x onerror="alert('1')">)x", R"x("<img src=x onerror=\"alert('1')\">")x"},
        {"back\\slash", R"("back\\slash")"},
        {std::string("tab\tend"), R"("tab\u0009end")"},
        {"Jürgen 李", R"("Jürgen 李")"},
    };
    const AvatarPathOf none = [](const std::string&) { return std::string(); };
    for (const Case& c : cases) {
        const std::string row = FormatPlaceJson({7, {c.name, "Null", 42}}, none);
        EXPECT_EQ(row, std::string(R"({"place":7,"name":)") + c.json + R"(,"avatar":null,"value":42})") << c.name;
        // The comparison above fixes the exact spelling; parsing the row back shows that it is
        // valid JSON and gives the same name again.
        EXPECT_EQ(nlohmann::json::parse(row)["name"], c.name);
    }
    const AvatarPathOf path = [](const std::string& a) { return "/api/avatar?v=" + a; };
    // Places are counted from 1 in the order given, with no sorting here, and the avatar's path is
    // whatever the function makes of the stored text.
    EXPECT_EQ(FormatTableJson({{"A", "x", 2}, {"B", "y", 1}}, path),
              R"([{"place":1,"name":"A","avatar":"/api/avatar?v=x","value":2},)"
              R"({"place":2,"name":"B","avatar":"/api/avatar?v=y","value":1}])");
    EXPECT_EQ(FormatTableJson({}, path), "[]");
}

}  // namespace
}  // namespace rwserver

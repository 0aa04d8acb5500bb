// The desktop's URL opener: the address reaches the opener unchanged as one
// argument of a spawned process (never a shell), other schemes are refused,
// and no opener on PATH is a quiet no-op.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/url_opener.h"
#include "tests/support/fake_url_opener.h"

namespace {

namespace fs = std::filesystem;

class UrlOpenerTest : public ::testing::Test {
protected:
    rwtest::FakeUrlOpener opener;
};

TEST_F(UrlOpenerTest, TheAddressArrivesUnchangedAsOneArgument) {
    const char* urls[] = {
        "https://example.test/store?index=0",
        "http://example.test/a page with spaces",
        "https://example.test/\"double\" and 'single' quotes",
        "https://example.test/x; touch injected; echo",
        "https://example.test/$(touch injected)`touch injected`|&>",
        "https://example.test/\xe6\x97\xa5\xe6\x9c\xac",
    };
    for (const char* url : urls) {
        opener.Forget();
        ASSERT_TRUE(rw::UrlOpener::Open(url)) << url;
        EXPECT_EQ(opener.Arguments(), std::vector<std::string>{url});
    }
    EXPECT_FALSE(fs::exists(opener.dir() / "injected"));
    EXPECT_FALSE(fs::exists("injected"));
}

TEST_F(UrlOpenerTest, OnlyWebAddressesAreOpened) {
    const char* refused[] = {
        "", "https://", "file:///etc/passwd", "-h", "--help", "javascript:alert(1)", "ftp://example.test/",
        "https://example.test/\nsecond line", "https://example.test/\x7f",
    };
    for (const char* url : refused) {
        EXPECT_FALSE(rw::UrlOpener::Open(url)) << url;
        EXPECT_FALSE(rw::UrlOpener::Acceptable(url)) << url;
    }
    EXPECT_TRUE(opener.Arguments().empty());
}

TEST_F(UrlOpenerTest, NoOpenerIsAQuietNoOp) {
    opener.RemoveOpener();
    EXPECT_FALSE(rw::UrlOpener::Open("https://example.test/"));
    EXPECT_TRUE(opener.Arguments().empty());
}

}  // namespace

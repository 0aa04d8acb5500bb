// The desktop's URL opener: the address reaches the opener unchanged as one
// argument of a spawned process (never a shell), other schemes are refused,
// and no opener on PATH is a quiet no-op.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/url_opener.h"

namespace {

namespace fs = std::filesystem;

// A PATH holding only a fake "xdg-open" that writes its arguments, each
// ended by a NUL byte, to the file named by RW_FAKE_OPENER_LOG.
class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("rw-opener-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "bin");
        const fs::path opener = dir_ / "bin" / rw::UrlOpener::kOpener;
        std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$RW_FAKE_OPENER_LOG\"\n";
        fs::permissions(opener, fs::perms::owner_all);
        log_ = (dir_ / "argv").string();
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        setenv("PATH", (dir_ / "bin").c_str(), 1);
        setenv("RW_FAKE_OPENER_LOG", log_.c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        unsetenv("RW_FAKE_OPENER_LOG");
        fs::remove_all(dir_);
    }
    // The arguments the fake opener was given (none when it did not run).
    std::vector<std::string> Arguments() const {
        std::ifstream in(log_, std::ios::binary);
        std::vector<std::string> args;
        for (std::string a; std::getline(in, a, '\0');) args.push_back(a);
        return args;
    }

    fs::path dir_;
    std::string log_;
    std::string oldPath_;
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
        fs::remove(log_);
        ASSERT_TRUE(rw::UrlOpener::Open(url)) << url;
        rw::UrlOpener::WaitAll();
        EXPECT_EQ(Arguments(), std::vector<std::string>{url});
    }
    EXPECT_FALSE(fs::exists(dir_ / "injected"));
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
    rw::UrlOpener::WaitAll();
    EXPECT_FALSE(fs::exists(log_));
}

TEST_F(UrlOpenerTest, NoOpenerIsAQuietNoOp) {
    setenv("PATH", (dir_ / "empty").c_str(), 1);
    EXPECT_FALSE(rw::UrlOpener::Open("https://example.test/"));
    rw::UrlOpener::WaitAll();
    EXPECT_FALSE(fs::exists(log_));
}

}  // namespace

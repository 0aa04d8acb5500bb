// The desktop opener gets the path as its one argument, whatever the path
// holds; what it could take for an option or an address never reaches it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/desktop_open.h"
#include "tests/support/fake_url_opener.h"

using rw::DesktopOpener;

TEST(DesktopOpener, PathArrivesAsOneArgumentUntouched) {
    rwtest::FakeUrlOpener fake;
    // A shell would split these, expand the $() and run the part after ";".
    const std::string marker = (fake.dir() / "ran").string();
    const std::vector<std::string> paths = {
        "/home/player/Videos/railwind-rush-20270104-101500.mp4",
        "/home/player/My Videos/it's \"here\"",
        "/tmp/x; touch " + marker + " $(touch " + marker + ") `touch " + marker + "`",
        "/tmp/*",
    };
    for (const std::string& path : paths) {
        fake.Forget();
        std::string error;
        ASSERT_TRUE(DesktopOpener::Open(path, error)) << error;
        EXPECT_EQ(fake.Arguments(), std::vector<std::string>{path});
    }
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(DesktopOpener, RefusesWhatIsNotAnAbsolutePath) {
    rwtest::FakeUrlOpener fake;
    const char* refused[] = {"", "-v", "--help", "relative/file.mp4", "https://example.org/", "/tmp/a\nb",
                             "/tmp/a\x7f"};
    for (const char* path : refused) {
        std::string error;
        EXPECT_FALSE(DesktopOpener::Open(path, error)) << path;
        EXPECT_NE(error, "") << path;
    }
    EXPECT_TRUE(fake.Arguments().empty()) << "no opener ran";
}

TEST(DesktopOpener, NoOpenerInstalledIsAnErrorNotACrash) {
    rwtest::FakeUrlOpener fake;
    fake.RemoveOpener();
    std::string error;
    EXPECT_FALSE(DesktopOpener::Open("/tmp/file.mp4", error));
    EXPECT_NE(error.find("xdg-open"), std::string::npos) << error;
}

// Addresses reach xdg-open as one argument, never through a shell, and only for the schemes the game uses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/DesktopUrl.h"
#include "support/helpers/TempDir.h"

// Rejected are a scheme with nothing after it, a local file, a word that looks like an option, a
// script, an address with a line break and an empty one.
TEST(DesktopUrl, OnlyWebAndStoreAddressesAreOpened) {
    struct Case {
        const char* url;
        bool openable;
    } cases[] = {
        {"https://play.google.com/store/apps/details?id=x", true},
        {"http://example.org/", true},
        {"market://details?id=com.dread.adventure", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"--help", false},
        {"javascript:alert(1)", false},
        {"https://example.org/\nsecond line", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::isOpenableUrl(c.url), c.openable) << c.url;
}

// Puts a fake xdg-open first in PATH that logs how many arguments it got and the first of them,
// then compares that log with the address.
TEST(DesktopUrl, TheAddressArrivesAsOneArgumentWithoutAShell) {
    test_support::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string log = dir.file("args.txt");
    const std::string fake = dir.file("xdg-open");
    {
        std::ofstream script(fake);
        // printf repeats its format for each argument, so the log holds the count on one line and
        // the address on the next.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << log << "'\nexit 0\n";
    }
    // Without the execute permission the fake could not be started from PATH.
    std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
    // Copied into a string, because the pointer from getenv may not survive the setenv below.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.path().string() + ":" + path).c_str(), 1);

    // A shell would split this at the semicolon and the ampersand, expand $HOME and drop the
    // quotes; arriving unchanged shows that none handled it.
    const std::string url = "https://example.org/?a=1;touch $HOME/pwned&b='2'";
    EXPECT_TRUE(engine::openUrlOnDesktop(url));
    setenv("PATH", path.c_str(), 1);

    // Read right after the call, so the test relies on the script having finished by then.
    std::stringstream got;
    got << std::ifstream(log).rdbuf();
    EXPECT_EQ(got.str(), "1\n" + url + "\n");
    EXPECT_FALSE(engine::openUrlOnDesktop("file:///etc/passwd"));
}

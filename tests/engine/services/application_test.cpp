#include "engine/services/Application.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

#include "ServicesFixture.h"

using eng::Application;

// The version is what the label shows and the remote configuration sends: three numbers with
// dots, never empty or a placeholder.
TEST(Application, VersionIsThreeDottedNumbersAndThePlatformIsNamed) {
    EXPECT_TRUE(std::regex_match(Application::Version(), std::regex(R"([0-9]+\.[0-9]+\.[0-9]+)")))
        << Application::Version();
    EXPECT_EQ(Application::Platform(), "Linux");
}

// A positive wait blocks at least that long; zero and negative ones return without waiting (a
// negative taken as its size, or as a huge unsigned count, would block here for a second or for
// ever).
TEST(Application, SleepBlocksForPositiveWaitsOnly) {
    using Clock = std::chrono::steady_clock;
    auto t0 = Clock::now();
    Application::SleepMilliseconds(20);
    EXPECT_GE(Clock::now() - t0, std::chrono::milliseconds(20));
    for (int ms : {0, -1000}) {
        auto t1 = Clock::now();
        Application::SleepMilliseconds(ms);
        EXPECT_LT(Clock::now() - t1, std::chrono::milliseconds(500)) << ms;
    }
}

using ApplicationTest = TempDataFolder;

TEST_F(ApplicationTest, OpenUrlOpensOnlySafeLinksAndTracesEveryCall) {
    struct Case {
        std::string url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.com/news?id=1", true},
        {"HTTP://example.com", true},
        {"mailto:someone@example.com", true},
        {"http://", false},
        {"https:///path", false},
        {"mailto:", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com/", false},
        {"--help", false},
        {"", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--option", false},
        {"sms:123", false},
    };
    eng::World w;
    auto& app = Application::Get();
    std::vector<std::string> opened;
    app.SetUrlOpener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(app.OpenURL(c.url), c.opens) << c.url;
        if (c.opens) expected.push_back(c.url);
    }
    EXPECT_EQ(opened, expected);
    auto traced = recordsOf("app.open_url");
    ASSERT_EQ(traced.size(), std::size(cases));
    EXPECT_EQ(traced[0]["url"], cases[0].url);
    EXPECT_EQ(traced[0]["opened"], true);
    EXPECT_EQ(traced[6]["refused"], true);
}

TEST_F(ApplicationTest, HeadlessRunTracesTheLinkWithoutOpeningIt) {
    std::string oldDisplay = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    std::string oldWayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    eng::World w;
    EXPECT_FALSE(Application::Get().OpenURL("https://example.com"));
    auto traced = recordsOf("app.open_url");
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0]["opened"], false);
    EXPECT_EQ(traced[0]["refused"], false);
    if (!oldDisplay.empty()) ::setenv("DISPLAY", oldDisplay.c_str(), 1);
    if (!oldWayland.empty()) ::setenv("WAYLAND_DISPLAY", oldWayland.c_str(), 1);
}

TEST(Application, QualityLevelsComeFromTheProject) {
    eng::World w;
    eng::Project p;
    p.quality = {{"Low", 0.5f, 1}, {"Medium", 0.75f, 2}, {"High", 1.0f, 4}};
    p.defaultQuality = 1;
    w.SetProject(p);
    auto& app = Application::Get();
    EXPECT_EQ(app.QualityNames(), (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(app.QualityLevel(), 1);
    app.SetQualityLevel(2);
    EXPECT_EQ(app.QualityLevel(), 2);
    app.SetQualityLevel(7);
    EXPECT_EQ(app.QualityLevel(), 2);
    app.SetQualityLevel(-1);
    EXPECT_EQ(app.QualityLevel(), 0);
}

TEST(Application, PacingFlagsScreenSizeAndQuit) {
    eng::World w;
    auto& app = Application::Get();
    EXPECT_EQ(app.screenWidth(), 1280);
    EXPECT_EQ(app.screenHeight(), 720);
    app.SetScreenSize(800, 600);
    app.SetScreenSize(0, 600);
    EXPECT_EQ(app.screenWidth(), 800);
    EXPECT_EQ(app.screenHeight(), 600);
    EXPECT_EQ(app.targetFrameRate(), -1);
    app.setTargetFrameRate(30);
    EXPECT_EQ(app.targetFrameRate(), 30);
    app.setTargetFrameRate(0);
    EXPECT_EQ(app.targetFrameRate(), -1);
    app.setVSyncCount(0);
    EXPECT_EQ(app.vSyncCount(), 0);
    app.setVSyncCount(9);
    EXPECT_EQ(app.vSyncCount(), 4);
    EXPECT_FALSE(w.quitRequested());
    app.Quit(3);
    EXPECT_TRUE(w.quitRequested());
    EXPECT_EQ(w.exitCode(), 3);
}

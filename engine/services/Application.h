// Application services: version, platform, quitting, opening links, frame pacing flags,
// quality levels and the screen size. State lives with the current world.
//
//     eng::Application::Get().OpenURL(link);   // http, https and mailto only
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace eng {

class Application : public System {
public:
    explicit Application(World& w);
    ~Application() override;
    static Application& Get();

    // The game's version from the build ("0.1.0").
    static std::string Version();
    // "Linux", "Android", "Windows", "macOS" or "iOS".
    static std::string Platform();
    // Blocks the calling thread; ms <= 0 returns at once.
    static void SleepMilliseconds(int ms);
    // Seconds of wall-clock time since the process started (a steady clock, whatever the time
    // scale or the frame times fed to the world): what a frame pacer measures against.
    static double RealTimeNow();

    // Ends the run after this frame (World::Quit).
    void Quit(int code = 0);

    // Opens a link with the desktop's handler. Only http and https addresses with a host, and
    // mailto: addresses, without spaces or control characters; anything else is refused (false,
    // logged). In headless runs (or with no display) the link is traced, not opened. Every call
    // is traced as "app.open_url".
    bool OpenURL(const std::string& url);
    static bool IsOpenableUrl(const std::string& url);
    // Tests replace what actually opens a link; returns whether it was opened.
    using UrlOpener = std::function<bool(const std::string&)>;
    void SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

    // Frames per second the pacer aims at; -1: as fast as allowed.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps <= 0 ? -1 : fps; }
    // 0: no vertical sync; n: present every n-th blank (0..4).
    int vSyncCount() const { return vSyncCount_; }
    void setVSyncCount(int n) { vSyncCount_ = n < 0 ? 0 : (n > 4 ? 4 : n); }

    // Quality levels of the project, by name; the current one starts at the project's default.
    std::vector<std::string> QualityNames() const;
    int QualityLevel() const { return quality_; }
    // Out of range is clamped to the levels there are (logged).
    void SetQualityLevel(int level);

    // In pixels; set by the window when it opens or changes size (1280 x 720 without one).
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);

    SystemOrder order() const override { return SystemOrder::Application; }
    void preFrame() override;

private:
    bool spawnOpener(const std::string& url);
    void reap();

    World& world_;
    UrlOpener opener_;
    std::vector<int> children_;
    int targetFrameRate_ = -1;
    int vSyncCount_ = 1;
    int quality_ = 0;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
};

}  // namespace eng

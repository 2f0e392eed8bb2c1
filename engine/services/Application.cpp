/*
 * Serves a world's questions about platform, time, quality and screen size, and opens links. A
 * link is checked first, then goes to the replacement opener or to xdg-open, and the outcome is
 * traced. The ids of started processes wait in children_ until preFrame, or at the latest the
 * destructor, collects those that have ended. Neither blocks on one that is still running.
 */
#include "engine/services/Application.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <curl/curl.h>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "engine/app/Runner.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

// POSIX leaves this declaration to the program. It is passed to posix_spawnp so the child inherits
// our environment.
extern char** environ;

namespace eng {
namespace {

bool startsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// A variable that is set but empty still counts as a display.
bool noDisplay() { return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"); }

}  // namespace

Application::Application(World& w) : world_(w) {
    // A project without quality levels uses 0, as SetQualityLevel does.
    quality_ = w.project().quality.empty() ? 0 : w.project().defaultQuality;
}

Application::~Application() { reap(); }

Application& Application::Get() { return World::current().system<Application>(); }

std::string Application::Version() { return GAME_VERSION; }

std::string Application::Platform() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__linux__)
    return "Linux";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
    return "iOS";
#else
    return "macOS";
#endif
#else
    return "Unknown";
#endif
}

void Application::SleepMilliseconds(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

namespace {
// Set once during static initialization; RealTimeNow counts from here.
const auto kArranque = std::chrono::steady_clock::now();
}  // namespace

double Application::RealTimeNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kArranque).count();
}

void Application::Quit(int code) { world_.Quit(code); }

bool Application::IsOpenableUrl(const std::string& url) {
    // Refuses spaces, control characters and DEL. The bytes must be unsigned: as signed chars,
    // UTF-8 bytes from 0x80 up would be negative and fail the first test.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    // "mailto:" has 7 characters, so at least one must follow. The address itself is not examined
    // further.
    if (startsWithNoCase(url, "mailto:")) return url.size() > 7;
    if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://")) return false;
    // libcurl reads "https:///x" as host "x"; a link without a host is not one we open.
    size_t afterScheme = url.find("://") + 3;
    if (afterScheme >= url.size() || url[afterScheme] == '/') return false;
    std::unique_ptr<CURLU, void (*)(CURLU*)> u(curl_url(), curl_url_cleanup);
    if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
    char* host = nullptr;
    // libcurl allocates the host string, so it must go back through curl_free, after its first
    // character has been read.
    if (curl_url_get(u.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK || !host) return false;
    bool ok = host[0] != '\0';
    curl_free(host);
    return ok;
}

// In the trace, opened and refused both false mean that the link was acceptable but nothing opened
// it, as in a headless run.
bool Application::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warn("OpenURL: refused '", url, "': only http and https addresses and mailto: links are opened");
        Trace::Record("app.open_url", {{"url", url}, {"opened", false}, {"refused", true}});
        return false;
    }
    bool opened = false;
    // A replacement opener is used even in headless runs.
    if (opener_) opened = opener_(url);
    else if (!CurrentLaunchOptions().headless && !noDisplay()) opened = spawnOpener(url);
    Trace::Record("app.open_url", {{"url", url}, {"opened", opened}, {"refused", false}});
    return opened;
}

bool Application::spawnOpener(const std::string& url) {
    // No shell: the link is one argument of its own, whatever characters it holds.
    std::string prog = "xdg-open";
    std::vector<char*> argv = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp looks the program up in PATH and returns the error number itself, so rc is what
    // strerror gets.
    int rc = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::Warn("OpenURL: cannot start xdg-open: ", std::strerror(rc));
        return false;
    }
    // True means only that the process started. Its id is kept so that reap can collect it.
    children_.push_back(pid);
    return true;
}

// With WNOHANG, waitpid returns 0 for a child still running, and that one stays in the list. An id
// (ended) or -1 (error) removes it. Without this, ended children would remain as zombies.
void Application::reap() {
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [](int pid) { int st = 0; return ::waitpid(pid, &st, WNOHANG) != 0; }),
                    children_.end());
}

void Application::preFrame() {
    if (!children_.empty()) reap();
}

std::vector<std::string> Application::QualityNames() const {
    std::vector<std::string> out;
    for (const eng::QualityLevel& q : world_.project().quality) out.push_back(q.name);
    return out;
}

void Application::SetQualityLevel(int level) {
    int count = static_cast<int>(world_.project().quality.size());
    // With three levels, 5 becomes 2 and -1 becomes 0. No levels is a case of its own, because
    // std::clamp is undefined when the upper bound is below the lower.
    int clamped = count == 0 ? 0 : std::clamp(level, 0, count - 1);
    if (clamped != level) Log::Warn("quality level ", level, " does not exist; using ", clamped);
    quality_ = clamped;
}

void Application::SetScreenSize(int width, int height) {
    // One bad side rejects the whole call, and the previous size stays.
    if (width <= 0 || height <= 0) {
        Log::Warn("screen size ", width, " x ", height, " ignored: both must be positive");
        return;
    }
    screenWidth_ = width;
    screenHeight_ = height;
}

}  // namespace eng

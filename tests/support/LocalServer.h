// An HTTP server on 127.0.0.1 at a free port, run on its own thread for the length of a test.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/Http.h"

void WidenBacklog(int port);

class LocalServer {
public:
    // Enough workers that idle kept-alive connections never make other requests queue.
    LocalServer() {
        // A proxy from the environment must never see the tests' traffic.
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
        ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
        srv_.new_task_queue = [] { return new httplib::ThreadPool(128); };
        srv_.set_tcp_nodelay(true);
    }
    ~LocalServer() { stop(); }
    httplib::Server& server() { return srv_; }

    void start() {
        port_ = srv_.bind_to_any_port("127.0.0.1");
        WidenBacklog(port_);
        thread_ = std::thread([this] { srv_.listen_after_bind(); });
        // stop() is ignored until the server loop runs.
        while (!srv_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void stop() {
        stopping = true;
        if (thread_.joinable()) {
            srv_.stop();
            thread_.join();
        }
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }
    // Handlers that wait check this, so the server can stop quickly.
    std::atomic<bool> stopping{false};

private:
    httplib::Server srv_;
    int port_ = 0;
    std::thread thread_;
};

// The server library listens with a backlog of 5, so a burst of new connections waits for SYN
// retries (a second each); listening again on its socket raises the backlog.
void WidenBacklog(int port);

// A port on 127.0.0.1 that nothing listens on.
int ClosedPort();

// Runs frames until the operation is done or seconds of real time have passed.
template <class Op>
bool FramesUntilDone(eng::World& w, const std::shared_ptr<Op>& op, double seconds = 15) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!op->isDone() && std::chrono::steady_clock::now() < end) {
        w.Frame(1 / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return op->isDone();
}

// Small pictures encoded in memory.
std::string EncodePng(int w, int h, unsigned rgba);
// Row y (from the top) is filled with rows[y % rows.size()] (0xRRGGBBAA).
std::string EncodePngRows(int w, int h, const std::vector<std::uint32_t>& rows);
std::string EncodeJpeg(int w, int h, unsigned rgb);

// Services: preferences written every frame, and many HTTP requests in flight at once.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Http.h"
#include "engine/services/Preferences.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

// Gives a benchmark its own data folder for as long as the object lives. The benchmarks declare it
// before their World, so reverse destruction ends the world first and only then resets the path
// and deletes the files.
struct TempFolder {
    std::string root;
    TempFolder() {
        // mkdtemp overwrites the six X's in place, so the template has to be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/services-bench-XXXXXX";
        root = ::mkdtemp(tmpl);
        eng::DataFolder::SetPath(root + "/data");
    }
    ~TempFolder() {
        // The engine stops pointing at the folder before it is deleted.
        eng::DataFolder::SetPath({});
        std::filesystem::remove_all(root);
    }
};

// range(0): 0 = the same value every frame (nothing to write), 1 = a new value every frame under
// the default save interval, 2 = a new value every frame, every one written (interval 0). Each
// frame is an (empty) world frame.
void BM_PreferencesSetAndSave1000Frames(benchmark::State& state) {
    TempFolder folder;
    eng::World w;
    auto& prefs = eng::Preferences::Get();
    const bool changing = state.range(0) != 0;
    if (state.range(0) == 2) prefs.SetMinimumSaveInterval(0);
    // Lives outside the iteration loop, so a later iteration goes on to new values instead of
    // repeating those of an earlier one.
    int value = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < 1000; ++frame) {
            w.Frame(1 / 60.f);
            if (changing) ++value;
            // With value 1 this is 1.7501 and with 1000 it is 1.85. Floats near 1.75 are about
            // 1.2e-7 apart, so a step of 1e-4 gives a different number each time.
            prefs.SetFloat("controls.lookSensitivity", 1.75f + static_cast<float>(value) * 1e-4f);
            prefs.SetInt("game.difficultyLevel", 2);
            prefs.Save();
        }
    }
    // An iteration is 1000 frames, and kIsRate divides the total by the measured time.
    state.counters["frames/s"] = benchmark::Counter(1000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PreferencesSetAndSave1000Frames)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A burst of requests of 100 tests the client, not the listen queue of a test server.
void widenBacklog(int port) {
    // The listening socket is found through the process's own descriptors: each entry's name is a
    // descriptor number, and the one bound to this IPv4 port matches. Calling listen again on a
    // socket that already listens only changes its queue length, which the kernel may cap below
    // 512.
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
        int fd = std::atoi(e.path().filename().c_str());
        sockaddr_in a{};
        // getsockname writes the real length back, so len is set afresh for each descriptor. For a
        // descriptor that is no socket the call fails and the entry is passed over.
        socklen_t len = sizeof a;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0 && a.sin_family == AF_INET && ntohs(a.sin_port) == port)
            ::listen(fd, 512);
    }
}

void BM_HundredConcurrentGets(benchmark::State& state) {
    TempFolder folder;
    httplib::Server srv;
    // 128 workers outnumber the 100 requests of a burst, so requests don't wait for a free server
    // thread. The server takes ownership of the pool.
    srv.new_task_queue = [] { return new httplib::ThreadPool(128); };
    srv.set_tcp_nodelay(true);
    srv.Get("/item", [](const httplib::Request&, httplib::Response& r) { r.set_content(std::string(1024, 'x'), "text/plain"); });
    int port = srv.bind_to_any_port("127.0.0.1");
    // Done once the port is known and before the first request can arrive.
    widenBacklog(port);
    // listen_after_bind blocks until stop is called, so it needs a thread of its own.
    std::thread t([&] { srv.listen_after_bind(); });
    while (!srv.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/item";
    {
        // The inner scope ends the world while the server still runs; stop and join come after it.
        eng::World w;
        auto& http = eng::HttpClient::Get();
        long frames = 0;
        for (auto _ : state) {
            std::vector<eng::HttpRequestPtr> all;
            all.reserve(100);
            for (int i = 0; i < 100; ++i) all.push_back(http.GetText(url));
            // World frames run back to back, with no sleep, until the whole burst is finished;
            // their number shows how many frames a burst spans.
            while (http.inFlight() > 0) {
                w.Frame(1 / 60.f);
                ++frames;
            }
            for (auto& r : all)
                if (r->result() != eng::HttpResult::Success) state.SkipWithError(r->errorText().c_str());
        }
        state.counters["frames/burst"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
        state.counters["requests/s"] = benchmark::Counter(100.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
    srv.stop();
    t.join();
}
// Real time, because the server's work and the waiting happen outside this thread's CPU time.
BENCHMARK(BM_HundredConcurrentGets)->Unit(benchmark::kMillisecond)->UseRealTime();

// The longest frame while a 4096 x 4096 picture arrives from a local server: decoding its 64 MiB
// of pixels must not happen inside a frame.
void BM_LongestFrameWhileAPictureArrives(benchmark::State& state) {
    // Static, so the costly encoding happens once however often the function is called, and the
    // handler below can use it without a capture.
    static const std::string png = [] {
        const int side = 4096;
        std::vector<unsigned char> px(static_cast<size_t>(side) * side * 4);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                unsigned char* p = &px[(static_cast<size_t>(y) * side + x) * 4];
                // The casts keep the low 8 bits: x = 300 gives 44. The colours therefore repeat
                // every 256 pixels, with the xor mixing both axes.
                p[0] = static_cast<unsigned char>(x);
                p[1] = static_cast<unsigned char>(y);
                p[2] = static_cast<unsigned char>(x ^ y);
                p[3] = 255;
            }
        std::string out;
        // The encoder hands its output to the callback, with &out as the context pointer, and the
        // callback appends it. The last argument is the row stride in bytes: 4096 * 4 = 16384.
        stbi_write_png_to_func(
            [](void* to, void* data, int n) { static_cast<std::string*>(to)->append(static_cast<char*>(data), n); },
            &out, side, side, 4, px.data(), side * 4);
        return out;
    }();
    TempFolder folder;
    httplib::Server srv;
    srv.Get("/big.png", [](const httplib::Request&, httplib::Response& r) { r.set_content(png, "image/png"); });
    int port = srv.bind_to_any_port("127.0.0.1");
    std::thread t([&] { srv.listen_after_bind(); });
    while (!srv.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/big.png";
    {
        eng::World w;
        // Kept across iterations, so the counter reports the worst frame of the whole run and not
        // an average.
        double longest = 0;
        for (auto _ : state) {
            auto rq = eng::HttpClient::Get().GetPicture(url);
            while (!rq->isDone()) {
                auto start = std::chrono::steady_clock::now();
                w.Frame(1 / 60.f);
                longest =
                    std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            }
            if (rq->result() != eng::HttpResult::Success) state.SkipWithError(rq->errorText().c_str());
        }
        state.counters["longestFrameMs"] = longest * 1000;
        state.counters["pngBytes"] = static_cast<double>(png.size());
    }
    srv.stop();
    t.join();
}
BENCHMARK(BM_LongestFrameWhileAPictureArrives)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

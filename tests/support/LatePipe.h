// A named pipe whose text is written only once the test says so: whoever reads it waits until
// then. A read on the wrong thread would wait for ever, so the writer gives up waiting after a
// few seconds and writes anyway, and gaveUp() tells the test.
#pragma once

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

class LatePipe {
public:
    LatePipe(std::string path, std::string text) : path_(std::move(path)), text_(std::move(text)) {
        if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("cannot make the pipe " + path_);
        writer_ = std::thread([this] {
            auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!released_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            gaveUp_ = !released_;
            std::ofstream(path_, std::ios::binary) << text_;
        });
    }
    ~LatePipe() { finish(); }
    LatePipe(const LatePipe&) = delete;
    LatePipe& operator=(const LatePipe&) = delete;

    // Lets the text through.
    void release() { released_ = true; }
    // Waits until the text is written (and read).
    void finish() {
        release();
        if (writer_.joinable()) writer_.join();
    }
    // True when the writer wrote before release(): the reader held up whoever should not wait.
    bool gaveUp() {
        finish();
        return gaveUp_;
    }

private:
    std::string path_, text_;
    std::atomic<bool> released_{false};
    bool gaveUp_ = false;
    std::thread writer_;
};

// A folder of the caller's own under the system's temporary folder: made (with a unique name)
// when constructed, removed with everything in it when destroyed. Two test runs on one machine,
// by one user or two, never meet in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

class TempFolder {
public:
    explicit TempFolder(const std::string& label = "test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (label + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder like " + pattern);
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // The path of `relative` inside the folder; the folders on the way are made.
    std::string file(const std::string& relative) const {
        std::filesystem::path p = path_ / relative;
        std::filesystem::create_directories(p.parent_path());
        return p.string();
    }

private:
    std::filesystem::path path_;
};

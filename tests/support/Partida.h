// A scripted run of a real scene through the game executable: the script is written into the
// test's own folder, the game runs headless with its data folder there, and the trace it prints
// is read back, one record a line.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

struct Partida {
    int code = -1;
    std::vector<nlohmann::json> records;

    std::vector<nlohmann::json> of(const std::string& type) const {
        std::vector<nlohmann::json> out;
        for (auto& r : records)
            if (r["type"] == type) out.push_back(r);
        return out;
    }
    // The records of type whose "change" is change.
    std::vector<nlohmann::json> of(const std::string& type, const std::string& change) const {
        std::vector<nlohmann::json> out;
        for (auto& r : of(type))
            if (r.value("change", "") == change) out.push_back(r);
        return out;
    }
    nlohmann::json dump(size_t i) const { return of("dump").at(i); }
    // The dumps of one object, in order.
    std::vector<nlohmann::json> dumps(const std::string& path) const {
        std::vector<nlohmann::json> out;
        for (auto& r : of("dump"))
            if (r["path"] == path) out.push_back(r);
        return out;
    }
};

inline glm::vec3 Posicion(const nlohmann::json& xyz) {
    return {xyz[0].get<float>(), xyz[1].get<float>(), xyz[2].get<float>()};
}
inline glm::vec3 Posicion(const nlohmann::json& dump, const char* key) { return Posicion(dump[key]); }

// The script line that plays the shared steps of tests/scripts/<file> from time t on (the whole
// runs there play the same steps).
inline std::string Incluir(double t, const std::string& file) {
    return std::to_string(t) + " include " TEST_SOURCE_DIR "/tests/scripts/" + file + "\n";
}

// Runs scene (empty: the project's first) for seconds of game time with the script; the game's
// standard error goes to a file of the folder.
inline Partida Jugar(const TempFolder& folder, const std::string& scene, const std::string& script, double seconds) {
    std::ofstream(folder.file("script.txt")) << script;
    std::string data = folder.str() + "/data";
    std::filesystem::create_directories(data);
    std::string cmd = std::string(TEST_GAME_EXE) + " --headless --content " TEST_CONTENT_DIR +
                      (scene.empty() ? std::string() : " --scene " + scene) + " --data-dir " + data + " --script " +
                      folder.file("script.txt") + " --seconds " + std::to_string(seconds) + " --seed 1 --trace - 2>" +
                      folder.file("stderr.txt");
    Partida r;
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 65536> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    int st = pclose(p);
    r.code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty()) r.records.push_back(nlohmann::json::parse(line));
    return r;
}

// Bad content through the executable: whatever is wrong in a project, scene, prefab or animator
// file, the game exits with code 3 and a message naming the file and the place, never a crash.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "support/TempFolder.h"

namespace {

using json = nlohmann::json;

// A small game that loads as it stands: every case below breaks one place of one of its files.
std::map<std::string, json> SoundFiles() {
    return {
        {"project.json",
         {{"scenes", {"Room"}},
          {"tags", {"Lamp"}},
          {"layers", {{"Default", 0}, {"Walls", 8}}},
          {"axes", {{"Horizontal", {{"negative", "a"}, {"positive", "d"}}}}},
          {"quality",
           {{"levels", {{{"name", "Low"}, {"resolutionScale", 0.5}, {"pixelLights", 1}}}}, {"default", 0}}}}},
        {"scenes/Room.json",
         {{"format", 1},
          {"objects",
           {{{"id", "lamp"}, {"prefab", "prefabs/lamp.json"}, {"position", {0, 1, 0}}},
            {{"id", "door"},
             {"layer", "Walls"},
             {"components", {{{"type", "Animator"}, {"controller", "animators/door.json"}}}}},
            {{"id", "show"},
             {"components",
              {{{"type", "TimelinePlayer"},
                {"reachedEnd",
                 {{{"target", "#lamp"},
                   {"component", "SceneObject"},
                   {"method", "SetActive"},
                   {"arg", false}}}}}}}}}}}},
        {"prefabs/lamp.json",
         {{"format", 1},
          {"objects",
           {{{"id", "root"},
             {"name", "Lamp"},
             {"tag", "Lamp"},
             {"components", {{{"type", "Light"}, {"intensity", 2}}}},
             {"children", {{{"id", "bulb"}, {"name", "Bulb"}}}}}}}}},
        {"animators/door.json",
         {{"version", 1},
          {"parameters", {{{"name", "Open"}, {"type", "int"}}}},
          {"layers", {{{"name", "Base"}, {"states", {{{"name", "Closed"}, {"length", 1}}}}}}}}},
    };
}

struct Case {
    const char* file;
    const char* pointer;  // the place that is broken
    json value;           // what it becomes; the texts below stand for what JSON cannot hold
    const char* mention;  // besides the file's name
};
const std::string kDeep = "@deep@";      // 100,000 levels of nested lists
const std::string kFolder = "@folder@";  // the file is a folder
const std::string kHuge = "@huge@";      // the file is larger than any content file may be

const Case kCases[] = {
    // Wrong types and numbers no field holds.
    {"project.json", "/quality/levels/0/resolutionScale", "half", "quality.levels[0].resolutionScale"},
    {"project.json", "/quality/levels/0/pixelLights", 1.5, "quality.levels[0].pixelLights"},
    {"project.json", "/quality/default", "Low", "quality.default"},
    {"project.json", "/axes/Horizontal/snap", "yes", "axes.Horizontal.snap"},
    {"project.json", "/axes/Horizontal/gravity", 1e300, "axes.Horizontal.gravity"},
    {"scenes/Room.json", "/objects/2/components/0/reachedEnd/0/component", 5, "reachedEnd[0]"},
    {"scenes/Room.json", "/objects/2/components/0/reachedEnd/0/method", 7, "reachedEnd[0]"},
    {"scenes/Room.json", "/objects/2/components/0/reachedEnd/0/arg", json::array({1}), "reachedEnd[0]"},
    {"scenes/Room.json", "/objects/2/components/0/reachedEnd/0/arg", 4294967296ll, "reachedEnd[0]"},
    {"scenes/Room.json", "/objects/1/components/0/speed", "fast", "Animator.speed"},
    {"scenes/Room.json", "/objects/1/components/0/speed", 1e300, "Animator.speed"},
    {"scenes/Room.json", "/objects/0/position", json::array({0, 1e300, 0}), "position"},
    {"scenes/Room.json", "/objects/0/overrides", {{"Bulb", {{"active", "yes"}}}}, "'active' must be true or false"},
    {"prefabs/lamp.json", "/objects/0/components/0/intensity", "bright", "Light.intensity"},
    {"prefabs/lamp.json", "/objects/0/components/0/lightType", 4294967296ll, "Light.lightType"},
    {"animators/door.json", "/layers/0/states/0/length", "long", "layers[0].states[0].length"},
    {"animators/door.json", "/parameters/0/default", 4294967296ll, "parameters[0].default"},
    // Layer indexes are checked whole, before they are narrowed, and each names one layer.
    {"project.json", "/layers/Walls", 4294967304ll, "layers.Walls: expected an index 0..31"},
    {"project.json", "/layers/Ghost", 8, "index 8 is already layer 'Ghost'"},
    {"scenes/Room.json", "/objects/1/layer", 4294967304ll, "unknown layer 4294967304"},
    // Limits on every content file.
    {"project.json", "/settings", kDeep, "nested more than 256 levels deep"},
    {"scenes/Room.json", "/objects/1/components/0/speed", kDeep, "nested more than 256 levels deep"},
    {"prefabs/lamp.json", "/objects/0/components/0/intensity", kDeep, "nested more than 256 levels deep"},
    {"animators/door.json", "/layers/0/states/0/length", kDeep, "nested more than 256 levels deep"},
    {"scenes/Room.json", "", kFolder, "a folder, not a file"},
    {"prefabs/lamp.json", "", kHuge, "bytes, more than the"},
};

std::string Exec(const std::string& cmd, int* code) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    int st = pclose(p);
    *code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return out;
}

void Write(const TempFolder& dir, const std::string& file, const std::string& text) {
    std::ofstream(dir.file(file), std::ios::binary) << text;
}

}  // namespace

TEST(BadContent, ExitsWithCodeThreeNamingTheFileAndThePlace) {
    TempFolder sound("sound-game");
    for (const auto& [file, doc] : SoundFiles()) Write(sound, file, doc.dump());
    int code = 0;
    std::string game =
        std::string(TEST_GAME_EXE) + " --headless --frames 3 --data-dir " + sound.file("data/") + " --content ";
    Exec(game + sound.str() + " 2>&1", &code);
    ASSERT_EQ(code, 0) << "the sound game must load";

    for (const Case& c : kCases) {
        std::string value = c.value.is_string() ? c.value.get<std::string>() : "";
        SCOPED_TRACE(std::string(c.file) + c.pointer + " = " + c.value.dump());
        TempFolder dir("bad-content");
        for (const auto& [file, doc] : SoundFiles()) {
            if (file != c.file) {
                Write(dir, file, doc.dump());
            } else if (value == kFolder) {
                std::filesystem::create_directories(dir.file(file));
            } else if (value == kHuge) {
                // Sparse: no disk is spent on it, and the game must not read it to refuse it.
                std::ofstream(dir.file(file)) << doc.dump();
                std::filesystem::resize_file(dir.file(file), (std::uintmax_t{64} << 20) + 1);
            } else {
                json broken = doc;
                broken[json::json_pointer(c.pointer)] = value == kDeep ? json("@") : c.value;
                std::string text = broken.dump();
                if (value == kDeep) {
                    size_t at = text.find("\"@\"");
                    text.replace(at, 3, std::string(100000, '[') + std::string(100000, ']'));
                }
                Write(dir, file, text);
            }
        }
        std::string err = Exec(game + dir.str() + " 2>&1 >/dev/null", &code);
        EXPECT_EQ(code, 3) << err.substr(0, 2000);
        EXPECT_NE(err.find(std::string(c.file) + ":"), std::string::npos) << err.substr(0, 2000);
        EXPECT_NE(err.find(c.mention), std::string::npos) << err.substr(0, 2000);
    }
}

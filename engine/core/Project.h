// The project file content/project.json: scenes with build indexes, tags, layers, the layer
// collision matrix, input axes, quality levels and service settings.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct AxisBinding {
    std::string name;
    std::string negative, positive, altNegative, altPositive;  // key names
    std::string mouse;                                         // "x", "y" or "wheel": the axis reads mouse movement
    float gravity = 3, sensitivity = 3, dead = 0.001f;
    bool snap = false, invert = false;
};

struct QualityLevel {
    std::string name;
    float resolutionScale = 1.0f;
    int pixelLights = 4;
    // Metres from a camera beyond which renderers are not drawn (and linear fog is pulled in to
    // end there); 0: as far as the camera's far clip plane.
    float drawDistance = 0;
    bool postEffects = true;  // cameras' PostEffects and the PostVolumes run
};

struct Project {
    std::string gameId = "house-escape";
    std::vector<std::string> scenes;     // build index = position
    std::vector<std::string> tags;       // "Untagged" is always present
    std::array<std::string, 32> layers;  // empty = unused
    // bit j of row i: layers i and j collide; everything collides until the file says otherwise
    std::array<std::uint32_t, 32> collides = [] {
        std::array<std::uint32_t, 32> all;
        all.fill(0xffffffffu);
        return all;
    }();
    std::vector<AxisBinding> axes;
    std::vector<QualityLevel> quality;
    int defaultQuality = 0;
    nlohmann::json settings = nlohmann::json::object();    // service addresses and other options
    nlohmann::json navigation = nlohmann::json::object();  // agent radius, height, climb, slope
    nlohmann::json raw;

    // Throws ContentError naming the file and the place.
    static Project Load(const std::string& path);
    static Project Parse(const std::string& text, const std::string& fileName);

    int sceneIndex(const std::string& name) const;  // -1 when absent
    int layerIndex(std::string_view name) const;    // -1 when absent
    bool hasTag(const std::string& tag) const;
    // Bit mask of the named layers; unknown names are skipped with a warning.
    std::uint32_t layerMask(const std::vector<std::string>& names) const;
    // The same for names written in the call (no list is built: game code asks every frame).
    std::uint32_t layerMask(std::initializer_list<std::string_view> names) const;
    bool layersCollide(int a, int b) const { return (collides[a] >> b) & 1u; }
    void setLayersCollide(int a, int b, bool on);
    std::string setting(const std::string& key, const std::string& fallback = {}) const;
};

}  // namespace eng

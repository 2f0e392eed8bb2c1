// Scene-file pieces for small test worlds: boxes (solid or trigger) with extra components.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

// A box of size at pos; a trigger when disparador; solid boxes are static scenery.
inline nlohmann::json Caja(const std::string& id, nlohmann::json pos, nlohmann::json tamano,
                           const std::string& tag = "Untagged", const std::string& layer = "Default",
                           bool disparador = false, nlohmann::json extra = nlohmann::json::array()) {
    nlohmann::json comps =
        nlohmann::json::array({{{"type", "BoxCollider"}, {"size", tamano}, {"isTrigger", disparador}}});
    for (auto& c : extra) comps.push_back(c);
    return {{"id", id},           {"name", id},      {"tag", tag},
            {"layer", layer},     {"position", pos}, {"static", !disparador},
            {"components", comps}};
}

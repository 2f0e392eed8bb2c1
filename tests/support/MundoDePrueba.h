// A world of a test's own, built from a scene document of a few objects: the objects by id, and
// frames of 0.02 s (one physics step each).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/SceneFile.h"
#include "engine/core/World.h"

// One object of a scene document: id (also its name), components, and further keys.
inline nlohmann::json ObjetoDePrueba(const std::string& id, nlohmann::json comps,
                                     nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json o = {{"id", id}, {"name", id}, {"components", std::move(comps)}};
    o.update(extra);
    return o;
}

struct MundoDePrueba {
    eng::World w;
    eng::BuiltObjects b;

    // Built, switched on and run for one frame.
    explicit MundoDePrueba(const nlohmann::json& escena, const std::string& archivo = "test.json") {
        w.LoadProject(TEST_CONTENT_DIR);
        b = eng::BuildObjects(w, escena, archivo, w.activeScene().handle);
        w.activateBuilt(b.roots);
        w.Frame(0.02f);
    }
    eng::SceneObject* obj(const std::string& id) const { return b.ids.at(id); }
    template <class T>
    T* get(const std::string& id) const {
        return obj(id)->GetComponent<T>();
    }
    void segundos(double s) {
        for (double t = 0; t < s - 1e-9; t += 0.02) w.Frame(0.02f);
    }
};

// A first-person player on a floor, built from the same kind of scene text as the first room,
// with its own data folder, the trace of the run and sound going nowhere.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Preferences.h"
#include "game/player/FP_CameraLook.h"
#include "game/player/FP_Controller.h"
#include "game/player/FP_FootSteps.h"
#include "game/player/FP_Input.h"
#include "support/DatosDePrueba.h"
#include "support/EscenaJugador.h"

// Its own data folder and trace; no world (each test makes the one it needs).
class DatosPropios : public DatosDePrueba {
protected:
    // Clips played through sources, in order.
    std::vector<std::string> sonidos() const {
        std::vector<std::string> v;
        for (const auto& r : deTipo("sound")) v.push_back(r.value("clip", ""));
        return v;
    }
    // The preferences file as written to the disk (null when there is none).
    nlohmann::json prefsEnDisco() const {
        auto p = raiz / eng::Preferences::kFileName;
        if (!std::filesystem::exists(p)) return nullptr;
        return nlohmann::json::parse(std::ifstream(p.string()));
    }
};

// A world with the project's tags, layers and axes, and the scene text built into it.
struct Mundo {
    eng::World w;
    eng::BuiltObjects built;
    explicit Mundo(const nlohmann::json& escena) {
        w.LoadProject(TEST_CONTENT_DIR);
        built = eng::BuildObjects(w, escena, "test.json", w.activeScene().handle);
        w.activateBuilt(built.roots);
    }
    eng::SceneObject* obj(const std::string& id) const { return built.ids.at(id); }
    // More objects of the scene-file form, built into the running scene; their ids join the rest.
    void agregar(const std::vector<nlohmann::json>& objetos) {
        nlohmann::json doc = {{"format", 1}, {"objects", objetos}};
        auto b = eng::BuildObjects(w, doc, "added.json", w.activeScene().handle,
                                   [this](const std::string& id) -> eng::SceneObject* {
                                       auto it = built.ids.find(id);
                                       return it == built.ids.end() ? nullptr : it->second;
                                   });
        w.activateBuilt(b.roots);
        for (auto& [id, o] : b.ids) built.ids[id] = o;
    }
    template <class T> T* get(const std::string& id) const { return obj(id)->GetComponent<T>(); }
    FP_Controller* body() const { return get<FP_Controller>("player"); }
    FP_CameraLook* look() const { return get<FP_CameraLook>("player"); }
    eng::CharacterController* cc() const { return get<eng::CharacterController>("player"); }
    glm::vec3 pos() const { return obj("player")->transform()->position(); }
    // Frames of one physics step each.
    void pasos(int n) {
        for (int i = 0; i < n; ++i) w.Frame(0.02f);
    }
    // A 4 x 4 m low ceiling over the start, its underside that high above the floor.
    eng::SceneObject* techo(float bajo) {
        nlohmann::json doc = {{"format", 1},
                              {"objects",
                               {{{"id", "ceiling"},
                                 {"name", "Ceiling"},
                                 {"layer", "Static"},
                                 {"position", {0, bajo + 0.25f, 0}},
                                 {"scale", {4, 0.5f, 4}},
                                 {"components", {{{"type", "BoxCollider"}, {"size", {1, 1, 1}}}}}}}}};
        auto b = eng::BuildObjects(w, doc, "ceiling.json", w.activeScene().handle);
        w.activateBuilt(b.roots);
        pasos(2);
        return b.ids.at("ceiling");
    }
    // Until the body stands on the floor (a few steps after the start).
    void asentar() {
        for (int i = 0; i < 200 && !body()->IsGrounded(); ++i) w.Frame(0.02f);
        pasos(5);
    }
};

// A held stick at (0, 1) and, on request, a held run button, for touch play.
struct Tactil {
    eng::Ref<FP_Joystick> stick;
    eng::Ref<FP_Button> run;
    explicit Tactil(Mundo& m) {
        auto* in = m.get<FP_Input>("player");
        auto* s = m.w.CreateObject("joystick");
        s->AddComponent<eng::RectTransform>();
        stick = s->AddComponent<FP_Joystick>();
        auto* knob = m.w.CreateObject("knob", s->transform())->AddComponent<eng::RectTransform>();
        stick->stick = knob;
        run = m.w.CreateObject("run")->AddComponent<FP_Button>();
        in->mobileInputs.moveJoystick = stick;
        in->mobileInputs.runButton = run;
    }
    void sostener(bool correr) {
        stick->pressed = true;
        stick->returningToCentre = false;
        stick->stick->anchoredPosition = {0, stick->dragRadius};
        run->isHeld = correr;
    }
};

// A small house for the enemy tests (support/EscenaEnemigo.h), built like the game's scenes and
// stepped in frames of one physics step, with walls added on request.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/enemies/EN_Recorrido.h"
#include "game/enemies/EN_Vision.h"
#include "game/enemies/EN_Voces.h"
#include "game/player/JG_Jugador.h"
#include "support/DatosDePrueba.h"
#include "support/EscenaEnemigo.h"

namespace casa {

// The world with the project's tags and layers and the scene built into it.
struct Casa {
    eng::World w;
    eng::BuiltObjects built;
    explicit Casa(const Opciones& o = {}) {
        w.LoadProject(TEST_CONTENT_DIR);
        built = eng::BuildObjects(w, Escena(o), "casa.json", w.activeScene().handle);
        w.activateBuilt(built.roots);
    }
    eng::SceneObject* obj(const std::string& id) const { return built.ids.at(id); }
    template <class T>
    T* get(const std::string& id) const {
        return obj(id)->GetComponent<T>();
    }
    EN_Enemigo* enemigo() const { return get<EN_Enemigo>("enemy"); }
    EN_Vision* vision() const { return get<EN_Vision>("enemy"); }
    JG_Jugador* jugador() const { return get<JG_Jugador>("player"); }
    eng::NavMeshAgent* agente() const { return get<eng::NavMeshAgent>("enemy"); }
    glm::vec3 posEnemigo() const { return obj("enemy")->transform()->position(); }
    // Frames of one physics step each.
    void pasos(int n) {
        for (int i = 0; i < n; ++i) w.Frame(0.02f);
    }
    void segundos(float s) { pasos(static_cast<int>(s / 0.02f + 0.5f)); }
    void ponerJugador(glm::vec3 p) { obj("player")->transform()->setPosition(p); }
    // The enemy's model (the respawn's model root, with the dissolve animator) and its body (the
    // body animator), as the recovery and the respawn find them.
    struct Cuerpo {
        eng::SceneObject* modelo;
        eng::SceneObject* cuerpo;
        eng::Animator* disolver;
    };
    Cuerpo cuerpo() {
        auto* modelo = w.CreateObject("Model", obj("enemy")->transform());
        auto* body = w.CreateObject("Body", modelo->transform());
        enemigo()->animator = body->AddComponent<eng::Animator>();
        auto* disolver = modelo->AddComponent<eng::Animator>();
        disolver->controller = w.assets().Load<eng::AnimatorController>("animators/enemy_dissolve.json");
        enemigo()->animatorDissolve = disolver;
        get<EN_Recorrido>("route")->morraParent = modelo;
        return {modelo, body, disolver};
    }
    // A wall across the line between the enemy and the player, switched on or off.
    eng::SceneObject* muro(glm::vec3 centro, glm::vec3 tam) {
        json doc = {{"format", 1}, {"objects", json::array({Caja("wall", centro, tam)})}};
        auto b = eng::BuildObjects(w, doc, "wall.json", w.activeScene().handle);
        w.activateBuilt(b.roots);
        return b.ids.at("wall");
    }
};

}  // namespace casa

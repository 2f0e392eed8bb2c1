// The scene text of a small house for the enemy tests and benchmarks: a floor, the player
// (body, camera, state), the main enemy with its agent, sight, voices and patrol points.
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace casa {
using json = nlohmann::json;

// The collider is a unit cube stretched by the scale, so tam is the full size and centro the
// middle: the floor's centre at y = -0.5 with height 1 puts its top at y = 0.
inline json Caja(const std::string& id, glm::vec3 centro, glm::vec3 tam, const std::string& capa = "Static") {
    return {{"id", id},
            {"name", id},
            {"layer", capa},
            {"static", true},
            {"position", {centro.x, centro.y, centro.z}},
            {"scale", {tam.x, tam.y, tam.z}},
            {"components", json::array({{{"type", "BoxCollider"}, {"size", {1, 1, 1}}}})}};
}

struct Opciones {
    // Half of the 1.8 high capsule is 0.9, so y = 0.95 starts the player 0.05 above the floor.
    glm::vec3 jugador{0, 0.95f, 10};
    bool controlador = true;                                   // the sight reports to a main enemy (else to nobody)
    bool ciego = false;                                        // the sight's starting _ignorarJugador
    std::vector<glm::vec3> puntos = {{0, 0, 20}, {15, 0, 0}};  // patrol points
    int nivel = 2;                                             // the scene's levelGame
    float parada = 0.5f;                                       // the agent's stopping distance
    float atacar = 1.2f;                                       // the catching distance
    float lado = 80;                                           // the floor's side
    std::vector<json> extra;                                   // more objects
    // A name other than those two variants gets the sight type and field names of EN_Enemigo.
    std::string tipo = "EN_Enemigo";                           // or EN_EnemigoIlv, EN_EnemigoHK
};

// Puts the objects in one list, tied together by "#id/Component" references, so renaming an id
// here means changing the strings that point to it. The enemy keeps the id "enemy" whichever
// variant is chosen.
inline json Escena(const Opciones& o) {
    json objetos = json::array();
    objetos.push_back(Caja("floor", {0, -0.5f, 0}, {o.lado, 1, o.lado}));
    objetos.back()["tag"] = "Floor";
    objetos.push_back({{"id", "player"},
                       {"name", "Player"},
                       {"tag", "Player"},
                       {"layer", "Player"},
                       {"position", {o.jugador.x, o.jugador.y, o.jugador.z}},
                       {"components", json::array({{{"type", "CharacterController"}, {"height", 1.8}, {"radius", 0.35}},
                                                   {{"type", "JG_Jugador"}, {"camaraJugador", "#camera/Camera"}}})},
                       {"children", json::array({{{"id", "camera"},
                                                  {"name", "Camera"},
                                                  {"position", {0, 0.65, 0}},
                                                  {"components", json::array({{{"type", "Camera"}}})}}})}});
    // The type is replaced below once the variant is known. Static is among the layers, which is
    // also the layer Caja gives its boxes by default.
    json vision = {{"type", "EN_Vision"},
                   {"jugador", "#player/JG_Jugador"},
                   {"ojos", "#eyes/Transform"},
                   {"_ignorarJugador", o.ciego},
                   {"layer", {"Static", "Player"}}};
    json componentes = json::array();
    componentes.push_back({{"type", "NavMeshAgent"}, {"stoppingDistance", o.parada}, {"angularSpeed", 0}});
    // Each variant has its own sight type and field names.
    const bool segundo = o.tipo == "EN_EnemigoIlv", tercero = o.tipo == "EN_EnemigoHK";
    // EN_EnemigoIlv gets EN_VisionIlv and the keys enemigoIlv and visionIlv; EN_EnemigoHK gets
    // EN_VisionHK but keeps the plain keys enemigo and vision.
    const std::string tipoVision = segundo ? "EN_VisionIlv" : tercero ? "EN_VisionHK" : "EN_Vision";
    vision["type"] = tipoVision;
    // The sight and the enemy point at each other; without a controller the key is left out, as
    // its target component would not exist.
    if (o.controlador) vision[segundo ? "enemigoIlv" : "enemigo"] = "#enemy/" + o.tipo;
    componentes.push_back(vision);
    // With no controller, nivel and atacar have no effect, while the agent, the sight, the route
    // and the voices are still built.
    if (o.controlador)
        componentes.push_back({{"type", o.tipo},
                               {"jugador", "#player/JG_Jugador"},
                               {"agente", "#enemy/NavMeshAgent"},
                               {segundo ? "visionIlv" : "vision", "#enemy/" + tipoVision},
                               {"recorrido", "#route/EN_Recorrido"},
                               {"voces", "#voices/EN_Voces"},
                               {"levelGame", o.nivel},
                               {"distanciaMinimaAtacar", o.atacar},
                               {"SpawnVesmaraPoint", "#spawn/Transform"}});
    objetos.push_back({{"id", "enemy"},
                       {"name", "Enemy"},
                       {"tag", "Enemy"},
                       {"components", componentes},
                       {"children", json::array({{{"id", "eyes"}, {"name", "Eyes"}, {"position", {0, 1.6, 0}}}})}});
    json puntos = json::array(), refs = json::array();
    // One loop fills both arrays, so the references follow the order of o.puntos: the default two
    // become point0 and point1. With no points the route gets an empty list.
    for (size_t i = 0; i < o.puntos.size(); ++i) {
        std::string id = "point" + std::to_string(i);
        puntos.push_back({{"id", id},
                          {"name", id},
                          {"position", {o.puntos[i].x, o.puntos[i].y, o.puntos[i].z}},
                          {"components", json::array({{{"type", "IKnowYouNerby"}, {"d1", 0}, {"d2", 10}}})}});
        refs.push_back("#" + id + "/Transform");
    }
    // The points are children of an object given no position of its own, so their coordinates can
    // be read as world ones.
    objetos.push_back({{"id", "route"},
                       {"name", "Route"},
                       {"components", json::array({{{"type", "EN_Recorrido"}, {"puntosRecorrido", refs}}})},
                       {"children", puntos}});
    // The floor spans lado / 2 each way from the origin, so with lado under 40 it does not reach
    // this point.
    objetos.push_back({{"id", "spawn"}, {"name", "Spawn"}, {"position", {-20, 0, -20}}});
    objetos.push_back(
        {{"id", "voices"},
         {"name", "Voices"},
         {"components", json::array({{{"type", "EN_Voces"}, {"tiempoMinimo", 5}, {"tiempoMaximo", 9}}})}});
    // The game's state, controls and inventory, which a catch counts, clicks and empties.
    objetos.push_back(
        {{"id", "scene_state"}, {"name", "Scene State"}, {"components", json::array({{{"type", "ES_EstadoEscena"}}})}});
    objetos.push_back(
        {{"id", "controls"}, {"name", "Controls"}, {"components", json::array({{{"type", "ES_Controles"}}})}});
    objetos.push_back(
        {{"id", "inventory"}, {"name", "Inventory"}, {"components", json::array({{{"type", "IT_Cartera"}}})}});
    // Added last, after the objects they may refer to by id.
    for (auto& e : o.extra) objetos.push_back(e);
    return {{"format", 1}, {"objects", objetos}};
}

}  // namespace casa

// The first-room player with everything items and doors talk to: its state, sight, arm and
// controller, the inventory, the controls, the sound pool and clip library, the observation line,
// the two enemies that hear noises, and a return point. Shared by the item, door and icon tests.
#pragma once

#include <nlohmann/json.hpp>

#include "support/EscenaJugador.h"

// The camera stands at (0, 1.6, z) looking along +z; the held item's pose is named "Hold".
inline nlohmann::json EscenaCasa(float z = 0) {
    using nlohmann::json;
    json e = EscenaJugador(false, 100, z);
    json& player = e["objects"][1];
    player["components"].push_back({{"type", "JG_Jugador"},
                                    {"vision", "#camera/JG_Vision"},
                                    {"brazo", "#arm/JG_Brazo"},
                                    {"camaraJugador", "#camera/Camera"},
                                    {"audioListener", "#camera/AudioListener"},
                                    {"fp_Controller", "#player/FP_Controller"},
                                    {"fp_CameraLook", "#player/FP_CameraLook"}});
    player["components"].push_back({{"type", "JG_Controlador"}, {"vision", "#camera/JG_Vision"}});
    player["children"][0]["children"][0]["tag"] = "MainCamera";
    player["children"][0]["children"][0]["components"] = {
        {{"type", "Camera"}}, {{"type", "AudioListener"}}, {{"type", "JG_Vision"}, {"distanciaMaxima", 2.5}}};
    e["objects"].push_back(
        {{"id", "arm"},
         {"name", "Arm"},
         {"components",
          {{{"type", "JG_Brazo"},
            {"brazoAnimado", "#hand"},
            {"camara", "#camera/Transform"},
            {"brazoElementosRepetidos", {{{"nombrePosicionAnimacion", "Hold"}, {"elemento", "#sample_item"}}}}}}},
         {"children", {{{"id", "hand"}, {"name", "Hand"}, {"active", false}}}}});
    // Stands for every plain item in the arm's table.
    e["objects"].push_back(
        {{"id", "sample_item"}, {"name", "Sample"}, {"active", false}, {"components", {{{"type", "IT_Recogible"}}}}});
    e["objects"].push_back(
        {{"id", "state"},
         {"name", "State"},
         {"components",
          {{{"type", "ES_EstadoEscena"}, {"camaraPrincipal", "#camera/Camera"}, {"audioGlobal", "Global"}}}}});
    e["objects"].push_back({{"id", "controls"}, {"name", "Controls"}, {"components", {{{"type", "ES_Controles"}}}}});
    e["objects"].push_back({{"id", "inventory"}, {"name", "Inventory"}, {"components", {{{"type", "IT_Cartera"}}}}});
    e["objects"].push_back({{"id", "pool"}, {"name", "Pool"}, {"components", {{{"type", "ST_Audio"}}}}});
    e["objects"].push_back({{"id", "sounds"},
                            {"name", "Sounds"},
                            {"components",
                             {{{"type", "Sonidos"},
                               {"agarrarObjeto_1", "sounds/pickup.wav"},
                               {"puerta_abriendose", "sounds/door_open.wav"},
                               {"puerta_cerrandose", "sounds/door_close.wav"},
                               {"puerta_cerrada", "sounds/door_locked.wav"},
                               {"puerta_metal_abrir", "sounds/door_open.wav"},
                               {"boxOpen", "sounds/door_open.wav"},
                               {"boxClose", "sounds/door_close.wav"},
                               {"shkaO", "sounds/door_open.wav"},
                               {"shkaclo", "sounds/door_close.wav"},
                               {"metall", {"sounds/drop.wav"}},
                               {"keyMetal", {"sounds/step_wood_0.wav", "sounds/step_wood_1.wav"}}}}}});
    e["objects"].push_back(
        {{"id", "canvas"},
         {"name", "Canvas"},
         {"components", {{{"type", "UI_Canvas"}, {"observacion", "#observation/UI_Observacion"}}}},
         {"children",
          {{{"id", "observation"},
            {"name", "Observation"},
            {"components", {{{"type", "Image"}}, {{"type", "UI_Observacion"}}}},
            {"children", {{{"id", "observation_text"}, {"name", "Text"}, {"components", {{{"type", "Text"}}}}}}}}}}});
    e["objects"].push_back({{"id", "enemy"}, {"name", "Enemy"}, {"components", {{{"type", "EN_Enemigo"}}}}});
    e["objects"].push_back({{"id", "enemy2"}, {"name", "Enemy2"}, {"components", {{{"type", "EN_EnemigoIlv"}}}}});
    e["objects"].push_back({{"id", "return"}, {"name", "Return"}, {"tag", "ReturnPoint"}, {"position", {20, 1, 20}}});
    return e;
}

// A pickable box of a kind at pos, on the interactable layer, with a body.
inline nlohmann::json Item(const std::string& id, nlohmann::json pos, const std::string& tipo = "IT_Recogible",
                           nlohmann::json campos = nlohmann::json::object()) {
    using nlohmann::json;
    // Held in front of the camera, clear of the player's capsule.
    json item = {{"type", tipo}, {"Nombre", id}, {"VisibleParaMano", true}, {"posicionBrazo", {0.2, -0.3, 0.6}}};
    for (auto& [k, v] : campos.items()) item[k] = v;
    return {{"id", id},
            {"name", id},
            {"tag", "Interactive"},
            {"layer", "Interactive"},
            {"position", pos},
            {"components",
             {{{"type", "Rigidbody"}, {"mass", 0.5}}, {{"type", "BoxCollider"}, {"size", {0.2, 0.2, 0.2}}}, item}}};
}

// The scene text of a first-person player rig on a floor, shared by the player tests and the
// player benchmark.
#pragma once

#include <nlohmann/json.hpp>

// The player of the first room, standing at z on a square floor lado metres wide (top at y = 0),
// in touch play when movil.
inline nlohmann::json EscenaJugador(bool movil, float lado = 100, float z = 0) {
    using nlohmann::json;
    json floor = {{"id", "floor"},
                  {"name", "Floor"},
                  {"tag", "Floor"},
                  {"layer", "Static"},
                  {"static", true},
                  {"position", {0, -0.5, 0}},
                  {"scale", {lado, 1, lado}},
                  {"components", json::array({{{"type", "BoxCollider"}, {"size", {1, 1, 1}}}})}};
    json player = {
        {"id", "player"},
        {"name", "Player"},
        {"tag", "Player"},
        {"layer", "Player"},
        {"position", {0, 0.95, z}},
        {"components",
         json::array({
             {{"type", "CharacterController"}, {"height", 1.8}, {"radius", 0.35}, {"slopeLimit", 45}, {"stepOffset", 0.4}},
             {{"type", "FP_Input"}, {"UseMobileInput", movil}},
             {{"type", "FP_FootSteps"},
              {"jumpSound", "sounds/jump.wav"},
              {"landSound", "sounds/land.wav"},
              {"footsteps",
               json::array({{{"SurfaceTag", "Floor"},
                             {"stepSounds",
                              {"sounds/step_floor_0.wav", "sounds/step_floor_1.wav", "sounds/step_floor_2.wav"}}}})}},
             {{"type", "FP_Controller"},
              {"croucjPotolokDetectHeight", 1.5},
              {"croucjPotolokDetectHeight2", 1.0},
              {"speedAnimCrouch", 8}},
             {{"type", "AudioSource"}, {"playOnAwake", false}},
             {{"type", "FP_CameraLook"}, {"PlayerHead", "#head/Transform"}, {"headBob", {{"MainCamera", "#camera/Transform"}}}},
         })},
        {"children",
         json::array({{{"id", "head"},
                       {"name", "Head"},
                       {"position", {0, 0.65, 0}},
                       {"children", json::array({{{"id", "camera"}, {"name", "Main Camera"}}})}}})}};
    return {{"format", 1}, {"objects", json::array({floor, player})}};
}

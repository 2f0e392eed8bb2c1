// The second player stack on a floor: its player rig (body, movement, camera with its animated
// rig and item point, the player switch) and its touch interface (look area, stick, action,
// stand-up, release and pause buttons, name and action labels, message box), built from scene
// text the way the stack's scene is. Shared by the stack's tests.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "game/player/GameInputControllerMobile.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/PlayerCameraMovement.h"
#include "game/player/PlayerMovement.h"
#include "game/player/TouchableElement.h"
#include "game/ui/GameUIController.h"
#include "game/ui/MessagesManager.h"

namespace pila {

using nlohmann::json;

// Layers of the project file.
constexpr int kStatic = 8, kInteractive = 9;
// Bit masks made from the layer numbers, 256 and 512. Objects name their layer in text instead, so
// both must agree with the project file.
constexpr unsigned kStaticMask = 1u << kStatic, kInteractiveMask = 1u << kInteractive;

// Both anchors are the same point, so size is the rectangle's whole size and pos its offset from
// that point. A stretched rectangle needs two different anchors, which is why the look area writes
// its own.
inline json Rect(json anchor = {0.5, 0.5}, json pos = {0, 0}, json size = {100, 100}) {
    return {{"type", "RectTransform"},
            {"anchorMin", anchor},
            {"anchorMax", anchor},
            {"anchoredPosition", pos},
            {"sizeDelta", size}};
}

// The collider is a unit cube, so scale is the box's full size and pos its centre. The static key
// is not set, since Takeable puts a rigid body on such a box; the floor adds the key itself.
inline json Box(const std::string& id, json pos, json scale, const std::string& tag = "Untagged",
                const std::string& layer = "Static") {
    return {{"id", id},
            {"name", id},
            {"tag", tag},
            {"layer", layer},
            {"position", pos},
            {"scale", scale},
            {"components", json::array({{{"type", "BoxCollider"}, {"size", {1, 1, 1}}}})}};
}

inline json Clip(const std::string& name, float amplitude) {
    return {{"version", 1},
            {"name", name},
            {"wrapMode", "loop"},
            {"curves", json::array({{{"path", "View"},
                                     {"property", "position.y"},
                                     {"keys", json::array({{0, 0}, {0.25, amplitude}, {0.5, 0}})}}})}};
}

// A button calling a GameUIController method when clicked (none: a plain picture).
inline json Button(const std::string& id, const std::string& method, json pos, bool active = true) {
    json components = json::array({Rect({1, 0}, pos, {110, 110}), {{"type", "Image"}, {"color", "#FFFFFFC0"}}});
    // The click is tied to the id canvas, so a button with a method needs a scene whose canvas has
    // that id and a GameUIController.
    if (!method.empty())
        components.push_back(
            {{"type", "Button"},
             {"onClick",
              json::array({{{"target", "#canvas"}, {"component", "GameUIController"}, {"method", method}}})}});
    return {{"id", id}, {"name", id}, {"layer", "UI"}, {"active", active}, {"components", components}};
}

// The rig standing on a 60 m floor (top at y = 0) at the origin, facing +z.
inline json Escena() {
    json floor = Box("floor", {0, -0.5, 0}, {60, 1, 60}, "Floor");
    floor["static"] = true;
    // The references name parts built further down, such as the knob, the camera and the labels,
    // so those ids must match. Half the 1.35 high capsule is 0.675, which at y = 0.76 leaves it
    // 0.085 above the floor at the start. touchableLayer and handLayer hold the layer that
    // Takeable and Touchable give their boxes; techo holds Box's default layer.
    json player = {
        {"id", "player"},
        {"name", "Player"},
        {"tag", "Player"},
        {"layer", "Player"},
        {"position", {0, 0.76, 0}},
        {"components", json::array({
                           {{"type", "CharacterController"},
                            {"height", 1.35},
                            {"radius", 0.2},
                            {"stepOffset", 0.45},
                            {"slopeLimit", 50}},
                           {{"type", "PlayerMovement"},
                            {"joystick", "#knob/GameInputControllerMobile"},
                            {"m_Camera", "#camera/Transform"},
                            {"eyesPosition", "#eyes/Transform"},
                            {"slopeForce", 4},
                            {"slopeForceRayLength", 1.5}},
                           {{"type", "Player"},
                            {"movement", "#player/PlayerMovement"},
                            {"pMovement", "#player/PlayerMovement"},
                            {"touchableLayer", kInteractiveMask},
                            {"handLayer", kInteractiveMask},
                            {"techo", kStaticMask},
                            {"eyesTrans", "#eyes/Transform"},
                            {"objectPosition", "#hand/Transform"},
                            {"feetPosition", "#feet/Transform"},
                            {"cam", "#camera/Transform"},
                            {"mainCam", "#view/Camera"},
                            {"playerStartPosition", "#start/Transform"},
                            {"touchingItemNameTxt", "#name_label/Text"},
                            {"actionNameTxt", "#action_label/Text"}},
                       })},
        {"children",
         json::array({{{"id", "eyes"},
                       {"name", "Eyes"},
                       {"position", {0, 0.6, 0}},
                       {"children", json::array({{{"id", "zoom"}, {"name", "Zoom"}, {"position", {0, 0.3, -1}}}})}},
                      {{"id", "feet"}, {"name", "Feet"}, {"position", {0, -0.6, 0}}},
                      {{"id", "hand"}, {"name", "Hand"}, {"position", {0.25, 0.3, 0.4}}}})}};
    // The engine's Camera sits here, two levels below the object with id camera. The look script
    // is given that outer transform while the clips move this one inside the rig, so the bob adds
    // to the look instead of overwriting it.
    json view = {
        {"id", "view"}, {"name", "View"}, {"tag", "MainCamera"}, {"components", json::array({{{"type", "Camera"}}})}};
    // Nothing plays on its own: Pila adds the clips only after the scene is switched on.
    json rig = {{"id", "rig"},
                {"name", "Rig"},
                {"components",
                 json::array({{{"type", "Animation"}, {"playAutomatically", false}}, {{"type", "PlayerAnimator"}}})},
                {"children", json::array({view})}};
    // Beside the rig and not in it, so the bob of the view does not shake the item point.
    json item = {{"id", "item"}, {"name", "Item"}, {"position", {0.2, -0.25, 0.5}}};
    json camera = {{"id", "camera"},
                   {"name", "Camera"},
                   {"position", {0, 0.6, 0}},
                   {"components", json::array({{{"type", "PlayerCameraMovement"},
                                                {"sensivityValue", 10},
                                                {"camTransform", "#camera/Transform"},
                                                {"player", "#player/Transform"},
                                                {"itemPosition", "#item/Transform"},
                                                {"minZoomPosition", "#zoom/Transform"}}})},
                   {"children", json::array({rig, item})}};
    player["children"].push_back(camera);
    json sw = {{"id", "switch"},
               {"name", "Player Switch"},
               {"components", json::array({{{"type", "PlayerMovementClimb"}, {"child", "#player/Player"}}})}};
    // The same point as the player's own position, so going back to the start puts the rig where
    // the scene placed it.
    json start = {{"id", "start"}, {"name", "Start"}, {"position", {0, 0.76, 0}}};

    // Starts hidden, and the two labels are its children, so they cannot show while the button is
    // off. The name stands above the top edge, the action in the middle.
    json action = Button("btn_action", "OnClickAction", {-90, 260}, false);
    action["children"] = json::array(
        {{{"id", "name_label"},
          {"name", "Name"},
          {"layer", "UI"},
          {"components", json::array({Rect({0.5, 1}, {0, 30}, {300, 30}), {{"type", "Text"}, {"text", ""}}})}},
         {{"id", "action_label"},
          {"name", "Action"},
          {"layer", "UI"},
          {"components", json::array({Rect(), {{"type", "Text"}, {"text", ""}}})}}});
    // The input component is on the knob, so PlayerMovement and GameUIController take their input
    // from the knob; the base is only the interface's joystickUI.
    json stick = {
        {"id", "stick_base"},
        {"name", "Stick"},
        {"layer", "UI"},
        {"components", json::array({Rect({0, 0}, {180, 180}, {200, 200}), {{"type", "Image"}}})},
        {"children", json::array({{{"id", "knob"},
                                   {"name", "Knob"},
                                   {"layer", "UI"},
                                   {"components", json::array({Rect({0.5, 0.5}, {0, 0}, {80, 80}),
                                                               {{"type", "Image"}},
                                                               {{"type", "GameInputControllerMobile"}}})}}})}};
    // Anchors at opposite corners with a zero sizeDelta stretch the area over the whole canvas.
    // The picture is fully transparent, so it can take touches without hiding the view.
    json look = {
        {"id", "look"},
        {"name", "Look Area"},
        {"layer", "UI"},
        {"components",
         json::array({{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
                      {{"type", "Image"}, {"color", "#00000000"}},
                      {{"type", "GameLookInputMobile"}}})}};
    json message = {{"id", "msg_box"},
                    {"name", "Message"},
                    {"layer", "UI"},
                    {"active", false},
                    {"components", json::array({Rect({0.5, 1}, {0, -80}, {600, 60}), {{"type", "Image"}}})},
                    {"children", json::array({{{"id", "msg_text"},
                                               {"name", "Text"},
                                               {"layer", "UI"},
                                               {"components", json::array({Rect(), {{"type", "Text"}}})}}})}};
    // Lies in the middle of the look area, so it must let touches through.
    json centre = {
        {"id", "center"},
        {"name", "Centre"},
        {"layer", "UI"},
        {"components", json::array({Rect({0.5, 0.5}, {0, 0}, {8, 8}), {{"type", "Image"}, {"raycastTarget", false}}})}};
    // The look area is the first child, so the stick and buttons lie over it. Stand-up and pause
    // start visible, action and release hidden; pause has no method and so is a plain picture.
    json canvas = {
        {"id", "canvas"},
        {"name", "Canvas"},
        {"layer", "UI"},
        {"components",
         json::array({{{"type", "RectTransform"}},
                      {{"type", "Canvas"}},
                      {{"type", "GameUIController"},
                       {"j", "#knob/GameInputControllerMobile"},
                       {"actionButton", "#btn_action"},
                       {"centerPoint", "#center"},
                       {"releaseButton", "#btn_release"},
                       {"standupButton", "#btn_standup"},
                       {"pauseButton", "#btn_pause"},
                       {"joystickUI", "#stick_base"}},
                      {{"type", "MessagesManager"}, {"label", "#msg_text/Text"}, {"msgContent", "#msg_box"}}})},
        {"children", json::array({look, stick, action, Button("btn_standup", "OnClickStandUp", {-90, 130}),
                                  Button("btn_release", "OnClickRelease", {-220, 260}, false),
                                  Button("btn_pause", "", {-90, 600}), centre, message})}};
    return {{"format", 1}, {"objects", json::array({floor, player, sw, start, canvas})}};
}

// A world holding the rig; frames of one physics step each.
struct Pila {
    eng::World w;
    eng::BuiltObjects built;
    // The project is loaded first because the scene's layer names come from it. A scene passed in
    // must have an object with id rig and an Animation on it, since the clips are added there. No
    // frame is run, so a test calls settle() or frames() before it expects the body to stand.
    explicit Pila(const json& escena = Escena()) {
        w.LoadProject(TEST_CONTENT_DIR);
        built = eng::BuildObjects(w, escena, "pila.json", w.activeScene().handle);
        w.activateBuilt(built.roots);
        auto* clips = get<eng::Animation>("rig");
        for (auto [name, bob] : {std::pair{"CameraIdle", 0.005f}, {"CameraStep", 0.03f}, {"CameraBootsStep", 0.05f}})
            clips->AddClip(eng::AnimationClip::FromJson(Clip(name, bob), "pila.json", name, name), name);
    }
    // An unknown id throws, so a misspelt one fails at once instead of giving a null pointer.
    eng::SceneObject* obj(const std::string& id) const { return built.ids.at(id); }
    template <class T>
    T* get(const std::string& id) const {
        return obj(id)->GetComponent<T>();
    }
    Player* player() const { return get<Player>("player"); }
    PlayerMovement* movement() const { return get<PlayerMovement>("player"); }
    eng::CharacterController* body() const { return get<eng::CharacterController>("player"); }
    PlayerCameraMovement* camera() const { return get<PlayerCameraMovement>("camera"); }
    GameUIController* ui() const { return get<GameUIController>("canvas"); }
    MessagesManager* messages() const { return get<MessagesManager>("canvas"); }
    GameInputControllerMobile* stick() const { return get<GameInputControllerMobile>("knob"); }
    glm::vec3 pos() const { return obj("player")->transform()->position(); }
    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) w.Frame(dt);
    }
    // Builds more scene text into the world (objects placed by a test).
    eng::BuiltObjects add(const json& objects) {
        json doc = {{"format", 1}, {"objects", objects}};
        auto b = eng::BuildObjects(w, doc, "extra.json", w.activeScene().handle);
        w.activateBuilt(b.roots);
        // Later obj() and get() calls find the new objects too. A repeated id makes them return
        // the newer object; built.roots is not extended.
        for (auto& [k, v] : b.ids) built.ids[k] = v;
        return b;
    }
    // Until the body stands on the ground again (also after a teleport into the air).
    void settle() {
        // These frames let a grounded state left from before a teleport be replaced. The wait then
        // lasts at most 100 frames, 2 s of game time, and ends even if the body is still in the
        // air, so a test that depends on landing checks isGrounded() itself.
        frames(5);
        for (int i = 0; i < 100 && !body()->isGrounded(); ++i) w.Frame(0.02f);
        frames(3);
    }
};

// A takeable box of mass kg, 0.3 m wide, with a rigid body; or a plain touchable without one.
inline json Takeable(const std::string& id, json pos, float mass = 2, int tid = 0) {
    json o = Box(id, pos, {0.3, 0.3, 0.3}, "Takeable", "Interactive");
    o["components"].push_back({{"type", "Rigidbody"}, {"mass", mass}});
    // tid fills the component's own numeric id, which is separate from the object's text id.
    o["components"].push_back({{"type", "TakeableObject"},
                               {"id", tid},
                               {"labelName", id},
                               {"actionName", "Take"},
                               {"shineEffect", "#" + id + "_shine"}});
    // The child's id is built from the box's, so several takeables in one world keep distinct
    // shine references.
    o["children"] = json::array({{{"id", id + "_shine"}, {"name", "Shine"}}});
    return o;
}
// Resting on the floor, its centre is at y = 0.3, half of 0.6. It has no shine child, and its
// label defaults to a fixed text, not to the id as in Takeable.
inline json Touchable(const std::string& id, json pos, int tid = 0, const std::string& label = "Note") {
    json o = Box(id, pos, {0.6, 0.6, 0.6}, "Touchable", "Interactive");
    o["components"].push_back(
        {{"type", "TouchableElement"}, {"id", tid}, {"labelName", label}, {"actionName", "Read"}});
    return o;
}

}  // namespace pila

// Small scenes for the rendering tests, built in code.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace testgl {

// Puts cameras, cubes and lights into a world and compares the pixels that come back. The Add
// helpers create a new object, place it, attach its components and return the main one, so a test
// can change more settings before it runs a frame. Near and Show then judge and print a pixel read
// from the screen.
inline eng::Camera* AddCamera(eng::World& w, glm::vec3 pos = {0, 0, 0}, eng::Color bg = {0, 0, 1, 1},
                              const std::string& name = "Camera") {
    eng::SceneObject* o = w.CreateObject(name);
    o->transform()->setPosition(pos);
    auto* c = o->AddComponent<eng::Camera>();
    c->backgroundColor = bg;
    return c;
}

// A unit cube drawn with an unlit colour (or a Standard material when lit is set).
inline eng::MeshRenderer* AddCube(eng::World& w, glm::vec3 pos, eng::Color color, bool lit = false,
                                  const std::string& name = "Cube") {
    eng::SceneObject* o = w.CreateObject(name);
    o->transform()->setPosition(pos);
    o->AddComponent<eng::MeshFilter>()->mesh = eng::Mesh::Primitive("cube");
    auto* r = o->AddComponent<eng::MeshRenderer>();
    // Each cube gets its own material, so changing the colour of one leaves the others alone.
    auto m = std::make_shared<eng::Material>(lit ? "Standard" : "Unlit");
    m->color = color;
    r->materials = {m};
    return r;
}

inline eng::Light* AddLight(eng::World& w, eng::LightType type, glm::vec3 pos, glm::vec3 eulerDeg, float intensity = 1) {
    eng::SceneObject* o = w.CreateObject("Light");
    o->transform()->setPosition(pos);
    o->transform()->setEulerAngles(eulerDeg);
    auto* l = o->AddComponent<eng::Light>();
    l->type = type;
    l->intensity = intensity;
    return l;
}

// Channels within tolerance.
inline bool Near(glm::u8vec4 px, glm::vec3 rgb01, int tol = 24) {
    // Alpha is ignored. The 0 to 1 colour is scaled to 0 to 255 and rounded: with the default
    // tolerance, 1 becomes 255 and accepts 231 to 255, and 0 accepts 0 to 24.
    for (int i = 0; i < 3; ++i)
        if (std::abs(static_cast<int>(px[i]) - static_cast<int>(rgb01[i] * 255 + 0.5f)) > tol) return false;
    return true;
}

inline std::string Show(glm::u8vec4 p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ", " +
           std::to_string(p.a) + ")";
}

}  // namespace testgl

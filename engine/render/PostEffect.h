// Screen passes.
//
// PostEffect: on a camera's object, draws the camera's picture through a material with a Screen
// shader before it reaches the screen or the target texture (several run in component order).
// The material's named parameters are the shader's uniforms; _MainTex is the source picture,
// _MainTex_TexelSize its (1/w, 1/h, w, h), _Time the game time.
//
// PostVolume: a full-screen grade over everything the cameras composed (before the interface),
// blended in by weight 0..1. Several volumes add their weighted changes.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace eng {

class PostEffect : public Component {
public:
    std::shared_ptr<Material> material;  // null or an unknown shader: the pass is skipped (warned once)
    bool warned = false;
};

class PostVolume : public Component {
public:
    float weight = 1;             // 0..1
    float saturation = 1;         // 1 unchanged, 0 grey
    float contrast = 1;           // 1 unchanged
    float exposure = 0;           // stops
    Color tint{1, 1, 1, 1};       // multiplied
    float vignette = 0;           // 0..1 darkening toward the corners
    float chromaticAberration = 0;  // 0..1 colour fringes toward the edges
};

}  // namespace eng

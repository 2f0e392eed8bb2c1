// Materials: how a surface or a screen pass is drawn. A material names its shader and holds
// the colour, the main texture, the emission and any named float, colour or texture parameter
// (shader uniforms of the same name).
//
// Materials are plain values: copying one gives an independent instance (renderers do that for
// their per-instance material). A material file is JSON:
//   {"shader": "Standard", "color": "#FF8040", "mainTexture": "pictures/wood.png",
//    "emission": [0, 0, 0], "floats": {"_Intensity": 0.5}, "colors": {"_Tint": "#FFFFFF"}}
// "color:#RRGGBB" as a path gives a Standard material of that colour without a file.
#pragma once

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/MathCodecs.h"
#include "engine/ui/Texture.h"

namespace eng {

// A shader by name: the built-in ones ("Standard", "Unlit", "Transparent" and "Unlit/Transparent"
// (blended by the colour's alpha), "Hidden/Blit", "Hidden/PostVolume")
// and those registered by the game (Shader::Register). Knows nothing about GL: the renderer
// compiles on first use.
class Shader {
public:
    // Surface shaders use the Standard vertex stage; screen shaders get a full-screen triangle
    // with `in vec2 vUV` and `uniform sampler2D _MainTex` (the source picture).
    enum class Kind { Surface, Screen };

    // Registers (or replaces) a shader. fragmentSource is GLSL 330 core, writing `out vec4 fragColor`.
    // A blended surface shader is drawn after the opaque ones, far to near, mixed by its alpha,
    // without writing depth.
    static void Register(const std::string& name, Kind kind, std::string fragmentSource, bool blended = false);
    // nullptr for an unknown name.
    static const Shader* Find(const std::string& name);
    // Every shader known, built-in and registered, by name.
    static std::vector<std::string> Names();

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    bool blended() const { return blended_; }
    const std::string& fragmentSource() const { return source_; }
    // Bumped when re-registered, so the renderer recompiles.
    unsigned version() const { return version_; }

private:
    std::string name_;
    Kind kind_ = Kind::Surface;
    bool blended_ = false;
    std::string source_;
    unsigned version_ = 1;
};

// Adds the built-in shaders once (Shader::Find calls it).
void RegisterBuiltInShaders();

class Material : public Asset {
public:
    Material() = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

    std::string shader = "Standard";
    Color color{1, 1, 1, 1};
    std::shared_ptr<Texture> mainTexture;  // a Texture2D or a RenderTexture; null: white
    glm::vec2 mainTextureScale{1, 1}, mainTextureOffset{0, 0};
    glm::vec3 emission{0};

    // Named parameters. Setting "_Color", "_MainTex" or "_EmissionColor" sets the fields above.
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;  // 0 when unset
    bool HasFloat(const std::string& name) const { return floats_.count(name) > 0; }
    void SetColor(const std::string& name, const Color& c);
    Color GetColor(const std::string& name) const;  // transparent black when unset
    void SetTexture(const std::string& name, std::shared_ptr<Texture> t);
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;

    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, std::shared_ptr<Texture>>& textures() const { return textures_; }

    // Reads the JSON form; file names the source for errors. Throws ContentError.
    static std::shared_ptr<Material> FromJson(const json& j, const std::string& file, World* world);
    static std::shared_ptr<Material> LoadAsset(const AssetRequest& rq);

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace eng

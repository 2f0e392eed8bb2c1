/*
 * Keeps one process-wide table of shaders by name and builds materials from JSON or from a colour
 * path. Registering and looking up both add the built-in shaders first, so callers need no set-up
 * step. LoadAsset either makes a plain coloured material or parses the file and passes it to
 * FromJson, which checks the shader name against the table and fetches textures through the
 * world's assets. A game shader must therefore be registered before a material that names it is
 * loaded.
 */
#include "engine/render/Material.h"

#include <map>

#include "engine/core/World.h"

namespace eng {

namespace {
// Created on first use, so it is ready whenever the first registration comes. Map entries stay
// where they are as others are added, so pointers handed out by Find remain valid and show a later
// replacement.
std::map<std::string, Shader>& shaders() {
    static std::map<std::string, Shader> s;
    return s;
}

std::shared_ptr<Texture> loadTexture(const json& j, LoadContext& ctx) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) ctx.fail("expected the path of a texture");
    if (!ctx.world) ctx.fail("textures need a world to load from");
    try {
        return ctx.world->assets().Load<Texture>(j.get<std::string>());
    } catch (const ContentError& e) {
        // The asset's own message is raised again through ctx, which adds the material file and
        // the field that named the texture.
        ctx.fail(e.what());
    }
}
}  // namespace

void Shader::Register(const std::string& name, Kind kind, std::string fragmentSource, bool blended) {
    RegisterBuiltInShaders();  // so a game shader of the same name replaces the built-in one
    Shader& s = shaders()[name];
    // An entry that operator[] has just created still has an empty name and starts at version 1;
    // registering the same name again gives 2, then 3.
    unsigned v = s.name_.empty() ? 1 : s.version_ + 1;
    s.name_ = name;
    s.kind_ = kind;
    // Blending applies to surface shaders, so the flag is dropped for a screen shader.
    s.blended_ = blended && kind == Kind::Surface;
    s.source_ = std::move(fragmentSource);
    s.version_ = v;
}

const Shader* Shader::Find(const std::string& name) {
    RegisterBuiltInShaders();
    auto it = shaders().find(name);
    return it == shaders().end() ? nullptr : &it->second;
}

std::vector<std::string> Shader::Names() {
    RegisterBuiltInShaders();
    std::vector<std::string> v;
    v.reserve(shaders().size());
    for (const auto& [name, shader] : shaders()) v.push_back(name);
    return v;
}

void Material::SetFloat(const std::string& name, float v) { floats_[name] = v; }
float Material::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetColor(const std::string& name, const Color& c) {
    // These two names live in fields and do not appear in colors(). Emission has no alpha: setting
    // (1, 0.5, 0, 0.2) reads back as (1, 0.5, 0, 1).
    if (name == "_Color") color = c;
    else if (name == "_EmissionColor") emission = glm::vec3(c);
    else colors_[name] = c;
}
Color Material::GetColor(const std::string& name) const {
    if (name == "_Color") return color;
    if (name == "_EmissionColor") return Color(emission, 1);
    auto it = colors_.find(name);
    return it == colors_.end() ? Color(0) : it->second;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> t) {
    if (name == "_MainTex") mainTexture = std::move(t);
    else textures_[name] = std::move(t);
}
std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    if (name == "_MainTex") return mainTexture;
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

std::shared_ptr<Material> Material::FromJson(const json& j, const std::string& file, World* world) {
    LoadContext ctx;
    ctx.world = world;
    ctx.file = file;
    if (!j.is_object()) ctx.fail("a material is an object {\"shader\": ..., \"color\": ...}");
    auto m = std::make_shared<Material>();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const json& v = it.value();
        // Set before the value is decoded, so that an error names the key being read.
        ctx.field = k;
        if (k == "shader") {
            Codec<std::string>::read(m->shader, v, ctx);
            if (!Shader::Find(m->shader)) ctx.fail("unknown shader '" + m->shader + "'");
        } else if (k == "color") Codec<Color>::read(m->color, v, ctx);
        else if (k == "emission") Codec<glm::vec3>::read(m->emission, v, ctx);
        else if (k == "mainTexture") m->mainTexture = loadTexture(v, ctx);
        else if (k == "mainTextureScale") Codec<glm::vec2>::read(m->mainTextureScale, v, ctx);
        else if (k == "mainTextureOffset") Codec<glm::vec2>::read(m->mainTextureOffset, v, ctx);
        else if (k == "floats" || k == "colors" || k == "textures") {
            if (!v.is_object()) ctx.fail("expected an object of named parameters");
            for (auto p = v.begin(); p != v.end(); ++p) {
                ctx.field = k + "." + p.key();
                if (k == "floats") {
                    float f = 0;
                    Codec<float>::read(f, p.value(), ctx);
                    // Going through the setter lets a reserved name such as "_Color" under
                    // "colors" reach its field.
                    m->SetFloat(p.key(), f);
                } else if (k == "colors") {
                    Color c{0};
                    Codec<Color>::read(c, p.value(), ctx);
                    m->SetColor(p.key(), c);
                } else {
                    m->SetTexture(p.key(), loadTexture(p.value(), ctx));
                }
            }
        } else {
            ctx.fail("unknown material key (shader, color, emission, mainTexture, mainTextureScale, "
                     "mainTextureOffset, floats, colors, textures)");
        }
    }
    return m;
}

std::shared_ptr<Material> Material::LoadAsset(const AssetRequest& rq) {
    const std::string prefix = "color:";
    // Searching back from position 0 can match only at the start, so this is a prefix test.
    if (rq.path.rfind(prefix, 0) == 0) {
        LoadContext ctx;
        ctx.file = rq.path;
        auto m = std::make_shared<Material>();
        // "color:#FF8040" leaves "#FF8040", which is decoded by the same codec as a "color" key in
        // a material file.
        Codec<Color>::read(m->color, json(rq.path.substr(prefix.size())), ctx);
        return m;
    }
    json doc = ParseJsonText(ReadTextFile(rq.fullPath, rq.path), rq.path);
    return FromJson(doc, rq.path, rq.world);
}

}  // namespace eng

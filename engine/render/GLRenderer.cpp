#include "engine/render/GLRenderer.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostEffect.h"
#include "engine/render/ShaderSources.h"

namespace eng {

namespace gl {
void Target::create(int w, int h) {
    // Made on first use, possibly in the middle of drawing something else: leave the bindings
    // as they were.
    GLint prevFbo = 0, prevTex = 0, prevViewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prevFbo);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &prevTex);
    glGetIntegerv(GL_VIEWPORT, prevViewport);
    struct Restore {
        GLint fbo, tex, *vp;
        ~Restore() {
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(fbo));
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(tex));
            glViewport(vp[0], vp[1], vp[2], vp[3]);
        }
    } restore{prevFbo, prevTex, prevViewport};
    width = w;
    height = h;
    drawn = false;
    color = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, color.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    depth = MakeRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, depth.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    fbo = MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, fbo.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.get(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth.get());
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("a " + std::to_string(w) + "x" + std::to_string(h) + " picture cannot be drawn into");
    // A new picture starts transparent, so a camera that never cleared shows nothing.
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 0);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Target::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo.get());
    glViewport(0, 0, width, height);
}
}  // namespace gl

namespace {
constexpr int kMaxLights = 8;

gl::ShaderObject compileStage(GLenum kind, const std::string& src, const std::string& name) {
    gl::ShaderObject s(glCreateShader(kind));
    const char* p = src.c_str();
    glShaderSource(s.get(), 1, &p, nullptr);
    glCompileShader(s.get());
    GLint ok = 0;
    glGetShaderiv(s.get(), GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s.get(), sizeof log - 1, nullptr, log);
        throw std::runtime_error("shader '" + name + "': " + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " stage does not compile: " + log);
    }
    return s;
}

void ensureSize(gl::Target& t, int w, int h) {
    if (t.width != w || t.height != h || !t.fbo) t.create(w, h);
}
}  // namespace

gl::Program GLRenderer::Compile(const std::string& vertex, const std::string& fragment, const std::string& name) {
    gl::ShaderObject vs = compileStage(GL_VERTEX_SHADER, vertex, name);
    gl::ShaderObject fs = compileStage(GL_FRAGMENT_SHADER, fragment, name);
    gl::Program p(glCreateProgram());
    glAttachShader(p.get(), vs.get());
    glAttachShader(p.get(), fs.get());
    glBindAttribLocation(p.get(), 0, "aPos");
    glBindAttribLocation(p.get(), 1, "aNormal");
    glBindAttribLocation(p.get(), 2, "aUV");
    glLinkProgram(p.get());
    GLint ok = 0;
    glGetProgramiv(p.get(), GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p.get(), sizeof log - 1, nullptr, log);
        throw std::runtime_error("shader '" + name + "' does not link: " + log);
    }
    return p;
}

GLint GLRenderer::ProgramInfo::loc(const std::string& name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    GLint l = glGetUniformLocation(program.get(), name.c_str());
    uniforms.emplace(name, l);
    return l;
}

GLRenderer::GLRenderer(RenderSystem& rs) : rs_(rs) {
    white_ = gl::MakeTexture();
    glBindTexture(GL_TEXTURE_2D, white_.get());
    const unsigned char px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    emptyVao_ = gl::MakeVertexArray();
}

GLRenderer::~GLRenderer() = default;

GLRenderer::ProgramInfo* GLRenderer::program(const std::string& shaderName) {
    const Shader* s = Shader::Find(shaderName);
    if (!s) {
        if (!badShaders_[shaderName]) Log::Error("render: unknown shader '", shaderName, "'; drawn with Standard");
        badShaders_[shaderName] = true;
        return shaderName == "Standard" ? nullptr : program("Standard");
    }
    ProgramInfo& p = programs_[shaderName];
    if (p.program && p.version == s->version()) return &p;
    if (p.version == s->version() && badShaders_[shaderName])
        return shaderName == "Standard" ? nullptr : program("Standard");
    try {
        if (s->kind() == Shader::Kind::Surface)
            p.program = Compile(kSurfaceVertex, std::string(kSurfaceHeader) + s->fragmentSource(), shaderName);
        else
            p.program = Compile(kScreenVertex, std::string(kScreenHeader) + s->fragmentSource(), shaderName);
        p.uniforms.clear();
        p.version = s->version();
        badShaders_[shaderName] = false;
        return &p;
    } catch (const std::exception& e) {
        Log::Error("render: ", e.what());
        p.version = s->version();
        p.program.reset();
        badShaders_[shaderName] = true;
        return shaderName == "Standard" || s->kind() == Shader::Kind::Screen ? nullptr : program("Standard");
    }
}

GLRenderer::MeshGpu* GLRenderer::meshFor(const std::shared_ptr<const Mesh>& m) {
    MeshGpu& g = meshes_[m.get()];
    if (g.vao && g.version == m->version && g.source.lock() == m) return &g;
    size_t n = m->vertices.size();
    std::vector<float> data;
    data.reserve(n * 8);
    for (size_t i = 0; i < n; ++i) {
        glm::vec3 p = m->vertices[i];
        glm::vec3 nn = i < m->normals.size() ? m->normals[i] : glm::vec3(0, 1, 0);
        glm::vec2 uv = i < m->uv.size() ? m->uv[i] : glm::vec2(0);
        data.insert(data.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y});
    }
    std::vector<std::uint32_t> idx;
    idx.reserve(m->indices.size());
    for (std::uint32_t i : m->indices)
        if (i < n) idx.push_back(i);  // an index past the vertices would read outside the buffer
    idx.resize(idx.size() / 3 * 3);
    g.source = m;
    g.version = m->version;
    g.vao = gl::MakeVertexArray();
    g.vbo = gl::MakeBuffer();
    g.ebo = gl::MakeBuffer();
    glBindVertexArray(g.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    g.count = static_cast<GLsizei>(idx.size());
    return &g;
}

gl::Target& GLRenderer::renderTextureTarget(const std::shared_ptr<RenderTexture>& t) {
    auto& e = renderTextures_[t.get()];
    // A new texture at a freed one's address, or a changed size, needs a new picture.
    if (!e.second.fbo || e.first.lock() != t || e.second.width != t->width || e.second.height != t->height) {
        e.first = t;
        e.second.create(std::max(t->width, 1), std::max(t->height, 1));
        t->nativeHandle = e.second.color.get();
    }
    return e.second;
}

GLuint GLRenderer::textureFor(const std::shared_ptr<Texture>& t) {
    if (!t) return 0;
    if (auto rt = std::dynamic_pointer_cast<RenderTexture>(t)) return renderTextureTarget(rt).color.get();
    auto img = std::dynamic_pointer_cast<Texture2D>(t);
    if (!img || img->width <= 0 || img->height <= 0 ||
        img->pixels.size() != static_cast<size_t>(img->width) * img->height * 4)
        return 0;
    PictureGpu& g = pictureTextures_[img.get()];
    if (g.tex && g.source.lock() == t && g.version == img->version) return g.tex.get();
    g.source = t;
    g.version = img->version;
    if (!g.tex) g.tex = gl::MakeTexture();
    glBindTexture(GL_TEXTURE_2D, g.tex.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img->width, img->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img->pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return g.tex.get();
}

GLRenderer::CameraPicture& GLRenderer::pictureFor(Camera& c) {
    CameraPicture& p = pictures_[&c];
    if (p.camera.get() != &c) {
        p = CameraPicture{};
        p.camera = &c;
    }
    glm::vec2 px = c.pixelSize();
    float scale = c.targetTexture ? 1.0f : std::clamp(rs_.quality.resolutionScale(), 0.1f, 2.0f);
    int w = std::max(1, static_cast<int>(px.x * scale + 0.5f));
    int h = std::max(1, static_cast<int>(px.y * scale + 0.5f));
    ensureSize(p.raw, w, h);
    return p;
}

void GLRenderer::setMaterialUniforms(ProgramInfo& p, const Material& m, int firstUnit) {
    int unit = firstUnit;
    for (auto& [name, v] : m.floats())
        if (GLint l = p.loc(name); l >= 0) glUniform1f(l, v);
    for (auto& [name, v] : m.colors())
        if (GLint l = p.loc(name); l >= 0) glUniform4fv(l, 1, glm::value_ptr(v));
    for (auto& [name, t] : m.textures()) {
        GLint l = p.loc(name);
        if (l < 0) continue;
        // The unit first: an upload inside textureFor binds on the active unit.
        glActiveTexture(GL_TEXTURE0 + unit);
        GLuint tex = textureFor(t);
        glBindTexture(GL_TEXTURE_2D, tex ? tex : white_.get());
        glUniform1i(l, unit);
        ++unit;
    }
    glActiveTexture(GL_TEXTURE0);
}

void GLRenderer::drawRenderers(Camera& c, const std::vector<Renderer*>& seen) {
    struct Item {
        Renderer* r;
        ProgramInfo* p;
        const Material* m;
        MeshGpu* mesh;
        float dist;
        bool blended;
    };
    static const Material kDefault;
    glm::vec3 camPos = c.transform()->position();
    std::vector<Item> items;
    items.reserve(seen.size());
    for (Renderer* r : seen) {
        std::shared_ptr<const Mesh> mesh = r->drawMesh();
        if (!mesh) continue;
        const Material* m = r->materials.empty() || !r->materials[0] ? &kDefault : r->materials[0].get();
        ProgramInfo* p = program(m->shader);
        if (!p) continue;
        MeshGpu* g = meshFor(mesh);
        if (g->count == 0) continue;
        Bounds b = r->worldBounds();
        // Blended only when its own program runs (a broken one falls back to opaque Standard).
        const Shader* sh = Shader::Find(m->shader);
        auto own = programs_.find(m->shader);
        bool blended = sh && sh->blended() && own != programs_.end() && p == &own->second;
        items.push_back({r, p, m, g, glm::length(b.center() - camPos), blended});
    }
    // Opaque first, by program, front to back so the depth test rejects hidden pixels early;
    // then the blended ones far to near.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.blended != b.blended) return !a.blended;
        if (a.blended) return a.dist > b.dist;
        if (a.p != b.p) return a.p < b.p;
        return a.dist < b.dist;
    });

    const RenderSettings s = rs_.settings.UnderDrawDistance(rs_.quality.drawDistance());
    glm::mat4 viewProj = c.projectionMatrix() * c.viewMatrix();
    int fogMode = !s.fog ? 0 : s.fogMode == FogMode::Linear ? 1 : s.fogMode == FogMode::Exponential ? 2 : 3;
    int pixelLights = std::clamp(rs_.quality.pixelLightCount(), 0, kMaxLights);

    struct LightData {
        const Light* l;
        glm::vec4 pos, color, dir;
    };
    std::vector<LightData> directional, local;
    for (const Ref<Light>& ref : rs_.lights()) {
        const Light* l = ref.get();
        if (!l || !l->isActiveAndEnabled() || l->intensity <= 0) continue;
        glm::vec3 col = glm::vec3(l->color) * l->intensity;
        glm::vec3 fwd = l->transform()->forward();
        if (l->type == LightType::Directional) {
            directional.push_back({l, glm::vec4(fwd, 0), glm::vec4(col, 0), glm::vec4(fwd, 0)});
        } else {
            float cosHalf = std::cos(glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f));
            local.push_back({l, glm::vec4(l->transform()->position(), l->type == LightType::Spot ? 2 : 1),
                             glm::vec4(col, std::max(l->range, 1e-3f)), glm::vec4(fwd, cosHalf)});
        }
    }
    if (directional.size() > static_cast<size_t>(kMaxLights)) directional.resize(kMaxLights);

    ProgramInfo* current = nullptr;
    std::vector<std::pair<float, const LightData*>> ranked;
    glm::vec4 lp[kMaxLights], lc[kMaxLights], ld[kMaxLights];
    bool blending = false;
    for (const Item& it : items) {
        if (it.blended && !blending) {
            blending = true;
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        if (it.p != current) {
            current = it.p;
            glUseProgram(current->program.get());
            glUniformMatrix4fv(current->loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
            glUniform3fv(current->loc("uAmbient"), 1, glm::value_ptr(glm::vec3(s.ambientLight)));
            glUniform1i(current->loc("uFogMode"), fogMode);
            glUniform3fv(current->loc("uFogColor"), 1, glm::value_ptr(glm::vec3(s.fogColor)));
            glUniform3f(current->loc("uFogParams"), s.fogStartDistance, s.fogEndDistance, s.fogDensity);
            glUniform3fv(current->loc("uCameraPos"), 1, glm::value_ptr(camPos));
            glUniform1f(current->loc("_Time"), static_cast<float>(rs_.world().time().time));
            glUniform1i(current->loc("_MainTex"), 0);
        }
        const glm::mat4& model = it.r->transform()->localToWorldMatrix();
        glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix4fv(current->loc("uModel"), 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(current->loc("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normal));

        // Directional lights always; then the point and spot lights that reach the object, the
        // strongest first, up to the quality level's pixel light count.
        int n = 0;
        for (const LightData& d : directional) {
            lp[n] = d.pos;
            lc[n] = d.color;
            ld[n] = d.dir;
            ++n;
        }
        if (pixelLights > 0 && !local.empty()) {
            Bounds b = it.r->worldBounds();
            glm::vec3 center = b.center();
            float radius = glm::length(b.size()) * 0.5f;
            ranked.clear();
            for (const LightData& d : local) {
                float dist = glm::length(glm::vec3(d.pos) - center) - radius;
                if (dist > d.color.w) continue;
                float r = std::clamp(dist / d.color.w, 0.0f, 1.0f);
                float strength = (d.color.r + d.color.g + d.color.b) * (1 - r * r);
                ranked.emplace_back(-strength, &d);
            }
            std::sort(ranked.begin(), ranked.end(), [](auto& a, auto& b) { return a.first < b.first; });
            for (size_t i = 0; i < ranked.size() && i < static_cast<size_t>(pixelLights) && n < kMaxLights; ++i) {
                lp[n] = ranked[i].second->pos;
                lc[n] = ranked[i].second->color;
                ld[n] = ranked[i].second->dir;
                ++n;
            }
        }
        glUniform1i(current->loc("uLightCount"), n);
        if (n > 0) {
            glUniform4fv(current->loc("uLightPos"), n, glm::value_ptr(lp[0]));
            glUniform4fv(current->loc("uLightColor"), n, glm::value_ptr(lc[0]));
            glUniform4fv(current->loc("uLightDir"), n, glm::value_ptr(ld[0]));
        }

        const Material& m = *it.m;
        glUniform4fv(current->loc("_Color"), 1, glm::value_ptr(m.color));
        glUniform3fv(current->loc("_EmissionColor"), 1, glm::value_ptr(m.emission));
        glUniform4f(current->loc("_MainTex_ST"), m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                    m.mainTextureOffset.y);
        glActiveTexture(GL_TEXTURE0);
        GLuint tex = textureFor(m.mainTexture);
        glBindTexture(GL_TEXTURE_2D, tex ? tex : white_.get());
        setMaterialUniforms(*current, m, 1);

        glBindVertexArray(it.mesh->vao.get());
        glDrawElements(GL_TRIANGLES, it.mesh->count, GL_UNSIGNED_INT, nullptr);
        counted(it.mesh->count / 3);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GLRenderer::drawCamera(Camera& c, CameraPicture& pic, const std::vector<Renderer*>& seen) {
    pic.raw.bind();
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    if (c.clearFlags == ClearFlags::Color) {
        glm::vec4 bg = c.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (c.clearFlags == ClearFlags::Depth) {
        // Transparent where nothing is drawn, so the cameras below show through.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes wind counter-clockwise seen from outside in our left-handed world; the view's Z
    // flip mirrors that on screen.
    glFrontFace(GL_CW);
    drawRenderers(c, seen);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    pic.raw.drawn = true;
}

void GLRenderer::screenPass(ProgramInfo& p, GLuint src, int srcW, int srcH) {
    glUseProgram(p.program.get());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, src);
    glUniform1i(p.loc("_MainTex"), 0);
    glUniform4f(p.loc("_MainTex_TexelSize"), 1.0f / srcW, 1.0f / srcH, static_cast<float>(srcW),
                static_cast<float>(srcH));
    glUniform1f(p.loc("_Time"), static_cast<float>(rs_.world().time().time));
    glBindVertexArray(emptyVao_.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    counted(1);
    glBindVertexArray(0);
}

void GLRenderer::compose(GLuint src, gl::Target& dst, const glm::vec4& rect, bool opaque) {
    ProgramInfo* blit = program("Hidden/Blit");
    if (!blit) return;
    glBindFramebuffer(GL_FRAMEBUFFER, dst.fbo.get());
    int x = static_cast<int>(rect.x * dst.width + 0.5f), y = static_cast<int>(rect.y * dst.height + 0.5f);
    int w = static_cast<int>(rect.z * dst.width + 0.5f), h = static_cast<int>(rect.w * dst.height + 0.5f);
    glViewport(x, y, std::max(w, 1), std::max(h, 1));
    glDisable(GL_DEPTH_TEST);
    if (opaque) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    screenPass(*blit, src, dst.width, dst.height);
    glDisable(GL_BLEND);
    dst.drawn = true;
}

void GLRenderer::postEffects(Camera& c, CameraPicture& pic) {
    // The raw picture stays as drawn (a camera that clears nothing keeps it); effects write `out`.
    GLuint src = pic.raw.color.get();
    int w = pic.raw.width, h = pic.raw.height;
    bool any = false;
    // A quality level without effects draws the picture as it is.
    const std::vector<PostEffect*> effects =
        rs_.quality.postEffects() ? c.object()->GetComponents<PostEffect>() : std::vector<PostEffect*>{};
    for (PostEffect* e : effects) {
        if (!e->isActiveAndEnabled()) continue;
        const Shader* s = e->material ? Shader::Find(e->material->shader) : nullptr;
        if (!s || s->kind() != Shader::Kind::Screen) {
            if (!e->warned)
                Log::Warn("render: ", c.object()->path(), ": PostEffect needs a material with a screen shader",
                          e->material ? " ('" + e->material->shader + "' is not one)" : std::string());
            e->warned = true;
            continue;
        }
        ProgramInfo* p = program(e->material->shader);
        if (!p) continue;
        gl::Target& dst = any && src == pic.out.color.get() ? pic.tmp : pic.out;
        ensureSize(dst, w, h);
        dst.bind();
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glUseProgram(p->program.get());
        setMaterialUniforms(*p, *e->material, 1);
        glUniform4fv(p->loc("_Color"), 1, glm::value_ptr(e->material->color));
        screenPass(*p, src, w, h);
        src = dst.color.get();
        any = true;
    }
    if (any && src != pic.out.color.get()) std::swap(pic.out, pic.tmp);
    if (!any) pic.out = gl::Target{};
}

void GLRenderer::renderCamera(Camera& c, const std::vector<Renderer*>& seen) {
    CameraPicture& pic = pictureFor(c);
    drawCamera(c, pic, seen);
    for (auto& comp : c.object()->components())
        if (comp->alive() && comp->isActiveAndEnabled()) comp->OnPostRender();
    // OnPostRender may have destroyed the camera's object; the picture stays valid.
    postEffects(c, pic);
    if (c.targetTexture) {
        gl::Target& t = renderTextureTarget(c.targetTexture);
        compose(pic.out.fbo ? pic.out.color.get() : pic.raw.color.get(), t, c.rect, c.clearFlags == ClearFlags::Color);
        ++c.targetTexture->version;
    }
}

void GLRenderer::postVolumes() {
    if (!rs_.quality.postEffects()) return;
    float sat = 1, con = 1, exp = 0, vig = 0, ab = 0;
    glm::vec3 tint(1);
    bool any = false;
    for (PostVolume* v : rs_.world().FindObjectsOfType<PostVolume>()) {
        if (!v->enabled()) continue;
        float w = std::clamp(v->weight, 0.0f, 1.0f);
        if (w <= 0) continue;
        any = true;
        sat += w * (v->saturation - 1);
        con += w * (v->contrast - 1);
        exp += w * v->exposure;
        vig += w * v->vignette;
        ab += w * v->chromaticAberration;
        tint *= glm::mix(glm::vec3(1), glm::vec3(v->tint), w);
    }
    if (!any) return;
    ProgramInfo* p = program("Hidden/PostVolume");
    if (!p) return;
    ensureSize(screenTmp_, screen_.width, screen_.height);
    screenTmp_.bind();
    glDisable(GL_BLEND);
    glUseProgram(p->program.get());
    glUniform1f(p->loc("_Saturation"), std::max(sat, 0.0f));
    glUniform1f(p->loc("_Contrast"), std::max(con, 0.0f));
    glUniform1f(p->loc("_Exposure"), exp);
    glUniform4f(p->loc("_Tint"), tint.r, tint.g, tint.b, 1);
    glUniform1f(p->loc("_Vignette"), std::clamp(vig, 0.0f, 1.0f));
    glUniform1f(p->loc("_Aberration"), std::clamp(ab, 0.0f, 1.0f));
    screenPass(*p, screen_.color.get(), screen_.width, screen_.height);
    std::swap(screen_, screenTmp_);
}

void GLRenderer::renderFrame(const std::vector<Camera*>& cams, const std::vector<std::vector<Renderer*>>& seen) {
    stats = FrameStats{};
    const DisplaySettings& d = rs_.display;
    ensureSize(screen_, std::max(d.width, 1), std::max(d.height, 1));
    // A clearing camera over the whole screen replaces every pixel: no need to clear first.
    bool covered = false;
    for (Camera* c : cams) {
        if (c->targetTexture) continue;
        covered = c->clearFlags == ClearFlags::Color && c->rect.x <= 0 && c->rect.y <= 0 &&
                  c->rect.x + c->rect.z >= 1 && c->rect.y + c->rect.w >= 1;
        break;
    }
    if (!covered) {
        screen_.bind();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    for (size_t i = 0; i < cams.size(); ++i) {
        Ref<Camera> keep(cams[i]);
        renderCamera(*cams[i], seen[i]);
        if (!keep || cams[i]->targetTexture) continue;
        CameraPicture& pic = pictures_[cams[i]];
        // A clearing camera's picture is opaque in its rect: copied, not blended.
        compose(pic.out.fbo ? pic.out.color.get() : pic.raw.color.get(), screen_, cams[i]->rect,
                cams[i]->clearFlags == ClearFlags::Color);
    }
    postVolumes();
    DrawInterface(*this, rs_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (++frames_ % 120 == 0) prune();
}

void GLRenderer::prune() {
    for (auto it = meshes_.begin(); it != meshes_.end();)
        it = it->second.source.expired() ? meshes_.erase(it) : std::next(it);
    for (auto it = pictures_.begin(); it != pictures_.end();)
        it = !it->second.camera ? pictures_.erase(it) : std::next(it);
    for (auto it = renderTextures_.begin(); it != renderTextures_.end();)
        it = it->second.first.expired() ? renderTextures_.erase(it) : std::next(it);
    for (auto it = pictureTextures_.begin(); it != pictureTextures_.end();)
        it = it->second.source.expired() ? pictureTextures_.erase(it) : std::next(it);
}

namespace {
std::shared_ptr<Texture2D> readTarget(const gl::Target& t) {
    if (!t.fbo) return nullptr;
    auto img = std::make_shared<Texture2D>(t.width, t.height);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo.get());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, img->pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return img;
}
}  // namespace

std::shared_ptr<Texture2D> GLRenderer::readScreen() { return readTarget(screen_); }

std::shared_ptr<Texture2D> GLRenderer::readTexture(const RenderTexture& t) {
    auto it = renderTextures_.find(&t);
    return it == renderTextures_.end() || it->second.first.lock().get() != &t ? nullptr : readTarget(it->second.second);
}

void GLRenderer::present(int w, int h) {
    if (!screen_.fbo || w <= 0 || h <= 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_.fbo.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, screen_.width, screen_.height, 0, 0, w, h, GL_COLOR_BUFFER_BIT,
                      screen_.width == w && screen_.height == h ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace eng

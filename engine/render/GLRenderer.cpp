/*
 * Draws each camera into a picture of its own, runs that camera's effects on it, then composes the
 * result onto the screen picture or into a render texture. After the cameras, the volume effects
 * and the interface go over the screen picture, which present() copies to the window. Programs,
 * meshes and textures are uploaded on first use and kept in caches keyed by name or address,
 * checked against a version and, for addresses, a weak reference. Passes share one GL state, so
 * each sets what it needs and the drawing loop puts blending and depth writes back. Everything
 * needs the GL context to be current.
 */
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
    // The destructor puts the bindings back on the exception path too, when the framebuffer turns
    // out incomplete.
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
    // Needed for completeness: GL's default minifying filter wants mipmaps, and this texture has
    // none. Clamping keeps effects that sample past the edge from picking up the opposite side.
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
    // The storage format holds depth and stencil together, so it is attached to both points at
    // once.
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

void MeshBuffers::Pack(const Mesh& m, const glm::mat4& model, std::vector<float>& vertices,
                       std::vector<std::uint32_t>& indices) {
    // The inverse transpose keeps normals at right angles to the surface under uneven scale. The
    // results are not of length 1.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    const size_t n = m.vertices.size();
    // Eight floats make one vertex. With 24 floats already there, base is 3 and this mesh's index
    // 0 becomes 3, which lets several meshes share one buffer.
    const auto base = static_cast<std::uint32_t>(vertices.size() / 8);
    vertices.reserve(vertices.size() + n * 8);
    for (size_t i = 0; i < n; ++i) {
        glm::vec3 p = glm::vec3(model * glm::vec4(m.vertices[i], 1));
        // A mesh may have fewer normals or texture coordinates than positions; the missing ones
        // point up and read the texture's corner.
        glm::vec3 nn = normal * (i < m.normals.size() ? m.normals[i] : glm::vec3(0, 1, 0));
        glm::vec2 uv = i < m.uv.size() ? m.uv[i] : glm::vec2(0);
        vertices.insert(vertices.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y});
    }
    const size_t first = indices.size();
    for (std::uint32_t i : m.indices)
        if (i < n) indices.push_back(base + i);
    // Counts only what this call added, so meshes packed earlier keep their triangles: 7 new
    // indices are cut to 6.
    indices.resize(first + (indices.size() - first) / 3 * 3);
}

void MeshBuffers::upload(const std::vector<float>& vertices, const std::vector<std::uint32_t>& indices) {
    vao = MakeVertexArray();
    vbo = MakeBuffer();
    ebo = MakeBuffer();
    glBindVertexArray(vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    // The vertex array records the element buffer binding, so this must come after the array is
    // bound, and the array must be unbound before that binding could be changed.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
    // 32 bytes for each vertex: position at 0, normal at 12, texture coordinates at 24. Locations
    // 0, 1 and 2 are the ones Compile gives to aPos, aNormal and aUV; change both together.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    count = static_cast<GLsizei>(indices.size());
}
}  // namespace gl

namespace {
// The owner is made first, so the shader object is deleted if the exception is thrown.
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

// Leaves a picture of the right size alone. That matters beyond speed: a camera with
// ClearFlags::Nothing draws over what the picture already holds.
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
    // Locations take effect at link time, so they must be bound before glLinkProgram. Fixing them
    // lets one vertex array serve every program.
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
    // The stage owners delete their shaders on return; GL keeps them alive for as long as the
    // program has them attached.
    return p;
}

GLint GLRenderer::ProgramInfo::loc(const std::string& name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    GLint l = glGetUniformLocation(program.get(), name.c_str());
    // A name the program lacks is cached as -1 as well, sparing another query. GL ignores a
    // uniform set at -1.
    uniforms.emplace(name, l);
    return l;
}

GLRenderer::GLRenderer(RenderSystem& rs) : rs_(rs) {
    white_ = gl::MakeTexture();
    glBindTexture(GL_TEXTURE_2D, white_.get());
    // Stands in for a missing texture: multiplying by white leaves the material's colour as it is.
    const unsigned char px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The core profile does not draw without a vertex array bound, even when no attribute is read.
    emptyVao_ = gl::MakeVertexArray();
}

GLRenderer::~GLRenderer() = default;

// Gives the compiled program for a shader, building it on first use or when its source version has
// changed. Surface shaders get one variant for each light count; screen shaders use slot 0.
// Unknown shaders and broken surface shaders fall back to Standard, while a broken screen shader
// gives null. Standard itself gives null instead of falling back, which ends the recursion.
// Callers must handle null.
GLRenderer::ProgramInfo* GLRenderer::program(const std::string& shaderName, int lights) {
    const Shader* s = Shader::Find(shaderName);
    if (!s) {
        // Logged the first time a name is missing, not on every draw.
        if (!badShaders_[shaderName]) Log::Error("render: unknown shader '", shaderName, "'; drawn with Standard");
        badShaders_[shaderName] = true;
        return shaderName == "Standard" ? nullptr : program("Standard", lights);
    }
    const bool surface = s->kind() == Shader::Kind::Surface;
    auto fallback = [&]() -> ProgramInfo* {
        return shaderName == "Standard" || !surface ? nullptr : program("Standard", lights);
    };
    const int variant = surface ? std::clamp(lights, 0, kMaxLights) : 0;
    ProgramInfo& p = programs_[shaderName][static_cast<size_t>(variant)];
    // Checked before the failure record, so a variant already built from this version goes on
    // being used.
    if (p.program && p.version == s->version()) return &p;
    // A source that failed once fails for every count of lights: not compiled again until replaced.
    if (auto f = failed_.find(shaderName); f != failed_.end() && f->second == s->version()) return fallback();
    try {
        if (surface)
            p.program = Compile(kSurfaceVertex,
                                "#version 330 core\n#define LIGHT_COUNT " + std::to_string(variant) + "\n" +
                                    kSurfaceHeader + s->fragmentSource(),
                                shaderName);
        else
            p.program = Compile(kScreenVertex, std::string(kScreenHeader) + s->fragmentSource(), shaderName);
        p.shader = shaderName;
        // Locations belong to one linked program; those of the previous one must go before loc()
        // is asked again. The order of the names below has to match the order of the members of
        // at.
        p.uniforms.clear();
        p.at = {p.loc("uViewProj"),   p.loc("uAmbient"),      p.loc("uFogMode"),    p.loc("uFogColor"),
                p.loc("uFogParams"),  p.loc("uCameraPos"),    p.loc("_Time"),       p.loc("_MainTex"),
                p.loc("uModel"),      p.loc("uNormalMatrix"), p.loc("uLightCount"), p.loc("uLightPos"),
                p.loc("uLightColor"), p.loc("uLightDir"),     p.loc("_Color"),      p.loc("_EmissionColor"),
                p.loc("_MainTex_ST")};
        // Set last, after compiling and looking up have succeeded, so a failed build is not taken
        // for a current one.
        p.version = s->version();
        return &p;
    } catch (const std::exception& e) {
        Log::Error("render: ", e.what());
        // After an edit that does not compile, the slot may still hold the program of the old
        // source; it is dropped so that the fallback is what gets drawn.
        p.program.reset();
        failed_[shaderName] = s->version();
        return fallback();
    }
}

GLRenderer::MeshGpu* GLRenderer::meshFor(const std::shared_ptr<const Mesh>& m) {
    MeshGpu& g = meshes_[m.get()];
    // The address alone proves nothing, as a new mesh can be allocated where a freed one was. The
    // weak reference must still lead to this very mesh, and its version must match the upload.
    if (g.buffers.vao && g.version == m->version && g.source.lock() == m) return &g;
    std::vector<float> data;
    std::vector<std::uint32_t> idx;
    // Packed with the identity because the model matrix is applied when drawing. Items keep
    // pointers to these buffers until the draw is over, so adding a mesh to the cache must not
    // move the others.
    gl::MeshBuffers::Pack(*m, glm::mat4(1), data, idx);
    g.source = m;
    g.version = m->version;
    g.buffers.upload(data, idx);
    return &g;
}

gl::Target& GLRenderer::renderTextureTarget(const std::shared_ptr<RenderTexture>& t) {
    auto& e = renderTextures_[t.get()];
    // A new texture at a freed one's address, or a changed size, needs a new picture.
    if (!e.second.fbo || e.first.lock() != t || e.second.width != t->width || e.second.height != t->height) {
        e.first = t;
        e.second.create(std::max(t->width, 1), std::max(t->height, 1));
        // Publishes the new GL name; the one held before was deleted when the picture was made
        // again.
        t->nativeHandle = e.second.color.get();
    }
    return e.second;
}

// Returns 0 for a null texture, an unknown kind, or an image whose pixels do not fill it exactly:
// 2 x 2 needs 16 bytes. Callers bind the white texture then. An upload changes the binding of the
// active unit.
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
    // A changed image reuses its GL name; glTexImage2D replaces the old storage, even at another
    // size.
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
    // Another camera may now live at a destroyed one's address. Starting from an empty picture
    // keeps it from inheriting the old content.
    if (p.camera.get() != &c) {
        p = CameraPicture{};
        p.camera = &c;
    }
    glm::vec2 px = c.pixelSize();
    // The quality scale applies to the screen only; a render texture keeps its exact size. At 0.5,
    // a 1920 x 1080 camera draws 960 x 540, and compose() stretches it back.
    float scale = c.targetTexture ? 1.0f : std::clamp(rs_.quality.resolutionScale(), 0.1f, 2.0f);
    int w = std::max(1, static_cast<int>(px.x * scale + 0.5f));
    int h = std::max(1, static_cast<int>(px.y * scale + 0.5f));
    ensureSize(p.raw, w, h);
    return p;
}

// Acts on the program in use, so glUseProgram(p) must come first. Names the program lacks are
// skipped. Callers pass 1 as the first unit, leaving unit 0 to the main texture.
void GLRenderer::setMaterialUniforms(ProgramInfo& p, const Material& m, int firstUnit) {
    int unit = firstUnit;
    for (auto& [name, v] : m.floats())
        if (GLint l = p.loc(name); l >= 0) glUniform1f(l, v);
    for (auto& [name, v] : m.colors())
        if (GLint l = p.loc(name); l >= 0) glUniform4fv(l, 1, glm::value_ptr(v));
    for (auto& [name, t] : m.textures()) {
        GLint l = p.loc(name);
        // A texture the program does not read is neither uploaded nor given a unit.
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

// Gathers the lights, turns the visible renderers into items (single objects or whole static
// groups), sorts the items and draws them. Lists that are members keep their memory between calls
// and are cleared here, so this must not be entered again while it runs.
void GLRenderer::drawRenderers(Camera& c, const std::vector<Renderer*>& seen) {
    static const Material kDefault;
    const glm::vec3 camPos = c.transform()->position();
    const RenderSettings s = rs_.settings.UnderDrawDistance(rs_.quality.drawDistance());
    const glm::mat4 viewProj = c.projectionMatrix() * c.viewMatrix();
    const int fogMode = !s.fog ? 0 : s.fogMode == FogMode::Linear ? 1 : s.fogMode == FogMode::Exponential ? 2 : 3;
    const int pixelLights = std::clamp(rs_.quality.pixelLightCount(), 0, kMaxLights);

    // Lights as the surface stage reads them: a directional light shines from beyond any range,
    // and a light that is not a spot has a cone wider than any angle.
    constexpr float kBeyondAnyRange = 1e30f, kNoCone = -2;
    std::vector<LightData>& directional = directional_;
    std::vector<LightData>& local = local_;
    directional.clear();
    local.clear();
    for (const Ref<Light>& ref : rs_.lights()) {
        const Light* l = ref.get();
        if (!l || !l->isActiveAndEnabled() || l->intensity <= 0) continue;
        glm::vec3 col = glm::vec3(l->color) * l->intensity;
        glm::vec3 fwd = l->transform()->forward();
        if (l->type == LightType::Directional) {
            // The fourth component of the position tells the kinds apart: 0 means the other three
            // are a direction towards the light, 1 means they are a point.
            directional.push_back({glm::vec4(-fwd, 0), glm::vec4(col, kBeyondAnyRange), glm::vec4(fwd, kNoCone)});
        } else {
            // Stored as the cosine of half the angle, ready to compare with a dot product: a spot
            // angle of 60 degrees gives cos 30 = 0.866.
            float cone = l->type != LightType::Spot
                             ? kNoCone
                             : std::cos(glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f));
            // The range has a floor because the strength estimate below divides by it.
            local.push_back({glm::vec4(l->transform()->position(), 1), glm::vec4(col, std::max(l->range, 1e-3f)),
                             glm::vec4(fwd, cone)});
        }
    }
    if (directional.size() > static_cast<size_t>(kMaxLights)) directional.resize(kMaxLights);
    // Directional lights take the first slots and the others share what is left, so an item's
    // total stays within kMaxLights and within the arrays filled when drawing.
    const int dirCount = static_cast<int>(directional.size()), room = kMaxLights - dirCount;
    auto reaches = [](const LightData& d, glm::vec3 centre, float radius) {
        return StaticBatches::Reaches(glm::vec3(d.pos), d.color.w, centre, radius);
    };

    batches_.refresh(rs_.renderers(), rs_.lights(), rs_.rendererVersion());
    std::vector<Item>& items = items_;
    items.clear();
    std::vector<std::pair<float, const LightData*>>& ranked = ranked_;
    // Makes an item for one renderer on its own. Nothing is added when it has no mesh, no indices
    // or no usable program.
    auto addOwn = [&](Renderer* r) {
        std::shared_ptr<const Mesh> mesh = r->drawMesh();
        if (!mesh) return;
        const Material* m = r->materials.empty() || !r->materials[0] ? &kDefault : r->materials[0].get();
        MeshGpu* g = meshFor(mesh);
        if (g->buffers.count == 0) return;
        Bounds b = r->worldBounds();
        Item it{r, nullptr, m, &g->buffers, glm::length(b.center() - camPos), false};
        // Every directional light; then the point and spot lights that reach the object, the
        // strongest first, up to the quality level's pixel light count.
        if (pixelLights > 0 && !local.empty()) {
            glm::vec3 center = b.center();
            float radius = glm::length(b.size()) * 0.5f;
            ranked.clear();
            for (const LightData& d : local) {
                if (!reaches(d, center, radius)) continue;
                // Distance to the surface of the object's sphere, negative when the light is
                // inside; the clamp then gives full strength. A white light of range 10 that is 7
                // from the centre of a sphere of radius 2 gives 5 / 10 = 0.5 and a strength of 3 *
                // 0.75 = 2.25.
                float dist = glm::length(glm::vec3(d.pos) - center) - radius;
                float rr = std::clamp(dist / d.color.w, 0.0f, 1.0f);
                float strength = (d.color.r + d.color.g + d.color.b) * (1 - rr * rr);
                // Negated so that the ascending sort puts the strongest first. The pointers lead
                // into local, which must not grow from here until the last draw.
                ranked.emplace_back(-strength, &d);
            }
            std::sort(ranked.begin(), ranked.end(), [](auto& x, auto& y) { return x.first < y.first; });
            for (size_t i = 0; i < ranked.size() && it.lightCount < pixelLights && it.lightCount < room; ++i)
                it.lights[it.lightCount++] = ranked[i].second;
        }
        it.p = program(m->shader, dirCount + it.lightCount);
        if (!it.p) return;
        // Blended only when its own program runs (a broken one falls back to opaque Standard).
        const Shader* sh = Shader::Find(m->shader);
        it.blended = sh && sh->blended() && it.p->shader == m->shader;
        items.push_back(it);
    };
    // Static renderers seen are gathered by group first.
    std::vector<StaticBatches::Batch*>& groups = groups_;
    groups.clear();
    for (Renderer* r : seen) {
        if (auto [g, k] = batches_.of(r); g) {
            // An empty seen list marks the first member met, so each group is listed once. This
            // relies on the lists being emptied again at the end of the group loop.
            if (g->seen.empty()) groups.push_back(g);
            g->seen.push_back(k);
        } else {
            addOwn(r);
        }
    }
    // A group draws the triangles of its members in view, in one call. It stands for them when
    // that draws the same pixels: each is lit by every light that reaches it (the cap not
    // reached), so lights that reach only some members add nothing to the others (they fade to
    // zero at their range). Otherwise the members seen are drawn on their own.
    std::vector<char>& reached = reachedLights_;
    rangeCounts_.clear();
    rangeOffsets_.clear();
    for (StaticBatches::Batch* g : groups) {
        // Starts as a candidate for one call; each test below can send the group back to drawing
        // its members one by one.
        bool whole = batches_.current(*g) && g->gpu.count > 0;
        Item it{nullptr, nullptr, g->key, &g->gpu, glm::length(g->bounds.center() - camPos), false};
        if (whole && pixelLights > 0 && !local.empty()) {
            reached.assign(local.size(), 0);
            for (int k : g->seen) {
                const StaticBatches::Member& m = g->members[static_cast<size_t>(k)];
                int n = 0;
                for (size_t i = 0; i < local.size(); ++i)
                    if (reaches(local[i], m.centre, m.radius)) reached[i] = 1, ++n;
                // This member alone would have to drop a light, so its own choice of the strongest
                // could differ from the group's shared list.
                if (n > pixelLights) whole = false;
            }
            for (size_t i = 0; i < local.size() && whole; ++i)
                if (reached[i]) {
                    // Two limits are in play: each member is held to pixelLights, while the lights
                    // of all members together have to fit in room. With pixelLights 2, members
                    // reached by lights A, B and C, D need four free slots.
                    if (it.lightCount == room)
                        whole = false;
                    else
                        it.lights[it.lightCount++] = &local[i];
                }
        }
        if (whole) {
            it.p = program(g->key->shader, dirCount + it.lightCount);
            whole = it.p != nullptr;
        }
        // With every member in view ranges stays 0 and the whole buffer is drawn; otherwise each
        // member seen adds one range.
        if (whole && g->seen.size() < g->members.size()) {
            // An index and not a pointer, because the vectors can still grow and move while later
            // groups add their ranges.
            it.firstRange = static_cast<int>(rangeCounts_.size());
            for (int k : g->seen) {
                const StaticBatches::Member& m = g->members[static_cast<size_t>(k)];
                rangeCounts_.push_back(m.count);
                // GL takes the offset in bytes, passed as a pointer. Indices have 4 bytes, so a
                // member starting at index 300 has offset 1200.
                rangeOffsets_.push_back(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(m.first) * 4));
                it.triangles += m.count / 3;
            }
            it.ranges = static_cast<int>(g->seen.size());
        }
        if (whole) {
            items.push_back(it);
        } else {
            for (int k : g->seen) addOwn(g->members[static_cast<size_t>(k)].renderer.get());
        }
        g->seen.clear();
    }
    // Opaque first, front to back so the depth test rejects hidden pixels before they are shaded
    // (what costs most in a software renderer), in steps of kDepthStep metres within which the
    // draws are sorted by program and material to spare state changes; then the blended ones far
    // to near.
    constexpr float kDepthStep = 2;
    // Distances 2.1 and 3.9 both fall in step 1 and are ordered by program and material; 4.2 is in
    // step 2 and comes later. Comparing the addresses of programs and materials has no meaning
    // beyond bringing equal ones together.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.blended != b.blended) return !a.blended;
        if (a.blended) return a.dist > b.dist;
        const int sa = static_cast<int>(a.dist / kDepthStep), sb = static_cast<int>(b.dist / kDepthStep);
        if (sa != sb) return sa < sb;
        if (a.p != b.p) return a.p < b.p;
        if (a.m != b.m) return a.m < b.m;
        return a.dist < b.dist;
    });

    ProgramInfo* current = nullptr;
    glm::vec4 lp[kMaxLights], lc[kMaxLights], ld[kMaxLights];
    // The directional lights fill the front of the arrays once; each item writes its own lights
    // behind them.
    for (int i = 0; i < dirCount; ++i) {
        lp[i] = directional[i].pos;
        lc[i] = directional[i].color;
        ld[i] = directional[i].dir;
    }
    bool blending = false;
    const Material* lastMaterial = nullptr;
    ProgramInfo* materialProgram = nullptr;
    // Sets the fields every material has, binds the main texture to unit 0, then passes on the
    // named values from unit 1 upwards.
    auto setMaterial = [&](const Material& m) {
        glUniform4fv(current->at.color, 1, glm::value_ptr(m.color));
        glUniform3fv(current->at.emission, 1, glm::value_ptr(m.emission));
        glUniform4f(current->at.mainTexST, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                    m.mainTextureOffset.y);
        glActiveTexture(GL_TEXTURE0);
        GLuint tex = textureFor(m.mainTexture);
        glBindTexture(GL_TEXTURE_2D, tex ? tex : white_.get());
        setMaterialUniforms(*current, m, 1);
    };
    static const glm::mat4 kIdentity(1);
    static const glm::mat3 kIdentity3(1);
    for (const Item& it : items) {
        // Blended items are sorted last, so the switch happens once. They are still tested against
        // the depth of opaque ones but do not write their own, so they do not hide each other.
        if (it.blended && !blending) {
            blending = true;
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        // Values that are the same for the whole camera. Uniforms are stored in each program, so
        // they are sent again whenever the program changes.
        if (it.p != current) {
            current = it.p;
            glUseProgram(current->program.get());
            glUniformMatrix4fv(current->at.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
            glUniform3fv(current->at.ambient, 1, glm::value_ptr(glm::vec3(s.ambientLight)));
            glUniform1i(current->at.fogMode, fogMode);
            glUniform3fv(current->at.fogColor, 1, glm::value_ptr(glm::vec3(s.fogColor)));
            glUniform3f(current->at.fogParams, s.fogStartDistance, s.fogEndDistance, s.fogDensity);
            glUniform3fv(current->at.cameraPos, 1, glm::value_ptr(camPos));
            glUniform1f(current->at.time, static_cast<float>(rs_.world().time().time));
            glUniform1i(current->at.mainTex, 0);
        }
        // A group's vertices are already in the world.
        if (it.r) {
            const glm::mat4& model = it.r->transform()->localToWorldMatrix();
            glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
            glUniformMatrix4fv(current->at.model, 1, GL_FALSE, glm::value_ptr(model));
            glUniformMatrix3fv(current->at.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
        } else {
            glUniformMatrix4fv(current->at.model, 1, GL_FALSE, glm::value_ptr(kIdentity));
            glUniformMatrix3fv(current->at.normalMatrix, 1, GL_FALSE, glm::value_ptr(kIdentity3));
        }
        const int n = dirCount + it.lightCount;
        for (int i = 0; i < it.lightCount; ++i) {
            lp[dirCount + i] = it.lights[i]->pos;
            lc[dirCount + i] = it.lights[i]->color;
            ld[dirCount + i] = it.lights[i]->dir;
        }
        // Equals the count the program was requested with, unless program() fell back.
        glUniform1i(current->at.lightCount, n);
        if (n > 0) {
            glUniform4fv(current->at.lightPos, n, glm::value_ptr(lp[0]));
            glUniform4fv(current->at.lightColor, n, glm::value_ptr(lc[0]));
            glUniform4fv(current->at.lightDir, n, glm::value_ptr(ld[0]));
        }

        // Draws in a row with one material set its uniforms once.
        if (it.m != lastMaterial || it.p != materialProgram) {
            lastMaterial = it.m;
            materialProgram = it.p;
            setMaterial(*it.m);
        }

        glBindVertexArray(it.mesh->vao.get());
        if (it.ranges == 0) {
            glDrawElements(GL_TRIANGLES, it.mesh->count, GL_UNSIGNED_INT, nullptr);
            counted(it.mesh->count / 3);
        } else {
            glMultiDrawElements(GL_TRIANGLES, &rangeCounts_[static_cast<size_t>(it.firstRange)], GL_UNSIGNED_INT,
                                &rangeOffsets_[static_cast<size_t>(it.firstRange)], it.ranges);
            counted(it.triangles);
        }
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // glClear respects the depth mask, so leaving it off would keep the next picture's depth from
    // being cleared.
    glDepthMask(GL_TRUE);
}

// With ClearFlags::Nothing neither branch runs, so both the colour and the depth of the last
// picture stay and new objects are still hidden by the old ones.
void GLRenderer::drawCamera(Camera& c, gl::Target& into, const std::vector<Renderer*>& seen) {
    into.bind();
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    if (c.clearFlags == ClearFlags::Color) {
        glm::vec4 bg = c.backgroundColor;
        // Alpha is 1 whatever the background colour says, because compose() treats a clearing
        // camera's picture as opaque.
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
    into.drawn = true;
}

// Runs p over the bound target with src on texture unit 0. The caller has bound the target and set
// viewport, blending and the program's own uniforms. src must not belong to that target, since
// reading a texture while drawing into it is undefined in GL.
void GLRenderer::screenPass(ProgramInfo& p, GLuint src, int srcW, int srcH) {
    glUseProgram(p.program.get());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, src);
    glUniform1i(p.loc("_MainTex"), 0);
    glUniform4f(p.loc("_MainTex_TexelSize"), 1.0f / srcW, 1.0f / srcH, static_cast<float>(srcW),
                static_cast<float>(srcH));
    glUniform1f(p.loc("_Time"), static_cast<float>(rs_.world().time().time));
    glBindVertexArray(emptyVao_.get());
    // One triangle from the vertex number alone, with no buffer behind it.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    counted(1);
    glBindVertexArray(0);
}

// Places src in the part of dst that rect names. A rect of (0.5, 0, 0.5, 1) on a 1920 x 1080
// target gives x = 960 and w = 960 at full height. The picture is stretched to fit when the sizes
// differ.
void GLRenderer::compose(const gl::Target& src, gl::Target& dst, const glm::vec4& rect, bool opaque) {
    int x = static_cast<int>(rect.x * dst.width + 0.5f), y = static_cast<int>(rect.y * dst.height + 0.5f);
    int w = static_cast<int>(rect.z * dst.width + 0.5f), h = static_cast<int>(rect.w * dst.height + 0.5f);
    // An opaque picture of the destination's size over all of it is a copy of the pixels, which
    // the software renderer makes without shading a pass over the screen.
    if (opaque && x == 0 && y == 0 && w == dst.width && h == dst.height && src.width == w && src.height == h) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, src.fbo.get());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dst.fbo.get());
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // The split read and draw bindings are joined again, leaving dst bound as the slower path
        // does.
        glBindFramebuffer(GL_FRAMEBUFFER, dst.fbo.get());
        dst.drawn = true;
        return;
    }
    ProgramInfo* blit = program("Hidden/Blit");
    if (!blit) return;
    glBindFramebuffer(GL_FRAMEBUFFER, dst.fbo.get());
    // Comes after the bind and replaces the full viewport, limiting the pass to the camera's rect.
    glViewport(x, y, std::max(w, 1), std::max(h, 1));
    glDisable(GL_DEPTH_TEST);
    if (opaque) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        // Colour is mixed by the picture's alpha. Alpha itself uses ONE, so it builds up instead
        // of being multiplied by itself: 0.5 over 0 stays 0.5 and does not become 0.25.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    screenPass(*blit, src.color.get(), dst.width, dst.height);
    glDisable(GL_BLEND);
    dst.drawn = true;
}

// Chains the effects, each reading the result of the one before. On return pic.out holds the final
// picture, or has no framebuffer when no effect ran, which tells callers to use pic.raw.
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
        // Alternates so that no effect reads its own target: the first goes from raw to out, the
        // second from out to tmp, the third from tmp to out.
        gl::Target& dst = any && src == pic.out.color.get() ? pic.tmp : pic.out;
        ensureSize(dst, w, h);
        dst.bind();
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glUseProgram(p->program.get());
        // Units from 1 up, as screenPass puts the source on unit 0.
        setMaterialUniforms(*p, *e->material, 1);
        glUniform4fv(p->loc("_Color"), 1, glm::value_ptr(e->material->color));
        screenPass(*p, src, w, h);
        src = dst.color.get();
        any = true;
    }
    // After an even number of effects the result is in tmp; swapping the owners moves it to out
    // without copying pixels.
    if (any && src != pic.out.color.get()) std::swap(pic.out, pic.tmp);
    // Also drops the result of an earlier frame, which would otherwise still be shown after the
    // last effect is switched off.
    if (!any) pic.out = gl::Target{};
}

// Any enabled effect counts, even one whose material turns out unusable; the answer then costs a
// needless draw, not a missing one.
bool GLRenderer::hasPostEffects(Camera& c) {
    if (!rs_.quality.postEffects()) return false;
    for (PostEffect* e : c.object()->GetComponents<PostEffect>())
        if (e->isActiveAndEnabled()) return true;
    return false;
}

void GLRenderer::postRender(Camera& c) {
    for (auto& comp : c.object()->components())
        if (comp->alive() && comp->isActiveAndEnabled()) comp->OnPostRender();
}

// OnPostRender runs between the drawing and the effects. A camera with a target texture is
// composed into it here; one for the screen is left to renderFrame.
void GLRenderer::renderCamera(Camera& c, const std::vector<Renderer*>& seen) {
    CameraPicture& pic = pictureFor(c);
    drawCamera(c, pic.raw, seen);
    postRender(c);
    // OnPostRender may have destroyed the camera's object; the picture stays valid.
    postEffects(c, pic);
    if (c.targetTexture) {
        gl::Target& t = renderTextureTarget(c.targetTexture);
        // Only a camera that clears to a colour counts as opaque. Others are blended over what the
        // texture holds.
        compose(pic.out.fbo ? pic.out : pic.raw, t, c.rect, c.clearFlags == ClearFlags::Color);
        ++c.targetTexture->version;
    }
}

void GLRenderer::postVolumes() {
    if (!rs_.quality.postEffects()) return;
    // The neutral values, which leave the picture as it is. Volumes add their weighted distance
    // from neutral, so their order does not matter: a saturation of 0 at weight 0.5 gives 1 - 0.5
    // = 0.5, and a second one like it brings it to 0.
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
        // Tints multiply instead of adding; the weight fades each one towards white, which has no
        // effect.
        tint *= glm::mix(glm::vec3(1), glm::vec3(v->tint), w);
    }
    if (!any) return;
    ProgramInfo* p = program("Hidden/PostVolume");
    if (!p) return;
    ensureSize(screenTmp_, screen_.width, screen_.height);
    screenTmp_.bind();
    glDisable(GL_BLEND);
    glUseProgram(p->program.get());
    // Several volumes can add up past the useful range, so the totals are limited here and not one
    // by one.
    glUniform1f(p->loc("_Saturation"), std::max(sat, 0.0f));
    glUniform1f(p->loc("_Contrast"), std::max(con, 0.0f));
    glUniform1f(p->loc("_Exposure"), exp);
    glUniform4f(p->loc("_Tint"), tint.r, tint.g, tint.b, 1);
    glUniform1f(p->loc("_Vignette"), std::clamp(vig, 0.0f, 1.0f));
    glUniform1f(p->loc("_Aberration"), std::clamp(ab, 0.0f, 1.0f));
    screenPass(*p, screen_.color.get(), screen_.width, screen_.height);
    // The pass cannot write to the picture it reads, so it writes to the spare one and the two
    // trade places. screen_ is again the finished picture.
    std::swap(screen_, screenTmp_);
}

// seen[i] lists the renderers for cams[i], so both lists must have the same length and order.
// Cameras are composed in the order given, later ones over earlier ones.
void GLRenderer::renderFrame(const std::vector<Camera*>& cams, const std::vector<std::vector<Renderer*>>& seen) {
    stats = FrameStats{};
    const DisplaySettings& d = rs_.display;
    ensureSize(screen_, std::max(d.width, 1), std::max(d.height, 1));
    // A clearing camera over the whole screen replaces every pixel: no need to clear first.
    bool covered = false;
    for (Camera* c : cams) {
        if (c->targetTexture) continue;
        // Only the first camera that draws to the screen is looked at, as it lies beneath the
        // others.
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
        Camera& c = *cams[i];
        // Scripts run during renderCamera and may destroy the camera. The reference notices, and
        // the camera is not touched again until it has been checked.
        Ref<Camera> keep(cams[i]);
        // A camera over the others that clears only depth and sees nothing leaves the screen as it
        // is: neither its picture nor its composition is needed.
        if (!c.targetTexture && seen[i].empty() && c.clearFlags == ClearFlags::Depth && !hasPostEffects(c)) {
            // The callback still runs, so scripts do not notice that the drawing was skipped.
            postRender(c);
            continue;
        }
        renderCamera(c, seen[i]);
        if (!keep || cams[i]->targetTexture) continue;
        CameraPicture& pic = pictures_[cams[i]];
        // A clearing camera's picture is opaque in its rect: copied, not blended.
        compose(pic.out.fbo ? pic.out : pic.raw, screen_, cams[i]->rect, cams[i]->clearFlags == ClearFlags::Color);
    }
    // Volumes come before the interface, so their grading, vignette and aberration do not touch
    // it.
    postVolumes();
    DrawInterface(*this, rs_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (++frames_ % 120 == 0) prune();
}

// Drops entries whose object is gone; their owners delete the GL objects. The caches hold weak
// references and so do not keep anything alive. Waiting up to 120 frames costs memory, not
// correctness, since lookups check the reference themselves.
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
// Gives null for a picture that was not made yet. Rows come from the bottom up, as GL stores them.
// The image's constructor must size pixels to width * height * 4, because glReadPixels writes that
// many bytes.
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
    // Found by address, then confirmed through the weak reference, so the picture of a freed
    // texture is not returned for a new one in its place.
    return it == renderTextures_.end() || it->second.first.lock().get() != &t ? nullptr : readTarget(it->second.second);
}

// Stretches the screen picture over the window without keeping its proportions. Equal sizes use
// nearest, which copies pixels exactly. Before the first frame, or for a window of no size, it
// does nothing.
void GLRenderer::present(int w, int h) {
    if (!screen_.fbo || w <= 0 || h <= 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_.fbo.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, screen_.width, screen_.height, 0, 0, w, h, GL_COLOR_BUFFER_BIT,
                      screen_.width == w && screen_.height == h ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace eng

// The GL 3.3 drawing behind RenderSystem (module-private): GPU copies of meshes and textures,
// compiled shaders, per-camera pictures, composition onto the screen picture.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/render/GLObjects.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StaticBatches.h"

namespace eng {

class Camera;
class Renderer;

class GLRenderer {
public:
    explicit GLRenderer(RenderSystem& rs);
    ~GLRenderer();

    // Draws the cameras (each with the renderers it sees) and composes the screen picture.
    void renderFrame(const std::vector<Camera*>& cams, const std::vector<std::vector<Renderer*>>& seen);
    // One camera into its picture and its target texture (Camera::Render).
    void renderCamera(Camera& c, const std::vector<Renderer*>& seen);
    std::shared_ptr<Texture2D> readScreen();
    std::shared_ptr<Texture2D> readTexture(const RenderTexture& t);
    void present(int w, int h);

    // Counted since the start of the last renderFrame (a camera drawn on demand adds to it).
    FrameStats stats;
    void counted(long long triangles) {
        ++stats.drawCalls;
        stats.triangles += triangles;
    }

    // ---- for the interface drawing --------------------------------------------------------
    struct ProgramInfo {
        gl::Program program;
        std::string shader;  // the shader it was compiled from
        unsigned version = 0;
        std::unordered_map<std::string, GLint> uniforms;
        GLint loc(const std::string& name);
        // The surface stage's own uniforms, looked up once per compile (set for every draw).
        struct SurfaceLocations {
            GLint viewProj, ambient, fogMode, fogColor, fogParams, cameraPos, time, mainTex, model, normalMatrix,
                lightCount, lightPos, lightColor, lightDir, color, emission, mainTexST;
        } at{};
    };
    // 0 when the texture cannot be shown (the white texture is used instead).
    GLuint textureFor(const std::shared_ptr<Texture>& t);
    GLuint whiteTexture() const { return white_.get(); }
    gl::Target& screen() { return screen_; }
    // GL state of the interface drawing, owned here so it goes with the context.
    struct InterfaceState {
        virtual ~InterfaceState() = default;
    };
    std::unique_ptr<InterfaceState> interface;
    // Compiles (once) a program from GLSL sources; throws std::runtime_error with the log.
    static gl::Program Compile(const std::string& vertex, const std::string& fragment, const std::string& name);

private:
    struct MeshGpu {
        std::weak_ptr<const Mesh> source;
        unsigned version = 0;
        gl::MeshBuffers buffers;
    };
    struct CameraPicture {
        Ref<Camera> camera;
        gl::Target raw, out, tmp;
    };
    struct PictureGpu {
        std::weak_ptr<Texture> source;
        unsigned version = 0;
        gl::Texture tex;
    };

    // The program of a shader; a surface shader's is compiled for the given count of lights
    // (directional ones included). A shader that is unknown or does not compile gives Standard's.
    ProgramInfo* program(const std::string& shaderName, int lights = 0);
    MeshGpu* meshFor(const std::shared_ptr<const Mesh>& m);
    CameraPicture& pictureFor(Camera& c);
    gl::Target& renderTextureTarget(const std::shared_ptr<RenderTexture>& t);
    void drawCamera(Camera& c, gl::Target& into, const std::vector<Renderer*>& seen);
    // Whether the camera's picture goes through screen passes of its own.
    bool hasPostEffects(Camera& c);
    void postRender(Camera& c);
    void drawRenderers(Camera& c, const std::vector<Renderer*>& seen);
    void setMaterialUniforms(ProgramInfo& p, const Material& m, int firstUnit);
    // Draws src into the bound framebuffer's viewport through a screen program.
    void screenPass(ProgramInfo& p, GLuint src, int srcW, int srcH);
    void compose(const gl::Target& src, gl::Target& dst, const glm::vec4& rect, bool opaque);
    void postEffects(Camera& c, CameraPicture& pic);
    void postVolumes();
    void prune();

    static constexpr int kMaxLights = 8;  // lights on one object
    // A light as the surface stage reads it (see kSurfaceHeader).
    struct LightData {
        glm::vec4 pos, color, dir;
    };
    // One draw: a renderer of its own, or a group of static ones (r null) with the point and spot
    // lights that reach its members.
    struct Item {
        Renderer* r;
        ProgramInfo* p;
        const Material* m;
        const gl::MeshBuffers* mesh;
        float dist;
        bool blended;
        int lightCount = 0;
        const LightData* lights[kMaxLights] = {};
        // A group with members out of view draws the index ranges of those in view (ranges of
        // them from firstRange in rangeCounts_ / rangeOffsets_); 0: the whole mesh.
        int firstRange = 0, ranges = 0;
        long long triangles = 0;
    };

    RenderSystem& rs_;
    StaticBatches batches_;
    // Storage of drawRenderers, kept between frames.
    std::vector<Item> items_;
    std::vector<StaticBatches::Batch*> groups_;
    std::vector<LightData> directional_, local_;
    std::vector<std::pair<float, const LightData*>> ranked_;
    std::vector<char> reachedLights_;
    std::vector<GLsizei> rangeCounts_;
    std::vector<const void*> rangeOffsets_;
    gl::Texture white_;
    gl::VertexArray emptyVao_;
    gl::Target screen_, screenTmp_;
    std::map<std::string, std::array<ProgramInfo, kMaxLights + 1>> programs_;  // by count of lights
    std::map<const Mesh*, MeshGpu> meshes_;
    std::map<const Camera*, CameraPicture> pictures_;
    std::map<const RenderTexture*, std::pair<std::weak_ptr<RenderTexture>, gl::Target>> renderTextures_;
    std::map<const Texture2D*, PictureGpu> pictureTextures_;
    std::map<std::string, bool> badShaders_;  // unknown names, reported once
    std::map<std::string, unsigned> failed_;  // shader versions that did not compile
    long long frames_ = 0;
};

// Draws the canvases onto the screen picture (UiDraw.cpp).
void DrawInterface(GLRenderer& gl, RenderSystem& rs);

}  // namespace eng

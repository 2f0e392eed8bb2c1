// The GL 3.3 drawing behind RenderSystem (module-private): GPU copies of meshes and textures,
// compiled shaders, per-camera pictures, composition onto the screen picture.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/render/GLObjects.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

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
        unsigned version = 0;
        std::unordered_map<std::string, GLint> uniforms;
        GLint loc(const std::string& name);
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
        gl::VertexArray vao;
        gl::Buffer vbo, ebo;
        GLsizei count = 0;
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

    ProgramInfo* program(const std::string& shaderName);
    MeshGpu* meshFor(const std::shared_ptr<const Mesh>& m);
    CameraPicture& pictureFor(Camera& c);
    gl::Target& renderTextureTarget(const std::shared_ptr<RenderTexture>& t);
    void drawCamera(Camera& c, CameraPicture& pic, const std::vector<Renderer*>& seen);
    void drawRenderers(Camera& c, const std::vector<Renderer*>& seen);
    void setMaterialUniforms(ProgramInfo& p, const Material& m, int firstUnit);
    // Draws src into the bound framebuffer's viewport through a screen program.
    void screenPass(ProgramInfo& p, GLuint src, int srcW, int srcH);
    void compose(GLuint src, gl::Target& dst, const glm::vec4& rect, bool opaque);
    void postEffects(Camera& c, CameraPicture& pic);
    void postVolumes();
    void prune();

    RenderSystem& rs_;
    gl::Texture white_;
    gl::VertexArray emptyVao_;
    gl::Target screen_, screenTmp_;
    std::map<std::string, ProgramInfo> programs_;
    std::map<const Mesh*, MeshGpu> meshes_;
    std::map<const Camera*, CameraPicture> pictures_;
    std::map<const RenderTexture*, std::pair<std::weak_ptr<RenderTexture>, gl::Target>> renderTextures_;
    std::map<const Texture2D*, PictureGpu> pictureTextures_;
    std::map<std::string, bool> badShaders_;
    long long frames_ = 0;
};

// Draws the canvases onto the screen picture (UiDraw.cpp).
void DrawInterface(GLRenderer& gl, RenderSystem& rs);

}  // namespace eng

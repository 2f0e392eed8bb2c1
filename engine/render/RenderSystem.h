// The renderer: a system of the render stage (7). Each frame it
//   1. judges which renderers each enabled camera sees (frustum and drawn-layer mask) and calls
//      OnBecameVisible / OnBecameInvisible on their objects — also headless;
//   2. with a GL context (a window, or a test context): draws every enabled camera in ascending
//      depth into its own picture, runs the camera object's PostEffects and OnPostRender hooks,
//      copies the result to targetTexture or composes it onto the screen in its rect, applies the
//      PostVolumes, then draws the canvases in sort order;
//   3. writes a requested screenshot.
// Forward shading, no shadows; static renderers drawn merged (StaticBatches.h); budget on
// llvmpipe: see bench/render_bench.cpp.
//
// Fog, ambient light, quality level and display settings live here (RenderSystem::of(world)),
// and the scene file's "settings" object sets the fog when a scene is built:
//   "settings": {"fog": true, "fogMode": "Linear"|"Exponential"|"ExponentialSquared",
//                "fogColor": "#808080", "fogStartDistance": 0, "fogEndDistance": 300,
//                "fogDensity": 0.01, "ambientLight": "#333333"}
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathCodecs.h"
#include "engine/core/Project.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/Texture.h"

namespace eng {

class Camera;
class Light;
class Renderer;
class GLRenderer;
class GLWindow;

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogStartDistance = 0, fogEndDistance = 300;  // metres, linear fog
    float fogDensity = 0.01f;                          // per metre, exponential fog
    Color ambientLight{0.21f, 0.23f, 0.26f, 1};

    // Reads the keys above from a scene file's "settings" object (other keys are left alone);
    // throws ContentError "<file>: settings.<key>: ...".
    void Apply(const json& settings, const std::string& file);
    // The fog as drawn under a draw distance (0: none): linear fog that would end farther away
    // ends there, its start pulled in by the same factor, so what is not drawn is fogged out.
    RenderSettings UnderDrawDistance(float drawDistance) const;
};

// Frame rate, vertical sync and the quality level follow eng::Application (set them there);
// the screen size is reported to it.
struct DisplaySettings {
    int width = 1280, height = 720;  // screen pixels (the window's drawable size when there is one)
    int targetFrameRate = -1;        // frames per second; <= 0: as fast as possible
    int vSyncCount = 1;              // 0: off; 1: wait for each display refresh
    bool fullScreen = false;
    // The left mouse button acts as finger 0 instead of as a button (for the touch interface on
    // desktop). Starts from
    // the project setting "mouseAsTouch" ("true"/"false").
    bool mouseAsTouch = false;
};

// The project's quality levels (content/project.json "quality"); a project without levels has
// one level "Default".
class QualitySettings {
public:
    explicit QualitySettings(const Project& p);
    int level() const { return level_; }
    // Out-of-range levels are clamped, with a warning. applyExpensiveChanges is accepted for the
    // callers' sake: every change here is cheap and applies from the next frame.
    void SetLevel(int level, bool applyExpensiveChanges = true);
    int levelCount() const { return static_cast<int>(levels_.size()); }
    std::vector<std::string> names() const;
    const QualityLevel& current() const { return levels_[level_]; }
    float resolutionScale() const { return current().resolutionScale; }
    int pixelLightCount() const { return current().pixelLights; }
    float drawDistance() const { return current().drawDistance; }
    bool postEffects() const { return current().postEffects; }

private:
    std::vector<QualityLevel> levels_;
    int level_ = 0;
};

// What a rendered frame asked of GL: its draw calls and their triangles (the cameras' surfaces, the
// screen passes and the interface together).
struct FrameStats {
    int drawCalls = 0;
    long long triangles = 0;
};

class RenderSystem : public System {
public:
    explicit RenderSystem(World& w);
    ~RenderSystem() override;

    static RenderSystem& of(World& w) { return w.system<RenderSystem>(); }

    RenderSettings settings;
    DisplaySettings display;
    QualitySettings quality;

    SystemOrder order() const override { return SystemOrder::Render; }
    void render() override;
    void sceneLoaded(const std::string& file) override;

    // ---- GL ------------------------------------------------------------------------------
    // Starts drawing with the GL 3.3 core context that is current now; it must stay current and
    // alive until DetachGL (or the world's end). Returns false (logged) if the context lacks
    // what is needed.
    bool AttachGL();
    void DetachGL();
    bool hasGL() const { return gl_ != nullptr; }
    // The last rendered frame's counts; zero without GL.
    FrameStats frameStats() const;
    // The last composed screen picture; null without GL.
    std::shared_ptr<Texture2D> ReadScreen();
    // Null without GL or for a texture never drawn into.
    std::shared_ptr<Texture2D> ReadTexture(const RenderTexture& t);
    // The screen size in pixels, for the cameras and the interface layout.
    void SetScreenSize(int width, int height);
    // Copies the composed screen to the current default framebuffer of this size (the window).
    void Present(int drawableWidth, int drawableHeight);
    // Writes the next composed frame to a PNG (logged on failure: a screenshot never stops a run).
    // Without a window (headless runs) the renderer draws into an offscreen GL context for it,
    // from the first frame when the run was started with --screenshot.
    void RequestScreenshot(const std::string& path);

    // ---- used by the components ------------------------------------------------------------
    void add(Camera* c);
    void remove(Camera* c);
    void add(Light* l);
    void remove(Light* l);
    void add(Renderer* r);
    void remove(Renderer* r);
    void renderNow(Camera& c);
    const std::vector<Ref<Light>>& lights() const { return lights_; }
    const std::vector<Ref<Renderer>>& renderers() const { return renderers_; }
    // Bumped whenever a renderer is switched on or off.
    unsigned long long rendererVersion() const { return rendererVersion_; }
    const std::vector<Ref<Camera>>& cameras() const { return cameras_; }  // as registered
    // Enabled cameras in draw order (ascending depth, then registration order).
    std::vector<Camera*> camerasInOrder();
    void camerasInOrder(std::vector<Camera*>& out);  // into out, its storage reused
    // The enabled renderers c draws: in its frustum, on its layers and, under a quality level
    // with a draw distance, no farther from it than that.
    std::vector<Renderer*> SeenBy(Camera& c) const;
    void SeenBy(Camera& c, std::vector<Renderer*>& out) const;  // into out, its storage reused
    World& world() { return world_; }

private:
    void takeScreenshots();
    void openOffscreen();

    World& world_;
    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<Light>> lights_;
    std::vector<Ref<Renderer>> renderers_;
    std::vector<Ref<Renderer>> visible_;
    unsigned long long rendererVersion_ = 0;
    // Storage of render()'s lists, kept between frames.
    std::vector<Camera*> frameCameras_;
    std::vector<std::vector<Renderer*>> frameSeen_;
    std::vector<Renderer*> frameVisible_;
    std::vector<Ref<Renderer>> frameLeft_, frameEntered_;
    std::unique_ptr<GLWindow> offscreen_;  // declared before gl_: GL objects go first
    bool offscreenTried_ = false;
    std::unique_ptr<GLRenderer> gl_;
    std::vector<std::string> screenshots_;
    bool launchShotDone_ = false;
    bool warnedNoGL_ = false;
};

}  // namespace eng

/*
 * Runs the drawing side of a frame: it holds the enabled cameras, lights and renderers, works out
 * what each camera sees, tells components when their visibility changes, and passes the lists to
 * the GL renderer. GL is optional; without it culling and callbacks still run and drawing is
 * skipped. Within render() the order matters: settings are synchronised, views are culled,
 * callbacks run, the frame is drawn, and screenshots then read the result. An offscreen context is
 * opened only when a screenshot is wanted and no renderer is attached.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/app/Runner.h"
#include "engine/core/ComponentHandles.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Pixels.h"
#include "engine/render/Window.h"
#include "engine/services/Application.h"
#include "engine/ui/UISystem.h"

namespace eng {

ENG_ENUM(FogMode, "Linear", "Exponential", "ExponentialSquared");

// Keys that are absent leave their members alone, which is why sceneLoaded resets to defaults
// first. A bad value throws, and the members read before it keep their new values.
void RenderSettings::Apply(const json& s, const std::string& file) {
    if (!s.is_object()) return;
    LoadContext ctx;
    ctx.file = file;
    auto read = [&](const char* key, auto& member) {
        if (!s.contains(key)) return;
        ctx.field = std::string("settings.") + key;
        // decltype gives a reference type for the member; decay_t strips it so that the codec of
        // the plain value type is chosen.
        Codec<std::decay_t<decltype(member)>>::read(member, s[key], ctx);
    };
    read("fog", fog);
    read("fogMode", fogMode);
    read("fogColor", fogColor);
    read("fogStartDistance", fogStartDistance);
    read("fogEndDistance", fogEndDistance);
    read("fogDensity", fogDensity);
    read("ambientLight", ambientLight);
    if (fogDensity < 0) {
        ctx.field = "settings.fogDensity";
        ctx.fail("cannot be negative");
    }
}

QualitySettings::QualitySettings(const Project& p) : levels_(p.quality), level_(p.defaultQuality) {
    // At least one level must exist, or the clamp below would have an upper bound of -1. With
    // three levels, a project default of 7 becomes 2.
    if (levels_.empty()) levels_.push_back(QualityLevel{"Default", 1.0f, 4});
    level_ = std::clamp(level_, 0, levelCount() - 1);
}

// The second argument is ignored. With three levels, 5 selects level 2 and -1 selects level 0.
void QualitySettings::SetLevel(int level, bool) {
    if (level < 0 || level >= levelCount()) {
        Log::Warn("quality level ", level, " does not exist (0..", levelCount() - 1, "); using the nearest");
        level = std::clamp(level, 0, levelCount() - 1);
    }
    level_ = level;
}

std::vector<std::string> QualitySettings::names() const {
    std::vector<std::string> out;
    for (auto& l : levels_) out.push_back(l.name);
    return out;
}

RenderSystem::RenderSystem(World& w) : quality(w.project()), world_(w) {
    display.width = static_cast<int>(w.system<UISystem>().screenSize().x);
    display.height = static_cast<int>(w.system<UISystem>().screenSize().y);
    display.mouseAsTouch = w.project().setting("mouseAsTouch", "false") == "true";
    try {
        // Bad settings in the scene are logged and do not stop the system from being built.
        settings.Apply(w.sceneSettings(), w.activeScene().file);
    } catch (const ContentError& e) {
        Log::Error(e.what());
    }
}

RenderSystem::~RenderSystem() {
    // GL objects must be deleted while their context is current, so the renderer goes before the
    // window that owns the context.
    if (offscreen_) offscreen_->MakeCurrent();
    gl_.reset();
}

void RenderSystem::sceneLoaded(const std::string& file) {
    // Fog and ambient light belong to the scene: a scene without settings gets the defaults.
    settings = RenderSettings{};
    settings.Apply(world_.sceneSettings(), file);
}

namespace {
template <class T>
void addRef(std::vector<Ref<T>>& v, T* p) {
    // A second registration of the same object changes nothing, so it is not drawn twice.
    for (auto& r : v)
        if (r.get() == p) return;
    v.emplace_back(p);
}
template <class T>
void removeRef(std::vector<Ref<T>>& v, T* p) {
    // Handles whose object is gone are swept out along with p.
    v.erase(std::remove_if(v.begin(), v.end(), [p](const Ref<T>& r) { return !r || r.get() == p; }), v.end());
}

struct Frustum {
    glm::vec4 planes[6];
    // Takes the six clip planes from a projection-view matrix. GLM stores columns, so the
    // transpose makes t[i] a row. The clip test -w <= x becomes row 3 + row 0 >= 0; an identity
    // matrix gives (1, 0, 0, 1), meaning x >= -1. The planes are not normalised, which is fine
    // because only the sign of the result is used.
    explicit Frustum(const glm::mat4& m) {
        glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
    }
    bool intersects(const Bounds& b) const {
        glm::vec3 c = b.center(), e = b.size() * 0.5f;
        for (const glm::vec4& p : planes) {
            glm::vec3 n(p);
            // How far the box reaches along the plane's normal from its centre. For the plane x >=
            // -1 and a half size of 1, a centre at -1.5 gives 0.5 and stays, while -3 gives -1 and
            // is rejected. A box just outside a corner of the view can still pass.
            float r = glm::dot(e, glm::abs(n));
            if (glm::dot(n, c) + p.w + r < 0) return false;
        }
        return true;
    }
};

}  // namespace

void RenderSystem::SeenBy(Camera& c, std::vector<Renderer*>& out) const {
    out.clear();
    if (c.cullingMask == 0) return;
    Frustum f(c.projectionMatrix() * c.viewMatrix());
    // Zero or less means no distance limit.
    const float reach = quality.drawDistance();
    const glm::vec3 eye = c.transform()->position();
    for (const Ref<Renderer>& ref : renderers_) {
        Renderer* r = ref.get();
        if (!r || !r->isActiveAndEnabled()) continue;
        // Layer 3 is seen when bit 3 of the mask (value 8) is set.
        if (!((c.cullingMask >> r->object()->layer()) & 1u)) continue;
        Bounds b = r->worldBounds();
        if (b.min.x > b.max.x) continue;
        // The nearest point of the box: a long wall that starts near the camera stays.
        if (reach > 0 && glm::distance(glm::clamp(eye, b.min, b.max), eye) > reach) continue;
        if (f.intersects(b)) out.push_back(r);
    }
}

std::vector<Renderer*> RenderSystem::SeenBy(Camera& c) const {
    std::vector<Renderer*> out;
    SeenBy(c, out);
    return out;
}

// Pulls linear fog in so that it is complete where objects stop being drawn. Fog from 50 to 400
// with a draw distance of 200 gives k = 0.5 and fog from 25 to 200. Other fog modes are returned
// unchanged.
RenderSettings RenderSettings::UnderDrawDistance(float drawDistance) const {
    RenderSettings s = *this;
    if (drawDistance > 0 && fog && fogMode == FogMode::Linear && fogEndDistance > drawDistance) {
        float k = drawDistance / fogEndDistance;
        s.fogStartDistance = fogStartDistance * k;
        s.fogEndDistance = drawDistance;
    }
    return s;
}

void RenderSystem::add(Camera* c) { addRef(cameras_, c); }
void RenderSystem::remove(Camera* c) { removeRef(cameras_, c); }
void RenderSystem::add(Light* l) { addRef(lights_, l); }
void RenderSystem::remove(Light* l) { removeRef(lights_, l); }
void RenderSystem::add(Renderer* r) {
    addRef(renderers_, r);
    // Moves even if the renderer was already listed, so an unchanged number means nothing was
    // added or removed in between.
    ++rendererVersion_;
}
void RenderSystem::remove(Renderer* r) {
    removeRef(renderers_, r);
    ++rendererVersion_;
}

std::vector<Camera*> RenderSystem::camerasInOrder() {
    std::vector<Camera*> out;
    camerasInOrder(out);
    return out;
}

void RenderSystem::camerasInOrder(std::vector<Camera*>& out) {
    out.clear();
    for (auto& r : cameras_)
        if (Camera* c = r.get(); c && c->isActiveAndEnabled()) out.push_back(c);
    // By depth, ties in the order they were registered; an insertion sort takes no buffer (a stable
    // sort would, every frame) and cameras are few.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t k = i; k > 0 && out[k]->depth < out[k - 1]->depth; --k) std::swap(out[k], out[k - 1]);
}

void RenderSystem::openOffscreen() {
    // One attempt is made per system, so a machine without GL does not try to open a window every
    // frame.
    if (gl_ || offscreenTried_) return;
    offscreenTried_ = true;
    GLWindow::Options o;
    o.hidden = true;
    o.width = display.width;
    o.height = display.height;
    std::string error;
    auto win = GLWindow::Open(o, &error, true);
    if (!win) {
        Log::Warn("render: no offscreen GL context for screenshots: ", error);
        return;
    }
    offscreen_ = std::move(win);
    // If the context is too old or the renderer cannot start, the window is dropped and gl_ stays
    // null.
    if (!AttachGL()) offscreen_.reset();
}

void RenderSystem::render() {
    // The application services hold the settings the game changes; the window and the
    // renderer follow them, and report the screen size back.
    if (auto* app = world_.findSystem<Application>()) {
        display.targetFrameRate = app->targetFrameRate();
        display.vSyncCount = app->vSyncCount();
        if (app->QualityLevel() != quality.level()) quality.SetLevel(app->QualityLevel());
        if (app->screenWidth() != display.width || app->screenHeight() != display.height)
            app->SetScreenSize(display.width, display.height);
    }
    // A screenshot set at launch opens the context from the first frame, even when its time is
    // still to come.
    if (!gl_ && (!screenshots_.empty() || (!launchShotDone_ && !CurrentLaunchOptions().screenshot.empty())))
        openOffscreen();
    // The frame's lists live in storage kept between frames.
    std::vector<Camera*>& cams = frameCameras_;
    camerasInOrder(cams);
    std::vector<std::vector<Renderer*>>& seen = frameSeen_;
    // seen[i] belongs to cams[i]; renderFrame gets both lists.
    seen.resize(cams.size());
    for (size_t i = 0; i < cams.size(); ++i) SeenBy(*cams[i], seen[i]);

    // Visibility changes: first the renderers that left every view, then the new ones.
    std::vector<Renderer*>& now = frameVisible_;
    now.clear();
    for (auto& list : seen)
        for (Renderer* r : list) now.push_back(r);
    // Sorting by address lets unique merge a renderer seen by several cameras and lets
    // binary_search work below: A, B and B, C become A, B, C.
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    std::vector<Ref<Renderer>>& left = frameLeft_;
    std::vector<Ref<Renderer>>& entered = frameEntered_;
    left.clear();
    entered.clear();
    // visible_ still holds the previous frame's list here, so this comparison has to come before
    // the assignment below.
    for (auto& ref : visible_)
        if (ref && !std::binary_search(now.begin(), now.end(), ref.get())) left.push_back(ref);
    for (Renderer* r : now)
        if (!r->visible_) entered.emplace_back(r);
    visible_.assign(now.begin(), now.end());
    auto notify = [](const Ref<Renderer>& ref, bool on) {
        if (!ref) return;
        // Set before the callbacks, so isVisible() already gives the new state inside them.
        ref->visible_ = on;
        for (auto& c : ComponentHandles(ref->object())) {
            // An earlier callback may have destroyed this component, so its handle is tested just
            // before use.
            if (!c) continue;
            if (on)
                c->OnBecameVisible();
            else
                c->OnBecameInvisible();
        }
    };
    for (auto& r : left) notify(r, false);
    for (auto& r : entered) notify(r, true);
    left.clear();  // no handles kept past the frame
    entered.clear();

    if (gl_) {
        try {
            gl_->renderFrame(cams, seen);
        } catch (const std::exception& e) {
            Log::Error("render: ", e.what());
        }
    }
    takeScreenshots();
}

// Draws one camera at once with a freshly culled list. It sends no visibility callbacks and leaves
// the visible flags alone.
void RenderSystem::renderNow(Camera& c) {
    if (!gl_) return;
    try {
        gl_->renderCamera(c, SeenBy(c));
    } catch (const std::exception& e) {
        Log::Error("render: ", e.what());
    }
}

// Needs a current GL context, since it queries the version at once. On failure gl_ is null and the
// caller keeps running without drawing.
bool RenderSystem::AttachGL() {
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // 3.2 becomes 32 and is refused, 4.1 becomes 41 and passes. A query that writes nothing leaves
    // 0.0, which is refused too.
    if (major * 10 + minor < 33) {
        Log::Error("render: OpenGL ", major, ".", minor, " found; 3.3 is needed");
        return false;
    }
    try {
        gl_ = std::make_unique<GLRenderer>(*this);
    } catch (const std::exception& e) {
        Log::Error("render: ", e.what());
        gl_.reset();
        return false;
    }
    return true;
}

void RenderSystem::DetachGL() {
    gl_.reset();
    offscreen_.reset();
}

FrameStats RenderSystem::frameStats() const { return gl_ ? gl_->stats : FrameStats{}; }

std::shared_ptr<Texture2D> RenderSystem::ReadScreen() { return gl_ ? gl_->readScreen() : nullptr; }
std::shared_ptr<Texture2D> RenderSystem::ReadTexture(const RenderTexture& t) {
    return gl_ ? gl_->readTexture(t) : nullptr;
}

void RenderSystem::SetScreenSize(int width, int height) {
    // A size of 0 by 0 is kept as 1 by 1. The interface hears of it here, Application at the next
    // render().
    display.width = std::max(width, 1);
    display.height = std::max(height, 1);
    world_.system<UISystem>().setScreenSize({display.width, display.height});
}

void RenderSystem::Present(int w, int h) {
    if (gl_) gl_->present(w, h);
}

void RenderSystem::RequestScreenshot(const std::string& path) { screenshots_.push_back(path); }

void RenderSystem::takeScreenshots() {
    const LaunchOptions& opt = CurrentLaunchOptions();
    // The small margin absorbs rounding, so a shot asked for at 2 s is not put off a frame by a
    // clock just below it.
    if (!launchShotDone_ && !opt.screenshot.empty() && world_.time().realtimeSinceStartup + 1e-9 >= opt.screenshotAt) {
        launchShotDone_ = true;
        screenshots_.push_back(opt.screenshot);
    }
    if (screenshots_.empty()) return;
    if (!gl_) {
        if (!warnedNoGL_) Log::Warn("screenshot: no window or GL context, nothing is drawn; not written");
        warnedNoGL_ = true;
        // Requests are dropped so that the queue does not grow, and the warning is given once.
        screenshots_.clear();
        return;
    }
    // One read serves all the paths waiting in this frame.
    std::shared_ptr<Texture2D> img = gl_->readScreen();
    for (const std::string& path : screenshots_) {
        // Caught per path, so one that cannot be written does not stop the others.
        try {
            if (!img) throw std::runtime_error(path + ": nothing was drawn yet");
            WritePng(*img, path);
            Trace::Record("screenshot", {{"path", path}, {"width", img->width}, {"height", img->height}});
        } catch (const std::exception& e) {
            Log::Error("screenshot: ", e.what());
        }
    }
    screenshots_.clear();
}

}  // namespace eng

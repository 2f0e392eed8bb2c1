// Boxes laid out from anchors, pivots and scalers; the draw list; screen and camera math.
#include "UiFixture.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/ui/UIMath.h"

using namespace eng;

namespace {
// Checks UI geometry against numbers worked out by hand: boxes from anchors and pivots, the draw
// list, and camera projection. The fixture's element() builds a box, and a test then changes the
// screen size, scale or offsets and reads the resulting rectangle back in screen pixels.
// Rectangles are written as x, y, width, height with y growing upwards, so x and y are the lower
// left corner. The camera tests compare the point conversions with the projection matrices and
// with each other, and one of them maps screen points onto a canvas placed in front of a camera.
void expectRect(const UIRect& got, const UIRect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}
}  // namespace

class LayoutTest : public UiTest {
protected:
    // The size given is added to the span between the anchors, not used instead of it. With equal
    // anchors it is the box's whole size; with anchors {0, 0} and {1, 1}, a size of {-20, -20}
    // leaves a box 20 units smaller than its parent on each axis. The position places the pivot
    // relative to the anchors.
    RectTransform* element(SceneObject* parent, const std::string& name, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pivot,
                           glm::vec2 pos, glm::vec2 size) {
        SceneObject* o = w.CreateObject(name, parent->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = aMin;
        rt->anchorMax = aMax;
        rt->pivot = pivot;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }
};

// Both screen sizes run over the same objects, so a rectangle remembered from the first size would
// fail in the second pass.
TEST_F(LayoutTest, AnchorsAndPivotsUnderAScalerAtTwoScreenSizes) {
    SceneObject* c = canvas();
    auto* scaler = c->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {800, 600};
    scaler->matchWidthOrHeight = 1;  // follow the height
    RectTransform* stretch = element(c, "Stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    // The pivot sits 10 units in from the top right, at (790, 590) on the small screen, so the 100
    // x 50 box starts at (690, 540). At scale 1.8 the margin is 18 and the box 180 x 90, which
    // gives 1920 - 18 - 180 = 1722 and 1080 - 18 - 90 = 972.
    RectTransform* corner = element(c, "Corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
    RectTransform* centre = element(c, "Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {50, 50});
    // Anchored to its parent's bottom edge, so a width of 0 means as wide as the corner box, and
    // the strip follows that box rather than the canvas.
    RectTransform* strip = element(corner->object(), "Strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 10});

    struct Case {
        glm::vec2 screen;
        float scale;
        UIRect stretch, corner, centre, strip;
    };
    std::vector<Case> cases = {
        {{800, 600}, 1, {10, 10, 780, 580}, {690, 540, 100, 50}, {400, 300, 50, 50}, {690, 540, 100, 10}},
        {{1920, 1080}, 1.8f, {18, 18, 1884, 1044}, {1722, 972, 180, 90}, {960, 540, 90, 90}, {1722, 972, 180, 18}},
    };
    for (auto& k : cases) {
        ui().setScreenSize(k.screen);
        std::string at = std::to_string(k.screen.x) + "x" + std::to_string(k.screen.y);
        // Read straight after the size change with no frame in between, so the scale has to be up
        // to date at once. Following the height gives 1080 / 600 = 1.8; the width would give 2.4.
        EXPECT_NEAR(c->GetComponent<Canvas>()->scaleFactor(), k.scale, 1e-4f) << at;
        expectRect(stretch->screenRect(), k.stretch, "stretch " + at);
        expectRect(corner->screenRect(), k.corner, "corner " + at);
        expectRect(centre->screenRect(), k.centre, "centre " + at);
        expectRect(strip->screenRect(), k.strip, "strip " + at);
        // The canvas itself always covers the screen.
        expectRect(c->GetComponent<RectTransform>()->screenRect(), {0, 0, k.screen.x, k.screen.y}, "canvas " + at);
    }
}

TEST_F(LayoutTest, ScalerModesAndMatchBlend) {
    CanvasScaler s;
    struct Case {
        CanvasScaleMode mode;
        float constant, match;
        glm::vec2 screen;
        float want;
    };
    // The width ratio is 1920 / 800 = 2.4 and the height ratio 1080 / 600 = 1.8. A match between 0
    // and 1 blends them by ratio, not by plain average: for 1600 x 300 the ratios 2 and 0.5 cancel
    // out to 1, where an average would give 1.25.
    std::vector<Case> cases = {
        {CanvasScaleMode::ConstantPixelSize, 1.5f, 0, {1920, 1080}, 1.5f},
        {CanvasScaleMode::ScaleWithScreenSize, 1, 0, {1920, 1080}, 2.4f},
        {CanvasScaleMode::ScaleWithScreenSize, 1, 1, {1920, 1080}, 1.8f},
        {CanvasScaleMode::ScaleWithScreenSize, 1, 0.5f, {1920, 1080}, std::sqrt(2.4f * 1.8f)},
        {CanvasScaleMode::ScaleWithScreenSize, 1, 0.5f, {1600, 300}, 1.0f},  // twice as wide, half as high
        {CanvasScaleMode::ConstantPixelSize, 0, 0, {800, 600}, 1e-4f},      // never zero
    };
    s.referenceResolution = {800, 600};
    for (auto& k : cases) {
        s.uiScaleMode = k.mode;
        s.scaleFactor = k.constant;
        s.matchWidthOrHeight = k.match;
        EXPECT_NEAR(s.ScaleFor(k.screen), k.want, 1e-4f) << k.screen.x << "x" << k.screen.y << " match " << k.match;
    }
}

TEST_F(LayoutTest, TransformScaleAndRotationTurnTheBoxAroundItsPivot) {
    SceneObject* c = canvas();
    // Both anchors are at the parent's lower left corner, so the pivot lands at (200, 100) and the
    // unscaled box covers 150 to 250 across and 80 to 120 up.
    RectTransform* rt = element(c, "Box", {0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 100}, {100, 40});
    rt->transform()->setLocalScale({2, 1, 1});
    // Doubling the width around the centred pivot moves both sides out by 50, hence x from 100 to
    // 300 with the height unchanged.
    expectRect(rt->screenRect(), {100, 80, 200, 40}, "scaled");
    // The scale goes back to one first, so that the turn is measured alone.
    rt->transform()->setLocalScale({1, 1, 1});
    rt->transform()->setLocalEulerAngles({0, 0, 90});
    expectRect(rt->screenRect(), {180, 50, 40, 100}, "turned");
    // Hits follow the turned box, not its unturned bounds.
    EXPECT_TRUE(RectangleContainsScreenPoint(*rt, {200, 140}));
    // This point is inside the unturned box, which reaches x = 250, but outside the turned one,
    // which ends at 220. The point checked before it is the reverse case: inside only after the
    // turn.
    EXPECT_FALSE(RectangleContainsScreenPoint(*rt, {240, 100}));
}

TEST_F(LayoutTest, ScreenPointsMapToLocalPointsAndBack) {
    SceneObject* c = canvas();
    RectTransform* corner = element(c, "Corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
    ui().setScreenSize({800, 600});
    glm::vec2 local;
    // Local points are measured from the pivot. The pivot is at (790, 590), so the box's lower
    // left corner at (690, 540) becomes (-100, -50).
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*corner, {690, 540}, local));
    EXPECT_NEAR(local.x, -100, 1e-3f);
    EXPECT_NEAR(local.y, -50, 1e-3f);
    EXPECT_TRUE(RectangleContainsScreenPoint(*corner, {700, 550}));
    EXPECT_FALSE(RectangleContainsScreenPoint(*corner, {680, 550}));
    glm::vec3 world;
    ASSERT_TRUE(ScreenPointToWorldPointInRectangle(*corner, {700, 550}, world));
    EXPECT_EQ(world, glm::vec3(700, 550, 0));  // an overlay's world is the screen

    // Placing the pivot at a screen point (a hint icon over a world position).
    corner->setScreenPosition({123, 45});
    EXPECT_NEAR(corner->screenPosition().x, 123, 1e-3f);
    EXPECT_NEAR(corner->screenPosition().y, 45, 1e-3f);
    EXPECT_EQ(corner->anchorMin, glm::vec2(1, 1));  // anchors stay

    // A box scaled to zero has no way back from screen to local space, so the conversion must
    // return false, and not even the pivot's own screen point counts as inside.
    corner->transform()->setLocalScale(glm::vec3(0));
    EXPECT_FALSE(ScreenPointToLocalPointInRectangle(*corner, {0, 0}, local));
    EXPECT_FALSE(RectangleContainsScreenPoint(*corner, {123, 45}));
}

TEST_F(LayoutTest, OffsetsAndSizeKeepTheAnchors) {
    SceneObject* c = canvas();
    ui().setScreenSize({1000, 500});
    RectTransform* rt = element(c, "Bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 30});
    // Offsets run from the anchor points to the box's corners. On a 1000 wide screen the corners
    // are (20, 5) and (1000 - 40, 35), which makes the box 940 x 30.
    rt->setOffsetMin({20, 5});
    rt->setOffsetMax({-40, 35});
    expectRect(rt->screenRect(), {20, 5, 940, 30}, "offsets");
    // Axis 0 is the width. The anchors already span 1000 units, so reaching 500 has to come from
    // the size being negative, not from moving the anchors.
    rt->SetSizeWithCurrentAnchors(0, 500);
    EXPECT_NEAR(rt->rect().width, 500, 1e-3f);
    EXPECT_EQ(rt->anchorMax, glm::vec2(1, 0));
}

TEST_F(LayoutTest, DrawListOrdersCanvasesAndCarriesColoursAlphaShadowsAndClips) {
    SceneObject* top = canvas("Top", 10);
    SceneObject* base = canvas("Base", 0);
    SceneObject* a = box(base, "A", {0, 0}, {100, 100});
    a->GetComponent<Image>()->color = {1, 0, 0, 0.8f};
    // The group's alpha multiplies into the item's colour: 0.8 * 0.5 = 0.4. The item also keeps
    // the group's 0.5 on its own.
    a->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* sh = a->AddComponent<Shadow>();
    sh->effectDistance = {3, -3};
    sh->effectColor = {0, 0, 0, 1};
    SceneObject* popup = box(base, "Popup", {0, 0}, {50, 50});
    auto* pc = popup->AddComponent<Canvas>();
    // With its own sorting order the nested canvas leaves its parent's place in the list and
    // becomes a third layer, after both root canvases.
    pc->overrideSorting = true;
    pc->sortingOrder = 20;  // above the "Top" canvas
    box(top, "T", {0, 0}, {10, 10});
    SceneObject* masked = box(base, "Mask", {200, 200}, {50, 50});
    masked->AddComponent<RectMask2D>();
    box(masked, "Inside", {0, 0}, {500, 500});
    // The list is read directly below, without a frame, so it has to be rebuilt after the last
    // object is added.
    ui().Rebuild();
    const UIDrawList& dl = ui().drawList();
    std::vector<std::string> names;
    for (auto& it : dl.items) names.push_back(it.graphic->object()->name() + (it.isShadow ? "(shadow)" : ""));
    // Layers come in sorting order 0, 10, 20, although "Top" was made first. Within a layer,
    // parents come before children and a shadow just before its graphic. The indexes used below
    // depend on this order.
    EXPECT_EQ(names, (std::vector<std::string>{"A(shadow)", "A", "Mask", "Inside", "T", "Popup"}));
    ASSERT_EQ(dl.layers.size(), 3u);
    EXPECT_EQ(dl.layers[2].sortingOrder, 20);
    const UIDrawItem& shadow = dl.items[0];
    const UIDrawItem& main = dl.items[1];
    EXPECT_NEAR(main.color.a, 0.4f, 1e-5f);
    EXPECT_NEAR(main.groupAlpha, 0.5f, 1e-5f);
    EXPECT_NEAR(shadow.color.a, 0.4f, 1e-5f);  // uses the graphic's alpha
    EXPECT_EQ(shadow.corners[0], main.corners[0] + glm::vec2(3, -3));
    EXPECT_FALSE(shadow.raycastable);
    const UIDrawItem& inside = dl.items[3];
    EXPECT_TRUE(inside.clipped);
    // The child is 500 x 500, but its clip is the mask's own rectangle.
    expectRect(inside.clipRect, {200, 200, 50, 50}, "clip");
    EXPECT_FALSE(dl.items[2].clipped);  // the mask does not clip itself
}

TEST(CameraMath, WorldToScreenMatchesTheRendererMatricesAndRoundTrips) {
    CameraParams cam;
    cam.position = {1, 2, 3};
    // The yaw of 90 degrees makes the camera look along +x, so points with x well above 1 are in
    // front of it.
    cam.rotation = EulerToQuat({10, 90, 0});
    cam.fieldOfView = 60;
    cam.screenSize = {1280, 720};
    glm::mat4 pv = CameraProjectionMatrix(cam) * CameraViewMatrix(cam);
    std::vector<glm::vec3> points = {{11, 0, 3}, {8, 5, 1}, {20, -3, 9}, {1.5f, 2, 3.2f}};
    for (auto& p : points) {
        glm::vec3 s = WorldToScreenPoint(cam, p);
        ASSERT_GT(s.z, 0) << p.x;
        // The matrices take the point to clip space; dividing by w gives -1 to 1 on each axis, and
        // the last step maps that range to pixels.
        glm::vec4 clip = pv * glm::vec4(p, 1);
        glm::vec2 ndc = glm::vec2(clip) / clip.w;
        EXPECT_NEAR(s.x, (ndc.x * 0.5f + 0.5f) * 1280, 0.05f);
        EXPECT_NEAR(s.y, (ndc.y * 0.5f + 0.5f) * 720, 0.05f);
        // The z of a screen point is its depth. Without it the way back would be a whole line of
        // points instead of one.
        glm::vec3 back = ScreenToWorldPoint(cam, s);
        EXPECT_NEAR(glm::distance(back, p), 0, 1e-3f);
        Ray r = ScreenPointToRay(cam, s);
        // Finds the point on the ray nearest to p. The formula needs a direction of length one.
        glm::vec3 along = r.origin + r.direction * glm::dot(p - r.origin, r.direction);
        EXPECT_NEAR(glm::distance(along, p), 0, 1e-3f);
    }
    CameraParams straight;
    straight.screenSize = {1280, 720};
    glm::vec3 centre = WorldToScreenPoint(straight, {0, 0, 10});
    EXPECT_NEAR(centre.x, 640, 1e-3f);
    EXPECT_NEAR(centre.y, 360, 1e-3f);
    // At depth 10 a 60 degree view reaches tan(30) * 10, about 5.77, above the middle, so this
    // point lands on the top edge. That holds only if the default field of view is 60 degrees,
    // measured vertically.
    glm::vec3 topEdge = WorldToScreenPoint(straight, {0, std::tan(glm::radians(30.f)) * 10, 10});
    EXPECT_NEAR(topEdge.y, 720, 1e-2f);
    EXPECT_LT(WorldToScreenPoint(straight, {0, 0, -5}).z, 0);  // behind
    // A point at depth zero would mean dividing by zero, so the conversion has to handle it and
    // still give finite numbers.
    glm::vec3 onPlane = WorldToScreenPoint(straight, {1, 1, 0});
    EXPECT_TRUE(std::isfinite(onPlane.x) && std::isfinite(onPlane.y));
}

TEST_F(LayoutTest, CameraCanvasMapsScreenPointsOntoItsPlane) {
    SceneObject* camObj = w.CreateObject("Cam");
    camObj->transform()->setPosition({0, 1, 0});
    // The resolver leaves the screen size as it was passed in, and returns false for objects it
    // does not know.
    SetCameraResolver([](const SceneObject* o, CameraParams& p) {
        if (o->name() != "Cam") return false;
        p.position = o->transform()->position();
        p.rotation = o->transform()->rotation();
        p.fieldOfView = 60;
        return true;
    });
    SceneObject* c = canvas();
    auto* cv = c->GetComponent<Canvas>();
    cv->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    cv->worldCamera = camObj;
    cv->planeDistance = 5;
    RectTransform* rt = element(c, "Box", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    glm::vec3 world;
    ASSERT_TRUE(ScreenPointToWorldPointInRectangle(*rt, {640, 360}, world));
    // The middle of the screen looks straight ahead, so the hit is the camera position plus the
    // plane distance of 5 along +z.
    EXPECT_NEAR(glm::distance(world, glm::vec3(0, 1, 5)), 0, 1e-3f);
    // The resolver is set through a free function, not on this test's world, so it is removed
    // again before other tests run.
    SetCameraResolver(nullptr);
}

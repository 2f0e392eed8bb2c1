// What the cameras put on the screen: meshes, fog, layer masks, clear modes, depth order,
// viewports, quality levels and lights.
#include <gtest/gtest.h>

#include <fstream>

#include "GLContext.h"
#include "Scene.h"
#include "support/TempFolder.h"

using namespace eng;
using namespace testgl;
using testgl::Near;
using testgl::Show;

namespace {
// Builds a tiny world for each test, runs a frame and reads pixels back from the 64 by 48 screen.
// The default camera sits at the origin, looks along +Z and clears to blue, so the centre pixel
// tells whether a cube in front was drawn and a corner pixel tells whether the background is
// intact. Changes to cameras, objects or settings show up only after another world->Frame, because
// the pixel helpers read the last composed screen. The parameterised fixtures run one such scene
// over a table of settings.
const glm::vec3 kRed{1, 0, 0}, kBlue{0, 0, 1}, kGreen{0, 1, 0};

class CameraDraw : public testgl::RenderTest {};

TEST_F(CameraDraw, RedCubeInFrontColoursTheCentreAndLeavesTheCornersToTheBackground) {
    AddCamera(*world);
    AddCube(*world, {0, 0, 3}, {1, 0, 0, 1});
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), kRed)) << Show(Centre());
    EXPECT_TRUE(Near(ScreenPixel(1, 1), kBlue)) << Show(ScreenPixel(1, 1));
    EXPECT_TRUE(Near(ScreenPixel(kWidth - 2, kHeight - 2), kBlue));
}

TEST_F(CameraDraw, CubeBehindTheCameraOrBeyondTheFarPlaneIsNotDrawn) {
    Camera* cam = AddCamera(*world);
    cam->farClipPlane = 10;
    MeshRenderer* cube = AddCube(*world, {0, 0, -3}, {1, 0, 0, 1});
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), kBlue)) << Show(Centre());
    // At z = 20 the cube's near face is at 19.5, well past the far plane at 10.
    cube->transform()->setPosition({0, 0, 20});
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), kBlue)) << Show(Centre());
    // Now the cube spans 8.5 to 9.5, wholly inside the far plane. Seeing red again shows that the
    // distance caused the miss before, not a cube that could never be drawn.
    cube->transform()->setPosition({0, 0, 9});
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), kRed)) << Show(Centre());
}

TEST_F(CameraDraw, LitCubeIsBrightFacingADirectionalLightAndDarkWithout) {
    AddCamera(*world);
    AddCube(*world, {0, 0, 3}, {1, 0, 0, 1}, true);
    // Light travelling along +Z hits the face that looks at the camera.
    Light* l = AddLight(*world, LightType::Directional, {0, 0, 0}, {180, 0, 0}, 1);
    world->Frame(1 / 60.f);
    // Turned 180 degrees about X, the light travels along -Z and misses the face towards the
    // camera. The limit of 100 leaves room for ambient light, which this test does not switch off.
    glm::u8vec4 unlit = Centre();
    EXPECT_LT(unlit.r, 100) << "a light shining away from the visible face adds nothing: " << Show(unlit);
    l->transform()->setEulerAngles({0, 0, 0});
    world->Frame(1 / 60.f);
    EXPECT_GT(Centre().r, 200) << Show(Centre());
    EXPECT_LT(Centre().g, 80) << Show(Centre());
}

struct FogCase {
    const char* name;
    const char* settings;  // the scene file's "settings" object
    float distance;        // of the object
    // True means the centre must be the pure fog colour, false that it must stay close to the
    // cube's red; no case expects a blend.
    bool expectFog;
};

class Fog : public testgl::RenderTest, public ::testing::WithParamInterface<FogCase> {};

TEST_P(Fog, ObjectColourFollowsTheFogModeAndDistance) {
    const FogCase& c = GetParam();
    rs().settings.Apply(json::parse(c.settings), "test.json");
    AddCamera(*world);
    MeshRenderer* r = AddCube(*world, {0, 0, c.distance}, {1, 0, 0, 1});
    // The edge is half the distance, so the near face lies at three quarters of it: 37.5 for a
    // distance of 50, and 3 for a distance of 4. Those are the depths the fog settings have to be
    // judged against.
    r->transform()->setLocalScale(glm::vec3(c.distance * 0.5f));  // fills the centre at any distance
    world->Frame(1 / 60.f);
    glm::vec3 fog{0, 1, 0};
    if (c.expectFog) EXPECT_TRUE(Near(Centre(), fog)) << Show(Centre());
    else EXPECT_TRUE(Near(Centre(), kRed, 40)) << Show(Centre());
}

// In LinearFar the face at 37.5 is past the end at 10, so fog covers it fully; in LinearNear the
// face at 3 is before the start at 20, so there is none. Off repeats LinearFar with just the
// switch changed, which shows that the other fog values have no effect by themselves.
INSTANTIATE_TEST_SUITE_P(
    Modes, Fog,
    ::testing::Values(
        FogCase{"LinearFar", R"({"fog": true, "fogMode": "Linear", "fogColor": "#00FF00", "fogStartDistance": 1, "fogEndDistance": 10})", 50, true},
        FogCase{"LinearNear", R"({"fog": true, "fogMode": "Linear", "fogColor": "#00FF00", "fogStartDistance": 20, "fogEndDistance": 100})", 4, false},
        FogCase{"ExponentialFar", R"({"fog": true, "fogMode": "Exponential", "fogColor": "#00FF00", "fogDensity": 0.5})", 50, true},
        FogCase{"ExponentialSquaredFar", R"({"fog": true, "fogMode": "ExponentialSquared", "fogColor": "#00FF00", "fogDensity": 0.2})", 50, true},
        FogCase{"Off", R"({"fog": false, "fogMode": "Linear", "fogColor": "#00FF00", "fogStartDistance": 1, "fogEndDistance": 10})", 50, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraDraw, FogFromTheSceneFileAppliesWhenTheSceneIsBuiltAndCanChangeAtRunTime) {
    // The scene's own settings are read at load; a later change by code shows in the next frame.
    json doc = json::parse(R"({"format": 1, "settings": {"fog": true, "fogMode": "Linear", "fogColor": "#00FF00",
        "fogStartDistance": 1, "fogEndDistance": 5}, "objects": []})");
    TempFolder tmp("fog-scene");
    std::string path = tmp.file("fog_scene.json");
    { std::ofstream(path) << doc.dump(); }
    // The temporary stream above is destroyed at the end of its statement, so the file is written
    // and closed before it is loaded.
    world->LoadSceneFileNow(path);
    rs().SetScreenSize(kWidth, kHeight);
    AddCamera(*world);
    // Scaled by 10, the cube has its near face at z = 15, beyond the fog end at 5, so it must look
    // wholly green while fog is on.
    AddCube(*world, {0, 0, 20}, {1, 0, 0, 1})->transform()->setLocalScale(glm::vec3(10));
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), kGreen)) << Show(Centre());
    rs().settings.fog = false;
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), kRed)) << Show(Centre());
}

struct MaskCase {
    const char* name;
    // Bit n stands for layer n, so layer 3 is the value 8.
    std::uint32_t mask;
    bool drawn;
};
class LayerMask : public testgl::RenderTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(LayerMask, OnlyLayersInTheMaskAreDrawn) {
    Camera* cam = AddCamera(*world);
    cam->cullingMask = GetParam().mask;
    MeshRenderer* cube = AddCube(*world, {0, 0, 3}, {1, 0, 0, 1});
    cube->object()->setLayer(3);
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), GetParam().drawn ? kRed : kBlue)) << Show(Centre());
    // isVisible is read after the frame and must agree with what was drawn, not merely with
    // whether the renderer is enabled.
    EXPECT_EQ(cube->isVisible(), GetParam().drawn);
}

// The last two masks are exact opposites, so a test that reads the wrong bit fails in at least one
// of them.
INSTANTIATE_TEST_SUITE_P(Masks, LayerMask,
                         ::testing::Values(MaskCase{"Nothing", 0u, false}, MaskCase{"Everything", 0xFFFFFFFFu, true},
                                           MaskCase{"OnlyLayer3", 1u << 3, true},
                                           MaskCase{"AllButLayer3", ~(1u << 3), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraDraw, CameraThatNeitherClearsNorDrawsKeepsItsLastPicture) {
    Camera* cam = AddCamera(*world);
    MeshRenderer* cube = AddCube(*world, {0, 0, 3}, {1, 0, 0, 1});
    world->Frame(1 / 60.f);
    // The rest of the test depends on this red picture being there to keep, so it stops here if it
    // is not.
    ASSERT_TRUE(Near(Centre(), kRed)) << Show(Centre());

    cam->clearFlags = ClearFlags::Nothing;
    cam->cullingMask = 0;
    // With the cube behind the camera and the mask empty, nothing can paint red again; a red
    // centre can only be the earlier picture. Three frames check that it lasts.
    cube->transform()->setPosition({0, 0, -10});
    for (int i = 0; i < 3; ++i) world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), kRed)) << "the frozen picture was lost: " << Show(Centre());

    cam->clearFlags = ClearFlags::Color;
    // Clearing again must replace the kept picture with blue, although the mask is still empty.
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), kBlue)) << Show(Centre());
}

TEST_F(CameraDraw, DepthOnlyCameraDrawsItsLayerOverTheCamerasBelow) {
    Camera* below = AddCamera(*world, {0, 0, 0}, {0, 0, 1, 1}, "Below");
    below->cullingMask = 1u << 0;
    Camera* above = AddCamera(*world, {0, 0, 0}, {1, 1, 1, 1}, "Above");
    above->depth = 1;
    // Only depth is cleared, which matters twice. The red cube's face at 2.5 would otherwise hide
    // the green one at 5.75, and clearing colour too would put this camera's white background over
    // the blue corner.
    above->clearFlags = ClearFlags::Depth;
    above->cullingMask = 1u << 5;
    // The green cube is on the layer only the upper camera draws, and behind the red one.
    AddCube(*world, {0, 0, 3}, {1, 0, 0, 1}, false, "Red");
    MeshRenderer* green = AddCube(*world, {0, 0, 6}, {0, 1, 0, 1}, false, "Green");
    green->object()->setLayer(5);
    green->transform()->setLocalScale({0.5f, 0.5f, 0.5f});
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), kGreen)) << Show(Centre());
    EXPECT_TRUE(Near(ScreenPixel(1, 1), kBlue)) << "the upper camera covered the lower one: " << Show(ScreenPixel(1, 1));
    // Reordered, the lower camera's clear hides the other one.
    below->depth = 2;
    // The camera with the higher depth draws later, so Below, now at 2 against 1, clears to blue
    // and draws its red cube last.
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), kRed)) << Show(Centre());
}

TEST_F(CameraDraw, ViewportRectLimitsTheCameraToItsPartOfTheScreen) {
    Camera* cam = AddCamera(*world);
    // The rect is a fraction of the screen: x from 0 to 0.5 covers columns 0 to 31. The checks use
    // column 16 inside it and column 48 outside, which stays black because no camera clears it.
    cam->rect = {0, 0, 0.5f, 1};
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(ScreenPixel(kWidth / 4, kHeight / 2), kBlue));
    EXPECT_TRUE(Near(ScreenPixel(3 * kWidth / 4, kHeight / 2), {0, 0, 0})) << Show(ScreenPixel(3 * kWidth / 4, kHeight / 2));
}

TEST_F(CameraDraw, SwitchedOffCameraDrawsNothing) {
    Camera* cam = AddCamera(*world);
    AddCube(*world, {0, 0, 3}, {1, 0, 0, 1});
    cam->setEnabled(false);
    world->Frame(1 / 60.f);
    // Black rather than blue: a disabled camera does not even clear to its background.
    EXPECT_TRUE(Near(Centre(), {0, 0, 0})) << Show(Centre());
}

struct LightCase {
    const char* name;
    LightType type;
    float range;
    int pixelLights;
    bool lit;
};
class LocalLights : public testgl::RenderTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(LocalLights, PointAndSpotLightsReachWithinRangeAndThePixelLightCount) {
    const LightCase& c = GetParam();
    Project p;
    p.quality = {QualityLevel{"Only", 1.0f, c.pixelLights}};
    world->SetProject(p);
    // The render system's quality settings are made from the same project, so the pixel light
    // count of the case is in force when the frame is drawn.
    rs().quality = QualitySettings(p);
    // Without ambient light the cube's brightness comes from the light under test, which is why
    // the dark cases can demand less than 10.
    rs().settings.ambientLight = {0, 0, 0, 1};
    AddCamera(*world);
    AddCube(*world, {0, 0, 3}, {1, 1, 1, 1}, true);
    // In front of the visible face, pointing at it.
    Light* l = AddLight(*world, c.type, {0, 0, 1.5f}, {0, 0, 0}, 2);
    // The light is at z = 1.5 and the cube's face at 2.5, so the gap is 1: a range of 5 reaches it
    // and a range of 0.5 does not.
    l->range = c.range;
    l->spotAngle = 60;
    world->Frame(1 / 60.f);
    if (c.lit) EXPECT_GT(Centre().r, 60) << Show(Centre());
    else EXPECT_LT(Centre().r, 10) << Show(Centre());
}

INSTANTIATE_TEST_SUITE_P(
    Lights, LocalLights,
    ::testing::Values(LightCase{"PointInRange", LightType::Point, 5, 4, true},
                      LightCase{"PointOutOfRange", LightType::Point, 0.5f, 4, false},
                      LightCase{"SpotInRange", LightType::Spot, 5, 4, true},
                      LightCase{"NoPixelLights", LightType::Point, 5, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraDraw, SpotLightPointingAwayLightsNothing) {
    rs().settings.ambientLight = {0, 0, 0, 1};
    AddCamera(*world);
    AddCube(*world, {0, 0, 3}, {1, 1, 1, 1}, true);
    // Same place as in LocalLights, but turned 180 degrees about Y so that it shines back towards
    // the camera. The face is well within the range of 5, so direction alone keeps it dark.
    Light* l = AddLight(*world, LightType::Spot, {0, 0, 1.5f}, {0, 180, 0}, 2);
    l->range = 5;
    world->Frame(1 / 60.f);
    EXPECT_LT(Centre().r, 10) << Show(Centre());
}

TEST_F(CameraDraw, LowerResolutionScaleStillFillsTheScreen) {
    Project p;
    p.quality = {QualityLevel{"Low", 0.25f, 1}, QualityLevel{"High", 1.0f, 4}};
    world->SetProject(p);
    rs().quality = QualitySettings(p);
    // Index 0 is the "Low" level with scale 0.25. The level is chosen after the assignment above,
    // which replaces the whole settings object.
    rs().quality.SetLevel(0);
    AddCamera(*world);
    AddCube(*world, {0, 0, 3}, {1, 0, 0, 1});
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), kRed)) << Show(Centre());
    // The last pixel, at (63, 47), would miss the background if the reduced picture were not
    // stretched over the whole screen.
    EXPECT_TRUE(Near(ScreenPixel(kWidth - 1, kHeight - 1), kBlue)) << Show(ScreenPixel(kWidth - 1, kHeight - 1));
}

}  // namespace

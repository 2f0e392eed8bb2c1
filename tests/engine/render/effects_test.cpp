// Pictures beyond the screen: render textures, on-demand camera renders, post passes through a
// material, full-screen volumes, textured materials and screenshots.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "GLContext.h"
#include "Scene.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/input/InputScript.h"
#include "engine/render/Pixels.h"
#include "engine/render/PostEffect.h"
#include "support/TempFolder.h"

using namespace eng;
using namespace testgl;

namespace {
// Draws tiny scenes and checks single pixels against colours worked out by hand. The usual path is
// to put a camera and cubes in world, run a Frame, then read Centre(), ScreenPixel() or a texture
// through rs(). Where a test passes no background the camera clears to blue, so blue means nothing
// was drawn there and red means the cube was. Tests often change a value and draw again, since the
// new state shows only after another Frame or Camera::Render. The GLSL snippets lean on the engine
// to declare names such as _MainTex, vUV and fragColor.
const glm::vec3 kRed{1, 0, 0}, kBlue{0, 0, 1};

class Effects : public RenderTest {};

TEST_F(Effects, CameraWithTargetTextureDrawsIntoItAndLeavesTheScreenAlone) {
    Camera* cam = AddCamera(*world);
    auto rt = std::make_shared<RenderTexture>(32, 32);
    cam->targetTexture = rt;
    AddCube(*world, {0, 0, 3}, {1, 0, 0, 1});
    world->Frame(1 / 60.f);
    auto pic = rs().ReadTexture(*rt);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width, 32);
    EXPECT_TRUE(Near(PixelOf(*pic, 16, 16), kRed)) << Show(PixelOf(*pic, 16, 16));
    // The corner lies outside the cube, so blue shows that the camera's clear reached the texture
    // too, not just the cube's pixels.
    EXPECT_TRUE(Near(PixelOf(*pic, 0, 0), kBlue));
    EXPECT_TRUE(Near(Centre(), {0, 0, 0})) << "a target camera also drew on the screen: " << Show(Centre());
    // The version must have moved on from 0 once the camera has drawn into the texture; it is how
    // a change of content can be noticed.
    EXPECT_GT(rt->version, 0u);
}

TEST_F(Effects, OnDemandRenderOfASwitchedOffCameraFreezesThatMoment) {
    Camera* cam = AddCamera(*world);
    cam->setEnabled(false);
    auto rt = std::make_shared<RenderTexture>(16, 16);
    cam->targetTexture = rt;
    MeshRenderer* cube = AddCube(*world, {0, 0, 3}, {1, 0, 0, 1});
    // The camera is off, so this frame must not draw it; the cube is still red when Render() is
    // called after it.
    world->Frame(1 / 60.f);
    cam->Render();
    // The colour changes after the picture was taken. The next Frame must leave the texture red,
    // and a second Render() is needed before green shows up in it.
    cube->material()->color = {0, 1, 0, 1};
    world->Frame(1 / 60.f);
    auto pic = rs().ReadTexture(*rt);
    ASSERT_TRUE(pic);
    EXPECT_TRUE(Near(PixelOf(*pic, 8, 8), kRed)) << Show(PixelOf(*pic, 8, 8));
    cam->Render();
    pic = rs().ReadTexture(*rt);
    EXPECT_TRUE(Near(PixelOf(*pic, 8, 8), {0, 1, 0})) << Show(PixelOf(*pic, 8, 8));
}

// With _Amount 1 the mix gives 1 - c, so red (1,0,0) turns into (0,1,1), and a white tint leaves
// that as it is. A tint of (0,1,0) then keeps just the green channel. Both parameters reach the
// shader by name, and a new value must take effect on the following frame.
TEST_F(Effects, PostEffectDrawsThePictureThroughItsMaterialWithNamedParameters) {
    Shader::Register("Test/Invert", Shader::Kind::Screen, R"(
uniform float _Amount;
uniform vec4 _Tint;
void main() {
    vec4 c = texture(_MainTex, vUV);
    fragColor = vec4(mix(c.rgb, 1.0 - c.rgb, _Amount) * _Tint.rgb, c.a);
}
)");
    Camera* cam = AddCamera(*world);
    AddCube(*world, {0, 0, 3}, {1, 0, 0, 1});
    auto* fx = cam->object()->AddComponent<PostEffect>();
    fx->material = std::make_shared<Material>("Test/Invert");
    fx->material->SetFloat("_Amount", 1);
    fx->material->SetColor("_Tint", {1, 1, 1, 1});
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), {0, 1, 1})) << Show(Centre());
    fx->material->SetColor("_Tint", {0, 1, 0, 1});
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), {0, 1, 0})) << Show(Centre());
    // Switching the component off must bring back the plain picture, without removing it or its
    // material.
    fx->setEnabled(false);
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), kRed)) << Show(Centre());
}

// Counts how often its object is told that a camera finished drawing. The tests put one on the
// camera's object and one on an unrelated object to see who gets the call.
class PostRenderCounter : public Component {
public:
    int calls = 0;
    void OnPostRender() override { ++calls; }
};

TEST_F(Effects, OnPostRenderRunsOnTheCameraObjectEachTimeItDraws) {
    Camera* cam = AddCamera(*world);
    auto* counter = cam->object()->AddComponent<PostRenderCounter>();
    auto* elsewhere = world->CreateObject("Other")->AddComponent<PostRenderCounter>();
    world->Frame(1 / 60.f);
    world->Frame(1 / 60.f);
    EXPECT_EQ(counter->calls, 2);
    EXPECT_EQ(elsewhere->calls, 0);
    // A frame with the camera off adds nothing, while Render() on the same switched-off camera
    // does count: the callback follows the drawing, not the enabled flag. A disabled counter is
    // passed over even though its camera draws, so the last Render() leaves 3.
    cam->setEnabled(false);
    world->Frame(1 / 60.f);
    EXPECT_EQ(counter->calls, 2);
    cam->Render();
    EXPECT_EQ(counter->calls, 3);
    counter->setEnabled(false);
    cam->Render();
    EXPECT_EQ(counter->calls, 3);
}

// The first frame darkens red 1.0 to 0.5. After that the camera neither clears nor draws, so it
// keeps its old picture for four more frames. The effect must start each time from the undarkened
// picture: fed with its own output it would reach 0.5 to the fifth power, about 0.03, instead of
// staying at 0.5.
TEST_F(Effects, PostEffectOnAFrozenCameraDoesNotCompoundIntoTheKeptPicture) {
    Shader::Register("Test/Darken", Shader::Kind::Screen, R"(
void main() { vec4 c = texture(_MainTex, vUV); fragColor = vec4(c.rgb * 0.5, c.a); }
)");
    Camera* cam = AddCamera(*world);
    AddCube(*world, {0, 0, 3}, {1, 0, 0, 1});
    cam->object()->AddComponent<PostEffect>()->material = std::make_shared<Material>("Test/Darken");
    world->Frame(1 / 60.f);
    cam->clearFlags = ClearFlags::Nothing;
    cam->cullingMask = 0;
    for (int i = 0; i < 4; ++i) world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), {0.5f, 0, 0})) << Show(Centre());
}

// Two unusable effects sit on one camera: the first has a material whose shader is not a screen
// shader, the second is given no material. Two frames must yield two warnings in total, one per
// effect and not one per frame, and the picture must pass through unchanged.
TEST_F(Effects, PostEffectWithoutAScreenShaderIsSkippedWithOneWarning) {
    Camera* cam = AddCamera(*world);
    AddCube(*world, {0, 0, 3}, {1, 0, 0, 1});
    cam->object()->AddComponent<PostEffect>()->material = std::make_shared<Material>("Standard");
    cam->object()->AddComponent<PostEffect>();
    int before = 0;
    // The listener captures a local by reference, so it has to be taken off again before the test
    // returns. It counts warnings from any source, so an unrelated one would also upset the total.
    Trace::SetListener([&](const json& r) {
        if (r["type"] == "log" && r["level"] == "warning") ++before;
    });
    world->Frame(1 / 60.f);
    world->Frame(1 / 60.f);
    Trace::SetListener(nullptr);
    EXPECT_TRUE(Near(Centre(), kRed)) << Show(Centre());
    EXPECT_EQ(before, 2);
}

// One row of the volume test: the settings to apply and the colour that a pure red picture should
// turn into.
struct VolumeCase {
    const char* name;
    float weight, saturation;
    glm::vec3 expected;
};
// WithParamInterface is added beside RenderTest because RenderTest is already a test fixture;
// TestWithParam would bring in a second testing::Test base.
class Volume : public RenderTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(Volume, GradeIsBlendedInByWeight) {
    // No cube is needed here, as the red background itself is the picture being graded.
    AddCamera(*world, {0, 0, 0}, {1, 0, 0, 1});
    auto* v = world->CreateObject("Volume")->AddComponent<PostVolume>();
    v->weight = GetParam().weight;
    v->saturation = GetParam().saturation;
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), GetParam().expected, 12)) << Show(Centre());
}

// Saturation 0 turns red into grey at its luma weight, 0.299. At weight 0.5 the result lies
// halfway between the two: red is (1 + 0.299) / 2, about 0.65, and green and blue are 0.299 / 2,
// about 0.15. At weight 0 the picture stays pure red.
INSTANTIATE_TEST_SUITE_P(Weights, Volume,
                         ::testing::Values(VolumeCase{"Full", 1, 0, glm::vec3(0.299f)},
                                           VolumeCase{"Half", 0.5f, 0, {0.65f, 0.15f, 0.15f}},
                                           VolumeCase{"None", 0, 0, {1, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Effects, MaterialMainTextureAndItsChangesShowOnTheSurface) {
    AddCamera(*world);
    // The cube is white so that the texture's colour comes through unmixed.
    MeshRenderer* cube = AddCube(*world, {0, 0, 3}, {1, 1, 1, 1});
    auto tex = std::make_shared<Texture2D>(1, 1);
    // Pixels are packed as RGBA from the high byte down: 0x00FF00FF is opaque green, and
    // 0xFF00FFFF below is opaque magenta.
    tex->setPixel(0, 0, 0x00FF00FFu);
    cube->material()->mainTexture = tex;
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), {0, 1, 0})) << Show(Centre());
    tex->setPixel(0, 0, 0xFF00FFFFu);
    // The version is raised after the pixel is written, so that the change is visible to whatever
    // holds an earlier copy of the texture.
    ++tex->version;
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), {1, 0, 1})) << Show(Centre());
}

TEST_F(Effects, FirstUseOfATextureWhileDrawingDoesNotRedirectTheDrawing) {
    // Textures made on first use in the middle of a camera's drawing: the objects drawn after
    // them must still land in the camera's picture.
    Shader::Register("Test/TwoTextures", Shader::Kind::Surface, R"(
uniform sampler2D _Detail;
void main() { fragColor = vec4(baseColor().rgb * texture(_Detail, vUV).rgb, 1.0); }
)");
    Camera* cam = AddCamera(*world);
    MeshRenderer* near = AddCube(*world, {-1, 0, 3}, {1, 1, 1, 1}, false, "Near");
    // This render texture has never been drawn to, so its GL side is first needed while the camera
    // is drawing. Creating one binds a framebuffer, and if that binding stayed, the cubes that
    // follow would land in it.
    near->material()->mainTexture = std::make_shared<RenderTexture>(8, 8);
    MeshRenderer* mid = AddCube(*world, {1, 0, 4}, {1, 1, 1, 1}, false, "Mid");
    auto green = std::make_shared<Texture2D>(1, 1);
    green->setPixel(0, 0, 0x00FF00FFu);
    auto white = std::make_shared<Texture2D>(1, 1);
    white->setPixel(0, 0, 0xFFFFFFFFu);
    mid->material()->shader = "Test/TwoTextures";
    mid->material()->mainTexture = green;
    // Green times white gives green. If creating the detail texture pushed the main one off its
    // texture unit, the shader would multiply white by white and the cube would come out white.
    mid->material()->SetTexture("_Detail", white);
    AddCube(*world, {0, 1.2f, 6}, {1, 0, 0, 1}, false, "Far");
    world->Frame(1 / 60.f);
    // The points lie on the front faces, half a unit nearer than the cube centres: z 3.5 for the
    // cube at 4, and 5.5 for the one at 6.
    glm::vec3 m = cam->WorldToScreenPoint({1, 0, 3.5f}), f = cam->WorldToScreenPoint({0, 1.2f, 5.5f});
    EXPECT_TRUE(Near(ScreenPixel(int(m.x), int(m.y)), {0, 1, 0})) << "main texture replaced: " << Show(ScreenPixel(int(m.x), int(m.y)));
    EXPECT_TRUE(Near(ScreenPixel(int(f.x), int(f.y)), {1, 0, 0})) << Show(ScreenPixel(int(f.x), int(f.y)));
}

TEST_F(Effects, RendererMaterialCopyChangesOnlyThatRenderer) {
    AddCamera(*world);
    auto shared = std::make_shared<Material>("Unlit");
    shared->color = {1, 0, 0, 1};
    MeshRenderer* left = AddCube(*world, {-1, 0, 4}, {1, 0, 0, 1}, false, "Left");
    MeshRenderer* right = AddCube(*world, {1, 0, 4}, {1, 0, 0, 1}, false, "Right");
    left->materials = {shared};
    right->materials = {shared};
    // material() gives this renderer a copy of its own before the colour is changed, whereas both
    // entries pointed at the same object until now. The checks below read through
    // sharedMaterial(), which hands back the pointer without splitting it off.
    right->material()->color = {0, 1, 0, 1};
    world->Frame(1 / 60.f);
    Camera* cam = rs().camerasInOrder().at(0);
    glm::vec3 lp = cam->WorldToScreenPoint({-1, 0, 3.5f}), rp = cam->WorldToScreenPoint({1, 0, 3.5f});
    EXPECT_TRUE(Near(ScreenPixel(int(lp.x), int(lp.y)), kRed)) << Show(ScreenPixel(int(lp.x), int(lp.y)));
    EXPECT_TRUE(Near(ScreenPixel(int(rp.x), int(rp.y)), {0, 1, 0})) << Show(ScreenPixel(int(rp.x), int(rp.y)));
    EXPECT_EQ(shared->color, Color(1, 0, 0, 1));
    EXPECT_EQ(left->sharedMaterial(), shared);
    EXPECT_NE(right->sharedMaterial(), shared);
}

TEST_F(Effects, UnknownOrBrokenSurfaceShaderFallsBackToStandardWithAnError) {
    Shader::Register("Test/Broken", Shader::Kind::Surface, "void main() { this is not glsl }");
    AddCamera(*world);
    MeshRenderer* a = AddCube(*world, {0, 0, 3}, {1, 0, 0, 1});
    a->material()->shader = "Test/Broken";
    int errors = Log::ErrorCount();
    world->Frame(1 / 60.f);
    world->Frame(1 / 60.f);
    // Two frames use the broken shader but just one error may be logged, so the failure has to be
    // remembered and not reported again on every draw.
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    // The background is blue, so any red at the centre must come from the cube. The threshold is
    // low because the scene has no lamp.
    EXPECT_GT(Centre().r, 20) << "still drawn, lit by the ambient light: " << Show(Centre());
}

TEST_F(Effects, ScreenshotVerbWritesThePictureAsPng) {
    AddCamera(*world);
    AddCube(*world, {0, 0, 3}, {1, 0, 0, 1})->transform()->setPosition({0, -0.6f, 3});
    TempFolder tmp("screenshot");
    std::string path = tmp.file("shot.png");
    InputScript s = InputScript::Parse("0 screenshot " + path + "\n", "test.script");
    // The script line is due at 0, so the request is in place before the Frame that carries it out
    // and writes the file.
    s.RunDue(*world, 0);
    world->Frame(1 / 60.f);
    AssetRequest rq{world.get(), "shot.png", path};
    auto png = Texture2D::LoadAsset(rq);
    ASSERT_EQ(png->width, kWidth);
    ASSERT_EQ(png->height, kHeight);
    // Rows come back bottom first: the cube sits low on the screen, as drawn.
    EXPECT_TRUE(Near(PixelOf(*png, kWidth / 2, kHeight / 4), kRed)) << Show(PixelOf(*png, kWidth / 2, kHeight / 4));
    // The top rows must show background. Were the rows flipped, the cube would move to the upper
    // part and the low sample above would be blue.
    EXPECT_TRUE(Near(PixelOf(*png, kWidth / 2, kHeight - 3), kBlue)) << Show(PixelOf(*png, kWidth / 2, kHeight - 3));
}

TEST_F(Effects, ScreenshotToAnUnwritablePathIsAnErrorNotACrash) {
    AddCamera(*world);
    int errors = Log::ErrorCount();
    rs().RequestScreenshot("/nonexistent-folder/x/shot.png");
    world->Frame(1 / 60.f);
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
}

}  // namespace

namespace {
// Half green over red gives (0.5, 0.5, 0). Drawn in listed order, the glass would blend with the
// blue background instead, before the wall was there. The wall, scaled to 4, has its front face at
// z = 4, clear of the glass, which ends at 3.5. Alpha 0 must then leave just the wall.
TEST_F(Effects, TransparentSurfaceMixesByAlphaAndDrawsAfterOpaqueOnes) {
    AddCamera(*world, {0, 0, 0}, {0, 0, 1, 1});
    // The see-through cube is nearer and listed first; the red one behind must still show through.
    MeshRenderer* glass = AddCube(*world, {0, 0, 3}, {0, 1, 0, 0.5f}, false, "Glass");
    glass->material()->shader = "Unlit/Transparent";
    AddCube(*world, {0, 0, 6}, {1, 0, 0, 1}, false, "Wall")->transform()->setLocalScale(glm::vec3(4));
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), {0.5f, 0.5f, 0}, 8)) << Show(Centre());
    glass->material()->color.a = 0;
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), {1, 0, 0}, 8)) << Show(Centre());
    glass->material()->shader = "Unlit";
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), {0, 1, 0}, 8)) << "an opaque shader ignores alpha: " << Show(Centre());
}
}  // namespace

namespace {

// Gives the tests one-level quality lists. The level goes both into the world's project and into
// the renderer's own QualitySettings, so the two agree on what is current.
class Calidad : public RenderTest {
protected:
    // A quality level of the test's own, made current.
    void Nivel(QualityLevel nivel) {
        Project p;
        p.quality = {nivel};
        world->SetProject(p);
        rs().quality = QualitySettings(p);
    }
};

TEST_F(Calidad, AQualityLevelWithoutEffectsSkipsPostEffectsAndVolumes) {
    Shader::Register("Test/ToGreen", Shader::Kind::Screen, R"(
void main() { vec4 c = texture(_MainTex, vUV); fragColor = vec4(0.0, 1.0, 0.0, c.a); }
)");
    Camera* cam = AddCamera(*world);
    AddCube(*world, {0, 0, 3}, {1, 0, 0, 1});
    auto* fx = cam->object()->AddComponent<PostEffect>();
    fx->material = std::make_shared<Material>("Test/ToGreen");
    world->CreateObject("Volume")->AddComponent<PostVolume>()->saturation = 0;
    Nivel(QualityLevel{"Plain", 1.0f, 4, 0, false});
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), kRed)) << Show(Centre());
    // The order matters. The effect turns the picture green and the volume then greys it to
    // green's luma weight, 0.587. The other way round the effect would have the last word and
    // leave pure green.
    Nivel(QualityLevel{"Full", 1.0f, 4, 0, true});
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), glm::vec3(0.587f), 12)) << "the effect, then the grey volume: " << Show(Centre());
}

TEST_F(Calidad, ADrawDistanceLeavesFarRenderersUndrawnAndPullsLinearFogIn) {
    AddCamera(*world, {0, 0, 0}, {0, 0, 1, 1});
    AddCube(*world, {0, 0, 12}, {1, 0, 0, 1});
    rs().settings.fog = true;
    rs().settings.fogMode = FogMode::Linear;
    rs().settings.fogColor = {0, 1, 0, 1};
    rs().settings.fogStartDistance = 50;
    rs().settings.fogEndDistance = 100;
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), kRed)) << "no draw distance: fog far away" << Show(Centre());
    Nivel(QualityLevel{"Near", 1.0f, 4, 8, true});
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), kBlue)) << "beyond 8 m nothing is drawn: " << Show(Centre());
    // The cube's near face, at 11.5, is now within the limit. Fog from 50 to 100 is scaled to 6.2
    // to 12.4, so at 11.5 it covers (11.5 - 6.2) / 6.2, about 85 percent: roughly 218 green and 37
    // red out of 255. With the fog left far away the face would be plain red.
    Nivel(QualityLevel{"Mid", 1.0f, 4, 12.4f, true});
    world->Frame(1 / 60.f);
    glm::u8vec4 c = Centre();
    EXPECT_TRUE(c.g > 150 && c.r < 100) << "the face at 11.5 m, in fog that ends at 12.4 m: " << Show(c);
}

}  // namespace

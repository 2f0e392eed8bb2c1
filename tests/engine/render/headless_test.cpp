// What works without a GL context: camera math, visibility callbacks, material files, scene
// settings and quality levels. No drawing here.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "Scene.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMath.h"
#include "support/TempFolder.h"

using namespace eng;
using namespace testgl;

namespace {

// Checks the renderer's logic on worlds built inside each test, mostly by comparing numbers and
// not pixels. Camera tests set a screen size by hand and project points; visibility tests run
// Frame, which works out what the camera sees and then calls the components on objects whose state
// changed. File tests feed small JSON texts to the loaders and expect either the loaded fields or
// a ContentError naming the file and key. Quality tests build a Project first and make
// QualitySettings from it. The screenshot test alone needs GL and skips itself where none can be
// had.
TEST(CameraMath, ScreenPointsAndRaysAgreeWithTheView) {
    World w;
    RenderSystem::of(w).SetScreenSize(800, 600);
    Camera* cam = AddCamera(w, {1, 2, 3});
    cam->transform()->setEulerAngles({0, 90, 0});  // looking along +X
    glm::vec3 ahead = cam->WorldToScreenPoint({11, 2, 3});
    EXPECT_NEAR(ahead.x, 400, 1e-3);
    EXPECT_NEAR(ahead.y, 300, 1e-3);
    // The z of a screen point is the distance along the view direction in world units: x = 11 seen
    // from x = 1 is 10.
    EXPECT_NEAR(ahead.z, 10, 1e-4);
    // Right of the view is -Z here (+X right when looking along +Z, turned 90 degrees).
    glm::vec3 right = cam->WorldToScreenPoint({11, 2, 2});
    EXPECT_GT(right.x, 400);
    glm::vec3 up = cam->WorldToScreenPoint({11, 3, 3});
    // Screen y grows upwards, so a higher point in the world has a larger y.
    EXPECT_GT(up.y, 300);
    // A point behind the camera still gets a result, and a negative z is how a caller can tell.
    EXPECT_LT(cam->WorldToScreenPoint({-5, 2, 3}).z, 0);

    // Goes from pixel to world and back, at the centre and near two corners. The ray check walks 7
    // units along the ray, while ScreenToWorldPoint takes 5 as view depth, which differs from ray
    // length away from the centre; that is why z is compared there.
    for (glm::vec2 px : {glm::vec2(400, 300), glm::vec2(10, 20), glm::vec2(790, 590)}) {
        Ray r = cam->ScreenPointToRay(px);
        EXPECT_NEAR(glm::length(r.direction), 1, 1e-5);
        glm::vec3 back = cam->WorldToScreenPoint(r.origin + r.direction * 7.0f);
        EXPECT_NEAR(back.x, px.x, 0.05) << px.x;
        EXPECT_NEAR(back.y, px.y, 0.05) << px.y;
        glm::vec3 world = cam->ScreenToWorldPoint({px.x, px.y, 5});
        glm::vec3 again = cam->WorldToScreenPoint(world);
        EXPECT_NEAR(again.z, 5, 1e-3);
        EXPECT_NEAR(again.x, px.x, 0.05);
    }
}

TEST(CameraMath, ViewportRectAndTargetTextureSetTheProjectedPixels) {
    World w;
    RenderSystem::of(w).SetScreenSize(800, 600);
    Camera* cam = AddCamera(w);
    // The rect is x, y, width and height as fractions of the screen. The right half of 800 pixels
    // runs from 400 to 800, so its middle is 600 and the aspect is 400 by 600.
    cam->rect = {0.5f, 0, 0.5f, 1};
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 5}).x, 600, 1e-3);
    EXPECT_NEAR(cam->aspect(), 400.0f / 600.0f, 1e-5);
    cam->rect = {0, 0, 1, 1};
    // With a target texture the pixels are those of the texture: the middle of 100 by 50 is (50,
    // 25), whatever the screen size is.
    cam->targetTexture = std::make_shared<RenderTexture>(100, 50);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 5}).x, 50, 1e-3);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 5}).y, 25, 1e-3);
}

TEST(CameraMath, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    World w;
    Project p;
    p.tags = {"Untagged", "MainCamera"};
    w.SetProject(p);
    Camera* other = AddCamera(w, {}, {}, "Other");
    Camera* a = AddCamera(w, {}, {}, "A");
    Camera* b = AddCamera(w, {}, {}, "B");
    // Three enabled cameras exist, yet none carries the tag, so there is no main camera and the
    // result is null. The untagged one made first must never be picked later either.
    EXPECT_EQ(Camera::main(), nullptr);
    a->object()->setTag("MainCamera");
    b->object()->setTag("MainCamera");
    EXPECT_EQ(Camera::main(), a);
    // A disabled camera loses its place to the next tagged one, though its tag stays.
    a->setEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    (void)other;
}

// Counts the visibility calls its object gets.
class Watcher : public Component {
public:
    int visible = 0, invisible = 0;
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override { ++invisible; }
};

// The two counters rise by turns as the cube leaves and enters view. Each way of leaving is tried:
// moved behind the camera, masked out by layer, renderer switched off and camera switched off.
// Calls mark changes and are not repeated while the state stays the same.
TEST(Visibility, CallbacksFollowTheCameraFrustumMaskAndSwitches) {
    World w;
    Camera* cam = AddCamera(w);
    MeshRenderer* r = AddCube(w, {0, 0, 5}, {1, 1, 1, 1});
    auto* watch = r->object()->AddComponent<Watcher>();
    w.Frame(1 / 60.f);
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(watch->visible, 1);
    w.Frame(1 / 60.f);
    EXPECT_EQ(watch->visible, 1) << "told again while still in view";

    r->transform()->setPosition({0, 0, -5});
    w.Frame(1 / 60.f);
    EXPECT_FALSE(r->isVisible());
    EXPECT_EQ(watch->invisible, 1);

    r->transform()->setPosition({0, 0, 5});
    w.Frame(1 / 60.f);
    EXPECT_EQ(watch->visible, 2);
    // Clearing bit 0 takes layer 0 out of the mask and leaves the other layers in.
    cam->cullingMask = ~1u;  // the cube is on layer 0
    w.Frame(1 / 60.f);
    EXPECT_EQ(watch->invisible, 2);

    cam->cullingMask = ~0u;
    w.Frame(1 / 60.f);
    EXPECT_EQ(watch->visible, 3);
    // The watcher itself stays enabled, so it must still hear that its object went out of view
    // when the renderer was the part switched off.
    r->setEnabled(false);
    w.Frame(1 / 60.f);
    EXPECT_FALSE(r->isVisible());
    EXPECT_EQ(watch->invisible, 3);

    r->setEnabled(true);
    w.Frame(1 / 60.f);
    EXPECT_EQ(watch->visible, 4);
    cam->setEnabled(false);
    w.Frame(1 / 60.f);
    EXPECT_EQ(watch->invisible, 4);
}

TEST(Visibility, PartlyInViewCountsAndScaledBoundsAreUsed) {
    World w;
    AddCamera(w);
    // Centre outside the view to the right, but scaled wide enough to reach into it.
    MeshRenderer* r = AddCube(w, {8, 0, 5}, {1, 1, 1, 1});
    w.Frame(1 / 60.f);
    EXPECT_FALSE(r->isVisible());
    // The scale widens the cube's span in x from 7.5 to 8.5 into 3 to 13, so its near end reaches
    // into the view although its centre has not moved.
    r->transform()->setLocalScale({10, 1, 1});
    w.Frame(1 / 60.f);
    EXPECT_TRUE(r->isVisible());
}

// The destroyer is added before the watcher, so the object is destroyed while another component on
// it may still be waiting for the same call. The frame must get through that, and after a second
// frame no renderer may be left.
TEST(Visibility, DestroyingAWatchedObjectDuringItsCallbackIsSafe) {
    class SelfDestroyer : public Component {
    public:
        void OnBecameVisible() override { world().Destroy(object()); }
    };
    World w;
    AddCamera(w);
    MeshRenderer* a = AddCube(w, {0, 0, 5}, {1, 1, 1, 1});
    a->object()->AddComponent<SelfDestroyer>();
    auto* watch = a->object()->AddComponent<Watcher>();
    (void)watch;
    w.Frame(1 / 60.f);
    w.Frame(1 / 60.f);
    EXPECT_EQ(w.FindObjectsOfType<MeshRenderer>().size(), 0u);
}

// The canvas plane lies 10 in front of a camera at z = -5, hence at z = 5. The screen's middle
// maps to the view axis, giving (0, 1, 5); the field of view has no say there. No Frame runs
// first, so the answer must not depend on an earlier one.
TEST(CameraMath, CameraSpaceCanvasReadsItsCameraThroughTheRenderer) {
    World w;
    RenderSystem::of(w).SetScreenSize(800, 600);
    Camera* cam = AddCamera(w, {0, 1, -5});
    cam->fieldOfView = 50;
    SceneObject* canvas = w.CreateObject("Canvas");
    auto* rt = canvas->AddComponent<RectTransform>();
    auto* c = canvas->AddComponent<Canvas>();
    c->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    c->worldCamera = cam->object();
    c->planeDistance = 10;
    glm::vec3 world{0};
    ASSERT_TRUE(ScreenPointToWorldPointInRectangle(*rt, {400, 300}, world));
    EXPECT_NEAR(world.x, 0, 1e-3);
    EXPECT_NEAR(world.y, 1, 1e-3);
    EXPECT_NEAR(world.z, 5, 1e-3);
}

// One malformed material file: its JSON text, and in mentions the piece of text that the error
// message has to contain.
struct BadMaterial {
    const char* name;
    const char* text;
    const char* mentions;
};
class MaterialFile : public ::testing::TestWithParam<BadMaterial> {};

TEST_P(MaterialFile, BadFileIsAnErrorNamingTheFileAndTheKey) {
    World w;
    try {
        Material::FromJson(json::parse(GetParam().text), "materials/bad.json", &w);
        // FAIL() records the failure and returns without throwing, so the catch below cannot
        // swallow it. An exception of another type is not caught here and fails the test as well.
        FAIL() << "accepted";
    } catch (const ContentError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("materials/bad.json"), std::string::npos) << m;
        EXPECT_NE(m.find(GetParam().mentions), std::string::npos) << m;
    }
}

// The cases run from the wrong outer shape through unknown names to bad values. For a nested value
// the message must give the dotted path, as in floats._X, not just the last key.
INSTANTIATE_TEST_SUITE_P(
    Errors, MaterialFile,
    ::testing::Values(BadMaterial{"NotAnObject", "[1, 2]", "object"},
                      BadMaterial{"UnknownKey", R"({"colour": "#FF0000"})", "colour"},
                      BadMaterial{"BadColour", R"({"color": "#GG0000"})", "color"},
                      BadMaterial{"UnknownShader", R"({"shader": "Nope"})", "Nope"},
                      BadMaterial{"FloatNotANumber", R"({"floats": {"_X": "big"}})", "floats._X"},
                      BadMaterial{"MissingPicture", R"({"mainTexture": "pictures/none.png"})", "mainTexture"}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameterized tests run under Errors/MaterialFile, so this plain TEST can use the bare suite
// name without clashing with their fixture.
TEST(MaterialFile, GoodFileAndColourShorthandLoadEveryKey) {
    World w;
    auto m = Material::FromJson(json::parse(R"({"shader": "Unlit", "color": "#FF8000", "emission": [0.5, 0, 0],
        "mainTextureScale": [2, 3], "floats": {"_Amount": 0.25}, "colors": {"_Tint": [0, 1, 0, 1]}})"),
                                "m.json", &w);
    EXPECT_EQ(m->shader, "Unlit");
    // The middle byte of #FF8000 is 0x80, or 128, which makes 128 / 255, about 0.502.
    EXPECT_NEAR(m->color.g, 128 / 255.0f, 1e-3);
    EXPECT_EQ(m->emission, glm::vec3(0.5f, 0, 0));
    EXPECT_EQ(m->mainTextureScale, glm::vec2(2, 3));
    EXPECT_FLOAT_EQ(m->GetFloat("_Amount"), 0.25f);
    EXPECT_EQ(m->GetColor("_Tint"), Color(0, 1, 0, 1));
    // A colour that was never set reads as all zeros, alpha included, and is not an error.
    EXPECT_EQ(m->GetColor("_Missing"), Color(0));
    // The short form makes a material straight from its name, with no file. Six hex digits carry
    // no alpha, so it comes out as 1. A colour word such as green is refused.
    auto s = w.assets().Load<Material>("color:#00FF00");
    EXPECT_EQ(s->color, Color(0, 1, 0, 1));
    EXPECT_THROW(w.assets().Load<Material>("color:green"), ContentError);
}

TEST(RenderSettingsFile, BadFogSettingNamesTheFileAndKey) {
    RenderSettings s;
    // The texts cover an unknown mode, a string where a boolean belongs, a negative density and a
    // colour with two components. All the keys start with fog, so the one prefix settings.fog fits
    // all of them.
    for (const char* text : {R"({"fogMode": "Thick"})", R"({"fog": "yes"})", R"({"fogDensity": -1})",
                             R"({"fogColor": [1, 2]})"}) {
        try {
            s.Apply(json::parse(text), "scenes/a.json");
            // ADD_FAILURE lets the loop go on, so one accepted text does not hide the others; FAIL
            // would leave the test here.
            ADD_FAILURE() << "accepted " << text;
        } catch (const ContentError& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("scenes/a.json"), std::string::npos) << m;
            EXPECT_NE(m.find("settings.fog"), std::string::npos) << m;
        }
    }
}

TEST(RenderSettingsFile, EachSceneStartsFromItsOwnSettings) {
    World w;
    TempFolder tmp("render-settings");
    std::string dir = tmp.str();
    { std::ofstream(dir + "/foggy.json") << R"({"format": 1, "settings": {"fog": true, "fogDensity": 0.3}, "objects": []})"; }
    { std::ofstream(dir + "/clear.json") << R"({"format": 1, "objects": []})"; }
    // Both files are complete by now, because each ofstream is a temporary that closes at the end
    // of its statement.
    w.LoadSceneFileNow(dir + "/foggy.json");
    RenderSystem& rs = RenderSystem::of(w);
    EXPECT_TRUE(rs.settings.fog);
    EXPECT_FLOAT_EQ(rs.settings.fogDensity, 0.3f);
    w.LoadSceneFileNow(dir + "/clear.json");
    // The second scene has no settings at all. It must fall back to the defaults and not inherit
    // the fog and the 0.3 density of the scene before it.
    EXPECT_FALSE(rs.settings.fog);
    EXPECT_FLOAT_EQ(rs.settings.fogDensity, RenderSettings{}.fogDensity);
}

TEST(Quality, LevelsComeFromTheProjectAndOutOfRangeIsClamped) {
    Project p;
    p.quality = {QualityLevel{"Low", 0.5f, 1}, QualityLevel{"Mid", 0.75f, 2}, QualityLevel{"High", 1, 4}};
    p.defaultQuality = 1;
    QualitySettings q(p);
    EXPECT_EQ(q.level(), 1);
    EXPECT_FLOAT_EQ(q.resolutionScale(), 0.75f);
    q.SetLevel(2);
    EXPECT_EQ(q.pixelLightCount(), 4);
    // Levels are indices from 0, so with three levels 7 is clamped to 2 and -1 to 0.
    q.SetLevel(7);
    EXPECT_EQ(q.level(), 2);
    q.SetLevel(-1);
    EXPECT_EQ(q.level(), 0);
    EXPECT_EQ(q.names(), (std::vector<std::string>{"Low", "Mid", "High"}));
    // A project without quality levels still yields one, so there is a level to be current.
    QualitySettings none{Project{}};
    EXPECT_EQ(none.levelCount(), 1);
}

// The light's kind is stored under lightType because type already names the component class in the
// file. It ends up in the field called type.
TEST(SceneComponents, CameraAndLightFieldsLoadFromASceneFile) {
    World w;
    json doc = json::parse(R"({"format": 1, "objects": [
        {"id": "cam", "name": "Cam", "components": [{"type": "Camera", "fieldOfView": 40, "farClipPlane": 55,
            "clearFlags": "Depth", "cullingMask": 5, "depth": 2, "rect": [0, 0, 0.5, 0.5], "backgroundColor": "#FF0000"}]},
        {"id": "lamp", "name": "Lamp", "components": [{"type": "Light", "lightType": "Spot", "range": 3, "spotAngle": 45}]},
        {"id": "box", "name": "Box", "components": [{"type": "MeshFilter", "mesh": "primitive:cube"},
            {"type": "MeshRenderer", "materials": ["color:#0000FF"]}]}]})");
    auto roots = BuildObjects(w, doc, "test.json", w.activeScene().handle).roots;
    // Building and activating are separate steps: the objects are made first, then switched on
    // together before they are looked up by name.
    w.activateBuilt(roots);
    auto* cam = w.Find("Cam")->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 55);
    EXPECT_EQ(cam->clearFlags, ClearFlags::Depth);
    // 5 is binary 101, which selects layers 0 and 2.
    EXPECT_EQ(cam->cullingMask, 5u);
    EXPECT_EQ(cam->backgroundColor, Color(1, 0, 0, 1));
    auto* lamp = w.Find("Lamp")->GetComponent<Light>();
    EXPECT_EQ(lamp->type, LightType::Spot);
    EXPECT_FLOAT_EQ(lamp->spotAngle, 45);
    auto* box = w.Find("Box")->GetComponent<MeshRenderer>();
    ASSERT_TRUE(box->sharedMaterial());
    EXPECT_EQ(box->sharedMaterial()->color, Color(0, 0, 1, 1));
    // The mesh is named on the MeshFilter beside the renderer, so this shows that the renderer can
    // get at it.
    EXPECT_TRUE(box->drawMesh());
}

}  // namespace

namespace {
TEST(HeadlessScreenshot, ScreenshotWithoutAWindowDrawsOffscreen) {
    World w;
    RenderSystem::of(w).SetScreenSize(40, 30);
    AddCamera(w, {0, 0, 0}, {0, 1, 0, 1});
    TempFolder tmp("headless-shot");
    std::string path = tmp.file("headless_shot.png");
    RenderSystem::of(w).RequestScreenshot(path);
    w.Frame(1 / 60.f);
    // The question comes after the frame, once the screenshot request has been handled. On a
    // machine that cannot provide a context there is no picture to check, so the test is skipped
    // instead of failing.
    if (!RenderSystem::of(w).hasGL()) GTEST_SKIP() << "no offscreen GL context here";
    AssetRequest rq{&w, "headless_shot.png", path};
    auto png = Texture2D::LoadAsset(rq);
    ASSERT_EQ(png->width, 40);
    // The scene is empty, so the middle of the 40 by 30 picture shows the camera's background:
    // opaque green as packed RGBA.
    EXPECT_EQ(png->pixel(20, 15), 0x00FF00FFu);
}
// The limit is 10. The first cube starts at 8.5 and counts, the second starts at 10.5 and does
// not. The long one has its centre at 30 but reaches from 9.5 to 50.5, so it counts as well;
// measuring to centres would drop it.
TEST(Quality, ADrawDistanceCountsFromTheNearestPointOfEachRenderer) {
    World w;
    Project p;
    p.quality = {QualityLevel{"Near", 1.0f, 4, 10, true}};
    w.SetProject(p);
    RenderSystem& rs = RenderSystem::of(w);
    rs.quality = QualitySettings(p);
    Camera* cam = AddCamera(w);
    MeshRenderer* cerca = AddCube(w, {0, 0, 9}, {1, 0, 0, 1});
    MeshRenderer* lejos = AddCube(w, {0, 0, 11}, {1, 0, 0, 1});  // its near face at 10.5 m
    MeshRenderer* larga = AddCube(w, {0, 0, 30}, {1, 0, 0, 1});
    larga->transform()->setLocalScale({1, 1, 41});  // from 9.5 m to 50.5 m
    // SeenBy is asked directly and no Frame is needed. All three cubes stand in one line, and
    // being hidden behind another does not remove a renderer from the list.
    auto seen = rs.SeenBy(*cam);
    auto visto = [&](MeshRenderer* r) { return std::find(seen.begin(), seen.end(), r) != seen.end(); };
    EXPECT_TRUE(visto(cerca));
    EXPECT_FALSE(visto(lejos));
    EXPECT_TRUE(visto(larga));
}

TEST(Quality, LinearFogIsPulledInToTheDrawDistanceAndOtherFogIsLeftAlone) {
    struct Caso {
        bool fog;
        FogMode modo;
        float inicio, fin, distancia, inicioEsperado, finEsperado;
    };
    // Fog that ends beyond the draw distance is scaled as a whole: the end goes from 100 to 50,
    // and the start shrinks by the same factor, 20 * 50 / 100 = 10. The other rows must come back
    // unchanged: fog that already ends in time, distance 0 meaning no limit, fog switched off, and
    // a mode that does not use start and end.
    const Caso casos[] = {
        {true, FogMode::Linear, 20, 100, 50, 10, 50},
        {true, FogMode::Linear, 5, 30, 50, 5, 30},  // already within it
        {true, FogMode::Linear, 20, 100, 0, 20, 100},
        {false, FogMode::Linear, 20, 100, 50, 20, 100},
        {true, FogMode::Exponential, 20, 100, 50, 20, 100},
    };
    for (const Caso& c : casos) {
        RenderSettings s;
        s.fog = c.fog;
        s.fogMode = c.modo;
        s.fogStartDistance = c.inicio;
        s.fogEndDistance = c.fin;
        RenderSettings r = s.UnderDrawDistance(c.distancia);
        EXPECT_FLOAT_EQ(r.fogStartDistance, c.inicioEsperado) << c.distancia;
        EXPECT_FLOAT_EQ(r.fogEndDistance, c.finEsperado) << c.distancia;
    }
}

TEST(Quality, ALevelsDrawDistanceAndEffectsSwitchAreReadFromTheProjectFile) {
    Project p = Project::Parse(R"({"quality": {"levels": [{"name": "Low", "drawDistance": 20, "postEffects": false},
                                                           {"name": "High"}]}})",
                               "project.json");
    ASSERT_EQ(p.quality.size(), 2u);
    EXPECT_FLOAT_EQ(p.quality[0].drawDistance, 20);
    EXPECT_FALSE(p.quality[0].postEffects);
    // A level that gives just its name gets distance 0 and effects on. Zero stands for no limit,
    // which is why a negative value is refused below instead of being read as one.
    EXPECT_FLOAT_EQ(p.quality[1].drawDistance, 0) << "no limit unless the level sets one";
    EXPECT_TRUE(p.quality[1].postEffects);
    try {
        Project::Parse(R"({"quality": {"levels": [{"name": "Low", "drawDistance": -1}]}})", "project.json");
        ADD_FAILURE() << "a negative draw distance was accepted";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("project.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("drawDistance"), std::string::npos) << e.what();
    }
}

}  // namespace


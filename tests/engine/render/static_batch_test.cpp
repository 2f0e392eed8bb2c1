// Static renderers drawn together: fewer draw calls, the same picture as drawing each on its own,
// and what changes on a static object after it was merged still shows.
#include <gtest/gtest.h>

#include <functional>

#include "GLContext.h"
#include "Scene.h"

using namespace eng;
using namespace testgl;
using testgl::Near;
using testgl::Show;

namespace {

// Checks that merging static renderers saves draw calls without changing the picture. Each case is
// drawn twice in worlds of its own, once with its objects left alone and once marked static, and
// the two pictures and call counts are compared. The later tests keep one world instead, let two
// cubes merge in the first frame, then alter one and look at single pixels.
constexpr int kW = 64, kH = 48;

// Both values belong to the last frame drawn, so with a change they describe the frame after it.
struct Drawn {
    std::shared_ptr<Texture2D> picture;
    int drawCalls = 0;
};

// Draws a scene in a world of its own, its objects marked static or not: one frame, then (when
// given) the change and another frame.
Drawn DrawScene(const std::function<void(World&)>& build, const std::function<void(World&)>& change, bool statics,
                const Project& project) {
    World w;
    w.SetProject(project);
    RenderSystem& rs = RenderSystem::of(w);
    // Brings in the case's own limits, the lights per object and the draw distance.
    rs.quality = QualitySettings(project);
    EXPECT_TRUE(rs.AttachGL());
    rs.SetScreenSize(kW, kH);
    rs.settings.ambientLight = {0.1f, 0.1f, 0.1f, 1};
    build(w);
    // Marked after building and before the first frame, so that frame already sees the final
    // flags.
    for (const auto& r : rs.renderers()) r->object()->isStatic = statics;
    w.Frame(1 / 60.f);
    // The frame before this has drawn the objects, so the change meets groups already merged. An
    // empty function means no change and a single frame.
    if (change) {
        change(w);
        w.Frame(1 / 60.f);
    }
    // Picture and count are taken before the renderer lets go of GL, which must happen before the
    // next world attaches.
    Drawn d{rs.ReadScreen(), rs.frameStats().drawCalls};
    rs.DetachGL();
    return d;
}

// Takes the largest difference of any colour byte, not an average, so one wrong pixel is enough:
// 200 against 197 gives 3. Every fourth byte is alpha and is passed over. Both pictures must have
// the same size, since only the first one's length is used.
int WorstDifference(const Texture2D& a, const Texture2D& b) {
    int worst = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        if (i % 4 != 3) worst = std::max(worst, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
    return worst;
}

// The scenes stand 4 m along x, inside one of the renderer's merging cells.
constexpr float kX = 4;

Camera* Camera4(World& w) { return AddCamera(w, {kX, 0, 0}); }

// Gives the project a single quality level, so no other can be picked. A draw distance of 0 sets
// no limit: the case that passes it still expects its cubes drawn.
Project WithLevel(int pixelLights, float drawDistance) {
    Project p;
    QualityLevel l{"Only", 1.0f, pixelLights};
    l.drawDistance = drawDistance;
    p.quality = {l};
    return p;
}

struct BatchCase {
    const char* name;
    // A null change draws the scene for one frame only.
    std::function<void(World&)> build, change;
    Project project;
    // Draw calls expected in the last frame, first with the objects not static, then static.
    int drawsOnTheirOwn, drawsMerged;
};

// Every call makes a new material, even for the same colour; cubes that should share one must be
// given the same pointer.
std::shared_ptr<Material> Lit(Color c) {
    auto m = std::make_shared<Material>("Standard");
    m->color = c;
    return m;
}

// Replaces the material that came with the cube, so the white passed to AddCube has no say in the
// result.
MeshRenderer* CubeWith(World& w, glm::vec3 at, std::shared_ptr<Material> m) {
    MeshRenderer* r = AddCube(w, at, {1, 1, 1, 1}, true);
    r->materials = {std::move(m)};
    return r;
}

const BatchCase kCases[] = {
    {"OneMaterialOneCall",
     [](World& w) {
         Camera4(w);
         auto m = Lit({1, 0.5f, 0.2f, 1});
         // Places the cubes at -1.8, -0.6, 0.6 and 1.8 from kX, evenly about the camera's axis.
         for (int i = 0; i < 4; ++i) CubeWith(w, {kX - 1.8f + 1.2f * i, 0, 4}, m);
         AddLight(w, LightType::Directional, {}, {30, 20, 0});
     },
     nullptr, Project{}, 4, 1},
    {"OneCallPerMaterial",
     [](World& w) {
         Camera4(w);
         auto a = Lit({1, 0, 0, 1}), b = Lit({0, 1, 0, 1});
         // The materials alternate, b on cubes 0 and 2 and a on 1 and 3, so members of one group
         // are not neighbours; two calls must still do.
         for (int i = 0; i < 4; ++i) CubeWith(w, {kX - 1.8f + 1.2f * i, 0, 4}, i % 2 ? a : b);
         AddLight(w, LightType::Directional, {}, {30, 20, 0});
     },
     nullptr, Project{}, 4, 2},
    // Merged while the lamp was far, lit once it has come to the left cube: the right one, out of
    // its reach, stays as dark as on its own.
    {"LightReachingOneMember",
     [](World& w) {
         Camera4(w);
         auto m = Lit({1, 1, 1, 1});
         CubeWith(w, {kX - 1.2f, 0, 4}, m);
         CubeWith(w, {kX + 1.2f, 0, 4}, m);
         // Starts over 30 m from the cubes with a range of 1.5, so the first frame merges them
         // unlit by it.
         Light* l = AddLight(w, LightType::Point, {0, 0, -30}, {}, 2);
         l->range = 1.5f;
         // The change is handed only the world, so it finds the lamp by this name.
         l->object()->setName("Lamp");
     },
     [](World& w) {
         // Now 1.4 m in front of the left cube's centre, within the range of 1.5, and about 2.8 m
         // from the right one's.
         w.Find("Lamp")->transform()->setPosition({kX - 1.2f, 0, 2.6f});
     },
     Project{}, 2, 1},
    // Three lamps reach both cubes, one light per object is allowed: each keeps its strongest.
    {"MoreLightsThanTheCap",
     [](World& w) {
         Camera4(w);
         auto m = Lit({1, 1, 1, 1});
         CubeWith(w, {kX - 0.8f, 0, 4}, m);
         CubeWith(w, {kX + 0.8f, 0, 4}, m);
         // The left cube's nearest lamp is also the strongest, while for the right one the weakest
         // is nearest. One call for both would have to share a single choice of light, so marking
         // them static saves nothing here: 2 calls either way.
         AddLight(w, LightType::Point, {kX - 1.5f, 0, 2.5f}, {}, 3)->range = 6;
         AddLight(w, LightType::Point, {kX + 1.5f, 0, 2.5f}, {}, 1)->range = 6;
         Light* red = AddLight(w, LightType::Point, {kX, 1, 2.5f}, {}, 2);
         red->range = 6;
         red->color = {1, 0, 0, 1};
     },
     nullptr, WithLevel(1, 0), 2, 2},
    // The far cube is past the draw distance: not drawn, merged or not.
    {"DrawDistance",
     [](World& w) {
         Camera4(w);
         auto m = Lit({1, 1, 1, 1});
         CubeWith(w, {kX - 0.8f, 0, 3}, m);
         // At 12 m against a limit of 6. If the group were drawn whole, this cube would appear in
         // the merged picture alone.
         CubeWith(w, {kX + 0.8f, 0, 12}, m);
         AddLight(w, LightType::Directional, {}, {30, 20, 0});
     },
     nullptr, WithLevel(4, 6), 1, 1},
};

// Lets gtest print the case's name in its messages. It is found through the argument's type, so it
// must stay in the same namespace as BatchCase.
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

class StaticBatching : public ::testing::TestWithParam<BatchCase> {
protected:
    void SetUp() override {
        // No window means no GL to draw with, so the test is skipped with the reason rather than
        // failed.
        if (!Window()) GTEST_SKIP() << Reason();
        Window()->MakeCurrent();
    }
};

TEST_P(StaticBatching, SamePictureWithFewerDrawCalls) {
    const BatchCase& c = GetParam();
    Drawn own = DrawScene(c.build, c.change, false, c.project);
    Drawn merged = DrawScene(c.build, c.change, true, c.project);
    // Both pictures are dereferenced below, so the test stops here if either could not be read.
    ASSERT_TRUE(own.picture && merged.picture);
    EXPECT_EQ(own.drawCalls, c.drawsOnTheirOwn);
    EXPECT_EQ(merged.drawCalls, c.drawsMerged);
    // Two steps of 255 leave room for rounding when the same corners are computed by another
    // route.
    EXPECT_LE(WorstDifference(*own.picture, *merged.picture), 2);
}

INSTANTIATE_TEST_SUITE_P(Scenes, StaticBatching, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Changes to objects marked static after they were merged.
class StaticChanges : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A skip in the base set-up returns from that function only; without this check the code
        // below would run with no world.
        if (IsSkipped()) return;
        AddCamera(*world, {kX, 0, 0});
        auto m = std::make_shared<Material>("Unlit");
        m->color = {1, 0, 0, 1};
        // The order matters to the tests: cubes[0] is the one at the centre of the screen,
        // cubes[1] stands 1.5 m to its left.
        for (glm::vec3 at : {glm::vec3(kX, 0, 3), glm::vec3(kX - 1.5f, 0, 3)}) {
            MeshRenderer* r = AddCube(*world, at, {1, 0, 0, 1});
            r->materials = {m};
            r->object()->isStatic = true;
            cubes.push_back(r);
        }
        world->Frame(1 / 60.f);
        EXPECT_TRUE(Near(Centre(), kRed)) << Show(Centre());
        // The tests below prove something only if the cubes really were merged before the change.
        EXPECT_EQ(rs().frameStats().drawCalls, 1) << "the two cubes are drawn together";
    }
    glm::u8vec4 Right() { return ScreenPixel(kWidth - 8, kHeight / 2); }
    // Blue is the camera's background here, what shows where no cube is drawn.
    static constexpr glm::vec3 kRed{1, 0, 0}, kBlue{0, 0, 1};
    std::vector<MeshRenderer*> cubes;
};

TEST_F(StaticChanges, MovedObjectIsDrawnWhereItIsNow) {
    cubes[0]->transform()->setPosition({kX + 1.5f, 0, 3});
    world->Frame(1 / 60.f);
    // Blue at the old place shows that no copy of the cube is left behind in the merged group.
    EXPECT_TRUE(Near(Centre(), kBlue)) << Show(Centre());
    EXPECT_TRUE(Near(Right(), kRed)) << Show(Right());
    world->Frame(1 / 60.f);  // and after its group was made again without it
    EXPECT_TRUE(Near(Centre(), kBlue)) << Show(Centre());
    EXPECT_TRUE(Near(Right(), kRed)) << Show(Right());
}

TEST_F(StaticChanges, SwitchedOffObjectGoesAndComesBack) {
    cubes[0]->object()->SetActive(false);
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), kBlue)) << Show(Centre());
    cubes[0]->object()->SetActive(true);
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), kRed)) << Show(Centre());
    // Switches off the renderer alone, with its object still active, a separate way of leaving the
    // group.
    cubes[0]->setEnabled(false);
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), kBlue)) << Show(Centre());
}

TEST_F(StaticChanges, OwnMaterialOfOneObjectShowsOnItAlone) {
    // material() gives this renderer a copy of its own, so the other cube must stay red.
    cubes[0]->material()->color = {0, 1, 0, 1};
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), {0, 1, 0})) << Show(Centre());
    glm::u8vec4 other = ScreenPixel(kWidth / 2 - 14, kHeight / 2);
    EXPECT_TRUE(Near(other, kRed)) << Show(other);
}

TEST_F(StaticChanges, SharedMaterialChangeShowsOnEveryMember) {
    // materials[0] is still the one object both cubes were given, so the new colour has to show on
    // both.
    cubes[0]->materials[0]->color = {0, 1, 0, 1};
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), {0, 1, 0})) << Show(Centre());
    glm::u8vec4 other = ScreenPixel(kWidth / 2 - 14, kHeight / 2);
    EXPECT_TRUE(Near(other, {0, 1, 0})) << Show(other);
}

TEST_F(StaticChanges, ReplacedMeshIsDrawn) {
    cubes[0]->GetComponent<MeshFilter>()->mesh = Mesh::Primitive("sphere");
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), kRed)) << Show(Centre());
    // A filter with no mesh draws nothing, so the background must come through.
    cubes[0]->GetComponent<MeshFilter>()->mesh = nullptr;
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), kBlue)) << Show(Centre());
}

}  // namespace

// Rooms of the game scene as the player's camera draws them, against pictures of the same views
// taken before the renderer learnt to merge, sort and cull (tests/game/pictures/rooms/*.png): how
// the renderer gets there may change, the picture may not.
//
// When a room's content changes on purpose, take its pictures again:
//   GAME_WRITE_PICTURES=tests/game/pictures/rooms build/test/tests/game_pictures_tests
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Pixels.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Picture.h"
#include "support/TempFolder.h"
#include "tests/engine/render/GLContext.h"

namespace {

constexpr int kWidth = 320, kHeight = 180;

struct View {
    const char* room;
    glm::vec3 body;  // the player's centre
    float yaw;       // degrees, 0 looking north (+z)
};

// Each looks across a room from near one wall, so walls, furniture, doors and the room's lamp fill it.
const View kViews[] = {
    {"hall", {16, 0.95f, -3.3f}, 0},
    {"bedroom", {23.4f, 0.95f, -2.8f}, 160},
    {"kitchen", {22.4f, 0.95f, 2.8f}, 20},
};

void PrintTo(const View& v, std::ostream* os) { *os << v.room; }

class RoomPictures : public ::testing::TestWithParam<View> {
protected:
    void SetUp() override {
        if (!testgl::Window()) GTEST_SKIP() << testgl::Reason();
        testgl::Window()->MakeCurrent();
    }
};

// The player's view of one room after a second of play, drawn into a picture of its own (no
// interface over it).
std::shared_ptr<eng::Texture2D> Draw(const View& v) {
    TempFolder data("room-pictures");
    eng::AudioSystem::SetOutput(eng::AudioOutput::Loopback);
    eng::DataFolder::SetPath(data.str());
    std::shared_ptr<eng::Texture2D> picture;
    {
        eng::World w;
        w.LoadProject(TEST_CONTENT_DIR);
        w.LoadSceneFileNow("scenes/Game.json", "Game");
        eng::RenderSystem& rs = eng::RenderSystem::of(w);
        EXPECT_TRUE(rs.AttachGL());
        rs.SetScreenSize(kWidth, kHeight);
        eng::Transform* body = w.Find("Player")->transform();
        eng::Camera* camera = nullptr;
        for (const auto& c : rs.cameras())
            if (c && c->object()->CompareTag("MainCamera")) camera = c.get();
        EXPECT_TRUE(camera) << "no main camera";
        auto target = std::make_shared<eng::RenderTexture>(kWidth, kHeight);
        for (int i = 0; i < 60; ++i) {
            body->setPosition(v.body);
            body->setEulerAngles({0, v.yaw, 0});
            if (camera) camera->targetTexture = target;
            w.Frame(1 / 60.f);
        }
        picture = rs.ReadTexture(*target);
        rs.DetachGL();
    }
    eng::DataFolder::SetPath({});
    return picture;
}

TEST_P(RoomPictures, PictureIsTheOneTakenBefore) {
    const View& v = GetParam();
    std::shared_ptr<eng::Texture2D> now = Draw(v);
    ASSERT_TRUE(now) << v.room << ": the player's camera drew nothing";
    if (const char* dir = std::getenv("GAME_WRITE_PICTURES")) {
        eng::WritePng(*now, std::string(dir) + "/" + v.room + ".png");
        GTEST_SKIP() << "written to " << dir;
    }
    const std::string file = std::string(TEST_SOURCE_DIR) + "/tests/game/pictures/rooms/" + v.room + ".png";
    eng::Picture before = eng::LoadImageFile(file);
    ASSERT_EQ(before.width, now->width) << file;
    ASSERT_EQ(before.height, now->height) << file;
    // Within a few levels per channel; a handful of pixels on the edges of shapes may land on the
    // other side of an edge (positions rounded another way), no more.
    constexpr int kTolerance = 6;
    int off = 0, worst = 0, wx = 0, wy = 0;
    for (int y = 0; y < now->height; ++y)
        for (int x = 0; x < now->width; ++x) {
            // The saved picture's rows run from the top, the drawn one's from the bottom.
            const std::uint8_t* a = &before.pixels[(static_cast<size_t>(now->height - 1 - y) * now->width + x) * 4];
            const std::uint8_t* b = &now->pixels[(static_cast<size_t>(y) * now->width + x) * 4];
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a[c]) - int(b[c])));
            if (d > kTolerance) ++off;
            if (d > worst) worst = d, wx = x, wy = y;
        }
    EXPECT_LE(off, now->width * now->height / 500)
        << v.room << ": " << off << " pixels differ by more than " << kTolerance << " levels (worst " << worst << " at "
        << wx << ", " << wy << " from the bottom left)";
}

INSTANTIATE_TEST_SUITE_P(House, RoomPictures, ::testing::ValuesIn(kViews),
                         [](const auto& info) { return std::string(info.param.room); });

}  // namespace

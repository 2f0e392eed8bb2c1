// Breakables and pushing: a window's glass let go by a shot or a tagged object, the enemies told,
// the sideways push and the removal; the player's body pushing loose bodies; the look probe's range.
#include <gtest/gtest.h>

#include "../enemies/enemigo_fixture.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/puzzles/ObstacleRidgidbodyController.h"
#include "game/puzzles/Tess_Scripts.h"
#include "game/puzzles/WindowBreakingPuzzle.h"

namespace {
using casa::Casa;
using casa::Opciones;

class Rompibles : public DatosDePrueba {
protected:
    struct Ventana {
        WindowBreakingPuzzle* v = nullptr;
        std::vector<eng::Rigidbody*> piezas;
        int eventos = 0;
    };
    static Opciones Ciego() {
        Opciones o;
        o.ciego = true;  // the enemy patrols and hears; it never chases the player
        return o;
    }
    // Four kinematic panes of 0.5 kg in a frame at pos, its zone a trigger in front of them.
    static Ventana Montar(Casa& c, glm::vec3 pos, float exploFor = 100, float guinada = 0) {
        Ventana k;
        auto* o = c.w.CreateObject("Window");
        o->transform()->setPosition(pos);
        o->transform()->setRotation(eng::EulerToQuat({0, guinada, 0}));
        auto* zona = o->AddComponent<eng::BoxCollider>();
        zona->isTrigger = true;
        // Centred on the window, the zone reaches 0.5 m to each side of the glass, so a thrown
        // object enters it before touching a pane.
        zona->size = {1.2f, 1.2f, 1.0f};
        for (int i = 0; i < 4; ++i) {
            auto* p = c.w.CreateObject("Pane " + std::to_string(i), o->transform());
            // The centres lie at -0.45, -0.15, 0.15 and 0.45. Panes 0.28 wide leave gaps of 0.02,
            // so neighbours do not overlap and shove each other when let go.
            p->transform()->setLocalPosition({-0.45f + 0.3f * float(i), 0, 0});
            p->AddComponent<eng::BoxCollider>()->size = {0.28f, 1, 0.02f};
            auto* b = p->AddComponent<eng::Rigidbody>();
            b->mass = 0.5f;
            // Kinematic and without gravity, the pane hangs in the frame until the break reverses
            // both settings.
            b->isKinematic = true;
            b->useGravity = false;
            k.piezas.push_back(b);
        }
        k.v = o->AddComponent<WindowBreakingPuzzle>();
        // A divisor, so a larger value pushes less: 100 gives 0.01 N s a frame, 50 gives 0.02.
        k.v->exploFor = exploFor;
        for (auto* b : k.piezas) k.v->glass.emplace_back(b);
        k.v->onBrokeWindow.AddListener([n = &k.eventos](const eng::Value&) { ++*n; });
        return k;
    }
    // Each break as "kind:cause", such as "window:shot"; a record without a cause ends in the
    // colon.
    std::vector<std::string> roturas() const {
        std::vector<std::string> v;
        for (auto& r : deTipo("break")) v.push_back(r["kind"].get<std::string>() + ":" + r.value("cause", ""));
        return v;
    }
    std::vector<glm::vec3> ruidos() const {
        std::vector<glm::vec3> v;
        for (auto& r : deTipo("noise")) {
            // Checked for every noise in the trace, so a noise of any other kind fails the test
            // that asks for the positions.
            EXPECT_EQ(r["kind"], "Nulo");
            v.push_back({r["position"][0].get<float>(), r["position"][1].get<float>(), r["position"][2].get<float>()});
        }
        return v;
    }
};
}  // namespace

TEST_F(Rompibles, AShotBreaksTheWindowOnceTheEnemyHearsItAndThePiecesGoFiveSecondsLater) {
    Casa c(Ciego());
    Ventana k = Montar(c, {6, 1.5f, 6});
    c.pasos(2);
    ASSERT_EQ(k.v->enemy.get(), c.enemigo()) << "found by type when it starts";
    k.v->brokingWindow();
    // The second shot comes before any frame, so the guard has to be set within the first call.
    // One event, one break and one noise must result.
    k.v->brokingWindow();
    EXPECT_EQ(k.eventos, 1);
    EXPECT_EQ(roturas(), (std::vector<std::string>{"window:shot"}));
    EXPECT_EQ(ruidos(), (std::vector<glm::vec3>{{6, 1.5f, 6}}));
    EXPECT_TRUE(k.v->windowbroken);
    EXPECT_FALSE(k.v->noShoot);
    for (auto* b : k.piezas) {
        EXPECT_FALSE(b->isKinematic);
        EXPECT_TRUE(b->useGravity);
    }
    c.segundos(4.9f);
    for (auto& g : k.v->glass) EXPECT_TRUE(g) << "still there just before 5 s";
    EXPECT_LT(k.piezas[0]->transform()->position().y, 1.0f) << "they fell";
    // 4.9 s and 0.2 s bracket the removal at 5 s. From here on the pointers in piezas must not be
    // used; glass is checked because its references turn false when the pieces go.
    c.segundos(0.2f);
    for (auto& g : k.v->glass) EXPECT_FALSE(g) << "gone wherever they flew";
}

TEST_F(Rompibles, OnlyATaggedObjectBreaksItByEnteringAndAShotThenBreaksItOnceMore) {
    Casa c(Ciego());
    Ventana k = Montar(c, {6, 1.5f, 6});
    c.pasos(2);
    auto lanzar = [&](const std::string& tag) {
        auto* o = c.w.CreateObject("Thrown");
        o->setTag(tag);
        o->transform()->setPosition({6, 1.5f, 4.5f});
        o->AddComponent<eng::BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
        // From z = 4.5 at 4 m/s it has 1 m to go to the zone's near face at z = 5.5, about a
        // quarter of a second.
        o->AddComponent<eng::Rigidbody>()->setVelocity({0, 0, 4});
        c.pasos(25);
    };
    lanzar("Untagged");
    EXPECT_FALSE(k.v->windowbroken);
    lanzar(WindowBreakingPuzzle::kTagRompeVentanas);
    EXPECT_TRUE(k.v->windowbroken);
    EXPECT_TRUE(k.v->noShoot) << "a shot may still break it";
    lanzar(WindowBreakingPuzzle::kTagRompeVentanas);
    // The two guards are separate: windowbroken stops further objects, while noShoot, still true,
    // leaves one shot to come.
    EXPECT_EQ(k.eventos, 1) << "broken: a second blow does nothing";

    c.w.Destroy(k.piezas[0]->object());
    // Gives the removal a frame to take effect, so the next break counts three pieces of the four.
    c.pasos(1);
    k.v->brokingWindow();
    k.v->brokingWindow();
    // One event from the object and one from the first shot; the second shot finds noShoot false
    // and adds none.
    EXPECT_EQ(k.eventos, 2);
    EXPECT_EQ(roturas(), (std::vector<std::string>{"window:object", "window:shot"}));
    EXPECT_EQ(deTipo("break").back()["pieces"], 3) << "the removed pane is skipped";
    EXPECT_EQ(ruidos().size(), 2u) << "the enemy is told each time";
}

// The push: 1 / exploFor newton seconds along the world's +x to each 0.5 kg piece in each frame of
// the first 3 s (150 frames of 0.02 s), whatever way the window faces.
TEST_F(Rompibles, ThePiecesArePushedAlongTheWorldsRightForThreeSeconds) {
    struct Caso {
        float exploFor, guinada;
    };
    for (Caso caso : {Caso{100, 0}, Caso{50, 0}, Caso{100, 90}}) {
        SCOPED_TRACE(testing::Message() << "exploFor " << caso.exploFor << ", yaw " << caso.guinada);
        Casa c(Ciego());
        // At a height of 300 m the pieces fall freely for the whole test, about 100 m in 4.5 s, so
        // no floor disturbs their sideways speed.
        Ventana k = Montar(c, {0, 300, 0}, caso.exploFor, caso.guinada);
        c.pasos(2);
        k.v->brokingWindow();
        // Past the 3 s of pushing but short of the removal at 5 s. With the further second below
        // the total is 4.5 s, so the pieces can still be read.
        c.segundos(3.5f);
        // For exploFor 100 this is 150 / 100 / 0.5 = 3 m/s, gained at 0.02 m/s a frame; for 50 it
        // is 6 m/s at 0.04. The tolerance allows for a frame more or less.
        float esperada = 150 / caso.exploFor / 0.5f, porCuadro = 1 / caso.exploFor / 0.5f;
        for (auto* b : k.piezas) {
            EXPECT_NEAR(b->velocity().x, esperada, 1.5f * porCuadro);
            // With the window turned by 90 degrees a push along its own right would show up in z,
            // so this is what holds the push to the world's axis.
            EXPECT_NEAR(b->velocity().z, 0, 1e-3f);
        }
        float vx = k.piezas[0]->velocity().x;
        c.segundos(1);
        EXPECT_NEAR(k.piezas[0]->velocity().x, vx, 1e-3f) << "the push has ended";
        EXPECT_FALSE(k.v->force);
    }
}

// The body walks into a free-floating 1 kg box: an impulse of forceMagnitude (2 N s) away from the
// body, level, at the body's position; from straight above it pushes nothing.
TEST_F(Rompibles, TheBodyPushesALooseBodyLevelAndAwayButNotFromAbove) {
    struct Caso {
        const char* nombre;
        // Where the box starts, the body's single move, and the level direction expected. A zero
        // direction means no push. Beside, the gap is 1.1 - 0.25 - 0.35 = 0.5 m, so a step of 0.6
        // m touches.
        glm::vec3 caja, paso, direccion;
    };
    const float r = std::sqrt(0.5f);
    for (Caso caso : {Caso{"beside", {1.1f, 0.9f, 0}, {0.6f, 0, 0}, {1, 0, 0}},
                      Caso{"ahead and lower", {0.85f, 0.5f, 0.85f}, {0.5f, 0, 0.5f}, {r, 0, r}},
                      Caso{"below", {0, -0.6f, 0}, {0, -0.6f, 0}, {0, 0, 0}}}) {
        SCOPED_TRACE(caso.nombre);
        eng::World w;
        w.LoadProject(TEST_CONTENT_DIR);
        auto* cuerpo = w.CreateObject("Body");
        cuerpo->transform()->setPosition({0, 0.9f, 0});
        auto* cc = cuerpo->AddComponent<eng::CharacterController>();
        cc->height = 1.8f;
        cc->radius = 0.35f;
        cuerpo->AddComponent<ObstacleRidgidbodyController>()->forceMagnitude = 2;
        auto* caja = w.CreateObject("Box");
        caja->transform()->setPosition(caso.caja);
        caja->AddComponent<eng::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        auto* b = caja->AddComponent<eng::Rigidbody>();
        b->useGravity = false;
        w.Frame(0.02f);
        cc->Move(caso.paso);
        // Read straight after the move, with no frame between, so nothing but the impulse has
        // changed the speed: 2 N s on 1 kg gives 2 m/s.
        glm::vec3 v = b->velocity();
        EXPECT_NEAR(v.y, 0, 1e-4f);
        EXPECT_NEAR(glm::length(v), 2 * glm::length(caso.direccion), 1e-3f) << "one touch, one impulse";
        // In the case "below" the speed is zero and has no direction to normalize.
        if (glm::length(caso.direccion) > 0) {
            EXPECT_GT(glm::dot(glm::normalize(v), caso.direccion), 0.9999f);
        }
    }
}

// The probe's range: the yaw toward the item within 120 degrees either side of its facing, across
// the turn from -180 to 180.
TEST_F(Rompibles, TheLookProbeTakesTheItemWithinItsViewRange) {
    struct Caso {
        float guinada, haciaItem;
        bool dentro;
    };
    eng::World w;
    auto* sonda = w.CreateObject("Probe")->AddComponent<Tess_Scripts>();
    auto* item = w.CreateObject("Item")->transform();
    // The last two cases need the difference wrapped: from 170 to -170 is 20 degrees, inside; from
    // -150 to 80 is 230, which is -130 the short way, outside.
    for (Caso caso : {Caso{0, 0, true}, Caso{0, 119, true}, Caso{0, -125, false}, Caso{0, 180, false},
                      Caso{170, -170, true}, Caso{-150, 80, false}}) {
        SCOPED_TRACE(testing::Message() << caso.guinada << " toward " << caso.haciaItem);
        sonda->transform()->setRotation(eng::EulerToQuat({0, caso.guinada, 0}));
        float a = glm::radians(caso.haciaItem);
        // Puts the item 5 m away at that yaw, where 0 is +z and 90 is +x, the same sense as the
        // probe's own rotation.
        item->setPosition({5 * std::sin(a), 0, 5 * std::cos(a)});
        EXPECT_EQ(sonda->EnRangoDeVision(*item), caso.dentro);
    }
}

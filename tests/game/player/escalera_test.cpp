// Ladders, moving platforms, the zones around the player and the transform followers.
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/ColliderCrouscher.h"
#include "game/player/LadderScript.h"
#include "game/player/StickyPlatform.h"
#include "game/player/VS_CopiarTransform.h"
#include "jugador_fixture.h"
#include "support/Piezas.h"

namespace {
// Scenes for the ladder tests. escena() gives the JSON that a Mundo is built from, and a test may
// add zones or other bodies with agregar before it calls asentar.
class Escalera : public DatosPropios {
protected:
    // The first-room player standing in a ladder's trigger 4 m tall, on desktop, or on touch
    // with the touch ladder (whose trigger carries the player tag).
    static nlohmann::json escena(bool tactil = false, float ladderHeight = 50) {
        nlohmann::json e = EscenaJugador(tactil);
        // objects[1] is the player in the scene from EscenaJugador; an object inserted before it
        // there would receive the ladder script instead.
        e["objects"][1]["components"].push_back({{"type", tactil ? "LadderScriptNew" : "LadderScript"},
                                                 {"ladderHeight", ladderHeight},
                                                 {"ButtonObject", "#climb"}});
        e["objects"].push_back(
            {{"id", "controls"}, {"name", "Controls"}, {"components", {{{"type", "ES_Controles"}}}}});
        // Starts inactive, so finding it active later proves that the ladder script showed it.
        e["objects"].push_back({{"id", "climb"}, {"name", "Climb"}, {"active", false}});
        // Centred at 2 m and 4 m tall, so the trigger reaches from the floor at 0 to a top at 4 m.
        // The height checks below depend on that top.
        e["objects"].push_back(Caja("ladder", {0, 2, 0}, {2, 4, 2}, tactil ? "Player" : "Ladder", "Ladder", true));
        return e;
    }
    // Asks for the base class, so it finds the desktop and the touch script alike.
    static LadderScriptBase* escalera(Mundo& m) { return m.get<LadderScriptBase>("player"); }
    static void frames(Mundo& m, int n, float dt) {
        for (int i = 0; i < n; ++i) m.w.Frame(dt);
    }
};
}  // namespace

// The step is 1 / ladderHeight metres a frame, whatever the frame lasts. Over the same half
// second, 30 frames give 30 * 0.02 = 0.6 m and 15 frames give 0.3 m.
TEST_F(Escalera, TheClimbRisesAFixedStepEachFrameSoItsSpeedFollowsTheFrameRate) {
    struct Caso {
        float dt;
        int frames;  // half a second
        float subida;
    };
    // ladderHeight 50: 0.02 m a frame, 1.2 m/s at 60 frames a second, 0.6 m/s at 30.
    for (Caso c : {Caso{1.0f / 60, 30, 0.6f}, Caso{1.0f / 30, 15, 0.3f}}) {
        SCOPED_TRACE(c.dt);
        Mundo m(escena());
        m.asentar();
        ASSERT_TRUE(escalera(m)->insideLadder);
        EXPECT_TRUE(m.obj("climb")->activeSelf()) << "the climb button shows inside a ladder";
        // Taken after settling, so the small drop onto the floor does not count as part of the
        // climb.
        float y0 = m.pos().y;
        m.w.input().InjectKey("space", true);
        frames(m, c.frames, c.dt);
        EXPECT_NEAR(m.pos().y - y0, c.subida, 1e-3f);
        EXPECT_FALSE(m.cc()->enabled()) << "the body does not collide while climbing";
    }
}

TEST_F(Escalera, AReleasedControlHangsTheBodyAndLettingGoGivesItBackToGravity) {
    Mundo m(escena());
    m.asentar();
    m.w.input().InjectKey("space", true);
    // Climbs 60 * 0.02 = 1.2 m, high enough for a fall to be plain to see.
    frames(m, 60, 1.0f / 60);
    m.w.input().InjectKey("space", false);
    // The release takes effect in this frame; the height is read only after it, so a last step of
    // climbing cannot disturb the comparison.
    m.w.Frame(1.0f / 60);
    float colgado = m.pos().y;
    // A body in free fall would drop several metres in this second, so the tolerance of 0.1 mm
    // leaves no room for gravity.
    frames(m, 60, 1.0f / 60);
    EXPECT_NEAR(m.pos().y, colgado, 1e-4f) << "hanging, no fall speed building up";
    EXPECT_FALSE(m.cc()->enabled());
    EXPECT_FALSE(escalera(m)->buttonpressed);
    // One frame with the key down is enough to let go. It is released again at once so that
    // braking does not affect the fall.
    m.w.input().InjectKey("left shift", true);  // the brake key lets go
    m.w.Frame(1.0f / 60);
    m.w.input().InjectKey("left shift", false);
    EXPECT_TRUE(m.cc()->enabled());
    // Falling about 1.2 m takes roughly half a second, so one second also leaves time to land and
    // be grounded.
    frames(m, 60, 1.0f / 60);
    EXPECT_NEAR(m.pos().y, 0.95f, 0.1f) << "fallen back onto the floor";
    EXPECT_TRUE(m.body()->IsGrounded());
}

TEST_F(Escalera, ClimbingOutOfTheTopOfTheTriggerLeavesTheLadder) {
    Mundo m(escena());
    m.asentar();
    m.w.input().InjectKey("space", true);
    // Kept as a pointer because the loop below asks it after each frame. Its limit of 300 frames
    // is worth 6 m of climbing, more than the ladder's height, so a ladder that is never left
    // fails the test instead of hanging it.
    LadderScriptBase* l = escalera(m);
    // Climb until the frame the ladder is left (there is no landing here to step onto).
    for (int i = 0; i < 300 && l->insideLadder; ++i) m.w.Frame(1.0f / 60);
    EXPECT_FALSE(l->insideLadder);
    EXPECT_TRUE(m.cc()->enabled()) << "collision comes back";
    EXPECT_FALSE(m.obj("climb")->activeSelf());
    // The capsule (1.8 m) has just left the 4 m trigger: all of it is above the top.
    EXPECT_GT(m.pos().y - 0.9f, 4.0f);
    // With steps of 0.02 m, leaving the trigger may overshoot its top by a step or two, but no
    // more.
    EXPECT_LT(m.pos().y - 0.9f, 4.0f + 0.05f);
    auto trazas = deTipo("ladder");
    // Exactly three records: the entry, one for the start of the climb however many frames it
    // lasts, and one for leaving.
    ASSERT_EQ(trazas.size(), 3u);
    EXPECT_EQ(trazas[0]["action"], "enter");
    EXPECT_EQ(trazas[1]["action"], "climb");
    EXPECT_EQ(trazas[2]["action"], "leave");
}

TEST_F(Escalera, TheTouchLadderButtonTogglesTheClimbAndLeavingAlwaysStopsIt) {
    Mundo m(escena(true));
    m.asentar();
    auto* l = m.get<LadderScriptNew>("player");
    ASSERT_TRUE(l->insideLadder);
    float y0 = m.pos().y;
    // ButtonObj stands for a tap: the first starts the climb and it goes on by itself, with no key
    // held.
    l->ButtonObj();
    frames(m, 10, 1.0f / 60);
    // Ten frames of 0.02 m.
    EXPECT_NEAR(m.pos().y - y0, 0.2f, 1e-3f);
    l->ButtonObj();
    frames(m, 10, 1.0f / 60);
    EXPECT_NEAR(m.pos().y - y0, 0.2f, 1e-3f) << "a second tap stops it";
    // Starts the climb again so that the body leaves through the top with the toggle still on. If
    // it stayed on, the next ladder would be climbed without a tap.
    l->ButtonObj();
    for (int i = 0; i < 300 && l->insideLadder; ++i) m.w.Frame(1.0f / 60);
    EXPECT_FALSE(l->insideLadder);
    EXPECT_FALSE(l->buttonpressed) << "leaving clears the toggle";
    EXPECT_TRUE(m.cc()->enabled());
}

TEST_F(Escalera, ALadderHeightOfZeroClimbsNothingAndSaysSo) {
    Mundo m(escena(false, 0));
    m.asentar();
    // Errors are counted from here, so those logged while loading or settling do not matter.
    int errores = eng::Log::ErrorCount();
    float y0 = m.pos().y;
    m.w.input().InjectKey("space", true);
    frames(m, 30, 1.0f / 60);
    EXPECT_NEAR(m.pos().y, y0, 1e-4f);
    // A step of 1 / 0 would be infinite and would spoil the position for good, so the height is
    // also checked for being a number.
    EXPECT_TRUE(std::isfinite(m.pos().y));
    EXPECT_EQ(eng::Log::ErrorCount(), errores + 1) << "one error, not one a frame";
}

// The zone spans 3 m to 4 m, inside the upper part of the ladder. Its event comes from two sources
// that add up: the entry itself, and each frame of climbing inside.
TEST_F(Escalera, ACrouchZoneBesideTheLadderFiresEveryFrameOfTheClimbThroughIt) {
    Mundo m(escena());
    // agregar comes before the listener and asentar, so the zone is already there and counted when
    // the body settles.
    m.agregar({Caja("zone", {0, 3.5, 0}, {2, 1, 2}, "Untagged", "Default", true, {{{"type", "ColliderCrouscher"}}})});
    auto* zona = m.get<ColliderCrouscher>("zone");
    int disparos = 0;
    zona->eventI.AddListener([&](const eng::Value&) { ++disparos; });
    m.asentar();
    m.w.input().InjectKey("space", true);
    // The capsule top (y + 0.9) reaches the zone's bottom (3 m) after about 1.15 m of climbing.
    int dentro = 0;
    // These frames rise 3 m, from about 0.95 to 3.95. The zone is reached after some 58 frames,
    // and at the end the feet are near 3.05 m, so the body is still inside both triggers when the
    // key is released below.
    for (int i = 0; i < 150; ++i) {
        m.w.Frame(1.0f / 60);
        // Read after each frame, so it counts the frames that ended with the player inside, to be
        // matched with the event's calls.
        if (zona->inLadder) ++dentro;
    }
    EXPECT_GT(dentro, 10);
    EXPECT_EQ(disparos, dentro + 1) << "one a frame inside, one for the entry while climbing, none outside";
    m.w.input().InjectKey("space", false);
    int antes = disparos;
    frames(m, 10, 1.0f / 60);
    EXPECT_EQ(disparos, antes) << "releasing the control stops it";
}

TEST_F(Escalera, SomethingElseEnteringTheZoneWhileTheClimbKeyIsHeldFiresOnce) {
    Mundo m(escena());
    // The zone covers x from 3 to 5, away from the ladder at 0, so the player never touches it.
    // The enemy waits at x 8 and is moved in later.
    m.agregar({Caja("zone", {4, 1, 0}, {2, 2, 2}, "Untagged", "Default", true, {{{"type", "ColliderCrouscher"}}}),
               {{"id", "enemy"},
                {"name", "Enemy"},
                {"tag", "Enemy"},
                {"position", {8, 1, 0}},
                {"components", {{{"type", "Rigidbody"}, {"isKinematic", true}}, {{"type", "BoxCollider"}}}}}});
    int disparos = 0;
    m.get<ColliderCrouscher>("zone")->eventI.AddListener([&](const eng::Value&) { ++disparos; });
    m.asentar();
    // Held from before the enemy enters, since the entry fires the event only because the climb
    // key is down at that moment.
    m.w.input().InjectKey("space", true);
    m.w.Frame(1.0f / 60);
    m.obj("enemy")->transform()->setPosition({4, 1, 0});
    // Ten frames with the enemy inside add nothing to the call for its entry; the call in each
    // frame is for the player alone.
    frames(m, 10, 1.0f / 60);
    EXPECT_EQ(disparos, 1);
}

TEST_F(Escalera, ACrouchZoneInASceneWithoutTheDesktopLadderDoesNothing) {
    Mundo m(escena(true));  // only the touch ladder
    m.agregar({Caja("zone", {0, 1, 0}, {2, 2, 2}, "Untagged", "Default", true, {{{"type", "ColliderCrouscher"}}})});
    int disparos = 0;
    m.get<ColliderCrouscher>("zone")->eventI.AddListener([&](const eng::Value&) { ++disparos; });
    m.asentar();
    // The zone does notice the player, which shows that the zero below is not due to a missed
    // entry.
    EXPECT_TRUE(m.get<ColliderCrouscher>("zone")->inLadder);
    EXPECT_EQ(disparos, 0);
}

TEST_F(Escalera, TheNoCrouchZoneMarksTheBodyWhileThePlayerIsInIt) {
    Mundo m(EscenaJugador(false));
    // The zone covers z from 4 to 6, so the player, who starts near the origin, begins outside it.
    m.agregar({Caja("zone", {0, 1, 5}, {2, 2, 2}, "Untagged", "Default", true, {{{"type", "PlayerZoneDontCrouch"}}})});
    m.asentar();
    EXPECT_FALSE(m.body()->playerInCrouchZone);
    m.obj("player")->transform()->setPosition({0, 0.95f, 5});
    // Entering and leaving a trigger is noticed in the physics steps, so the flag is read only
    // after some have run.
    m.pasos(2);
    EXPECT_TRUE(m.body()->playerInCrouchZone);
    m.obj("player")->transform()->setPosition({0, 0.95f, -5});
    m.pasos(2);
    EXPECT_FALSE(m.body()->playerInCrouchZone);
}

namespace {
// Adds nothing to DatosPropios; it only gives these tests a suite name of their own.
class Plataforma : public DatosPropios {};
}  // namespace

// Each step covers t of the remaining distance: 0 to 4 * 0.25 = 1, then 1 + 3 * 0.25 = 1.75. The
// yaw goes to 22.5 and then to about 39.4, hence the range from 30 to 45.
TEST_F(Plataforma, TheFollowerCoversItsShareOfWhatIsLeftEachStep) {
    eng::World w;
    auto* destino = w.CreateObject("target")->transform();
    destino->SetPositionAndRotation({4, 0, 0}, eng::EulerToQuat({0, 90, 0}));
    auto* s = w.CreateObject("mover")->AddComponent<SmoothMovementOA>();
    s->target = destino;
    s->t = 0.25f;
    w.Frame(0.02f);
    EXPECT_NEAR(s->transform()->position().x, 1.0f, 1e-5f);
    w.Frame(0.02f);
    EXPECT_NEAR(s->transform()->position().x, 1.75f, 1e-5f);
    float yaw = s->transform()->eulerAngles().y;
    EXPECT_GT(yaw, 30.0f);
    EXPECT_LT(yaw, 45.0f) << "a blend of the rotations by the same share";
    s->t = 7;  // clamped to 1: there at once
    w.Frame(0.02f);
    EXPECT_NEAR(s->transform()->position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(s->transform()->eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(Plataforma, AStickyPlatformCarriesThePlayerAndLetsGoWhenItLeaves) {
    Mundo m(EscenaJugador(false));
    m.agregar({{{"id", "target"}, {"name", "Target"}, {"position", {0, 0, 0}}},
               {{"id", "platform"},
                {"name", "Platform"},
                {"components",
                 {{{"type", "StickyPlatform"}},
                  {{"type", "SmoothMovementOA"}, {"target", "#target"}, {"t", 0.05}},
                  {{"type", "BoxCollider"}, {"size", {3, 2, 3}}, {"center", {0, 1, 0}}, {"isTrigger", true}}}}}});
    m.asentar();
    // The player becomes a child of the platform, so it moves with it without any force or input.
    EXPECT_EQ(m.obj("player")->transform()->parent(), m.obj("platform")->transform());
    m.obj("target")->transform()->setPosition({1, 0, 0});
    // At t = 0.05, each step leaves 95 % of the distance; after 150 steps less than a thousandth
    // of the metre remains.
    m.pasos(150);
    EXPECT_NEAR(m.obj("platform")->transform()->position().x, 1.0f, 0.01f);
    EXPECT_NEAR(m.pos().x, 1.0f, 0.02f) << "carried along";
    // Teleported away: the trigger's leave event still puts it back at the top level.
    m.obj("player")->transform()->setPosition({10, 0.95f, 10});
    m.pasos(2);
    EXPECT_EQ(m.obj("player")->transform()->parent(), nullptr);
    // Taking it out of the platform has to keep its world position, although the platform has
    // moved 1 m by now.
    EXPECT_NEAR(glm::distance(m.pos(), glm::vec3(10, 0.95f, 10)), 0.0f, 0.05f);
}

TEST(Seguidores, TheDeathCameraFollowerCopiesTheLastSetTargetAndOnlyTheYaw) {
    struct Caso {
        bool flags[4];
        glm::vec3 posicion;
    };
    const glm::vec3 a{1, 0, 0}, b{0, 2, 0}, c{0, 0, 3}, d{4, 4, 4}, quieto{9, 9, 9};
    // The flags are in the order plain, A, HK, Quil, and a later one overrides those before it:
    // with the first three set the rig goes to c, and with A and Quil to d. With none set it stays
    // at quieto.
    for (Caso k : {Caso{{true, false, false, false}, a}, Caso{{false, true, false, true}, d},
                   Caso{{true, true, true, false}, c}, Caso{{false, false, false, false}, quieto}}) {
        eng::World w;
        eng::Transform* t[4];
        const glm::vec3 pos[4] = {a, b, c, d};
        for (int i = 0; i < 4; ++i) (t[i] = w.CreateObject("t")->transform())->setPosition(pos[i]);
        auto* giro = w.CreateObject("yaw")->transform();
        // Pitch and roll are not zero, so copying the whole rotation instead of the yaw would fail
        // the checks on x and z.
        giro->setRotation(eng::EulerToQuat({30, 60, 10}));
        auto* f = w.CreateObject("rig")->AddComponent<EX_CopiarTransform_Eje_Y>();
        f->transform()->setPosition(quieto);
        f->objetivoPosicion = t[0];
        f->objetivoPosicionA = t[1];
        f->objetivoPosicionHK = t[2];
        f->objetivoPosicionQuil = t[3];
        f->objetivoRotacion = giro;
        f->copiando = k.flags[0];
        f->copiandoA = k.flags[1];
        f->copiandoHK = k.flags[2];
        f->copiandoQuil = k.flags[3];
        w.Frame(1.0f / 60);
        EXPECT_NEAR(glm::distance(f->transform()->position(), k.posicion), 0.0f, 1e-5f);
        if (k.posicion != quieto) {
            glm::vec3 e = f->transform()->eulerAngles();
            EXPECT_NEAR(e.x, 0.0f, 1e-3f);
            EXPECT_NEAR(e.y, 60.0f, 1e-3f);
            EXPECT_NEAR(e.z, 0.0f, 1e-3f);
        }
        f->copiando = f->copiandoA = f->copiandoHK = f->copiandoQuil = false;
        // No frame runs after this call, so the yaw has to be in place when it returns, with all
        // four flags off.
        f->AsignarTransform(giro);
        EXPECT_NEAR(f->transform()->eulerAngles().y, 60.0f, 1e-3f);
        EXPECT_NEAR(f->transform()->eulerAngles().x, 0.0f, 1e-3f);
    }
}

TEST(Seguidores, ThePositionFollowerCopiesThePositionAfterTheFrameAndKeepsItsRotation) {
    eng::World w;
    auto* objetivo = w.CreateObject("target")->transform();
    auto* f = w.CreateObject("f")->AddComponent<VS_CopiarTransform>();
    f->objetivo = objetivo;
    f->transform()->setRotation(eng::EulerToQuat({0, 45, 0}));
    // The target's yaw of 180 is far from the follower's 45, so a copied rotation could not go
    // unnoticed.
    objetivo->SetPositionAndRotation({2, 3, 4}, eng::EulerToQuat({0, 180, 0}));
    w.Frame(1.0f / 60);
    EXPECT_NEAR(glm::distance(f->transform()->position(), glm::vec3(2, 3, 4)), 0.0f, 1e-5f);
    EXPECT_NEAR(f->transform()->eulerAngles().y, 45.0f, 1e-3f);
}

// Trigger zones, start-up timers and gliders of the level: which entries count, the order of the
// events, and where the player ends up.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "game/core/ES_Tags.h"
#include "game/player/FP_Controller.h"
#include "game/player/JG_Jugador.h"
#include "game/puzzles/EventTriggerEnterExit.h"
#include "game/puzzles/TPFromSecretPlaces.h"
#include "game/puzzles/eventStartInvoker.h"
#include "game/puzzles/trappedScreenDebuger.h"
#include "support/DatosDePrueba.h"

namespace {
// Tests call the trigger methods by hand with one of two colliders, so no physics step decides who
// enters. Listeners added through anotar() write to eventos, which keeps one common order for all
// events of a test.
class Zonas : public DatosDePrueba {
protected:
    eng::World w;
    eng::Collider* jugador = nullptr;
    eng::Collider* caja = nullptr;
    std::vector<std::string> eventos;

    void SetUp() override {
        DatosDePrueba::SetUp();
        auto* j = w.CreateObject("Player");
        // Both objects carry the same kind of collider; the tag is what makes this one the player
        // for the zones.
        j->setTag(ES_Tags::Jugador);
        jugador = j->AddComponent<eng::BoxCollider>();
        caja = w.CreateObject("Box")->AddComponent<eng::BoxCollider>();
    }
    // The name is captured by value because the listener runs long after this call has returned.
    void anotar(eng::Event& e, std::string nombre) {
        e.AddListener([this, nombre](const eng::Value&) { eventos.push_back(nombre); });
    }
    void frames(float segundos) {
        // Rounded so that a float quotient just under a whole number does not cost a frame.
        for (int i = 0; i < static_cast<int>(std::lround(segundos / 0.02f)); ++i) w.Frame(0.02f);
    }
};
}  // namespace

TEST_F(Zonas, EnterAndExitZonesReactOnlyToThePlayer) {
    auto* z = w.CreateObject("Zone")->AddComponent<EventTriggerEnterExit>();
    anotar(z->onEnter, "enter");
    anotar(z->onExit, "exit");
    z->OnTriggerEnter(caja);
    z->OnTriggerExit(caja);
    // A null collider has to be ignored like the box: no event and no crash.
    z->OnTriggerEnter(nullptr);
    EXPECT_TRUE(eventos.empty());
    z->OnTriggerEnter(jugador);
    z->OnTriggerEnter(jugador);
    z->OnTriggerExit(jugador);
    EXPECT_EQ(eventos, (std::vector<std::string>{"enter", "enter", "exit"}));
    // Three records for the three player calls; the box and the null left none.
    EXPECT_EQ(deTipo("trigger_zone").size(), 3u);

    auto* d = w.CreateObject("Door Zone")->AddComponent<TrigEventDoor>();
    anotar(d->eventForInteraction, "door");
    d->OnTriggerEnter(caja);
    d->OnTriggerEnter(jugador);
    EXPECT_EQ(eventos.back(), "door");
}

// Six player calls give three events: the leading exit, the repeated entry and the repeated exit
// are swallowed, and the box does not disturb the alternation in between.
TEST_F(Zonas, TheNoRepeatZoneAlternatesStartingWithAnEntry) {
    auto* z = w.CreateObject("Zone")->AddComponent<EventTriggerEnterExitNoRepear>();
    anotar(z->onEnter, "enter");
    anotar(z->onExit, "exit");
    z->OnTriggerExit(jugador);  // an exit first raises nothing
    z->OnTriggerEnter(jugador);
    z->OnTriggerEnter(jugador);  // a second entry without an exit
    z->OnTriggerEnter(caja);
    z->OnTriggerExit(caja);
    z->OnTriggerExit(jugador);
    z->OnTriggerExit(jugador);
    z->OnTriggerEnter(jugador);
    EXPECT_EQ(eventos, (std::vector<std::string>{"enter", "exit", "enter"}));
    // The last accepted call was an entry, and active stays false until an exit follows.
    EXPECT_FALSE(z->active);
}

TEST_F(Zonas, TheEnablingZoneSwitchesOnAndNeverOff) {
    auto* objeto = w.CreateObject("Secret");
    objeto->SetActive(false);
    auto* z = w.CreateObject("Zone")->AddComponent<enaZone>();
    z->EnableyshiyObject = objeto;
    z->OnTriggerEnter(caja);
    EXPECT_FALSE(objeto->activeSelf());
    z->OnTriggerEnter(jugador);
    EXPECT_TRUE(objeto->activeSelf());
    // A second entry shows that the zone sets the object active and does not toggle it.
    z->OnTriggerEnter(jugador);
    EXPECT_TRUE(objeto->activeSelf());
}

TEST_F(Zonas, TheTeleportMovesThePlayerWhateverEntersAndKeepsItsFacing) {
    auto* cuerpo = w.CreateObject("Body");
    const glm::quat giro = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
    cuerpo->transform()->SetPositionAndRotation({1, 0, 1}, giro);
    auto* destino = w.CreateObject("Target");
    // Turned about another axis than the body, so a teleport that copied the target's rotation
    // would fail the check on the facing.
    destino->transform()->SetPositionAndRotation({5, 2, -3}, glm::angleAxis(2.5f, glm::vec3(1, 0, 0)));
    auto* t = w.CreateObject("Teleport")->AddComponent<Teleport>();
    t->thePlayer = cuerpo;
    t->teleportTarget = destino->transform();
    // The box enters, yet the body named in thePlayer is what moves; the record's "by" field holds
    // the entrant.
    t->OnTriggerEnter(caja);
    const glm::vec3 p = cuerpo->transform()->position();
    EXPECT_NEAR(p.x, 5, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, -3, 1e-5);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1 and
    // only its size counts.
    EXPECT_NEAR(std::abs(glm::dot(cuerpo->transform()->rotation(), giro)), 1, 1e-5);
    ASSERT_EQ(deTipo("teleport").size(), 1u);
    EXPECT_EQ(deTipo("teleport")[0]["by"], "Box");
}

TEST_F(Zonas, TheStartInvokerRaisesItsFirstEventBeforeAnyWait) {
    auto* o = w.CreateObject("Timer");
    // Kept inactive while the wait and the listeners are set, so that nothing starts before they
    // are in place.
    o->SetActive(false);
    auto* inv = o->AddComponent<eventStartInvoker>();
    inv->atimeWait = 1.0f;
    anotar(inv->eventt, "eventt");
    anotar(inv->waitEvent, "waitEvent");
    o->SetActive(true);
    w.Frame(0.02f);
    EXPECT_EQ(eventos, (std::vector<std::string>{"eventt"})) << "in the step it started";
    // Timed from the end of the first frame. The 3 s limit in the loop ends the test if the second
    // event does not come.
    const double t0 = w.time().time;
    while (eventos.size() < 2 && w.time().time - t0 < 3) w.Frame(0.02f);
    ASSERT_EQ(eventos.size(), 2u);
    // One frame of 0.02 s either way, plus a little for rounding.
    EXPECT_NEAR(w.time().time - t0, 1.0, 0.021);
    frames(2);
    EXPECT_EQ(eventos.size(), 2u) << "once per start";
}

TEST_F(Zonas, TheTimerRaisesItsEventOnlyAfterItsWait) {
    auto* tm = w.CreateObject("Timer")->AddComponent<timerDisabler>();
    tm->waitTime = 0.5f;
    anotar(tm->eventI, "eventI");
    w.Frame(0.02f);
    EXPECT_TRUE(eventos.empty());
    // With the first frame this makes 0.42 s, short of the 0.5 s wait; the next 0.2 s brings it to
    // 0.62 s, past it.
    frames(0.4f);
    EXPECT_TRUE(eventos.empty());
    frames(0.2f);
    EXPECT_EQ(eventos, (std::vector<std::string>{"eventI"}));
    frames(1);
    EXPECT_EQ(eventos.size(), 1u);
    EXPECT_EQ(deTipo("timer").size(), 1u);
}

TEST_F(Zonas, GlidersCarryThePlayerWithItsControllerOff) {
    struct Caso {
        const char* nombre;
        bool agacha;
        // Applied only to LerpTpBrenmoor, through timeStop; the plain glider keeps its own time.
        float duracion;
    };
    auto* raiz = w.CreateObject("Body");
    raiz->setTag(ES_Tags::Jugador);
    auto* cc = raiz->AddComponent<eng::CharacterController>();
    auto* fp = raiz->AddComponent<FP_Controller>();
    auto* punto = w.CreateObject("Point");
    punto->transform()->SetPositionAndRotation({10, 0, 0}, glm::angleAxis(1.5f, glm::vec3(0, 1, 0)));
    eng::World& m = w;
    for (const Caso& caso : {Caso{"secret places", false, 0.2f}, Caso{"crouching glide", true, 0.5f}}) {
        SCOPED_TRACE(caso.nombre);
        // The body is shared by both cases, so it goes back to the origin before the second glide.
        raiz->transform()->SetPositionAndRotation({0, 0, 0}, glm::quat(1, 0, 0, 0));
        auto* o = m.CreateObject("Glider");
        TPFromSecretPlaces* g = nullptr;
        if (caso.agacha) {
            auto* l = o->AddComponent<LerpTpBrenmoor>();
            l->timeStop = caso.duracion;
            g = l;
        } else {
            g = o->AddComponent<TPFromSecretPlaces>();
        }
        g->Player_ = raiz->transform();
        g->point1 = punto->transform();
        g->player = cc;
        g->SpecialInfo = "Not here";
        m.Frame(0.02f);
        // Starts each case standing, so that a crouch seen later was caused by the glide.
        fp->Uncrouccch();
        g->OnTriggerEnter(caja);
        m.Frame(0.02f);
        EXPECT_FALSE(g->lerpTp) << "only the player starts a glide";
        g->OnTriggerEnter(cc);
        EXPECT_FALSE(g->lerpTp) << "a frame passes first";
        m.Frame(0.02f);
        EXPECT_TRUE(g->lerpTp);
        EXPECT_FALSE(cc->enabled());
        // Read afresh because the check is relative: from x = 0 a step is 2, from x = 2 it is 1.6.
        const glm::vec3 antes = raiz->transform()->position();
        m.Frame(0.02f);
        const glm::vec3 despues = raiz->transform()->position();
        // One step takes a fifth of the way left.
        EXPECT_NEAR(despues.x - antes.x, 0.2f * (10 - antes.x), 1e-3);
        EXPECT_EQ(fp->crouch, caso.agacha);
        // Capped at 100 frames, 2 s, so a glide that does not end fails the next check instead of
        // hanging.
        for (int i = 0; i < 100 && g->lerpTp; ++i) m.Frame(0.02f);
        EXPECT_FALSE(g->lerpTp);
        EXPECT_TRUE(cc->enabled());
        // Each step leaves 0.8 of the distance. After 0.5 s, 25 steps, about 10 × 0.8^25 = 0.04 is
        // left, hence 9.9; eight steps are enough to pass 8.0.
        EXPECT_GT(raiz->transform()->position().x, caso.agacha ? 9.9f : 8.0f);
    }
}

TEST_F(Zonas, TheTrapOverlayGoesOffInTheFirstFreeFrameAndStaysOff) {
    auto* j = w.CreateObject("Player Body")->AddComponent<JG_Jugador>();
    j->trappedJug = true;
    auto* img = w.CreateObject("Overlay")->AddComponent<eng::Image>();
    auto* d = w.CreateObject("Debugger")->AddComponent<trappedScreenDebuger>();
    // Only the image is handed over; the debugger is not given the player.
    d->Image = img;
    frames(0.1f);
    EXPECT_TRUE(img->enabled());
    j->trappedJug = false;
    w.Frame(0.02f);
    EXPECT_FALSE(img->enabled());
    // Trapping the player again must not bring the overlay back: the first free frame settled it.
    j->trappedJug = true;
    w.Frame(0.02f);
    EXPECT_FALSE(img->enabled());
}

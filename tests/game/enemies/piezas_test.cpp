// The small character pieces in the small house: the demonstration chaser's reach, the head's
// look-at in the IK pass, the turner and the zone that plays a state from its start.
#include <gtest/gtest.h>

#include "enemigo_fixture.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/JsonText.h"
#include "game/enemies/SmallCharacters.h"

namespace {
using json = nlohmann::json;

// The id doubles as the name, and references such as "#target/Transform" in the tests use it.
json Objeto(const std::string& id, glm::vec3 p, json componentes) {
    return {{"id", id}, {"name", id}, {"position", {p.x, p.y, p.z}}, {"components", std::move(componentes)}};
}

std::shared_ptr<eng::AnimatorController> Controlador(eng::World& w, const char* texto) {
    return eng::AnimatorController::FromJson(eng::ParseJson(texto), "test.json", &w);
}

class Piezas : public DatosDePrueba {};
}  // namespace

TEST_F(Piezas, TheDemoChaserFollowsThePlayerOnlyInsideFourMetres) {
    struct Caso {
        const char* nombre;
        float distancia;
        bool sigue;
    };
    // Distances between the two transforms: the player's stands 0.95 m above the floor.
    const Caso casos[] = {{"just past 4 m", 4.02f, false}, {"farther", 6, false}, {"inside", 3.9f, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        casa::Opciones o;
        o.jugador = {0, 0.95f, 10};
        // Turns the distance between the transforms into a floor offset by taking out the 0.95 m
        // of height. For 4.02 it gives about 3.91 and for 3.9 about 3.78, so a chaser that
        // measured along the floor alone would wrongly follow in the first case.
        const float x = std::sqrt(c.distancia * c.distancia - 0.95f * 0.95f);
        o.extra = {
            Objeto("demo", {x, 0, 10}, {{{"type", "NavMeshAgent"}}, {{"type", "EnemyDemo"}, {"player", "#player"}}})};
        casa::Casa casa(o);
        // The house's own enemy is switched off so that it cannot disturb the chaser or the
        // player.
        casa.obj("enemy")->SetActive(false);
        casa.segundos(1);
        const glm::vec3 p = casa.obj("demo")->transform()->position();
        if (c.sigue) {
            EXPECT_LT(p.x, x - 0.5f) << "it walks to the player";
            EXPECT_NEAR(casa.get<eng::NavMeshAgent>("demo")->destination().x, 0, 0.01f);
        } else {
            EXPECT_NEAR(p.x, x, 0.01f) << "it stands still";
            EXPECT_FALSE(casa.get<eng::NavMeshAgent>("demo")->hasPath());
        }
    }
}

// The steps build on one another: each frame starts from the weight and the point that the step
// before left on the animator.
TEST_F(Piezas, TheHeadLooksAtItsPointOnlyWhileTheLookAtIsOn) {
    eng::World w;
    auto* cabeza = w.CreateObject("Target");
    cabeza->transform()->setPosition({10, 1, 0});
    auto* o = w.CreateObject("Character");
    w.CreateObject("Head", o->transform());
    auto* a = o->AddComponent<eng::Animator>();
    a->SetController(
        Controlador(w, R"({"headBone": "Head", "layers": [{"name": "Base", "states": [{"name": "S"}]}]})"));
    auto* ik = o->AddComponent<IKLook>();
    ik->animator = a;
    ik->ikactive = true;
    // Values that the component would not write itself, so that "left alone" can be told from a
    // weight of 0 or 1.
    a->SetLookAtWeight(0.3f);
    a->SetLookAtPosition({0, 0, 5});
    w.Frame(0.02f);
    EXPECT_FLOAT_EQ(a->lookAtWeight(), 0.3f) << "on, but with no point: left as it was";
    EXPECT_EQ(a->lookAtPosition(), glm::vec3(0, 0, 5));
    ik->enemyHead = cabeza->transform();
    w.Frame(0.02f);
    EXPECT_FLOAT_EQ(a->lookAtWeight(), 1);
    EXPECT_EQ(a->lookAtPosition(), glm::vec3(10, 1, 0));
    ik->ikactive = false;
    w.Frame(0.02f);
    EXPECT_FLOAT_EQ(a->lookAtWeight(), 0);
    // The look-at is still off here, so with an animator the next frame would write 0; the 0.5
    // that stays shows that nothing was written.
    ik->animator = nullptr;
    a->SetLookAtWeight(0.5f);
    w.Frame(0.02f);
    EXPECT_FLOAT_EQ(a->lookAtWeight(), 0.5f) << "without an animator it does nothing";
}

TEST_F(Piezas, TheTurnerFacesItsTargetAndTheSafeZonePlaysItsStateFromTheStart) {
    casa::Opciones o;
    // From the origin the target lies at (5, 0, 10), a distance of sqrt(125), so the turner's
    // forward must be about (0.447, 0, 0.894).
    o.extra = {Objeto("target", {5, 0, 10}, json::array()),
               Objeto("turner", {0, 0, 0}, {{{"type", "LookAt"}, {"target", "#target/Transform"}}}),
               Objeto("zone", {0, 1, -10},
                      {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2, 2, 2}}},
                       {{"type", "Animator"}},
                       {{"type", "SafeZone"}, {"myAnimator", "#zone/Animator"}}})};
    casa::Casa c(o);
    auto* a = c.get<eng::Animator>("zone");
    a->SetController(Controlador(c.w, R"({"layers": [{"name": "Base", "defaultState": "Idle", "states": [
        {"name": "Idle", "length": 1, "loop": true}, {"name": "safe", "length": 4}]}]})"));
    // Starts halfway, so that a restart can be seen: 0.5 s of a 4 s state adds 0.125, which brings
    // the time to about 0.625 before the player comes.
    a->Play("safe", 0, 0.5f);
    c.segundos(0.5f);
    const glm::vec3 f = c.obj("turner")->transform()->forward();
    EXPECT_NEAR(f.x, 5 / std::sqrt(125.0f), 1e-4);
    EXPECT_NEAR(f.z, 10 / std::sqrt(125.0f), 1e-4);
    ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("safe"));
    EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    // Inside the trigger, a box of 2 m centred on (0, 1, -10), which reaches from 0 to 2 in
    // height.
    c.ponerJugador({0, 0.95f, -10});
    c.pasos(2);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("safe"));
    // The state's name is the same before and after, so only the time proves the restart: below
    // 0.05 is less than 0.2 s into the state, where playing on would give more than 0.6.
    EXPECT_LT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f) << "played again from its start";
}

// The toy vehicle: driving only with empty hands, the driving buttons, camera and inventory, the
// smoothed throttle and the turn that needs speed, the steering kept across drives, the magnet
// that takes its key once, and the constraints in and out of the hand. The frame freeze of its
// camera.
#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "game/core/ES_Controles.h"
#include "game/interaction/DR_CongelarFotograma.h"
#include "game/interaction/DR_Dron.h"
#include "game/interaction/IT_Cartera.h"
#include "game/interaction/IT_SoloObservar.h"
#include "game/player/jugador_fixture.h"
#include "support/EscenaCasa.h"

namespace {
using A = Accion_Interaccion;
using RC = eng::RigidbodyConstraints;

// The house rig, a vehicle lying 3 m ahead facing +z with its camera switched off and its magnet
// at the front, its key 2 m further on, and a coin to carry.
struct ConDron : Mundo {
    explicit ConDron(nlohmann::json campos = nlohmann::json::object()) : Mundo(EscenaCasa()) {
        // These speeds are the numbers the driving test computes with: a top speed of 2, a top
        // turn of 3 and a smoothing of 50.
        nlohmann::json dron = {{"type", "DR_Dron"},
                               {"Nombre", "Toy car"},
                               {"jugador", "#player/JG_Jugador"},
                               {"camara", "#car_camera"},
                               {"iman", "#magnet/DR_Iman"},
                               {"velocidad", 2},
                               {"torque", 3},
                               {"s_Velocidad", 50},
                               {"s_Rotacion", 50}};
        // Fields given by the caller replace the defaults above or add to them. This has to happen
        // before agregar, because the object list takes a copy of this JSON.
        for (auto& [k, v] : campos.items()) dron[k] = v;
        // The magnet sits 0.23 ahead of the car's centre, just beyond the collider's front face at
        // 0.2, which puts it at z = 3.23. The key at z = 5 starts too far away to be pulled while
        // the rig settles.
        agregar(
            {{{"id", "car"},
              {"name", "Car"},
              {"layer", "Interactive"},
              {"position", {0, 0.1, 3}},
              {"components",
               {{{"type", "Rigidbody"}, {"mass", 0.8}, {"constraints", {"FreezeRotationX", "FreezeRotationZ"}}},
                {{"type", "BoxCollider"}, {"size", {0.26, 0.14, 0.4}}},
                dron}},
              {"children",
               {{{"id", "car_camera"}, {"name", "Camera"}, {"active", false}, {"components", {{{"type", "Camera"}}}}},
                {{"id", "magnet"},
                 {"name", "Magnet"},
                 {"position", {0, 0, 0.23}},
                 {"components",
                  {{{"type", "DR_Iman"}, {"posicionLlave", {0, 0, 0.03}}, {"llave", "#key/Transform"}}}}}}}},
             Item("key", {0, 0.1, 5}, "DR_Llave"),
             Item("coin", {3, 0.1, 1})});
        pasos(5);
    }
    DR_Dron* dron() const { return get<DR_Dron>("car"); }
    DR_Iman* iman() const { return get<DR_Iman>("magnet"); }
    eng::Rigidbody* cuerpo() const { return get<eng::Rigidbody>("car"); }
    IT_Cartera* cartera() const { return IT_Cartera::cartera.get(); }
};

class Dron : public DatosPropios {};

TEST_F(Dron, DrivingNeedsEmptyHandsAndSwapsTheViewTheButtonsAndTheInventory) {
    ConDron m;
    // A filled hand slot must make the vehicle refuse to be driven. The coin serves as the load
    // because it has no other part in the vehicle's rules.
    m.get<IT_Recogible>("coin")->Interaccionar(A::Recoger, false);
    m.dron()->Interaccionar(A::Manejar, false);
    EXPECT_FALSE(m.dron()->Usando()) << "not with something carried";
    m.get<IT_Recogible>("coin")->Interaccionar(A::Soltar, false);
    m.pasos(1);
    m.dron()->Interaccionar(A::Manejar, false);
    ASSERT_TRUE(m.dron()->Usando());
    // The vehicle goes into the slot for things in use, not the carried one. Leaving must empty it
    // again, which ContieneAlgo checks below.
    EXPECT_EQ(m.cartera()->ElementoEnUso.get(), m.dron());
    // The two cameras are switched differently: the vehicle's whole object is activated, while the
    // player's camera only has its component disabled and its object is left alone.
    EXPECT_TRUE(m.obj("car_camera")->activeSelf());
    EXPECT_FALSE(m.get<eng::Camera>("camera")->enabled());
    EXPECT_EQ(IT_Interactivo::acciones,
              (std::vector<A>{A::Acelerar, A::Frenar, A::MoverIzquierda, A::MoverDerecha, A::Salir}));
    // The car leaves the Interactive layer while it is driven and gets it back on leaving.
    EXPECT_EQ(m.obj("car")->layer(), 0);
    // While driving, the dispatcher sends the driving actions to the vehicle in use.
    ES_Controles::controles->Click(A::Acelerar, false);
    ES_Controles::controles->Click(A::MoverIzquierda, false);
    EXPECT_EQ(m.dron()->aceleracion, 1);
    // Leaves with both the throttle and the steering still pressed, to show that they are treated
    // differently: the throttle is cleared and the steering is not.
    ES_Controles::controles->Click(A::Salir, false);
    EXPECT_FALSE(m.dron()->Usando());
    EXPECT_EQ(m.dron()->aceleracion, 0);
    EXPECT_EQ(m.dron()->direccion, -1) << "the steering held when leaving is kept";
    EXPECT_FALSE(m.cartera()->ContieneAlgo());
    EXPECT_FALSE(m.obj("car_camera")->activeSelf());
    EXPECT_TRUE(m.get<eng::Camera>("camera")->enabled());
    EXPECT_EQ(IT_Interactivo::acciones, IT_Interactivo::AccionesPredeterminadas());
    EXPECT_EQ(m.obj("car")->layer(), m.w.project().layerIndex("Interactive"));
    auto r = deTipo("vehicle");
    // Two records also prove that the refused attempt with the coin in hand left none.
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0]["action"], "drive");
    EXPECT_EQ(r[1]["action"], "leave");
}

TEST_F(Dron, TheThrottleIsSmoothedPerStepAndTheTurnNeedsSpeed) {
    ConDron m;
    m.dron()->Interaccionar(A::Manejar, false);
    // The steering stays pressed from here to the end of the test, so every later change in the
    // turn comes from the speed alone.
    m.dron()->Interaccionar(A::MoverDerecha, false);
    m.pasos(3);
    EXPECT_FLOAT_EQ(m.cuerpo()->angularVelocity().y, 0.0f) << "no turn at a standstill";
    m.dron()->Interaccionar(A::Acelerar, false);
    // s_Velocidad 50: half of the remaining difference each step.
    m.pasos(1);
    // The target is 2, so the first step covers half of it and gives 1, and the next covers half
    // of the remaining 1 and gives 1.5.
    EXPECT_NEAR(m.dron()->velocidadActual, 1.0f, 1e-4f);
    m.pasos(1);
    EXPECT_NEAR(m.dron()->velocidadActual, 1.5f, 1e-4f);
    // Twenty more halvings shrink the remaining 0.5 to less than a millionth, so both the speed
    // and the turn have settled.
    m.pasos(20);
    EXPECT_NEAR(m.dron()->velocidadActual, 2.0f, 1e-3f);
    EXPECT_NEAR(m.dron()->giroActual, 3.0f, 1e-3f);
    EXPECT_NEAR(m.cuerpo()->angularVelocity().y, 3.0f, 0.2f) << "full turn at full speed";
    // Turns the world velocity into the car's own frame, where x is the sideways part. In world
    // axes the x part would also be large simply because the car has turned.
    glm::vec3 v = glm::inverse(m.cuerpo()->rotation()) * m.cuerpo()->velocity();
    EXPECT_NEAR(v.x, 0.0f, 0.15f) << "no sideways slide (what is left is this step's turn)";
    m.dron()->Interaccionar(A::Acelerar, true);
    EXPECT_EQ(m.dron()->aceleracion, 0);
    m.pasos(1);
    // Letting go halves the speed in the same way, from 2 to 1 in one step, so the car coasts down
    // and does not stop dead.
    EXPECT_NEAR(m.dron()->velocidadActual, 1.0f, 1e-3f);
    m.pasos(30);
    EXPECT_NEAR(m.cuerpo()->angularVelocity().y, 0.0f, 0.01f) << "it stops turning as it stops";
    // Reverse turns the other way.
    m.dron()->Interaccionar(A::Frenar, false);
    // The speed goes to about -2 with the same steering, which flips the sign of the turn toward
    // -3. The bound of -2.5 leaves room for the physics.
    m.pasos(20);
    EXPECT_LT(m.cuerpo()->angularVelocity().y, -2.5f);
}

TEST_F(Dron, TheMagnetHoldsItsKeyUntilTheHandTakesItAndNeverAgain) {
    ConDron m;
    // This is 0.37 m in front of the magnet, near enough for it to pull the key in.
    m.obj("key")->transform()->setPosition({0, 0.1f, 3.6f});
    m.pasos(2);
    ASSERT_TRUE(m.iman()->llaveEnIman);
    EXPECT_EQ(m.obj("key")->transform()->parent(), m.obj("magnet")->transform());
    // The key rests at the magnet's posicionLlave, measured in the magnet's own frame, so it moves
    // along with the car.
    EXPECT_NEAR(glm::distance(m.obj("key")->transform()->localPosition(), glm::vec3(0, 0, 0.03f)), 0.0f, 1e-4f);
    EXPECT_TRUE(m.get<eng::Rigidbody>("key")->isKinematic);
    EXPECT_TRUE(m.get<eng::Collider>("key")->isTrigger);
    // Picking up the vehicle while its magnet holds the key hands over the key instead. The car
    // itself stays on the ground, and the key's collider becomes solid again.
    m.dron()->Interaccionar(A::Recoger, false);
    EXPECT_EQ(m.cartera()->ElementoEnCartera.get(), m.get<IT_Interactivo>("key")) << "the key, not the vehicle";
    EXPECT_FALSE(m.dron()->_recodigo);
    EXPECT_FALSE(m.iman()->llaveEnIman);
    EXPECT_FALSE(m.get<eng::Collider>("key")->isTrigger);
    // Put down next to the magnet, it stays where it lies.
    m.get<IT_Recogible>("key")->Interaccionar(A::Soltar, false);
    // Only 0.27 m from the magnet, closer than the spot it was pulled from before, so distance
    // cannot be the reason it is left alone.
    m.obj("key")->transform()->setPosition({0, 0.1f, 3.5f});
    m.pasos(3);
    EXPECT_FALSE(m.iman()->llaveEnIman);
    auto r = deTipo("magnet");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0]["action"], "hold");
    EXPECT_EQ(r[1]["action"], "release");
}

TEST_F(Dron, AKeyInThePlayersHandIsNotPulledFromIt) {
    ConDron m;
    m.get<IT_Recogible>("key")->Interaccionar(A::Recoger, false);
    // Brings the hand within 0.07 m of the magnet, much nearer than the 0.37 m that was enough for
    // a free key. The key must still be in the carried slot afterwards.
    m.obj("arm")->transform()->setPosition({0, 0.1f, 3.3f});
    m.pasos(3);
    EXPECT_FALSE(m.iman()->llaveEnIman);
    EXPECT_EQ(m.cartera()->ElementoEnCartera.get(), m.get<IT_Interactivo>("key"));
}

TEST_F(Dron, PickedUpItHasNoConstraintsAndLyingAnywhereItHasItsOwn) {
    ConDron m;
    // The same two flags the rig gives the car's Rigidbody. The vehicle must have remembered them
    // before it was picked up, since being held sets the body to None.
    const RC propias = RC::FreezeRotationX | RC::FreezeRotationZ;
    EXPECT_EQ(m.dron()->restriccionesOriginales, propias);
    m.dron()->Interaccionar(A::Recoger, false);
    ASSERT_TRUE(m.dron()->_recodigo);
    // The constraints are read after steps have run, here and again after the car is put down, so
    // the test does not ask for them to change within the call itself.
    m.pasos(2);
    EXPECT_EQ(m.cuerpo()->constraints, RC::None);
    m.dron()->Interaccionar(A::Manejar, false);
    EXPECT_FALSE(m.dron()->Usando()) << "not while it is held";
    m.dron()->Interaccionar(A::DejarEnSuelo, false);
    m.pasos(1);
    EXPECT_EQ(m.cuerpo()->constraints, propias) << "put down, it stands upright again";
    // The way of putting down is remembered on the item: DejarEnSuelo selects placing it on the
    // ground.
    EXPECT_EQ(m.dron()->_caidaSoltar, IT_Recogible::TipoDeCaida::PosicionarEnSuelo);
}

TEST_F(Dron, WhileDrivingTheHandDoesNotReachWhatThePlayersViewFaces) {
    ConDron m;
    // The sign stands at the height of the player's view, 1.2 m ahead, so it is what the hand
    // would reach if driving did not prevent it.
    m.agregar({{{"id", "sign"},
                {"name", "Sign"},
                {"layer", "Interactive"},
                {"position", {0, 1.6, 1.2}},
                {"components",
                 {{{"type", "BoxCollider"}, {"size", {0.4, 0.4, 0.05}}},
                  {{"type", "IT_SoloObservar"}, {"observacion", "A sign."}}}}}});
    m.pasos(2);
    m.dron()->Interaccionar(A::Manejar, false);
    ES_Controles::controles->Click(A::Recoger, false);
    // 0.4 s, the same wait as after leaving, so the two halves of the test differ only in whether
    // the player is driving.
    m.pasos(20);
    EXPECT_TRUE(deTipo("observe").empty());
    ES_Controles::controles->Click(A::Salir, false);
    ES_Controles::controles->Click(A::Recoger, false);
    m.pasos(20);
    // The counterpart of the empty result above: the same click now reaches the sign, which shows
    // that it was driving and not the sign's position that kept it silent.
    EXPECT_EQ(deTipo("observe").size(), 1u);
}

// The freeze on a camera of its own object.
struct ConCamara : Mundo {
    // The mask of 5 is neither 0, which marks a frozen picture, nor a full mask, so a test can
    // tell a live camera from a frozen one and see that its own value came back.
    explicit ConCamara(float t) : Mundo(EscenaCasa()) {
        agregar({{{"id", "cam"},
                  {"name", "Cam"},
                  {"components",
                   {{{"type", "Camera"}, {"cullingMask", 5}},
                    {{"type", "DR_CongelarFotograma"}, {"tiempoMaximoVariacion", t}}}}}});
    }
    eng::Camera* cam() const { return get<eng::Camera>("cam"); }
};

class Congelar : public DatosPropios {};

TEST_F(Congelar, WithNoLengthThePictureAlternatesEveryFrame) {
    ConCamara m(0);
    std::vector<bool> fases;
    for (int i = 0; i < 6; ++i) {
        // Sampled before each step, so the first entry is the state the component left when it was
        // switched on, which is frozen.
        fases.push_back(m.cam()->cullingMask == 0);
        m.pasos(1);
    }
    EXPECT_EQ(fases, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(Congelar, AFrozenPhaseClearsNothingAndSwitchingOffRestoresTheCamera) {
    ConCamara m(1);
    ASSERT_EQ(m.cam()->cullingMask, 0u) << "a switch-on starts frozen";
    EXPECT_EQ(m.cam()->clearFlags, eng::ClearFlags::Nothing);
    // Switching off in the middle of a frozen phase must give back both the mask and the clear
    // flags, or the camera would stay blank for whoever uses it next.
    m.obj("cam")->SetActive(false);
    EXPECT_EQ(m.cam()->cullingMask, 5u);
    EXPECT_EQ(m.cam()->clearFlags, eng::ClearFlags::Color);
    m.obj("cam")->SetActive(true);
    EXPECT_EQ(m.cam()->cullingMask, 0u);
    // Live for a whole second at most 1 s later, then frozen again.
    bool vivo = false;
    // 60 steps are 1.2 s, enough to outlast a frozen phase of at most 1 s. The loop stops at the
    // first live step, so the counts below start from there.
    for (int i = 0; i < 60 && !vivo; ++i) {
        m.pasos(1);
        vivo = m.cam()->cullingMask == 5u;
    }
    EXPECT_TRUE(vivo);
    // 0.9 s into the live phase, just short of its full second.
    m.pasos(45);
    EXPECT_EQ(m.cam()->cullingMask, 5u);
    bool congelado = false;
    // These steps reach 1.1 s, past the end of the live second. A frozen phase may be short, so
    // any frozen step seen on the way counts, not only the last one.
    for (int i = 0; i < 10; ++i) {
        m.pasos(1);
        congelado |= m.cam()->cullingMask == 0;
    }
    EXPECT_TRUE(congelado) << "frozen again once the second is over";
}
}  // namespace

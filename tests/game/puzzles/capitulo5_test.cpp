// The fifth chapter: the gun box that only the toy car's key opens, the cartridges loaded into the
// held shotgun, and the shot: a cartridge spent whatever it hits, the chain that frees the door and
// counts the chapter at the final door, a window, and the enemies' bones told apart by their tags.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/MathCodecs.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Graphic.h"
#include "game/enemies/EN_Ragdoll.h"
#include "game/interaction/DR_Dron.h"
#include "game/interaction/IT_Cartera.h"
#include "game/player/JG_Jugador.h"
#include "game/puzzles/PZ_2_Cruz.h"
#include "game/puzzles/PZ_5_Arma.h"
#include "game/puzzles/PZ_5_CajaArma.h"
#include "game/puzzles/PZ_Puerta_Final.h"
#include "game/puzzles/WindowBreakingPuzzle.h"
#include "game/ui/UI_Canvas.h"
#include "game/ui/UI_Observacion.h"
#include "support/DatosDePrueba.h"

namespace {
using A = Accion_Interaccion;

// Sets up a shotgun, a camera, a player, an inventory and the final door, then uses the chapter's
// objects directly and checks fields and traces. What the inventory holds decides whether the box
// opens and a cartridge loads. A shot goes from the camera along its view, so tests place tagged
// boxes on +z and turn the camera to miss. Hitting the chain runs an event that frees the door,
// which in turn reports to the final door. The world is a member, so each test gets its own, and
// the raw pointers are valid as long as it lives.
class Capitulo5 : public DatosDePrueba {
protected:
    void SetUp() override {
        DatosDePrueba::SetUp();
        // The project is loaded before any object is made, since blanco asks it for layer indices
        // by name.
        w.LoadProject(TEST_CONTENT_DIR);
        cartera = w.CreateObject("Inventory")->AddComponent<IT_Cartera>();
        final = w.CreateObject("Final Door")->AddComponent<PZ_Puerta_Final>();
        auto* lienzo = w.CreateObject("Canvas")->AddComponent<UI_Canvas>();
        auto* linea = w.CreateObject("Observation")->AddComponent<UI_Observacion>();
        // The texts that observados reads are shown through this line, so it is wired to the
        // canvas before the first frame runs.
        linea->texto = w.CreateObject("Line", linea->transform())->AddComponent<eng::Text>();
        lienzo->observacion = linea;
        jugador = w.CreateObject("Player")->AddComponent<JG_Jugador>();
        camara = w.CreateObject("Camera")->transform();
        camara->setPosition({0, 1.6f, 0});
        arma = w.CreateObject("Shotgun")->AddComponent<PZ_5_Arma>();
        arma->camaraJugador = camara;
        // Both icons start switched off, so a test that sees them active knows that picking up the
        // shotgun did it.
        for (auto* p : {&arma->Pat1, &arma->Pat2}) {
            *p = w.CreateObject("Shell")->AddComponent<eng::Image>();
            (*p)->object()->SetActive(false);
        }
        correr(0.1);
    }
    void correr(double segundos) {
        for (double t = 0; t < segundos; t += 0.02) w.Frame(0.02f);
    }
    // A solid box ahead of the camera (along +z) with a tag, on a layer the shot sees.
    eng::SceneObject* blanco(const std::string& nombre, const std::string& tag, float z,
                             const std::string& capa = "Interactive") {
        auto* o = w.CreateObject(nombre);
        o->setTag(tag);
        o->setLayer(w.project().layerIndex(capa));
        o->transform()->setPosition({0, 1.6f, z});
        // The box is 0.1 thick, so its near face lies 0.05 closer than z: a target at 3 is hit at
        // 2.95. It is centred at the camera's height, and a level shot meets the middle.
        o->AddComponent<eng::BoxCollider>()->size = {1, 1, 0.1f};
        return o;
    }
    std::vector<std::string> pasos() const { return campos("chapter", "step"); }
    std::vector<std::string> observados() const { return campos("observe", "text"); }

    eng::World w;
    IT_Cartera* cartera = nullptr;
    PZ_Puerta_Final* final = nullptr;
    JG_Jugador* jugador = nullptr;
    eng::Transform* camara = nullptr;
    PZ_5_Arma* arma = nullptr;
};
}  // namespace

TEST_F(Capitulo5, TheGunBoxOpensOnlyWithTheToyCarsKeyAndShowsTheShotgun) {
    auto* caja = w.CreateObject("Gun Box")->AddComponent<PZ_5_CajaArma>();
    // The shotgun begins hidden, as the box's content, so that opening the box is what makes it
    // active.
    arma->object()->SetActive(false);
    caja->escopeta = arma->object();
    auto* otraLlave = w.CreateObject("Chest Key")->AddComponent<PZ_2_Llave>();
    auto* llave = w.CreateObject("Small Key")->AddComponent<DR_Llave>();
    correr(0.04);
    EXPECT_TRUE(caja->VisibleParaMano());
    // An empty hand and then another puzzle's key are both turned away, which accounts for the two
    // refusals in the trace.
    caja->Interaccionar(A::Recoger, false);
    cartera->ElementoEnCartera = otraLlave;
    caja->Interaccionar(A::Recoger, false);
    EXPECT_FALSE(arma->object()->activeSelf());
    cartera->ElementoEnCartera = llave;
    // The second argument marks a release. It leaves no entry in the trace even with the right key
    // in the hand.
    caja->Interaccionar(A::Recoger, true);  // a release does nothing
    EXPECT_FALSE(caja->abierto);
    caja->Interaccionar(A::Recoger, false);
    EXPECT_TRUE(caja->abierto);
    EXPECT_TRUE(arma->object()->activeSelf());
    EXPECT_EQ(pasos(), (std::vector<std::string>{"box_refused", "box_refused", "box_open"}));
    EXPECT_EQ(cartera->ElementoEnCartera.get(), llave) << "the key stays in the hand";
    correr(5.2);
    glm::quat abierta = eng::EulerToQuat({-105, 0, 0});
    // The absolute value accepts a quaternion or its negative, which are the same rotation. A dot
    // product above 0.9999 means the lid is within about 1.6 degrees of its open pose.
    EXPECT_GT(std::abs(glm::dot(caja->transform()->localRotation(), abierta)), 0.9999f);
}

// Each row starts from a shotgun held (or not) with some cartridges and touches one cartridge.
TEST_F(Capitulo5, ACartridgeLoadsOnlyIntoTheHeldShotgunUpToTwo) {
    // One row holds the state before the touch and what must follow: the cartridge count, the
    // trace steps and the texts shown.
    struct Caso {
        const char* nombre;
        bool enMano, cargada;
        int antes, despues;
        std::vector<std::string> pasos, textos;
    };
    const std::string rechazo = "Nothing to load it into.", lleno = "Both barrels are loaded.";
    for (const Caso& caso : {
             // A shotgun marked Cargada refuses the cartridge although it holds none, so the mark
             // counts apart from the number in patrons.
             Caso{"not held", false, false, 0, 0, {"cartridge_refused"}, {rechazo}},
             Caso{"marked loaded", true, true, 0, 0, {"cartridge_refused"}, {rechazo}},
             Caso{"the first", true, false, 0, 1, {"cartridge_loaded"}, {}},
             Caso{"the second", true, false, 1, 2, {"cartridge_loaded"}, {lleno}},
             Caso{"a third", true, false, 2, 2, {"cartridge_refused"}, {lleno}},
         }) {
        SCOPED_TRACE(caso.nombre);
        // The rows share one world and one shotgun, so the traces are emptied and the hand, mark
        // and count are all set anew; otherwise a row would inherit the result of the one before.
        trazas.clear();
        // A loaded cartridge is switched off, so each row needs a new one.
        auto* cartucho = w.CreateObject("Cartridge")->AddComponent<Patrik>();
        cartucho->arma = arma;
        cartucho->observacion = rechazo;
        cartucho->obs = lleno;
        cartera->ElementoEnCartera = caso.enMano ? arma : nullptr;
        arma->Cargada = caso.cargada;
        arma->patrons = caso.antes;
        correr(0.04);
        EXPECT_TRUE(cartucho->VisibleParaMano());
        cartucho->Interaccionar(A::Recoger, false);
        correr(0.4);
        EXPECT_EQ(arma->patrons, caso.despues);
        // An unchanged count means a refusal, and then the cartridge must still be there to touch.
        EXPECT_EQ(cartucho->object()->activeSelf(), caso.despues == caso.antes) << "a loaded one is gone";
        EXPECT_EQ(pasos(), caso.pasos);
        EXPECT_EQ(observados(), caso.textos) << "the line keeps the last text";
    }
}

TEST_F(Capitulo5, TheCartridgeIconsShowWhileHeldAndLightByTheCartridgesLoaded) {
    arma->Recoger(IT_Recogible::TextoVacio);
    for (int n : {0, 1, 2}) {
        arma->patrons = n;
        // The icons follow the count during the frame, so a change to patrons has to be followed
        // by a few frames before they are read.
        correr(0.04);
        EXPECT_TRUE(arma->Pat1->object()->activeSelf());
        // The icon's object stays active while the shotgun is held; its image is what lights up.
        // With one cartridge the first is lit and the second is not.
        EXPECT_EQ(arma->Pat1->enabled(), n >= 1) << n;
        EXPECT_EQ(arma->Pat2->enabled(), n >= 2) << n;
    }
    arma->Soltar(IT_Recogible::TipoDeCaida::DejarCaer);
    // No frame runs in between, so dropping the shotgun must hide the icons itself.
    EXPECT_FALSE(arma->Pat1->object()->activeSelf());
    EXPECT_FALSE(arma->Pat2->object()->activeSelf());
}

// The chain 3 m ahead of the camera in front of its door: shot, the door is freed once, counted at
// the final door, lock and chain falling free; a second shot spends a cartridge and counts nothing.
TEST_F(Capitulo5, AShotOnTheChainFreesTheDoorAndCountsTheChapterOnce) {
    auto* puerta = w.CreateObject("Chained Door");
    // The door's near face is at 3.2 - 0.05 = 3.15 and the chain's at 2.95, so the shot meets the
    // chain first.
    puerta->transform()->setPosition({0, 1.2f, 3.2f});
    auto* bloqueo = puerta->AddComponent<eng::BoxCollider>();
    bloqueo->size = {1.2f, 2.4f, 0.1f};
    auto* p5 = puerta->AddComponent<PZ_5_Puerta>();
    p5->collider = bloqueo;
    auto* cadena = blanco("Chain", BrokeChain::kTagCadena, 3);
    auto* cuerpoCadena = cadena->AddComponent<eng::Rigidbody>();
    cuerpoCadena->isKinematic = true;
    // The chain does not know the door; this listener joins them. It copies the pointer p5, and
    // the door lives in the same world as the chain.
    cadena->AddComponent<BrokeChain>()->eventShoot.AddListener([p5](const eng::Value&) { p5->Destruir(); });
    auto* candado = w.CreateObject("Padlock");
    // The chain's box reaches down to 1.6 - 0.5 = 1.1 and the padlock's top is at 0.95. They do
    // not overlap, so no push between them disturbs the speeds measured later.
    candado->transform()->setPosition({0.3f, 0.9f, 2.9f});  // under the chain: they fall apart
    auto* colliderCandado = candado->AddComponent<eng::BoxCollider>();
    colliderCandado->size = {0.1f, 0.1f, 0.05f};
    colliderCandado->setEnabled(false);
    auto* cuerpoCandado = candado->AddComponent<eng::Rigidbody>();
    // Held still, without gravity and with its collider off, the padlock starts opposite to what
    // freeing must set, so each check below sees a real change.
    cuerpoCandado->isKinematic = true;
    cuerpoCandado->useGravity = false;
    p5->cierre = cadena;
    p5->candado = candado;
    correr(0.04);
    EXPECT_TRUE(p5->VisibleParaMano());
    p5->Interaccionar(A::Soltar, false);
    arma->patrons = 2;
    cartera->ElementoEnCartera = arma;
    arma->Interaccionar(A::Disparar, false);
    // No frame runs between the shot and these checks: spending the cartridge, freeing the door
    // and counting the chapter all happen within the call.
    EXPECT_EQ(arma->patrons, 1);
    EXPECT_TRUE(p5->destruida);
    EXPECT_FALSE(bloqueo->enabled());
    EXPECT_FALSE(p5->VisibleParaMano());
    EXPECT_EQ(final->puzles_Desbloqueados, 1);
    for (auto* b : {cuerpoCadena, cuerpoCandado}) {
        EXPECT_FALSE(b->isKinematic);
        EXPECT_TRUE(b->useGravity);
        EXPECT_EQ(b->collisionDetectionMode, eng::CollisionDetectionMode::Continuous);
    }
    EXPECT_TRUE(colliderCandado->enabled());
    // One frame lets the drawn speeds reach the bodies while gravity has had little time to act.
    correr(0.02);
    for (auto* b : {cuerpoCadena, cuerpoCandado})
        for (glm::vec3 v : {b->velocity(), b->angularVelocity()})
            for (int i = 0; i < 3; ++i) {
                // One step of gravity adds 9.81 * 0.02, about 0.2, so 3.2 is the most expected and
                // 3.5 leaves a margin.
                EXPECT_LE(std::abs(v[i]), 3.5f) << "drawn in -3..3 (one step of gravity on top)";
            }
    arma->Interaccionar(A::Disparar, false);
    correr(0.3);
    EXPECT_EQ(arma->patrons, 0);
    EXPECT_EQ(final->puzles_Desbloqueados, 1);
    // Before the shot a use of the door was refused with a trace; now that it is destroyed the
    // same use adds none, and the list ends at door_open.
    p5->Interaccionar(A::Recoger, false);
    EXPECT_EQ(pasos(), (std::vector<std::string>{"door_refused", "door_open"})) << "freed, it says nothing";
    auto disparos = deTipo("shot");
    ASSERT_EQ(disparos.size(), 2u);
    EXPECT_EQ(disparos[0]["tag"], "Chain");
    // The trace carries the number left after the shot, 1 of the 2 loaded.
    EXPECT_EQ(disparos[0]["cartridges"], 1);
}

TEST_F(Capitulo5, AShotAlwaysSpendsACartridgeAndADeadPlayersShotHitsNothing) {
    auto* ventana = blanco("Window", WindowBreakingPuzzle::kTagVentana, 4);
    auto* v = ventana->AddComponent<WindowBreakingPuzzle>();
    correr(0.04);
    cartera->ElementoEnCartera = arma;
    arma->patrons = 0;
    arma->Interaccionar(A::Disparar, false);
    EXPECT_TRUE(deTipo("shot").empty()) << "without a cartridge the shot does nothing";

    arma->patrons = 2;
    // The window is straight ahead, so the player's death is the one thing that keeps it whole.
    // The cartridge is spent all the same and the trace names no object.
    jugador->Muerto = true;
    arma->Interaccionar(A::Disparar, false);
    EXPECT_EQ(arma->patrons, 1);
    EXPECT_FALSE(v->windowbroken);
    ASSERT_EQ(deTipo("shot").size(), 1u);
    EXPECT_TRUE(deTipo("shot")[0]["object"].is_null());

    jugador->Muerto = false;
    // Half a turn points the camera along -z, where nothing stands.
    camara->setRotation(eng::EulerToQuat({0, 180, 0}));  // at nothing
    arma->Interaccionar(A::Disparar, false);
    EXPECT_EQ(arma->patrons, 0);
    EXPECT_TRUE(deTipo("shot")[1]["object"].is_null());
    // The identity rotation looks along +z again, and the same window now breaks. The traces are
    // not cleared in this test, so this is the third shot, at index 2.
    camara->setRotation(glm::quat(1, 0, 0, 0));
    arma->patrons = 1;
    arma->Interaccionar(A::Disparar, false);
    EXPECT_TRUE(v->windowbroken);
    EXPECT_EQ(deTipo("shot")[2]["object"], "Window");
}

// A bone 3 m ahead, a wall 10 m ahead: the bone's tag picks the enemy knocked out; only the main
// enemy's bone counts through the table's tag.
class Capitulo5Huesos : public DatosDePrueba {};

TEST_F(Capitulo5Huesos, ABoneShotKnocksOutTheEnemyWhoseBoneTagItCarries) {
    struct Caso {
        // The same tag goes on the bone and selects which component is added to it, so the two
        // must agree in a row.
        std::string tag;
        int derribado;  // 0 main, 1 second, 2 third
    };
    for (const Caso& caso : {Caso{"Bone", 0}, Caso{PZ_5_Arma::kTagHuesoIlv, 1}, Caso{PZ_5_Arma::kTagHuesoHK, 2}}) {
        SCOPED_TRACE(caso.tag);
        // Each row has a world of its own, destroyed at the end of the pass, so a ragdoll
        // activated in one row cannot count in the next.
        eng::World mundo;
        mundo.LoadProject(TEST_CONTENT_DIR);
        auto* c = mundo.CreateObject("Inventory")->AddComponent<IT_Cartera>();
        auto* cam = mundo.CreateObject("Camera")->transform();
        cam->setPosition({0, 1.6f, 0});
        auto* muro = mundo.CreateObject("Wall");
        muro->setLayer(mundo.project().layerIndex("Static"));
        muro->transform()->setPosition({0, 1.6f, 10});
        muro->AddComponent<eng::BoxCollider>()->size = {4, 4, 0.2f};
        auto* hueso = mundo.CreateObject("Bone");
        hueso->setTag(caso.tag);
        hueso->setLayer(mundo.project().layerIndex("Bone"));
        hueso->transform()->setPosition({0, 1.6f, 3});
        hueso->AddComponent<eng::BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
        auto* cuerpo = hueso->AddComponent<eng::Rigidbody>();
        cuerpo->isKinematic = true;
        // A pointer to the common base lets the checks on the spring be written once for the three
        // bone types.
        EN_HuesoBase* lanzar = nullptr;
        if (caso.derribado == 0) lanzar = hueso->AddComponent<PZ_5_LanzarHueso>();
        if (caso.derribado == 1) lanzar = hueso->AddComponent<IlvetkaBonesPizda>();
        if (caso.derribado == 2) lanzar = hueso->AddComponent<tovEblanskayaKost>();
        // All three ragdolls are present in each row, so the test can also see that the other two
        // stay inactive.
        EN_RagdollBase* r[3] = {mundo.CreateObject("R0")->AddComponent<EN_Ragdoll>(),
                                mundo.CreateObject("R1")->AddComponent<ILV_Ragdoll>(),
                                mundo.CreateObject("R2")->AddComponent<Haldrek_Ragdoll>()};
        auto* a = mundo.CreateObject("Shotgun")->AddComponent<PZ_5_Arma>();
        a->camaraJugador = cam;
        // The casts down from the base are valid because each index was filled above with exactly
        // that type; changing the order of the array means changing these lines too.
        a->enemigoRagdoll = static_cast<EN_Ragdoll*>(r[0]);
        a->enemigoRagdollA = static_cast<ILV_Ragdoll*>(r[1]);
        a->haldrekRagdoll = static_cast<Haldrek_Ragdoll*>(r[2]);
        a->patrons = 1;
        mundo.Frame(0.02f);
        c->ElementoEnCartera = a;
        a->Interaccionar(A::Disparar, false);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(r[i]->ragdollActivo, i == caso.derribado) << i;
        // A missing spring has to stop the test here, as the next check dereferences it.
        ASSERT_TRUE(lanzar->resorte) << "the bone's spring pulls it";
        // The bone's near face is at 3 - 0.15 = 2.85, so the spring belongs at 5.85, which is 0.15
        // from 6 and inside the tolerance. A spring put at the wall, whose face is at 9.9, would
        // fail.
        EXPECT_NEAR(lanzar->resorte->transform()->position().z, 6.0f, 0.16f) << "3 m past the bone's hit point";
    }
}

// The claw machine: the claw's cycle and its timing, a prize grabbed and thrown out 0.5 s after
// the release, a drop with nothing in reach, the arrows ignored during the cycle, the coin that
// hands the player over to the machine, and the dispenser's throw.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/interaction/IT_Cartera.h"
#include "game/player/JG_Jugador.h"
#include "game/puzzles/PZ_3_Maquina.h"
#include "support/DatosDePrueba.h"

namespace {
using A = Accion_Interaccion;

// Builds a small machine in code with round speeds and ranges, so the expected times can be worked
// out by hand. The rails are nested, Rail H over Rail V over Claw, and both slide along their
// local x, so the claw's world x is the sum of the two.
class Maquina : public DatosDePrueba {
protected:
    void SetUp() override {
        DatosDePrueba::SetUp();
        // The project supplies the layer names; the prize test looks up "Interactive" through it.
        w.LoadProject(TEST_CONTENT_DIR);
        cartera = w.CreateObject("Inventory")->AddComponent<IT_Cartera>();
        jugador = w.CreateObject("Player")->AddComponent<JG_Jugador>();
        auto* o = w.CreateObject("Machine");
        // The machine stays inactive until its rails, claw, camera and player are set, so its
        // component does not start with null references. Add new references before the
        // SetActive(true) below.
        o->SetActive(false);
        maquina = o->AddComponent<PZ_3_Maquina>();
        auto* h = w.CreateObject("Rail H");
        auto* v = w.CreateObject("Rail V");
        v->transform()->SetParent(h->transform(), false);
        auto* g = w.CreateObject("Claw");
        g->transform()->SetParent(v->transform(), false);
        g->transform()->setLocalPosition({0, 1, 0});
        auto* zona = g->AddComponent<eng::BoxCollider>();
        zona->isTrigger = true;
        // The trigger reaches 0.15 each way. Lowered to y 0.5 it spans 0.35 to 0.65 and overlaps a
        // prize at 0.45; raised to y 1 it starts at 0.85 and touches nothing.
        zona->size = {0.3f, 0.3f, 0.3f};
        g->AddComponent<eng::Rigidbody>()->isKinematic = true;
        gancho = g->AddComponent<PZ_3_Gancho>();
        salida = w.CreateObject("Chute Out");
        // The rails cannot bring the claw beyond x 1 (0.5 + 0.5), so a prize found near x 2 can
        // only have come out here. The push is along -z and leaves x alone.
        salida->transform()->setPosition({2, 0.5f, 0});
        gancho->posicionExpulsion = salida->transform();
        gancho->fuerzaExpulsion = {0, 0, -1.5f};
        auto* cam = w.CreateObject("Machine Camera")->AddComponent<eng::Camera>();
        cam->setEnabled(false);
        maquina->jugador = jugador;
        maquina->controlador_H = h->transform();
        maquina->controlador_V = v->transform();
        maquina->gancho = gancho;
        maquina->camara = cam;
        // At 1 m/s distances in metres read as seconds: the claw's drop from 1 to 0.5 takes 0.5 s,
        // and a carriage goes from the chute at 0 to either end of its rail in 0.5 s.
        maquina->velocidad_H = 1;
        maquina->velocidad_V = 1;
        maquina->minimo_C = -0.5f;
        maquina->maximo_C = 0.5f;
        maquina->minimo_G = 0.5f;
        maquina->maximo_G = 1;
        o->SetActive(true);
        correr(0.1);
    }
    // A prize lying at the claw's lowest point under the carriages' position (x of rail H).
    eng::SceneObject* premio(float x) {
        auto* p = w.CreateObject("Plush");
        p->setTag("MachineObject");
        p->transform()->setPosition({x, 0.45f, 0});
        p->AddComponent<eng::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
        // Kinematic, the prize stays at y 0.45 with no floor under it. It also serves as a mark:
        // the flag goes false when the claw lets the prize go, and stays true if it was never
        // held.
        p->AddComponent<eng::Rigidbody>()->isKinematic = true;
        return p;
    }
    void correr(double segundos) {
        // The small margin absorbs the rounding error of adding 0.02 repeatedly, which could
        // otherwise run one frame too many. correr(0.02) is then exactly one frame, as the loops
        // that wait for a step need.
        for (double t = 0; t < segundos - 1e-9; t += 0.02) w.Frame(0.02f);
    }
    std::vector<std::pair<std::string, double>> pasos() const {
        std::vector<std::pair<std::string, double>> v;
        for (auto& r : trazas)
            if (r["type"] == "claw") v.emplace_back(r["step"], r["t"].get<double>());
        return v;
    }
    // The world owns the objects and components that the pointers below refer to, so they are
    // valid only as long as it is.
    eng::World w;
    IT_Cartera* cartera = nullptr;
    JG_Jugador* jugador = nullptr;
    PZ_3_Maquina* maquina = nullptr;
    PZ_3_Gancho* gancho = nullptr;
    eng::SceneObject* salida = nullptr;
};
}  // namespace

TEST_F(Maquina, TheClawCycleRunsDownCloseUpBackReleaseOnItsTimesAndThrowsThePrizeOut) {
    auto* p = premio(0.3f);
    maquina->controlador_H->setLocalPosition({0.3f, 0, 0});  // 0.3 from the chute; rail V above it
    maquina->Interaccionar(A::BajarGancho, false);
    ASSERT_TRUE(maquina->ganchoOcupado) << "set before the first wait";
    // The "down" record is written during the press, before any frame runs, so it serves as time
    // zero for the other steps.
    double t0 = pasos().at(0).second;
    correr(0.2);
    maquina->Interaccionar(A::MoverIzquierda, false);  // ignored during the cycle
    // Advancing one frame at a time stops the run on the frame of the release, so the 0.5 s wait
    // for the throw can be measured from there. The limit of 200 frames, 4 s, ends the loop if the
    // cycle stalls.
    for (int i = 0; i < 200 && pasos().size() < 5; ++i) correr(0.02);
    auto v = pasos();
    ASSERT_EQ(v.size(), 5u);
    // Down 0.5 at 1/s, 0.3 s, close, 0.5 s, up 0.5, 0.4 s, back 0.3 at 1/s, 0.3 s, release.
    const std::vector<std::pair<std::string, double>> esperado = {
        {"down", 0}, {"close", 0.8}, {"up", 1.3}, {"back", 2.2}, {"release", 2.8}};
    // The running sums are 0.5 + 0.3 = 0.8 for the close, 1.3 for the rise, 1.3 + 0.5 + 0.4 = 2.2
    // for the way back and 2.2 + 0.3 + 0.3 = 2.8 for the release. The tolerance is three frames,
    // as each wait ends on a whole frame.
    for (size_t i = 0; i < esperado.size(); ++i) {
        EXPECT_EQ(v[i].first, esperado[i].first);
        EXPECT_NEAR(v[i].second - t0, esperado[i].second, 0.06) << v[i].first;
    }
    EXPECT_FALSE(maquina->ganchoOcupado);
    // A left press accepted during the cycle would have left a value here and pulled the carriage
    // off its way back.
    EXPECT_EQ(maquina->entradaHorizontal, 0);
    // The comparison is exact: the carriages have to end on 0 itself, not merely close to it.
    EXPECT_EQ(maquina->controlador_H->localPosition().x, 0.0f) << "back above the chute";
    EXPECT_EQ(maquina->controlador_V->localPosition().x, 0.0f);
    EXPECT_EQ(gancho->transform()->localPosition().y, 1.0f);
    // Held until the release, then out of the chute 0.5 s later.
    EXPECT_EQ(p->transform()->parent(), nullptr);
    // At the release the prize is already unparented and falling freely, yet sujetando stays true
    // until the throw. The flag therefore covers the half second in between as well.
    EXPECT_TRUE(gancho->sujetando);
    EXPECT_FALSE(p->GetComponent<eng::Rigidbody>()->isKinematic);
    // The two runs bracket the half second: 0.44 s is too early and 0.56 s is past it.
    correr(0.44);
    EXPECT_TRUE(gancho->sujetando) << "not yet 0.5 s";
    correr(0.12);
    EXPECT_FALSE(gancho->sujetando);
    EXPECT_EQ(p->layer(), w.project().layerIndex("Interactive"));
    EXPECT_NEAR(p->transform()->position().x, 2, 0.1);
}

TEST_F(Maquina, ADropWithNothingInReachRunsTheWholeCycleAndReleasesNothing) {
    // The prize spans x -0.5 to -0.3 and the claw's trigger -0.15 to 0.15, so they never meet.
    premio(-0.4f);  // far from the claw
    maquina->Interaccionar(A::BajarGancho, false);
    // With both carriages already at the chute the cycle lasts 2.5 s. The remaining 0.7 s is
    // longer than the throw's delay, so a throw made by mistake would show up.
    correr(3.2);
    EXPECT_EQ(pasos().size(), 5u);
    EXPECT_FALSE(gancho->sujetando);
    EXPECT_EQ(trazas.back()["type"], "claw");
}

// The claw reaches the prize at 0.5 s but takes it only at 1.3 s. Moving the prize away at 1.0 s
// shows that the claw forgets what has left its trigger instead of grabbing what it touched first.
TEST_F(Maquina, APrizeThatLeavesTheClawBeforeTheGrabIsNotTaken) {
    auto* p = premio(0);
    maquina->Interaccionar(A::BajarGancho, false);
    correr(1.0);  // at the bottom (0.5 s), closing; the grab comes at 1.3 s
    p->transform()->setPosition({0, 0.45f, 2});
    correr(2.2);
    auto v = pasos();
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v.back().first, "release");
    EXPECT_FALSE(gancho->sujetando);
    EXPECT_EQ(p->transform()->parent(), nullptr);
    EXPECT_TRUE(p->GetComponent<eng::Rigidbody>()->isKinematic) << "never held, never let go";
    for (auto& r : trazas)
        if (r["type"] == "claw" && r["step"] == "up") { EXPECT_FALSE(r["holding"].get<bool>()); }
}

// The way back takes as long as the farther carriage needs at the first rail's speed (1 m/s
// here); a carriage already over the chute has arrived at once.
TEST_F(Maquina, TheWayBackTakesTheFartherCarriagesDistance) {
    struct Caso {
        float h, v, vuelta;
    };
    for (const Caso& c : {Caso{0, 0, 0}, Caso{0.3f, 0, 0.3f}, Caso{-0.2f, 0.4f, 0.4f}}) {
        SCOPED_TRACE(testing::Message() << c.h << ", " << c.v);
        // pasos() reads the whole trace, so without this the second case would find the five steps
        // of the first one and compare the wrong times.
        trazas.clear();
        maquina->controlador_H->setLocalPosition({c.h, 0, 0});
        maquina->controlador_V->setLocalPosition({c.v, 0, 0});
        maquina->Interaccionar(A::BajarGancho, false);
        for (int i = 0; i < 200 && pasos().size() < 5; ++i) correr(0.02);
        auto v = pasos();
        ASSERT_EQ(v.size(), 5u);
        // From "back" to "release" is the travel plus a fixed 0.3 s. With the carriages at -0.2
        // and 0.4 that is 0.4 + 0.3 = 0.7 s: they return together, so the distances are not added.
        EXPECT_NEAR(v[4].second - v[3].second, c.vuelta + 0.3, 0.05);
        EXPECT_EQ(maquina->controlador_H->localPosition().x, 0.0f);
        EXPECT_EQ(maquina->controlador_V->localPosition().x, 0.0f);
    }
}

TEST_F(Maquina, ACoinHandsThePlayerOverToTheMachineAndLeavingGivesItBack) {
    // The action list is static, shared by every interactive object and kept from one test to the
    // next, so it is set to a known value first.
    IT_Interactivo::AsignarAcciones(IT_Interactivo::AccionesPredeterminadas());
    maquina->Interaccionar(A::Recoger, false);
    EXPECT_FALSE(maquina->enUso) << "no coin";
    EXPECT_EQ(IT_Interactivo::acciones, IT_Interactivo::AccionesPredeterminadas());

    auto* moneda = w.CreateObject("Coin")->AddComponent<PZ_3_Moneda>();
    cartera->Asignar_ElementoEnCartera(moneda);
    maquina->Interaccionar(A::Recoger, false);
    correr(0.04);
    EXPECT_TRUE(maquina->enUso);
    EXPECT_EQ(IT_Interactivo::acciones, (std::vector<A>{A::MoverArriba, A::MoverAbajo, A::MoverIzquierda,
                                                        A::MoverDerecha, A::BajarGancho, A::Salir}));
    EXPECT_FALSE(jugador->object()->activeSelf());
    EXPECT_TRUE(maquina->camara->enabled());
    EXPECT_EQ(cartera->ElementoEnUso.get(), maquina);
    EXPECT_FALSE(cartera->ElementoEnCartera) << "the coin is used up";

    // Held arrows move the carriages, clamped to the rails; a release stops them.
    maquina->Interaccionar(A::MoverArriba, false);
    maquina->Interaccionar(A::MoverDerecha, false);
    correr(0.2);
    // Up drives the second rail toward -x and right drives the first toward +x, 0.2 m each in 0.2
    // s. After the further second they would stand at 1.2 without the clamp at 0.5.
    EXPECT_NEAR(maquina->controlador_H->localPosition().x, 0.2f, 0.03f);
    EXPECT_NEAR(maquina->controlador_V->localPosition().x, -0.2f, 0.03f);
    correr(1.0);
    EXPECT_EQ(maquina->controlador_H->localPosition().x, 0.5f);
    EXPECT_EQ(maquina->controlador_V->localPosition().x, -0.5f);
    // The second argument marks the release of the arrow; only that sets the input back to 0, as a
    // press alone keeps the carriage running.
    maquina->Interaccionar(A::MoverArriba, true);
    EXPECT_EQ(maquina->entradaVertical, 0);

    maquina->Interaccionar(A::Salir, false);
    EXPECT_FALSE(maquina->enUso);
    EXPECT_TRUE(jugador->object()->activeSelf());
    EXPECT_FALSE(maquina->camara->enabled());
    EXPECT_FALSE(cartera->ContieneAlgo());
    EXPECT_EQ(IT_Interactivo::acciones, IT_Interactivo::AccionesPredeterminadas());
}

TEST_F(Maquina, TheDispenserShakesAbout1Point54SecondsThenThrowsOneCoinPerUse) {
    auto* plantilla = w.CreateObject("Coin Template");
    // The template must stay inactive: FindObjectsOfType then passes over it, and the counts below
    // are of thrown coins alone.
    plantilla->SetActive(false);
    plantilla->AddComponent<eng::BoxCollider>();
    plantilla->AddComponent<eng::Rigidbody>()->isKinematic = true;
    plantilla->AddComponent<PZ_3_Moneda>();
    auto* d = w.CreateObject("Dispenser")->AddComponent<PZ_3_Maquina_Moneda>();
    d->monedaPrefab = plantilla;
    d->Interaccionar(A::Recoger, false);
    d->Interaccionar(A::Recoger, false);  // ignored while it throws
    // 22 shakes of 0.07 s, each rounded up to whole 0.02 s frames here.
    correr(1.5);
    EXPECT_TRUE(w.FindObjectsOfType<PZ_3_Moneda>().empty());
    // A shake of 0.07 s takes four frames, 0.08 s, so 22 of them last 1.76 s. No coin is out at
    // 1.5 s and one is at 1.9 s; a second use that was not ignored would have made it two.
    correr(0.4);
    auto monedas = w.FindObjectsOfType<PZ_3_Moneda>();
    ASSERT_EQ(monedas.size(), 1u);
    auto* b = monedas[0]->GetComponent<eng::Rigidbody>();
    // The template is kinematic, so the thrown copy has to be set free, or it would neither take
    // the throw's speed nor fall.
    EXPECT_FALSE(b->isKinematic);
    EXPECT_LT(b->velocity().y, -2.0f) << "thrown down at 2 m/s, then falling";
    EXPECT_FALSE(d->lanzando);
    // lanzando is false again, so this use is accepted. The first coin is still in the world,
    // which makes the total two.
    d->Interaccionar(A::Recoger, false);
    correr(1.9);
    EXPECT_EQ(w.FindObjectsOfType<PZ_3_Moneda>().size(), 2u);
}

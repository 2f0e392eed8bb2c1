// The control dispatcher routes each action to its receiver, with seSolto passed through.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/core/ES_Controles.h"
#include "game/interaction/IT_Cartera.h"
#include "game/player/FP_Input.h"

namespace {
using A = Accion_Interaccion;

// One delivery as a receiver saw it. The defaulted == lets a test compare whole lists, so
// receiver, action, flag and order are checked in one go.
struct Recibido {
    std::string quien;
    A accion;
    bool seSolto;
    bool operator==(const Recibido&) const = default;
};
// One log shared by the receivers and the handlers of this file. It is static and outlives a
// fixture, so a test must clear it before counting.
std::vector<Recibido>& recibidos() {
    static std::vector<Recibido> r;
    return r;
}

// Stands in for an item in either slot; nombre tells the two apart in the log.
class Receptor : public IT_Interactivo {
public:
    std::string nombre;
    void Interaccionar(A accion, bool seSolto) override { recibidos().push_back({nombre, accion, seSolto}); }
};

class Controles : public ::testing::Test {
protected:
    // Sets up three destinations: "uso" and "mano" are objects, "vista" is the handler. Both slots
    // start empty, so a test that expects a delivery to an object must assign it first.
    void SetUp() override {
        recibidos().clear();
        eng::SceneObject* o = w.CreateObject("controles");
        controles = o->AddComponent<ES_Controles>();
        cartera = o->AddComponent<IT_Cartera>();
        enUso = w.CreateObject("uso")->AddComponent<Receptor>();
        enUso->nombre = "uso";
        enMano = w.CreateObject("mano")->AddComponent<Receptor>();
        enMano->nombre = "mano";
        controles->interaccionar_Click = [](A a, bool s) { recibidos().push_back({"vista", a, s}); };
        input = w.CreateObject("input")->AddComponent<FP_Input>();
        // Desktop play, so that mouse button 0 counts as a shoot key; the touch test turns this
        // back on.
        input->UseMobileInput = false;
    }
    // Owns the objects behind the raw pointers below. Those pointers do not keep their targets
    // alive, so one must not be used after its object is destroyed.
    eng::World w;
    ES_Controles* controles = nullptr;
    IT_Cartera* cartera = nullptr;
    Receptor* enUso = nullptr;
    Receptor* enMano = nullptr;
    FP_Input* input = nullptr;
};
}  // namespace

TEST_F(Controles, ClickRoutesEveryActionToItsReceiver) {
    cartera->Asignar_ElementoEnUso(enUso);
    cartera->Asignar_ElementoEnCartera(enMano);
    // An action without a row is expected to be dropped by Click. DejarDeUsar and
    // Usar_ObjetoRecodigo have none, although the key scan below does deliver them for "t" and
    // "u".
    const std::map<A, std::string> receptor = {
        {A::Acelerar, "uso"},   {A::Frenar, "uso"},         {A::Salir, "uso"},        {A::MoverArriba, "uso"},
        {A::MoverAbajo, "uso"}, {A::MoverIzquierda, "uso"}, {A::MoverDerecha, "uso"}, {A::BajarGancho, "uso"},
        {A::Soltar, "mano"},    {A::Llamar, "mano"},        {A::Disparar, "mano"},    {A::DejarEnSuelo, "mano"},
        {A::Casete, "mano"},    {A::Recoger, "vista"},      {A::Manejar, "vista"},    {A::Entrar, "vista"},
        {A::Conducto, "vista"},
    };
    // Walks the whole set by number, so an action added later without a row above must be dropped
    // for the test to pass.
    for (int v = 0; v < IT_Interactivo::kAcciones; ++v) {
        for (bool seSolto : {false, true}) {
            recibidos().clear();
            controles->Click(static_cast<A>(v), seSolto);
            auto it = receptor.find(static_cast<A>(v));
            if (it == receptor.end()) {
                EXPECT_TRUE(recibidos().empty()) << "action " << v << " must be dropped";
            } else {
                // ASSERT stops the test here when the log is empty, since the next line reads
                // element 0.
                ASSERT_EQ(recibidos().size(), 1u) << "action " << v;
                EXPECT_EQ(recibidos()[0], (Recibido{it->second, static_cast<A>(v), seSolto}));
            }
        }
    }
}

TEST_F(Controles, MissingReceiversAndValuesOutsideTheSetAreDropped) {
    controles->interaccionar_Click = nullptr;
    for (int v : {-1, 24, 99}) controles->Click(static_cast<A>(v), false);
    controles->Click(A::Soltar, false);   // nothing carried
    controles->Click(A::Acelerar, true);  // nothing in use
    controles->Click(A::Recoger, false);  // no handler installed
    EXPECT_TRUE(recibidos().empty());
    // A destroyed item reads as an empty slot.
    cartera->Asignar_ElementoEnCartera(enMano);
    // No frame runs between Destroy and Click, so the slot has to read as empty at once and not
    // after a later cleanup.
    w.Destroy(enMano->object());
    controles->Click(A::Soltar, false);
    EXPECT_TRUE(recibidos().empty());
}

// One key can send two actions, and their order is part of the check: "g" with both slots filled
// drops the carried item first and then leaves the object in use. With nothing carried, the same
// key gives Salir alone.
TEST_F(Controles, KeyScanSendsItsActionsInOrder) {
    struct Caso {
        std::string tecla;
        bool conUso, conMano;
        std::vector<Recibido> esperado;
    } casos[] = {
        {"f", false, false, {{"vista", A::Recoger, false}, {"vista", A::Entrar, false}}},
        {"g", true, true, {{"mano", A::Soltar, false}, {"uso", A::Salir, false}}},
        {"g", true, false, {{"uso", A::Salir, false}}},
        {"r", false, false, {{"vista", A::Manejar, false}}},
        {"t", true, false, {{"uso", A::DejarDeUsar, false}}},
        {"u", false, true, {{"mano", A::Usar_ObjetoRecodigo, false}}},
        {"return", false, false, {{"vista", A::Entrar, false}}},
        {"backspace", true, false, {{"uso", A::Salir, false}}},
        {"mouse 0", true, true, {{"uso", A::BajarGancho, false}, {"mano", A::Disparar, false}}},
    };
    for (auto& c : casos) {
        // Empties the slots so that a case does not inherit the objects of the one before.
        cartera->Vaciar();
        if (c.conUso) cartera->Asignar_ElementoEnUso(enUso);
        if (c.conMano) cartera->Asignar_ElementoEnCartera(enMano);
        // An idle frame with the new slots comes first; clearing the log after it leaves just what
        // the key press sends.
        w.Frame(1 / 60.f);
        recibidos().clear();
        if (c.tecla == "mouse 0")
            w.input().InjectMouseButton(0, true);
        else
            w.input().InjectKey(c.tecla, true);
        w.Frame(1 / 60.f);
        EXPECT_EQ(recibidos(), c.esperado) << "key " << c.tecla;
        if (c.tecla == "mouse 0")
            w.input().InjectMouseButton(0, false);
        else
            w.input().InjectKey(c.tecla, false);
        // A frame with the key up ends the press. The two "g" cases follow one another, and
        // without this the second would begin with the key already held.
        w.Frame(1 / 60.f);
    }
}

// The frames are idle, press, hold and release. Two entries are expected, so the hold frame adds
// nothing, and seSolto is false for the press and true for the release.
TEST_F(Controles, HeldKeysSendPressAndReleaseToTheObjectInUse) {
    cartera->Asignar_ElementoEnUso(enUso);
    w.Frame(1 / 60.f);
    w.input().InjectKey("space", true);
    w.Frame(1 / 60.f);
    w.Frame(1 / 60.f);
    w.input().InjectKey("space", false);
    w.Frame(1 / 60.f);
    EXPECT_EQ(recibidos(), (std::vector<Recibido>{{"uso", A::Acelerar, false}, {"uso", A::Acelerar, true}}));
}

// The key table above shows this same button sending Disparar to the carried item when
// UseMobileInput is false.
TEST_F(Controles, ShootKeyIsIgnoredInTouchPlay) {
    cartera->Asignar_ElementoEnCartera(enMano);
    input->UseMobileInput = true;
    w.Frame(1 / 60.f);
    w.input().InjectMouseButton(0, true);
    w.Frame(1 / 60.f);
    EXPECT_TRUE(recibidos().empty());
}

// Uses no fixture because SetUp would create an inventory. The log must therefore be cleared by
// hand.
TEST(ControlesSinCartera, WithoutAnInventoryTheSlotActionsReachNobodyAndNoSlotIsMade) {
    recibidos().clear();
    eng::World w;
    auto* c = w.CreateObject("c")->AddComponent<ES_Controles>();
    c->interaccionar_Click = [](A a, bool s) { recibidos().push_back({"vista", a, s}); };
    auto* enUso = w.CreateObject("uso")->AddComponent<Receptor>();
    enUso->nombre = "uso";
    auto* enMano = w.CreateObject("mano")->AddComponent<Receptor>();
    enMano->nombre = "mano";
    // An inventory that held both and is gone, as in a scene without one (the menu).
    auto* cartera = w.CreateObject("cartera")->AddComponent<IT_Cartera>();
    cartera->Asignar_ElementoEnUso(enUso);
    cartera->Asignar_ElementoEnCartera(enMano);
    w.Destroy(cartera->object());
    w.Frame(1 / 60.f);
    ASSERT_FALSE(IT_Cartera::cartera);
    // Both receivers are still alive here, so a dispatcher that kept old slot pointers would show
    // up as "uso" or "mano". The expected entries follow the numeric order of the actions.
    for (int v = 0; v < IT_Interactivo::kAcciones; ++v) c->Click(static_cast<A>(v), false);
    EXPECT_EQ(recibidos(), (std::vector<Recibido>{{"vista", A::Recoger, false},
                                                  {"vista", A::Manejar, false},
                                                  {"vista", A::Entrar, false},
                                                  {"vista", A::Conducto, false}}))
        << "only the handler of what is in view gets its actions; the items of the old slots get none";
    // Asked again after the clicks, because a lookup that creates a missing inventory on demand
    // would pass the check made before them.
    EXPECT_FALSE(IT_Cartera::cartera) << "no inventory is made on the way";
}

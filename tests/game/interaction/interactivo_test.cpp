/*
 * Checks the class-wide set of actions that interactables hand to the touch interface, and the
 * two-slot IT_Cartera, in small worlds built by hand. AsignarAcciones stores a set, passes it to
 * the canvas if there is one and remembers it as shown, so that repeating it does nothing; the
 * Lienzo rig counts the resulting traces. The sets, the current canvas, the current IT_Cartera and
 * the trace listener are static and outlive a test's world. Tests must therefore start from a
 * reset, which waking a plain IT_Interactivo provides, and the listener must be removed at the
 * end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/interaction/IT_Cartera.h"
#include "game/interaction/IT_Puerta.h"
#include "game/interaction/IT_Recogible.h"
#include "game/interaction/OJ_ParaTirar.h"
#include "game/ui/UI_Canvas.h"

namespace {
using A = Accion_Interaccion;
// This class and the two below are empty because IT_Cartera compares classes only: a base, its
// subclass and an unrelated one cover the cases.
class Moneda : public IT_Interactivo {};
class MonedaDorada : public Moneda {};
class Llave : public IT_Interactivo {};

// A canvas with four button rows and a count of how often buttons were shown. The trace listener
// keeps a pointer to this object, so it must stay where it was built and not be copied or moved.
struct Lienzo {
    eng::World w;
    UI_Canvas* canvas = nullptr;
    std::map<A, eng::SceneObject*> botones;
    int mostrados = 0;
    nlohmann::json ultimo;
    Lienzo() {
        canvas = w.CreateObject("canvas")->AddComponent<UI_Canvas>();
        // Two pairs of actions that do not overlap, so changing from one pair to the other has to
        // hide two rows and show two.
        for (A a : {A::Recoger, A::Soltar, A::Acelerar, A::Frenar}) {
            eng::SceneObject* b = w.CreateObject("b" + std::to_string(static_cast<int>(a)), canvas->transform());
            canvas->botones.push_back({b->AddComponent<eng::Image>(), a, true});
            botones[a] = b;
        }
        eng::Trace::SetListener([this](const nlohmann::json& j) {
            // Other traces pass through the same listener, so they are dropped before counting.
            if (j["type"] != "buttons") return;
            ++mostrados;
            ultimo = j;
        });
        // A scene's first interactable resets the class-wide sets.
        w.CreateObject("i")->AddComponent<IT_Interactivo>();
    }
    // Runs before the members are destroyed, so no trace sent while the world is torn down can
    // write to a count that is already gone.
    ~Lienzo() { eng::Trace::SetListener(nullptr); }
};
}  // namespace

TEST(AsignarAcciones, TheSameSetTwiceShowsTheButtonsOnce) {
    Lienzo l;
    IT_Interactivo::AsignarAcciones({A::Recoger, A::Soltar});
    IT_Interactivo::AsignarAcciones({A::Recoger, A::Soltar});
    EXPECT_EQ(l.mostrados, 1);
    EXPECT_TRUE(l.botones[A::Recoger]->activeSelf());
    EXPECT_FALSE(l.botones[A::Acelerar]->activeSelf());
    IT_Interactivo::AsignarAcciones({A::Soltar, A::Recoger});
    EXPECT_EQ(l.mostrados, 2) << "another order is another set";
    IT_Interactivo::AsignarAcciones({A::Acelerar, A::Frenar});
    EXPECT_FALSE(l.botones[A::Recoger]->activeSelf());
    EXPECT_TRUE(l.botones[A::Frenar]->activeSelf());
    // The hidden rows' images were disabled and stop taking touches.
    EXPECT_FALSE(l.botones[A::Recoger]->GetComponent<eng::Image>()->enabled());
    // An empty set is a set like any other: it differs from the last one, so it is applied and
    // hides every row.
    IT_Interactivo::AsignarAcciones({});
    for (auto& [a, b] : l.botones) EXPECT_FALSE(b->activeSelf());
}

TEST(AsignarAcciones, AddingButtonsWithoutHidingTheOthers) {
    Lienzo l;
    IT_Interactivo::AsignarAcciones({A::Recoger});
    // The false keeps the rows already shown. AsignarAcciones, in contrast, hides whatever is not
    // in its new set.
    l.canvas->ActivarBotones({A::Soltar}, false);
    EXPECT_TRUE(l.botones[A::Recoger]->activeSelf());
    EXPECT_TRUE(l.botones[A::Soltar]->activeSelf());
    l.canvas->ActivarBotones({A::Recoger}, false);  // already shown: nothing changes
    std::map<A, bool> esperado = {{A::Recoger, true}, {A::Soltar, true}, {A::Acelerar, false}, {A::Frenar, false}};
    for (auto& [a, activo] : esperado) EXPECT_EQ(l.botones[a]->activeSelf(), activo) << static_cast<int>(a);
    // The row's object is active while its image is still off: the hiding done for the first set
    // disabled the image, and these rows have no button component to enable it again.
    EXPECT_FALSE(l.botones[A::Recoger]->GetComponent<eng::Image>()->enabled())
        << "an image the hiding disabled comes back only through its button's own component";
}

TEST(AsignarAcciones, HidingAllTheButtonsDirectlyShowsInTheTrace) {
    Lienzo l;
    IT_Interactivo::AsignarAcciones({A::Recoger, A::Soltar});
    // Taken after the assignment, so the check below counts only the trace of the direct call.
    int antes = l.mostrados;
    l.canvas->DesactivarBotones();  // what a death scene does
    EXPECT_EQ(l.mostrados, antes + 1);
    // Hiding is traced with an empty list and not left out, so a reader of the trace can see that
    // the buttons went away.
    EXPECT_TRUE(l.ultimo["shown"].empty());
    for (auto& [a, b] : l.botones) EXPECT_FALSE(b->activeSelf());
}

namespace {
// An interactable with a wake-up of its own, as the pickable items have.
class ConDespertar : public IT_Interactivo {
public:
    bool desperto = false;

protected:
    // Replaces the base Awake without calling it, and it is the base version that clears the
    // class-wide sets.
    void Awake() override { desperto = true; }
};
}  // namespace

TEST(AsignarAcciones, OnlyAnInteractableWithoutAWakeOfItsOwnForgetsTheSetLastShown) {
    Lienzo l;
    IT_Interactivo::AsignarAcciones({A::Recoger});
    ASSERT_EQ(l.mostrados, 1);
    auto* propio = l.w.CreateObject("item")->AddComponent<ConDespertar>();
    ASSERT_TRUE(propio->desperto);
    IT_Interactivo::AsignarAcciones({A::Recoger});
    // If waking the item had cleared the set last shown, this repeated set would have counted as
    // new and the total would be 2.
    EXPECT_EQ(l.mostrados, 1) << "a subclass with its own wake-up resets nothing";
    // The house's own interactables with a wake-up of their own: a pickable item (also as a
    // throwable) and a door.
    std::vector<std::pair<const char*, std::function<void(eng::SceneObject*)>>> propios = {
        {"pickable item", [](eng::SceneObject* o) { o->AddComponent<IT_Recogible>(); }},
        {"throwable", [](eng::SceneObject* o) { o->AddComponent<OJ_ParaTirar>(); }},
        {"door", [](eng::SceneObject* o) { o->AddComponent<IT_Puerta>(); }},
    };
    // All of them wake in the same world with nothing reset in between, so the count stays at 1
    // throughout and the first class to clear a set is named in the failure.
    for (auto& [nombre, anadir] : propios) {
        anadir(l.w.CreateObject(nombre));
        EXPECT_EQ(IT_Interactivo::acciones, std::vector<A>{A::Recoger}) << nombre << " cleared the set";
        // The set shown is kept as action numbers, and Recoger is 0.
        EXPECT_EQ(IT_Interactivo::accionesMostradas, std::vector<int>{0}) << nombre << " cleared the set shown";
        IT_Interactivo::AsignarAcciones({A::Recoger});
        EXPECT_EQ(l.mostrados, 1) << nombre;
    }

    // This one has no Awake of its own, so the base version runs and clears both sets.
    l.w.CreateObject("door")->AddComponent<IT_Interactivo>();  // as after a scene load
    EXPECT_TRUE(IT_Interactivo::acciones.empty());
    EXPECT_TRUE(IT_Interactivo::accionesMostradas.empty());
    IT_Interactivo::AsignarAcciones({A::Recoger});
    // The same single action as before is shown a second time because there is no longer a set to
    // compare it with.
    EXPECT_EQ(l.mostrados, 2) << "the first set after the reset always reaches the touch interface";
}

TEST(AsignarAcciones, WithoutATouchInterfaceNothingCountsAsShown) {
    eng::World w;
    // Clears what earlier tests in the same process left in the static sets. Without it the
    // emptiness check below could fail on old values.
    w.CreateObject("i")->AddComponent<IT_Interactivo>();
    // The static canvas must read as empty even if earlier tests had one, since their worlds are
    // gone.
    ASSERT_FALSE(UI_Canvas::canvas);
    IT_Interactivo::AsignarAcciones({A::Soltar});
    EXPECT_EQ(IT_Interactivo::acciones, std::vector<A>{A::Soltar});
    // The set is stored as wanted but not as shown. If it were marked as shown, the canvas that
    // appears later would never receive it.
    EXPECT_TRUE(IT_Interactivo::accionesMostradas.empty());

    auto* canvas = w.CreateObject("canvas")->AddComponent<UI_Canvas>();
    eng::SceneObject* fila = w.CreateObject("drop", canvas->transform());
    canvas->botones.push_back({fila->AddComponent<eng::Image>(), A::Soltar, false});
    // Hidden first, so that the row being active afterwards can only come from the assignment.
    fila->SetActive(false);
    IT_Interactivo::AsignarAcciones({A::Soltar});
    EXPECT_TRUE(fila->activeSelf()) << "the same set reaches the touch interface once there is one";
    // The 1 is the number of Soltar, not a row index: this canvas has a single row, at index 0.
    EXPECT_EQ(IT_Interactivo::accionesMostradas, std::vector<int>{1});
}

TEST(AccionInteraccion, NamesAndNumbersFollowTheTableAndThePresetKeepsItsOrder) {
    // The position in this table is the expected number, so inserting or moving a name in the enum
    // fails here from that entry on.
    const char* nombres[] = {"Recoger",     "Soltar",         "Manejar",        "Acelerar",     "Frenar",
                             "DejarDeUsar", "Entrar",         "Salir",          "Usar_ObjetoRecodigo",
                             "Observar",    "MoverArriba",    "MoverAbajo",     "MoverIzquierda",
                             "MoverDerecha", "BajarGancho",   "SinFlechas",     "Moverse",
                             "MirarAlrededor", "Llamar",      "Agacharse",      "Disparar",
                             "DejarEnSuelo", "Conducto",      "Casete"};
    const eng::EnumInfo* e = eng::FindEnum(typeid(A));
    ASSERT_NE(e, nullptr);
    // The loop below only looks for the 24 known names. The size check catches a value added
    // without a name here.
    EXPECT_EQ(e->values.size(), 24u);
    for (int v = 0; v < 24; ++v) {
        const int* leido = e->valueOf(nombres[v]);
        ASSERT_NE(leido, nullptr) << nombres[v];
        EXPECT_EQ(*leido, v) << nombres[v];
    }
    // The first numbers outside the valid range 0 to 23, one on each side.
    for (int v : {-1, 24}) EXPECT_FALSE(IT_Interactivo::EsAccion(v)) << v;

    std::vector<int> preset;
    for (A a : IT_Interactivo::AccionesPredeterminadas()) preset.push_back(static_cast<int>(a));
    // The order is part of the check, because AsignarAcciones treats another order as another set.
    // The list starts with Moverse (16) and MirarAlrededor (17).
    EXPECT_EQ(preset, (std::vector<int>{16, 17, 0, 1, 2, 19, 6, 22, 23, 20, 18}));
}

TEST(Cartera, ExactClassMatchingAndEmptySlots) {
    eng::World w;
    auto* c = w.CreateObject("c")->AddComponent<IT_Cartera>();
    auto* dorada = w.CreateObject("d")->AddComponent<MonedaDorada>();
    auto* moneda = w.CreateObject("m")->AddComponent<Moneda>();
    c->Asignar_ElementoEnCartera(dorada);
    EXPECT_TRUE(c->Contiene<MonedaDorada>());
    EXPECT_FALSE(c->Contiene<Moneda>()) << "a subclass does not match its base";
    // The argument stands for its class: what is carried is a MonedaDorada, so a Moneda does not
    // match even though it is the base.
    EXPECT_FALSE(c->Contiene(moneda));
    auto* otra = w.CreateObject("d2")->AddComponent<MonedaDorada>();
    EXPECT_TRUE(c->Contiene(otra)) << "two items of one class are interchangeable";
    // Reading is looser than matching: any base of the carried class will do, although Contiene
    // with that base is false.
    EXPECT_EQ(c->Obtener_ElementoEnCartera<Moneda>(), dorada) << "read as its base class";
    EXPECT_THROW(c->Obtener_ElementoEnCartera<Llave>(), std::bad_cast) << "another class is a caller's error";
    c->Quitar_ElementoEnCartera();
    c->Asignar_ElementoEnUso(moneda);
    EXPECT_TRUE(c->ContieneAlgo());
    // An empty slot gives null, while a filled slot of the wrong class throws, so callers can tell
    // the two apart.
    EXPECT_EQ(c->Obtener_ElementoEnCartera<Moneda>(), nullptr);
    EXPECT_EQ(c->Obtener_ElementoEnUso<Moneda>(), moneda);
    w.Destroy(moneda->object());
    // No frame runs between the destruction and this check, so the slot must notice it at once.
    EXPECT_FALSE(c->ContieneAlgo()) << "a destroyed object reads as an empty slot";
    // Emptying slots that already read as empty must be harmless.
    c->Vaciar();
    EXPECT_FALSE(c->ContieneAlgo());
}

TEST(Cartera, BothSlotsAreSearchedAndNoObjectNeverMatches) {
    eng::World w;
    auto* primera = w.CreateObject("c1")->AddComponent<IT_Cartera>();
    auto* c = w.CreateObject("c2")->AddComponent<IT_Cartera>();
    // Each one that wakes takes over the static handle, so the order of creation decides which one
    // the rest of the game sees.
    EXPECT_EQ(IT_Cartera::cartera.get(), c) << "the latest to wake wins";
    EXPECT_NE(IT_Cartera::cartera.get(), primera);

    auto* moneda = w.CreateObject("m")->AddComponent<Moneda>();
    auto* dorada = w.CreateObject("d")->AddComponent<MonedaDorada>();
    auto* llave = w.CreateObject("k")->AddComponent<Llave>();
    auto* otraLlave = w.CreateObject("k2")->AddComponent<Llave>();
    c->Asignar_ElementoEnCartera(moneda);
    // The opposite direction to the test above: here the base class is carried and the subclass is
    // asked for, and it still does not match.
    EXPECT_FALSE(c->Contiene(dorada)) << "an object of a subclass of the carried class";
    EXPECT_FALSE(c->Contiene<MonedaDorada>());
    // Holds with an item in the carried slot, so null is not mistaken for matching whatever is
    // there.
    EXPECT_FALSE(c->Contiene(nullptr)) << "a door without a key is never opened by what is carried";
    c->Asignar_ElementoEnUso(llave);
    EXPECT_TRUE(c->Contiene(otraLlave)) << "the slot in use is searched too";
    EXPECT_TRUE(c->Contiene<Llave>());
    // The slot in use follows the same rule as the carried one: it holds a Llave, so reading it as
    // a Moneda throws.
    EXPECT_THROW(c->Obtener_ElementoEnUso<Moneda>(), std::bad_cast);
}

TEST(Cartera, EmptyingAfterTheSceneDestroyedTheCarriedItemLeavesTheObjectsAlone) {
    eng::World w;
    auto* c = w.CreateObject("c")->AddComponent<IT_Cartera>();
    auto* llevado = w.CreateObject("carried")->AddComponent<Moneda>();
    auto* enUso = w.CreateObject("in use")->AddComponent<Llave>();
    c->Asignar_ElementoEnCartera(llevado);
    c->Asignar_ElementoEnUso(enUso);
    w.Destroy(llevado->object());
    // Lets the world go through a whole frame after the destruction, unlike the earlier test,
    // which reads the slot straight away.
    w.Frame(1 / 60.f);
    EXPECT_EQ(c->Obtener_ElementoEnCartera<Moneda>(), nullptr);
    EXPECT_FALSE(c->Contiene<Moneda>());
    // Only the carried item is gone. The one in use still counts, so one dead slot must not hide
    // the other.
    EXPECT_TRUE(c->ContieneAlgo());
    c->Vaciar();
    EXPECT_FALSE(c->ContieneAlgo());
    EXPECT_EQ(c->ElementoEnUso, nullptr);
    EXPECT_TRUE(enUso->object()->activeSelf()) << "emptying only lets go of the object";
    // The slots do not own what they hold: after Vaciar the object still exists and is still
    // active.
    EXPECT_FALSE(enUso->destroyed());
}

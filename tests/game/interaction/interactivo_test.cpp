#include <gtest/gtest.h>

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/interaction/IT_Cartera.h"
#include "game/ui/UI_Canvas.h"

namespace {
using A = Accion_Interaccion;
class Moneda : public IT_Interactivo {};
class MonedaDorada : public Moneda {};
class Llave : public IT_Interactivo {};

struct Lienzo {
    eng::World w;
    UI_Canvas* canvas = nullptr;
    std::map<A, eng::SceneObject*> botones;
    int mostrados = 0;
    Lienzo() {
        canvas = w.CreateObject("canvas")->AddComponent<UI_Canvas>();
        for (A a : {A::Recoger, A::Soltar, A::Acelerar, A::Frenar}) {
            eng::SceneObject* b = w.CreateObject("b" + std::to_string(static_cast<int>(a)), canvas->transform());
            canvas->botones.push_back({b->AddComponent<eng::Image>(), a, true});
            botones[a] = b;
        }
        eng::Trace::SetListener([this](const nlohmann::json& j) {
            if (j["type"] == "buttons") ++mostrados;
        });
        // A scene's first interactable resets the class-wide sets.
        w.CreateObject("i")->AddComponent<IT_Interactivo>();
    }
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
    IT_Interactivo::AsignarAcciones({});
    for (auto& [a, b] : l.botones) EXPECT_FALSE(b->activeSelf());
}

TEST(AsignarAcciones, AddingButtonsWithoutHidingTheOthers) {
    Lienzo l;
    IT_Interactivo::AsignarAcciones({A::Recoger});
    l.canvas->ActivarBotones({A::Soltar}, false);
    EXPECT_TRUE(l.botones[A::Recoger]->activeSelf());
    EXPECT_TRUE(l.botones[A::Soltar]->activeSelf());
}

TEST(Cartera, ExactClassMatchingAndEmptySlots) {
    eng::World w;
    auto* c = w.CreateObject("c")->AddComponent<IT_Cartera>();
    auto* dorada = w.CreateObject("d")->AddComponent<MonedaDorada>();
    auto* moneda = w.CreateObject("m")->AddComponent<Moneda>();
    c->Asignar_ElementoEnCartera(dorada);
    EXPECT_TRUE(c->Contiene<MonedaDorada>());
    EXPECT_FALSE(c->Contiene<Moneda>()) << "a subclass does not match its base";
    EXPECT_FALSE(c->Contiene(moneda));
    auto* otra = w.CreateObject("d2")->AddComponent<MonedaDorada>();
    EXPECT_TRUE(c->Contiene(otra)) << "two items of one class are interchangeable";
    EXPECT_EQ(c->Obtener_ElementoEnCartera<Moneda>(), dorada) << "read as its base class";
    EXPECT_THROW(c->Obtener_ElementoEnCartera<Llave>(), std::bad_cast) << "another class is a caller's error";
    c->Quitar_ElementoEnCartera();
    c->Asignar_ElementoEnUso(moneda);
    EXPECT_TRUE(c->ContieneAlgo());
    EXPECT_EQ(c->Obtener_ElementoEnCartera<Moneda>(), nullptr);
    EXPECT_EQ(c->Obtener_ElementoEnUso<Moneda>(), moneda);
    w.Destroy(moneda->object());
    EXPECT_FALSE(c->ContieneAlgo()) << "a destroyed object reads as an empty slot";
    c->Vaciar();
    EXPECT_FALSE(c->ContieneAlgo());
}

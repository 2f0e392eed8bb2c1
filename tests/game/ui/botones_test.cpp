// The touch action buttons: the per-frame rule of each button of the family, presses sent to
// the dispatcher, rows hidden and shown by the canvas, the crouch button and the vent circle.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UISystem.h"
#include "game/core/ES_Controles.h"
#include "game/interaction/DR_Dron.h"
#include "game/interaction/IT_Cartera.h"
#include "game/player/JG_Vision.h"
#include "game/player/jugador_fixture.h"
#include "game/puzzles/PZ_1_Celular.h"
#include "game/puzzles/PZ_2_Espejo.h"
#include "game/puzzles/PZ_5_Arma.h"
#include "game/puzzles/PZ_Casete.h"
#include "game/ui/UI_Agacharse.h"
#include "game/ui/UI_Boton.h"
#include "game/ui/UI_Canvas.h"

namespace {
using A = Accion_Interaccion;

class CaseteDeRegalo : public PZ_Casete {};

// An item that notes what the dispatcher sends it.
class Anotador : public IT_Recogible {
public:
    std::vector<std::pair<A, bool>> recibido;
    void Interaccionar(A accion, bool seSolto) override { recibido.emplace_back(accion, seSolto); }
};

struct Familia {
    eng::World w;
    IT_Cartera* cartera = nullptr;
    JG_Vision* vision = nullptr;
    PZ_Casete* casete = nullptr;
    CaseteDeRegalo* regalo = nullptr;
    PZ_1_Celular* celular = nullptr;
    PZ_5_Arma* arma = nullptr;
    PZ_2_Espejo* espejo = nullptr;
    PZ_2_Cruz* cruz = nullptr;
    PZ_2_Cruz* otraCruz = nullptr;
    DR_Dron* dron = nullptr;
    IT_Interactivo* puerta = nullptr;
    std::map<std::string, UI_Boton*> botones;

    template <class T>
    T* objeto(const std::string& n) {
        return w.CreateObject(n)->AddComponent<T>();
    }
    template <class T>
    T* boton(const std::string& n) {
        auto* o = w.CreateObject(n);
        o->AddComponent<eng::Image>();
        T* b = o->AddComponent<T>();
        botones[n] = b;
        return b;
    }
    Familia() {
        cartera = objeto<IT_Cartera>("inventory");
        vision = objeto<JG_Vision>("sight");
        vision->setEnabled(false);  // its own ray would overwrite what each case puts in view
        casete = objeto<PZ_Casete>("cassette");
        regalo = objeto<CaseteDeRegalo>("gift cassette");
        celular = objeto<PZ_1_Celular>("phone");
        arma = objeto<PZ_5_Arma>("gun");
        cruz = objeto<PZ_2_Cruz>("cross");
        otraCruz = objeto<PZ_2_Cruz>("other cross");
        espejo = objeto<PZ_2_Espejo>("mirror");
        espejo->cruz = cruz;
        dron = objeto<DR_Dron>("toy car");
        puerta = objeto<IT_Interactivo>("door");
        boton<UI_Mano>("hand")->vision = vision;
        boton<UI_DejarCaer>("drop");
        boton<UI_Casete>("cassette");
        boton<UI_Celular>("call")->celular = celular;
        boton<UI_Disparar>("shoot");
        boton<UI_Cruz>("cross");
        boton<UI_Volante>("wheel")->vision = vision;
        boton<UI_Entrar>("enter");
    }
    std::set<std::string> mostrados() {
        std::set<std::string> s;
        for (auto& [n, b] : botones) {
            auto* img = b->GetComponent<eng::Image>();
            EXPECT_EQ(img->enabled(), img->raycastTarget) << n << ": shown and touchable together";
            if (img->enabled()) s.insert(n);
        }
        return s;
    }
};

}  // namespace

TEST(BotonesDeAccion, EachButtonShowsOnlyWhileItsRuleHolds) {
    using S = std::set<std::string>;
    struct Caso {
        const char* nombre;
        std::function<void(Familia&)> estado;
        S mostrados;
    };
    std::vector<Caso> casos = {
        {"nothing held, nothing in view", [](Familia&) {}, {}},
        {"only the item in use (a driven toy car)",
         [](Familia& f) { f.cartera->Asignar_ElementoEnUso(f.dron); },
         {"drop"}},
        {"a cassette", [](Familia& f) { f.cartera->Asignar_ElementoEnCartera(f.casete); }, {"drop", "cassette"}},
        {"a subclass of the cassette", [](Familia& f) { f.cartera->Asignar_ElementoEnCartera(f.regalo); }, {"drop"}},
        {"the cassette in use", [](Familia& f) { f.cartera->Asignar_ElementoEnUso(f.casete); }, {"drop", "cassette"}},
        {"the phone before the call",
         [](Familia& f) { f.cartera->Asignar_ElementoEnCartera(f.celular); },
         {"drop", "call"}},
        {"the phone after the call",
         [](Familia& f) {
             f.cartera->Asignar_ElementoEnCartera(f.celular);
             f.celular->Llamo = true;
         },
         {"drop"}},
        {"the gun with shells",
         [](Familia& f) {
             f.cartera->Asignar_ElementoEnCartera(f.arma);
             f.arma->patrons = 2;
         },
         {"drop", "shoot"}},
        {"the gun after its last shell",
         [](Familia& f) {
             f.cartera->Asignar_ElementoEnCartera(f.arma);
             f.arma->patrons = 0;
         },
         {"drop"}},
        {"the mirror in view with its cross carried",
         [](Familia& f) {
             f.cartera->Asignar_ElementoEnCartera(f.cruz);
             f.vision->ElementoEnVista = f.espejo;
         },
         {"drop", "cross"}},
        {"the mirror in view with another cross",
         [](Familia& f) {
             f.cartera->Asignar_ElementoEnCartera(f.otraCruz);
             f.vision->ElementoEnVista = f.espejo;
         },
         // Not its own cross: the mirror keeps the hand (a touch shows the other-cross text).
         {"drop", "hand"}},
        {"the mirror already thrown",
         [](Familia& f) {
             f.cartera->Asignar_ElementoEnCartera(f.cruz);
             f.vision->ElementoEnVista = f.espejo;
             f.espejo->_lanzado = true;
         },
         {"drop"}},
        {"the cross carried, no mirror in view",
         [](Familia& f) { f.cartera->Asignar_ElementoEnCartera(f.cruz); },
         {"drop"}},
        // The car is a pickable item too: the hand shows for it.
        {"the toy car in view", [](Familia& f) { f.vision->ElementoEnVista = f.dron; }, {"hand", "wheel"}},
        {"a door for the hand in view",
         [](Familia& f) {
             f.puerta->VisibleParaMano(true);
             f.vision->ElementoEnVista = f.puerta;
         },
         {"hand"}},
        {"a door not for the hand", [](Familia& f) { f.vision->ElementoEnVista = f.puerta; }, {}},
    };
    Familia f;
    for (auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        f.cartera->Vaciar();
        f.vision->ElementoEnVista.reset();
        f.celular->Llamo = false;
        f.espejo->_lanzado = false;
        f.puerta->VisibleParaMano(false);
        c.estado(f);
        f.w.Frame(1 / 60.f);
        EXPECT_EQ(f.mostrados(), c.mostrados);
    }
}

TEST(BotonesDeAccion, TheGunButtonHidesWhenTheLastShellIsFiredWhileStillHeld) {
    Familia f;
    f.cartera->Asignar_ElementoEnCartera(f.arma);
    f.arma->patrons = 1;
    f.w.Frame(1 / 60.f);
    EXPECT_TRUE(f.mostrados().count("shoot"));
    f.arma->patrons = 0;
    f.w.Frame(1 / 60.f);
    EXPECT_FALSE(f.mostrados().count("shoot"));
    EXPECT_TRUE(f.mostrados().count("drop"));
}

TEST(BotonesDeAccion, APressSendsTheButtonsActionToTheHeldItemAndTheReleaseBindingSendsTheRelease) {
    eng::World w;
    w.system<eng::UISystem>();
    auto* lienzo = w.CreateObject("Canvas");
    lienzo->AddComponent<eng::RectTransform>();
    lienzo->AddComponent<eng::Canvas>();
    w.CreateObject("controls")->AddComponent<ES_Controles>();
    auto* cartera = w.CreateObject("inventory")->AddComponent<IT_Cartera>();
    auto* item = w.CreateObject("item")->AddComponent<Anotador>();
    cartera->Asignar_ElementoEnCartera(item);
    auto* o = w.CreateObject("drop", lienzo->transform());
    auto* rt = o->AddComponent<eng::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = {200, 200};
    o->AddComponent<eng::Image>();
    auto* b = o->AddComponent<UI_DejarCaer>();
    b->accion = A::Soltar;
    w.Frame(1 / 60.f);
    w.input().InjectTouch(1, {200, 200}, eng::TouchPhase::Began);
    w.Frame(1 / 60.f);
    EXPECT_EQ(b->_presionando, 1);
    ASSERT_EQ(item->recibido.size(), 1u);
    EXPECT_EQ(item->recibido[0], std::make_pair(A::Soltar, false));
    w.input().InjectTouch(1, {200, 200}, eng::TouchPhase::Ended);
    w.Frame(1 / 60.f);
    EXPECT_EQ(b->_presionando, 1) << "nothing lowers it";
    EXPECT_EQ(item->recibido.size(), 1u) << "a release sends nothing by itself";
    b->Click(true);
    ASSERT_EQ(item->recibido.size(), 2u);
    EXPECT_EQ(item->recibido[1], std::make_pair(A::Soltar, true));
}

TEST(BotonesDeAccion, HiddenRowsComeBackThroughTheirButtonsOwnRules) {
    eng::World w;
    auto* canvas = w.CreateObject("canvas")->AddComponent<UI_Canvas>();
    auto* cartera = w.CreateObject("inventory")->AddComponent<IT_Cartera>();
    auto fila = [&](const std::string& n, A a, bool desactivar) -> eng::Image* {
        auto* o = w.CreateObject(n, canvas->transform());
        auto* img = o->AddComponent<eng::Image>();
        canvas->botones.push_back({img, a, desactivar});
        return img;
    };
    eng::Image* salir = fila("exit", A::Salir, true);
    salir->object()->AddComponent<UI_Salir>();
    eng::Image* soltar = fila("drop", A::Soltar, true);
    soltar->object()->AddComponent<UI_DejarCaer>();
    eng::Image* indicador = fila("indicator", A::Observar, false);
    eng::Image* gancho = fila("hook", A::BajarGancho, true);
    gancho->object()->AddComponent<UI_Gancho>();
    eng::Image* marca = fila("mark", A::MoverArriba, true);
    marca->object()->AddComponent<UI_Indicador>();
    eng::Image* agachar = fila("crouch", A::Agacharse, true);
    agachar->object()->AddComponent<UI_Agacharse>()->imagen = agachar;
    w.Frame(1 / 60.f);

    canvas->DesactivarBotones();
    EXPECT_FALSE(salir->enabled());
    EXPECT_FALSE(salir->raycastTarget);
    EXPECT_TRUE(indicador->enabled()) << "a row without desactivarImagen keeps its image";
    EXPECT_FALSE(indicador->object()->activeSelf());

    cartera->Asignar_ElementoEnCartera(w.CreateObject("item")->AddComponent<IT_Recogible>());
    for (eng::Image* img : {salir, gancho, marca, agachar}) {
        SCOPED_TRACE(img->object()->name());
        EXPECT_FALSE(img->enabled());
        canvas->ActivarBotones({A::Salir, A::BajarGancho, A::MoverArriba, A::Agacharse}, false);
        EXPECT_TRUE(img->enabled()) << "shows itself when switched on";
        EXPECT_TRUE(img->raycastTarget);
        canvas->DesactivarBotones();
    }
    canvas->ActivarBotones({A::Salir, A::Soltar}, true);
    EXPECT_FALSE(soltar->enabled()) << "not before its rule runs";
    w.Frame(1 / 60.f);
    EXPECT_TRUE(soltar->enabled()) << "its rule holds on the next frame";
    EXPECT_TRUE(soltar->raycastTarget);
}

namespace {

class BotonAgacharse : public DatosPropios {
protected:
    // A touch-play player, and a crouch button whose pictures tell the two figures apart.
    struct Escena : Mundo {
        UI_Agacharse* boton = nullptr;
        eng::Image* imagen = nullptr;
        std::shared_ptr<eng::Sprite> parado = std::make_shared<eng::Sprite>(),
                                     agachado = std::make_shared<eng::Sprite>();
        Escena() : Mundo(EscenaJugador(true)) {
            auto* o = w.CreateObject("btn_crouch");
            imagen = o->AddComponent<eng::Image>();
            boton = o->AddComponent<UI_Agacharse>();
            boton->controlador = body();
            boton->imagen = imagen;
            boton->hombreParado = parado;
            boton->hombreAgachado = agachado;
            body()->crouchButton = o;
            asentar();
        }
    };
};

}  // namespace

TEST_F(BotonAgacharse, AlwaysCrouchesAndStandsUpOnlyWhereThereIsRoom) {
    Escena e;
    EXPECT_EQ(e.imagen->sprite, e.parado);
    e.boton->Presionar();
    EXPECT_TRUE(e.body()->crouch);
    EXPECT_EQ(e.imagen->sprite, e.agachado) << "the picture changes at once";
    e.pasos(60);
    ASSERT_NEAR(e.cc()->height, 1.0f, 0.02f);

    eng::SceneObject* techo = e.techo(1.3f);
    ASSERT_FALSE(e.body()->CanStand());
    e.boton->Presionar();
    e.pasos(30);
    EXPECT_TRUE(e.body()->crouch) << "no room to stand up";
    EXPECT_EQ(e.imagen->sprite, e.agachado);
    EXPECT_TRUE(e.boton->object()->activeSelf());
    EXPECT_NEAR(e.cc()->height, 1.0f, 0.02f);

    e.w.Destroy(techo);
    e.pasos(2);
    e.boton->Presionar();
    EXPECT_FALSE(e.body()->crouch);
    EXPECT_EQ(e.imagen->sprite, e.parado);
}

TEST_F(BotonAgacharse, TheButtonHidesWhileTheCeilingRayIsBlockedAndShowsACrouchFromElsewhere) {
    Escena e;
    e.body()->crouch = true;  // another control (a forced crouch)
    e.w.Frame(0.02f);
    EXPECT_EQ(e.imagen->sprite, e.agachado);
    e.pasos(60);
    eng::SceneObject* techo = e.techo(1.1f);
    e.pasos(1);
    EXPECT_FALSE(e.boton->object()->activeSelf()) << "standing up is blocked";
    EXPECT_FALSE(e.body()->canStand());
    e.w.Destroy(techo);
    e.pasos(2);
    EXPECT_TRUE(e.boton->object()->activeSelf());
    EXPECT_TRUE(e.imagen->enabled());
}

namespace {
struct Conducto {
    eng::World w;
    UI_Conducto* b = nullptr;
    eng::Image* circulo = nullptr;
    int completados = 0;
    Conducto() {
        auto* o = w.CreateObject("vent");
        o->SetActive(false);
        o->AddComponent<eng::Image>();
        b = o->AddComponent<UI_Conducto>();
        circulo = w.CreateObject("circle", o->transform())->AddComponent<eng::Image>();
        circulo->fillAmount = 0;
        b->circulo = circulo;
        b->Speed = 1;
        b->completado.AddListener([this](const eng::Value&) { ++completados; });
        o->SetActive(true);
    }
    void segundos(float s) {
        for (int i = 0; i < static_cast<int>(s * 50 + 0.5f); ++i) w.Frame(0.02f);
    }
};
}  // namespace

TEST(BotonConducto, TheCircleFillsWhileHeldAndInViewAndRaisesCompletadoOnce) {
    Conducto c;
    c.b->Presionar();
    c.segundos(1);
    EXPECT_FLOAT_EQ(c.circulo->fillAmount, 0.0f) << "never fills out of view";
    EXPECT_FALSE(c.b->GetComponent<eng::Image>()->enabled());
    EXPECT_EQ(c.completados, 0);

    c.b->enVista = true;
    c.segundos(0.5f);
    EXPECT_TRUE(c.b->GetComponent<eng::Image>()->enabled());
    EXPECT_NEAR(c.circulo->fillAmount, 0.5f, 0.05f);
    c.segundos(0.6f);
    EXPECT_FLOAT_EQ(c.circulo->fillAmount, 1.0f);
    EXPECT_EQ(c.completados, 1);
    c.segundos(2);
    EXPECT_EQ(c.completados, 1) << "once per fill";

    c.b->enVista = false;  // the reset
    c.w.Frame(0.02f);
    EXPECT_FLOAT_EQ(c.circulo->fillAmount, 0.0f);
    EXPECT_FALSE(c.b->_completado);
    c.b->enVista = true;
    c.segundos(1.2f);
    EXPECT_EQ(c.completados, 2) << "again after a reset";

    c.b->_presionando = -1;  // the scene's other reset
    c.w.Frame(0.02f);
    EXPECT_FLOAT_EQ(c.circulo->fillAmount, 0.0f);
    c.segundos(1);
    EXPECT_FLOAT_EQ(c.circulo->fillAmount, 0.0f) << "a negative press empties, never below 0";
    EXPECT_EQ(c.completados, 2);
}

TEST(BotonConducto, SwitchingOffStopsTheLoop) {
    Conducto c;
    c.b->enVista = true;
    c.b->Presionar();
    c.segundos(0.4f);
    float llenado = c.circulo->fillAmount;
    c.b->object()->SetActive(false);
    c.segundos(1);
    EXPECT_FLOAT_EQ(c.circulo->fillAmount, llenado);
    EXPECT_EQ(c.completados, 0);
}

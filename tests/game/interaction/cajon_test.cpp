// Drawers: the toggle with its sound, the eased slide that turns back from where it is, the curved
// path near the parent's origin, a long frame landing on the target, and the hidden point told of
// every use. The look-only and event hooks: captions, hand timeouts, events now and later, the
// caption that shows a while after switch-on, and the event raised once.
#include <algorithm>
#include <cmath>

#include "game/core/Sonidos.h"
#include "game/interaction/IT_Cajon.h"
#include "game/interaction/IT_SoloObservar.h"
#include "game/interaction/OJ_Contenido.h"
#include "game/player/jugador_fixture.h"
#include "support/EscenaCasa.h"

namespace {
using A = Accion_Interaccion;
constexpr float kDt = 0.02f;

// The house rig with a drawer whose closed place is `en` (local to a parent at the origin), and an
// item switched off on the placement point inside it.
struct ConCajon : Mundo {
    explicit ConCajon(glm::vec3 en = {0, 0.5f, 2}, nlohmann::json campos = nlohmann::json::object())
        : Mundo(EscenaCasa()) {
        nlohmann::json cajon = {{"type", "IT_Cajon"},
                                {"eje", "Z"},
                                {"recorrido", 0.4},
                                {"positivo", false},
                                {"posicion", "#drawer/OJ_Posicion"}};
        for (auto& [k, v] : campos.items()) cajon[k] = v;
        agregar(
            {{{"id", "drawer"},
              {"name", "Drawer"},
              {"layer", "Interactive"},
              {"position", {en.x, en.y, en.z}},
              {"components", {{{"type", "BoxCollider"}, {"size", {0.6, 0.2, 0.4}}}, {{"type", "OJ_Posicion"}}, cajon}}},
             {{"id", "hidden"},
              {"name", "Hidden"},
              {"active", false},
              {"components", {{{"type", "IT_Interactivo"}}}}}});
        get<OJ_Posicion>("drawer")->interactivoActivar = get<IT_Interactivo>("hidden");
        get<Sonidos>("sounds")->cajon_abriendose = get<Sonidos>("sounds")->puerta_abriendose;
        pasos(1);
    }
    IT_Cajon* cajon() const { return get<IT_Cajon>("drawer"); }
    glm::vec3 donde() const { return obj("drawer")->transform()->localPosition(); }
    void frame(float dt) { w.Frame(dt); }
};

class Cajon : public DatosPropios {};

TEST_F(Cajon, EachPressTogglesItWithTheSameSoundAndAReleaseDoesNothing) {
    ConCajon m;
    m.cajon()->Interaccionar(A::Recoger, false);
    m.cajon()->Interaccionar(A::Recoger, true);
    EXPECT_TRUE(m.cajon()->abierto);
    // Well past the time the easing needs: it stands at the open place.
    for (int i = 0; i < 150; ++i) m.frame(kDt);
    EXPECT_NEAR(m.donde().z, 1.6f, 1e-3f);
    EXPECT_NEAR(m.donde().y, 0.5f, 1e-3f);
    m.cajon()->Interaccionar(A::Recoger, false);
    EXPECT_FALSE(m.cajon()->abierto);
    for (int i = 0; i < 150; ++i) m.frame(kDt);
    EXPECT_NEAR(m.donde().z, 2.0f, 1e-3f);
    auto sonidos = deTipo("pool_sound");
    ASSERT_EQ(sonidos.size(), 2u) << "one sound per press, none for the release";
    for (auto& s : sonidos) {
        EXPECT_EQ(s["clip"], "sounds/door_open.wav");
        EXPECT_FLOAT_EQ(s["volume"].get<float>(), 0.6f);
        EXPECT_EQ(s["group"], "Global");
    }
    auto r = deTipo("drawer");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0]["action"], "open");
    EXPECT_EQ(r[1]["action"], "close");
}

TEST_F(Cajon, ASecondPressDuringTheSlideTurnsItBackFromWhereItIs) {
    ConCajon m;
    m.cajon()->Interaccionar(A::Recoger, false);
    for (int i = 0; i < 5; ++i) m.frame(kDt);
    float medio = m.donde().z;
    EXPECT_LT(medio, 2.0f);
    EXPECT_GT(medio, 1.6f);
    m.cajon()->Interaccionar(A::Recoger, false);
    m.frame(kDt);
    EXPECT_GT(m.donde().z, medio) << "it went back toward the closed place at once";
    for (int i = 0; i < 150; ++i) m.frame(kDt);
    EXPECT_NEAR(m.donde().z, 2.0f, 1e-3f);
}

TEST_F(Cajon, ItMovesFastAtFirstAndSlowsNearTheTarget) {
    ConCajon m;
    m.cajon()->Interaccionar(A::Recoger, false);
    m.frame(kDt);
    float primero = 2.0f - m.donde().z;
    // A tenth of the way at dt 0.02 with the rate 5.
    EXPECT_NEAR(primero, 0.04f, 0.002f);
    for (int i = 0; i < 30; ++i) m.frame(kDt);
    float antes = m.donde().z;
    m.frame(kDt);
    EXPECT_LT(antes - m.donde().z, primero / 5);
}

TEST_F(Cajon, NearTheParentsOriginThePathIsCurved) {
    // Closed at (0.5, 0, 0), open at (0.5, 0, 1): halfway in one frame (dt 0.1, rate 5) the
    // direction is half turned and the length halfway between 0.5 and 1.118.
    ConCajon m({0.5f, 0, 0}, {{"recorrido", 1}, {"positivo", true}});
    m.cajon()->Interaccionar(A::Recoger, false);
    m.frame(0.1f);
    glm::vec3 p = m.donde();
    EXPECT_NEAR(p.x, 0.688f, 0.003f) << "a straight slide would keep x at 0.5";
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.425f, 0.003f);
}

TEST_F(Cajon, AVeryLongFrameLandsExactlyOnTheTarget) {
    ConCajon m;
    m.cajon()->Interaccionar(A::Recoger, false);
    m.frame(0.25f);
    EXPECT_EQ(m.donde(), glm::vec3(0, 0.5f, 1.6f));
}

TEST_F(Cajon, AnyActionRevealsWhatIsInsideButOnlyTheHandMovesIt) {
    ConCajon m;
    m.cajon()->Interaccionar(A::Soltar, false);
    EXPECT_TRUE(m.obj("hidden")->activeSelf());
    EXPECT_FALSE(m.cajon()->abierto);
    EXPECT_TRUE(deTipo("pool_sound").empty());
    EXPECT_TRUE(m.cajon()->VisibleParaMano()) << "the hand shows whenever it is on";
}

// The hooks, each alone on an object of the house rig.
struct ConGancho : Mundo {
    explicit ConGancho(nlohmann::json componente, bool activo = true) : Mundo(EscenaCasa()) {
        agregar({{{"id", "hook"}, {"name", "Hook"}, {"active", activo}, {"components", {componente}}}});
    }
    void segundos(float s) { pasos(static_cast<int>(std::lround(s / kDt))); }
};

class Ganchos : public DatosPropios {
protected:
    std::vector<std::string> textos() const { return campos("observe", "text"); }
};

TEST_F(Ganchos, ALookOnlyObjectShowsItsCaptionOnEachUseAndItsHandComesBackAfterTheFirstTimeout) {
    ConGancho m(nlohmann::json{{"type", "IT_SoloObservar"}, {"observacion", "Dust."}, {"handTimeot", 1}});
    auto* o = m.get<IT_SoloObservar>("hook");
    m.pasos(1);
    EXPECT_TRUE(o->VisibleParaMano());
    o->Interaccionar(A::Recoger, false);
    EXPECT_FALSE(o->VisibleParaMano());
    m.segundos(0.5f);
    o->Interaccionar(A::Recoger, true);  // the release counts as a use too
    m.segundos(0.46f);
    EXPECT_FALSE(o->VisibleParaMano());
    m.segundos(0.1f);
    EXPECT_TRUE(o->VisibleParaMano()) << "the first routine ended 1 s after the first use";
    m.segundos(0.6f);
    EXPECT_TRUE(o->VisibleParaMano()) << "the second routine's end shows it again, not hides it";
    o->Interaccionar(A::Soltar, false);
    EXPECT_EQ(textos(), (std::vector<std::string>{"Dust.", "Dust."}));
}

TEST_F(Ganchos, AnEventObjectRaisesItsEventForTheHandOnly) {
    ConGancho m(nlohmann::json{{"type", "IE_IntEvent"}});
    auto* o = m.get<IE_IntEvent>("hook");
    int veces = 0;
    o->IEn.AddListener([&](const eng::Value&) { ++veces; });
    m.pasos(1);
    EXPECT_TRUE(o->VisibleParaMano());
    o->Interaccionar(A::Recoger, false);
    o->Interaccionar(A::Recoger, true);
    o->Interaccionar(A::Manejar, false);
    EXPECT_EQ(veces, 2);
}

TEST_F(Ganchos, TheDelayedEventFollowsEachUseOnceAndADelayOfZeroMeansTheNextFrame) {
    for (float demora : {0.0f, 0.5f}) {
        SCOPED_TRACE(demora);
        ConGancho m(nlohmann::json{{"type", "IE_IntEventWithDelay"}, {"timeDelay", demora}});
        auto* o = m.get<IE_IntEventWithDelay>("hook");
        int ahora = 0, luego = 0;
        o->IEn.AddListener([&](const eng::Value&) { ++ahora; });
        o->IEnDelay.AddListener([&](const eng::Value&) { ++luego; });
        m.pasos(1);
        o->Interaccionar(A::Recoger, false);
        o->Interaccionar(A::Recoger, false);
        EXPECT_EQ(ahora, 2);
        EXPECT_EQ(luego, 0);
        m.pasos(1);
        EXPECT_EQ(luego, demora == 0 ? 2 : 0);
        m.segundos(demora + 0.04f);
        EXPECT_EQ(luego, 2) << "one delayed event per use";
    }
}

TEST_F(Ganchos, TheMomentaryCaptionShowsAfterItsDelayAndSwitchesItselfOffLater) {
    ConGancho m(nlohmann::json{{"type", "IT_ObserMomentum"}, {"observacion", "Cold in here."}, {"delay", 1}}, false);
    m.obj("hook")->SetActive(true);
    auto* o = m.get<IT_ObserMomentum>("hook");
    // The line itself shows a text a quarter second after it is given one.
    m.segundos(1.2f);
    EXPECT_TRUE(textos().empty());
    m.segundos(0.1f);
    EXPECT_EQ(textos(), std::vector<std::string>{"Cold in here."});
    m.segundos(2.66f);
    EXPECT_TRUE(o->enabled());
    m.segundos(0.1f);
    EXPECT_FALSE(o->enabled()) << "off 3 s after the caption, 4 s after the switch-on";
    o->setEnabled(true);
    m.segundos(1.3f);
    EXPECT_EQ(textos().size(), 2u) << "switched on again, it shows again";
}

TEST_F(Ganchos, TheOnceOnlyEventIsRaisedTheFirstTimeOnly) {
    ConGancho m(nlohmann::json{{"type", "OneTimesActivatedEvent"}});
    auto* o = m.get<OneTimesActivatedEvent>("hook");
    int veces = 0;
    o->activate.AddListener([&](const eng::Value&) { ++veces; });
    o->activateNow();
    o->activateNow();
    EXPECT_EQ(veces, 1);
}

TEST_F(Ganchos, TheDummyNeverOffersTheHand) {
    ConGancho m(nlohmann::json{{"type", "IT_Pustishka"}, {"VisibleParaMano", true}});
    m.pasos(2);
    EXPECT_FALSE(m.get<IT_Pustishka>("hook")->VisibleParaMano());
}
}  // namespace

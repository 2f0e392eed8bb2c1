// The plush toys and the scanner door: the draw of the right plush and its colours, the light
// that lingers on that colour, the lid that follows the player's distance with a plush in hand,
// and the scan that accepts only the right plush (one chapter counted) and throws any other out
// with a noise for the main enemy.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/interaction/IT_Cartera.h"
#include "game/player/jugador_fixture.h"
#include "game/puzzles/PZ_3_Peluche.h"
#include "game/puzzles/PZ_Puerta_Final.h"
#include "support/DatosDePrueba.h"
#include "support/EscenaCasa.h"

namespace {
using A = Accion_Interaccion;
using json = nlohmann::json;
constexpr float kDt = 0.02f;

json Peluche(int i) {
    std::string id = "plush" + std::to_string(i);
    json p = Item(id, {-3.0 - i, 0.1, 0}, "PZ_3_Peluche", {{"posicionEnCaja", {0, 0.05, 0}}});
    p["tag"] = "MachineObject";
    p["children"] = {
        {{"name", "Look"},
         {"components", {{{"type", "MeshFilter"}, {"mesh", "primitive:cube"}}, {{"type", "MeshRenderer"}}}}}};
    return p;
}

// The house rig with the scanner 5 m ahead of the player, three plushes on the floor, four colours
// and the final door.
struct Escaner : Mundo {
    Escaner() : Mundo(EscenaCasa()) {
        agregar(
            {{{"id", "scanner"},
              {"name", "Scanner"},
              {"position", {0, 1, 5}},
              {"components",
               {{{"type", "Animator"}, {"controller", "animators/scanner.json"}},
                {{"type", "PZ_3_Puerta"},
                 {"jugador", "#player/Transform"},
                 {"enemigo", "#enemy/EN_Enemigo"},
                 {"luz", "#light/MeshRenderer"},
                 {"animator", "#scanner/Animator"},
                 {"peluches", "#set/PZ_3_Peluches"},
                 {"posicionPeluche", "#plate/Transform"},
                 {"observacion", "It wants a toy."}}}},
              {"children",
               {{{"name", "Lid"}},
                {{"id", "plate"}, {"name", "Plate"}, {"position", {0, 0.5, 0}}},
                {{"id", "light"},
                 {"name", "Light"},
                 {"components", {{{"type", "MeshFilter"}, {"mesh", "primitive:cube"}}, {{"type", "MeshRenderer"}}}}}}}},
             Peluche(0),
             Peluche(1),
             Peluche(2),
             {{"id", "set"},
              {"name", "Set"},
              {"components",
               {{{"type", "PZ_3_Peluches"},
                 {"puerta", "#scanner/PZ_3_Puerta"},
                 {"peluches", {"#plush0/PZ_3_Peluche", "#plush1/PZ_3_Peluche", "#plush2/PZ_3_Peluche"}},
                 {"materiales", {"color:#FF0000", "color:#00FF00", "color:#0000FF", "color:#FFFF00"}}}}}},
             {{"id", "final"}, {"name", "Final"}, {"components", {{{"type", "PZ_Puerta_Final"}}}}}});
        pasos(2);
    }
    PZ_3_Puerta* puerta() const { return get<PZ_3_Puerta>("scanner"); }
    PZ_3_Peluches* juego() const { return get<PZ_3_Peluches>("set"); }
    PZ_3_Peluche* peluche(int i) const { return get<PZ_3_Peluche>("plush" + std::to_string(i)); }
    IT_Cartera* cartera() const { return get<IT_Cartera>("inventory"); }
    int tapa() const { return get<eng::Animator>("scanner")->GetInteger("Estado"); }
    void llevar(int i) { cartera()->Asignar_ElementoEnCartera(peluche(i)); }
    // The scanner that far from the player, along x.
    void aDistancia(float d) { obj("scanner")->transform()->setPosition(pos() + glm::vec3(d, 0, 0)); }
    void segundos(float s) { pasos(static_cast<int>(std::lround(s / kDt))); }
    int elegido() const { return juego()->indiceSeleccionado; }
};

class Peluches : public DatosDePrueba {};
}  // namespace

TEST_F(Peluches, OnePlushIsRightEachWearsItsShuffledColourAndTheLightLingersOnTheRightOnesColour) {
    Escaner m;
    int bueno = m.elegido();
    ASSERT_GE(bueno, 0);
    ASSERT_LT(bueno, 3);
    auto& lista = m.puerta()->materialesDesordenados;
    ASSERT_EQ(lista.size(), 4u) << "every colour, shuffled";
    EXPECT_EQ(m.puerta()->pelucheSeleccionado, bueno);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m.peluche(i)->Seleccionado, i == bueno) << i;
        auto* r =
            m.obj("plush" + std::to_string(i))->transform()->children()[0]->object()->GetComponent<eng::MeshRenderer>();
        EXPECT_EQ(r->sharedMaterial(), lista[i]) << "plush " << i << " wears colour " << i << " of the list";
    }
    // Two passes of the light: how long each colour of the list shows.
    auto* luz = m.get<eng::MeshRenderer>("light");
    std::vector<std::pair<const eng::Material*, float>> tramos;
    for (int f = 0; f < 300; ++f) {
        m.pasos(1);
        const eng::Material* ahora = luz->sharedMaterial().get();
        if (tramos.empty() || tramos.back().first != ahora)
            tramos.emplace_back(ahora, kDt);
        else
            tramos.back().second += kDt;
    }
    int vistos = 0;
    for (size_t k = 1; k + 1 < tramos.size(); ++k) {  // the first and last are cut by the window
        const eng::Material* c = tramos[k].first;
        float esperado = c == lista[bueno].get() ? 0.5f : 0.35f;
        // Waits end on the first frame at or past their time; a pass ends with one more frame.
        EXPECT_NEAR(tramos[k].second, esperado, 0.05f) << "slot " << k;
        ++vistos;
    }
    EXPECT_GE(vistos, 6);
}

TEST_F(Peluches, TheLidOpensNearWithAPlushAndClosesAtTwoMetres) {
    Escaner m;
    struct Caso {
        float distancia;
        bool conPeluche;
        int tapa;
        bool mano;
    };
    const Caso casos[] = {
        {1.9f, false, 0, true},  // near but empty-handed: the hand shows, the lid stays shut
        {1.9f, true, 1, true},   // near with a plush: the lid lifts
        {2.0f, true, 0, false},  // exactly 2 counts as far: it closes
        {1.0f, true, 1, true},  {5.0f, true, 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.distancia << (c.conPeluche ? " with a plush" : " empty-handed"));
        m.cartera()->Vaciar();
        if (c.conPeluche) m.llevar(0);
        m.aDistancia(c.distancia);
        m.pasos(2);
        EXPECT_EQ(m.tapa(), c.tapa);
        EXPECT_EQ(m.puerta()->tapaAbierta, c.tapa == 1);
        EXPECT_EQ(m.puerta()->VisibleParaMano(), c.mano);
    }
}

TEST_F(Peluches, UsedEmptyHandedTheScannerSaysWhatItWants) {
    Escaner m;
    m.aDistancia(1);
    m.puerta()->Interaccionar(A::Recoger, false);
    m.segundos(0.5f);
    ASSERT_FALSE(deTipo("observe").empty());
    EXPECT_EQ(deTipo("observe").back()["text"], "It wants a toy.");
    EXPECT_FALSE(m.puerta()->escaneando);
}

TEST_F(Peluches, OnlyTheRightPlushIsAcceptedAfterThreeSecondsAnyOtherIsThrownOutWithANoise) {
    for (bool correcto : {false, true}) {
        SCOPED_TRACE(correcto ? "the right plush" : "a wrong plush");
        trazas.clear();
        Escaner m;
        int i = correcto ? m.elegido() : (m.elegido() + 1) % 3;
        auto* p = m.peluche(i);
        m.aDistancia(1);
        m.llevar(i);
        m.pasos(2);
        ASSERT_EQ(m.tapa(), 1);
        m.puerta()->Interaccionar(A::Recoger, false);
        EXPECT_TRUE(m.puerta()->escaneando);
        EXPECT_FALSE(m.cartera()->ContieneAlgo()) << "the plush leaves the hand";
        EXPECT_EQ(p->transform()->parent(), m.obj("plate")->transform());
        EXPECT_TRUE(p->GetComponent<eng::Rigidbody>()->isKinematic);
        // A second use while it scans changes nothing, even with another plush in hand.
        m.llevar((i + 2) % 3);
        m.puerta()->Interaccionar(A::Recoger, false);
        EXPECT_EQ(m.puerta()->pelucheEscaneado.get(), p);
        m.cartera()->Vaciar();  // with a plush in hand near it the lid would lift again
        m.segundos(2.9f);
        EXPECT_TRUE(m.puerta()->escaneando) << "3 s on the plate";
        EXPECT_TRUE(deTipo("noise").empty());
        m.segundos(0.2f);
        EXPECT_FALSE(m.puerta()->escaneando);
        auto* final = m.get<PZ_Puerta_Final>("final");
        if (correcto) {
            EXPECT_TRUE(m.puerta()->resuelto);
            EXPECT_EQ(m.tapa(), 2);
            EXPECT_EQ(final->puzles_Desbloqueados, 1);
            EXPECT_TRUE(deTipo("noise").empty());
            m.pasos(1);
            EXPECT_FALSE(m.puerta()->VisibleParaMano());
            m.cartera()->Vaciar();
            m.llevar((i + 1) % 3);
            m.puerta()->Interaccionar(A::Recoger, false);
            EXPECT_FALSE(m.puerta()->escaneando) << "a solved scanner ignores every action";
        } else {
            EXPECT_FALSE(m.puerta()->resuelto);
            EXPECT_EQ(m.tapa(), 0);
            EXPECT_EQ(final->puzles_Desbloqueados, 0);
            EXPECT_EQ(p->transform()->parent(), nullptr);
            EXPECT_EQ(p->object()->layer(), m.w.project().layerIndex("Interactive")) << "it can be picked up again";
            auto* b = p->GetComponent<eng::Rigidbody>();
            EXPECT_FALSE(b->isKinematic);
            EXPECT_TRUE(b->useGravity);
            EXPECT_LT(b->velocity().x, -2.5f) << "thrown out along world -x";
            auto ruidos = deTipo("noise");
            ASSERT_EQ(ruidos.size(), 1u);
            EXPECT_EQ(ruidos[0]["enemy"], "Enemy");
            EXPECT_EQ(ruidos[0]["kind"], "Nulo");
            glm::vec3 d = m.obj("scanner")->transform()->position();
            EXPECT_NEAR(ruidos[0]["position"][0].get<float>(), d.x, 1e-4);
            EXPECT_NEAR(ruidos[0]["position"][2].get<float>(), d.z, 1e-4);
        }
    }
}

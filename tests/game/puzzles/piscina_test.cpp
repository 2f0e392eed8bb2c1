// The pool: a stone pushed off by holding the hand on it while its circle fills, the cover pulled
// once four stones are off and its carrying of the player, the bolts unscrewed with the diamond
// button and their counter that slides the hatch.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UISystem.h"
#include "game/core/ES_Tags.h"
#include "game/core/ST_Audio.h"
#include "game/core/Sonidos.h"
#include "game/interaction/IT_Cartera.h"
#include "game/player/JG_Vision.h"
#include "game/puzzles/BasseinPokrivaloPuzzle.h"
#include "game/puzzles/PZ_1_CajaFuerte.h"
#include "game/ui/UI_Canvas.h"
#include "game/ui/UI_Observacion.h"
#include "support/DatosDePrueba.h"

namespace {
constexpr float kDt = 0.02f;  // one physics step a frame
using A = Accion_Interaccion;

// Builds the pool by hand in an empty world instead of loading a scene. Each test gets a new
// fixture, so counts such as StonesAmount start afresh.
class Piscina : public DatosDePrueba {
protected:
    eng::World w;
    JG_Vision* vision = nullptr;
    eng::Image* circulo = nullptr;
    BasseinPokrivaloPuzzle* tapa = nullptr;
    IT_Cartera* cartera = nullptr;

    // The sight is set by hand: what is in view and what its name label reads.
    void SetUp() override {
        DatosDePrueba::SetUp();
        w.system<eng::UISystem>();
        auto* sonidos = w.CreateObject("Sounds")->AddComponent<Sonidos>();
        for (auto [campo, nombre] : {std::pair{&Sonidos::Push1, "push1"},
                                     {&Sonidos::Push2, "push2"},
                                     {&Sonidos::OilclothOpen1, "cloth1"},
                                     {&Sonidos::OilclothOpen2, "cloth2"},
                                     {&Sonidos::descrew, "descrew"}}) {
            // Each clip is 400 mono samples at 8000 Hz, which is 0.05 s. The short name given to
            // it is the one sonidos() looks for in the trace.
            sonidos->*campo = eng::AudioClip::Create(nombre, std::vector<std::int16_t>(400, 900), 1, 8000);
            (sonidos->*campo)->path = nombre;
        }
        w.CreateObject("Pool")->AddComponent<ST_Audio>();
        auto* canvas = w.CreateObject("Canvas")->AddComponent<UI_Canvas>();
        canvas->observacion = w.CreateObject("Observation")->AddComponent<UI_Observacion>();
        canvas->observacion->texto = w.CreateObject("Line")->AddComponent<eng::Text>();
        cartera = w.CreateObject("Inventory")->AddComponent<IT_Cartera>();
        vision = w.CreateObject("Sight")->AddComponent<JG_Vision>();
        // Switched off so that its own update cannot replace what mirar() writes into it.
        vision->setEnabled(false);
        vision->TextoNombre = w.CreateObject("Name")->AddComponent<eng::Text>();
        circulo = w.CreateObject("Circle")->AddComponent<eng::Image>();
        circulo->fillAmount = 0;
        tapa = w.CreateObject("Cover")->AddComponent<BasseinPokrivaloPuzzle>();
        tapa->vision = vision;
        // The cover has its own circle, apart from the one the stones share, so filling one never
        // shows up in a check of the other.
        tapa->circle = w.CreateObject("Cover Circle")->AddComponent<eng::Image>();
        tapa->circle->fillAmount = 0;
        // At speed 1 a circle fills in about one second: 25 frames of 0.02 s reach half and 50
        // reach full. The frame counts in the tests rest on this.
        tapa->Speed = 1;
        tapa->firstPush = tapa->secondPush = false;
        tapa->Info = "Stones on it.";
    }
    // Needs the sight, the circle and the cover from SetUp. The marks lie 1 and 4 units further
    // along z, so a stone's z alone tells how far it has gone.
    StonesPuzzle* piedra(const char* nombre, glm::vec3 donde) {
        auto* o = w.CreateObject(nombre);
        o->transform()->setPosition(donde);
        auto* p = o->AddComponent<StonesPuzzle>();
        p->vision = vision;
        // All stones made here write to this one circle, so a test with two stones must know which
        // of them is filling it.
        p->circle = circulo;
        p->Speed = 1;
        // The text the sight's name label must show for this stone to fill, until envista() turns
        // that test off.
        p->ctivateNombre = "Stone";
        p->basseinPokr = tapa;
        p->firstPush = p->secondPush = false;  // as the scene stores them
        p->point1 = w.CreateObject("Half")->transform();
        p->point1->setPosition(donde + glm::vec3(0, 0, 1));
        p->point2 = w.CreateObject("Off")->transform();
        p->point2->setPosition(donde + glm::vec3(0, -1, 4));
        return p;
    }
    // Sets the element in view and the label together, though a stone checks them separately.
    // Tests pass pairs that disagree to try one condition without the other.
    void mirar(IT_Interactivo* i, const std::string& nombre) {
        vision->ElementoEnVista = i;
        vision->TextoNombre->text = nombre;
    }
    void pasos(int n) {
        for (int i = 0; i < n; ++i) w.Frame(kDt);
    }
    int sonidos(const std::string& clip) const {
        int n = 0;
        for (auto& r : deTipo("pool_sound")) n += r["clip"] == clip;
        return n;
    }
    // Leaves out empty texts, so the result lists just the lines that were really said, in order.
    std::vector<std::string> observados() const {
        std::vector<std::string> v;
        for (auto& r : deTipo("observe"))
            if (r["text"] != "") v.push_back(r["text"]);
        return v;
    }
};
}  // namespace

TEST_F(Piscina, AStoneHeldInViewSlidesHalfWayAtHalfThenOffAndCountsOnceOnTheCover) {
    StonesPuzzle* p = piedra("Stone", {0, 1, 0});
    int completados = 0;
    p->completed.AddListener([&](const eng::Value&) { ++completados; });
    mirar(p, "Stone");
    pasos(1);
    // A single press is enough: the hand counts as held from here on, and the circle goes on
    // filling without further calls.
    p->Interaccionar(A::Recoger, false);
    pasos(20);  // 0.4 s: the circle at 0.4, nothing moves
    EXPECT_NEAR(circulo->fillAmount, 0.4f, 1e-4);
    EXPECT_EQ(p->transform()->position(), glm::vec3(0, 1, 0));
    pasos(5);  // at half: 10 % of the way toward the half-way mark, once so far
    EXPECT_NEAR(p->transform()->position().z, 0.1f, 1e-4);
    EXPECT_EQ(sonidos("push1"), 1);
    EXPECT_EQ(completados, 0);
    // Together with the earlier 25 frames this makes 51, or 1.02 s, just past the full circle.
    pasos(26);  // full at about 1 s: the circle empties and the stone goes off
    EXPECT_EQ(circulo->fillAmount, 0.0f);
    EXPECT_EQ(tapa->StonesAmount, 1);
    pasos(110);  // the completion repeats every step for its 2 s, then stops
    EXPECT_NEAR(p->transform()->position().z, 4.0f, 1e-3) << "glided to the final place";
    // About 2 s of repeats at 0.02 s a step gives 100 calls, with a margin of 5 either way.
    // Whatever listens to this event must bear being called many times for one stone.
    EXPECT_GE(completados, 95);
    EXPECT_LE(completados, 105);
    const int hechos = completados;
    pasos(20);
    EXPECT_EQ(completados, hechos);
    // The count stays at 1 although the event fired about a hundred times, so the cover's count
    // must not be tied to those repeats.
    EXPECT_EQ(tapa->StonesAmount, 1) << "counted once";
    EXPECT_EQ(sonidos("push1"), 1);
    EXPECT_EQ(sonidos("push2"), 1);
}

TEST_F(Piscina, LookingAwayEmptiesTheCircleAndWantsANewPressAndTheNameTestCanBeSwitchedOff) {
    StonesPuzzle* p = piedra("Stone", {0, 1, 0});
    StonesPuzzle* otra = piedra("Other Stone", {3, 1, 0});
    // The label reads the right name but another stone is in view, so a matching name alone must
    // not fill the circle.
    mirar(otra, "Stone");
    p->Interaccionar(A::Recoger, false);  // pressed while another is in view
    pasos(10);
    EXPECT_EQ(circulo->fillAmount, 0.0f);
    mirar(p, "Stone");
    pasos(10);
    EXPECT_NEAR(circulo->fillAmount, 0.2f, 1e-4) << "still pressed: it fills once in view";
    // One frame of looking away both empties the circle and drops the press, which is why looking
    // back further down fills nothing.
    mirar(nullptr, "Door");
    pasos(1);
    EXPECT_EQ(circulo->fillAmount, 0.0f);
    EXPECT_FALSE(p->ready);
    mirar(p, "Stone");
    pasos(10);
    EXPECT_EQ(circulo->fillAmount, 0.0f) << "a new press is wanted";

    // Without the name test the stone only needs to be in view.
    p->envista();
    otra->envista();
    // The label no longer matches ctivateNombre, so a filling circle can only come from the stone
    // being in view.
    mirar(p, "Something else");
    p->Interaccionar(A::Recoger, false);
    pasos(10);
    EXPECT_GT(circulo->fillAmount, 0.0f);
}

TEST_F(Piscina, TheCoverWantsFourStonesThenFillsWhileAnythingIsInViewAndCompletesOnce) {
    int mitades = 0, completos = 0;
    tapa->HalfPush.AddListener([&](const eng::Value&) { ++mitades; });
    tapa->completed.AddListener([&](const eng::Value&) { ++completos; });
    StonesPuzzle* algo = piedra("Stone", {0, 1, 0});
    mirar(tapa, "Pool cover");
    tapa->Interaccionar(A::Recoger, false);
    pasos(30);
    EXPECT_EQ(observados(), (std::vector<std::string>{"Stones on it."}));
    EXPECT_EQ(tapa->circle->fillAmount, 0.0f);

    // Set directly instead of pushing four stones off. The cover notices it in its own update, so
    // a frame must pass before endedStones is true.
    tapa->StonesAmount = 4;
    pasos(1);
    EXPECT_TRUE(tapa->endedStones);
    mirar(algo, "Stone");  // not the cover: it still fills
    tapa->Interaccionar(A::Recoger, false);
    // 30 frames are 0.6 s, past the half but short of full; the next 30 reach 1.2 s and complete
    // it.
    pasos(30);
    EXPECT_EQ(mitades, 1);
    EXPECT_EQ(sonidos("cloth1"), 1);
    pasos(30);
    EXPECT_EQ(completos, 1);
    // Waits 3 s for the completion to run out, then presses again and gives it 1.2 s, time enough
    // to fill once more. A second completion would therefore be seen.
    pasos(150);
    tapa->Interaccionar(A::Recoger, false);
    pasos(60);
    EXPECT_EQ(completos, 1) << "its completion and its sound come once";
    EXPECT_EQ(sonidos("cloth2"), 1);
}

TEST_F(Piscina, TheCoverCarriesThePlayerToItsPointWithTheControllerOff) {
    auto* j = w.CreateObject("Player");
    j->setTag(ES_Tags::Jugador);
    auto* cc = j->AddComponent<eng::CharacterController>();
    // The transform and the controller are two references to the same player: one is moved while
    // the other is switched off. Both must be set.
    tapa->Player_ = j->transform();
    tapa->player = cc;
    tapa->point1 = w.CreateObject("Edge")->transform();
    tapa->point1->setPosition({10, 0, 0});
    auto* zona = w.CreateObject("Out Zone")->AddComponent<TeleportInSka>();
    zona->pokrivalka = tapa;
    auto* caja = w.CreateObject("Box")->AddComponent<eng::BoxCollider>();
    pasos(1);
    // The zone is called directly, without physics. The box has no player tag, so it must neither
    // start the carrying nor be kept in the zone's list.
    zona->OnTriggerEnter(caja);
    pasos(3);
    EXPECT_EQ(j->transform()->position(), glm::vec3(0));
    EXPECT_TRUE(zona->GetColliders().empty());
    zona->OnTriggerEnter(j->GetComponent<eng::Collider>());
    pasos(1);  // it waits a frame first
    pasos(1);
    EXPECT_FALSE(cc->enabled());
    // Of the five frames since the player entered, the first is the wait, so four carry: 10 * (1 -
    // 0.4096) = 5.9. Three would give 4.9 and five 6.7, both outside the 0.8 margin, so the check
    // pins the number of steps.
    pasos(3);
    // 0.8 to the power of the steps is the share of the way left.
    EXPECT_NEAR(j->transform()->position().x, 10 * (1 - std::pow(0.8f, 4.0f)), 0.8f);
    // Brings the carrying time to 14 frames, or 0.28 s, beyond the 0.2 s after which the
    // controller returns.
    pasos(10);
    EXPECT_TRUE(cc->enabled()) << "on again after 0.2 s";
    const float x = j->transform()->position().x;
    pasos(5);
    EXPECT_EQ(j->transform()->position().x, x) << "no longer carried";
}

TEST_F(Piscina, BoltsWantTheDiamondButtonCountOnceAndTheCounterSlidesTheHatchEachPress) {
    auto* contador = w.CreateObject("Hatch")->AddComponent<BoltsOpenCounters>();
    contador->luksSwimming = true;
    contador->ParaMano = true;
    contador->observacion = "Bolted.";
    // The counter is its own hatch here, which is why the checks on the slide read the counter's
    // own transform.
    contador->luk = contador->transform();
    // The first mark differs from the start only in z and the second from the first only in x, so
    // the two legs of the slide can be told apart by axis.
    contador->point1 = w.CreateObject("Out")->transform();
    contador->point1->setPosition({0, 0, -1});
    contador->point2 = w.CreateObject("Aside")->transform();
    contador->point2->setPosition({2, 0, -1});
    int completos = 0;
    contador->Completed.AddListener([&](const eng::Value&) { ++completos; });
    std::vector<PUZZLE_ControlPanelNails*> pernos;
    for (int i = 0; i < 4; ++i) {
        auto* b = w.CreateObject("Bolt")->AddComponent<PUZZLE_ControlPanelNails>();
        b->bltsManager = contador;
        b->PoolBolt = true;
        b->observacion = "Too tight.";
        pernos.push_back(b);
    }
    pasos(1);
    pernos[0]->Interaccionar(A::Recoger, false);  // bare hands
    // Time passes between the two refused presses so that both texts are shown, the bolt's first
    // and then the counter's.
    pasos(20);
    contador->Interaccionar(A::Recoger, false);
    pasos(20);
    EXPECT_EQ(contador->boltsAmount, 0);
    auto* boton = w.CreateObject("Diamond")->AddComponent<PZ_1_BotonDiamante>();
    cartera->Asignar_ElementoEnCartera(boton);
    for (int i = 0; i < 3; ++i) pernos[i]->Interaccionar(A::Recoger, false);
    // Already unscrewed, so the count must stay at 3. Were it counted, the hatch would come loose
    // with one bolt still in.
    pernos[0]->Interaccionar(A::Recoger, false);  // again: nothing shown, nothing counted
    pasos(1);
    EXPECT_EQ(contador->boltsAmount, 3);
    EXPECT_EQ(completos, 0);
    EXPECT_FALSE(pernos[0]->VisibleParaMano());
    pernos[3]->Interaccionar(A::Recoger, false);
    pasos(1);
    EXPECT_EQ(completos, 1);
    // Reaching four fires Completed and clears the count in the same update, so code that wants to
    // know whether the bolts are out cannot read it from boltsAmount.
    EXPECT_EQ(contador->boltsAmount, 0) << "the count starts again";
    // Six presses were made on the bolts, but the one with bare hands and the repeated one make no
    // sound.
    EXPECT_EQ(sonidos("descrew"), 4);
    EXPECT_TRUE(cartera->Contiene<PZ_1_BotonDiamante>()) << "the button stays in the hand";
    EXPECT_EQ(observados(), (std::vector<std::string>{"Too tight.", "Bolted."}));

    contador->Interaccionar(A::Recoger, false);
    // 26 frames are 0.52 s, just over the first leg. z is then close to -1 while x has not moved,
    // so the legs run one after the other and not together.
    pasos(26);  // half a second toward the first mark
    EXPECT_LT(contador->transform()->position().z, -0.9f);
    EXPECT_NEAR(contador->transform()->position().x, 0.0f, 1e-4);
    pasos(50);  // then a second toward the second
    EXPECT_GT(contador->transform()->position().x, 1.9f);
    const glm::vec3 fin = contador->transform()->position();
    pasos(10);
    EXPECT_EQ(contador->transform()->position(), fin);
    // Sliding the hatch does not fire Completed again; that event belongs to the bolts.
    EXPECT_EQ(completos, 1);
}

TEST_F(Piscina, ACounterWithoutAHatchCompletesTwiceThenSaysItsTextAndOneWithoutTheHandIgnoresPresses) {
    struct Caso {
        bool paraMano;
        int completos;
        std::vector<std::string> dichos;
    };
    for (const Caso& c : {Caso{true, 2, {"Bolted."}}, Caso{false, 2, {}}}) {
        SCOPED_TRACE(c.paraMano);
        // Both cases share one world and one trace. Without this the "Bolted." said in the first
        // case would be found in the second, which expects silence.
        trazas.clear();
        auto* contador = w.CreateObject("Panel")->AddComponent<BoltsOpenCounters>();
        contador->NoluksSwimming = true;
        contador->ParaMano = c.paraMano;
        contador->observacion = "Bolted.";
        int completos = 0;
        contador->Completed.AddListener([&](const eng::Value&) { ++completos; });
        pasos(1);
        EXPECT_EQ(contador->VisibleParaMano(), c.paraMano);
        // Sets the full count directly, with no bolts in the scene. The next update must fire
        // Completed twice and leave the completed flag false.
        contador->boltsAmount = 4;
        pasos(1);
        EXPECT_EQ(completos, 2);
        EXPECT_FALSE(contador->completed);
        contador->Interaccionar(A::Recoger, false);
        pasos(20);
        // Both cases expect 2, the number already reached before the press, so pressing must not
        // complete the counter again.
        EXPECT_EQ(completos, c.completos);
        EXPECT_EQ(observados(), c.dichos);
        // Removes the panel, with a frame for it to go, before the next case builds its own. The
        // listener also holds a reference to this turn's completos, which ends with the loop body.
        w.Destroy(contador->object());
        pasos(1);
    }
}

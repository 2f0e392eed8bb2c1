// Patrol points and respawn places: the draws, the respawn away from the player, the return 1 s
// later, and the third enemy's return event.
#include <gtest/gtest.h>

#include <set>

#include "enemigo_fixture.h"
#include "engine/anim/Animator.h"
#include "game/enemies/EN_EnemigoHK.h"
#include "game/enemies/EN_Ragdoll.h"
#include "game/enemies/IKnowYouNerby.h"
#include "game/puzzles/PictureItem.h"
#include "game/puzzles/Puzzle_CutCables.h"

namespace {
using casa::Casa;
using casa::Opciones;
using E = EN_Enemigo::Estado;

class Recorrido : public DatosDePrueba {
protected:
    // The enemy with its model, body animator and dissolve animator, knocked out and hidden the
    // way its recovery leaves it, with the player behind a screen.
    static Opciones ConCuerpo(std::vector<glm::vec3> puntos) {
        // The player is at z -30 behind the screen, so sight of the player does not disturb the
        // patrol. Tests that need the player elsewhere move it afterwards.
        Opciones o;
        o.jugador = {0, 0.95f, -30};
        o.puntos = std::move(puntos);
        o.extra.push_back(casa::Caja("screen", {0, 1.5f, -25}, {10, 3, 0.3f}));
        return o;
    }
    // Puts the enemy in the state a respawn has to undo: agent off, sight ignoring the player,
    // animator object and model hidden. The animator and morraParent are used without a null
    // check, and both callers run c.cuerpo() before this.
    static void Noquear(Casa& c) {
        auto* e = c.enemigo();
        e->DesactivarAgente();
        e->vision->_ignorarJugador = true;
        e->agente->setEnabled(false);
        e->animator->object()->SetActive(false);
        c.get<EN_Recorrido>("route")->morraParent->SetActive(false);
    }
};

}  // namespace

TEST_F(Recorrido, EveryPointCanBeDrawnAndAnEmptyListIsAClearError) {
    Casa c(ConCuerpo({{5, 0, 0}, {-5, 0, 0}, {0, 0, 5}}));
    auto* r = c.get<EN_Recorrido>("route");
    // The three points differ in x (5, -5 and 0), so the set of x values alone tells which points
    // have been drawn.
    std::set<glm::vec3::value_type> xs;
    // With even draws the chance of missing a given point 200 times is (2/3)^200, so a missing
    // value means the point cannot be drawn at all.
    for (int i = 0; i < 200; ++i) xs.insert(r->ObtenerPunto()->x);
    EXPECT_EQ(xs, (std::set<float>{-5, 0, 5})) << "the last point too";

    r->puntosRecorrido.clear();
    // Run again after the clearing so that the draws work from the empty list.
    r->Inicializar();
    // An empty list gives an empty optional, which callers have to check before they read a point.
    EXPECT_FALSE(r->ObtenerPunto().has_value());
    EXPECT_FALSE(r->ObtenerPunto().has_value());
    int errores = 0;
    for (auto& l : deTipo("log"))
        if (l["level"] == "error" && l["message"].get<std::string>().find("no patrol points") != std::string::npos)
            ++errores;
    EXPECT_EQ(errores, 1) << "named once, not every frame";
    // The patrol routine then stands instead of failing.
    c.enemigo()->ComenzarAPatrullar();
    // Compared a second later with the enemy's position: it stays in the Patrulla state but has
    // nowhere to walk.
    glm::vec3 inicio = c.posEnemigo();
    c.segundos(1);
    EXPECT_EQ(c.enemigo()->estadoActual(), E::Patrulla);
    EXPECT_LT(glm::distance(c.posEnemigo(), inicio), 1e-3f);
}

TEST_F(Recorrido, TheFarthestPoint) {
    Casa c(ConCuerpo({{5, 0, 0}, {-5, 0, 0}, {0, 0, 3}}));
    auto* r = c.get<EN_Recorrido>("route");
    c.pasos(1);
    // From (1, 0, 0) the distances are 4, 6 and about 3.2 m, so the second point wins. From the
    // origin they are 5, 5 and 3 m, and the tie goes to the point listed first.
    EXPECT_EQ(r->ObtenerPuntoMasLejano({1, 0, 0}), glm::vec3(-5, 0, 0));
    EXPECT_EQ(r->ObtenerPuntoMasLejano({0, 0, 0}), glm::vec3(5, 0, 0)) << "the first of equal ones";
    r->puntosActuales.clear();
    // Unlike ObtenerPunto, this method returns a plain vector, so an empty list yields the origin,
    // which cannot be told apart from a real point there.
    EXPECT_EQ(r->ObtenerPuntoMasLejano({0, 0, 0}), glm::vec3(0));
}

TEST_F(Recorrido, ARespawnPlacesTheEnemyAtAPointAwayFromThePlayerAndShowsItASecondLater) {
    Casa c(ConCuerpo({{12, 0, 12}}));
    c.cuerpo();
    c.pasos(2);
    Noquear(c);
    auto* r = c.get<EN_Recorrido>("route");
    r->ObtenerPunto3();
    r->ObtenerPunto3();  // twice before placing: one respawn
    // ObtenerPunto3 just leaves the request; this one frame finds the point, moves the enemy,
    // enables its agent and clears findPoint.
    c.pasos(1);
    EXPECT_FALSE(r->findPoint);
    EXPECT_EQ(c.posEnemigo(), glm::vec3(12, 0, 12)) << "on the first frame after the request";
    EXPECT_TRUE(c.agente()->enabled());
    EXPECT_FALSE(c.enemigo()->_neutralizado);
    EXPECT_FALSE(r->morraParent->activeSelf()) << "still hidden";
    ASSERT_EQ(deTipo("enemy_return").size(), 1u);

    // Counted after the placement and before the model shows, so that a voice line spoken on
    // resuming the patrol would raise the number.
    size_t voces = deTipo("voice").size();
    // 0.96 s and then 0.06 s bracket the 1 s delay: still hidden at 0.96, shown by 1.02.
    c.segundos(0.96f);
    EXPECT_FALSE(r->morraParent->activeSelf());
    c.segundos(0.06f);
    EXPECT_TRUE(r->morraParent->activeSelf());
    EXPECT_TRUE(c.enemigo()->animator->object()->activeSelf());
    EXPECT_FALSE(c.vision()->_ignorarJugador) << "it sees again";
    EXPECT_FALSE(c.vision()->JugadorPerdido());
    EXPECT_TRUE(c.enemigo()->animatorDissolve->GetCurrentAnimatorStateInfo(0).IsName("DissolveIn"));
    EXPECT_EQ(c.enemigo()->estadoActual(), E::Patrulla);
    EXPECT_EQ(deTipo("voice").size(), voces) << "back on patrol without a voice line";
}

TEST_F(Recorrido, WithThePlayerByTheOnlyPointTheEnemyWaitsUntilThePlayerLeaves) {
    Casa c(ConCuerpo({{12, 0, 12}}));
    c.cuerpo();
    c.ponerJugador({13, 0.95f, 12});  // 1 m away: near for a probe of d2 = 10
    c.pasos(2);
    Noquear(c);
    glm::vec3 donde = c.posEnemigo();
    auto* r = c.get<EN_Recorrido>("route");
    r->ObtenerPunto3();
    // Three times the 1 s a return normally takes, so a request that was merely slow would have
    // been served by now.
    c.segundos(3);
    EXPECT_TRUE(r->findPoint) << "still pending";
    EXPECT_EQ(c.posEnemigo(), donde);
    // Now 32 m from the point, well outside the probe's near range; the request left pending is
    // served without a new call to ObtenerPunto3.
    c.ponerJugador({-20, 0.95f, 12});
    c.pasos(2);
    EXPECT_FALSE(r->findPoint);
    EXPECT_EQ(c.posEnemigo(), glm::vec3(12, 0, 12));
}

TEST_F(Recorrido, TheProbeCountsThePlayerNearWithinHalfItsRange) {
    struct Caso {
        float distancia;
        bool cerca;
    };
    // d1 0, d2 10: near from just past 0.2 m to below 5 m.
    for (Caso caso : {Caso{0.1f, false}, Caso{0.3f, true}, Caso{4.9f, true}, Caso{5.1f, false}, Caso{30, false}}) {
        SCOPED_TRACE(caso.distancia);
        Casa c(ConCuerpo({{20, 0, 0}}));
        // The player's y is 0 like the point's, so the separation is exactly caso.distancia. The
        // usual standing height of 0.95 would add a vertical offset that matters at 0.1 and 0.3 m.
        c.ponerJugador({20 + caso.distancia, 0, 0});
        c.pasos(1);
        EXPECT_EQ(c.get<IKnowYouNerby>("point0")->nerby, caso.cerca);
    }
}

TEST_F(Recorrido, TheThirdEnemysReturnEventUnlessTheCablesAreCutOrThePieceTaken) {
    struct Caso {
        const char* nombre;
        bool cables, pieza;
        int eventos;
    };
    for (Caso caso : {Caso{"neither", false, false, 1}, Caso{"the cut-cables puzzle active", true, false, 0},
                      Caso{"the picture piece taken once", false, true, 0}}) {
        SCOPED_TRACE(caso.nombre);
        Opciones o = ConCuerpo({{12, 0, 12}});
        o.controlador = false;
        Casa c(o);
        auto* hk = c.w.CreateObject("Enemy HK");
        hk->AddComponent<eng::NavMeshAgent>();
        auto* vista = hk->AddComponent<EN_VisionHK>();
        auto* e = hk->AddComponent<EN_EnemigoHK>();
        e->vision = vista;
        vista->enemigo = e;
        e->agente = hk->GetComponent<eng::NavMeshAgent>();
        auto* tov = c.w.CreateObject("Tov");
        // Inactive at first, so that finding it active later shows that the return switched it on.
        tov->SetActive(false);
        auto* ragdoll = c.w.CreateObject("Ragdoll")->AddComponent<Haldrek_Ragdoll>();
        int eventos = 0;
        ragdoll->onBornHaldrek.AddListener([&](const eng::Value&) { ++eventos; });
        // Unlike the ragdoll and the picture piece, the puzzle is not handed to the route through
        // a field here.
        auto* cables = c.w.CreateObject("Cables")->AddComponent<Puzzle_CutCables>();
        cables->activatePuzzle = caso.cables;
        auto* pieza = c.w.CreateObject("Piece")->AddComponent<PieceItem>();
        pieza->takeOneTime = caso.pieza;
        auto* r = c.get<EN_Recorrido>("route");
        r->tov = tov;
        r->rpragdoll = ragdoll;
        r->pic4 = pieza;
        c.pasos(1);
        ASSERT_EQ(r->enemigoHk.get(), e) << "found by type on the first frame";
        r->ObtenerPuntoHK();
        // Covers the 1 s delay between the placement and the return, with a margin of 0.1 s.
        c.segundos(1.1f);
        EXPECT_EQ(hk->transform()->position(), glm::vec3(12, 0, 12));
        EXPECT_TRUE(tov->activeSelf());
        // The two conditions suppress just the event: in the three cases alike the enemy is
        // placed, tov is switched on and the enemy sees again.
        EXPECT_EQ(eventos, caso.eventos);
        EXPECT_FALSE(vista->_ignorarJugador);
    }
}

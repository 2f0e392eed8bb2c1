// The fourth chapter: the code the ouija board draws from its symbol groups, the pieces that
// complete it and the glide over the code, the dials' steps and readings, and the code door that
// opens only on the code and counts the chapter at the final door.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/interaction/IT_Cartera.h"
#include "game/puzzles/PZ_4_Ouija.h"
#include "game/puzzles/PZ_4_Puerta.h"
#include "game/puzzles/PZ_Puerta_Final.h"
#include "support/DatosDePrueba.h"

namespace {
using A = Accion_Interaccion;

// Builds a small world with the code door, its three dials, the board and two loose pieces, then
// plays it through uses like a player's. During the build the board draws a code and writes it to
// the door. A dial's step makes the door compare its dials with that code, and opening adds one to
// the final door's count. Time advances in 0.02 s frames, and results are read from fields and
// from the recorded traces. Several tests overwrite the door's code after the build so that the
// outcome is fixed. The component pointers belong to the current world, and a rebuild replaces
// them together.
class Capitulo4 : public DatosDePrueba {
protected:
    void SetUp() override {
        DatosDePrueba::SetUp();
        construir(1);
    }
    // A fresh world whose shuffles follow the seed.
    void construir(std::uint64_t semilla) {
        // The old world goes before the new one is made; the assignment alone would construct the
        // second while the first still lived.
        w.reset();
        w = std::make_unique<eng::World>();
        trazas.clear();
        // Seeding has to precede the board's waking, since the draw of the code depends on it.
        // With the traces cleared as well, pasos reports on the new world alone.
        eng::Random::shuffler().seed(semilla);
        w->LoadProject(TEST_CONTENT_DIR);
        cartera = w->CreateObject("Inventory")->AddComponent<IT_Cartera>();
        final = w->CreateObject("Final Door")->AddComponent<PZ_Puerta_Final>();
        puerta = w->CreateObject("Code Door")->AddComponent<PZ_4_Puerta>();
        cerrojo = w->CreateObject("Lock");
        cerrojo->transform()->SetParent(puerta->transform(), false);
        puerta->marcador = cerrojo->transform();
        puerta->posicionFinalMarcador = {0, 0, 0.7f};
        // Pointers to the door's three reference fields let one loop wire both directions: the
        // door finds dial i in place i, and the dial finds its door. The order matters, as place i
        // is read against character i of the code.
        eng::Ref<PZ_4_Marcador>* refs[] = {&puerta->marcador1, &puerta->marcador2, &puerta->marcador3};
        for (int i = 0; i < 3; ++i) {
            diales[i] = w->CreateObject("Dial " + std::to_string(i))->AddComponent<PZ_4_Marcador>();
            diales[i]->tipo = i;
            diales[i]->puerta = puerta;
            *refs[i] = diales[i];
        }
        // Built switched off and woken with its fields set, as a scene load does.
        auto* o = w->CreateObject("Board");
        o->SetActive(false);
        tablero = o->AddComponent<PZ_4_Ouija>();
        tablero->puerta = puerta;
        tablero->tiempoMovimiento = 0.5f;
        tablero->tiempoSobreLetra = 0.25f;
        auto* visor = w->CreateObject("Planchette");
        visor->transform()->SetParent(o->transform(), false);
        tablero->visorOuija = visor->transform();
        // The object's one-letter name is the symbol itself. Spots lie 0.1 apart in x and each
        // group has its own z, so no two coincide: U, the fourth of RSTUVW, sits at (0.3, 0, 0.2).
        auto grupo = [&](const std::string& simbolos, float z) {
            std::vector<eng::Ref<eng::Transform>> v;
            for (size_t k = 0; k < simbolos.size(); ++k) {
                auto* s = w->CreateObject(std::string(1, simbolos[k]));
                s->transform()->SetParent(o->transform(), false);
                s->transform()->setLocalPosition({float(k) * 0.1f, 0, z});
                v.push_back(s->transform());
            }
            return v;
        };
        tablero->letras_1 = grupo("ABCDEF", 0.1f);
        tablero->letras_2 = grupo("RSTUVW", 0.2f);
        tablero->numeros = grupo("12345", 0.3f);
        // No piece number is set here, yet the tests expect loose piece i to fill board place i,
        // so both lists must be filled in the same order.
        for (int i = 0; i < 2; ++i) {
            trozos[i] = w->CreateObject("Loose Piece " + std::to_string(i))->AddComponent<PZ_4_TrozoOuija>();
            tablero->trozosScript.push_back(trozos[i]);
            auto* p = w->CreateObject("Board Piece " + std::to_string(i));
            p->SetActive(false);
            tablero->trozosTablero.push_back(p);
        }
        tablero->OnLastPeace.AddListener([this](const eng::Value&) { ++completadas; });
        o->SetActive(true);
        correr(0.04);
    }
    void correr(double segundos) {
        // Time is rounded up to whole frames: 0.05 s runs three of them, at 0, 0.02 and 0.04.
        for (double t = 0; t < segundos; t += 0.02) w->Frame(0.02f);
    }
    void colocar(int i) {
        // The piece is put straight into the hand, replacing whatever was there, and the board is
        // used once. A refused piece therefore remains in the hand for the caller to check.
        cartera->ElementoEnCartera = trozos[i];
        tablero->Interaccionar(A::Recoger, false);
    }
    // Steps a dial once and runs until the step ends.
    void girar(int dial) {
        diales[dial]->Interaccionar(A::Recoger, false);
        // The limit of 50 frames is one second, twice the length of a step, so a dial that never
        // stops fails the test instead of hanging it. A solved dial does not start turning and the
        // loop ends at once.
        for (int f = 0; f < 50 && diales[dial]->girando; ++f) w->Frame(0.02f);
    }
    std::vector<std::string> pasos(const std::string& paso, const char* campo = "object") const {
        std::vector<std::string> v;
        // Entries keep the order of the trace, so a caller can compare a whole sequence, or take
        // just the size to count how often a step happened.
        for (auto& r : deTipo("chapter"))
            if (r["step"] == paso) v.push_back(r[campo]);
        return v;
    }
    // The dial's turn from rest, 0 to 180 degrees whichever way.
    float angulo(int dial) const {
        // A quaternion and its negative are the same rotation, hence the absolute value; the cap
        // at 1 keeps rounding from giving acos an argument outside its domain. A turn of 300
        // degrees reads as 60.
        float w = std::min(1.0f, std::abs(diales[dial]->transform()->localRotation().w));
        return glm::degrees(2 * std::acos(w));
    }
    // The signed turn about x from one rotation to the next.
    static float giroX(glm::quat desde, glm::quat hasta) {
        glm::quat d = glm::inverse(desde) * hasta;
        // Flipping the sign picks the short way round, so the result stays within -180 to 180 and
        // its sign tells the direction, which angulo loses.
        if (d.w < 0) d = -d;
        return glm::degrees(2 * std::atan2(d.x, d.w));
    }

    std::unique_ptr<eng::World> w;
    IT_Cartera* cartera = nullptr;
    PZ_Puerta_Final* final = nullptr;
    PZ_4_Puerta* puerta = nullptr;
    eng::SceneObject* cerrojo = nullptr;
    PZ_4_Marcador* diales[3] = {};
    PZ_4_Ouija* tablero = nullptr;
    PZ_4_TrozoOuija* trozos[2] = {};
    int completadas = 0;
};
}  // namespace

TEST_F(Capitulo4, TheCodeTakesOneSymbolOfEachGroupAndFollowsTheSeed) {
    std::set<std::string> codigos;
    std::string primero;
    // The groups allow 6 * 6 * 5 = 180 codes, so twelve seeds giving more than three different
    // ones is a loose bound that still catches a draw that ignores the seed.
    for (std::uint64_t semilla = 1; semilla <= 12; ++semilla) {
        construir(semilla);
        const std::string& c = puerta->codigo;
        ASSERT_EQ(c.size(), 3u) << "seed " << semilla;
        EXPECT_NE(std::string("ABCDEF").find(c[0]), std::string::npos) << c;
        EXPECT_NE(std::string("RSTUVW").find(c[1]), std::string::npos) << c;
        EXPECT_NE(std::string("12345").find(c[2]), std::string::npos) << c;
        if (semilla == 1) primero = c;
        codigos.insert(c);
    }
    EXPECT_GT(codigos.size(), 3u) << "the code changes between runs";
    construir(1);
    EXPECT_EQ(puerta->codigo, primero) << "the same seed draws the same code";
}

TEST_F(Capitulo4, DialsReadTheirSetByPositionAndAPlaceWithoutSymbolReadsNoSymbol) {
    struct Caso {
        int tipo, posicion;
        char simbolo;
    };
    // The last three rows cover the dot: the sixth place of the five numbers, and types above and
    // below the three sets.
    for (Caso c : {Caso{0, 0, 'A'},
                   {0, 5, 'F'},
                   {1, 0, 'R'},
                   {1, 3, 'U'},
                   {1, 5, 'W'},
                   {2, 0, '1'},
                   {2, 4, '5'},
                   {2, 5, '.'},
                   {3, 0, '.'},
                   {-1, 2, '.'}})
        EXPECT_EQ(PZ_4_Marcador::Simbolo(c.tipo, c.posicion), c.simbolo) << c.tipo << "," << c.posicion;
}

TEST_F(Capitulo4, ADialStepsSixtyDegreesInHalfASecondIgnoresUsesWhileTurningAndWrapsAfterSix) {
    // Dial 0 does pass F and dial 2 does pass 5 below; the door stays shut because dial 1 never
    // leaves R.
    puerta->codigo = "FW5";  // out of reach of the steps below
    diales[0]->Interaccionar(A::Recoger, false);
    // Sixty degrees in 0.5 s is 2.4 degrees a frame, so the tolerance of 4 allows for about one
    // frame more or less.
    correr(0.26);
    EXPECT_TRUE(diales[0]->girando);
    EXPECT_NEAR(angulo(0), 30.0f, 4.0f);
    diales[0]->Interaccionar(A::Recoger, false);  // ignored: the step runs
    correr(0.3);
    EXPECT_FALSE(diales[0]->girando);
    EXPECT_EQ(diales[0]->digito, 1);
    EXPECT_NEAR(angulo(0), 60.0f, 0.01f);
    EXPECT_EQ(diales[0]->ObtenerDigito(), 'B');
    for (int k = 0; k < 5; ++k) girar(0);
    EXPECT_EQ(diales[0]->digito, 0) << "position 5 steps back to 0";
    // Near rest acos magnifies rounding: the float just below 1 already reads as about 0.04
    // degrees, hence a wider tolerance than at 60.
    EXPECT_NEAR(angulo(0), 0.0f, 0.05f);
    for (int k = 0; k < 5; ++k) girar(2);
    EXPECT_EQ(diales[2]->ObtenerDigito(), '.') << "the numbers' sixth place reads no symbol";
    girar(2);
    EXPECT_EQ(diales[2]->ObtenerDigito(), '1');
    EXPECT_FALSE(puerta->abierto);
    // The use made during the first turn leaves no entry, so B appears once.
    EXPECT_EQ(pasos("dial_turn", "symbol"),
              (std::vector<std::string>{"B", "C", "D", "E", "F", "A", "2", "3", "4", "5", ".", "1"}));
}

TEST_F(Capitulo4, ACodeTheDialsAlreadyShowNeedsAFullTurnOfADial) {
    // AR1 is what three dials at position 0 read.
    puerta->codigo = "AR1";
    correr(0.5);
    EXPECT_FALSE(puerta->abierto) << "the code is checked only after a step";
    // Five steps take dial 1 to W; the sixth brings it back to R, and that step's check finds the
    // code.
    for (int k = 0; k < 5; ++k) girar(1);
    EXPECT_FALSE(puerta->abierto);
    EXPECT_EQ(final->puzles_Desbloqueados, 0);
    girar(1);
    EXPECT_TRUE(puerta->abierto);
    EXPECT_EQ(final->puzles_Desbloqueados, 1);
    EXPECT_EQ(pasos("door_open", "object").size(), 1u);
}

TEST_F(Capitulo4, TheSolvedDoorCountsOnceSlidesItsLockAndSetsTheDialsSpinningForEver) {
    puerta->codigo = "BR1";
    girar(0);
    ASSERT_TRUE(puerta->abierto);
    for (auto* d : diales) EXPECT_TRUE(d->completado);
    correr(0.4);
    EXPECT_NEAR(cerrojo->transform()->localPosition().z, 0.4f, 0.03f) << "0.7 s to its end";
    // The lock covers 0.7 in 0.7 s, so 0.74 s in all is past its end but before 0.7 + 0.35 = 1.05
    // s, when the dials begin to spin.
    correr(0.34);
    EXPECT_NEAR(cerrojo->transform()->localPosition().z, 0.7f, 0.03f);
    EXPECT_FALSE(diales[0]->girandoSiempre) << "the spin waits 0.35 s after the lock";
    correr(0.4);
    for (auto* d : diales) EXPECT_TRUE(d->girandoSiempre);
    glm::quat antes[3];
    for (int d = 0; d < 3; ++d) antes[d] = diales[d]->transform()->localRotation();
    correr(0.2);  // 150 degrees a second: 30 degrees
    const float sentido[3] = {1, -1, 1};
    // The middle dial spins against the other two, which is why the signed turn is needed. The
    // tolerance of 3 degrees is one frame's turn at this speed.
    for (int d = 0; d < 3; ++d)
        EXPECT_NEAR(giroX(antes[d], diales[d]->transform()->localRotation()), 30.0f * sentido[d], 3.0f) << d;
    // Solved dials no longer step and the door does not count again.
    int digito = diales[0]->digito;
    diales[0]->Interaccionar(A::Recoger, false);
    correr(0.6);
    EXPECT_EQ(diales[0]->digito, digito);
    // The dials still read BR1, so this check meets a correct code again and the count must stay
    // at 1.
    puerta->ComprobarCodigo();
    EXPECT_EQ(final->puzles_Desbloqueados, 1);
    EXPECT_FALSE(diales[0]->VisibleParaMano());
}

TEST_F(Capitulo4, PiecesInAnyOrderCompleteTheBoardAndOnlyItsOwnPiecesAreTaken) {
    tablero->Interaccionar(A::Recoger, false);
    EXPECT_EQ(pasos("board_refused").size(), 1u) << "empty hands: the text";
    colocar(1);
    EXPECT_TRUE(tablero->trozosTablero[1]->activeSelf());
    EXPECT_FALSE(trozos[1]->object()->activeSelf()) << "the placed piece leaves the hand and the world";
    EXPECT_FALSE(cartera->ContieneAlgo());
    EXPECT_FALSE(tablero->completa);
    // A piece whose place is taken (or of another board) stays in the hand.
    trozos[0]->numeroTrozo = 1;
    // Place 1 was filled by the other piece, so this one is refused. The number 7 tried next has
    // no place on a board of two.
    colocar(0);
    EXPECT_EQ(tablero->trozosColocados, 1);
    EXPECT_TRUE(cartera->ContieneAlgo());
    EXPECT_EQ(pasos("piece_refused").size(), 1u);
    trozos[0]->numeroTrozo = 7;
    colocar(0);
    EXPECT_EQ(tablero->trozosColocados, 1);
    trozos[0]->numeroTrozo = 0;
    colocar(0);
    EXPECT_TRUE(tablero->completa);
    EXPECT_EQ(completadas, 1);
    EXPECT_EQ(pasos("piece_placed").size(), 2u);
    EXPECT_EQ(pasos("board_complete").size(), 1u);
}

TEST_F(Capitulo4, TheCompleteBoardGlidesOverTheCodeAndTheCodeItShowsOpensTheDoor) {
    colocar(0);
    colocar(1);
    int glides = 0;
    tablero->OnComletePict.AddListener([&](const eng::Value&) { ++glides; });
    tablero->Interaccionar(A::Recoger, false);
    EXPECT_TRUE(tablero->recorriendo);
    correr(0.3);
    tablero->Interaccionar(A::Recoger, false);  // ignored during the glide
    // Three glides of 0.5 s with two rests of 0.25 s.
    correr(1.6);
    EXPECT_TRUE(tablero->recorriendo);
    correr(0.2);
    EXPECT_EQ(glides, 1);
    EXPECT_FALSE(tablero->recorriendo);
    std::vector<std::string> vistos = pasos("board_symbol", "symbol");
    ASSERT_EQ(vistos.size(), 3u);
    EXPECT_EQ(vistos[0] + vistos[1] + vistos[2], puerta->codigo);
    // It rests on the last symbol, short of it by at most a frame's share of the last leg.
    auto objetivos = tablero->Objetivos();
    glm::vec3 ultimo = objetivos[2]->localPosition();
    // One frame is 0.02 / 0.5 = 0.04 of a leg, just inside the allowed 0.05.
    EXPECT_LT(glm::distance(tablero->visorOuija->localPosition(), ultimo),
              0.05f * glm::distance(objetivos[1]->localPosition(), ultimo));

    // Turn each dial to the symbol the board showed.
    const std::string sets[] = {"ABCDEF", "RSTUVW", "12345"};
    for (int d = 0; d < 3; ++d) {
        // Dials start at position 0, so a symbol's index in its set is the number of steps to
        // reach it: U needs three.
        size_t pasosDial = sets[d].find(vistos[d][0]);
        // For a code such as AR1 no dial would step and the door would never check, so the last
        // dial makes a full turn. If an earlier dial has already opened the door, these extra
        // steps do nothing.
        if (d == 2 && pasosDial == 0) pasosDial = 6;  // the other two already read the code
        for (size_t k = 0; k < pasosDial; ++k) girar(d);
    }
    EXPECT_TRUE(puerta->abierto);
    EXPECT_EQ(final->puzles_Desbloqueados, 1);
}

TEST_F(Capitulo4, ASymbolSpotNotNamedByOneSymbolIsAnErrorAndLeavesACodeNoDialShows) {
    // The count is compared with its value before the bad board wakes, so earlier errors do not
    // matter.
    int errores = eng::Log::ErrorCount();
    auto* o = w->CreateObject("Bad Board");
    o->SetActive(false);
    auto* malo = o->AddComponent<PZ_4_Ouija>();
    malo->puerta = puerta;
    malo->letras_1 = {w->CreateObject("Spot")->transform()};
    malo->letras_2 = {w->CreateObject("R")->transform()};
    o->SetActive(true);  // no numbers at all
    correr(0.04);
    EXPECT_EQ(eng::Log::ErrorCount(), errores + 2);
    // The badly named spot gives a dot, R gives itself and the empty group gives nothing. This
    // replaces the code the first board drew, and no reading of the first dial is a dot.
    EXPECT_EQ(puerta->codigo, ".R");
    girar(1);
    EXPECT_FALSE(puerta->CodigoCorrecto());
    EXPECT_FALSE(puerta->abierto);
}

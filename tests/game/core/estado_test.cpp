/*
 * Plays two state components through whole engine worlds and checks what they hold afterwards. The
 * first test writes a small project to a temporary folder and goes from the menu to the game and
 * back, following the one instance that the static reference names. The second needs no project:
 * it drives the day counter directly and asks after each step whether the maximum is reached.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "game/core/ES_EstadoEscena.h"
#include "game/core/ES_EstadoJuego.h"
#include "support/TempFolder.h"

TEST(EstadoJuego, FirstInstanceSurvivesLoadsAndLaterCopiesGoAway) {
    TempFolder tmp("estado");
    std::string dir = tmp.str();
    std::filesystem::create_directories(dir + "/scenes");
    std::ofstream(dir + "/project.json") << R"({"scenes": ["Menu", "Juego"]})";
    std::ofstream(dir + "/scenes/Menu.json")
        << R"({"format": 1, "objects": [{"id": "e", "name": "Estado", "components": [{"type": "ES_EstadoJuego"}]}]})";
    std::ofstream(dir + "/scenes/Juego.json") << R"({"format": 1, "objects": [{"id": "x", "name": "X"}]})";
    eng::World w;
    w.LoadProject(dir);
    // The reference is static, so an instance left by an earlier test in this process could
    // otherwise pass for the first one.
    ES_EstadoJuego::estadoJuego = nullptr;
    w.LoadSceneFileNow("scenes/Menu.json", "Menu");
    ES_EstadoJuego* first = ES_EstadoJuego::estadoJuego.get();
    ASSERT_TRUE(first);
    EXPECT_EQ(*first->dificultad, Dificultad::Fantasma);
    EXPECT_EQ(*first->preferenciasEnemigo, ZonaPreferida::General);
    EXPECT_EQ(*first->idioma, Idioma::Español);
    EXPECT_TRUE(first->AnunciosControlador.inicializado());
    first->AsignarDificultad(Dificultad::Dificil);
    w.LoadScene("Juego");
    w.Frame(1 / 60.f);
    w.LoadScene("Menu");  // back to the menu: its copy must not replace the first
    w.Frame(1 / 60.f);
    EXPECT_EQ(ES_EstadoJuego::estadoJuego.get(), first);
    EXPECT_EQ(*first->dificultad, Dificultad::Dificil);
    w.Frame(1 / 60.f);
    // The copy may still exist during its first frame, so the count is taken one frame later.
    EXPECT_EQ(w.FindObjectsOfType<ES_EstadoJuego>().size(), 1u) << "the copy is gone at the end of its first frame";
    EXPECT_TRUE(first->DatosControlador().inicializado());
}

TEST(EstadoEscena, DaysCountAgainstTheMaximumByEquality) {
    eng::World w;
    auto* e = w.CreateObject("e")->AddComponent<ES_EstadoEscena>();
    EXPECT_EQ(ES_EstadoEscena::estadoEscena.get(), e);
    // The count starts at 0 and the maximum at 6, so five additions stay short and the sixth meets
    // it.
    for (int i = 0; i < 5; ++i) {
        e->SumarVida();
        EXPECT_FALSE(e->SinVidas());
    }
    e->SumarVida();
    EXPECT_TRUE(e->SinVidas());
    e->RestarVida();
    EXPECT_FALSE(e->SinVidas());
    // The count is 5 here: 5 is not equal to 3, and two subtractions then make them meet.
    e->daysLeft(3);
    EXPECT_FALSE(e->SinVidas()) << "below the current count: not until brought back to the maximum";
    e->RestarVida();
    e->RestarVida();
    EXPECT_TRUE(e->SinVidas());
    EXPECT_EQ(e->Vidas(), 3);
}

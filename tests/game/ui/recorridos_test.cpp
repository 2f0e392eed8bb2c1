// Scripted runs of the intro, the menu and the game scene's pause through the game executable,
// checked on the trace; and screenshots of the menu and of the pause panel under Xvfb.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "support/Captura.h"
#include "support/Partida.h"

namespace {
using json = nlohmann::json;

// Tests launch the executable one or more times against the same temporary folder, so what one
// launch stores is there for the next launch of the same test.
class Recorridos : public ::testing::Test {
protected:
    TempFolder tmp{"menus"};
    // Built from tmp, so it has to stay declared after it: members are initialised in declaration
    // order.
    std::string dir = tmp.str();

    // The path of the first component of that type in a dump.
    static json campo(const json& dump, const std::string& tipo, const std::string& nombre) {
        // Both the component type and the field name must be in the dump: operator[] on a const
        // json cannot insert a missing key and does not report one.
        return dump["components"][tipo][nombre];
    }
};

// Ends with a newline so that a test can append its own lines. The click at 0.5 s opens the panel
// whose buttons those later lines press.
const char* const kAbrirEmpezar = "0.5 ui_click Menu Canvas/Home Panel/Start\n";

// The scene argument is empty, unlike in the other runs, so the executable itself picks the scene
// to begin with. The run lasts 12.5 s to leave room for the hand-over and the menu's load.
TEST_F(Recorridos, TheGameStartsAtTheIntroWhichHandsOverToTheMenuAtElevenPointEightSeconds) {
    // Tab twice: the timeline jumps once; the hand-over time stays.
    Partida r = Jugar(tmp, "", "2.0 key_tap tab\n4.0 key_tap tab\n", 12.5);
    ASSERT_EQ(r.code, 0);
    auto escenas = r.of("scene");
    // An ASSERT, since the lines below index both entries and must not run on a shorter list.
    ASSERT_EQ(escenas.size(), 2u);
    EXPECT_EQ(escenas[0]["name"], "Intro");
    EXPECT_EQ(escenas[0]["index"], 0) << "the first scene of the project";
    EXPECT_EQ(escenas[1]["name"], "Menu");
    EXPECT_EQ(escenas[1]["index"], 1);
    EXPECT_GE(escenas[1]["t"].get<double>(), 11.8);
    // The upper bound leaves 0.04 s for the frame on which the hand-over falls.
    EXPECT_LT(escenas[1]["t"].get<double>(), 11.84);
    int saltos = 0;
    // Timeline events may carry other actions, so jumps are counted by hand. The 62.0 is a
    // position on the timeline, not on the run's clock, which stops at 12.5 s.
    for (const auto& t : r.of("timeline"))
        if (t["action"] == "jump") {
            ++saltos;
            EXPECT_DOUBLE_EQ(t["time"].get<double>(), 62.0);
        }
    EXPECT_EQ(saltos, 1);
}

TEST_F(Recorridos, PlayWithEachChoiceReachesTheGameSceneWithTheChoiceInTheGameState) {
    // Both arrays run in the order of the difficulty numbers, because d is also the value expected
    // in the play event. With d = 3 the script clicks Choices/Easy and expects difficulty 3 and
    // the state "Facil".
    const char* const nombres[] = {"Extreme", "Hard", "Normal", "Easy", "Ghost"};
    const char* const enElEstado[] = {"Extremo", "Dificil", "Normal", "Facil", "Fantasma"};
    for (int d = 0; d < 5; ++d) {
        SCOPED_TRACE(nombres[d]);
        // The five runs share one folder. Without this, a run could start from what the run before
        // it had stored.
        std::filesystem::remove_all(dir + "/data");
        Partida r = Jugar(tmp, "Menu",
                          std::string(kAbrirEmpezar) + "1.0 ui_click Menu Canvas/Start Panel/Choices/" + nombres[d] +
                              "\n1.2 ui_click Menu Canvas/Start Panel/Play\n1.3 ui_click Menu Canvas/Start Panel/Play\n"
                              "3.0 dump Game State\n",
                          3.1);
        ASSERT_EQ(r.code, 0);
        ASSERT_EQ(r.of("play").size(), 1u) << "the second tap changes nothing";
        EXPECT_EQ(r.of("play")[0]["difficulty"], d);
        auto escenas = r.of("scene");
        ASSERT_EQ(escenas.size(), 2u);
        EXPECT_EQ(escenas[1]["name"], "Game");
        EXPECT_EQ(campo(r.dump(0), "ES_EstadoJuego", "dificultad"), enElEstado[d]);
    }
}

// Three launches share the folder and nothing clears its data between them. The first stores the
// level, and the other two can only get it from there.
TEST_F(Recorridos, TheChosenLevelIsThereOnTheNextLaunchInTheMenuAndInTheGameScene) {
    Partida primera = Jugar(tmp, "Menu",
                            "0.5 ui_click Menu Canvas/Home Panel/Level\n"
                            "1.0 ui_click Menu Canvas/Level Panel/Carousel/Pages/Easy/Choose\n",
                            3);
    ASSERT_EQ(primera.code, 0);
    ASSERT_EQ(primera.of("level").size(), 1u);
    EXPECT_EQ(primera.of("level")[0]["level"], 1);

    // This script opens the panel but presses no Choose button. The dumps come 2 s after the
    // click, and dump(0) to dump(3) below follow the order of the script's dump lines.
    Partida segunda = Jugar(tmp, "Menu",
                            "0.5 ui_click Menu Canvas/Home Panel/Level\n"
                            "2.5 dump Menu Canvas/Level Panel\n2.5 dump Menu Canvas/Level Panel/Carousel/Pages\n"
                            "2.5 dump Menu Canvas/Level Panel/Level List\n"
                            "2.5 dump Menu Canvas/Level Panel/Carousel/Pages/Easy/Stored\n",
                            2.6);
    ASSERT_EQ(segunda.code, 0);
    EXPECT_EQ(campo(segunda.dump(0), "LevelSelector", "Dificulty_level"), 1);
    EXPECT_NEAR(campo(segunda.dump(1), "swipe", "scroll_pos").get<float>(), 0.2f, 1e-4f) << "opens on its page";
    EXPECT_EQ(campo(segunda.dump(2), "Dropdown", "value"), 1);
    EXPECT_EQ(segunda.dump(3)["active"], true) << "its page is marked";
    EXPECT_TRUE(segunda.of("level").empty()) << "opening the menu stores nothing";

    // Starts straight in the game scene, so no menu has run in this process to pass the level on.
    Partida juego = Jugar(tmp, "Game", "1.0 dump Game Settings Canvas\n", 1.1);
    ASSERT_EQ(juego.code, 0);
    EXPECT_EQ(campo(juego.dump(0), "LevelAcceptGame", "levelGame"), 1);
}

// Key and button alternate as pause, resume, pause, resume, which makes the events with even
// indices the pauses.
TEST_F(Recorridos, PauseStopsGameTimeAndResumeGivesItBackByKeyAndByButtons) {
    // Script times are real seconds: the game's clock stands still between the pause and the resume.
    Partida r = Jugar(tmp, "Game",
                      "1.0 key_tap escape\n3.0 key_tap escape\n"
                      "4.0 ui_click Pause Canvas/Pause Button\n6.0 ui_click Pause Canvas/Pause Panel/Resume\n",
                      7);
    ASSERT_EQ(r.code, 0);
    auto pausas = r.of("pause");
    ASSERT_EQ(pausas.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pausas[i]["paused"], i % 2 == 0);
        EXPECT_EQ(pausas[i]["timeScale"], i % 2 == 0 ? 0.0 : 1.0);
    }
    // Game time at which the first pause took hold. The key comes at 1.0 s and the stop 0.3 s
    // later, so the clock halts near 1.3 and stays there until the second key at 3.0 real seconds,
    // a standstill of 1.7 s.
    const double parado = pausas[0]["t"].get<double>();
    EXPECT_NEAR(parado, 1.0 + 0.3, 0.04) << "0.3 s after the key";
    EXPECT_DOUBLE_EQ(pausas[1]["t"].get<double>(), parado) << "no game time passed while paused";
    // The clock runs again from real 3.0 to the click at 4.0, plus the same 0.3 s before the stop.
    // The second pause therefore falls near 2.6 in game time, and it too stands still for 1.7 s,
    // from real 4.3 to 6.0.
    EXPECT_NEAR(pausas[2]["t"].get<double>() - pausas[1]["t"].get<double>(), 1.0 + 0.3, 0.04);
    EXPECT_DOUBLE_EQ(pausas[3]["t"].get<double>(), pausas[2]["t"].get<double>());
    // Seven real seconds, two of them paused twice.
    EXPECT_NEAR(r.of("end").at(0)["time"].get<double>(), 7.0 - 1.7 - 1.7, 0.05);
}

// ---- screenshots under Xvfb --------------------------------------------------------------------

class Capturas : public Recorridos {
protected:
    // The options go onto the command line as they are, so they must include the --scene flag,
    // where Jugar takes the bare scene name.
    Foto capturar(const std::string& opciones, const std::string& script, double seconds) {
        return Capturar(dir, opciones, script, seconds);
    }
};

// GTEST_SKIP returns from the function it stands in, so this works in the test body and not from a
// helper. It has to come before the first pixel is read, because an empty picture has no pixels to
// index.
#define SIN_FOTO_SALTAR(f) \
    if ((f).p.pixels.empty()) GTEST_SKIP() << "no Xvfb or no picture: " << dir;

TEST_F(Capturas, TheMenuIsDrawnWithItsTitleAndButtons) {
    Foto f = capturar("--scene Menu", "2.0 screenshot " + dir + "/shot.png\n", 2.5);
    SIN_FOTO_SALTAR(f);
    // The boxes below are in pixels of a 1280x720 picture, so another size ends the test here.
    ASSERT_EQ(f.p.width, 1280);
    ASSERT_EQ(f.p.height, 720);
    // Start: the red button at (80..420, 264..336) with its light label.
    glm::vec3 start = f.media(90, 270, 410, 330);
    EXPECT_GT(start.r, 90.0f);
    EXPECT_LT(start.g, 60.0f);
    EXPECT_GT(f.claros(180, 280, 320, 320), 150) << "its label";
    // The other four buttons: dark boxes with labels, on the darker backdrop.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const int top = 350 + 86 * i;
        EXPECT_GT(f.claros(150, top + 10, 350, top + 62), 100) << "a label";
        EXPECT_NEAR(f.media(84, top + 2, 120, top + 70).r, 43.0f, 20.0f) << "the button's face";
    }
    // The box mixes letters and backdrop, so red is compared with green instead of with a fixed
    // brightness.
    EXPECT_GT(f.media(130, 80, 630, 140).r, f.media(130, 80, 630, 140).g + 15) << "the red title";
}

TEST_F(Capturas, ThePausePanelIsDrawnWithItsButtons) {
    // The panel's fade is over well before the picture.
    Foto f = capturar("--scene Game", "1.0 key_tap escape\n4.0 screenshot " + dir + "/shot.png\n", 4.5);
    SIN_FOTO_SALTAR(f);
    ASSERT_EQ(f.p.width, 1280);
    // The panel (380..900, 80..640): dark; Resume red at (450..830, 215..285); three dark buttons below.
    glm::vec3 fondo = f.media(390, 570, 890, 630);
    EXPECT_LT(fondo.r, 45.0f);
    glm::vec3 resume = f.media(460, 220, 820, 280);
    EXPECT_GT(resume.r, 90.0f);
    EXPECT_LT(resume.g, 60.0f);
    EXPECT_GT(f.claros(560, 230, 720, 270), 100) << "Resume's label";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const int top = 305 + 90 * i;
        EXPECT_GT(f.claros(500, top + 10, 780, top + 60), 100) << "a label";
    }
    EXPECT_GT(f.claros(540, 120, 740, 180), 200) << "the title";
}

// The screenshots rest on this: a window given --dt moves by those steps, not by its frame time,
// so the script's moments and the game's clock agree however slow the renderer.
TEST_F(Capturas, AWindowedRunGivenAFrameTimeMovesByFixedSteps) {
    // Builds its own command instead of calling capturar, since it needs a frame count, a trace
    // and a separate stderr, and a failed exit must fail the test and not skip it.
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
    std::ofstream(dir + "/script.txt") << "0.3 screenshot " + dir + "/shot.png\n";
    std::filesystem::create_directories(dir + "/data");
    std::string cmd = "xvfb-run -a -s '-screen 0 1280x720x24' " + std::string(TEST_GAME_EXE) +
                      " --content " TEST_CONTENT_DIR " --scene Menu --data-dir " + dir + "/data --script " + dir +
                      "/script.txt --frames 12 --dt 0.05 --seed 1 --trace " + dir + "/trace.txt 2> " + dir +
                      "/stderr.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream err(dir + "/stderr.txt");
    std::string errores((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    // The executable can report on stderr that it went on without a window. There is then no
    // windowed run to judge, so the test skips.
    if (errores.find("running headless") != std::string::npos) GTEST_SKIP() << "no window: " << errores;
    // Both start as null, which the ASSERTs below use to tell that no such event was traced.
    json fin, foto;
    std::ifstream traza(dir + "/trace.txt");
    // The trace holds one JSON object per line; the last event of each of the two types is kept.
    for (std::string l; std::getline(traza, l);) {
        json r = json::parse(l);
        if (r["type"] == "end") fin = r;
        if (r["type"] == "screenshot") foto = r;
    }
    ASSERT_FALSE(fin.is_null());
    // Twelve frames of 0.05 s give 0.6 s, and the screenshot's moment, 0.3 s, falls exactly on the
    // sixth step. A clock driven by real frame times would miss both values.
    EXPECT_EQ(fin["frames"], 12);
    EXPECT_NEAR(fin["time"].get<double>(), 0.6, 1e-4);
    ASSERT_FALSE(foto.is_null()) << "a window takes its screenshot";
    EXPECT_NEAR(foto["t"].get<double>(), 0.3, 1e-4);
}

}  // namespace

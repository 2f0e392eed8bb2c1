// The whole game as a player meets it: each run of tests/scripts played from the first scene
// through the game executable twice side by side (each with a fresh data folder and seed 1),
// the two traces the same, and the run checked on its trace.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "support/Partida.h"

namespace {
using json = nlohmann::json;

// Ends in a slash because the script's file name is appended to it directly.
const std::string kScripts = TEST_SOURCE_DIR "/tests/scripts/";

// Time stamp of a trace record, in seconds of the run.
double T(const json& r) { return r["t"].get<double>(); }

class Corridas : public ::testing::Test {
protected:
    // Holds a subfolder for each of the two runs, so that neither finds the other's saved data,
    // trace or error output.
    TempFolder tmp{"runs"};

    // Plays the script twice at once and returns the first run; both traces must match.
    Partida jugar(const std::string& guion, double segundos) {
        // Both processes are started before either is waited for, which is what makes them run
        // side by side.
        FILE* procesos[2];
        for (int i = 0; i < 2; ++i) {
            std::string carpeta = tmp.file("run" + std::to_string(i) + "/data/");
            std::filesystem::create_directories(carpeta);
            // The options are the same for both runs except for the paths under run0 and run1, so
            // a difference between the traces cannot come from the script, the seed or the length.
            std::string cmd = std::string(TEST_GAME_EXE) + " --headless --content " TEST_CONTENT_DIR " --data-dir " +
                              carpeta + " --script " + kScripts + guion + " --seconds " + std::to_string(segundos) +
                              " --seed 1 --trace " + tmp.file("run" + std::to_string(i) + "/trace.jsonl") + " 2>" +
                              tmp.file("run" + std::to_string(i) + "/stderr.txt");
            procesos[i] = popen(cmd.c_str(), "r");
        }
        int codigos[2];
        for (int i = 0; i < 2; ++i) {
            int st = pclose(procesos[i]);
            // A process ended by a signal has no exit status. It gets -1, so it cannot pass for
            // the 0 that the tests ask for.
            codigos[i] = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        }
        std::string trazas[2];
        Partida p;
        for (int i = 0; i < 2; ++i) {
            std::ifstream in(tmp.file("run" + std::to_string(i) + "/trace.jsonl"));
            std::string linea;
            while (std::getline(in, linea)) {
                // Whether the navigation mesh came from its cache depends on the runs before.
                if (linea.find("\"type\":\"navmesh\"") == std::string::npos) trazas[i] += linea + "\n";
                // Only the first run is parsed; the second serves just for the text comparison.
                // The navmesh lines left out of that comparison are still kept in the records.
                if (i == 0 && !linea.empty()) p.records.push_back(json::parse(linea));
            }
        }
        p.code = codigos[0];
        EXPECT_EQ(codigos[0], codigos[1]);
        EXPECT_FALSE(trazas[0].empty());
        // Compared as a bool, so a failure prints one line and not two whole traces.
        EXPECT_TRUE(trazas[0] == trazas[1]) << "the two replays of " << guion << " differ";
        // Every scene after the menu is reached through the loading screen, its panel shown.
        std::string cargando;
        // cargando holds the scene named by the last loading record until a scene of that name
        // begins. It is then cleared, so one loading record cannot vouch for two scenes: Game,
        // Ending and AfterEnding need one each. Intro and Menu are exempt.
        for (const auto& r : p.records) {
            if (r["type"] == "loading") {
                EXPECT_EQ(r["change"], "started") << guion << ": " << r.dump();
                EXPECT_TRUE(r["panel"].get<bool>()) << guion << ": " << r.dump();
                cargando = r["scene"];
            } else if (r["type"] == "scene" && r["name"] != "Intro" && r["name"] != "Menu") {
                EXPECT_EQ(cargando, r["name"]) << guion << ": not through the loading screen at " << r["t"];
                cargando.clear();
            }
        }
        // A whole run meets the content as a player does: anything it warns of is a fault there.
        for (const auto& r : p.of("log"))
            if (r["level"] == "error" || r["level"] == "warning") ADD_FAILURE() << guion << ": " << r["message"];
        return p;
    }

    static std::vector<std::string> escenas(const Partida& p) {
        std::vector<std::string> v;
        for (const auto& s : p.of("scene")) v.push_back(s["name"]);
        return v;
    }
    // "chapter step" for each chapter record, in order.
    static std::vector<std::string> pasos(const Partida& p) {
        // A record with chapter 1 and step "safe_open" becomes "1 safe_open", so chapter and step
        // are compared together.
        std::vector<std::string> v;
        for (const auto& c : p.of("chapter"))
            v.push_back(std::to_string(c["chapter"].get<int>()) + " " + c["step"].get<std::string>());
        return v;
    }
    // Time of the first scene of that name, or -1 if it was not reached. A run that visits a scene
    // twice gets the earlier visit. Run times are not negative, so -1 makes the checks on time
    // differences below fail.
    static double escena(const Partida& p, const std::string& nombre) {
        for (const auto& s : p.of("scene"))
            if (s["name"] == nombre) return T(s);
        return -1;
    }
};
}  // namespace

// Steps of the chapters that more than one road goes through, or that are put together with others
// below. The door of chapter 3 is left out here and added by each test.
const std::vector<std::string> kCapitulo1 = {"1 safe_refused", "1 safe_open", "1 door_open"};
const std::vector<std::string> kCapitulo3 = {"3 coin_shake", "3 coin_out",      "3 machine_use", "3 claw_grab",
                                             "3 prize_out",  "3 machine_leave", "3 scan"};

TEST_F(Corridas, TheMainRoadWithTheFewestChaptersReachesTheEndingScene) {
    // The second argument is the length of the run in seconds and has to leave room for the script
    // and for the scenes after it.
    Partida p = jugar("road-fewest.txt", 62);
    // Stops the test here when the game failed; the later lines index into records that a broken
    // run may not have.
    ASSERT_EQ(p.code, 0);
    EXPECT_EQ(escenas(p), (std::vector<std::string>{"Intro", "Menu", "Game", "Ending", "AfterEnding"}));
    ASSERT_EQ(p.of("play").size(), 1u);
    EXPECT_EQ(p.of("play")[0]["difficulty"], 3) << "Easy";
    // The expected list is 3 steps of chapter 1, 7 of chapter 3 and the latter's door, in this
    // order. Two door_open steps among them match the 2 solved at the final door.
    std::vector<std::string> esperado = kCapitulo1;
    esperado.insert(esperado.end(), kCapitulo3.begin(), kCapitulo3.end());
    esperado.push_back("3 door_open");
    EXPECT_EQ(pasos(p), esperado);
    auto puerta = p.of("final_door");
    ASSERT_EQ(puerta.size(), 1u);
    EXPECT_EQ(puerta[0]["door"], "FinalDoor");
    EXPECT_EQ(puerta[0]["solved"], 2);
    EXPECT_EQ(puerta[0]["needed"], 2);
    // The scene changes 3.5 s after the door is used; the tolerance covers a few frames.
    EXPECT_NEAR(escena(p, "Ending") - T(puerta[0]), 3.5, 0.1);
    EXPECT_TRUE(p.of("catch").empty());
}

TEST_F(Corridas, TheMainRoadWithTheMostChaptersSolvesAllFiveThenReachesTheEndingScene) {
    Partida p = jugar("road-most.txt", 104);
    ASSERT_EQ(p.code, 0);
    EXPECT_EQ(escenas(p), (std::vector<std::string>{"Intro", "Menu", "Game", "Ending", "AfterEnding"}));
    ASSERT_EQ(p.of("play").size(), 1u);
    EXPECT_EQ(p.of("play")[0]["difficulty"], 0) << "Extreme";
    // Each chapter's door reports to the final door once, in the order they were solved.
    std::vector<int> abiertos, cuenta;
    for (const auto& c : p.of("chapter"))
        if (c["step"] == "door_open") {
            // The two lists run in parallel: the chapter whose door opened, and the total the
            // record gave at that moment. Chapter 4 opens third, so its record says 3.
            abiertos.push_back(c["chapter"]);
            cuenta.push_back(c["solved"]);
        }
    EXPECT_EQ(abiertos, (std::vector<int>{1, 3, 4, 2, 5}));
    EXPECT_EQ(cuenta, (std::vector<int>{1, 2, 3, 4, 5}));
    std::vector<std::string> tercero, cuarto;
    for (const std::string& s : pasos(p)) {
        // The first character is enough to tell the chapter, as long as chapter numbers have one
        // digit. Dial turns are left out of the fourth's list because they are checked as a string
        // of symbols below.
        if (s[0] == '3') tercero.push_back(s);
        if (s[0] == '4' && s != "4 dial_turn") cuarto.push_back(s);
    }
    std::vector<std::string> esperado = kCapitulo3;
    esperado.push_back("3 door_open");
    // A failed grab would add further steps to the list, so equality also proves that a single try
    // was enough.
    EXPECT_EQ(tercero, esperado) << "the drawn plush at the first try";
    EXPECT_EQ(cuarto, (std::vector<std::string>{"4 piece_placed", "4 piece_placed", "4 board_complete",
                                                "4 board_symbol", "4 board_symbol", "4 board_symbol", "4 door_open"}));
    std::string codigo, marcado;
    for (const auto& c : p.of("chapter")) {
        // Joins the single symbols in trace order: three shown by the board, and one for each turn
        // of a dial.
        if (c["step"] == "board_symbol") codigo += c["symbol"].get<std::string>();
        if (c["step"] == "dial_turn") marcado += c["symbol"].get<std::string>();
    }
    EXPECT_EQ(codigo, "FV1") << "seed 1's code, which the script dials";
    // BCDEF is five turns ending on F and STUV four ending on V. The third dial adds nothing, as
    // it already shows 1. Another seed would mean another code, and the script would dial the
    // wrong one.
    EXPECT_EQ(marcado, "BCDEFSTUV") << "each dial turned up to its symbol, the third already on it";
    auto puerta = p.of("final_door");
    ASSERT_EQ(puerta.size(), 1u);
    EXPECT_EQ(puerta[0]["solved"], 5);
    EXPECT_EQ(puerta[0]["needed"], 5);
    EXPECT_GT(T(puerta[0]), T(p.of("chapter").back())) << "used only once the last chapter is in";
    EXPECT_NEAR(escena(p, "Ending") - T(puerta[0]), 3.5, 0.1);
    EXPECT_TRUE(p.of("catch").empty());
}

TEST_F(Corridas, TheSecondExitDoorOpensAfterTwoPuzzlesSolvedByHand) {
    Partida p = jugar("road-exit.txt", 25);
    ASSERT_EQ(p.code, 0);
    EXPECT_EQ(escenas(p), (std::vector<std::string>{"Intro", "Menu", "Game"}));
    EXPECT_EQ(p.of("play").at(0)["difficulty"], 2) << "Normal";
    std::vector<std::string> zocalos;
    // Object and step are joined so that the order across both sockets is checked too: the cable
    // box is solved before the picture cover is touched.
    for (const auto& z : p.of("socket"))
        zocalos.push_back(z["object"].get<std::string>() + " " + z["step"].get<std::string>());
    EXPECT_EQ(zocalos, (std::vector<std::string>{"Room/Cable box/CableBox accepted", "Room/Cable box/CableBox solved",
                                                 "Room/Picture cover/PictureCover accepted",
                                                 "Room/Picture cover/PictureCover solved"}));
    auto puerta = p.of("final_door");
    // The script also uses the door before anything is solved. That use leaves no record, so the
    // one here is the use that opened it.
    ASSERT_EQ(puerta.size(), 1u) << "the use before the puzzles found no door in reach";
    EXPECT_EQ(puerta[0]["door"], "ExitDoor");
    EXPECT_EQ(puerta[0]["solved"], 2);
    EXPECT_EQ(puerta[0]["needed"], 2) << "whatever the difficulty";
    // The script asks for one dump of the leaf, taken after the door has opened.
    auto hoja = p.dumps("Room/ExitDoor/Leaf");
    ASSERT_EQ(hoja.size(), 1u);
    EXPECT_FALSE(hoja[0]["active"].get<bool>()) << "the door's Open took its leaf away";
    // This exit is reached without a chapter step, so the two puzzles counted above are the
    // sockets.
    EXPECT_TRUE(p.of("chapter").empty());
}

TEST_F(Corridas, TheRunThatEndsByDaysIsCaughtOnEveryDayThenEndsInTheAfterEndingScene) {
    Partida p = jugar("days.txt", 160);
    ASSERT_EQ(p.code, 0);
    EXPECT_EQ(escenas(p), (std::vector<std::string>{"Intro", "Menu", "Game", "AfterEnding"}));
    EXPECT_EQ(p.of("play").at(0)["difficulty"], 2) << "Normal";
    auto capturas = p.of("catch");
    auto dias = p.of("days");
    // Asserted, not just expected, because the loop below indexes both lists up to 5.
    ASSERT_EQ(capturas.size(), 6u);
    ASSERT_EQ(dias.size(), 6u) << "one day for each catch, no other";
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dias[i]["used"], i + 1);
        EXPECT_EQ(dias[i]["max"], 6);
        // Equal times, with no tolerance: the day is used up in the same step as the catch.
        EXPECT_DOUBLE_EQ(T(dias[i]), T(capturas[i]));
    }
    std::vector<std::string> banderas;
    for (const auto& b : p.of("banner")) banderas.push_back(b["text"]);
    // Six catches give five banners, because the sixth uses up the last day and the run ends
    // instead of going on.
    EXPECT_EQ(banderas, (std::vector<std::string>{"Days lost: 1", "Days lost: 2", "Days lost: 3", "Days lost: 4",
                                                  "Days lost: 5"}))
        << "woken after each catch but the last";
    EXPECT_TRUE(p.of("banner").back()["extra"].get<bool>()) << "the last day's extra line";
    auto fin = p.of("run_end");
    ASSERT_EQ(fin.size(), 1u);
    // The end comes in stages: 3.25 s from the last catch to run_end, 3 s more to the ending, and
    // the last scene after that.
    EXPECT_NEAR(T(fin[0]) - T(capturas.back()), 3.25, 0.05);
    auto finales = p.of("ending");
    ASSERT_EQ(finales.size(), 1u);
    // Any ending from 1 to 3 is accepted; the test does not depend on which one the seed gives.
    EXPECT_GE(finales[0]["ending"].get<int>(), 1);
    EXPECT_LE(finales[0]["ending"].get<int>(), 3);
    EXPECT_NEAR(T(finales[0]) - T(fin[0]), 3.0, 0.05);
    EXPECT_GT(escena(p, "AfterEnding"), T(finales[0]));
}

TEST_F(Corridas, EachMenuIsOpenedAndUsedOnce) {
    Partida p = jugar("menus.txt", 40);
    ASSERT_EQ(p.code, 0);
    EXPECT_EQ(escenas(p), (std::vector<std::string>{"Intro", "Menu"}));
    // A click that hit nothing has a null "clicked" field. Checking this first tells a missed
    // button apart from a menu that did not react.
    for (const auto& c : p.of("ui_click")) EXPECT_FALSE(c["clicked"].is_null()) << c["path"] << " took no click";
    ASSERT_EQ(p.of("level").size(), 1u);
    // The level's number is not the difficulty's: Easy is 1 here but 3 in the play record of a
    // run.
    EXPECT_EQ(p.of("level")[0]["level"], 1) << "the carousel's Easy page";
    std::vector<std::string> calidad;
    // dump() turns the preset number into text, so that action and preset compare as one string
    // such as "stored 1".
    for (const auto& q : p.of("quality")) calidad.push_back(q["action"].get<std::string>() + " " + q["preset"].dump());
    EXPECT_EQ(calidad, (std::vector<std::string>{"applied 4", "stored 1"})) << "the Low preset stored";
    ASSERT_EQ(p.of("chest").size(), 1u);
    EXPECT_EQ(p.of("chest")[0]["taps"], 10);
    ASSERT_EQ(p.of("skin_awarded").size(), 1u);
    EXPECT_GT(p.of("skin_awarded")[0]["index"].get<int>(), 0) << "a skin not owned from the start";
    auto comic = p.dumps("Menu Canvas/Home Panel/Comic");
    // The script dumps the comic twice, once while it is open and once after the last tap; both
    // are needed for the indexes below.
    ASSERT_EQ(comic.size(), 2u);
    EXPECT_EQ(comic[0]["components"]["UI_Ver_Comic"]["comicAbierto"], true);
    EXPECT_EQ(comic[1]["components"]["UI_Ver_Comic"]["comicAbierto"], false) << "the last tap ends it";
    ASSERT_EQ(p.of("consent").size(), 1u);
    EXPECT_EQ(p.of("consent")[0]["personalised"], false);
    ASSERT_EQ(p.of("code").size(), 1u);
    EXPECT_EQ(p.of("code")[0]["code"], "1");
    // The run has to close by itself with an end record, besides the process giving 0.
    EXPECT_EQ(p.of("end").at(0)["exit"], 0);
}

TEST_F(Corridas, IntoTheCellarForEveryBookAndPieceAndBackToTheGameSceneWithItsCode) {
    Partida p = jugar("road-cellar.txt", 28);
    ASSERT_EQ(p.code, 0);
    EXPECT_EQ(escenas(p), (std::vector<std::string>{"Intro", "Menu", "Game", "Cellar", "Game"}));
    // Counts takes by kind. Comparing the whole map also catches a kind that should not be there,
    // and a book taken twice would give 5.
    std::map<std::string, int> tomados;
    for (const auto& c : p.of("cellar"))
        if (c["action"] == "take") ++tomados[c["kind"]];
    EXPECT_EQ(tomados, (std::map<std::string, int>{{"book", 4}, {"piece", 3}})) << "every one, each once";
    auto fin = p.of("cellar");
    ASSERT_FALSE(fin.empty());
    // The unlocking has to be the last thing done in the cellar, after all seven takes.
    EXPECT_EQ(fin.back()["action"], "unlock");
    auto codigos = p.of("cellar_code");
    // One record for each puzzle that reports its code, in scene order; the indexes 0, 1 and 2
    // below rely on this.
    ASSERT_EQ(codigos.size(), 3u) << "the house's puzzle before, the cellar's draw, the house's puzzle after";
    // Read from the cellar's own record and not written out here, so the test holds for whatever
    // code is drawn. Only its length of 6 is fixed.
    const std::string codigo = codigos[1]["code"];
    EXPECT_EQ(codigo.size(), 6u);
    EXPECT_TRUE(codigos[1]["drawn"].get<bool>());
    EXPECT_EQ(codigos[0]["code"], "") << "nothing drawn before the cellar";
    // The Game scene is loaded anew on the way back, so the code has to outlive the change of
    // scene.
    EXPECT_EQ(codigos[2]["code"], codigo) << "back upstairs, the house holds the cellar's code";
    int mostrado = 0;
    // Adds 1 for each text equal to the code; other texts the player reads on the way are not
    // counted.
    for (const auto& o : p.of("observe")) mostrado += o["text"] == codigo;
    EXPECT_EQ(mostrado, 2) << "by the code book and by the plate";
}

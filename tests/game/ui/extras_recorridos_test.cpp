// Scripted runs of the menu's and the game scene's extras through the game executable: the
// privacy answer in its save file, the chest's award in the player record, the comic to its end,
// a quality preset and a render distance kept into the next run, and every code.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/DataFolder.h"
#include "game/core/ES_Almacen.h"
#include "game/core/ES_Anuncios.h"
#include "game/core/ES_Datos.h"
#include "support/Partida.h"

namespace {
using json = nlohmann::json;

// Plays the game as separate runs over one temporary folder, so what a run saves is what the next
// one finds. The tests have three views of a run: its trace records by type, the dumps its script
// asks for, and the save files it leaves.
class Extras : public ::testing::Test {
protected:
    TempFolder tmp{"extras"};

    // A save file of this test's runs, read as the game reads it.
    template <class T>
    std::optional<T> guardado(std::string_view llave) {
        // The data folder is a setting of the whole test process, so it is pointed at the runs'
        // folder for this one read and emptied again afterwards. The result must be loaded before
        // the second SetPath. An empty optional makes the callers' ASSERT_TRUE fail.
        eng::DataFolder::SetPath(tmp.str() + "/data");
        auto r = ES_Almacen::Cargar<T>(llave);
        eng::DataFolder::SetPath({});
        return r;
    }
    static json campo(const json& dump, const std::string& tipo, const std::string& nombre) {
        // The dump is const, and nlohmann::json's const operator[] needs the key to exist, so type
        // and field must both be present in the dumped object.
        return dump["components"][tipo][nombre];
    }
    // The skins screen, its chest, and nine quick taps on it (the press that starts it counts twice).
    static std::string AbrirElCofre() {
        std::string s =
            "0.5 ui_click Menu Canvas/Home Panel/Skins\n"
            "1.2 ui_click Skins Canvas/Chest\n"
            "1.5 mouse_move 640 420\n";
        // The taps start at 1.6, after the pointer has been placed at 1.5, and come 0.15 s apart
        // with the button down for 0.05 s. The last press is at 1.6 + 0.15 * 8 = 2.8. Since the
        // first press counts twice, the trace reports 10 taps.
        for (int i = 0; i < 9; ++i) {
            double t = 1.6 + 0.15 * i;
            s += std::to_string(t) + " mouse_down 0\n" + std::to_string(t + 0.05) + " mouse_up 0\n";
        }
        return s;
    }
};

TEST_F(Extras, DecliningThenAcceptingPersonalisedAdvertisingIsFoundInItsSaveFileOnTheNextRun) {
    const char* rechazar =
        "0.5 ui_click Menu Canvas/Home Panel/Privacy\n"
        "1.0 ui_click Menu Canvas/Privacy Panel/Decline\n";
    Partida r = Jugar(tmp, "Menu", rechazar, 1.5);
    ASSERT_EQ(r.code, 0);
    ASSERT_EQ(r.of("consent").size(), 1u);
    EXPECT_EQ(r.of("consent")[0]["personalised"], false);
    auto d = guardado<ES_Anuncios_Personalizados>(kLlaveAnunciosPersonalizados);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->activado);

    const char* aceptar =
        "0.5 ui_click Menu Canvas/Home Panel/Privacy\n"
        "1.0 ui_click Menu Canvas/Privacy Panel/Accept\n";
    r = Jugar(tmp, "Menu", aceptar, 1.5);
    ASSERT_EQ(r.code, 0);
    // Accept is clicked at 1.0, so a save stamped before 0.9 could only come from the start of the
    // run and would have overwritten the stored refusal.
    for (const auto& w : r.of("save_write"))
        EXPECT_GE(w["t"].get<double>(), 0.9) << "the start of a run keeps the stored answer";
    d = guardado<ES_Anuncios_Personalizados>(kLlaveAnunciosPersonalizados);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->activado);
}

TEST_F(Extras, TheChestOpensAfterTapsAndItsAwardIsInThePlayerRecord) {
    Partida r = Jugar(tmp, "Menu", AbrirElCofre(), 5);
    ASSERT_EQ(r.code, 0);
    ASSERT_EQ(r.of("chest").size(), 1u);
    EXPECT_EQ(r.of("chest")[0]["taps"], 10);
    // The chest's camera hears its sounds while the menu camera, listener and all, is off.
    for (auto& l : r.of("log")) EXPECT_NE(l["level"], "warning") << l["message"];
    ASSERT_EQ(r.of("skin_awarded").size(), 1u);
    int kind = r.of("skin_awarded")[0]["kind"], index = r.of("skin_awarded")[0]["index"];
    EXPECT_GT(index, 0) << "skin 0 of every kind is owned from the start";
    auto datos = guardado<ES_Datos>(kLlaveDatos);
    ASSERT_TRUE(datos);
    // The order of this table is the kind number in the trace: 0 cap, 1 gun, 2 door, 3 doll, 4
    // screen, 5 drone. A list moved here would make the check below look at another kind's skins.
    const ES_Datos::Skins* tipos[] = {&datos->skinsGorro_Desbloqueado,        &datos->skinsArma_Desbloqueado,
                                      &datos->skinsPuerta_Desbloqueado,       &datos->skinsMuñeco_Desbloqueado,
                                      &datos->skinsPantallaCine_Desbloqueado, &datos->skinsDron_Desbloqueado};
    EXPECT_TRUE((*tipos[kind])[index]);
    int poseidas = 0;
    for (auto* t : tipos)
        for (bool b : *t) poseidas += b;
    EXPECT_EQ(poseidas, 7) << "the six first skins and the award";
}

TEST_F(Extras, AnAwardedSkinChosenInThePreviewIsWornByItsKindInTheGame) {
    Partida r = Jugar(tmp, "Menu", AbrirElCofre(), 5);
    ASSERT_EQ(r.code, 0);
    ASSERT_EQ(r.of("skin_awarded").size(), 1u);
    // The award is read from the trace, so the script of the next run can be built for whichever
    // skin came out. The three runs win it, choose it and wear it.
    const int kind = r.of("skin_awarded")[0]["kind"], index = r.of("skin_awarded")[0]["index"];

    // The tile of the award, on its kind's tab, then the preview's Use button.
    const char* nombres[] = {"Cap", "Shotgun", "Door", "Doll", "Cinema Screen", "Drone"};
    const char* archivos[] = {"cap", "gun", "door", "doll", "screen", "drone"};
    // Kinds 0 to 2 are on the section shown first; 3 to 5 need a click on the second tab before
    // their tile can be reached. Kind 4 with index 2, for example, becomes "Skins Canvas/Section
    // 2/Cinema Screen 2".
    const std::string seccion = kind < 3 ? "Section 1" : "Section 2";
    std::string elegir = "0.5 ui_click Menu Canvas/Home Panel/Skins\n";
    if (kind >= 3) elegir += "1.2 ui_click Skins Canvas/Tab 2\n";
    elegir += "1.5 ui_click Skins Canvas/" + seccion + "/" + nombres[kind] + " " + std::to_string(index) + "\n";
    elegir += "2.8 ui_click Skin Preview Canvas/Use Buttons/Use\n";
    r = Jugar(tmp, "Menu", elegir, 3.2);
    ASSERT_EQ(r.code, 0);
    ASSERT_EQ(r.of("skin_selected").size(), 1u);
    EXPECT_EQ(r.of("skin_selected")[0]["kind"], kind);
    EXPECT_EQ(r.of("skin_selected")[0]["index"], index);

    r = Jugar(tmp, "Game", "", 0.5);
    ASSERT_EQ(r.code, 0);
    std::map<int, json> puestos;
    int puertas = 0;
    // Several objects can wear the same kind, and the map keeps the last record of each; the doors
    // are counted separately because the map would hide how many there are.
    for (const auto& w : r.of("skin_worn")) {
        puestos[w["kind"].get<int>()] = w;
        puertas += w["kind"] == 2;
    }
    ASSERT_EQ(puestos.size(), 6u) << "one object of every kind in the house";
    EXPECT_GT(puertas, 2) << "the house's doors as well as the shelf's";
    for (int k = 0; k < 6; ++k) {
        // The awarded kind must wear the chosen index and the other five their skin 0. With cap 3
        // chosen, the cap's texture is pictures/skins/cap_3.png and the door's is still
        // door_0.png.
        const int esperado = k == kind ? index : 0;
        EXPECT_EQ(puestos[k]["index"], esperado) << nombres[k];
        EXPECT_EQ(puestos[k]["texture"],
                  std::string("pictures/skins/") + archivos[k] + "_" + std::to_string(esperado) + ".png")
            << nombres[k];
    }
}

TEST_F(Extras, TheStoryFromTheMenuPlaysItsSlidesThenLeadsIntoTheHouse) {
    std::string s =
        "0.5 ui_click Menu Canvas/Home Panel/Story\n"
        "2.0 mouse_move 640 360\n";
    // Taps at 3.0, 3.6, 4.2 and 4.8. The run goes on to 12 s, which leaves time for the outro and
    // for the house to load after the last of them.
    for (int i = 0; i < 4; ++i) {
        double t = 3.0 + 0.6 * i;
        s += std::to_string(t) + " mouse_down 0\n" + std::to_string(t + 0.05) + " mouse_up 0\n";
    }
    Partida r = Jugar(tmp, "Menu", s, 12);
    ASSERT_EQ(r.code, 0);
    std::vector<std::string> escenas;
    for (const auto& e : r.of("scene")) escenas.push_back(e["name"]);
    EXPECT_EQ(escenas, (std::vector<std::string>{"Menu", "Story", "Game"}));
    auto slides = r.of("slide");
    ASSERT_EQ(slides.size(), 4u) << "the first at once, three taps for the rest, the fourth tap ends it";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(slides[i]["index"], i);
    bool llamada = false;
    // The flag is kept once set, so one record with this clip anywhere in the run is enough.
    for (const auto& e : r.of("sound")) llamada = llamada || e["clip"] == "sounds/door_close.wav";
    EXPECT_TRUE(llamada) << "the knock of the outro";
}

TEST_F(Extras, TheComicPlaysToItsEndAndGivesTheMenuBack) {
    std::string s =
        "0.5 ui_click Menu Canvas/Home Panel/Comic\n"
        "0.6 mouse_move 640 360\n"
        "2.0 dump Menu Canvas/Home Panel/Comic\n";
    // The taps fall at 2.5, 3.3, 4.1 and 4.9, between the dumps at 2.0 and 6.0, so the first dump
    // sees the comic open and the second sees it after its end.
    for (int i = 0; i < 4; ++i) {
        double t = 2.5 + 0.8 * i;
        s += std::to_string(t) + " mouse_down 0\n" + std::to_string(t + 0.05) + " mouse_up 0\n";
    }
    s += "6.0 dump Menu Canvas/Home Panel/Comic\n";
    Partida r = Jugar(tmp, "Menu", s, 6.2);
    ASSERT_EQ(r.code, 0);
    auto slides = r.of("slide");
    ASSERT_EQ(slides.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(slides[i]["index"], i);
    // The button is clicked at 0.5, so the slide has a tenth of a second to appear. The untouched
    // advance would take five seconds.
    EXPECT_LT(slides[0]["t"].get<double>(), 0.6) << "the first slide at once";
    auto dumps = r.dumps("Menu Canvas/Home Panel/Comic");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(campo(dumps[0], "UI_Ver_Comic", "comicAbierto"), true);
    EXPECT_EQ(campo(dumps[1], "UI_Ver_Comic", "comicAbierto"), false) << "a tap past the last slide ends it";
}

TEST_F(Extras, AQualityPresetAndARenderDistanceAreKeptIntoTheNextRun) {
    const char* elegir =
        "0.5 ui_click Menu Canvas/Home Panel/Settings\n"
        "1.0 ui_click Menu Canvas/Settings Panel/Display\n"
        "1.5 ui_click Menu Canvas/Display Panel/Low\n";
    Partida r = Jugar(tmp, "Menu", elegir, 2);
    ASSERT_EQ(r.code, 0);
    auto q = r.of("quality");
    // Two records in this order: the preset applied when the scene starts, then the one stored by
    // the click. The next run must show just the first kind, now with preset 1.
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0]["action"], "applied");
    EXPECT_EQ(q[0]["preset"], 4) << "nothing stored yet: the scene's High";
    EXPECT_EQ(q[1]["action"], "stored");
    EXPECT_EQ(q[1]["preset"], 1);

    const char* distancia =
        "0.5 ui_click Pause Canvas/Pause Button\n"
        "1.0 ui_click Pause Canvas/Pause Panel/Settings\n"
        "1.2 ui_click Game Settings Canvas/Game Settings Panel/Display\n"
        "1.5 ui_click Display Canvas/Display Panel/Render Distance\n";  // at its middle: 15..200
    r = Jugar(tmp, "Game", distancia, 2);
    ASSERT_EQ(r.code, 0);
    q = r.of("quality");
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0]["preset"], 1) << "the stored preset, at this scene's start";
    EXPECT_EQ(q[0]["action"], "applied");
    ASSERT_EQ(r.of("render_distance").size(), 1u);
    // The click lands in the middle of the slider, and the middle of 15..200 is (15 + 200) / 2 =
    // 107.5.
    EXPECT_NEAR(r.of("render_distance")[0]["distance"].get<double>(), 107.5, 0.5);

    const char* ver =
        "0.3 ui_click Pause Canvas/Pause Button\n"
        "0.6 ui_click Pause Canvas/Pause Panel/Settings\n"
        "0.7 ui_click Game Settings Canvas/Game Settings Panel/Display\n"
        "0.8 dump Player/Head/Camera\n"
        "0.8 dump Display Canvas/Display Panel/Render Distance\n";
    r = Jugar(tmp, "Game", ver, 1);
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.of("quality").at(0)["preset"], 1);
    // The dumps are numbered in script order: 0 is the camera, 1 the slider. Both are checked,
    // because the distance has to reach the far plane and not merely the control that shows it.
    EXPECT_NEAR(campo(r.dump(0), "Camera", "farClipPlane").get<float>(), 107.5, 0.5);
    EXPECT_NEAR(campo(r.dump(1), "Slider", "value").get<float>(), 107.5, 0.5);
    EXPECT_TRUE(r.of("render_distance").empty()) << "restored, not chosen again";
}

TEST_F(Extras, EachFixedCodeAndTheCellarsCodeMatch) {
    std::string s = "0.5 ui_click Menu Canvas/Home Panel/Codes\n";
    const char* codigos[] = {"lightsout", "noescape", "knockknock", "housetesters", "attic"};
    double t = 1.0;
    // Each code takes four steps a tenth of a second apart: focus the field, type, enter, clear.
    // Clearing comes last so that the next code starts in an empty field. Five codes at 0.5 s each
    // bring t from 1.0 to 3.5, and the run ends a second later.
    for (const char* c : codigos) {
        s += std::to_string(t) + " ui_click Menu Canvas/Codes Panel/Code Field\n";
        s += std::to_string(t + 0.1) + " text " + c + "\n";
        s += std::to_string(t + 0.2) + " ui_click Menu Canvas/Codes Panel/Enter\n";
        s += std::to_string(t + 0.3) + " ui_click Menu Canvas/Codes Panel/Clear\n";
        t += 0.5;
    }
    Partida r = Jugar(tmp, "Menu", s, t + 1);
    ASSERT_EQ(r.code, 0);
    std::vector<std::string> vistos;
    for (const auto& c : r.of("code")) vistos.push_back(c["code"]);
    // One record per code, in the order typed. The first four have names of their own; the fifth
    // is reported by its place in a list, starting at 0.
    EXPECT_EQ(vistos, (std::vector<std::string>{"1", "2", "3", "testers", "list:0"}));
    std::vector<std::string> textos;
    for (const auto& o : r.of("observe")) textos.push_back(o["text"]);
    EXPECT_EQ(textos.back(), "The attic is locked. For now.");

    // The game scene: the cellar's code, then the call and the visitor at its end.
    const char* sotano =
        "0.3 set CellarCodePuzzle/CodeText Text.text \"482913\"\n"
        "0.5 ui_click Pause Canvas/Pause Button\n"
        "1.0 ui_click Pause Canvas/Pause Panel/Settings\n"
        "1.1 ui_click Game Settings Canvas/Game Settings Panel/Display\n"
        "1.2 ui_click Display Canvas/Display Panel/Code Field\n"
        "1.3 text 482913\n"
        "1.4 ui_click Display Canvas/Display Panel/Call\n"
        "1.5 ui_click Display Canvas/Display Panel/Close\n"
        "1.6 ui_click Pause Canvas/Pause Panel/Resume\n";  // the call runs in game time
    // The call starts at about 1.4 s and the visitor may take up to 87.9 s, which ends at about
    // 89.3 s, so a shorter run could finish before the visitor's record is written.
    r = Jugar(tmp, "Game", sotano, 90);
    ASSERT_EQ(r.code, 0);
    ASSERT_EQ(r.of("code").size(), 1u);
    EXPECT_EQ(r.of("code")[0]["code"], "cellar");
    std::vector<std::string> llamada;
    for (const auto& o : r.of("observe")) llamada.push_back(o["text"]);
    EXPECT_NE(std::find(llamada.begin(), llamada.end(), "\"I am coming to the door.\""), llamada.end());
    ASSERT_EQ(r.of("visitor_call").size(), 1u);
    double llamado = r.of("visitor_call")[0]["t"].get<double>();
    double confirmado = r.of("code")[0]["t"].get<double>();
    // The delay may fall anywhere in a window of 60 s, from 27.9 to 87.9, so the test checks the
    // bounds and no exact time. The 0.05 s of tolerance is about three frames at sixty a second.
    EXPECT_GE(llamado - confirmado, 27.9 - 0.05);
    EXPECT_LE(llamado - confirmado, 87.9 + 0.05);
}

}  // namespace

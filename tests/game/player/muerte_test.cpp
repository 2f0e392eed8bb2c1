// The death-scene rig: the standard kill's timeline, the entry's guard, the wake-up with the day
// banner and the hand-back, the run's end on the last day, and the three endings drawn evenly.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/ES_EstadoEscena.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/player/JG_AnimacionMorir.h"
#include "game/player/JG_Jugador.h"
#include "game/player/VS_CopiarTransform.h"
#include "game/ui/UI_Canvas_Dinamico.h"
#include "support/DatosDePrueba.h"

namespace {
using json = nlohmann::json;

// Builds the scene as JSON, with every reference between components written as "#id/Type". Since
// the tests look objects up by the same ids, renaming one here means changing both its references
// and the lookups.
json Escena() {
    // Merges `extra` into the top level of the object, next to id, name and components. That is
    // how position, children and active get in, and a key given twice takes its value from
    // `extra`.
    auto obj = [](const char* id, json comps, json extra = json::object()) {
        json o = {{"id", id}, {"name", id}, {"components", comps}};
        o.update(extra);
        return o;
    };
    json texto = [&] { return json::array({{{"type", "RectTransform"}}, {{"type", "Text"}, {"text", ""}}}); }();
    return {
        {"format", 1},
        {"objects",
         {obj("scene_state", {{{"type", "ES_EstadoEscena"}}}),
          obj("ui", {{{"type", "Canvas"}}, {{"type", "UI_Canvas_Dinamico"}, {"fondoNegro", "#black/Image"}}},
              {{"children",
                {obj("black", {{{"type", "RectTransform"}}, {{"type", "Image"}, {"enabled", false}}}),
                 obj("banner", texto, {{"active", false}}), obj("banner2", texto, {{"active", false}})}}}),
          obj("enemy", {{{"type", "EN_Enemigo"}}}, {{"position", {0, 0, 3}}}),
          obj("enemy2", {{{"type", "EN_EnemigoIlv"}}}, {{"position", {3, 0, 0}}}),
          obj("enemy3", {{{"type", "EN_EnemigoHK"}}}, {{"position", {-3, 0, 0}}}),
          obj("follow", {{{"type", "EX_CopiarTransform_Eje_Y"}}}),
          obj("trap_bar", {{{"type", "RectTransform"}}, {{"type", "Image"}}}),
          obj("trap_button", {{{"type", "RectTransform"}}, {{"type", "Image"}}, {{"type", "Button"}}}),
          obj("wake", json::array(), {{"position", {10, 0, 10}}, {"rotation", {0, 0, 0}}}),
          obj("player",
              {{{"type", "JG_Jugador"},
                {"camaraJugador", "#camera/Camera"},
                {"puntoResucitacion", "#wake/Transform"},
                {"jugadorAnimacionMorir", "#rig/JG_AnimacionMorir"}}},
              {{"children", {obj("head", json::array(), {{"children", {obj("camera", {{{"type", "Camera"}}})}}})}}}),
          obj("rig",
              {{{"type", "JG_AnimacionMorir"},
                {"jugador", "#player/JG_Jugador"},
                {"enemigo", "#enemy/EN_Enemigo"},
                {"enemigoIlv", "#enemy2/EN_EnemigoIlv"},
                {"enemigoHK", "#enemy3/EN_EnemigoHK"},
                {"copiarEjeY", "#follow/EX_CopiarTransform_Eje_Y"},
                {"barTrapped", "#trap_bar/Image"},
                {"UntrappedButton", "#trap_button/Button"},
                {"camaraJugador", "#camera/Camera"},
                {"camaraAnimacion", "#deathcam/Camera"},
                {"texto", "#banner/Text"},
                {"textoDop", "#banner2/Text"}}},
              {{"position", {0, 1.5, 0}},
               {"children", {obj("deathcam", {{{"type", "Camera"}, {"fieldOfView", 60}, {"enabled", false}}})}}})}}};
}

class Muerte : public DatosDePrueba {
protected:
    // One independent world per instance, so a test that loops over cases can start each from an
    // untouched scene. Declaring `b` after `w` means the built objects' record is destroyed before
    // the world it refers to.
    struct Rig {
        eng::World w;
        eng::BuiltObjects b;
        // The order matters: the project is loaded first, the objects are built into the active
        // scene, then activated. The single frame lets the components run once before a test calls
        // an entry, and times measured from `t()` start after it.
        Rig() {
            w.LoadProject(TEST_CONTENT_DIR);
            b = eng::BuildObjects(w, Escena(), "rig.json", w.activeScene().handle);
            w.activateBuilt(b.roots);
            w.Frame(0.02f);
        }
        template <class T>
        T* get(const char* id) {
            // The component is returned as found and callers use it at once without a null test,
            // so an id must be paired with a type that `Escena` really gives that object.
            return b.ids.at(id)->GetComponent<T>();
        }
        JG_AnimacionMorir* rig() { return get<JG_AnimacionMorir>("rig"); }
        JG_Jugador* jugador() { return get<JG_Jugador>("player"); }
        eng::Camera* muerte() { return get<eng::Camera>("deathcam"); }
        ES_EstadoEscena* escena() { return get<ES_EstadoEscena>("scene_state"); }
        double t() { return w.time().time; }
    };
};

}  // namespace

TEST_F(Muerte, TheStandardKillThenTheWakeUpOnANewDay) {
    Rig r;
    const double t0 = r.t();
    r.jugador()->Es_Atacado();
    // No frame has run since the entry, so this and the four checks after it hold only if the call
    // does its work at once. `Vidas` counts captures upward: 1 after the first one, not lives
    // left.
    EXPECT_EQ(r.escena()->Vidas(), 1);
    EXPECT_TRUE(r.muerte()->enabled());
    EXPECT_FALSE(r.get<eng::Camera>("camera")->enabled());
    EXPECT_FLOAT_EQ(r.muerte()->fieldOfView, 90) << "the zoom starts at 90 whatever the camera had";
    EXPECT_TRUE(r.rig()->mirando);
    std::map<std::string, double> cuando;
    // Keeps only the first time a condition is true; later calls with the same key change nothing.
    // A step that never happens is missing from the map, reads back as 0 below and so fails its
    // check, as each expected time is well above the tolerance.
    auto marcar = [&](const std::string& k, bool c) {
        if (c && !cuando.count(k)) cuando[k] = r.t() - t0;
    };
    float minimo = 90;
    // Ten seconds leave room for the last step, the banner going away at 9.0 s.
    while (r.t() - t0 < 10) {
        r.w.Frame(0.02f);
        // The lowest value has to be caught on the way, because the field of view rises again from
        // 45 to 60 before the loop ends.
        minimo = std::min(minimo, r.muerte()->fieldOfView);
        marcar("zoomed", !r.rig()->mirando);
        marcar("black", r.get<eng::Image>("black")->enabled());
        // Waking is recognised by the player standing on the `wake` point. This line must stay
        // ahead of "control" and "death camera off", which test for the "awake" key within the
        // same frame.
        marcar("awake", glm::distance(r.b.ids.at("player")->transform()->position(), glm::vec3(10, 0, 10)) < 1e-4f);
        marcar("banner", r.b.ids.at("banner")->activeSelf());
        // Tied to "awake" so that a false flag earlier in the scene is not taken for the
        // hand-back. The expected 7.75 s is 4.5 s after waking, and the death camera goes off 0.1
        // s later.
        marcar("control", cuando.count("awake") && !r.jugador()->iWatchCutscene);
        marcar("death camera off", cuando.count("awake") && !r.muerte()->enabled());
        marcar("banner gone", cuando.count("banner") && !r.b.ids.at("banner")->activeSelf());
    }
    const double frames = 0.061;  // each step within three frames of 0.02 s
    EXPECT_NEAR(cuando["zoomed"], 0.7, frames);
    EXPECT_FLOAT_EQ(minimo, 45);
    EXPECT_NEAR(cuando["black"], 1.5, frames);
    EXPECT_NEAR(cuando["awake"], 3.25, frames);
    EXPECT_NEAR(cuando["banner"], 3.25, frames);
    EXPECT_NEAR(cuando["control"], 7.75, frames);
    EXPECT_NEAR(cuando["death camera off"], 7.85, frames);
    EXPECT_NEAR(cuando["banner gone"], 9.0, frames);
    EXPECT_NEAR(r.muerte()->fieldOfView, 60, 1.0f) << "zoomed back to its own field of view, within the last step";
    EXPECT_TRUE(r.jugador()->Reactivado);
    auto banners = deTipo("banner");
    // Stops the test here if there is no banner, since the next lines index the first one.
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0]["text"], "Days lost: 1");
    EXPECT_FALSE(banners[0]["extra"].get<bool>());
    EXPECT_TRUE(deTipo("ending").empty());
}

TEST_F(Muerte, ASecondKillDuringTheTurnIsIgnoredAndOneAfterItRunsBeside) {
    // The first kill's turn ends at about 0.7 s. A second call at 0.3 s falls inside it and leads
    // to one banner; at 0.8 s it falls after it, and both sequences reach their own banner.
    for (auto [segundos, escenas] : {std::pair{0.3f, 1}, std::pair{0.8f, 2}}) {
        SCOPED_TRACE(segundos);
        // The trace belongs to the fixture, not to the rig, so banners from the first pass would
        // otherwise be counted in the second.
        trazas.clear();
        Rig r;
        r.jugador()->Es_Atacado();
        for (float t = 0; t < segundos; t += 0.02f) r.w.Frame(0.02f);
        r.jugador()->Es_Atacado();
        EXPECT_EQ(r.escena()->Vidas(), 2) << "counted all the same";
        // 250 frames are 5 s, longer than the 3.25 s a kill takes to reach its banner, so even a
        // sequence started by the second call has shown it by the count.
        for (int i = 0; i < 250; ++i) r.w.Frame(0.02f);
        EXPECT_EQ(static_cast<int>(deTipo("banner").size()), escenas);
    }
}

TEST_F(Muerte, DayFiveShowsTheExtraLineAndTheSixthCaptureEndsTheRun) {
    Rig r;
    // Four captures are set by hand, so the next one is the fifth and shows day 5, and the one
    // after it is the sixth, for which `SinVidas` is true.
    r.escena()->vidas = 4;
    r.jugador()->Es_Atacado();
    // 200 frames are 4 s: past the wake-up at 3.25 s and before the banners are taken down, so the
    // second line can still be seen active.
    for (int i = 0; i < 200; ++i) r.w.Frame(0.02f);
    EXPECT_TRUE(r.b.ids.at("banner2")->activeSelf()) << "day 5";
    EXPECT_EQ(deTipo("banner").at(0)["text"], "Days lost: 5");
    // Eight more seconds bring the total to 12 s, beyond the last step of the scene at 9.0 s. The
    // final capture therefore starts with no earlier sequence running.
    for (int i = 0; i < 400; ++i) r.w.Frame(0.02f);

    int finales = 0;
    // All three endings feed the same counter, as the draw may pick any of them. The test cares
    // that one ending is raised, not which.
    for (auto* e : {&r.rig()->OnDiePolnostyu, &r.rig()->OnDiePolnostyuSecret, &r.rig()->OnDiePolnostyuHaldrek})
        e->AddListener([&](const eng::Value&) { ++finales; });
    const double t0 = r.t();
    r.jugador()->Es_Atacado();
    EXPECT_TRUE(r.escena()->SinVidas());
    // Both stay at -1 until their event is first seen, so an event that never comes fails the time
    // checks.
    double fin = -1, final = -1;
    while (r.t() - t0 < 12) {
        r.w.Frame(0.02f);
        if (fin < 0 && !deTipo("run_end").empty()) fin = r.t() - t0;
        if (final < 0 && finales > 0) final = r.t() - t0;
    }
    // The decision falls at the same 3.25 s at which a kill with days left wakes the player.
    EXPECT_NEAR(fin, 3.25, 0.061);
    EXPECT_NEAR(final, fin + 3, 0.041) << "the ending 3 s after the decision";
    EXPECT_EQ(finales, 1);
    EXPECT_FALSE(r.b.ids.at("enemy")->activeSelf()) << "the first enemy is taken away";
    EXPECT_TRUE(r.jugador()->iWatchCutscene) << "no hand-back";
    EXPECT_TRUE(r.muerte()->enabled());
    // The trace was not cleared, so the one banner found is that of day 5.
    EXPECT_EQ(deTipo("banner").size(), 1u) << "no banner at the end";
    // A second end in the same scene raises no second ending.
    r.rig()->StartRoutine("Diecompl");
    // Four seconds outlast the 3 s between the decision and an ending, so a second ending would
    // have been counted by now.
    for (int i = 0; i < 200; ++i) r.w.Frame(0.02f);
    EXPECT_EQ(finales, 1);
}

TEST_F(Muerte, TheThreeEndingsAreDrawnWithEqualChance) {
    Rig r;
    // A fixed seed makes the 900 draws the same on each run, so the tolerance below cannot fail by
    // chance from one run to the next.
    r.w.Seed(11);
    std::map<int, int> veces;
    auto* rig = r.rig();
    rig->OnDiePolnostyu.AddListener([&](const eng::Value&) { ++veces[1]; });
    rig->OnDiePolnostyuSecret.AddListener([&](const eng::Value&) { ++veces[2]; });
    rig->OnDiePolnostyuHaldrek.AddListener([&](const eng::Value&) { ++veces[3]; });
    const int n = 900;
    for (int i = 0; i < n; ++i) {
        // Set back before each run because, as the test above shows, a second end in the same
        // scene raises nothing. With the flag true the routine draws again, which is what lets one
        // rig serve all 900 runs.
        rig->endingchosed = true;
        rig->StartRoutine("Diecompl");
        for (int f = 0; f < 10; ++f) r.w.Frame(1.0f);  // capped at 1/3 s: 3.3 s
        EXPECT_GE(rig->endingChosen, 1);
        EXPECT_LE(rig->endingChosen, 3);
    }
    // As many endings as runs: no run was left without one that another run's double could not
    // hide, and the range check on `endingChosen` covers the value drawn.
    EXPECT_EQ(veces[1] + veces[2] + veces[3], n);
    // An even draw gives 300 each, so 255 to 345 is accepted. The standard deviation is about 14,
    // the square root of 900 x 1/3 x 2/3, which puts the limit a little over three of them away.
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(veces[k], n / 3, 45) << "ending " << k;
}

// The five kills side by side: what each shows, when it decides, and the follow flags it leaves.
TEST_F(Muerte, EachKillerHasItsOwnTimelineCamerasAndFollowFlags) {
    // One row per killer. The entry is a pointer to member, so the same body runs all five and
    // only the expected values differ.
    struct Caso {
        const char* tipo;
        void (JG_Jugador::*entrada)();
        double negro, despierto;  // seconds from the entry
        bool camaraDeMuerte;      // switched on at the start
        bool trampaOculta;
        std::array<bool, 4> seguir;  // copiando, copiandoA, copiandoHK, copiandoQuil after the hand-back
    };
    // In each row the wake-up comes 1.75 s after the black screen; what varies is when the black
    // starts. The standard kill is the only one that leaves `copiando` on and the trap controls
    // visible.
    const Caso casos[] = {
        {"standard", &JG_Jugador::Es_Atacado, 1.5, 3.25, true, false, {true, false, false, false}},
        {"quick", &JG_Jugador::Es_Atacado2, 0.0, 1.75, false, true, {false, false, false, false}},
        {"second", &JG_Jugador::Es_AtacadoIlv, 1.5, 3.25, true, true, {false, false, false, false}},
        {"third", &JG_Jugador::Es_AtacadoHK, 1.5, 3.25, true, true, {false, false, false, false}},
        {"ghost", &JG_Jugador::Es_AtacadoQuil, 1.75, 3.5, true, true, {false, false, false, false}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        trazas.clear();
        Rig r;
        auto* seguir = r.get<EX_CopiarTransform_Eje_Y>("follow");
        const double t0 = r.t();
        (r.jugador()->*c.entrada)();
        // The kill is traced by the entry itself, before any frame, and so are the camera and trap
        // states checked below.
        auto muertes = deTipo("kill");
        ASSERT_EQ(muertes.size(), 1u);
        EXPECT_EQ(muertes[0]["kind"], c.tipo);
        EXPECT_EQ(r.muerte()->enabled(), c.camaraDeMuerte);
        EXPECT_EQ(!r.get<eng::Image>("trap_bar")->enabled(), c.trampaOculta);
        EXPECT_EQ(!r.get<eng::Button>("trap_button")->enabled(), c.trampaOculta);
        double negro = -1, despierto = -1;
        bool camaraEncendida = r.muerte()->enabled();
        // Conditions are read before the frame is run. The quick kill goes black at 0.0 s, and
        // this order lets the first pass see it at that time.
        while (r.t() - t0 < 10) {
            if (negro < 0 && r.get<eng::Image>("black")->enabled()) negro = r.t() - t0;
            if (despierto < 0 && !deTipo("banner").empty()) despierto = r.t() - t0;
            // Gathers the camera's state over the whole scene, so a death camera that came on late
            // and went off again would still show in the check for the quick kill.
            camaraEncendida |= r.muerte()->enabled();
            r.w.Frame(0.02f);
        }
        EXPECT_NEAR(negro, c.negro, 0.061);
        EXPECT_NEAR(despierto, c.despierto, 0.061);
        EXPECT_EQ(camaraEncendida, c.camaraDeMuerte) << "the quick kill never shows the death camera";
        EXPECT_FALSE(r.muerte()->enabled()) << "off after the hand-back";
        EXPECT_TRUE(r.get<eng::Camera>("camera")->enabled());
        EXPECT_FALSE(r.jugador()->iWatchCutscene);
        std::array<bool, 4> flags{seguir->copiando, seguir->copiandoA, seguir->copiandoHK, seguir->copiandoQuil};
        EXPECT_EQ(flags, c.seguir);
    }
}

TEST_F(Muerte, AnEntryWaitsOnlyForItsOwnKillersTurn) {
    // Two entries on one rig, the second made while the first is under way, and the number of
    // kills the pair should trace.
    struct Caso {
        const char* nombre;
        void (JG_Jugador::*primera)();
        void (JG_Jugador::*segunda)();
        size_t muertes;  // kill sequences started by both entries within the first turn
    };
    // The ghost entry differs from the rest: the second killer's turn holds it back, while its own
    // kill does not, so calling it twice starts two sequences.
    const Caso casos[] = {
        {"third during the third's turn", &JG_Jugador::Es_AtacadoHK, &JG_Jugador::Es_AtacadoHK, 1},
        {"third during the second's turn", &JG_Jugador::Es_AtacadoIlv, &JG_Jugador::Es_AtacadoHK, 2},
        {"ghost during the second's turn", &JG_Jugador::Es_AtacadoIlv, &JG_Jugador::Es_AtacadoQuil, 1},
        {"ghost during the standard turn", &JG_Jugador::Es_Atacado, &JG_Jugador::Es_AtacadoQuil, 2},
        {"ghost during the ghost's kill", &JG_Jugador::Es_AtacadoQuil, &JG_Jugador::Es_AtacadoQuil, 2},
        {"second during the standard turn", &JG_Jugador::Es_Atacado, &JG_Jugador::Es_AtacadoIlv, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        trazas.clear();
        Rig r;
        (r.jugador()->*c.primera)();
        // Ten frames are 0.2 s, well inside the 0.7 s turn of the standard kill.
        for (int i = 0; i < 10; ++i) r.w.Frame(0.02f);
        (r.jugador()->*c.segunda)();
        // Counted with no frame in between, since an entry either starts its sequence during the
        // call or drops it; nothing is queued for later.
        EXPECT_EQ(deTipo("kill").size(), c.muertes);
    }
}

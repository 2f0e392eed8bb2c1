// The battery lever and its bolted door, and the cassette that plays through the player's own
// source while the mix is lowered.
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "game/core/Sonidos.h"
#include "game/interaction/IT_Cartera.h"
#include "game/interaction/IT_Puerta.h"
#include "game/player/JG_Jugador.h"
#include "game/player/jugador_fixture.h"
#include "game/puzzles/PZ_Casete.h"
#include "game/puzzles/PZ_Palanca.h"
#include "support/EscenaCasa.h"

namespace {
using A = Accion_Interaccion;
// segundos() divides by this to get a step count, so it has to equal the time one step of the rig
// lasts. At 0.02 s, 1.7 s is 85 steps and 0.1 s is 5.
constexpr float kDt = 0.02f;

// The house rig with a bolted door at (0, 0, 3), its lever with the hidden battery, two
// batteries, the player's own source and two cassettes of the two recordings (0.5 s and 1 s).
struct Piezas : Mundo {
    Piezas() : Mundo(EscenaCasa()) {
        agregar(
            {{{"id", "door"},
              {"name", "Door"},
              {"position", {0, 0, 3}},
              {"components", {{{"type", "BoxCollider"}, {"size", {1, 2, 0.1}}}, {{"type", "IT_Puerta"}}}}},
             {{"id", "door_sound"},
              {"name", "DoorSound"},
              {"components", {{{"type", "AudioSource"}, {"clip", "sounds/door_open.wav"}, {"playOnAwake", false}}}}},
             {{"id", "lever"},
              {"name", "Lever"},
              {"components",
               {{{"type", "Animator"}, {"controller", "animators/lever.json"}},
                {{"type", "PZ_Palanca"},
                 {"puerta", "#door/IT_Puerta"},
                 {"animator", "#lever/Animator"},
                 {"bateria", "#installed"},
                 {"audioSourcePuerta", "#door_sound/AudioSource"}}}},
              {"children", {{{"name", "Handle"}}, {{"id", "installed"}, {"name", "Battery"}, {"active", false}}}}},
             Item("battery", {1, 0.1, 2}, "PZ_Bateria"),
             Item("battery2", {1.5, 0.1, 2}, "PZ_Bateria"),
             Item("key", {2, 0.1, 2}),
             Item("tape", {2.5, 0.1, 2}, "PZ_Casete", {{"numeroCasete", 1}}),
             Item("tape0", {3, 0.1, 2}, "PZ_Casete", {{"numeroCasete", 0}}),
             Item("bad_tape", {3.5, 0.1, 2}, "PZ_Casete", {{"numeroCasete", 5}})});
        // The order of the two clips matters: "tape" carries numeroCasete 1 and "tape0" carries 0,
        // while the 5 of "bad_tape" matches neither entry.
        auto* s = get<Sonidos>("sounds");
        s->audios_casete = {w.assets().Load<eng::AudioClip>("sounds/pickup.wav"),
                            w.assets().Load<eng::AudioClip>("sounds/ambience.wav")};
        auto* voz = obj("player")->AddComponent<eng::AudioSource>();
        // Without this the source could already be playing when a test starts, and the checks that
        // a release or a bad cassette plays nothing would fail.
        voz->playOnAwake = false;
        get<JG_Jugador>("player")->audioJugador = voz;
        pasos(1);
    }
    IT_Cartera* cartera() const { return get<IT_Cartera>("inventory"); }
    PZ_Palanca* palanca() const { return get<PZ_Palanca>("lever"); }
    IT_Puerta* puerta() const { return get<IT_Puerta>("door"); }
    eng::AudioSource* voz() const { return get<JG_Jugador>("player")->audioJugador.get(); }
    // Empties the hand before filling it, so what an earlier call left there cannot affect the
    // next one. An empty id leaves the hand bare.
    void llevar(const std::string& id) {
        cartera()->Vaciar();
        if (!id.empty()) cartera()->Asignar_ElementoEnCartera(get<IT_Recogible>(id));
    }
    // Calls the lever directly, so neither aim nor distance plays a part. The false marks a press;
    // true would be the release of the key.
    void tirar(const std::string& id = {}) {
        llevar(id);
        palanca()->Interaccionar(A::Recoger, false);
    }
    // The fallback of 99 is far from both levels the tests expect, -20 and 0, so a mixer without
    // this parameter fails the checks instead of passing for an untouched mix.
    float mezcla() { return w.system<eng::AudioSystem>().mixer().GetFloat("MasterVolume").value_or(99); }
    // Rounds instead of truncating, because a float quotient such as 0.1 / 0.02 can land just
    // under the whole number and a plain cast would lose a step.
    void segundos(float s) { pasos(static_cast<int>(std::lround(s / kDt))); }
};

class PiezasPequenas : public DatosPropios {
protected:
    // Reads the lever's steps from the trace in the order they were written, so a test can check
    // the sequence of outcomes and not just the final state.
    std::vector<std::string> pasosPalanca() const { return campos("lever", "step"); }
};
}  // namespace

TEST_F(PiezasPequenas, TheLeverWantsABatteryThenOpensItsDoorOnce) {
    Piezas m;
    // Bare hands and a wrong object are both refused. The two pulls come with no step between
    // them, so the trace gets two refusals but a single observation.
    for (const char* llevado : {"", "key"}) m.tirar(llevado);
    m.segundos(0.5f);
    EXPECT_FALSE(m.puerta()->_abierta) << "no battery: the door stays bolted";
    ASSERT_EQ(deTipo("observe").size(), 1u);
    EXPECT_EQ(deTipo("observe")[0]["text"], "It will not move without power.");
    m.tirar("battery");
    EXPECT_TRUE(m.palanca()->bateriaColocada);
    EXPECT_FALSE(m.obj("battery")->activeSelf()) << "used up";
    EXPECT_TRUE(m.obj("installed")->activeSelf());
    EXPECT_FALSE(m.puerta()->_abierta) << "installing is not pulling";
    EXPECT_TRUE(m.palanca()->VisibleParaMano());
    // A second battery in hand now counts as a pull, and is kept.
    m.tirar("battery2");
    // The first battery was switched off when it was installed. This one stays active because the
    // lever already has its battery and does not take another.
    EXPECT_TRUE(m.obj("battery2")->activeSelf());
    EXPECT_TRUE(m.puerta()->_abierta);
    EXPECT_TRUE(m.palanca()->bajada);
    // These two waits bracket the delay: after 85 steps (1.7 s) the sound must not have begun, and
    // 5 steps later (1.8 s) it must have.
    m.segundos(1.7f);
    EXPECT_FALSE(m.get<eng::AudioSource>("door_sound")->isPlaying());
    m.segundos(0.1f);
    EXPECT_TRUE(m.get<eng::AudioSource>("door_sound")->isPlaying()) << "the door's own sound 1.75 s after the pull";
    EXPECT_FALSE(m.palanca()->VisibleParaMano());
    m.tirar();
    EXPECT_TRUE(m.puerta()->_abierta) << "a second pull does not close it again";
    // Five pulls leave four steps: bare hands, the key, the installed battery and the real pull.
    // The last pull, on a lowered lever, writes nothing.
    EXPECT_EQ(pasosPalanca(), (std::vector<std::string>{"refused", "refused", "battery", "pulled"}));
    bool tirada = false;
    for (auto& r : deTipo("animator")) tirada |= r["object"] == "Lever" && r["state"] == "Pull";
    EXPECT_TRUE(tirada);
}

TEST_F(PiezasPequenas, TheCassettePlaysUnderALoweredMixUntilItsRecordingEnds) {
    Piezas m;
    auto* casete = m.get<PZ_Casete>("tape");
    m.llevar("tape");
    casete->Interaccionar(A::Casete, true);
    EXPECT_FALSE(m.voz()->isPlaying()) << "a release plays nothing";
    casete->Interaccionar(A::Casete, false);
    EXPECT_TRUE(m.voz()->isPlaying());
    EXPECT_FLOAT_EQ(m.voz()->volume, 0.4f);
    EXPECT_FALSE(m.voz()->loop);
    EXPECT_FLOAT_EQ(m.mezcla(), -20.0f);
    float largo = m.voz()->clip->length();
    // Pressed again halfway: from the start, and the mix comes back only at the end of this play.
    m.segundos(largo / 2);
    // With a recording of 1 s, this second press comes at 0.5 s, so the first play would have
    // ended at 1.0 s and the second ends at 1.5 s.
    casete->Interaccionar(A::Casete, false);
    EXPECT_LT(m.voz()->time(), 0.05f);
    // Lands at 1.25 s in that example, past the first play's end but before the second's. A
    // restore left over from the first press would already have raised the mix here.
    m.segundos(largo * 0.75f);
    EXPECT_FLOAT_EQ(m.mezcla(), -20.0f) << "the first play's end was cancelled";
    m.segundos(largo * 0.3f);
    EXPECT_FLOAT_EQ(m.mezcla(), 0.0f);
    EXPECT_FALSE(m.voz()->isPlaying());
}

TEST_F(PiezasPequenas, DroppingAPlayingCassetteGivesTheMixBackAtOnce) {
    Piezas m;
    auto* casete = m.get<PZ_Casete>("tape");
    // Picked up through its own action, not with llevar(), so that the later drop undoes a real
    // pick-up.
    casete->Interaccionar(A::Recoger, false);
    casete->Interaccionar(A::Casete, false);
    ASSERT_TRUE(m.voz()->isPlaying());
    // No step runs between the drop and the checks, so the mix and the source must be restored
    // inside this call and not on a later update.
    casete->Interaccionar(A::Soltar, false);
    EXPECT_FLOAT_EQ(m.mezcla(), 0.0f);
    EXPECT_FALSE(m.voz()->isPlaying());
}

TEST_F(PiezasPequenas, ACassetteGoneWhilePlayingGivesTheMixBack) {
    Piezas m;
    m.get<PZ_Casete>("tape")->Interaccionar(A::Casete, false);
    ASSERT_FLOAT_EQ(m.mezcla(), -20.0f);
    m.w.Destroy(m.obj("tape"));
    // One step is 0.02 s, far less than the recording, so the mix can only have come back because
    // the cassette was destroyed, not because the play ended.
    m.pasos(1);
    EXPECT_FLOAT_EQ(m.mezcla(), 0.0f);
}

TEST_F(PiezasPequenas, ACassetteWithoutItsRecordingLeavesTheMixAlone) {
    Piezas m;
    m.get<PZ_Casete>("bad_tape")->Interaccionar(A::Casete, false);
    EXPECT_FALSE(m.voz()->isPlaying());
    EXPECT_FLOAT_EQ(m.mezcla(), 0.0f);
    bool error = false;
    // An error record with any text is enough; the check does not depend on the wording of the
    // message.
    for (auto& r : deTipo("log")) error |= r["level"] == "error";
    EXPECT_TRUE(error);
}

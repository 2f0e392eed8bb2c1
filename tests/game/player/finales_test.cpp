// The ending cut-scenes' steps: the escape's mute, shots and fading footsteps, and the end
// screens that lead to the after-ending scene 5 s later, unmuted.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "game/core/ES_EscenaCargando.h"
#include "game/player/FL_Final_Normal.h"
#include "support/DatosDePrueba.h"

namespace {
class Finales : public DatosDePrueba {
protected:
    // Gives a source with a 20 s clip of its own. That is longer than either test runs, so a sound
    // that has stopped was stopped by the game code and did not just reach its end.
    static eng::AudioSource* Fuente(eng::World& w, const char* n) {
        auto* s = w.CreateObject(n)->AddComponent<eng::AudioSource>();
        // Off, so that isPlaying() becomes true only through the step under test.
        s->playOnAwake = false;
        s->clip = eng::AudioClip::Create(n, std::vector<std::int16_t>(22050 * 20, 1), 1, 22050);
        return s;
    }
    // Runs frames of 1/60 s, and gives the seconds from t0 at which the loading screen began a
    // load (the after-ending scene: nothing else asks for one here).
    static double Carga(eng::World& w, ES_EscenaCargando* l, double t0, int frames) {
        for (int i = 0; i < frames; ++i) {
            w.Frame(1.0f / 60);
            // Checked after each frame, so the time returned is at most one frame late. If no load
            // begins, the -1 fails the comparison with 5 s.
            if (l->cargando) return w.time().time - t0;
        }
        return -1;
    }
};
}  // namespace

TEST_F(Finales, TheEscapeEnding) {
    eng::World w;
    w.LoadProject(TEST_CONTENT_DIR);
    auto* l = w.CreateObject("Loading")->AddComponent<ES_EscenaCargando>();
    auto* f = w.CreateObject("Ending")->AddComponent<FL_Final_Normal>();
    f->camara = w.CreateObject("Camera")->AddComponent<eng::Camera>();
    f->vidrioRompiendose = Fuente(w, "glass");
    f->corriendoConcreto = Fuente(w, "running");
    f->boomInstantaneo = Fuente(w, "boom");
    f->puerta = w.CreateObject("Door")->transform();
    f->enemigo = w.CreateObject("Enemy");
    f->ventanaSana = w.CreateObject("Window");
    f->ventanaRota = w.CreateObject("Broken Window");
    f->canvas = w.CreateObject("End Screen");
    // These three start hidden, while the whole window starts visible, so each change of state
    // below is the work of a step.
    for (auto* o : {f->enemigo.get(), f->ventanaRota.get(), f->canvas.get()}) o->SetActive(false);
    w.Frame(1.0f / 60);

    // The steps are called by hand in the order of the cut-scene. This one blacks out the view by
    // emptying the culling mask, so that the scene can be rearranged before CambiarToma shows it
    // again.
    f->Escapar();
    EXPECT_TRUE(f->vidrioRompiendose->isPlaying());
    // If the mixer had no such parameter, value_or(0) would give 0 and the check would fail.
    EXPECT_FLOAT_EQ(w.system<eng::AudioSystem>().mixer().GetFloat("MasterVolume").value_or(0), -60);
    EXPECT_EQ(f->camara->cullingMask, 0u);
    f->CambiarToma();
    EXPECT_EQ(f->camara->cullingMask, 1u) << "layer 0 visible again";
    glm::vec3 e = f->puerta->localEulerAngles();
    EXPECT_NEAR(e.x, 270, 1e-3f);
    EXPECT_NEAR(e.z, 23, 1e-3f);
    EXPECT_TRUE(f->enemigo->activeSelf());
    EXPECT_FALSE(f->ventanaSana->activeSelf());
    EXPECT_TRUE(f->ventanaRota->activeSelf());

    f->ReproducirCorriendoConcreto();
    // Each frame multiplies the volume by 1 - 0.5 / 60, about 0.9917, and 84 frames bring it to
    // about 0.495. The fade is therefore a curve that never quite reaches zero.
    for (int i = 0; i < 84; ++i) w.Frame(1.0f / 60);  // 1.4 s
    EXPECT_NEAR(f->corriendoConcreto->volume, std::pow(1 - 0.5f / 60, 84), 1e-3f);
    EXPECT_NEAR(f->corriendoConcreto->volume, 0.5f, 0.01f) << "it halves about every 1.4 s";

    const double t0 = w.time().time;
    // Called twice to show that the second call does not put the load off: it still comes 5 s
    // after t0.
    f->ActivarCanvas();
    f->ActivarCanvas();
    EXPECT_TRUE(f->canvas->activeSelf());
    EXPECT_TRUE(f->boomInstantaneo->isPlaying());
    // 330 frames are 5.5 s, half a second more than the wait.
    EXPECT_NEAR(Carga(w, l, t0, 330), 5.0, 0.02);
    EXPECT_FLOAT_EQ(w.system<eng::AudioSystem>().mixer().GetFloat("MasterVolume").value_or(-1), 0)
        << "back to the mixer file's level: the mute does not follow into the next scene";
}

TEST_F(Finales, TheEnemysEndingCutScene) {
    eng::World w;
    w.LoadProject(TEST_CONTENT_DIR);
    auto* l = w.CreateObject("Loading")->AddComponent<ES_EscenaCargando>();
    auto* c = w.CreateObject("Cut Scene")->AddComponent<CamaraEscenaMorir>();
    auto* enemigo = w.CreateObject("Enemy");
    auto* animator = enemigo->AddComponent<eng::Animator>();
    // A door's controller serves as well as the enemy's, because all that is checked is that layer
    // 0 enters the state "Open".
    animator->controller = w.assets().Load<eng::AnimatorController>("animators/test_door.json");
    c->animatorEnemigo = animator;
    c->audioFuente = Fuente(w, "scream");
    c->boom = Fuente(w, "boom");
    c->canvas = w.CreateObject("End Screen");
    c->canvas->SetActive(false);
    w.Frame(1.0f / 60);
    c->Mover_Enemigo();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    c->Activar_Audio();
    EXPECT_TRUE(c->audioFuente->isPlaying());
    // The wait is measured from Fin_Del_Juego, so the time has to be read just before it.
    const double t0 = w.time().time;
    c->Fin_Del_Juego();
    EXPECT_TRUE(c->canvas->activeSelf());
    EXPECT_TRUE(c->boom->isPlaying());
    EXPECT_NEAR(Carga(w, l, t0, 320), 5.0, 0.02);
}

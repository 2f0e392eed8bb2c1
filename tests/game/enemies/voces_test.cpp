// Voices and chase music: banks picked by name, the drop rules and the probability draw, the
// pending event, the follow-up line, the music's rise and fall, its versions, and two enemies
// reporting in one frame.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/enemies/EN_Voces.h"
#include "support/DatosDePrueba.h"

namespace {
using A = EN_Tipos::Accion;
using V = EN_Tipos::EventoEspecial;

// A mono clip of the given length: 2 s at 22050 Hz is 44100 samples. The name is what the tests
// look at later.
std::shared_ptr<eng::AudioClip> Clip(const std::string& nombre, float segundos = 2) {
    return eng::AudioClip::Create(nombre, std::vector<std::int16_t>(static_cast<size_t>(22050 * segundos), 1000), 1,
                                  22050);
}

// One clip per bank, named after the bank.
EN_Voces_Contenido Bancos() {
    EN_Voces_Contenido c;
    // Each bank gets one group holding one clip. Whatever is drawn inside a bank, the result is
    // the same, so the clip's name tells which bank was used.
    auto g = [](const std::string& n) { return std::vector<EN_Voces_Grupo>{{{Clip(n)}}}; };
    c.patrullar = g("patrullar");
    c.perseguir = g("perseguir");
    c.observar = g("observar");
    c.atacar = g("atacar");
    c.verDron = g("verDron");
    c.escucharMuñeco = g("escucharMuñeco");
    c.escucharTelefono = g("escucharTelefono");
    c.romperTelefono = g("romperTelefono");
    c.escucharCrujido = g("escucharCrujido");
    return c;
}

class Voces : public DatosDePrueba {
protected:
    // A complete scene that a test can build afresh for each case, so that no playing line,
    // pending event or music volume passes from one case to the next.
    struct Mundo {
        eng::World w;
        EN_Voces* voces = nullptr;
        eng::AudioSource* fuente = nullptr;
        EN_Enemigo* enemigo = nullptr;
        MS_MusicaPersecucion* musica = nullptr;
        eng::AudioSource* fuenteMusica = nullptr;
        Mundo() {
            w.LoadProject(TEST_CONTENT_DIR);
            auto* o = w.CreateObject("Voices");
            fuente = o->AddComponent<eng::AudioSource>();
            // Nothing may sound by itself at the start, or isPlaying would be true without any
            // line having been asked for.
            fuente->playOnAwake = false;
            voces = o->AddComponent<EN_Voces>();
            voces->audioEnemigo = fuente;
            voces->vocesEspañol = Bancos();
            // The follow-up line comes 4 to 6 s after the last one; the follow-up test counts on
            // these limits.
            voces->tiempoMinimo = 4;
            voces->tiempoMaximo = 6;
            enemigo = w.CreateObject("Enemy")->AddComponent<EN_Enemigo>();
            voces->enemigo = enemigo;
            auto* m = w.CreateObject("Chase Music");
            fuenteMusica = m->AddComponent<eng::AudioSource>();
            fuenteMusica->playOnAwake = false;
            musica = m->AddComponent<MS_MusicaPersecucion>();
            musica->audioSource = fuenteMusica;
            // Three versions, so moving on is visible in the index. At 30 s each they outlast
            // every run below.
            musica->versiones = {Clip("v0", 30), Clip("v1", 30), Clip("v2", 30)};
            voces->musicaPersecucion = musica;
            w.Frame(0.02f);
        }
        // Gives an empty name when no clip is set, which matches the rows of the bank table that
        // expect no line.
        std::string clip() const { return fuente->clip ? fuente->clip->name() : ""; }
    };
};

}  // namespace

TEST_F(Voces, BanksArePickedByName) {
    struct Caso {
        A accion;
        V evento;
        const char* banco;  // "" for no line
    };
    // With no pending event the action picks the bank; with one, the event wins whatever the
    // action is. Fired has no bank of its own, yet it still speaks the line of an event.
    const std::vector<Caso> casos = {
        {A::Patrullar, V::Nulo, "patrullar"},
        {A::Observar, V::Nulo, "observar"},
        {A::Perseguir, V::Nulo, "perseguir"},
        {A::Atacar, V::Nulo, "atacar"},
        {A::Fired, V::Nulo, ""},
        {A::Observar, V::VerDron, "verDron"},
        {A::Patrullar, V::EscucharMuñeco, "escucharMuñeco"},
        {A::Perseguir, V::EscucharTelefono, "escucharTelefono"},
        {A::Atacar, V::RomperTelefono, "romperTelefono"},
        {A::Fired, V::EscucharCrujido, "escucharCrujido"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.banco);
        Mundo m;
        m.voces->accion = caso.accion;
        m.voces->eventoEspecial = caso.evento;
        // Forced and at 100, so neither a busy source nor the draw can decide the outcome, only
        // the choice of bank.
        m.voces->ReproducirVoz(true, 100);
        EXPECT_EQ(m.clip(), caso.banco);
        EXPECT_EQ(m.fuente->isPlaying(), *caso.banco != 0);
        EXPECT_EQ(m.voces->eventoEspecial, V::Nulo) << "the pending event is spoken once";
        // The third enemy's channel: its action numbers 0 to 3 name the same banks.
        m.fuente->Stop();
        // Without this the second half could pass on the clip that the first call left in the
        // source.
        m.fuente->clip = nullptr;
        m.voces->accionHK = static_cast<int>(caso.accion);
        m.voces->eventoEspecialHK = caso.evento;
        m.voces->ReproducirVozHK(true, 100);
        EXPECT_EQ(m.clip(), caso.banco);
        EXPECT_EQ(m.voces->eventoEspecialHK, V::Nulo);
    }
}

TEST_F(Voces, DropRules) {
    struct Caso {
        const char* nombre;
        std::function<void(Mundo&)> antes;
        bool forzada;
        float probabilidad;
        bool suena;
    };
    // Leaves the source busy with a line from another bank, so the line asked for afterwards can
    // be told from the one already playing.
    auto hablando = [](Mundo& m) {
        m.voces->accion = A::Observar;
        m.voces->ReproducirVoz(true, 100);
    };
    // Forcing gets past a busy source only. The last two rows show that a knocked out enemy and a
    // probability of 0 still silence a forced line.
    const std::vector<Caso> casos = {
        {"unforced, the source silent", [](Mundo&) {}, false, 100, true},
        {"unforced while a line plays: dropped", hablando, false, 100, false},
        {"forced while a line plays: over it", hablando, true, 100, true},
        {"the main enemy knocked out: silent even when forced", [](Mundo& m) { m.enemigo->_neutralizado = true; }, true,
         100, false},
        {"probability 0: never", [](Mundo&) {}, true, 0, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Mundo m;
        // Runs before the action is set, because the helper that starts a line changes the action
        // itself.
        caso.antes(m);
        m.voces->accion = A::Perseguir;
        m.voces->ReproducirVoz(caso.forzada, caso.probabilidad);
        // Both halves are needed: in the dropped case the source is still playing, but with the
        // earlier line.
        EXPECT_EQ(m.clip() == "perseguir" && m.fuente->isPlaying(), caso.suena);
    }
}

TEST_F(Voces, TheProbabilityDraw) {
    Mundo m;
    // A fixed seed makes the draws the same on every run, so the share below cannot fail now and
    // then.
    m.w.Seed(7);
    int veces = 0;
    const int n = 3000;
    for (int i = 0; i < n; ++i) {
        // An unforced line is dropped while another plays, so the source is silenced each turn;
        // otherwise the count would fall below the real share. The emptied clip then shows whether
        // this turn spoke.
        m.fuente->Stop();
        m.fuente->clip = nullptr;
        m.voces->ReproducirVoz(false, 30);
        if (m.fuente->clip) ++veces;
    }
    // The tolerance accepts 810 to 990 lines out of 3000, over three standard deviations (about 25
    // lines each) to either side.
    EXPECT_NEAR(static_cast<double>(veces) / n, 0.30, 0.03) << "30 gives 30 %";

    // Clears the records so that an error found below can only come from the call with 150.
    trazas.clear();
    m.fuente->Stop();
    m.voces->ReproducirVoz(false, 150);
    EXPECT_TRUE(m.fuente->isPlaying()) << "above 100 still plays";
    bool error = false;
    for (auto& l : deTipo("log")) error |= l["level"] == "error";
    EXPECT_TRUE(error) << "and names the fault";
}

TEST_F(Voces, EachLineSchedulesAFollowUpThatCancelsThePreviousOne) {
    Mundo m;
    m.voces->ReproducirVoz(true, 100);
    EXPECT_TRUE(m.voces->IsInvoking("SiguienteVoz"));
    m.voces->ReproducirVoz(true, 100);
    // One pending follow-up: 4 to 6 s after the last line, another line of the current action.
    m.fuente->Stop();
    // Changing the action now proves that the follow-up uses the action current when it sounds,
    // not the one in force when it was scheduled.
    m.voces->accion = A::Observar;
    int lineas = 0;
    // The follow-up sounds after 4 s at the earliest and its own successor at least 4 s later, so
    // 8 s has room for one. A first follow-up left uncancelled would make it two.
    for (int i = 0; i < 400; ++i) {  // 8 s
        m.w.Frame(0.02f);
        if (m.fuente->isPlaying() && m.clip() == "observar") {
            ++lineas;
            // Stopped at once, so the same line is not counted again in the next frame.
            m.fuente->Stop();
        }
    }
    EXPECT_EQ(lineas, 1);
}

TEST_F(Voces, ChaseMusicRisesQuicklyAndFadesSlowly) {
    Mundo m;
    m.voces->MusicaPersecucion(true);
    EXPECT_EQ(m.musica->indiceVersion, 1) << "the first start plays the next version";
    EXPECT_TRUE(m.fuenteMusica->isPlaying());
    for (int i = 0; i < 50; ++i) {  // 1 s at rate 3: 1 - 0.94^50 of the way
        m.voces->MusicaPersecucion(true);
        m.w.Frame(0.02f);
    }
    // Each frame closes 3 * 0.02 = 6 % of the gap to 0.2, leaving 0.94 of it. After 50 frames the
    // volume is about 0.191.
    EXPECT_NEAR(m.musica->volumen, 0.2f * (1 - std::pow(0.94f, 50)), 1e-3f);
    EXPECT_FLOAT_EQ(m.fuenteMusica->volume, m.musica->volumen) << "the player applies it every frame";
    float arriba = m.musica->volumen;
    for (int i = 0; i < 50; ++i) {  // 1 s at rate 0.5
        m.voces->MusicaPersecucion(false);
        m.w.Frame(0.02f);
    }
    // Falling, each frame keeps 1 - 0.5 * 0.02 = 0.99 of the volume, so about 0.191 becomes about
    // 0.116. That is still above 0.1, which the next check relies on.
    EXPECT_NEAR(m.musica->volumen, arriba * std::pow(0.99f, 50), 1e-3f);

    // Still audible: turning it on keeps the version.
    m.voces->MusicaPersecucion(true);
    EXPECT_EQ(m.musica->indiceVersion, 1);
    // Faded to 0.1 or less: the next version.
    m.voces->MusicaPersecucion(false);
    // Waits on the volume of the source itself, the one that is heard, until it has reached the
    // limit.
    while (m.fuenteMusica->volume > 0.1f) {
        m.voces->MusicaPersecucion(false);
        m.w.Frame(0.02f);
    }
    m.voces->MusicaPersecucion(true);
    EXPECT_EQ(m.musica->indiceVersion, 2);
}

TEST_F(Voces, TwoEnemiesReportingInOneFrameDoNotFlipTheMusic) {
    // Both orders are tried, because a plain last report wins would pass in one of them and fail
    // in the other.
    for (bool vistoPrimero : {true, false}) {
        SCOPED_TRACE(vistoPrimero ? "the seeing enemy first" : "the seeing enemy last");
        Mundo m;
        for (int i = 0; i < 40; ++i) {
            m.voces->MusicaPersecucion(vistoPrimero);
            m.voces->MusicaPersecucion(!vistoPrimero);
            m.w.Frame(0.02f);
        }
        EXPECT_TRUE(m.voces->_musicaActivada);
        // The music starts from a low volume, where switching off and on again would move to
        // another version; an index still at 1 shows that it never flipped.
        EXPECT_EQ(m.musica->indiceVersion, 1) << "one start, one version";
        // 40 frames of pure rising reach about 0.183, so 0.15 leaves some room while still ruling
        // out a volume that stays low.
        EXPECT_GT(m.musica->volumen, 0.15f) << "it rises";
    }
}

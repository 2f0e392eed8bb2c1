// The enemies' voice lines, spoken through one sound source, and the chase music.
//
// The main and the third enemy each have their own pair of fields here (the current action and a
// pending special event) and their own play operation; the second enemy only switches the source
// off and on. A line comes from the bank of the pending event, or of the action when there is
// none; banks are looked up by name, never by the position of an enum value (the record's order
// differs from the action's). Each line played schedules a follow-up line after a random delay.
//
// The chase music rises toward 0.2 while an enemy sees the player and fades to silence when no
// enemy does. Every enemy reports every frame; within one frame any report of a seen player
// wins, so two enemies cannot switch the music on and off (and skip versions) in one frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "game/enemies/EN_Tipos.h"

class EN_Enemigo;
class EN_EnemigoHK;

struct EN_Voces_Grupo {
    std::vector<std::shared_ptr<eng::AudioClip>> audios;  // alternatives of one line
};

struct EN_Voces_Contenido {
    std::vector<EN_Voces_Grupo> patrullar, perseguir, observar, atacar, verDron, escucharMuñeco, escucharTelefono,
        romperTelefono, escucharCrujido;
};

// The chase-music player: applies its volume every frame; started while quiet it moves to the
// next recorded version.
class MS_MusicaPersecucion : public eng::Component {
public:
    static constexpr float kSilencio = 0.1f;  // above this volume a start keeps the version

    eng::Ref<eng::AudioSource> audioSource;
    std::vector<std::shared_ptr<eng::AudioClip>> versiones;
    int indiceVersion = 0;
    float volumen = 0;

    void CambiarDeAudio();
    void Reproducir();
    void Detener();

private:
    void Update() override;
};

class EN_Voces : public eng::Component {
public:
    using Accion = EN_Tipos::Accion;
    using EventoEspecial = EN_Tipos::EventoEspecial;

    static constexpr float kVolumenPersecucion = 0.2f;
    static constexpr float kSubida = 3.0f;  // per second, toward kVolumenPersecucion
    static constexpr float kBajada = 0.5f;  // per second, toward 0
    // Delayed-call names of the follow-up lines.
    static constexpr const char* kSiguienteVoz = "SiguienteVoz";
    static constexpr const char* kSiguienteVozHK = "SiguienteVozHK";

    eng::Ref<EN_Enemigo> enemigo;
    eng::Ref<EN_EnemigoHK> enemigoHK;
    eng::Ref<eng::AudioSource> audioEnemigo;
    // The third enemy's own source, where the scene gives one: it mutes and speaks through it, so
    // its sleep does not silence the main enemy's lines. Absent: the one source serves both.
    eng::Ref<eng::AudioSource> audioEnemigoHK;
    float tiempoMinimo = 0, tiempoMaximo = 0;  // seconds: the follow-up delay range
    EN_Voces_Contenido vocesEspañol;
    eng::Ref<MS_MusicaPersecucion> musicaPersecucion;
    bool _musicaActivada = false;
    Accion accion = Accion::Patrullar;
    int accionHK = 0;  // the third enemy's action: 0 patrol, 1 alert, 2 chase, 3 attack
    EventoEspecial eventoEspecial = EventoEspecial::Nulo;
    EventoEspecial eventoEspecialHK = EventoEspecial::Nulo;

    // probabilidad in percent: a line plays when a draw from 1 to 100 is at most it.
    void ReproducirVoz(bool forzarVoz, float probabilidad);
    void ReproducirVozHK(bool forzarVoz, float probabilidad);
    void MusicaPersecucion(bool activado);
    void Invokar_ReproducirVoz();
    void Invokar_ReproducirVozHK();
    void Actualizar_Accion(Accion a) { accion = a; }
    void Actualizar_AccionHK(int a) { accionHK = a; }
    void Actualizar_EventoEspecial(EventoEspecial e) { eventoEspecial = e; }
    void Actualizar_EventoEspecialHK(EventoEspecial e) { eventoEspecialHK = e; }
    const EN_Voces_Contenido& ObtenerVoces() const { return vocesEspañol; }
    // The follow-up lines: an unforced line of the current action or event.
    void SiguienteVoz() { ReproducirVoz(false, 100); }
    void SiguienteVozHK() { ReproducirVozHK(false, 100); }

    // The bank of an event, or of an action when the event is Nulo (none for Fired).
    const std::vector<EN_Voces_Grupo>* Banco(Accion a, EventoEspecial e) const;
    // The source the third enemy's lines play through and that it switches off and on.
    eng::AudioSource* FuenteHK() const { return audioEnemigoHK ? audioEnemigoHK.get() : audioEnemigo.get(); }

private:
    void Update() override;
    void LateUpdate() override;
    MS_MusicaPersecucion* musica() const;
    // The shared steps of both play operations; false when the line was dropped.
    bool reproducir(eng::AudioSource* fuente, bool forzarVoz, float probabilidad, bool neutralizado,
                    const std::vector<EN_Voces_Grupo>* banco, const char* quien, const char* siguiente);

    long long marcoMusica_ = -1;  // the frame of the reports gathered below
    bool musicaAlComenzarMarco_ = false;
    bool algunaVistaEnMarco_ = false;
    bool musicaTrazada_ = false;
};

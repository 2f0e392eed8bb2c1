// The first chapter's phones: the mobile, held, calls the landline; the landline rings and, a
// second later, the main enemy (unless it is chasing the player) hears it and comes; an enemy that
// reaches the ringing phone smashes it, which sends the main enemy back to its patrol. Dropping the
// mobile ends the call. A smashed phone never rings again.
#pragma once

#include "engine/audio/AudioSource.h"
#include "game/enemies/EN_ObjetoEnemigo.h"
#include "game/interaction/IT_Recogible.h"

class EN_Enemigo;
class PZ_1_Telefono;

class PZ_1_Celular : public IT_Recogible {
public:
    eng::Ref<PZ_1_Telefono> telefono;
    bool Llamo = false;  // the landline has been smashed: no more calls

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void Llamar();
    void CancelarLlamada();
    void Recoger(const std::string& objetoBrazo) override;

protected:
    void Start() override;
};

class PZ_1_Telefono : public EN_ObjetoEnemigo {
public:
    static constexpr float kEsperaRuido = 1.0f;     // from the first ring to the enemy hearing it
    static constexpr float kEsperaRomper = 0.4f;    // from the strike to the smash
    static constexpr float kParticulas = 3.0f;      // seconds the smash particles show
    static constexpr float kProbabilidadVoz = 100;  // percent

    eng::Ref<eng::SceneObject> telefonoSano, telefonoRoto, particulasExplosion, scriptObservar;
    eng::Ref<EN_Enemigo> enemigo;
    eng::Ref<PZ_1_Celular> celular;
    eng::Ref<eng::AudioSource> audioLlamada, audioDestruirTelefono;
    eng::Ref<eng::Transform> puntoNavMesh;
    bool sonando = false;

    void Llamar();
    void Romper();
    void CancelarLlamada() { sonando = false; }
    void Interaccionar() override;
    eng::Routine C_Llamar();
    eng::Routine C_Romper();

private:
    void Awake() override { Disponible(false); }
    void trazar(const char* paso) const;

    eng::RoutineHandle llamada_, rotura_;
};

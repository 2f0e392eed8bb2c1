// The third enemy: the shared controller core speaking through the voices' channel of this enemy,
// with no bear traps; while it sleeps (Sleeping) no state, target or movement changes. It is
// respawned after a knock-out through its own EN_Recorrido (recorrido2).
//
// The sleep: armed (SleepActive), it falls asleep when it stands exactly on sleepPoint (1 s later
// it lies at bedPoint, blind, silent and still); the falling vase (UppWakeUp) puts it back on
// sleepPoint with its sight on and patrolling 0.1 s later, and arms the sleep again 2 s after; a
// shot (UppWakeUpCalm) wakes it into its knock-out. Noises never reach it: only its own sight
// calls Ruido.
#pragma once

#include "game/enemies/EN_EnemigoBase.h"

class EN_VisionHK;
class Haldrek_Ragdoll;

class EN_EnemigoHK : public EN_EnemigoBase {
public:
    static constexpr float kVozAlerta = 30, kVozPatrulla = 50, kVozPersecucion = 100;  // percent
    static constexpr int kAccionSleep = 3;              // the animator integer of the sleep; Fired is 4
    static constexpr float kReanudacionCaptura = 2.0f;  // seconds from a catch's end to the patrol
    static constexpr float kEsperaDespertarCalmado = 2.0f;
    static constexpr float kEsperaDormirse = 1.0f;        // from standing on the point to lying in bed
    static constexpr float kReanudarAlDespertar = 0.1f;   // from the vase to the patrol
    static constexpr float kRearmarSueno = 2.0f;          // from the vase to the sleep armed again
    static constexpr float kReanudarFinDelSueno = 1.0f;   // EndSleeping's resumption
    static constexpr float kSeguridadPuertaExtra = 1.5f;  // its door safety net's wait beyond the alert
    static constexpr float kSobreElPunto = 1e-10f;        // squared metres: standing exactly on sleepPoint

    eng::Ref<Haldrek_Ragdoll> ragdoll;
    eng::Ref<EN_VisionHK> vision;
    eng::Ref<EN_Recorrido> recorrido2;
    float OnStartGame = 0;  // seconds after the first frame at which the patrol starts
    eng::Ref<eng::Transform> sleepPoint, bedPoint;
    bool SleepActive = false;
    bool Sleeping = false;
    float _percentSpawn = 0;  // the main enemy's trap chance, declared alike; this enemy has no trap to drop

    EN_VisionBase* Vista() const override;
    EN_RagdollBase* Cuerpo() const override;
    void InicializarEnemigo() override;
    void AtacarKillOther();
    // Woken by the falling vase (only while asleep and not knocked out: the vase tests it).
    void UppWakeUp() { StartRoutine(GoingUpp()); }
    // Woken by a shot: it stops sleeping; the knock-out brings it back through its respawn.
    void UppWakeUpCalm() { StartRoutine(GoingUppCalm()); }
    // Falls asleep (the per-frame sleep test).
    void slgoi() { StartRoutine(GoingSleep()); }
    // Asleep or awake at once (bound in the scene).
    void StartSleeping();
    void EndSleeping();
    eng::Routine GoingSleep();
    eng::Routine GoingUpp();
    eng::Routine GoingUppCalm();
    // A scene's call gives the action as a number of this enemy's own order, in which Sleep (4)
    // comes before Fired (5).
    void ReproducirAnimacionDeEscena(int accion);

protected:
    void AlCambiarEstado(Estado estado, EventoEspecial evento, bool sinVoz) override;
    void AlOirEnPersecucion(EventoEspecial evento) override;
    bool Dormido() const override { return Sleeping; }
    int EnteroDeAccion(Accion accion) const override;
    void AvisarAlJugador() override;
    void VozAlCapturar() override;
    void VozSinCaptura() override;
    void VozAlMover() override;
    void PedirReaparicion() override;
    float EsperaReanudacion() const override { return kReanudacionCaptura; }
    bool AgenteAlMover() const override { return true; }
    float EsperaSeguridadPuerta() const override {
        return tiempo_Abrir_Puertas() + tiempo_Alerta() + kSeguridadPuertaExtra;
    }
    bool SeguridadLiberaPuerta() const override { return false; }
    eng::AudioSource* FuenteDeVoz() const override;
    void DespuesDeComprobar() override;

private:
    void trazarSueno(const char* cambio) const;
};

// The second enemy: the shared controller core without voice lines or bear traps. 1.5 s after its
// first frame it announces (EventEasy) that it does not take part unless the preference that sets
// it loose is on and the difficulty level is 2 or higher.
#pragma once

#include "game/enemies/EN_EnemigoBase.h"

class EN_VisionIlv;
class ILV_Ragdoll;

class EN_EnemigoIlv : public EN_EnemigoBase {
public:
    static constexpr float kRetrasoNivel = 1.5f;  // seconds after the first frame

    eng::Ref<ILV_Ragdoll> ragdoll;
    eng::Ref<EN_VisionIlv> visionIlv;
    int Unchained = 0;  // the stored second-enemy-loose value (0 = not loose)
    eng::Event EventEasy;
    eng::Event EventEnable;

    EN_EnemigoIlv();
    EN_VisionBase* Vista() const override;
    EN_RagdollBase* Cuerpo() const override;
    // The after-catch sequence without a catch (the fear meter's kill).
    void AtacarKilled() { AtacarSinCaptura(); }
    void InicializarEnemigo() override;
    void SyncronizeLevels() override;
    // The first-frame start-up again (bound in the scene).
    void updInfoIlvella();

protected:
    float TiempoNeutralizacionNormal() const override { return 45; }
    bool MarcaLaPuerta() const override { return false; }
    void AvisarAlJugador() override;
    void PedirReaparicion() override;
};

// The fifth chapter's shotgun and its cartridges. The shotgun is a pickable item that holds up to
// two cartridges, loaded one by one while it is held; a shot spends one and casts a ray from the
// player's camera: an enemy's bone knocks that enemy out and throws the bone back, a chain is told
// it was shot, a window breaks. PZ_5_LanzarHueso sits on the main enemy's bones.
#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Graphic.h"
#include "game/enemies/EN_Hueso.h"
#include "game/interaction/IT_Recogible.h"

class EN_Ragdoll;
class ILV_Ragdoll;
class Haldrek_Ragdoll;

class PZ_5_Arma : public IT_Recogible {
public:
    static constexpr int kCapacidad = 2;  // what the cartridges load at most
    static constexpr float kAlcance = 100.0f, kFuerza = 3.0f, kVolumenDisparo = 0.34f;
    // The bone tags of the second and third enemy (the main enemy's is the table's), and the arm's
    // gesture.
    static inline const std::string kTagHuesoIlv = "BoneIlv", kTagHuesoHK = "BoneHK";
    static inline const std::string kGestoDisparo = "Shoot";

    bool Cargada = false;  // while set, cartridges are refused
    int patrons = 0;       // cartridges loaded
    eng::Ref<eng::Transform> camaraJugador;
    eng::Ref<EN_Ragdoll> enemigoRagdoll;
    eng::Ref<ILV_Ragdoll> enemigoRagdollA;
    eng::Ref<Haldrek_Ragdoll> haldrekRagdoll;
    eng::Ref<eng::AudioSource> audioSource;
    eng::Ref<eng::Image> Pat1, Pat2;  // the cartridge icons

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void Recoger(const std::string& objetoBrazo) override;
    void Soltar(TipoDeCaida caida) override;
    void Disparar();

private:
    void OnEnable() override { VisibleParaMano(true); }
    void Update() override;
    void iconos(bool on);
};

// A cartridge pickup: loaded into the held shotgun at a touch of the hand.
class Patrik : public IT_Interactivo {
public:
    static constexpr float kVolumen = 0.3f;

    eng::Ref<PZ_5_Arma> arma;
    std::string observacion = "I need something to load this into.";  // refused
    std::string obs = "The shotgun is fully loaded.";                 // the magazine is full

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;

private:
    void Update() override { VisibleParaMano(true); }
};

// The main enemy's bones: the same knock-back as the third enemy's, found enemy and all.
class PZ_5_LanzarHueso : public tovEblanskayaKost {};

// Creaking floors: the zones are on only for the harder difficulty choices, and each entry of the
// player creaks and, half a second later, makes the enemies hear it.
#pragma once

#include "engine/core/Component.h"

class EN_Enemigo;
class EN_EnemigoIlv;

class ZC_ZonasDeCrujido : public eng::Component {
public:
    eng::Ref<eng::SceneObject> zonas;

private:
    void Start() override;
};

class CrackingFloors : public eng::Component {
public:
    static constexpr float kVolumen = 0.175f;
    static constexpr float kEsperaAlerta = 0.5f;  // seconds from the creak to the enemies hearing it

    eng::Ref<EN_EnemigoIlv> enemigoIlv;
    eng::Ref<EN_Enemigo> enemigo;

    void AlertarAlEnemigo();
    void OnTriggerEnter(eng::Collider* otro) override;

private:
    void Awake() override;
};

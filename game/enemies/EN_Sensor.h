// The enemies' sensors: each keeps its enemy's positional sound component (audioHD) switched on.
// EN_Sensor, EN_SensorIlv and EN_SensorHK differ only in the controller they watch.
#pragma once

#include "engine/core/Component.h"

class EN_EnemigoBase;
class EN_Enemigo;
class EN_EnemigoIlv;
class EN_EnemigoHK;
class DR_Dron;

class EN_SensorBase : public eng::Component {
public:
    float distanciaMinima = 0;  // read by nothing
    virtual EN_EnemigoBase* Controlador() const = 0;

private:
    void Update() override;
};

class EN_Sensor : public EN_SensorBase {
public:
    eng::Ref<EN_Enemigo> enemigo;
    EN_EnemigoBase* Controlador() const override;
};

class EN_SensorIlv : public EN_SensorBase {
public:
    eng::Ref<EN_EnemigoIlv> enemigo;
    eng::Ref<DR_Dron> dron;  // read by nothing
    EN_EnemigoBase* Controlador() const override;
};

class EN_SensorHK : public EN_SensorBase {
public:
    eng::Ref<EN_EnemigoHK> enemigo;
    EN_EnemigoBase* Controlador() const override;
};

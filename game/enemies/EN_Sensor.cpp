/*
 * Switches an enemy's audioHD back on whenever it is found disabled; the base does the work and
 * each copy supplies its controller.
 */
#include "game/enemies/EN_Sensor.h"

#include "game/core/ST_AudioHD.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/enemies/EN_EnemigoHK.h"
#include "game/enemies/EN_EnemigoIlv.h"
#include "game/interaction/DR_Dron.h"

// Runs every frame, so disabling audioHD elsewhere lasts only until the next Update here. Without
// a controller or a sound component nothing happens.
void EN_SensorBase::Update() {
    if (EN_EnemigoBase* c = Controlador(); c && c->audioHD && !c->audioHD->enabled()) c->audioHD->setEnabled(true);
}

EN_EnemigoBase* EN_Sensor::Controlador() const { return enemigo.get(); }
EN_EnemigoBase* EN_SensorIlv::Controlador() const { return enemigo.get(); }
EN_EnemigoBase* EN_SensorHK::Controlador() const { return enemigo.get(); }

ENG_REGISTER(EN_SensorBase) { r.field("distanciaMinima", &EN_SensorBase::distanciaMinima); }
ENG_REGISTER(EN_Sensor) {
    r.base<EN_SensorBase>();
    r.field("enemigo", &EN_Sensor::enemigo);
}
ENG_REGISTER(EN_SensorIlv) {
    r.base<EN_SensorBase>();
    r.field("enemigo", &EN_SensorIlv::enemigo);
    r.field("dron", &EN_SensorIlv::dron);
}
ENG_REGISTER(EN_SensorHK) {
    r.base<EN_SensorBase>();
    r.field("enemigo", &EN_SensorHK::enemigo);
}

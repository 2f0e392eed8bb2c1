#include "game/enemies/vasNoiser.h"

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/ES_Tags.h"
#include "game/core/ST_Audio.h"
#include "game/core/Sonidos.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/enemies/EN_EnemigoHK.h"
#include "game/enemies/EN_EnemigoIlv.h"
#include "game/interaction/RuidoEnemigos.h"

void vasNoiser::Start() {
    if (!enemy) enemy = world().FindObjectOfType<EN_Enemigo>();
    if (!enemyIlv) enemyIlv = world().FindObjectOfType<EN_EnemigoIlv>();
    if (!haldrek) haldrek = world().FindObjectOfType<EN_EnemigoHK>();
    if (!rigi) rigi = GetComponent<eng::Rigidbody>();
    posstartVase = transform()->position();
    rotstartVase = transform()->rotation();
}

void vasNoiser::OnTriggerEnter(eng::Collider* otro) {
    if (!otro || !otro->object()->CompareTag(ES_Tags::Suelo)) return;
    if (noNoised) {
        const glm::vec3 aqui = transform()->position();
        if (auto* sonidos = Sonidos::sonidos.get()) ST_Audio::EnPosicionGlobal(sonidos->VasDrop, aqui, kVolumen);
        // An enemy taken out of the level (or absent) hears nothing.
        bool despierta = haldrek && haldrek->Sleeping && !haldrek->_neutralizado;
        eng::Trace::Record("vase", {{"change", "fell"}, {"wakes", despierta}});
        if (despierta) haldrek->UppWakeUp();
        RuidoEnemigos(enemy.get(), enemyIlv.get(), aqui, EN_Tipos::EventoEspecial::Nulo);
        noNoised = false;
    }
    StartRoutine(waitBack());
}

eng::Routine vasNoiser::waitBack() { return volver(kEsperaVuelta); }
eng::Routine vasNoiser::waitBackFast() { return volver(0); }

eng::Routine vasNoiser::volver(float espera) {
    if (espera > 0) co_await eng::WaitSeconds(espera);
    if (rigi) {
        rigi->isKinematic = true;
        rigi->useGravity = false;
    }
    transform()->SetPositionAndRotation(posstartVase, rotstartVase);
    co_await eng::WaitSeconds(kEsperaSoltar);
    if (rigi) {
        rigi->isKinematic = false;
        rigi->useGravity = true;
    }
    noNoised = true;
    eng::Trace::Record("vase", {{"change", "back"}});
}

ENG_REGISTER(vasNoiser) {
    r.field("enemy", &vasNoiser::enemy);
    r.field("enemyIlv", &vasNoiser::enemyIlv);
    r.field("haldrek", &vasNoiser::haldrek);
    r.field("rigi", &vasNoiser::rigi);
    r.field("posstartVase", &vasNoiser::posstartVase);
    r.field("rotstartVase", &vasNoiser::rotstartVase);
    r.field("noNoised", &vasNoiser::noNoised);
    r.method("waitBack", &vasNoiser::waitBack);
    r.method("waitBackFast", &vasNoiser::waitBackFast);
}

/*
 * Turns floor contacts of props into noises that enemies hear. The base class stores the starting
 * pose, raises the noise and runs the put-back routine, while the two derived classes decide in
 * OnTriggerEnter when to use them. The flag noNoised links the parts: a noise clears it and the
 * put-back sets it again.
 */
#include "game/enemies/vasNoiser.h"

#include "engine/audio/AudioSource.h"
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

eng::SceneObject* ConEtiqueta(const eng::Collider* otro, const std::string& tag) {
    return otro && otro->object() && otro->object()->CompareTag(tag) ? otro->object() : nullptr;
}

void RegistrarRuido(const eng::Component& fuente, glm::vec3 p, const char* tipo) {
    if (eng::Trace::Enabled())
        eng::Trace::Record("noise_made", {{"object", fuente.object()->path()},
                                          {"component", fuente.typeName()},
                                          {"kind", tipo},
                                          {"position", {p.x, p.y, p.z}}});
}

void PropNoiser::Start() {
    if (!enemy) enemy = world().FindObjectOfType<EN_Enemigo>();
    if (!enemyIlv) enemyIlv = world().FindObjectOfType<EN_EnemigoIlv>();
    if (!haldrek) haldrek = world().FindObjectOfType<EN_EnemigoHK>();
    if (!rigi) rigi = GetComponent<eng::Rigidbody>();
    // The pose at Start is the one each put-back returns to.
    posstartVase = transform()->position();
    rotstartVase = transform()->rotation();
}

void PropNoiser::HacerRuido() {
    const glm::vec3 aqui = transform()->position();
    RegistrarRuido(*this, aqui, Nombre(EN_Tipos::EventoEspecial::Nulo));
    // An enemy taken out of the level (or absent) hears nothing.
    RuidoEnemigos(enemy.get(), enemyIlv.get(), aqui, EN_Tipos::EventoEspecial::Nulo);
}

void PropNoiser::Suelto(bool suelto) {
    if (!rigi) return;
    rigi->isKinematic = !suelto;
    rigi->useGravity = suelto;
}

eng::Routine PropNoiser::waitBack() { return volver(kEsperaVuelta); }
eng::Routine PropNoiser::waitBackFast() { return volver(0); }

eng::Routine PropNoiser::volver(float espera) {
    if (espera > 0) co_await eng::WaitSeconds(espera);
    // Held still before the move, so that physics does not carry the fall on from the restored
    // pose. The flag is set again only after the release, so contacts during the hold make no
    // noise.
    Suelto(false);
    transform()->SetPositionAndRotation(posstartVase, rotstartVase);
    co_await eng::WaitSeconds(kEsperaSoltar);
    Suelto(true);
    noNoised = true;
    Devuelto();
}

void vasNoiser::OnTriggerEnter(eng::Collider* otro) {
    if (!ConEtiqueta(otro, ES_Tags::Suelo)) return;
    if (noNoised) {
        if (auto* sonidos = Sonidos::sonidos.get())
            ST_Audio::EnPosicionGlobal(sonidos->VasDrop, transform()->position(), kVolumen);
        // Decided before the wake-up call, so that the trace tells the state at the moment of the
        // fall.
        bool despierta = haldrek && haldrek->Sleeping && !haldrek->_neutralizado;
        eng::Trace::Record("vase", {{"change", "fell"}, {"wakes", despierta}});
        if (despierta) haldrek->UppWakeUp();
        HacerRuido();
        noNoised = false;
    }
    // Outside the check, so each contact starts its own put-back: contacts at 0 s and 0.5 s return
    // the vase at 3 s and again at 3.5 s.
    StartRoutine(waitBack());
}

void vasNoiser::Devuelto() { eng::Trace::Record("vase", {{"change", "back"}}); }

void droppingNoiser::OnTriggerEnter(eng::Collider* otro) {
    if (ConEtiqueta(otro, ES_Tags::Suelo)) {
        if (!noNoised) return;
        if (audioSource && audioClip) audioSource->PlayOneShot(audioClip);
        HacerRuido();
        // Nothing in this class starts a put-back, so the flag stays cleared and later floor
        // contacts are silent unless waitBack or waitBackFast is run from elsewhere.
        noNoised = false;
    } else if (ConEtiqueta(otro, ES_Tags::Jugador)) {
        Suelto(true);
    }
}

ENG_REGISTER(PropNoiser) {
    r.field("enemy", &PropNoiser::enemy);
    r.field("enemyIlv", &PropNoiser::enemyIlv);
    r.field("haldrek", &PropNoiser::haldrek);
    r.field("rigi", &PropNoiser::rigi);
    r.field("posstartVase", &PropNoiser::posstartVase);
    r.field("rotstartVase", &PropNoiser::rotstartVase);
    r.field("noNoised", &PropNoiser::noNoised);
    r.method("waitBack", &PropNoiser::waitBack);
    r.method("waitBackFast", &PropNoiser::waitBackFast);
}

ENG_REGISTER(vasNoiser) { r.base<PropNoiser>(); }

ENG_REGISTER(droppingNoiser) {
    r.base<PropNoiser>();
    r.field("audioSource", &droppingNoiser::audioSource);
    r.field("audioClip", &droppingNoiser::audioClip);
}

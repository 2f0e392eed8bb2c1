/*
 * A touch goes through Tocar, which either refuses with an observation or starts the Vibrar
 * routine. Vibrar plays the gesture, the voice and the shake in turn, then counts the touch and
 * calls Lanzar on the last one. Lanzar hands the mirror to physics and raises the flag shared by
 * all mirrors; a delayed call later freezes it where it lies.
 */
#include "game/puzzles/PZ_2_Espejo.h"

#include "engine/core/World.h"
#include "game/core/ES_Utilidades.h"
#include "game/interaction/IT_Cartera.h"
#include "game/player/JG_Brazo.h"
#include "game/player/JG_Jugador.h"
#include "game/puzzles/PZ_Capitulo.h"
#include "game/ui/UI_Canvas.h"

bool PZ_2_Espejo::_primerEspejoTirado = false;

namespace {
constexpr int kSinEjeX = 1;
}

void PZ_2_Espejo::Awake() {
    IT_Interactivo::Awake();
    bool algunoCaido = false;
    // The static flag outlives a scene, so it is checked against the mirrors themselves: one
    // already thrown is enough to leave it as it stands.
    for (auto* e : world().FindObjectsOfType<PZ_2_Espejo>(true)) algunoCaido = algunoCaido || e->_lanzado;
    if (!algunoCaido) _primerEspejoTirado = false;
}

void PZ_2_Espejo::Update() {
    IT_Cartera* c = IT_Cartera::cartera.get();
    bool suCruz = c && cruz && c->ElementoEnCartera.get() == cruz.get();
    VisibleParaMano(!suCruz && !_lanzado);
}

void PZ_2_Espejo::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    IT_Interactivo::Interaccionar(accion, seSolto);
    if (accion == Accion_Interaccion::Recoger && !seSolto) Tocar();
}

void PZ_2_Espejo::Tocar() {
    // Tested before the cross, so that after one fall even the right cross gets the refusal.
    if (_primerEspejoTirado) {
        UI_Canvas::Observar(observacionEspejoCaido);
        PZ_Capitulo::Paso(2, "mirror_refused", *object());
        return;
    }
    IT_Cartera* c = IT_Cartera::cartera.get();
    bool conCruz = c && c->Contiene<PZ_2_Cruz>();
    // Compares the object and not its class: another mirror's cross passes Contiene but fails here
    // and gets its own observation.
    if (conCruz && cruz && c->ElementoEnCartera.get() == cruz.get()) {
        if (vibrando || _lanzado) return;
        if (corrutinaVibrar) StopRoutine(corrutinaVibrar);
        corrutinaVibrar = StartRoutine(Vibrar());
    } else if (conCruz) {
        UI_Canvas::Observar(observacionOtraCruz);
        PZ_Capitulo::Paso(2, "mirror_other_cross", *object());
    } else {
        UI_Canvas::Observar(observacionSinCruz);
        PZ_Capitulo::Paso(2, "mirror_no_cross", *object());
    }
}

eng::Routine PZ_2_Espejo::Vibrar() {
    vibrando = true;
    PZ_Capitulo::Paso(2, "mirror_touch", *object());
    // Each jolt is an offset from this saved position, so the shake cannot drift, and the mirror
    // is put back on it afterwards.
    glm::vec3 reposo = transform()->position();
    if (jugador && jugador->brazo) {
        JG_Brazo* brazo = jugador->brazo.get();
        if (brazo->animatorBrazoMovimiento) brazo->animatorBrazoMovimiento->Rebind();
        brazo->ReproducirAnimacion(kGestoTocar);
    }
    co_await eng::WaitSeconds(kEsperaGesto);
    // The count of finished touches picks the voice: 0 for the first, 1 for the second. A missing
    // clip leaves the touch silent but does not stop the sequence.
    if (audioSource && toques >= 0 && toques < static_cast<int>(scaryRuvia.size()) && scaryRuvia[toques]) {
        audioSource->clip = scaryRuvia[toques];
        audioSource->Play();
    }
    co_await eng::WaitSeconds(kEsperaVoz);
    // Counts down from 0.75 in steps of 0.07 and still runs at 0.05, which makes 11 jolts.
    for (float resta = kTemblor; resta >= 0; resta -= kPasoTemblor) {
        transform()->setPosition(reposo + ES_Utilidades::VectorRandom({}, -kAmplitud, kAmplitud, kSinEjeX));
        co_await eng::WaitSeconds(kPasoTemblor);
    }
    transform()->setPosition(reposo);
    vibrando = false;
    // Tested before the count goes up: the first two sequences see 0 and 1, the third sees 2 and
    // throws.
    if (toques == kToqueLanzar) Lanzar();
    ++toques;
}

void PZ_2_Espejo::Lanzar() {
    if (rigidbody) {
        rigidbody->collisionDetectionMode = eng::CollisionDetectionMode::Continuous;
        // The body must stop being kinematic before the velocities are set, since physics does not
        // move a kinematic body by its velocity.
        rigidbody->isKinematic = false;
        rigidbody->useGravity = true;
        rigidbody->setVelocity(lanzar);
        rigidbody->setAngularVelocity(rotar);
    }
    if (llave) llave->SetActive(true);
    _lanzado = true;
    glm::vec3 aqui = transform()->position();
    PZ_Capitulo::Sonar(&Sonidos::metal_2, aqui, 0.7f);
    PZ_Capitulo::Sonar(&Sonidos::suspenso_1, aqui, 0.7f);
    PZ_Capitulo::Sonar(&Sonidos::voces_1, aqui, 0.2f);
    _primerEspejoTirado = true;
    PZ_Capitulo::Paso(2, "mirror_thrown", *object());
    Invoke("Desactivar_Collider", kEsperaQuieto);
}

// Being kinematic is what holds the mirror up once its collider is off; with gravity alone it
// would sink through the floor.
void PZ_2_Espejo::Desactivar_Collider() {
    if (boxCollider) boxCollider->setEnabled(false);
    if (rigidbody) {
        rigidbody->collisionDetectionMode = eng::CollisionDetectionMode::Discrete;
        rigidbody->isKinematic = true;
    }
}

ENG_REGISTER(PZ_2_Espejo) {
    r.base<IT_Interactivo>();
    r.field("jugador", &PZ_2_Espejo::jugador);
    r.field("boxCollider", &PZ_2_Espejo::boxCollider);
    r.field("rigidbody", &PZ_2_Espejo::rigidbody);
    r.field("lanzar", &PZ_2_Espejo::lanzar);
    r.field("rotar", &PZ_2_Espejo::rotar);
    r.field("audioSource", &PZ_2_Espejo::audioSource);
    r.field("scaryRuvia", &PZ_2_Espejo::scaryRuvia);
    r.field("cruz", &PZ_2_Espejo::cruz);
    r.field("llave", &PZ_2_Espejo::llave);
    r.field("observacionSinCruz", &PZ_2_Espejo::observacionSinCruz);
    r.field("observacionOtraCruz", &PZ_2_Espejo::observacionOtraCruz);
    r.field("observacionEspejoCaido", &PZ_2_Espejo::observacionEspejoCaido);
    r.field("toques", &PZ_2_Espejo::toques);
    r.field("_lanzado", &PZ_2_Espejo::_lanzado);
    r.method("Vibrar", &PZ_2_Espejo::Vibrar);
    r.method("Lanzar", &PZ_2_Espejo::Lanzar);
    r.method("Desactivar_Collider", &PZ_2_Espejo::Desactivar_Collider);
}

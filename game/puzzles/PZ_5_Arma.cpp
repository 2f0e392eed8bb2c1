/*
 * Fires and loads the shotgun. Interaccionar lets a shot through while patrons is above zero;
 * Disparar then takes one off, casts the ray and lets the tag of the hit object choose both the
 * enemy reference and the type of component that reacts. Receptor finds that component, and
 * Derribar pairs the knock-out with the throw. Patrik works from the other side: a cartridge
 * raises patrons on the shotgun it refers to, and Update turns the count into icons.
 */
#include "game/puzzles/PZ_5_Arma.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/physics/Physics.h"
#include "game/core/ES_Tags.h"
#include "game/core/ES_Utilidades.h"
#include "game/core/Sonidos.h"
#include "game/enemies/EN_Ragdoll.h"
#include "game/interaction/IT_Cartera.h"
#include "game/player/JG_Brazo.h"
#include "game/player/JG_Jugador.h"
#include "game/puzzles/PZ_Capitulo.h"
#include "game/puzzles/WindowBreakingPuzzle.h"
#include "game/ui/FloatingUINew.h"
#include "game/ui/UI_Canvas.h"

namespace {
// The component that answers the shot: on the hit collider's object or above it (a bone's shape
// is a child of its body).
template <class T>
T* Receptor(const eng::RaycastHit& hit, const char* tipo) {
    T* t = hit.object()->GetComponentInParent<T>();
    // A tagged object may lack its component: the shot is spent and traced all the same, and
    // callers have to take the null.
    if (!t) eng::Log::Warn(hit.object()->path(), ": shot, but it has no ", tipo);
    return t;
}

// Knocks the enemy out and throws the hit bone back along the shot.
template <class Hueso>
void Derribar(EN_RagdollBase* ragdoll, const eng::RaycastHit& hit, const char* tipo, glm::vec3 origen,
              glm::vec3 direccion) {
    // The two halves do not depend on each other: without a ragdoll reference the bone is still
    // thrown, and without a bone component the enemy still falls. The ragdoll comes from the
    // shotgun's reference, not from the hit object.
    if (ragdoll) ragdoll->Activar_Ragdoll();
    if (auto* h = Receptor<Hueso>(hit, tipo)) h->Disparar(origen, direccion, PZ_5_Arma::kFuerza, hit.point);
}
}  // namespace

void PZ_5_Arma::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    IT_Recogible::Interaccionar(accion, seSolto);
    if (accion == Accion_Interaccion::Disparar && patrons > 0) Disparar();
}

// Switches the icons' objects, while Update switches their image components; an icon needs both.
// With the gun held and patrons at 1, Pat1 shows and Pat2 does not.
void PZ_5_Arma::iconos(bool on) {
    for (auto* p : {&Pat1, &Pat2})
        if (*p) (*p)->object()->SetActive(on);
}

void PZ_5_Arma::Recoger(const std::string& objetoBrazo) {
    IT_Recogible::Recoger(objetoBrazo);
    iconos(true);
    if (FloatingUIB) FloatingUIB->disableImage();
}

void PZ_5_Arma::Soltar(TipoDeCaida caida) {
    IT_Recogible::Soltar(caida);
    iconos(false);
    if (FloatingUIB) FloatingUIB->enableImage();
}

void PZ_5_Arma::Update() {
    if (Pat1) Pat1->setEnabled(patrons >= 1);
    if (Pat2) Pat2->setEnabled(patrons >= 2);
}

void PZ_5_Arma::Disparar() {
    // Spent before anything is tested, so a miss or a missing camera costs a cartridge too, and
    // the trace holds what is left: 1 after the first shot of 2. The count is not checked for zero
    // here; the caller has to do that.
    --patrons;
    nlohmann::json traza = {{"cartridges", patrons}, {"object", nullptr}, {"tag", nullptr}};
    if (camaraJugador) {
        glm::vec3 origen = camaraJugador->position(), direccion = camaraJugador->forward();
        std::uint32_t capas = eng::Physics::LayerMask(
            {ES_Tags::Estatico, ES_Tags::Estatico_F, ES_Tags::Interactivo, ES_Tags::Interactivo_C, ES_Tags::Hueso});
        eng::RaycastHit hit;
        // A dead player's shot still costs a cartridge and makes its sound, but its hit has no
        // effect. Without a player reference the shooter counts as alive.
        bool muerto = jugador && jugador->Muerto;
        if (eng::Physics::Raycast(origen, direccion, hit, kAlcance, capas) && !muerto) {
            const std::string& tag = hit.tag();
            traza["object"] = hit.object()->path();
            traza["tag"] = tag;
            traza["point"] = eng::Trace::Point(hit.point);
            if (tag == ES_Tags::Hueso) {
                Derribar<PZ_5_LanzarHueso>(enemigoRagdoll.get(), hit, "PZ_5_LanzarHueso", origen, direccion);
            } else if (tag == BrokeChain::kTagCadena) {
                if (auto* c = Receptor<BrokeChain>(hit, "BrokeChain")) c->EvSh();
            } else if (tag == WindowBreakingPuzzle::kTagVentana) {
                if (auto* v = Receptor<WindowBreakingPuzzle>(hit, "WindowBreakingPuzzle")) v->brokingWindow();
            }
            if (tag == kTagHuesoIlv)
                Derribar<IlvetkaBonesPizda>(enemigoRagdollA.get(), hit, "IlvetkaBonesPizda", origen, direccion);
            if (tag == kTagHuesoHK)
                Derribar<tovEblanskayaKost>(haldrekRagdoll.get(), hit, "tovEblanskayaKost", origen, direccion);
        }
    }
    // Written for misses too, with object and tag left null.
    eng::Trace::Record("shot", std::move(traza));
    if (JG_Brazo* brazo = jugador ? jugador->brazo.get() : nullptr) {
        if (brazo->animatorBrazoMovimiento) brazo->animatorBrazoMovimiento->Rebind();
        brazo->ReproducirAnimacion(kGestoDisparo);
    }
    if (Sonidos* s = Sonidos::sonidos.get())
        ES_Utilidades::Reproducir(audioSource.get(), s->escopeta_disparo, kVolumenDisparo, false);
}

void Patrik::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    IT_Interactivo::Interaccionar(accion, seSolto);
    if (accion != Accion_Interaccion::Recoger || seSolto) return;
    IT_Cartera* c = IT_Cartera::cartera.get();
    // The wallet is asked for the type while arma names the gun to load, so both must hold. With
    // patrons at 2 the cartridge is refused and stays in the scene; at 1 it is taken, and the last
    // line below reports the full gun.
    if (!c || !c->Contiene<PZ_5_Arma>() || !arma || arma->Cargada || arma->patrons >= PZ_5_Arma::kCapacidad) {
        UI_Canvas::Observar(observacion);
        PZ_Capitulo::Paso(5, "cartridge_refused", *object());
    } else {
        glm::vec3 aqui = transform()->position();
        PZ_Capitulo::Sonar(&Sonidos::escopeta_recarga, aqui, kVolumen);
        PZ_Capitulo::Sonar(&Sonidos::reload_ammo, aqui, kVolumen);
        ++arma->patrons;
        eng::Trace::Record("chapter", {{"chapter", 5},
                                       {"step", "cartridge_loaded"},
                                       {"object", object()->path()},
                                       {"cartridges", arma->patrons}});
        object()->SetActive(false);
    }
    // Shown even over the refusal just given: the line keeps one text at a time.
    if (arma && arma->patrons == PZ_5_Arma::kCapacidad) UI_Canvas::Observar(obs);
}

ENG_REGISTER(PZ_5_Arma) {
    r.base<IT_Recogible>();
    r.field("Cargada", &PZ_5_Arma::Cargada);
    r.field("patrons", &PZ_5_Arma::patrons);
    r.field("camaraJugador", &PZ_5_Arma::camaraJugador);
    r.field("enemigoRagdoll", &PZ_5_Arma::enemigoRagdoll);
    r.field("enemigoRagdollA", &PZ_5_Arma::enemigoRagdollA);
    r.field("haldrekRagdoll", &PZ_5_Arma::haldrekRagdoll);
    r.field("audioSource", &PZ_5_Arma::audioSource);
    r.field("Pat1", &PZ_5_Arma::Pat1);
    r.field("Pat2", &PZ_5_Arma::Pat2);
    r.method("Disparar", &PZ_5_Arma::Disparar);
}

ENG_REGISTER(Patrik) {
    r.base<IT_Interactivo>();
    r.field("arma", &Patrik::arma);
    r.field("observacion", &Patrik::observacion);
    r.field("obs", &Patrik::obs);
}

// Adds nothing to its base; the separate type is what Receptor looks for on a hit tagged Hueso.
ENG_REGISTER(PZ_5_LanzarHueso) { r.base<tovEblanskayaKost>(); }

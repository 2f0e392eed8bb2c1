/*
 * Runs an examination as a single coroutine, from picking the object up to putting it back.
 * Interaccionar starts IniciarProceso, which holds the object before the camera while sosteniendo
 * is true; the close word clears that flag, and the same routine then brings the object home.
 * observando stays true until the very end, so the object cannot be taken up again on its way
 * back. The static sostenido names the held object, and EJ_BotonCerrar uses it to show its button
 * and send the close word.
 */
#include "game/interaction/EJ_Observar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/core/ES_Controles.h"
#include "game/core/ES_EstadoEscena.h"
#include "game/player/FP_Controller.h"
#include "game/player/JG_Jugador.h"
#include "game/ui/UI_Canvas.h"
#include "game/ui/UI_Observacion.h"

eng::Ref<EJ_Observar> EJ_Observar::sostenido;

namespace {
// The model and its own first child, the two that change layer.
void ponerCapa(eng::Transform* modelo, int capa) {
    modelo->object()->setLayer(capa);
    if (modelo->childCount() > 0) modelo->GetChild(0)->object()->setLayer(capa);
}

// glm builds a quaternion from Euler angles in radians, while the fields hold degrees.
glm::quat desdeEuler(const glm::vec3& grados) { return glm::quat(glm::radians(grados)); }
}  // namespace

void EJ_Observar::Awake() {
    jugador = world().FindObjectOfType<JG_Jugador>();
}

// Presses during the hold or the way back are dropped: a second routine would move the same
// transform and take a halfway pose for its home.
void EJ_Observar::Interaccionar(Accion_Interaccion accion, bool) {
    if (accion != Accion_Interaccion::Observar || observando) return;
    // The model is what turns and is drawn over the scene: without one there is nothing to hold.
    if (transform()->childCount() == 0) {
        eng::Log::Warn(object()->path(), ": an examinable object needs a model as its first child");
        return;
    }
    StartRoutine(IniciarProceso());
}

// Only lowers the flag; the routine sees it when it next resumes and starts the way back. Other
// words do nothing.
void EJ_Observar::AccionSecundaria(const std::string& accion) {
    if (accion == kPalabraCerrar) sosteniendo = false;
}

void EJ_Observar::controlar(bool puede) const {
    if (jugador && jugador->fp_Controller) jugador->fp_Controller->canControl = puede;
}

eng::Routine EJ_Observar::IniciarProceso() {
    ES_EstadoEscena* estado = ES_EstadoEscena::estadoEscena.get();
    eng::Camera* camara = estado ? estado->camaraPrincipal.get() : nullptr;
    // Leaving before observando is set keeps the object usable for a later try.
    if (!camara) co_return;
    anclaje = camara->transform();
    observando = sosteniendo = true;
    eng::Transform* t = transform();
    // The home pose is local to the present parent, so it has to be read before SetParent changes
    // what local means.
    glm::vec3 posicion = t->localPosition();
    glm::quat rotacion = t->localRotation();
    eng::Ref<eng::Transform> padre = t->parent();
    eng::Ref<eng::Transform> modelo = t->GetChild(0);
    glm::quat rotacionModelo = modelo->localRotation();
    int capa = modelo->object()->layer();
    // The child's layer is kept apart from the model's, as the two may differ.
    int capaOriginalHijo = modelo->childCount() > 0 ? modelo->GetChild(0)->object()->layer() : capa;
    // The captured references stay valid because the lambda lives in the same coroutine frame as
    // the locals. The model is tested on each call, as it may be destroyed during the hold.
    auto restaurarCapa = [&] {
        if (!modelo) return;
        modelo->object()->setLayer(capa);
        if (modelo->childCount() > 0) modelo->GetChild(0)->object()->setLayer(capaOriginalHijo);
    };
    ponerCapa(modelo.get(), world().project().layerIndex(kCapaObservar));
    t->SetParent(anclaje.get(), true);
    UI_Canvas::Observar(observacion);
    sostenido = this;
    trazar("start");

    // In the camera's local space, since the object is now its child.
    const glm::vec3 destino = posicionObjetivo + glm::vec3(0, 0, distancia);
    const glm::quat giroDestino = desdeEuler(rotacionObjetivo);
    // eje is a registered field and indexes a vec3 below, so a value out of range is brought back
    // to 0..2.
    const int ejeModelo = std::clamp(static_cast<int>(eje), 0, 2);
    while (sosteniendo) {
        float dt = eng::Time::deltaTime();
        // Each frame covers a share of what is left: 18 at 1/60 s gives 0.3. The clamp stops a
        // long frame from overshooting; 0.1 s would otherwise give 1.8.
        t->setLocalPosition(glm::mix(t->localPosition(), destino, std::clamp(velocidadMovimiento * dt, 0.0f, 1.0f)));
        t->setLocalRotation(
            glm::slerp(t->localRotation(), giroDestino, std::clamp(velocidadRotacion / 10 * dt, 0.0f, 1.0f)));
        // Only a full deflection turns it: mouse-like values in between are cut to 0.
        float a = std::trunc(world().input().GetAxis(kEjeHorizontal));
        if (a != 0 && modelo) {
            glm::vec3 giro(0);
            // With the default 100 and 1/60 s, an axis value of +1 gives about -1.67 on the chosen
            // axis.
            giro[ejeModelo] = velocidadRotacion * -a * dt;
            modelo->Rotate(giro, false);
        }
        // Repeated every frame, so control stays off even if something else turns it on during the
        // hold.
        controlar(false);
        co_await eng::NextFrame();
    }

    // Another object may have taken the slot meanwhile; its hold must not be cleared from here.
    if (sostenido.get() == this) sostenido.reset();
    trazar("close");
    bool detenida = false;
    while (true) {
        float dt = eng::Time::deltaTime();
        // With cambioRapido the model leaves the examine layer as the way back begins; otherwise
        // it keeps that layer until it is home.
        if (cambioRapido) restaurarCapa();
        if (!detenida) {
            if (UI_Canvas* c = UI_Canvas::canvas.get())
                if (c->observacion) c->observacion->DetenerObservacion();
            detenida = true;
        }
        // The home pose is only right under the old parent. For an object that had none, both
        // sides are null and it goes back to the root.
        if (t->parent() != padre.get()) t->SetParent(padre.get(), true);
        t->setLocalPosition(glm::mix(t->localPosition(), posicion, std::clamp(velocidadMovimiento * dt, 0.0f, 1.0f)));
        t->setLocalRotation(
            glm::slerp(t->localRotation(), rotacion, std::clamp(velocidadRotacion / 10 * dt, 0.0f, 1.0f)));
        if (modelo)
            modelo->setLocalRotation(glm::slerp(modelo->localRotation(), rotacionModelo,
                                                std::clamp(dt * velocidadRotacion / 5, 0.0f, 1.0f)));
        controlar(true);
        // Only the position decides. At the default speeds and 60 frames a second, one unit of way
        // takes 20 frames, after which about 2.6% of the object's turn is left.
        if (glm::distance(t->localPosition(), posicion) < kLlegada) break;
        co_await eng::NextFrame();
    }
    // The turn converges more slowly than the way back: what is left of it would stay for good.
    t->setLocalPosition(posicion);
    t->setLocalRotation(rotacion);
    if (modelo) modelo->setLocalRotation(rotacionModelo);
    restaurarCapa();
    // observando holds for one frame more, so a press in the frame of arrival does not start a new
    // hold.
    co_await eng::NextFrame();
    observando = false;
    trazar("end");
}

void EJ_Observar::trazar(const char* accion) const {
    eng::Trace::Record("examine", {{"object", object()->path()}, {"action", accion}});
}

void EJ_BotonCerrar::Cerrar() {
    if (EJ_Observar* o = EJ_Observar::sostenido.get()) o->AccionSecundaria(EJ_Observar::kPalabraCerrar);
}

void EJ_BotonCerrar::Update() {
    EJ_Observar* o = EJ_Observar::sostenido.get();
    // A hold first seen on frame 100 can be ended by the key from frame 101 on; with nothing held
    // the mark goes back to -1.
    long long frame = eng::Time::frameCount();
    if (!o)
        desde_ = -1;
    else if (desde_ < 0)
        desde_ = frame;
    if (boton && boton->activeSelf() != (o != nullptr)) boton->SetActive(o != nullptr);
    // The key press that began the hold is not also the one that ends it.
    ES_Controles* c = ES_Controles::controles.get();
    if (o && c && frame > desde_ && TeclaPulsada(c->teclaInteractuar)) Cerrar();
}

ENG_ENUM(EJ_Observar::Eje, "X", "Y", "Z");

// anclaje and jugador are not registered, as the code finds them at run time.
ENG_REGISTER(EJ_Observar) {
    r.base<IT_Interactivo>();
    r.field("eje", &EJ_Observar::eje);
    r.field("distancia", &EJ_Observar::distancia);
    r.field("observacion", &EJ_Observar::observacion);
    r.field("posicionObjetivo", &EJ_Observar::posicionObjetivo);
    r.field("rotacionObjetivo", &EJ_Observar::rotacionObjetivo);
    r.field("cambioRapido", &EJ_Observar::cambioRapido);
    r.field("velocidadMovimiento", &EJ_Observar::velocidadMovimiento);
    r.field("velocidadRotacion", &EJ_Observar::velocidadRotacion);
    r.field("observando", &EJ_Observar::observando);
    r.field("sosteniendo", &EJ_Observar::sosteniendo);
    r.method("AccionSecundaria", &EJ_Observar::AccionSecundaria);
    r.method("IniciarProceso", &EJ_Observar::IniciarProceso);
}

ENG_REGISTER(EJ_BotonCerrar) {
    r.field("boton", &EJ_BotonCerrar::boton);
    r.method("Cerrar", &EJ_BotonCerrar::Cerrar);
}

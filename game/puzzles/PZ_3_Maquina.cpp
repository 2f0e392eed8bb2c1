/*
 * Runs a claw machine from the coin to the prize. Interaccionar turns key presses into two held
 * inputs, which Update applies to the carriages, or starts UsarGancho, which owns the machine
 * until the claw has gone down, up, back and opened. The flag ganchoOcupado is the lock between
 * them: while it is set, inputs are dropped and zeroed. The claw object keeps track of what is in
 * reach and what it holds, and a separate routine follows the same flags to fade the motor sound.
 * The coin dispenser at the end is independent of all this.
 */
#include "game/puzzles/PZ_3_Maquina.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/ES_Tags.h"
#include "game/interaction/IT_Cartera.h"
#include "game/player/JG_Jugador.h"
#include "game/puzzles/PZ_Capitulo.h"
#include "game/ui/UI_Canvas.h"

namespace {
// Hands an object over to physics; one without a rigidbody is left as it is.
void liberarCuerpo(eng::SceneObject* o) {
    if (auto* b = o->GetComponent<eng::Rigidbody>()) {
        b->collisionDetectionMode = eng::CollisionDetectionMode::Continuous;
        b->isKinematic = false;
        b->useGravity = true;
    }
}

void aCapaInteractiva(eng::World& w, eng::SceneObject* o) {
    // A negative index means the project has no such layer, and the object then keeps its own.
    int capa = w.project().layerIndex(ES_Tags::Interactivo);
    if (capa >= 0) o->setLayer(capa);
}

// Eases a volume toward a target at a rate per second.
float acercar(float volumen, float objetivo, float rapidez) {
    // With a rate of 2 and a frame of 0.02 s, 4% of the gap is covered. The clamp makes a very
    // long frame land on the target instead of passing it.
    return volumen + (objetivo - volumen) * std::clamp(rapidez * eng::Time::deltaTime(), 0.0f, 1.0f);
}
}  // namespace

void PZ_3_Moneda::Start() {
    IT_Recogible::Start();
    VisibleParaMano(true);
}

void PZ_3_Gancho::OnTriggerStay(eng::Collider* otro) {
    if (!otro->object()->CompareTag(ES_Tags::ObjetoDeMaquina)) return;
    alAlcance = true;
    objetoAtrapable = otro->object()->transform();
}

void PZ_3_Gancho::OnTriggerExit(eng::Collider* otro) {
    // Just the reach is cleared. The reference stays, because Soltar and Liberar still need the
    // prize after it has left the trigger.
    if (otro->object()->CompareTag(ES_Tags::ObjetoDeMaquina)) alAlcance = false;
}

void PZ_3_Gancho::IntentarRecoger() {
    if (!alAlcance || sujetando || !objetoAtrapable) return;
    // As a child of the claw the prize rides along with it, up and back, until Soltar detaches it.
    objetoAtrapable->SetParent(transform(), true);
    sujetando = true;
    PZ_Capitulo::Paso(3, "claw_grab", *objetoAtrapable->object());
}

void PZ_3_Gancho::disparar(const std::string& trigger) {
    if (!animator) return;
    // Both triggers are cleared first, so that one still waiting from an earlier call cannot fire
    // after the new one.
    animator->ResetTrigger(kAbrir);
    animator->ResetTrigger(kCerrar);
    animator->SetTrigger(trigger);
}

void PZ_3_Gancho::CerrarGancho() {
    if (!sujetando) disparar(kCerrar);
}

// An empty claw merely opens. With a prize, the object is detached and falls, and Liberar moves it
// to the exit later. Until then sujetando stays true, which makes IntentarRecoger refuse another
// object.
void PZ_3_Gancho::Soltar() {
    if (sujetando && objetoAtrapable) {
        objetoAtrapable->SetParent(nullptr, true);
        liberarCuerpo(objetoAtrapable->object());
        Invoke("Liberar", kEsperaLiberar);
    }
    disparar(kAbrir);
}

void PZ_3_Gancho::Liberar() {
    if (eng::Transform* premio = objetoAtrapable.get()) {
        if (posicionExpulsion) premio->setPosition(posicionExpulsion->position());
        if (auto* b = premio->object()->GetComponent<eng::Rigidbody>()) b->setVelocity(fuerzaExpulsion);
        aCapaInteractiva(world(), premio->object());
        PZ_Capitulo::Paso(3, "prize_out", *premio->object());
    }
    // Outside the test on purpose of order: the claw becomes free again even when the prize no
    // longer exists.
    sujetando = false;
    objetoAtrapable.reset();
}

const std::vector<Accion_Interaccion>& PZ_3_Maquina::Acciones() {
    using A = Accion_Interaccion;
    static const std::vector<A> a = {A::MoverArriba,  A::MoverAbajo,  A::MoverIzquierda,
                                     A::MoverDerecha, A::BajarGancho, A::Salir};
    return a;
}

void PZ_3_Maquina::Start() { StartRoutine(Sonido()); }

void PZ_3_Maquina::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    using A = Accion_Interaccion;
    IT_Interactivo::Interaccionar(accion, seSolto);
    // Leaving is handled before the busy test below, so the player can walk away while the claw is
    // moving; its routine then carries on to the end by itself.
    if (accion == A::Salir && !seSolto) {
        if (enUso) DejarDeUsar();
        return;
    }
    if (accion == A::Recoger && !enUso) {
        if (seSolto) return;
        IT_Cartera* c = IT_Cartera::cartera.get();
        if (c && c->Contiene<PZ_3_Moneda>()) {
            Usar();
        } else {
            UI_Canvas::Observar(observacion);
            PZ_Capitulo::Paso(3, "machine_refused", *object());
        }
        return;
    }
    // This drops releases too. That leaves no carriage running, because Update zeroes both inputs
    // for as long as the claw is busy.
    if (ganchoOcupado) return;
    // The desktop keys of the other carriage are the forward and back keys: they reach the object
    // in use as Acelerar and Frenar.
    int pulsado = seSolto ? 0 : 1;
    // The inputs hold a direction, not a step: a press sets 1 or -1 and the release sets 0, so a
    // carriage moves while its key is down.
    switch (accion) {
        case A::MoverArriba:
        case A::Acelerar:
            entradaVertical = pulsado;
            break;
        case A::MoverAbajo:
        case A::Frenar:
            entradaVertical = -pulsado;
            break;
        case A::MoverIzquierda:
            entradaHorizontal = pulsado;
            break;
        case A::MoverDerecha:
            entradaHorizontal = -pulsado;
            break;
        case A::BajarGancho:
            if (!seSolto) corrutinaGancho = StartRoutine(UsarGancho());
            break;
        case A::SinFlechas:
            // Lets the starting clip play again the next time the claw runs.
            sonidoIniciado = false;
            break;
        default:
            break;
    }
}

// Needs an existing inventory, which Interaccionar has made sure of before calling.
void PZ_3_Maquina::Usar() {
    AsignarAcciones(Acciones());
    IT_Cartera* c = IT_Cartera::cartera.get();
    if (auto* moneda = c->Obtener_ElementoEnCartera<PZ_3_Moneda>()) {
        // The coin is spent: it is let go, then destroyed, and after that the machine is handed to
        // the inventory as the element in use.
        moneda->Soltar(IT_Recogible::TipoDeCaida::EjercerFuerza);
        world().Destroy(moneda->object());
    }
    // The player is switched off while the machine's camera shows; DejarDeUsar must undo both.
    if (jugador) jugador->object()->SetActive(false);
    if (camara) camara->setEnabled(true);
    c->Asignar_ElementoEnUso(this);
    PZ_Capitulo::Sonar(&Sonidos::maquina_ingresar_moneda, transform()->position(), 0.2f);
    enUso = true;
    PZ_Capitulo::Paso(3, "machine_use", *object());
}

void PZ_3_Maquina::DejarDeUsar() {
    AsignarAcciones(AccionesPredeterminadas());
    if (jugador) jugador->object()->SetActive(true);
    if (camara) camara->setEnabled(false);
    if (IT_Cartera* c = IT_Cartera::cartera.get()) c->Vaciar();
    enUso = false;
    // Update does not look at enUso, so a key still held on leaving would otherwise keep its
    // carriage moving.
    entradaVertical = entradaHorizontal = 0;
    PZ_Capitulo::Paso(3, "machine_leave", *object());
}

void PZ_3_Maquina::Update() {
    if (ganchoOcupado) {
        entradaVertical = entradaHorizontal = 0;
        return;
    }
    float dt = eng::Time::deltaTime();
    auto mover = [&](eng::Transform* t, float v, int entrada) {
        if (!t || entrada == 0) return;
        glm::vec3 p = t->localPosition();
        // Each carriage slides along its own local x within the same two limits. At speed 0.5,
        // input -1 and a frame of 0.02 s it moves by -0.01.
        p.x = std::clamp(p.x + v * entrada * dt, minimo_C, maximo_C);
        t->setLocalPosition(p);
    };
    mover(controlador_H.get(), velocidad_H, entradaVertical);
    mover(controlador_V.get(), velocidad_V, entradaHorizontal);
}

eng::Routine PZ_3_Maquina::UsarGancho() {
    // Set before the first wait, so no carriage input or second descent can come in while the claw
    // works.
    ganchoOcupado = true;
    eng::Trace::Record("claw", {{"step", "down"}});
    // Without a claw the vertical moves are skipped, but the waits and the return still run, and
    // so the lock is released at the end.
    eng::Transform* g = gancho ? gancho->transform() : nullptr;
    auto alto = [&] { return g->localPosition().y; };
    auto ponerAlto = [&](float y) {
        glm::vec3 p = g->localPosition();
        p.y = y;
        g->setLocalPosition(p);
    };
    if (g) {
        while (true) {
            float y = alto() - velocidad_V * eng::Time::deltaTime();
            // The step that would pass the limit is replaced by the limit itself, so the claw
            // stops at the same height at any frame rate.
            if (y < minimo_G) {
                ponerAlto(minimo_G);
                break;
            }
            ponerAlto(y);
            co_await eng::NextFrame();
        }
    }
    co_await eng::WaitSeconds(kEsperaAbajo);
    if (gancho) gancho->CerrarGancho();
    eng::Trace::Record("claw", {{"step", "close"}});
    co_await eng::WaitSeconds(kEsperaCerrar);
    // Tried after the closing wait and before the rise, while the claw is still at the bottom.
    if (gancho) gancho->IntentarRecoger();
    eng::Trace::Record("claw", {{"step", "up"}, {"holding", gancho && gancho->sujetando}});
    if (g) {
        while (true) {
            float y = alto() + velocidad_V * eng::Time::deltaTime();
            if (y > maximo_G) {
                ponerAlto(maximo_G);
                break;
            }
            ponerAlto(y);
            co_await eng::NextFrame();
        }
    }
    co_await eng::WaitSeconds(kEsperaArriba);
    eng::Trace::Record("claw", {{"step", "back"}});
    struct Carro {
        eng::Transform* t;
        float objetivo;
        int primera;
        bool llego;
    };
    Carro carros[2] = {{controlador_H.get(), eje1, 0, false}, {controlador_V.get(), eje2, 0, false}};
    for (auto& c : carros) {
        // A missing carriage counts as arrived, or the loop below would never end.
        c.llego = !c.t;
        if (c.t) c.primera = CalcularDireccion(c.t->localPosition().x, c.objetivo);
    }
    while (!carros[0].llego || !carros[1].llego) {
        for (auto& c : carros) {
            if (c.llego) continue;
            glm::vec3 p = c.t->localPosition();
            int d = CalcularDireccion(p.x, c.objetivo);
            // Arrival shows as a change of direction. With the target at 0 and steps of 0.02, a
            // carriage at 0.03 goes to 0.01, then to -0.01; there the direction no longer matches
            // the first one and it is set to exactly 0.
            if (d != 0 && d == c.primera) {
                p.x += velocidad_H * d * eng::Time::deltaTime();
            } else {
                p.x = c.objetivo;
                c.llego = true;
            }
            c.t->setLocalPosition(p);
        }
        // Skips the extra frame once both carriages are home.
        if (!carros[0].llego || !carros[1].llego) co_await eng::NextFrame();
    }
    co_await eng::WaitSeconds(kEsperaVuelta);
    if (gancho) gancho->Soltar();
    eng::Trace::Record("claw", {{"step", "release"}});
    corrutinaGancho = {};
    ganchoOcupado = false;
}

// Runs for as long as the machine does and picks one of three cases each frame. In use with the
// claw busy, the starting clip plays once and the loop follows, rising to the motor volume. In use
// but idle, the sound fades without being stopped. Out of use, the loop is kept playing and fades
// unless the claw is still finishing.
eng::Routine PZ_3_Maquina::Sonido() {
    while (true) {
        if (audioSource) {
            eng::AudioSource* a = audioSource.get();
            auto bucle = [&] {
                Sonidos* s = Sonidos::sonidos.get();
                // Does nothing while a clip is sounding, which is how the starting clip gets to
                // finish before the loop takes over.
                if (a->isPlaying() || !s || !s->maquina_loop_mover) return;
                a->clip = s->maquina_loop_mover;
                a->loop = true;
                a->Play();
            };
            if (enUso && ganchoOcupado) {
                Sonidos* s = Sonidos::sonidos.get();
                if (!sonidoIniciado) {
                    if (s && s->maquina_comenzar) {
                        a->clip = s->maquina_comenzar;
                        a->loop = false;
                        a->volume = 0;
                        a->Play();
                    }
                    // Set even when there is no starting clip, so the next frame goes on to the
                    // loop.
                    sonidoIniciado = true;
                } else {
                    bucle();
                }
                a->volume = acercar(a->volume, kVolumenMotor, kRapidezUso);
            } else if (enUso) {
                a->volume = acercar(a->volume, 0, kRapidezUso);
            } else {
                bucle();
                if (!ganchoOcupado) a->volume = acercar(a->volume, 0, kRapidezReposo);
            }
        }
        co_await eng::NextFrame();
    }
}

void PZ_3_Maquina_Moneda::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    IT_Interactivo::Interaccionar(accion, seSolto);
    if (accion == Accion_Interaccion::Recoger && !seSolto && !lanzando) corrutinaLanzar = StartRoutine(LanzarMoneda());
}

eng::Routine PZ_3_Maquina_Moneda::LanzarMoneda() {
    lanzando = true;
    eng::Transform* t = transform();
    glm::quat reposo = t->localRotation();
    // The shake adds to these saved angles each time, so the turns do not build up; the saved
    // quaternion then restores the exact pose.
    glm::vec3 angulos = t->localEulerAngles();
    PZ_Capitulo::Sonar(&Sonidos::maquina_ganaste, t->position(), 0.25f);
    PZ_Capitulo::Paso(3, "coin_shake", *object());
    for (float resta = kTemblor; resta >= 0; resta -= kPaso) {
        glm::vec3 giro{eng::Random::Range(0.0f, amplitudTemblor), eng::Random::Range(0.0f, amplitudTemblor),
                       eng::Random::Range(0.0f, amplitudTemblor)};
        t->setLocalEulerAngles(angulos + giro);
        co_await eng::WaitSeconds(kPaso);
    }
    t->setLocalRotation(reposo);
    if (monedaPrefab) {
        // The exit point is local to the dispenser. It is converted after the rotation has been
        // restored, so neither the place nor the throw below carries any of the shake.
        eng::SceneObject* m =
            world().Instantiate(monedaPrefab.get(), t->TransformPoint(posicionSalida), glm::quat(1, 0, 0, 0));
        m->SetActive(true);
        if (auto* b = m->GetComponent<eng::Rigidbody>()) {
            b->collisionDetectionMode = eng::CollisionDetectionMode::Continuous;
            b->isKinematic = false;
            b->useGravity = true;
            // Thrown along the dispenser's own downward axis, whichever way it is mounted.
            b->setVelocity(-t->up() * fuerzaSalida);
            b->setAngularVelocity(
                {eng::Random::Range(1.0f, 7.5f), eng::Random::Range(1.0f, 7.5f), eng::Random::Range(1.0f, 7.5f)});
        }
        PZ_Capitulo::Paso(3, "coin_out", *m);
    }
    corrutinaLanzar = {};
    // Cleared last, so presses during the shake release no second coin.
    lanzando = false;
}

ENG_REGISTER(PZ_3_Moneda) { r.base<IT_Recogible>(); }

ENG_REGISTER(PZ_3_Gancho) {
    r.field("animator", &PZ_3_Gancho::animator);
    r.field("posicionExpulsion", &PZ_3_Gancho::posicionExpulsion);
    r.field("fuerzaExpulsion", &PZ_3_Gancho::fuerzaExpulsion);
    // The name under which Soltar schedules this call with Invoke.
    r.method("Liberar", &PZ_3_Gancho::Liberar);
    r.method("Soltar", &PZ_3_Gancho::Soltar);
}

ENG_REGISTER(PZ_3_Maquina) {
    r.base<IT_Interactivo>();
    r.field("jugador", &PZ_3_Maquina::jugador);
    r.field("controlador_H", &PZ_3_Maquina::controlador_H);
    r.field("controlador_V", &PZ_3_Maquina::controlador_V);
    r.field("gancho", &PZ_3_Maquina::gancho);
    r.field("camara", &PZ_3_Maquina::camara);
    r.field("audioSource", &PZ_3_Maquina::audioSource);
    r.field("velocidad_H", &PZ_3_Maquina::velocidad_H);
    r.field("velocidad_V", &PZ_3_Maquina::velocidad_V);
    r.field("minimo_C", &PZ_3_Maquina::minimo_C);
    r.field("maximo_C", &PZ_3_Maquina::maximo_C);
    r.field("minimo_G", &PZ_3_Maquina::minimo_G);
    r.field("maximo_G", &PZ_3_Maquina::maximo_G);
    r.field("eje1", &PZ_3_Maquina::eje1);
    r.field("eje2", &PZ_3_Maquina::eje2);
    r.field("observacion", &PZ_3_Maquina::observacion);
    r.field("enUso", &PZ_3_Maquina::enUso);
    r.field("ganchoOcupado", &PZ_3_Maquina::ganchoOcupado);
    r.method("Usar", &PZ_3_Maquina::Usar);
    r.method("DejarDeUsar", &PZ_3_Maquina::DejarDeUsar);
}

ENG_REGISTER(PZ_3_Maquina_Moneda) {
    r.base<IT_Interactivo>();
    r.field("posicionSalida", &PZ_3_Maquina_Moneda::posicionSalida);
    r.field("fuerzaSalida", &PZ_3_Maquina_Moneda::fuerzaSalida);
    r.field("amplitudTemblor", &PZ_3_Maquina_Moneda::amplitudTemblor);
    r.field("monedaPrefab", &PZ_3_Maquina_Moneda::monedaPrefab);
}

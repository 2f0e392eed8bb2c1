/*
 * Turns a door by a flag and a clock: the methods that open or close it only change _abierta and
 * restart tiempoInicio, and FixedUpdate then moves the transform toward the pose that flag
 * selects. A tap passes the hand, blocked, once-only and key checks in that order before the door
 * toggles, sounds, raises its event and stops being solid for a while. Update derives the
 * navigation obstacle from the lock flags, and an enemy's touch is only reported to that enemy.
 * Start must record the closed pose before the first swing.
 */
#include "game/interaction/IT_Puerta.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "game/core/ES_Tags.h"
#include "game/core/ST_Audio.h"
#include "game/core/SaveDataPrefs.h"
#include "game/core/Sonidos.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/enemies/EN_EnemigoHK.h"
#include "game/enemies/EN_EnemigoIlv.h"
#include "game/interaction/IT_Cartera.h"
#include "game/interaction/IT_Recogible.h"
#include "game/interaction/OJ_Contenido.h"
#include "game/interaction/RuidoEnemigos.h"
#include "game/ui/UI_Canvas.h"

namespace {
using Material = IT_Puerta::TipoDeSonido;
using ClipDe = Clip Sonidos::*;
constexpr float kAlcanceMadera = 5;  // metres: the wooden door's opening and closing carry this far

// The clip is chosen by a pointer to a member of Sonidos, so callers can name it before knowing
// whether a sound collection exists. Without one the door works in silence.
void sonar(const IT_Puerta& p, ClipDe clip, float volumen, float alcance = 0) {
    if (Sonidos* s = Sonidos::sonidos.get())
        ST_Audio::EnPosicionGlobal(s->*clip, p.transform()->position(), volumen, alcance);
}

// Without save data the level counts as 0, which is not kNivelInvocar, so no enemies are called.
int nivel(eng::World& w) {
    SaveDataPrefs* p = w.FindObjectOfType<SaveDataPrefs>();
    return p ? p->levelGame : 0;
}
}  // namespace

void IT_Puerta::Awake() {
    eng::World& w = world();
    enemigo = w.FindObjectOfType<EN_Enemigo>();
    enemigoIlv = w.FindObjectOfType<EN_EnemigoIlv>();
    enemigoHK = w.FindObjectOfType<EN_EnemigoHK>();
    colisionador = GetComponent<eng::Collider>();
    // An obstacle on the door itself replaces the one set in the scene; without one the scene's
    // reference stays.
    if (auto* o = GetComponent<eng::NavMeshObstacle>()) navMeshObstacle = o;
}

// The open angle replaces the closed one on that axis and is not added to it: closed (0, 30, 0)
// with Y, 90 and positivo false gives (0, -90, 0), not (0, -60, 0). An axis outside the three
// gives the zero pose.
glm::vec3 IT_Puerta::PoseAbierta(glm::vec3 cerrada, Eje eje, float grados, bool positivo) {
    int i = static_cast<int>(eje);
    if (i < 0 || i > 2) return glm::vec3(0);
    cerrada[i] = positivo ? grados : -grados;
    return cerrada;
}

glm::vec3 IT_Puerta::poseAbierta() const { return PoseAbierta(rotacionCerrada, eje, grados, positivo); }

float IT_Puerta::Girar(eng::Transform& tr, glm::vec3 objetivo, float tiempoInicio, float duracion,
                       glm::vec3& rotacionActual) {
    float progreso = (static_cast<float>(eng::Time::time()) - tiempoInicio) / duracion;
    // A swing of no length is over at once.
    float t = duracion > 0 ? std::clamp(progreso, 0.0f, 1.0f) : 1.0f;
    // The blend starts from the angles the door has now, not from those at the start of the swing,
    // so no start pose is stored and a swing can be reversed midway. With 3.5 s, 0.35 s in: t =
    // 0.1, s = 0.01 * 2.8 = 0.028, and a door at 0 bound for 90 turns 2.52 degrees in that step.
    // The next step takes its share of what is left, so the door nears its target before the time
    // is up.
    float s = t * t * (3 - 2 * t);
    glm::vec3 e = tr.localEulerAngles();
    glm::vec3 actual{F(e.x), F(e.y), F(e.z)};
    rotacionActual = actual * (1 - s) + objetivo * s;
    // A door at rest is not written again: its collider and obstacle need not follow it.
    glm::vec3 d = glm::abs(rotacionActual - actual);
    if (std::max({d.x, d.y, d.z}) > 1e-4f) tr.setLocalEulerAngles(rotacionActual);
    // The raw ratio, which runs on past 1 once the swing is over: 7 s after the start of a 3.5 s
    // swing it is 2.
    return progreso;
}

void IT_Puerta::Start() {
    glm::vec3 e = transform()->localEulerAngles();
    // Must be read before the default open pose is applied below, or the open pose would be kept
    // as the closed one. F brings 350 to -10, so a swing to 0 covers 10 degrees and not 350.
    rotacionCerrada = {F(e.x), F(e.y), F(e.z)};
    gradosConSigno = positivo ? grados : -grados;
    if (abiertaPorDefecto) {
        transform()->setLocalEulerAngles(poseAbierta());
        _abierta = true;
    }
}

void IT_Puerta::FixedUpdate() {
    gradosConSigno = positivo ? grados : -grados;
    // The target is worked out anew at every step, so a change to grados, positivo or eje during
    // play moves the door without another use.
    progreso =
        Girar(*transform(), _abierta ? poseAbierta() : rotacionCerrada, tiempoInicio, _velocidad, rotacionActual);
}

void IT_Puerta::Update() {
    // Compared first, so the object is switched only when the door's state has changed.
    if (openedObstacle && openedObstacle->activeSelf() != _abierta) openedObstacle->SetActive(_abierta);
    // A key door keeps its obstacle after it was unlocked, until a scene call clears the flag.
    bool obstaculo = bloqueada || cerradaConLlave;
    // Runs each frame, so a value another method gives the obstacle lasts only until here unless
    // the two flags agree with it.
    if (navMeshObstacle && navMeshObstacle->enabled() != obstaculo) navMeshObstacle->setEnabled(obstaculo);
}

void IT_Puerta::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    // Whatever the action, what is hidden inside is revealed.
    if (posicion) posicion->Interaccionar();
    if (accion != Accion_Interaccion::Recoger || seSolto || !VisibleParaMano()) return;
    // Started before the refusals, so a refused tap hides the hand too. While it is hidden,
    // further taps stop at the check above.
    StartRoutine(handTimeout());
    if (bloqueada) {
        UI_Canvas::Observar(observacion);
        if (lockedSound) PuertaCerrada();
        trazar("refused", "blocked");
        return;
    }
    if (abrirSoloUnaVez && _abierta) {
        trazar("refused", "once");
        return;
    }
    // Unlocking leaves cerradaConLlave set; _cerrojoAbierto is what lets later taps through to the
    // plain toggle without the key.
    if (cerradaConLlave && !_cerrojoAbierto) {
        IT_Cartera* c = IT_Cartera::cartera.get();
        // No key set means no item opens it.
        if (c && llave && c->Contiene(llave.get())) {
            InvokeMorras();
            Abrir_PuertaSinCerrojo(true);
        } else {
            UI_Canvas::Observar(observacion);
            PuertaCerrada();
            if (navMeshObstacle) navMeshObstacle->setEnabled(true);
            trazar("refused", "locked");
        }
        return;
    }
    Abrir_PuertaSinCerrojo(true);
    // Tested after the toggle, so closing the door calls the enemies as well as opening it. While
    // Ienemy holds the flag up, the player's use calls nobody.
    if (nivel(world()) == kNivelInvocar && invokeEnemyOnSound && !IEnemAndIInteract) llamarEnemigos();
}

// A toggle, despite its name: it closes an open door. Called with false it still turns the door,
// but leaves the lock flag and the events alone.
void IT_Puerta::Abrir_PuertaSinCerrojo(bool reproducirSonido) {
    _abierta = !_abierta;
    // Restarting the clock is what begins the swing. A door reversed at 40 degrees turns back from
    // 40, since Girar blends from the current angles.
    tiempoInicio = static_cast<float>(eng::Time::time());
    if (reproducirSonido) {
        switch (tipoDeSonido) {
            case Material::Madera:
                sonar(*this, _abierta ? &Sonidos::puerta_abriendose : &Sonidos::puerta_cerrandose, 0.475f,
                      kAlcanceMadera);
                break;
            case Material::Tejido:
                sonar(*this, &Sonidos::puerta_metal_abrir, 0.2f);
                break;
            case Material::Metal:
                break;
            case Material::Boxebox:
                sonar(*this, _abierta ? &Sonidos::boxOpen : &Sonidos::boxClose, 0.2f);
                break;
            case Material::Shkafchik:
                sonar(*this, _abierta ? &Sonidos::shkaO : &Sonidos::shkaclo, 0.475f);
                break;
        }
        _cerrojoAbierto = true;
        (_abierta ? OpenEvent : CloseEvent).Invoke();
    }
    trazar(_abierta ? "open" : "close");
    StartRoutine(colliderDis());
}

// Also a toggle, for scene calls. The wooden, box and cupboard kinds play two clips at once, the
// lock and the opening. Unlike a tap it raises no event and leaves the collider solid.
void IT_Puerta::Abrir_PuertaConCerrojo() {
    _abierta = !_abierta;
    tiempoInicio = static_cast<float>(eng::Time::time());
    switch (tipoDeSonido) {
        case Material::Madera:
            sonar(*this, &Sonidos::puerta_cerrada, 0.3f);
            sonar(*this, &Sonidos::puerta_abriendose, 0.475f);
            break;
        case Material::Tejido:
            sonar(*this, &Sonidos::puerta_metal_abrir, 0.2f);
            break;
        case Material::Metal:
            break;
        case Material::Boxebox:
            sonar(*this, &Sonidos::boxClose, 0.3f);
            sonar(*this, &Sonidos::boxOpen, 0.475f);
            break;
        case Material::Shkafchik:
            sonar(*this, &Sonidos::puerta_cerrada, 0.3f);
            sonar(*this, &Sonidos::shkaO, 0.475f);
            break;
    }
    // Takes effect now, but Update switches the obstacle on again while the door is still flagged
    // as blocked or key-locked.
    if (navMeshObstacle) navMeshObstacle->setEnabled(false);
    _cerrojoAbierto = true;
    // No timer is started to bring the hand back. It returns when the door is next enabled, or
    // when a handTimeout already waiting runs out.
    VisibleParaMano(false);
    trazar(_abierta ? "open" : "close");
}

// Sets the state where the tap toggles it, so a repeated call keeps the door open and only replays
// the sound and restarts the clock. It checks no lock, raises no event and is silent for the
// metal, box and cupboard kinds.
void IT_Puerta::Open_PuertaBezZamka() {
    _abierta = true;
    tiempoInicio = static_cast<float>(eng::Time::time());
    if (tipoDeSonido == Material::Madera) sonar(*this, &Sonidos::puerta_abriendose, 0.475f);
    if (tipoDeSonido == Material::Tejido) sonar(*this, &Sonidos::puerta_metal_abrir, 0.2f);
    _cerrojoAbierto = true;
    trazar("open");
}

void IT_Puerta::Close_PuertaBezZamka() {
    _abierta = false;
    tiempoInicio = static_cast<float>(eng::Time::time());
    switch (tipoDeSonido) {
        case Material::Madera:
            sonar(*this, &Sonidos::puerta_cerrandose, 0.475f);
            break;
        case Material::Tejido:
            sonar(*this, &Sonidos::puerta_metal_abrir, 0.2f);
            break;
        case Material::Metal:
            break;
        case Material::Boxebox:
            sonar(*this, &Sonidos::boxClose, 0.475f);
            break;
        case Material::Shkafchik:
            sonar(*this, &Sonidos::shkaclo, 0.475f);
            break;
    }
    // The lock counts as open even though the door was closed: a key door then yields to a plain
    // tap until blockDoor locks it again.
    _cerrojoAbierto = true;
    trazar("close");
}

void IT_Puerta::PuertaCerrada() {
    UI_Canvas::Observar(observacion);
    if (tipoDeSonido == Material::Madera) sonar(*this, &Sonidos::puerta_cerrada, 0.3f);
}

// Called before the toggle when a key opens the door. It does not look at IEnemAndIInteract,
// unlike the call after a plain use.
void IT_Puerta::InvokeMorras() {
    if (nivel(world()) == kNivelInvocar && invokeEnemyOnSound) llamarEnemigos();
}

// Passes on only enemigo and enemigoIlv; enemigoHK takes no part in the call.
void IT_Puerta::llamarEnemigos() {
    // Without a call point the enemies are called to the door itself.
    glm::vec3 punto = vesmaraInvokePosition ? vesmaraInvokePosition->position() : transform()->position();
    RuidoEnemigos(enemigo.get(), enemigoIlv.get(), punto, EN_Tipos::EventoEspecial::Nulo);
}

// Clearing _cerrojoAbierto is essential: with it still set, a door unlocked earlier would ignore
// cerradaConLlave. The key opens this lock again, whereas nothing carried gets past BlockOpening.
// A door standing open is not closed by this.
void IT_Puerta::blockDoor() {
    _cerrojoAbierto = false;
    cerradaConLlave = true;
    interaccionaConEnemigo = true;
    if (navMeshObstacle) navMeshObstacle->setEnabled(true);
}

// Changes nothing: it raises the event that fits the present state, so the scene can branch on it.
void IT_Puerta::CheckIfOpen() { (_abierta ? OpenEvent : CloseEvent).Invoke(); }

// Makes the door passable for the first part of a swing, so it does not push bodies in its way:
// 3.5 / 2.5 = 1.4 s at the default speed. The door is solid again while the swing's clock still
// runs.
eng::Routine IT_Puerta::colliderDis() {
    if (colisionador) colisionador->isTrigger = true;
    co_await eng::WaitSeconds(_velocidad / 2.5f);
    if (colisionador) colisionador->isTrigger = false;
}

eng::Routine IT_Puerta::handTimeout() {
    VisibleParaMano(false);
    co_await eng::WaitSeconds(handTimeot);
    // The argument is the door's own setting, while the call writes the base's flag of the same
    // name. The hand thus returns to its configured state, not to the one it had before the wait.
    VisibleParaMano(visibleParaMano);
}

// The flag outlasts the enemy's opening time by 1.5 s: an opening time of 2 s holds it for 3.5 s,
// and without an enemy it holds for 1.5 s.
eng::Routine IT_Puerta::Ienemy() {
    IEnemAndIInteract = true;
    co_await eng::WaitSeconds((enemigo ? enemigo->tiempo_Abrir_Puertas() : 0.0f) + 1.5f);
    IEnemAndIInteract = false;
}

// Needs both the tag on what touched the door and the matching enemy found in Awake, and it is
// that found enemy which is told. Nothing here turns the door. A touch that informs no one is not
// traced.
void IT_Puerta::contactoEnemigo(eng::SceneObject* otro) {
    if (!interaccionaConEnemigo || !otro) return;
    eng::Component* avisado = nullptr;
    if (otro->CompareTag(ES_Tags::Enemigo) && enemigo) {
        enemigo->Informar_AbrirPuerta(this);
        avisado = enemigo.get();
    } else if (otro->CompareTag(ES_Tags::EnemigoIlv) && enemigoIlv) {
        enemigoIlv->Informar_AbrirPuerta(this);
        avisado = enemigoIlv.get();
    } else if (otro->CompareTag(ES_Tags::EnemigoHK) && enemigoHK) {
        enemigoHK->Informar_AbrirPuerta(this);
        avisado = enemigoHK.get();
    }
    if (avisado)
        eng::Trace::Record(
            "door", {{"object", object()->path()}, {"action", "enemy_touch"}, {"enemy", avisado->object()->path()}});
}

// Both kinds of contact are needed: the collider is a trigger during the first part of a tapped
// swing and solid otherwise.
void IT_Puerta::OnCollisionEnter(const eng::Collision& c) { contactoEnemigo(c.object()); }
void IT_Puerta::OnTriggerEnter(eng::Collider* otro) { contactoEnemigo(otro->object()); }

void IT_Puerta::trazar(const char* accion, const char* motivo) const {
    nlohmann::json r = {{"object", object()->path()}, {"action", accion}};
    if (motivo) r["reason"] = motivo;
    eng::Trace::Record("door", r);
}

ENG_ENUM(IT_Puerta::Eje, "X", "Y", "Z");
ENG_ENUM(IT_Puerta::TipoDeSonido, "Madera", "Tejido", "Metal", "Boxebox", "Shkafchik");

ENG_REGISTER(IT_Puerta) {
    r.base<IT_Interactivo>();
    r.field("eje", &IT_Puerta::eje);
    r.field("grados", &IT_Puerta::grados);
    r.field("positivo", &IT_Puerta::positivo);
    r.field("abiertaPorDefecto", &IT_Puerta::abiertaPorDefecto);
    r.field("abrirSoloUnaVez", &IT_Puerta::abrirSoloUnaVez);
    // The door's own setting; the base registers its separate flag as VisibleParaMano, with a
    // capital.
    r.field("visibleParaMano", &IT_Puerta::visibleParaMano);
    r.field("tipoDeSonido", &IT_Puerta::tipoDeSonido);
    r.field("llave", &IT_Puerta::llave);
    r.field("navMeshObstacle", &IT_Puerta::navMeshObstacle);
    r.field("cerradaConLlave", &IT_Puerta::cerradaConLlave);
    r.field("observacion", &IT_Puerta::observacion);
    r.field("interaccionaConEnemigo", &IT_Puerta::interaccionaConEnemigo);
    r.field("bloqueada", &IT_Puerta::bloqueada);
    r.field("_velocidad", &IT_Puerta::_velocidad);
    r.field("_abierta", &IT_Puerta::_abierta);
    r.field("_cerrojoAbierto", &IT_Puerta::_cerrojoAbierto);
    r.field("posicion", &IT_Puerta::posicion);
    r.field("IneractionEvent", &IT_Puerta::IneractionEvent);
    r.field("OpenEvent", &IT_Puerta::OpenEvent);
    r.field("CloseEvent", &IT_Puerta::CloseEvent);
    r.field("handTimeot", &IT_Puerta::handTimeot);
    r.field("invokeEnemyOnSound", &IT_Puerta::invokeEnemyOnSound);
    r.field("vesmaraInvokePosition", &IT_Puerta::vesmaraInvokePosition);
    r.field("IEnemAndIInteract", &IT_Puerta::IEnemAndIInteract);
    r.field("lockedSound", &IT_Puerta::lockedSound);
    r.field("openedObstacle", &IT_Puerta::openedObstacle);
    r.method("Abrir_PuertaConCerrojo", &IT_Puerta::Abrir_PuertaConCerrojo);
    r.method("Open_PuertaBezZamka", &IT_Puerta::Open_PuertaBezZamka);
    r.method("Close_PuertaBezZamka", &IT_Puerta::Close_PuertaBezZamka);
    r.method("InvokeMorras", &IT_Puerta::InvokeMorras);
    r.method("blockDoor", &IT_Puerta::blockDoor);
    r.method("BlockOpening", &IT_Puerta::BlockOpening);
    r.method("disblockOpening", &IT_Puerta::disblockOpening);
    r.method("dissdisBlockBlocked", &IT_Puerta::dissdisBlockBlocked);
    r.method("interactenemyWithDoor", &IT_Puerta::interactenemyWithDoor);
    r.method("CheckIfOpen", &IT_Puerta::CheckIfOpen);
    r.method("CorotEnemyOpenSoundAntidot", &IT_Puerta::CorotEnemyOpenSoundAntidot);
    r.method("colliderDis", &IT_Puerta::colliderDis);
    r.method("handTimeout", &IT_Puerta::handTimeout);
    r.method("Ienemy", &IT_Puerta::Ienemy);
}

/*
 * Moves a lift car between three floors, with a zone that knows whether the player is aboard and
 * buttons that raise one event per floor. Llamar starts a trip: Viaje closes the floor doors and
 * sets one of three floor flags, FixedUpdate moves the car while a flag is set and clears it on
 * arrival, and Llegada then raises the arrival events. Destino reads the same flags to tell waiter
 * whether the car is under way. waiter, started by a call or by the player leaving the zone, shuts
 * the doors of a standing, empty car.
 */
#include "game/puzzles/VS5_LiftBehaviour.h"

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/ES_Preferencias.h"
#include "game/core/ES_Tags.h"
#include "game/core/ST_Audio.h"
#include "game/core/Sonidos.h"
#include "game/interaction/IT_DoorAnim.h"

// ---- the car's zone ---------------------------------------------------------------------------
void LiftCollider::OnTriggerEnter(eng::Collider* otro) {
    // Other bodies crossing the zone are ignored, so inLift speaks of the player alone.
    if (!otro || !otro->object()->CompareTag(ES_Tags::Jugador)) return;
    inLift = true;
    onTriggerenter.Invoke();
    eng::Trace::Record("lift", {{"change", "boarded"}});
}

void LiftCollider::OnTriggerExit(eng::Collider* otro) {
    if (!otro || !otro->object()->CompareTag(ES_Tags::Jugador)) return;
    inLift = false;
    onTriggerexit.Invoke();
    eng::Trace::Record("lift", {{"change", "left"}});
    // A zone left without its car (bad scene data) has nobody to tell.
    if (auto* car = world().FindObjectOfType<VS5_LiftBehaviour>()) StartRoutine(car->waiter());
}

// ---- the car ----------------------------------------------------------------------------------
void VS5_LiftBehaviour::Start() { liftColl = world().FindObjectOfType<LiftCollider>(); }

// Any number other than 1 or 2 means the third floor, so callers must keep to 1..3. The reference
// lets FixedUpdate clear the flag through it.
bool& VS5_LiftBehaviour::Bandera(int piso) { return piso == 1 ? onstFllor : piso == 2 ? onTwoFllor : onThreeFllor; }

eng::Transform* VS5_LiftBehaviour::Punto(int piso) const {
    return (piso == 1 ? stFloor : piso == 2 ? twoFloor : threeFloor).get();
}

bool VS5_LiftBehaviour::EnElPunto(int piso) const {
    eng::Transform* p = Punto(piso);
    if (!p) return false;
    glm::vec3 d = transform()->position() - p->position();
    // Compares the squared distance, so kLlegada is in squared units: a value of 0.01 would mean
    // within 0.1 of the point.
    return glm::dot(d, d) < kLlegada;
}

// Gives 0 when no floor is flagged, which waiter takes as a standing car.
int VS5_LiftBehaviour::Destino() const {
    if (onstFllor) return 1;
    if (onTwoFllor) return 2;
    return onThreeFllor ? 3 : 0;
}

void VS5_LiftBehaviour::Trazar(const char* cambio, int piso) const {
    glm::vec3 p = transform()->position();
    eng::Trace::Record("lift", {{"change", cambio}, {"floor", piso}, {"car", {p.x, p.y, p.z}}});
}

void VS5_LiftBehaviour::CerrarSiAbierta(IT_DoorAnim* puerta) {
    // Missing and already closed doors are passed over, so callers may repeat this freely and the
    // trace shows real closings only.
    if (!puerta || !puerta->_abierta) return;
    puerta->Cerrar_PuertaBezZamka();
    eng::Trace::Record("lift", {{"change", "door_closed"}, {"door", puerta->object()->path()}});
}

void VS5_LiftBehaviour::Llamar(int piso) {
    Trazar("called", piso);
    CerrarSiAbierta(LiftSoors.get());
    // The two routines run side by side: Viaje sets the car going, while waiter shuts the doors
    // later if by then no floor is flagged and the player is not inside.
    StartRoutine(Viaje(piso));
    StartRoutine(waiter());
}

eng::Routine VS5_LiftBehaviour::Viaje(int piso) {
    co_await eng::WaitSeconds(kAntesDeCerrar);
    closeAllDoorsLift();
    co_await eng::WaitSeconds(kAntesDeMover);
    // A call to the floor where the car already stands makes no travel sound. The flag is still
    // set, so the next physics step reports an arrival and the doors open as after a real trip.
    if (!EnElPunto(piso)) PlaySoundLift();
    // All three are written together, so a later trip replaces the target of an earlier one and at
    // most one floor is flagged.
    onstFllor = piso == 1;
    onTwoFllor = piso == 2;
    onThreeFllor = piso == 3;
    Trazar("travel", piso);
}

void VS5_LiftBehaviour::FixedUpdate() {
    eng::Transform* t = transform();
    for (int piso = 1; piso <= 3; ++piso) {
        eng::Transform* p = Punto(piso);
        if (!Bandera(piso) || !p) continue;
        glm::vec3 a = t->position(), b = p->position();
        float d = glm::distance(a, b);
        // Constant speed with an exact landing: with a kPaso of 0.02, a gap of 0.05 shrinks to
        // 0.03, then 0.01, then 0. Taking the point itself when d is small also avoids dividing by
        // a zero distance.
        t->setPosition(d <= kPaso ? b : a + (b - a) * (kPaso / d));
    }
    // Runs after the move, so an arrival is noticed in the same step that completes it.
    for (int piso = 1; piso <= 3; ++piso) {
        if (!Bandera(piso) || !EnElPunto(piso)) continue;
        StartRoutine(Llegada(piso));
        StopSoundLift();
        // Cleared at once so that the next step does not start Llegada again; it also makes
        // Destino report a standing car.
        Bandera(piso) = false;
        Trazar("arrived", piso);
    }
}

eng::Routine VS5_LiftBehaviour::Llegada(int piso) {
    // The floor's own event comes first; the doors and then the buttons follow after a second
    // wait.
    co_await eng::WaitSeconds(kAvisoLlegada);
    (piso == 1 ? onFinalFirstMoving : piso == 2 ? onFinalTwoMoving : onFinalThreeMoving).Invoke();
    co_await eng::WaitSeconds(kAntesDeAbrir);
    Trazar("doors_open", piso);
    liftDoorsOpenCo.Invoke();
    enableInteractableAllLiftButtons.Invoke();
}

eng::Routine VS5_LiftBehaviour::waiter() {
    // The collider may run this on its own: the car can be gone by the time the wait ends.
    eng::Ref<VS5_LiftBehaviour> car(this);
    co_await eng::WaitSeconds(kEspera);
    // The car is tested first because the other conditions read its members. A car under way or
    // with the player inside keeps its doors as they are, and a missing zone counts as nobody
    // inside.
    if (!car || Destino() != 0 || (liftColl && liftColl->inLift)) co_return;
    CerrarSiAbierta(LiftSoors.get());
    co_await eng::WaitSeconds(kCierreEscalonado);
    // Tested again because the car may also go during this second wait, which sets the floor
    // doors' closing after that of the car's own door.
    if (car) closeAllDoorsLift();
}

void VS5_LiftBehaviour::PlaySoundLift() {
    if (liftAudiosource) liftAudiosource->Play();
    if (liftSoundAnimator) liftSoundAnimator->SetInteger(ES_Roles::ParametroEstado, 1);
}

void VS5_LiftBehaviour::StopSoundLift() {
    // The animator changes state at once, while the source plays on until stopSoundLiftCorot ends
    // its wait.
    if (liftSoundAnimator) liftSoundAnimator->SetInteger(ES_Roles::ParametroEstado, 0);
    StartRoutine(stopSoundLiftCorot());
}

eng::Routine VS5_LiftBehaviour::stopSoundLiftCorot() {
    co_await eng::WaitSeconds(kApagarSonido);
    if (liftAudiosource) liftAudiosource->Stop();
}

void VS5_LiftBehaviour::closeAllDoorsLift() {
    for (auto* d : {DoorFirstFloor.get(), DoorSecondFloor.get(), DoorThirdFloor.get()}) CerrarSiAbierta(d);
}

eng::Routine VS5_LiftBehaviour::blockerevent() {
    if (blockerxit) blockerxit->SetActive(true);
    co_await eng::WaitSeconds(kBloqueo);
    // The blocker is checked anew, since it may have been destroyed during the wait.
    if (blockerxit) blockerxit->SetActive(false);
}

// ---- the buttons ------------------------------------------------------------------------------
namespace {
void Pitar(const eng::Component& c, Clip Sonidos::*clip) {
    // With no Sonidos instance the button is silent but still works.
    if (Sonidos* s = Sonidos::sonidos.get())
        ST_Audio::EnPosicionGlobal(s->*clip, c.transform()->position(), ButtonLift::kVolumen);
}
}  // namespace

void ButtonLift::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    IT_Interactivo::Interaccionar(accion, seSolto);
    // Other actions get the base handling and nothing more.
    if (accion != Accion_Interaccion::Recoger) return;
    Pitar(*this, &Sonidos::ElevatorButtonClick);
    // The beep waits in its own routine, so the floor event below is raised right after the click
    // and not held up by it.
    StartRoutine(waiteSound());
    eng::Trace::Record("lift", {{"change", "button"}, {"button", buttonNumber}, {"object", object()->path()}});
    // A number outside 1..3 still clicks, beeps and is traced, but calls no floor.
    if (buttonNumber == 1)
        on1stFloor.Invoke();
    else if (buttonNumber == 2)
        on2ndFloor.Invoke();
    else if (buttonNumber == 3)
        on3rdFloor.Invoke();
}

eng::Routine ButtonLift::waiteSound() {
    co_await eng::WaitSeconds(kAntesDelPitido);
    Pitar(*this, &Sonidos::ElevatorButtonBeep);
}

ENG_REGISTER(LiftCollider) {
    r.field("inLift", &LiftCollider::inLift);
    r.field("onTriggerenter", &LiftCollider::onTriggerenter);
    r.field("onTriggerexit", &LiftCollider::onTriggerexit);
}

ENG_REGISTER(VS5_LiftBehaviour) {
    r.field("stFloor", &VS5_LiftBehaviour::stFloor);
    r.field("twoFloor", &VS5_LiftBehaviour::twoFloor);
    r.field("threeFloor", &VS5_LiftBehaviour::threeFloor);
    r.field("onstFllor", &VS5_LiftBehaviour::onstFllor);
    r.field("onTwoFllor", &VS5_LiftBehaviour::onTwoFllor);
    r.field("onThreeFllor", &VS5_LiftBehaviour::onThreeFllor);
    r.field("onLiftMoving", &VS5_LiftBehaviour::onLiftMoving);
    r.field("onFinalFirstMoving", &VS5_LiftBehaviour::onFinalFirstMoving);
    r.field("onFinalTwoMoving", &VS5_LiftBehaviour::onFinalTwoMoving);
    r.field("onFinalThreeMoving", &VS5_LiftBehaviour::onFinalThreeMoving);
    r.field("liftDoorsCo", &VS5_LiftBehaviour::liftDoorsCo);
    r.field("liftDoorsOpenCo", &VS5_LiftBehaviour::liftDoorsOpenCo);
    r.field("inLift", &VS5_LiftBehaviour::inLift);
    r.field("liftColl", &VS5_LiftBehaviour::liftColl);
    r.field("LiftSoors", &VS5_LiftBehaviour::LiftSoors);
    r.field("DoorFirstFloor", &VS5_LiftBehaviour::DoorFirstFloor);
    r.field("DoorSecondFloor", &VS5_LiftBehaviour::DoorSecondFloor);
    r.field("DoorThirdFloor", &VS5_LiftBehaviour::DoorThirdFloor);
    r.field("disableInteractableAllLiftButtons", &VS5_LiftBehaviour::disableInteractableAllLiftButtons);
    r.field("enableInteractableAllLiftButtons", &VS5_LiftBehaviour::enableInteractableAllLiftButtons);
    r.field("liftSoundAnimator", &VS5_LiftBehaviour::liftSoundAnimator);
    r.field("liftAudiosource", &VS5_LiftBehaviour::liftAudiosource);
    r.field("blockerxit", &VS5_LiftBehaviour::blockerxit);
    r.method("OnFloor1", &VS5_LiftBehaviour::OnFloor1);
    r.method("OnFloor2", &VS5_LiftBehaviour::OnFloor2);
    r.method("OnFloor3", &VS5_LiftBehaviour::OnFloor3);
    r.method("travelFirst", &VS5_LiftBehaviour::travelFirst);
    r.method("travelTwo", &VS5_LiftBehaviour::travelTwo);
    r.method("travelThree", &VS5_LiftBehaviour::travelThree);
    r.method("stOpen", &VS5_LiftBehaviour::stOpen);
    r.method("twoOpen", &VS5_LiftBehaviour::twoOpen);
    r.method("threeOpen", &VS5_LiftBehaviour::threeOpen);
    r.method("waiter", &VS5_LiftBehaviour::waiter);
    r.method("stopSoundLiftCorot", &VS5_LiftBehaviour::stopSoundLiftCorot);
    r.method("blockerevent", &VS5_LiftBehaviour::blockerevent);
    r.method("PlaySoundLift", &VS5_LiftBehaviour::PlaySoundLift);
    r.method("StopSoundLift", &VS5_LiftBehaviour::StopSoundLift);
    r.method("closeAllDoorsLift", &VS5_LiftBehaviour::closeAllDoorsLift);
    r.method("StartVlock", &VS5_LiftBehaviour::StartVlock);
    r.method("disableButtons", &VS5_LiftBehaviour::disableButtons);
    r.method("enableButtons", &VS5_LiftBehaviour::enableButtons);
}

ENG_REGISTER(ButtonLift) {
    r.base<IT_Interactivo>();
    r.field("visibleHand", &ButtonLift::visibleHand);
    r.field("buttonNumber", &ButtonLift::buttonNumber);
    r.field("on1stFloor", &ButtonLift::on1stFloor);
    r.field("on2ndFloor", &ButtonLift::on2ndFloor);
    r.field("on3rdFloor", &ButtonLift::on3rdFloor);
    r.method("SetVisibleHand", &ButtonLift::SetVisibleHand);
    r.method("waiteSound", &ButtonLift::waiteSound);
}

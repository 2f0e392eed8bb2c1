/*
 * Sends a button's accion to ES_Controles and, in the subclasses, decides whether the button's
 * image shows. Most of those rules run in Update and only read other objects: what IT_Cartera
 * holds and which element JG_Vision has in view. UI_Conducto works differently: a routine that
 * lives from OnEnable to OnDisable fills a circle over many frames and raises an event when it is
 * full.
 */
#include "game/ui/UI_Boton.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/ES_Controles.h"
#include "game/core/ES_Utilidades.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/interaction/DR_Dron.h"
#include "game/interaction/IT_Cartera.h"
#include "game/player/JG_Jugador.h"
#include "game/player/JG_Vision.h"
#include "game/puzzles/PZ_1_Celular.h"
#include "game/puzzles/PZ_2_Espejo.h"
#include "game/puzzles/PZ_5_Arma.h"
#include "game/puzzles/PZ_Casete.h"

namespace {
// Null when there is no IT_Cartera, so every rule tests the result before using it.
IT_Cartera* cartera() { return IT_Cartera::cartera.get(); }
// Null both without a JG_Vision and with nothing in view; the rules treat the two alike and hide
// the button.
IT_Interactivo* enVista(const eng::Ref<JG_Vision>& v) { return v ? v->ElementoEnVista.get() : nullptr; }
}  // namespace

// A subclass with its own Awake has to call this one first, or mostrar has no image to work on.
void UI_Boton::Awake() { imagen = GetComponent<eng::Image>(); }

void UI_Boton::mostrar(bool estado) { ES_Utilidades::AsignarEstado(imagen.get(), estado); }

void UI_Boton::Presionar() {
    // Set even when there is no ES_Controles to receive the action, because UI_Conducto multiplies
    // its fill by this value.
    _presionando = 1;
    if (ES_Controles* c = ES_Controles::controles.get()) c->Click(accion, false);
}

// Passes seSolto on as given and, unlike Presionar, leaves _presionando alone.
void UI_Boton::Click(bool seSolto) {
    if (ES_Controles* c = ES_Controles::controles.get()) c->Click(accion, seSolto);
}

void UI_Mano::Update() {
    IT_Interactivo* i = enVista(vision);
    mostrar(i && i->VisibleParaMano());
}

void UI_DejarCaer::Update() { mostrar(cartera() && cartera()->ContieneAlgo()); }

void UI_Casete::Update() { mostrar(cartera() && cartera()->Contiene<PZ_Casete>()); }

void UI_Celular::Update() {
    IT_Cartera* c = cartera();
    bool llevaCelular = c && c->Contiene<PZ_1_Celular>();
    // Llamo is read from the celular reference, not from the carried item; without that reference
    // the button stays hidden.
    mostrar(llevaCelular && celular && !celular->Llamo);
}

void UI_Disparar::Awake() { UI_Boton::Awake(); }

void UI_Disparar::Update() {
    IT_Cartera* c = cartera();
    bool conArma = c && c->Contiene<PZ_5_Arma>();
    // c is used only when conArma is true, which already implies that it is not null.
    auto* arma = conArma ? dynamic_cast<PZ_5_Arma*>(c->ElementoEnCartera.get()) : nullptr;
    mostrar(arma && arma->patrons > 0);
}

void UI_Cruz::Awake() {
    UI_Boton::Awake();
    // Looked up once, here; if none is found, enVista gives null and the button stays hidden.
    vision_ = world().FindObjectOfType<JG_Vision>();
}

void UI_Cruz::Update() {
    auto* espejo = dynamic_cast<PZ_2_Espejo*>(enVista(vision_));
    IT_Cartera* c = cartera();
    // Compares the objects themselves, so another cross than the one this mirror refers to does
    // not count. The test of espejo->cruz keeps two nulls from matching when nothing is carried
    // and the mirror has no cross.
    bool llevaSuCruz = espejo && c && espejo->cruz && c->ElementoEnCartera.get() == espejo->cruz.get();
    mostrar(llevaSuCruz && !espejo->_lanzado);
}

void UI_Volante::Update() { mostrar(dynamic_cast<DR_Dron*>(enVista(vision)) != nullptr); }

void UI_Entrar::Awake() {
    UI_Boton::Awake();
    jugador_ = world().FindObjectOfType<JG_Jugador>();
    vision_ = world().FindObjectOfType<JG_Vision>();
}

void UI_Entrar::Update() { mostrar(false); }

void UI_Conducto::Awake() {
    UI_Boton::Awake();
    enemigo_ = world().FindObjectOfType<EN_Enemigo>();
    vision_ = world().FindObjectOfType<JG_Vision>();
}

// The handle is kept so that OnDisable can end the loop; otherwise switching off and on could
// leave two loops filling one circle.
void UI_Conducto::OnEnable() { bucle_ = StartRoutine(Bucle()); }

void UI_Conducto::OnDisable() { StopRoutine(bucle_); }

eng::Routine UI_Conducto::Bucle() {
    for (;;) {
        // Here enVista is the bool field, which hides the function of the same name at the top.
        mostrar(enVista);
        if (circulo) {
            // With Speed 0.5 and _presionando 1 the circle fills in 2 s; with _presionando 0 it
            // stays where it is.
            float amount = circulo->fillAmount + eng::Time::deltaTime() * Speed * static_cast<float>(_presionando);
            circulo->fillAmount = std::clamp(amount, 0.0f, 1.0f);
            // Emptied before the test for full, so a circle that would fill in the frame the view
            // is lost does not complete.
            if (!enVista) circulo->fillAmount = 0;
            if (circulo->fillAmount >= 1.0f && !_completado) {
                // The full circle gets one frame before the event. _completado then blocks a
                // repeat while the circle stays full.
                co_await eng::NextFrame();
                if (completado.listenerCount() > 0) completado.Invoke();
                _completado = true;
            }
            // Rearms the button: the next fill starts from zero and can raise the event again.
            if (!enVista || _presionando <= -1) {
                _completado = false;
                if (circulo) circulo->fillAmount = 0;  // it may have gone during the frame's wait
            }
        }
        co_await eng::NextFrame();
    }
}

ENG_REGISTER(UI_Boton) {
    r.field("accion", &UI_Boton::accion);
    r.field("_presionando", &UI_Boton::_presionando);
    r.method("Presionar", &UI_Boton::Presionar);
    r.method("Click", &UI_Boton::Click);
}
ENG_REGISTER(UI_Mano) {
    r.base<UI_Boton>();
    r.field("vision", &UI_Mano::vision);
}
ENG_REGISTER(UI_DejarCaer) { r.base<UI_Boton>(); }
ENG_REGISTER(UI_Casete) { r.base<UI_Boton>(); }
ENG_REGISTER(UI_Celular) {
    r.base<UI_Boton>();
    r.field("celular", &UI_Celular::celular);
}
ENG_REGISTER(UI_Disparar) { r.base<UI_Boton>(); }
ENG_REGISTER(UI_Cruz) { r.base<UI_Boton>(); }
ENG_REGISTER(UI_Volante) {
    r.base<UI_Boton>();
    r.field("vision", &UI_Volante::vision);
}
ENG_REGISTER(UI_Entrar) { r.base<UI_Boton>(); }
ENG_REGISTER(UI_Salir) { r.base<UI_Boton>(); }
ENG_REGISTER(UI_Gancho) { r.base<UI_Boton>(); }
ENG_REGISTER(UI_Indicador) { r.base<UI_Boton>(); }
ENG_REGISTER(UI_Conducto) {
    r.base<UI_Boton>();
    r.field("circulo", &UI_Conducto::circulo);
    r.field("completado", &UI_Conducto::completado);
    r.field("Speed", &UI_Conducto::Speed);
    r.field("fl1", &UI_Conducto::fl1);
    r.field("fl2", &UI_Conducto::fl2);
    r.field("enVista", &UI_Conducto::enVista);
    r.method("Bucle", &UI_Conducto::Bucle);
}

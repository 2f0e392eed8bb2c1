/*
 * Draws the right plush, shares the draw with the door, and runs the door's lid, light and scan.
 * PZ_3_Peluches pushes its index and shuffled colours into the door during Start, and the blinking
 * light works from those copies, while the verdict of a scan comes from the plush's own
 * Seleccionado flag. The door's Update moves the lid by the player's distance and the wallet's
 * contents. A use starts Escanear, and escaneando holds off a second scan and the closing by
 * distance until it ends. Once resuelto is set, uses are refused and the light changes its
 * behaviour.
 */
#include "game/puzzles/PZ_3_Peluche.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/ES_Preferencias.h"
#include "game/core/ES_Tags.h"
#include "game/core/ES_Utilidades.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/interaction/IT_Cartera.h"
#include "game/puzzles/PZ_Capitulo.h"
#include "game/ui/UI_Canvas.h"

void PZ_3_Peluche::Start() {
    IT_Recogible::Start();
    VisibleParaMano(true);
}

// Adds one entry per plush, null when the plush, its first child or the renderer is absent, so
// that index i means the same plush in renderers and in peluches. Start pairs colours with plushes
// by that index.
void PZ_3_Peluches::Awake() {
    renderers.clear();
    for (auto& p : peluches) {
        eng::MeshRenderer* r = nullptr;
        if (p && p->transform()->childCount() > 0)
            r = p->transform()->children()[0]->object()->GetComponent<eng::MeshRenderer>();
        renderers.emplace_back(r);
    }
}

void PZ_3_Peluches::Start() {
    if (peluches.empty()) return;
    indiceSeleccionado = eng::Random::Range(0, static_cast<int>(peluches.size()));
    if (peluches[indiceSeleccionado]) peluches[indiceSeleccionado]->Seleccionado = true;
    // The shuffle works on a copy because the order of materiales still matters: Parpadear takes
    // its third entry as the solved colour.
    materialesMezclados = materiales;
    ES_Utilidades::Mezclar(materialesMezclados);
    if (puerta) {
        puerta->pelucheSeleccionado = indiceSeleccionado;
        puerta->materialesDesordenados = materialesMezclados;
    }
    // The scene owes at least three colours (the third is the solved light's) and one per plush;
    // short of that the plushes past the list keep their own look.
    if (materiales.size() < std::max<size_t>(3, peluches.size()))
        eng::Log::Error("plush set ", object()->path(), ": ", materiales.size(), " colours for ", peluches.size(),
                        " plushes; it needs at least three and one per plush");
    // Plush i takes shuffled colour i, the same index the door's light steps through. With four
    // plushes, four colours and index 2 drawn, the third colour stays lit 0.5 s and the other
    // three 0.35 s each.
    for (size_t i = 0; i < renderers.size() && i < materialesMezclados.size(); ++i)
        if (renderers[i]) renderers[i]->materials = {materialesMezclados[i]};
    eng::Trace::Record(
        "plush_draw",
        {{"right", peluches[indiceSeleccionado] ? peluches[indiceSeleccionado]->object()->name() : std::string()},
         {"index", indiceSeleccionado}});
}

// Sets the animator's state only; tapaAbierta is kept by the callers.
void PZ_3_Puerta::tapa(Tapa t) {
    if (animator) animator->SetInteger(ES_Roles::ParametroEstado, t);
}

void PZ_3_Puerta::AbrirTapa() {
    tapa(Abierta);
    tapaAbierta = true;
}

// Plays its sound on each call, even with the lid already shut, so Update tests tapaAbierta before
// calling it.
void PZ_3_Puerta::CerrarTapa() {
    tapa(Cerrada);
    PZ_Capitulo::Sonar(&Sonidos::abrirCajaFuerte, transform()->position(), 0.6f);
    tapaAbierta = false;
}

void PZ_3_Puerta::Update() {
    if (resuelto) {
        VisibleParaMano(false);
        return;
    }
    VisibleParaMano(true);
    // Without a player the distance counts as exactly kCerca, which fails the strict test below
    // and takes the far branch.
    float d = jugador ? glm::distance(jugador->position(), transform()->position()) : kCerca;
    if (d < kCerca) {
        IT_Cartera* c = IT_Cartera::cartera.get();
        // Being near is not enough to open the lid, a plush must be in the wallet. Once open it
        // stays so until the player moves 2 units away or a scan ends.
        if (c && c->Contiene<PZ_3_Peluche>() && !tapaAbierta) AbrirTapa();
        return;
    }
    // A player who walks off during a scan leaves the lid open; Escanear shuts it with the
    // verdict.
    if (tapaAbierta && !escaneando) CerrarTapa();
    VisibleParaMano(false);
}

void PZ_3_Puerta::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    IT_Interactivo::Interaccionar(accion, seSolto);
    if (accion != Accion_Interaccion::Recoger || seSolto || resuelto || escaneando) return;
    IT_Cartera* c = IT_Cartera::cartera.get();
    if (c && c->Contiene<PZ_3_Peluche>()) {
        // The guard above has ruled out a running scan, so a handle still set here belongs to one
        // that is over.
        if (corrutinaEscanear) StopRoutine(corrutinaEscanear);
        corrutinaEscanear = StartRoutine(Escanear());
    } else {
        UI_Canvas::Observar(observacion);
        PZ_Capitulo::Paso(3, "scanner_refused", *object());
    }
}

// Runs for the door's whole life and polls resuelto. The inner loop tests it too, so a solve in
// the middle of a pass shows after the current wait, at most 0.5 s, and not after the whole list.
eng::Routine PZ_3_Puerta::Parpadear() {
    while (true) {
        if (resuelto) {
            if (luz) {
                if (peluches && peluches->materiales.size() > 2) luz->materials = {peluches->materiales[2]};
                luz->transform()->Rotate({0, kGiroLuz * eng::Time::deltaTime(), 0}, false);
            }
            co_await eng::NextFrame();
            continue;
        }
        // Until the plush set has drawn its colours (its first frame may come after this one's),
        // there is nothing to show.
        for (size_t i = 0; i < materialesDesordenados.size() && !resuelto; ++i) {
            if (luz) luz->materials = {materialesDesordenados[i]};
            co_await eng::WaitSeconds(static_cast<int>(i) == pelucheSeleccionado ? kParpadeoElegido : kParpadeo);
        }
        // Needed for an empty colour list: the loop above then never waits, and without this the
        // routine would spin forever within one frame.
        co_await eng::NextFrame();
    }
}

eng::Routine PZ_3_Puerta::Escanear() {
    escaneando = true;
    PZ_Capitulo::Sonar(&Sonidos::colocarObjeto, transform()->position(), 0.3f);
    IT_Cartera* c = IT_Cartera::cartera.get();
    PZ_3_Peluche* p = c ? c->Obtener_ElementoEnCartera<PZ_3_Peluche>() : nullptr;
    pelucheEscaneado = p;
    // The flag must be cleared on this early exit as well, or Interaccionar would refuse every
    // later use.
    if (!p) {
        escaneando = false;
        co_return;
    }
    p->Soltar(IT_Recogible::TipoDeCaida::EjercerFuerza);
    PZ_Capitulo::Paso(3, "scan", *p->object());
    // An accepted plush stays on layer 0; the rejected branch puts it back on the Interactivo
    // layer.
    p->object()->setLayer(0);
    auto* cuerpo = p->GetComponent<eng::Rigidbody>();
    // Kinematic and without gravity, the body follows the plate instead of falling. The rejected
    // branch reverses all three settings.
    if (cuerpo) {
        cuerpo->collisionDetectionMode = eng::CollisionDetectionMode::Discrete;
        cuerpo->useGravity = false;
        cuerpo->isKinematic = true;
    }
    if (posicionPeluche) {
        p->transform()->SetParent(posicionPeluche.get(), true);
        p->transform()->setLocalPosition(p->posicionEnCaja);
        p->transform()->setLocalEulerAngles({90, 0, 0});
    }
    // At 30 degrees per second for 3 s the plate makes about a quarter turn, carrying the plush as
    // its child. The angle is not reset, so the next scan goes on from there.
    for (float t = 0; t < kEscaneo; t += eng::Time::deltaTime()) {
        if (posicionPeluche) posicionPeluche->Rotate({0, kGiroPlato * eng::Time::deltaTime(), 0}, true);
        co_await eng::NextFrame();
    }
    if (p->Seleccionado) {
        resuelto = true;
        CerrarTapa();
        // Has to follow CerrarTapa, which writes Cerrada to the same animator parameter; the last
        // write wins.
        tapa(Resuelta);
        VisibleParaMano(false);
        PZ_Capitulo::Resuelto(3, *object());
    } else {
        glm::vec3 aqui = transform()->position();
        PZ_Capitulo::Sonar(&Sonidos::expulsar_muñeco, aqui, 0.4f);
        // Detached before it is thrown, or it would go on moving with the plate.
        p->transform()->SetParent(nullptr, true);
        int capa = world().project().layerIndex(ES_Tags::Interactivo);
        if (capa >= 0) p->object()->setLayer(capa);
        if (cuerpo) {
            cuerpo->collisionDetectionMode = eng::CollisionDetectionMode::Continuous;
            cuerpo->useGravity = true;
            cuerpo->isKinematic = false;
            // Set after isKinematic is cleared, since a kinematic body is not driven by its
            // velocity. The vector is used as it stands, without turning it by the door's
            // rotation.
            cuerpo->setVelocity(kExpulsion);
        }
        CerrarTapa();
        PZ_Capitulo::Paso(3, "plush_rejected", *p->object());
        if (enemigo) enemigo->Ruido(aqui, EN_Tipos::EventoEspecial::Nulo);
    }
    escaneando = false;
}

ENG_REGISTER(PZ_3_Peluche) {
    r.base<IT_Recogible>();
    r.field("Seleccionado", &PZ_3_Peluche::Seleccionado);
    r.field("posicionEnCaja", &PZ_3_Peluche::posicionEnCaja);
}

ENG_REGISTER(PZ_3_Peluches) {
    r.field("puerta", &PZ_3_Peluches::puerta);
    r.field("peluches", &PZ_3_Peluches::peluches);
    r.field("materiales", &PZ_3_Peluches::materiales);
    r.field("indiceSeleccionado", &PZ_3_Peluches::indiceSeleccionado);
}

// A pelucheSeleccionado given here is replaced when a plush set with this door runs its Start. The
// scan and lid flags are not registered and begin false.
ENG_REGISTER(PZ_3_Puerta) {
    r.base<IT_Interactivo>();
    r.field("jugador", &PZ_3_Puerta::jugador);
    r.field("enemigo", &PZ_3_Puerta::enemigo);
    r.field("luz", &PZ_3_Puerta::luz);
    r.field("animator", &PZ_3_Puerta::animator);
    r.field("peluches", &PZ_3_Puerta::peluches);
    r.field("posicionPeluche", &PZ_3_Puerta::posicionPeluche);
    r.field("observacion", &PZ_3_Puerta::observacion);
    r.field("resuelto", &PZ_3_Puerta::resuelto);
    r.field("pelucheSeleccionado", &PZ_3_Puerta::pelucheSeleccionado);
    r.method("AbrirTapa", &PZ_3_Puerta::AbrirTapa);
    r.method("CerrarTapa", &PZ_3_Puerta::CerrarTapa);
}

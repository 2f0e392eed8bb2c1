/*
 * Gathers stateless helpers for geometry, images, pointer input and sound. Each call stands alone:
 * what they need from outside, such as physics, input or the mixer, is looked up at the moment of
 * the call. Those that take a component by pointer accept null and then do nothing.
 */
#include "game/core/ES_Utilidades.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "game/core/ES_Tags.h"
#include "game/core/SD_SonidosMenu.h"

// The vector argument has no effect on the result. Excluding 2 gives (random, 0, random); the
// excluded axis uses up no draw, and a value outside 1 to 3 excludes none.
glm::vec3 ES_Utilidades::VectorRandom(glm::vec3, float minimo, float maximo, int excluirEje) {
    glm::vec3 v(0);
    for (int eje = 1; eje <= 3; ++eje)
        if (eje != excluirEje) v[eje - 1] = eng::Random::Range(minimo, maximo);
    return v;
}

std::optional<glm::vec3> ES_Utilidades::PosicionDePies(glm::vec3 vector, bool aumentarDistanciaVertical) {
    // The raised start lets the ray meet a floor level with the position; its length stays 5, so
    // it then reaches 4.75 below.
    glm::vec3 origen = vector + glm::vec3(0, aumentarDistanciaVertical ? 0.25f : 0.0f, 0);
    eng::RaycastHit hit;
    std::uint32_t capas = eng::Physics::LayerMask({ES_Tags::Estatico, ES_Tags::Escalera});
    if (!eng::Physics::Raycast(origen, glm::vec3(0, -1, 0), hit, 5.0f, capas)) return std::nullopt;
    auto punto = eng::NavMesh::SamplePosition(hit.point, 1.5f);
    if (!punto) return std::nullopt;
    return *punto + glm::vec3(0, 0.1f, 0);
}

void ES_Utilidades::AsignarEscalaGlobal(eng::Transform* t, glm::vec3 escalaGlobal) {
    if (!t) return;
    // With the local scale at 1, lossyScale gives the parents' share alone. Parents at 2 and a
    // wanted 3 give a local 1.5.
    t->setLocalScale(glm::vec3(1));
    glm::vec3 mundo = t->lossyScale();
    glm::vec3 local;
    for (int i = 0; i < 3; ++i) local[i] = mundo[i] != 0.0f ? escalaGlobal[i] / mundo[i] : 1.0f;
    t->setLocalScale(local);
}

void ES_Utilidades::AsignarEstado(eng::Image* imagen, bool estado) {
    // An image already in the wanted state keeps its raycastTarget as it is, even where the two
    // differ.
    if (!imagen || imagen->enabled() == estado) return;
    imagen->setEnabled(estado);
    imagen->raycastTarget = estado;
}

std::shared_ptr<eng::Texture2D> ES_Utilidades::Textura(const eng::Picture& p) {
    auto t = std::make_shared<eng::Texture2D>(p.width, p.height);
    const size_t fila = static_cast<size_t>(p.width) * 4;
    // Rows are copied in reverse order, four bytes a pixel: with height 4, source row 0 lands in
    // row 3.
    for (int y = 0; y < p.height; ++y)
        std::copy_n(p.pixels.begin() + static_cast<long>(fila * y), fila,
                    t->pixels.begin() + static_cast<long>(fila * (p.height - 1 - y)));
    return t;
}

bool ES_Utilidades::PunteroPulsado() {
    const eng::InputState& in = eng::World::current().input();
    if (in.GetMouseButtonDown(0)) return true;
    for (const eng::Touch& t : in.touches())
        if (t.phase == eng::TouchPhase::Began) return true;
    return false;
}

void ES_Utilidades::NivelMezclador(const std::string& parametro, float decibelios) {
    eng::World::current().system<eng::AudioSystem>().mixer().SetFloat(parametro, decibelios);
}

void ES_Utilidades::SonidoMenu(std::shared_ptr<eng::AudioClip> SD_SonidosMenu::*clip, float volumen) {
    if (SD_SonidosMenu* s = SD_SonidosMenu::sonidosMenu.get()) s->ReproducirSonido(s->*clip, volumen);
}

void ES_Utilidades::Reproducir(eng::AudioSource* fuente, std::shared_ptr<eng::AudioClip> clip, float volumen,
                               bool loop) {
    if (!fuente) return;
    fuente->clip = std::move(clip);
    fuente->volume = volumen;
    fuente->loop = loop;
    fuente->Play();
}

// The comparisons are strict and the maximum wins ties: 0.5 with a distance of 1 and limits 0 and
// 1 gives 1.
float ES_Utilidades::Adaptar(float f, float diferenciaAbs, int minimo, int maximo) {
    if (std::abs(static_cast<float>(maximo) - f) < diferenciaAbs) return static_cast<float>(maximo);
    if (std::abs(static_cast<float>(minimo) - f) < diferenciaAbs) return static_cast<float>(minimo);
    if (std::abs(f) < diferenciaAbs) return 0.0f;
    return f;
}

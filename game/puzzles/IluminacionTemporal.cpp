/*
 * Gathers the scene's components into lists and changes the isStatic flag of their objects, or of
 * the whole object tree. Unless the scene file has filled the lists, Encontrar must run before the
 * other IluminacionTemporal methods: ForzarDinamico walks interactivos, while Estatico and
 * Dinamico walk the narrower lista. The TESTTTT methods keep no list and visit the tree on each
 * call.
 */
#include "game/puzzles/IluminacionTemporal.h"

#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "game/interaction/IT_Interactivo.h"
#include "game/interaction/IT_Recogible.h"
#include "game/interaction/OJ_Contenido.h"

namespace {
template <class T>
std::vector<eng::Ref<T>> Todos(const eng::World& w) {
    std::vector<eng::Ref<T>> v;
    for (T* c : w.FindObjectsOfType<T>()) v.emplace_back(c);
    return v;
}

void CadaObjeto(const eng::World& w, const std::function<void(eng::SceneObject*)>& f) {
    // Held in a std::function because the lambda calls itself by name, which an auto variable does
    // not allow in its own initializer. Each parent is handled before its children.
    std::function<void(eng::Transform*)> bajar = [&](eng::Transform* t) {
        f(t->object());
        for (eng::Transform* h : t->children()) bajar(h);
    };
    for (eng::SceneObject* r : w.roots()) bajar(r->transform());
}
}  // namespace

void IluminacionTemporal::Encontrar() {
    interactivos = Todos<IT_Interactivo>(world());
    lista2 = Todos<eng::Camera>(world());
    lista3 = Todos<OJ_Posicion>(world());
    lista4 = Todos<eng::Light>(world());
    audioSources = Todos<eng::AudioSource>(world());
    // The other lists are replaced whole, but this one is filled by push_back, so without the
    // clear a second run would enter each item twice.
    lista.clear();
    // The cast also matches classes derived from IT_Recogible, so every kind of pickable item is
    // left out.
    for (const auto& i : interactivos)
        if (!dynamic_cast<IT_Recogible*>(i.get())) lista.push_back(i);
}

void IluminacionTemporal::ForzarDinamico() {
    for (const auto& i : interactivos)
        if (i) i->object()->isStatic = false;
}

void IluminacionTemporal::Estatico() {
    for (const auto& i : lista)
        if (i) i->object()->isStatic = true;
}

void IluminacionTemporal::Dinamico() {
    for (const auto& i : lista)
        if (i) i->object()->isStatic = false;
}

void TESTTTT::Estaticos() {
    // An object that is off, by itself or through a parent, keeps the flag it had; Rstaticos
    // clears the flag on inactive objects too.
    CadaObjeto(world(), [](eng::SceneObject* o) {
        if (o->activeInHierarchy()) o->isStatic = true;
    });
}

void TESTTTT::Rstaticos() {
    CadaObjeto(world(), [](eng::SceneObject* o) { o->isStatic = false; });
}

void hlos::lala() { shaderss = eng::Shader::Names(); }

ENG_REGISTER(IluminacionTemporal) {
    r.field("interactivos", &IluminacionTemporal::interactivos);
    r.field("lista", &IluminacionTemporal::lista);
    r.field("lista2", &IluminacionTemporal::lista2);
    r.field("lista3", &IluminacionTemporal::lista3);
    r.field("lista4", &IluminacionTemporal::lista4);
    r.field("audioSources", &IluminacionTemporal::audioSources);
    r.method("Encontrar", &IluminacionTemporal::Encontrar);
    r.method("ForzarDinamico", &IluminacionTemporal::ForzarDinamico);
    r.method("Estatico", &IluminacionTemporal::Estatico);
    r.method("Dinamico", &IluminacionTemporal::Dinamico);
}

ENG_REGISTER(TESTTTT) {
    r.method("Estaticos", &TESTTTT::Estaticos);
    r.method("Rstaticos", &TESTTTT::Rstaticos);
}

ENG_REGISTER(sadasada) {
    r.field("g1", &sadasada::g1);
    r.field("g2", &sadasada::g2);
}

ENG_REGISTER(hlos) {
    r.field("shaderss", &hlos::shaderss);
    r.method("lala", &hlos::lala);
}

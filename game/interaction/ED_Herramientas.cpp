/*
 * Edits the scene being authored through components whose operations are registered by name at the
 * end, so that the command line can run them. Each operation reads its component's own fields,
 * which have to be set before it runs, and changes scene objects directly. Creador also keeps a
 * running number in the preferences, so its result depends on earlier runs. The operations share
 * no state with each other, but some undo what others set: the scene-wide layer and static tools
 * belong before the wrapping of objects.
 */
#include "game/interaction/ED_Herramientas.h"

#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/Project.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Preferences.h"
#include "game/core/ES_Preferencias.h"
#include "game/core/ES_Tags.h"
#include "game/interaction/EJ_Observar.h"

namespace {
// Every object of the world, switched on or not.
std::vector<eng::SceneObject*> Todos(eng::World& w) {
    // The search goes by component type, so objects are reached through their transforms.
    std::vector<eng::SceneObject*> out;
    for (eng::Transform* t : w.FindObjectsOfType<eng::Transform>(true)) out.push_back(t->object());
    return out;
}

// A name the project does not know gives a negative index; it becomes 0, so setLayer is not handed
// a negative number.
int Capa(eng::World& w, const std::string& nombre) {
    int i = w.project().layerIndex(nombre);
    return i < 0 ? 0 : i;
}
}  // namespace

// ---- wrapping into examinable objects ---------------------------------------------------

void Creador::CrearObjetosObservables() {
    eng::World& w = world();
    auto& prefs = eng::Preferences::Get();
    // A missing counter reads as 0 and counts as 1. With 4 stored and three live objects, the
    // holders are Examinable_4 to Examinable_6 and 7 is stored for the next run.
    int cuenta = prefs.GetInt(ES_Preferencias::CuentaDeEnvoltorios, 0);
    if (cuenta == 0) cuenta = 1;
    contenedores.clear();
    for (const eng::Ref<eng::SceneObject>& ref : objetos) {
        eng::SceneObject* o = ref.get();
        // An empty reference is passed over before the counter moves, so it leaves no gap in the
        // numbers.
        if (!o) continue;
        eng::SceneObject* holder = w.CreateObject(kPrefijo + std::to_string(cuenta++));
        eng::Transform* t = o->transform();
        // The pose is read before the object goes under the holder, while its local values still
        // refer to its old parent.
        holder->transform()->setPosition(t->position());
        holder->transform()->setLocalScale(t->localScale());
        holder->transform()->setLocalRotation(t->localRotation());

        o->isStatic = false;
        t->SetParent(holder->transform(), true);
        o->setName(kModelo);
        o->setLayer(Capa(w, ES_Tags::Examinar));
        holder->setLayer(Capa(w, ES_Tags::Interactivo));

        auto* cuerpo = holder->AddComponent<eng::Rigidbody>();
        cuerpo->isKinematic = true;
        cuerpo->useGravity = false;
        auto* propia = o->GetComponent<eng::BoxCollider>();
        if (!propia) {
            // A new box fits the object's mesh, as a collider added in an editor does.
            propia = o->AddComponent<eng::BoxCollider>();
            if (auto* f = o->GetComponent<eng::MeshFilter>(); f && f->mesh) {
                propia->size = f->mesh->bounds.size();
                propia->center = f->mesh->bounds.center();
            }
        }
        // The copy must come before the Destroy below, which removes the object's own box, whether
        // it was found or just added.
        auto* caja = holder->AddComponent<eng::BoxCollider>();
        caja->isTrigger = true;
        caja->size = propia->size;
        caja->center = propia->center;
        w.Destroy(propia);
        // EJ_Observar adds this distance to the z of its target: 0.3 with a zero posicionObjetivo
        // holds the object at (0, 0, 0.3) under the camera.
        holder->AddComponent<EJ_Observar>()->distancia = kDistancia;
        contenedores.emplace_back(holder);
    }
    prefs.SetInt(ES_Preferencias::CuentaDeEnvoltorios, cuenta);
    prefs.Save();
}

// With the key gone, the next read falls back to 0, which CrearObjetosObservables turns into 1.
// Holders already in the scene keep their names, so new ones can repeat them.
void Creador::LimpiarCuenta() {
    auto& prefs = eng::Preferences::Get();
    prefs.DeleteKey(ES_Preferencias::CuentaDeEnvoltorios);
    prefs.Save();
}

// ---- the whole scene --------------------------------------------------------------------

void Editor_Controlador::_LayersPorDefecto() {
    // This includes the holders and models made by Creador, which lose the layers they need for
    // examining.
    for (eng::SceneObject* o : Todos(world())) o->setLayer(Capa(world(), ES_Tags::Default));
}

void Editor_Controlador::_Estatico() {
    // With estatico true, models that the wrapping made movable become static again.
    for (eng::SceneObject* o : Todos(world())) o->isStatic = estatico;
}

void Editor_Controlador::_Iluminacion() {
    for (eng::Light* l : world().FindObjectsOfType<eng::Light>(true)) {
        // The factors apply to the current values: intensity 2 with a factor of 0.5 gives 1, and a
        // second run gives 0.5. After a factor of 0, no further run can bring the light back.
        l->intensity *= porcentajeIntensidad;
        l->bounceIntensity *= porcentajeIndirecto;
    }
}

// ---- renaming ---------------------------------------------------------------------------

void ED_Renombrar::Renombrar() {
    int n = 1;
    for (eng::Transform* hijo : transform()->children())
        hijo->object()->setName(nombre + kSeparador + std::to_string(n++));
}

void Nombrar2::Nomrar_() {
    int n = 1;
    for (const eng::Ref<eng::SceneObject>& o : objetos) {
        if (o) o->setName(nombre + std::to_string(n));
        // The number follows the slot, not the object: with the second of three slots empty, the
        // names end in 1 and 3.
        ++n;
    }
}

// ---- colliders --------------------------------------------------------------------------

void encontrar::Encontrar() {
    colisionadoresEncontrados.clear();
    coll.clear();
    for (eng::Collider* c : world().FindObjectsOfType<eng::Collider>(true)) {
        colisionadoresEncontrados.emplace_back(c);
        // The null placeholder keeps both lists in step. What counts is whether the object is
        // active in the hierarchy; the collider's own state is not looked at.
        coll.emplace_back(c->object()->activeInHierarchy() ? c : nullptr);
    }
}

// Works on what coll holds, so Encontrar has to fill it first. Colliders of inactive objects
// survive, as their slots are empty.
void encontrar::Limpiar() {
    for (const eng::Ref<eng::Collider>& c : coll)
        if (c) world().Destroy(c.get());
}

ENG_REGISTER(Creador) {
    r.field("objetos", &Creador::objetos);
    r.field("contenedores", &Creador::contenedores);
    r.method("CrearObjetosObservables", &Creador::CrearObjetosObservables);
    r.method("LimpiarCuenta", &Creador::LimpiarCuenta);
}

ENG_REGISTER(Editor_Controlador) {
    r.field("porcentajeIntensidad", &Editor_Controlador::porcentajeIntensidad);
    r.field("porcentajeIndirecto", &Editor_Controlador::porcentajeIndirecto);
    r.field("estatico", &Editor_Controlador::estatico);
    r.method("_LayersPorDefecto", &Editor_Controlador::_LayersPorDefecto);
    r.method("_Estatico", &Editor_Controlador::_Estatico);
    r.method("_Iluminacion", &Editor_Controlador::_Iluminacion);
}

ENG_REGISTER(ED_Renombrar) {
    r.field("nombre", &ED_Renombrar::nombre);
    r.method("Renombrar", &ED_Renombrar::Renombrar);
}

ENG_REGISTER(Nombrar2) {
    r.field("nombre", &Nombrar2::nombre);
    r.field("objetos", &Nombrar2::objetos);
    r.method("Nomrar_", &Nombrar2::Nomrar_);
}

ENG_REGISTER(Nombrar) {}

ENG_REGISTER(encontrar) {
    r.field("colisionadoresEncontrados", &encontrar::colisionadoresEncontrados);
    r.field("coll", &encontrar::coll);
    r.method("Encontrar", &encontrar::Encontrar);
    r.method("Limpiar", &encontrar::Limpiar);
}

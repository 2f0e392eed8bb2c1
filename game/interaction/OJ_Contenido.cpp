/*
 * Files the scene's points into one list per group and hands them out by removing them at random.
 * Encontrar fills the lists, and lista is the single mapping from a group to its list, shared by
 * the filing and the drawing. ColocarAlAzar draws through ObtenerPosicion_Elemento and then moves
 * the object, while throw points have their own list and their own getter. A draw that fails is
 * logged and returns null, and callers then leave the object where it is.
 */
#include "game/interaction/OJ_Contenido.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace {
// Falls back to the number as text when the enum or the value has no registered name, so a log
// line can still tell the group.
std::string nombreGrupo(Grupo g) {
    const eng::EnumInfo* e = eng::FindEnum(typeid(Grupo));
    const std::string* n = e ? e->nameOf(static_cast<int>(g)) : nullptr;
    return n ? *n : std::to_string(static_cast<int>(g));
}
std::string quienPide(const eng::Component* quien) { return quien ? " for " + quien->object()->path() : std::string(); }
// Draws one entry at random and takes it off the list; none when the list is empty.
template <class T>
T* sacar(std::vector<eng::Ref<T>>& lista) {
    // Points whose objects were destroyed are left out of the draw.
    std::erase_if(lista, [](const eng::Ref<T>& r) { return !r; });
    // Checked after the purge, because a list holding only destroyed points becomes empty there.
    if (lista.empty()) return nullptr;
    // The index relies on Range leaving out its upper end: with 3 points it gives 0, 1 or 2.
    int i = eng::Random::Range(0, static_cast<int>(lista.size()));
    // The pointer is read before the erase, which shifts the later entries down and would leave
    // another point, or none, at index i.
    T* p = lista[i].get();
    lista.erase(lista.begin() + i);
    return p;
}
}  // namespace

eng::Transform* OJ_Posicion::ObtenerPosicion(IT_Interactivo* objeto) {
    // A point remembers one object only; a second call replaces the first.
    interactivoActivar = objeto;
    return transform();
}

void OJ_Posicion::Interaccionar() {
    // Does nothing on a point that never had an object registered, which includes one whose object
    // was placed with hacerHijo false.
    if (interactivoActivar) interactivoActivar->object()->SetActive(true);
}

std::vector<eng::Ref<OJ_Posicion>>* OJ_Contenido::lista(Grupo grupo) {
    switch (grupo) {
        case Grupo::TamañoPequeño:
            return &posiciones_tamaño_pequeño;
        case Grupo::TamañoGrande:
            return &posiciones_tamaño_grande;
        case Grupo::TamañoMuyGrande:
            return &posiciones_tamaño_muy_grande;
        case Grupo::Bateria:
            return &posiciones_bateria;
        case Grupo::Screw:
            return &Screw;
        case Grupo::Crank:
            return &Crank;
        case Grupo::piece2:
            return &piece2;
        case Grupo::piece4:
            return &piece4;
        case Grupo::leverControl:
            return &leverControl;
        case Grupo::Wire:
            return &Wire;
        case Grupo::StartKey:
            return &startKey;
        case Grupo::Note:
            return &note;
        case Grupo::Book:
            return &Book;
        case Grupo::pliers:
            return &pliers;
        case Grupo::weaponKey:
            return &WeaponKey;
    }
    // Reached only by a value outside the enum, for example a bad number stored in a scene.
    return nullptr;
}

OJ_Posicion* OJ_Contenido::ObtenerPosicion_Elemento(Grupo grupo, const eng::Component* quien) {
    auto* l = lista(grupo);
    if (!l) {
        eng::Log::Error("placement: ", static_cast<int>(grupo), " is not a placement group", quienPide(quien));
        return nullptr;
    }
    // The draw changes the registry's own list through the pointer, which is what keeps a point
    // from being given twice.
    OJ_Posicion* p = sacar(*l);
    if (!p)
        eng::Log::Error("placement: no free point left in group ", nombreGrupo(grupo), quienPide(quien),
                        "; it stays where the scene put it");
    return p;
}

eng::Transform* OJ_Contenido::ObtenerPosicion_ParaTirar(const eng::Component* quien) {
    OJ_Posicion_ParaTirar* p = sacar(posiciones_para_tirar);
    if (!p) {
        eng::Log::Error("placement: no free throw point left", quienPide(quien), "; it stays where the scene put it");
        return nullptr;
    }
    return p->transform();
}

void OJ_Contenido::Encontrar() {
    posiciones.clear();
    for (OJ_Posicion* p : world().FindObjectsOfType<OJ_Posicion>(true)) posiciones.push_back(p);
    posiciones_para_tirar.clear();
    for (OJ_Posicion_ParaTirar* p : world().FindObjectsOfType<OJ_Posicion_ParaTirar>(true))
        posiciones_para_tirar.push_back(p);
    // The result is used unchecked, so each number from 0 to kGrupos - 1 needs its case in lista;
    // a new group means changing the enum, kGrupos, lista and the ENG_ENUM names together.
    for (int g = 0; g < kGrupos; ++g) lista(static_cast<Grupo>(g))->clear();
    // Refilling makes points already drawn available again. A point whose grupo is out of range
    // stays in posiciones but enters no group list, so it is never drawn.
    for (auto& p : posiciones)
        if (auto* l = lista(p->grupo)) l->push_back(p);
}

// Runs from Awake, so the registry is known by the time Start draws from it.
void IT_RecogibleObjectRandomSpawn::ObtenerReferencias() { contenido = world().FindObjectOfType<OJ_Contenido>(); }

OJ_Posicion* ColocarAlAzar(OJ_Contenido* contenido, IT_Interactivo& objeto, Grupo grupo, bool hacerHijo) {
    if (!contenido) {
        eng::Log::Error(objeto.object()->path(), ": random placement without a placement registry in the scene");
        return nullptr;
    }
    OJ_Posicion* p = contenido->ObtenerPosicion_Elemento(grupo, &objeto);
    if (!p) return nullptr;
    eng::Transform* t = objeto.transform();
    if (hacerHijo) {
        t->SetParent(p->ObtenerPosicion(&objeto), true);
        // Local values are relative to the parent, so they are reset after SetParent. The
        // quaternion takes w first, which makes this one the identity: the object takes the
        // point's rotation too.
        t->setLocalPosition(glm::vec3(0));
        t->setLocalRotation(glm::quat(1, 0, 0, 0));
    } else {
        // Only the position changes here; the object keeps its rotation and its parent.
        t->setPosition(p->transform()->position());
    }
    eng::Trace::Record(
        "placed", {{"object", objeto.object()->name()}, {"point", p->object()->path()}, {"group", nombreGrupo(grupo)}});
    return p;
}

void IT_RecogibleObjectRandomSpawn::Start() {
    if (!posicionarseAleatoriamente) return;
    if (OJ_Posicion* p = ColocarAlAzar(contenido.get(), *this, grupo, hacerHijo))
        if (hacerHijo) puntoAsignado = p->transform();
}

// The names carry no values, so they must keep the order of the enum.
ENG_ENUM(Grupo, "TamañoPequeño", "TamañoGrande", "TamañoMuyGrande", "Bateria", "Screw", "Crank", "piece2", "piece4",
         "leverControl", "Wire", "StartKey", "Note", "Book", "pliers", "weaponKey");

ENG_REGISTER(OJ_Posicion) {
    r.field("grupo", &OJ_Posicion::grupo);
    r.field("interactivoActivar", &OJ_Posicion::interactivoActivar);
    r.method("Interaccionar", &OJ_Posicion::Interaccionar);
}

ENG_REGISTER(OJ_Posicion_ParaTirar) {}

ENG_REGISTER(OJ_Contenido) {
    r.field("posiciones", &OJ_Contenido::posiciones);
    r.field("posiciones_tamaño_pequeño", &OJ_Contenido::posiciones_tamaño_pequeño);
    r.field("posiciones_tamaño_grande", &OJ_Contenido::posiciones_tamaño_grande);
    r.field("posiciones_tamaño_muy_grande", &OJ_Contenido::posiciones_tamaño_muy_grande);
    r.field("posiciones_bateria", &OJ_Contenido::posiciones_bateria);
    r.field("posiciones_para_tirar", &OJ_Contenido::posiciones_para_tirar);
    r.field("Screw", &OJ_Contenido::Screw);
    r.field("Crank", &OJ_Contenido::Crank);
    r.field("piece2", &OJ_Contenido::piece2);
    r.field("piece4", &OJ_Contenido::piece4);
    r.field("leverControl", &OJ_Contenido::leverControl);
    r.field("Wire", &OJ_Contenido::Wire);
    r.field("startKey", &OJ_Contenido::startKey);
    r.field("note", &OJ_Contenido::note);
    r.field("Book", &OJ_Contenido::Book);
    r.field("pliers", &OJ_Contenido::pliers);
    r.field("WeaponKey", &OJ_Contenido::WeaponKey);
    r.method("Encontrar", &OJ_Contenido::Encontrar);
}

ENG_REGISTER(IT_RecogibleObjectRandomSpawn) {
    r.base<IT_Interactivo>();
    r.field("puntoAsignado", &IT_RecogibleObjectRandomSpawn::puntoAsignado);
    r.field("posicionarseAleatoriamente", &IT_RecogibleObjectRandomSpawn::posicionarseAleatoriamente);
    r.field("hacerHijo", &IT_RecogibleObjectRandomSpawn::hacerHijo);
    r.field("grupo", &IT_RecogibleObjectRandomSpawn::grupo);
}

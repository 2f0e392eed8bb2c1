// Random placement: the scene's placement points by group and its throw points, held by one
// registry that hands each out once, drawn at random (no two items share a point). A point
// inside a closed container remembers the item placed on it and switches it on when the
// container is used.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/interaction/IT_Interactivo.h"

enum class Grupo {
    TamañoPequeño,
    TamañoGrande,
    TamañoMuyGrande,
    Bateria,
    Screw,
    Crank,
    piece2,
    piece4,
    leverControl,
    Wire,
    StartKey,
    Note,
    Book,
    pliers,
    weaponKey,
};
constexpr int kGrupos = 15;

class OJ_Posicion : public eng::Component {
public:
    Grupo grupo = Grupo::TamañoPequeño;
    eng::Ref<IT_Interactivo> interactivoActivar;  // the interactable placed here

    // Records objeto as placed here; returns the point's transform.
    eng::Transform* ObtenerPosicion(IT_Interactivo* objeto);
    // The container was used: the item placed here is switched on.
    void Interaccionar();
};

// A throw point.
class OJ_Posicion_ParaTirar : public eng::Component {};

class OJ_Contenido : public eng::Component {
public:
    std::vector<eng::Ref<OJ_Posicion>> posiciones;
    std::vector<eng::Ref<OJ_Posicion>> posiciones_tamaño_pequeño, posiciones_tamaño_grande,
        posiciones_tamaño_muy_grande, posiciones_bateria;
    std::vector<eng::Ref<OJ_Posicion_ParaTirar>> posiciones_para_tirar;
    std::vector<eng::Ref<OJ_Posicion>> Screw, Crank, piece2, piece4, leverControl, Wire, startKey, note, Book, pliers,
        WeaponKey;

    // A free point of the group, drawn at random and taken off the list; none (logged, naming
    // who asked) when the group has none left or is not a group.
    OJ_Posicion* ObtenerPosicion_Elemento(Grupo grupo, const eng::Component* quien = nullptr);
    eng::Transform* ObtenerPosicion_ParaTirar(const eng::Component* quien = nullptr);
    // Authoring: every point of the scene filed into the list of its group.
    void Encontrar();

    // The free points of a group; null outside 0..14.
    std::vector<eng::Ref<OJ_Posicion>>* lista(Grupo grupo);
};

// Takes a point of grupo for objeto: with hacerHijo it registers on the point and becomes its
// child at its origin; without, it only moves there. None when there is no point (logged): the
// object stays where the scene put it.
OJ_Posicion* ColocarAlAzar(OJ_Contenido* contenido, IT_Interactivo& objeto, Grupo grupo, bool hacerHijo);

// An interactable (not a pickable item) that takes a random point of its group on its first frame.
class IT_RecogibleObjectRandomSpawn : public IT_Interactivo {
public:
    eng::Ref<eng::Transform> puntoAsignado;
    bool posicionarseAleatoriamente = false;
    bool hacerHijo = true;  // become the point's child and register on it, not only move there
    eng::Ref<OJ_Contenido> contenido;
    Grupo grupo = Grupo::TamañoPequeño;

protected:
    void Awake() override { ObtenerReferencias(); }
    void Start() override;

private:
    void ObtenerReferencias();
};

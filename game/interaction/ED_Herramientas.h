// The authoring tools: components whose operations edit the scene being built (wrap models into
// examinable objects, rename in bulk, set layers, static flags and light levels everywhere,
// collect and delete colliders). Nothing in the game calls them; the command line of
// ED_Autoria.h runs them on a scene file and writes the scene back (docs/authoring.md).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

class Creador : public eng::Component {
public:
    static constexpr const char* kPrefijo = "Examinable_";  // the holders' names: prefix + number
    static constexpr const char* kModelo = "Model";         // the wrapped object's new name
    static constexpr float kDistancia = 0.3f;

    std::vector<eng::Ref<eng::SceneObject>> objetos;       // to wrap, in order
    std::vector<eng::Ref<eng::SceneObject>> contenedores;  // the holders of the last run

    // Each object becomes the model of a new numbered holder: a kinematic trigger box the size
    // of the object's box collider, with an examine component. The numbering goes on from the
    // counter kept in the preferences.
    void CrearObjetosObservables();
    // The next run numbers from 1 again.
    void LimpiarCuenta();
};

class Editor_Controlador : public eng::Component {
public:
    float porcentajeIntensidad = 1;  // light intensity factor
    float porcentajeIndirecto = 1;   // bounce intensity factor
    bool estatico = false;

    // Every object of the scene (active or not) goes to the default layer.
    void _LayersPorDefecto();
    // Every object's static flag becomes estatico.
    void _Estatico();
    // Every light's intensity and bounce intensity are scaled (run twice, twice as much).
    void _Iluminacion();
};

class ED_Renombrar : public eng::Component {
public:
    static constexpr const char* kSeparador = "_";
    std::string nombre;

    // The own object's children, in order: nombre + separator + their number from 1.
    void Renombrar();
};

class Nombrar2 : public eng::Component {
public:
    std::string nombre;
    std::vector<eng::Ref<eng::SceneObject>> objetos;

    // The objects, in order: nombre + their number from 1 (no separator).
    void Nomrar_();
};

class Nombrar : public eng::Component {};

class encontrar : public eng::Component {
public:
    std::vector<eng::Ref<eng::Collider>> colisionadoresEncontrados;  // every collider
    std::vector<eng::Ref<eng::Collider>> coll;                       // at the same index, those of active objects

    void Encontrar();
    // Destroys every collider in coll at once (empty slots are skipped).
    void Limpiar();
};

// Base of everything the player can act on: doors, drawers, items, puzzle parts, characters.
// The control dispatcher delivers each player action through Interaccionar.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class FloatingUINew;

class IT_Interactivo : public eng::Component {
public:
    // Values outside 0..23 are no action.
    enum class Accion_Interaccion {
        Recoger, Soltar, Manejar, Acelerar, Frenar, DejarDeUsar, Entrar, Salir, Usar_ObjetoRecodigo,
        Observar, MoverArriba, MoverAbajo, MoverIzquierda, MoverDerecha, BajarGancho, SinFlechas,
        Moverse, MirarAlrededor, Llamar, Agacharse, Disparar, DejarEnSuelo, Conducto, Casete,
    };
    static constexpr int kAcciones = 24;
    static bool EsAccion(int valor) { return valor >= 0 && valor < kAcciones; }

    std::string Nombre;
    eng::Ref<FloatingUINew> FloatingUIB;

    bool VisibleParaMano() const { return visibleParaMano; }
    void VisibleParaMano(bool v) { visibleParaMano = v; }

    // The base answers nothing; each subclass answers the actions it knows.
    virtual void Interaccionar(Accion_Interaccion accion, bool seSolto);
    void Icono() {}

    static const std::vector<Accion_Interaccion>& AccionesPredeterminadas();
    static std::vector<Accion_Interaccion> acciones;
    static std::vector<int> accionesMostradas;
    // Stores the set; shows exactly its touch buttons when it differs from the set last shown.
    static void AsignarAcciones(const std::vector<Accion_Interaccion>& nuevas);

    bool visibleParaMano = false;  // the hand button is shown while this is in view

protected:
    // Subclasses with a wake-up of their own do not reset the class-wide sets.
    void Awake() override;
};

using Accion_Interaccion = IT_Interactivo::Accion_Interaccion;

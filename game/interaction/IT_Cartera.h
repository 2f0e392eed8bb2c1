// The player's inventory: the carried item and the object in use (the driven toy vehicle, the
// claw machine). Slots hold handles only; a destroyed object reads as an empty slot.
#pragma once

#include <typeinfo>

#include "engine/core/Ref.h"
#include "game/interaction/IT_Interactivo.h"

class IT_Cartera : public eng::Component {
public:
    static eng::Ref<IT_Cartera> cartera;

    eng::Ref<IT_Interactivo> ElementoEnCartera;
    eng::Ref<IT_Interactivo> ElementoEnUso;

    void Asignar_ElementoEnCartera(IT_Interactivo* i) { ElementoEnCartera = i; }
    void Asignar_ElementoEnUso(IT_Interactivo* i) { ElementoEnUso = i; }
    void Quitar_ElementoEnCartera() { ElementoEnCartera.reset(); }
    void Quitar_ElementoEnUso() { ElementoEnUso.reset(); }
    void Vaciar() {
        ElementoEnCartera.reset();
        ElementoEnUso.reset();
    }
    bool ContieneAlgo() const { return ElementoEnCartera || ElementoEnUso; }

    // Exact class only: a subclass does not match its base.
    bool Contiene(const IT_Interactivo* i) const {
        if (!i) return false;
        return esDeClase(ElementoEnCartera.get(), typeid(*i)) || esDeClase(ElementoEnUso.get(), typeid(*i));
    }
    template <class T>
    bool Contiene() const {
        return esDeClase(ElementoEnCartera.get(), typeid(T)) || esDeClase(ElementoEnUso.get(), typeid(T));
    }

    // None for an empty slot; an item of another class is a caller's error (test Contiene first).
    template <class T>
    T* Obtener_ElementoEnCartera() const { return cast<T>(ElementoEnCartera.get()); }
    template <class T>
    T* Obtener_ElementoEnUso() const { return cast<T>(ElementoEnUso.get()); }

private:
    void Awake() override { cartera = this; }

    static bool esDeClase(const IT_Interactivo* o, const std::type_info& t) { return o && typeid(*o) == t; }
    template <class T>
    static T* cast(IT_Interactivo* o) {
        if (!o) return nullptr;
        T* t = dynamic_cast<T*>(o);
        if (!t) throw std::bad_cast();
        return t;
    }
};

// Dresses a scene object in the selected skin of its kind.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/ES_Datos_Controlador.h"

class ES_SkinCargable {
public:
    virtual ~ES_SkinCargable() = default;
    virtual void Cargar_Skin() = 0;
};

class ES_ExtrasSkin : public eng::Component, public ES_SkinCargable {
public:
    TipoSkin tipoSkin = TipoSkin::Gorro;

    // The selected skin's texture on every material of the renderer.
    void Cargar_Skin() override;

private:
    void Awake() override { renderer_ = GetComponent<eng::Renderer>(); }
    void Start() override { Cargar_Skin(); }
    eng::Ref<eng::Renderer> renderer_;
};

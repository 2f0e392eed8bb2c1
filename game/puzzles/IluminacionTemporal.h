// Authoring tools kept for the scene files: they gather objects of the scene and set or clear
// their static flag. Nothing in play calls them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class AudioSource;
class Camera;
class Light;
}  // namespace eng
class IT_Interactivo;
class OJ_Posicion;

class IluminacionTemporal : public eng::Component {
public:
    std::vector<eng::Ref<IT_Interactivo>> interactivos;  // every interactable found
    std::vector<eng::Ref<IT_Interactivo>> lista;         // those that are not pickable items
    std::vector<eng::Ref<eng::Camera>> lista2;
    std::vector<eng::Ref<OJ_Posicion>> lista3;
    std::vector<eng::Ref<eng::Light>> lista4;
    std::vector<eng::Ref<eng::AudioSource>> audioSources;

    void Encontrar();
    void ForzarDinamico();
    void Estatico();
    void Dinamico();
};

class TESTTTT : public eng::Component {
public:
    void Estaticos();
    void Rstaticos();
};

class sadasada : public eng::Component {
public:
    std::vector<eng::Ref<IT_Interactivo>> g1, g2;
};

class hlos : public eng::Component {
public:
    std::vector<std::string> shaderss;  // names of every shader the renderer knows

    void lala();
};

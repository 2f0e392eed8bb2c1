// The start panel's difficulty picker: five buttons, the chosen one bright, enlarged, drawn on
// top with its shadow and its information panel; the others dimmed. Facil is chosen on entry.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

class UI_Seleccion_Dificultad : public eng::Component {
public:
    static constexpr int kEleccionInicial = 3;  // Facil

    std::vector<eng::Ref<eng::Image>> botones;  // index = the game state's Dificultad
    std::vector<eng::Ref<eng::Shadow>> sombraBotones;
    std::vector<eng::Ref<eng::SceneObject>> dificultades_Informacion;
    int dificultad = 0;
    glm::vec4 colorSeleccionado{1, 1, 1, 1};
    glm::vec4 colorNoSeleccionado{0.25f, 0.25f, 0.25f, 1};

    // A choice outside the five Dificultad values is refused with an error.
    void Dificultad_Seleccionada(int d);

private:
    void Start() override;
};

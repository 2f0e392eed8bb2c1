// The scene's catalogue: what each skin is (name, description, rarity, texture, chest weight).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Texture.h"
#include "game/core/ES_Datos_Controlador.h"

struct ES_Skin_Contenedor {
    std::string nombre;
    std::string descripcion;
    int rareza = 0;  // stars shown
    std::shared_ptr<eng::Texture> textura;
    float probabilidad = 0;  // weight in the reward chest
};

struct ES_Poder_Contenedor {
    std::string nombre;
    int rareza = 0;
};

struct ES_HuevosDeOro_Contenedor {
    std::string nombre;
    int rareza = 0;
};

class ES_Datos_Contenido : public eng::Component {
public:
    std::vector<ES_Skin_Contenedor> skinsGorro, skinsArma, skinsPuerta, skinsMuñeco, skinsPantallaCine, skinsDron;
    std::vector<ES_Poder_Contenedor> poderes;
    std::vector<ES_HuevosDeOro_Contenedor> huevosDeOro;

    // Entry index of the kind; none for a kind outside the enum or an index past the list.
    const ES_Skin_Contenedor* ObtenerSkin_Contenedor(int index, TipoSkin tipoSkin) const;
    const std::vector<ES_Skin_Contenedor>* Lista(TipoSkin tipoSkin) const;
};

// Keeper of the two advertising records: advertising off, and consent to personalised
// advertising. Both files are created with their defaults at the first start.
#pragma once

#include "game/core/ES_Anuncios.h"

class ES_Anuncios_Controlador {
public:
    ES_Anuncios anuncios;
    ES_Anuncios_Personalizados anunciosPersonalizados;

    // The first call loads both records, or writes the ones whose files are absent.
    void Inicializar();
    bool inicializado() const { return inicializado_; }
    // The privacy screen's answer, saved at once.
    void Establecer_GDPR(bool activado);
    void Guardar_AnunciosActivados();
    void Cargar_AnunciosActivados();
    void Guardar_AnunciosPersonalizados();
    void Cargar_AnunciosPersonalizados();

private:
    bool inicializado_ = false;
};

// Keeper of the two advertising records (personalised-advertising consent, advertising off).
#pragma once

class ES_Anuncios_Controlador {
public:
    // Loads both records, or writes them with their defaults when absent; once per controller.
    void Inicializar();
    bool inicializado() const { return inicializado_; }

private:
    bool inicializado_ = false;
};

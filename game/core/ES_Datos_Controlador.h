// Loader and keeper of the player record (skins per object kind, cards).
#pragma once

class ES_Datos_Controlador {
public:
    // Loads the record from its save file, or creates it with its defaults, the first time;
    // does nothing afterwards.
    void Inicializar();
    bool inicializado() const { return inicializado_; }

private:
    bool inicializado_ = false;
};

// A cassette tape: with it in hand, the cassette action plays its recording through the player's
// own source while the rest of the mix is lowered; the mix comes back when the recording ends or
// the cassette is dropped. A new press plays it again from the start.
#pragma once

#include "game/interaction/IT_Recogible.h"

class PZ_Casete : public IT_Recogible {
public:
    static constexpr float kMezclaBaja = -20.0f, kMezclaNormal = 0.0f;  // dB
    static constexpr float kVolumen = 0.4f;

    int numeroCasete = 0;                      // the recording in the clip library's cassette list
    eng::Ref<eng::SceneObject> objetoActivar;  // its name is the arm object shown while held

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void Recoger(const std::string& objetoBrazo) override;
    void Soltar(TipoDeCaida caida) override;
    void ReproducirCasete();
    void DetenerCasete();

protected:
    void OnEnable() override { VisibleParaMano(true); }
    // A cassette gone while it plays (a scene switch) gives the mix back: nothing else would.
    void OnDestroy() override;

private:
    bool sonando_ = false;  // a recording plays and the mix is lowered
};

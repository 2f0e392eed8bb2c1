// The fourth chapter's code door and its three dials. Each use turns a dial one step; after every
// step the door compares the dials' symbols with the code the ouija board drew. Solved, the door
// counts the chapter at the final door, slides its lock away and sets the dials spinning for ever.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Routine.h"
#include "game/interaction/IT_Interactivo.h"

namespace eng {
class AudioSource;
}
class PZ_4_Puerta;

class PZ_4_Marcador : public IT_Interactivo {
public:
    static constexpr int kPosiciones = 6;
    static constexpr float kVolumenGiro = 0.175f;
    // A position without a symbol (an unknown set, or the sixth place of the five numbers) reads
    // this, which no code symbol equals.
    static constexpr char kSinSimbolo = '.';

    eng::Ref<PZ_4_Puerta> puerta;
    eng::Ref<eng::AudioSource> audioSource;
    int tipo = 0;
    int digito = 0;
    bool completado = false;
    float gradosPorPaso = 60;
    float duracionGiro = 0.5f;
    bool girando = false;
    bool girandoSiempre = false;

    static char Simbolo(int tipo, int posicion);
    char ObtenerDigito() const { return Simbolo(tipo, digito); }
    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    eng::Routine Girar();
    void GirarConstantemente(int sentido);

private:
    void Update() override;
    eng::Routine Girar_C();

    int sentido_ = 0;  // of the endless spin
};

class PZ_4_Puerta : public eng::Component {
public:
    static constexpr float kDeslizar = 0.7f, kEsperaGiro = 0.35f;

    std::string codigo;
    eng::Ref<PZ_4_Marcador> marcador1, marcador2, marcador3;
    eng::Ref<eng::Transform> marcador;  // the lock part that moves away
    glm::vec3 posicionFinalMarcador{0};
    bool abierto = false;

    // The dials read the code in order; a code of fewer than three symbols never matches.
    bool CodigoCorrecto() const;
    void ComprobarCodigo();
    eng::Routine PuzleCompletado();
};

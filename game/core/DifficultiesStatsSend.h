// Counts on a statistics server which difficulty players choose and how many enter the game
// for the first time: each event is one form post with a single field.
#pragma once

#include <string>

#include "engine/core/Component.h"

class DifficultiesStatsSend : public eng::Component {
public:
    static constexpr const char* kValor = "1";
    std::string direccion;  // empty: the project setting "statsUrl"

    void SendPract() { StartRoutine(PostPract(kValor)); }
    void SendEasy() { StartRoutine(PostEasy(kValor)); }
    void SendNormal() { StartRoutine(PostNormal(kValor)); }
    void SendHard() { StartRoutine(PostHard(kValor)); }
    void SendExtreme() { StartRoutine(PostExtreme(kValor)); }
    void SendImpossible() { StartRoutine(PostImpossible(kValor)); }
    void SendFirstEnteringGame() { StartRoutine(FirstEnteringGame(kValor)); }

    eng::Routine PostPract(std::string s1) { return Publicar("difficulty_practice", std::move(s1)); }
    eng::Routine PostEasy(std::string s1) { return Publicar("difficulty_easy", std::move(s1)); }
    eng::Routine PostNormal(std::string s1) { return Publicar("difficulty_normal", std::move(s1)); }
    eng::Routine PostHard(std::string s1) { return Publicar("difficulty_hard", std::move(s1)); }
    eng::Routine PostExtreme(std::string s1) { return Publicar("difficulty_extreme", std::move(s1)); }
    eng::Routine PostImpossible(std::string s1) { return Publicar("difficulty_impossible", std::move(s1)); }
    eng::Routine FirstEnteringGame(std::string s1) { return Publicar("first_entry", std::move(s1)); }

private:
    eng::Routine Publicar(std::string campo, std::string valor);
};

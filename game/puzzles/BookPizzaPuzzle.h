// The cellar's code: a whole number drawn when the cellar starts (and again on Generate), shown on
// its code label; the cellar's code objects and the code entries read that label's text. A code
// puzzle in another scene draws nothing: it shows the code the cellar drew last in this run, so
// that the code read below is the one a code entry upstairs takes.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

class BookPizzaPuzzle : public eng::Component {
public:
    // The draw's range: from 99999 (the one five-digit code) up to, not including, a million.
    static constexpr int kDesde = 99999, kHasta = 1000000;

    float NumberPhonePizza = 0;    // kept for the scene files; nothing reads it
    eng::Ref<eng::Text> CodeText;  // shows the code

    void Generate();
    // The code as shown (empty without a label).
    std::string Codigo() const { return CodeText ? CodeText->text : std::string(); }

    // The code the cellar drew last in this run of the program (empty: not visited yet).
    static std::string ultimoDelSotano;

private:
    void Start() override;
    void Mostrar(const std::string& codigo, bool sorteado);
};

/*
 * Start looks for a SceneCellarManager to decide between drawing a code and repeating the last
 * one. Both paths end in Mostrar, which writes the label and the trace record.
 */
#include "game/puzzles/BookPizzaPuzzle.h"

#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "game/puzzles/SceneCellarManager.h"

std::string BookPizzaPuzzle::ultimoDelSotano;

void BookPizzaPuzzle::Start() {
    if (world().FindObjectOfType<SceneCellarManager>())
        Generate();
    else
        Mostrar(ultimoDelSotano, false);
}

void BookPizzaPuzzle::Generate() {
    ultimoDelSotano = std::to_string(eng::Random::Range(kDesde, kHasta));
    Mostrar(ultimoDelSotano, true);
}

void BookPizzaPuzzle::Mostrar(const std::string& codigo, bool sorteado) {
    // Without a label a drawn code is still kept in ultimoDelSotano and traced, but Codigo()
    // returns an empty string.
    if (CodeText) CodeText->text = codigo;
    eng::Trace::Record(
        "cellar_code",
        {{"object", object()->path()}, {"code", codigo}, {"shown", bool(CodeText)}, {"drawn", sorteado}});
}

ENG_REGISTER(BookPizzaPuzzle) {
    r.field("NumberPhonePizza", &BookPizzaPuzzle::NumberPhonePizza);
    r.field("CodeText", &BookPizzaPuzzle::CodeText);
    r.method("Generate", &BookPizzaPuzzle::Generate);
}

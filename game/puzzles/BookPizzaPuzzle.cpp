#include "game/puzzles/BookPizzaPuzzle.h"

ENG_REGISTER(BookPizzaPuzzle) {
    r.field("NumberPhonePizza", &BookPizzaPuzzle::NumberPhonePizza);
    r.field("CodeText", &BookPizzaPuzzle::CodeText);
}

// The authoring tools on a scene file (docs/authoring.md).
#include <iostream>

#include "game/interaction/ED_Autoria.h"

int main(int argc, char** argv) { return ED_Autoria::Ejecutar({argv + 1, argv + argc}, std::cout, std::cerr); }

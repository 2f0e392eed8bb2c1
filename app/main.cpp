/*
 * Passes the command line unchanged to eng::RunGame and exits with its result.
 */
#include "engine/app/Runner.h"

int main(int argc, char** argv) { return eng::RunGame(argc, argv); }

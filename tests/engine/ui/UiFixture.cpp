/*
 * Holds the one log that all recorders share, and registers PointerRecorder.
 */
#include "UiFixture.h"

std::vector<std::string>& PointerLog() {
    static std::vector<std::string> log;
    return log;
}

ENG_REGISTER(PointerRecorder) {}

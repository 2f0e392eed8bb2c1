/*
 * Gives the chapter puzzles their shared sound, trace record and solved count, each doing without
 * the single instance it would use when there is none.
 */
#include "game/puzzles/PZ_Capitulo.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "game/core/ST_Audio.h"
#include "game/puzzles/PZ_Puerta_Final.h"

namespace PZ_Capitulo {
// The clip is named by a pointer to member, so callers need no library instance themselves.
void Sonar(Clip Sonidos::*clip, glm::vec3 donde, float volumen) {
    if (Sonidos* s = Sonidos::sonidos.get()) ST_Audio::EnPosicionGlobal(s->*clip, donde, volumen);
}

void Paso(int capitulo, const char* paso, const eng::SceneObject& objeto) {
    eng::Trace::Record("chapter", {{"chapter", capitulo}, {"step", paso}, {"object", objeto.path()}});
}

void Resuelto(int capitulo, const eng::SceneObject& objeto) {
    int resueltos = -1;
    if (PZ_Puerta_Final* f = PZ_Puerta_Final::puerta_Final.get()) {
        f->Nuevo_Puzle_Desbloqueado();
        // Read after the call above, so the record includes this chapter.
        resueltos = f->puzles_Desbloqueados;
    }
    eng::Trace::Record(
        "chapter", {{"chapter", capitulo}, {"step", "door_open"}, {"object", objeto.path()}, {"solved", resueltos}});
}
}  // namespace PZ_Capitulo

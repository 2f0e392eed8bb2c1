// What the chapter puzzles share: a pool sound at a point in the global group, and one solved
// chapter counted at the house's final door with its trace record.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "game/core/Sonidos.h"

namespace eng {
class SceneObject;
}

namespace PZ_Capitulo {
void Sonar(Clip Sonidos::*clip, glm::vec3 donde, float volumen);
// Records a step of a chapter (extra fields may be added by the caller's record instead).
void Paso(int capitulo, const char* paso, const eng::SceneObject& objeto);
// Counts one solved chapter at the final door (none in the scene: nothing is counted) and
// records it with the count after it, -1 without a final door.
void Resuelto(int capitulo, const eng::SceneObject& objeto);
}  // namespace PZ_Capitulo

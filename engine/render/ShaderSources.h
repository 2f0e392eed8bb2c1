// GLSL stages shared by every shader (module-private).
#pragma once

namespace eng {
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceHeader;
extern const char* const kScreenVertex;
extern const char* const kScreenHeader;
}  // namespace eng

// Reading back what the renderer drew, and writing it as PNG.
#pragma once

#include <string>

#include "engine/ui/Texture.h"

namespace eng {

// Writes a picture (rows bottom first) as PNG, top row first as viewers expect.
// Throws std::runtime_error naming the path.
void WritePng(const Texture2D& img, const std::string& path);

}  // namespace eng

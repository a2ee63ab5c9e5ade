// Reading and writing textures as PNG files (through SDL2_image).
#pragma once

#include <memory>
#include <string>

#include "platform/Texture.h"

// The picture in `file` as an RGBA8 texture (row 0 at the bottom), or null
// when the file is missing or not a readable image.
std::shared_ptr<Texture> LoadPngFile(const std::string& file);

// Writes `texture` to `file` as PNG, top row first as image files expect.
bool SavePngFile(const Texture& texture, const std::string& file);

// The program's icon for the desktop: the drawn source assets/art/icon/zandrel.svg
// rasterised at every size of the hicolor icon theme, beside a copy of the
// source as the scalable one, laid out as an icon theme folder:
//
//   <dir>/hicolor/<N>x<N>/apps/<name>.png   for N in kIconSizes
//   <dir>/hicolor/scalable/apps/<name>.svg
#pragma once

#include <array>
#include <string>
#include <vector>

// The pixel sizes of the drawn icons.
inline constexpr std::array<int, 6> kIconSizes = {48, 64, 128, 192, 256, 512};

// The icon's source under the art folder.
inline constexpr const char* kIconSource = "icon/zandrel.svg";

// Writes the icon theme folder under `dir` with files named `name`; answers
// the errors (a source that cannot be drawn, a file that cannot be written).
std::vector<std::string> BakeIcons(const std::string& artDir, const std::string& dir,
                                   const std::string& name);

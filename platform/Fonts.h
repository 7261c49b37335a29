// Fonts by the face names the program's window code uses, mapped to faces
// installed here: "微软雅黑" and "宋体" to a CJK face, "Consolas" to a
// monospace face, "MS Shell Dlg" (and other Western UI faces) to a narrow
// sans face (DejaVu Sans Condensed).
// Sizes are points at 96 dpi turned into a pixel size, so text has the same
// size on every screen.
#pragma once

#include <QFont>
#include <QString>
#include <string_view>

#include "platform/Geometry.h"

namespace plat {

// Installed face for `face` (UTF-8); unknown faces map to the sans face.
QString MapFontFace(std::string_view face);
// `points` may be fractional (6.4, 7.2); the pixel size is PointsToPixels.
QFont MakeFont(std::string_view face, double points, bool bold = false);
// Font of a fresh drawing context (what text extents are measured with when
// no font is selected): bold sans, 16 pixels high.
QFont DeviceContextFont();
// Width and line height of `utf8` drawn in `font`.
Size GetTextExtent(const QFont& font, std::string_view utf8);

}  // namespace plat

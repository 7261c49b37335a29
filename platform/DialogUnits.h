// Dialog units to pixels. Templates give positions in dialog units; the
// window layer turns them into pixels with FIXED base units, so a layout looks
// the same whatever font or screen density the machine has.
//
// Base units are those of the dialog face ("MS Shell Dlg") at 96 dpi:
//   line height cy = round(points * 96/72 * 1.2), average width cx = round(cy * 6/13)
// which gives 6 x 13 at 8 pt, 6 x 14 at 9 pt and 7 x 16 at 10 pt. A template
// whose font size is 0 or negative uses 8 pt.
// A rectangle maps as x * cx / 4 and y * cy / 8, each rounded to nearest.
#pragma once

#include "platform/Geometry.h"

namespace plat {

struct BaseUnits {
    int cx = 6;
    int cy = 13;
    friend bool operator==(const BaseUnits&, const BaseUnits&) = default;
};

// The one place where a dialog's font size becomes its base units.
BaseUnits DialogBaseUnits(int fontPoints);

// a * b / c rounded half away from zero in 64-bit arithmetic; 0 when c is 0.
int MulDiv(int a, int b, int c);

int DialogXToPixels(int x, BaseUnits bu);
int DialogYToPixels(int y, BaseUnits bu);
// Maps each edge of `du` (x, y, x + w, y + h in dialog units) to pixels.
Rect MapDialogRect(const Rect& du, BaseUnits bu);

// Font size in points to a pixel height at 96 dpi (rounded; at least 1).
int PointsToPixels(double points);

}  // namespace plat

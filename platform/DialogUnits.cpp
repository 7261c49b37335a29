/*
 * Turns a dialog's font size into fixed base units, then maps dialog-unit coordinates to pixels
 * through a rounding MulDiv.
 */
#include "platform/DialogUnits.h"

#include <cmath>
#include <cstdint>

namespace plat {

BaseUnits DialogBaseUnits(int fontPoints) {
    const int points = fontPoints > 0 ? fontPoints : 8;
    // Worked: 8 pt gives 8*96/72*1.2 = 12.8, so cy rounds to 13, and cx = round(13*6/13) = 6.
    const double lineHeight = points * 96.0 / 72.0 * 1.2;
    const int cy = static_cast<int>(std::lround(lineHeight));
    const int cx = static_cast<int>(std::lround(cy * 6.0 / 13.0));
    return {cx > 0 ? cx : 1, cy > 0 ? cy : 1};
}

int MulDiv(int a, int b, int c) {
    if (c == 0) return 0;
    const std::int64_t num = static_cast<std::int64_t>(a) * b;
    const std::int64_t den = c;
    // Adding half of |c| before the truncating division rounds the magnitude half away from zero:
    // MulDiv(3, 1, 2) = (3+1)/2 = 2, and MulDiv(-3, 1, 2) = -2.
    const std::int64_t half = (den < 0 ? -den : den) / 2;
    const bool negative = (num < 0) != (den < 0);
    const std::int64_t absNum = num < 0 ? -num : num;
    const std::int64_t absDen = den < 0 ? -den : den;
    const std::int64_t q = (absNum + half) / absDen;
    return static_cast<int>(negative ? -q : q);
}

// A horizontal unit is a quarter of cx and a vertical one an eighth of cy: x = 10 at cx = 6 gives
// 60/4 = 15 px.
int DialogXToPixels(int x, BaseUnits bu) { return MulDiv(x, bu.cx, 4); }
int DialogYToPixels(int y, BaseUnits bu) { return MulDiv(y, bu.cy, 8); }

Rect MapDialogRect(const Rect& du, BaseUnits bu) {
    return {DialogXToPixels(du.left, bu), DialogYToPixels(du.top, bu),
            DialogXToPixels(du.right, bu), DialogYToPixels(du.bottom, bu)};
}

int PointsToPixels(double points) {
    const long px = std::lround(points * 96.0 / 72.0);
    // A result of 0 or below becomes 1 pixel.
    return px > 0 ? static_cast<int>(px) : 1;
}

}  // namespace plat

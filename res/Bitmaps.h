// Pictures by resource id, drawn in code at their fixed sizes (24-bit,
// opaque). The registry is the platform's (platform/BitmapRegistry.h); res
// holds the painters and the ids.
//
// Adding pictures: in a file of res/ (in the kresui sources), register a
// painter once:
//   namespace { const bool kRegistered = res::RegisterBitmap(179, [] { ...return pixmap; }); }
// kresui is linked whole into every program, so the registration always runs.
#pragma once

#include "platform/BitmapRegistry.h"

namespace res {

using plat::BitmapPainter;
using plat::LoadBitmap;
using plat::RegisterBitmap;

inline constexpr int IDR_MAINFRAME = 128;           // application icon, 32 x 32
inline constexpr int IDB_THUMB_H = 174;             // horizontal thumb, 15 x 13
inline constexpr int IDB_THUMB_H_DISABLED = 175;    // the same, disabled, 15 x 13
inline constexpr int IDB_THUMB_V = 176;             // vertical thumb, 15 x 19
inline constexpr int IDB_TAB = 186;                 // unselected tab, 98 x 26
inline constexpr int IDB_TAB_SELECTED = 196;        // selected tab, 96 x 24
// Also registered (res/ButtonBitmaps.cpp): Q-down 177 and Q-up 178 (10 x 20);
// band types 13 x 13, selected / unselected: peaking 179 / 182, low shelf
// 183 / 180, high shelf 185 / 181; NEXT disabled 219, NEXT 220, PREV disabled
// 221, PREV 222 (35 x 25); the connection indicator's pictures (100 x 22)
// of res/IndicatorBitmaps.h.

}  // namespace res

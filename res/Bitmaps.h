// Pictures by resource id, drawn in code at their fixed sizes (24-bit,
// opaque). Each picture is drawn once, on first use, on the GUI thread.
//
// Adding pictures: in a file of res/ (in the kresui sources), register a
// painter once:
//   namespace { const bool kRegistered = res::RegisterBitmap(179, [] { ...return pixmap; }); }
// kresui is linked whole into every program, so the registration always runs.
#pragma once

#include <QPixmap>

namespace res {

using BitmapPainter = QPixmap (*)();

// Adds the painter of picture `id`; false (the first one stays) when taken.
bool RegisterBitmap(int id, BitmapPainter painter);
// Picture `id`; a null pixmap when no painter is registered for it.
const QPixmap& LoadBitmap(int id);

inline constexpr int IDR_MAINFRAME = 128;           // application icon, 32 x 32
inline constexpr int IDB_THUMB_H = 174;             // horizontal thumb, 15 x 13
inline constexpr int IDB_THUMB_H_DISABLED = 175;    // the same, disabled, 15 x 13
inline constexpr int IDB_THUMB_V = 176;             // vertical thumb, 15 x 19
inline constexpr int IDB_TAB = 186;                 // unselected tab, 98 x 26
inline constexpr int IDB_TAB_SELECTED = 196;        // selected tab, 96 x 24
// Also registered (res/ButtonBitmaps.cpp): Q-down 177 and Q-up 178 (10 x 20);
// band types 13 x 13, selected / unselected: peaking 179 / 182, low shelf
// 183 / 180, high shelf 185 / 181; NEXT disabled 219, NEXT 220, PREV disabled
// 221, PREV 222 (35 x 25); connection indicator connected / not connected
// (100 x 22): zh 195 / 194, en 205 / 204, th 207 / 206, vi 209 / 210,
// id 211 / 214.

}  // namespace res

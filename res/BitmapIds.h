// Picture ids that page logic names (pure data, Qt-free); the pictures
// themselves are drawn by res/ButtonBitmaps.cpp (see res/Bitmaps.h).
#pragma once

// PREV and NEXT band-group buttons, 35 x 25, in their enabled and disabled
// looks.
inline constexpr int IDB_NEXT_DISABLED = 219;
inline constexpr int IDB_NEXT = 220;
inline constexpr int IDB_PREV_DISABLED = 221;
inline constexpr int IDB_PREV = 222;

// Names the window code of the program is written with: command ids, control
// styles, notification codes, key codes and the key-down message. Values are
// this layer's own; only the names and meanings carry over. Qt-free.
#pragma once

#include <cstdint>

namespace plat {

using Style = std::uint32_t;

// Dialog results and the standard button ids.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
// Id of a template control that nothing refers to (captions, frames).
inline constexpr int IDC_STATIC = -1;

// Private messages start here (WM_USER + n).
inline constexpr unsigned WM_USER = 0x0400;
// Key-down message as PreTranslateMessage sees it: wParam is the key code.
inline constexpr unsigned WM_KEYDOWN = 0x0100;
inline constexpr int VK_RETURN = 13;
inline constexpr int VK_ESCAPE = 27;

// Message box types (platform/MessageBox.h).
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_TYPEMASK = 0xF;
// The icon, one of these (bits 4..7).
inline constexpr unsigned MB_ICONSTOP = 0x10;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONMASK = 0xF0;

// --- styles (bit flags; a control reads only those of its own kind) ---
inline constexpr Style WS_DISABLED = 1u << 0;
inline constexpr Style WS_TABSTOP = 1u << 1;
inline constexpr Style WS_BORDER = 1u << 2;
// Dialog windows.
inline constexpr Style DS_CAPTION = 1u << 3;       // title bar
inline constexpr Style DS_SYSMENU = 1u << 4;
inline constexpr Style DS_MINIMIZEBOX = 1u << 5;
inline constexpr Style DS_CHILD = 1u << 6;         // child window without caption
// Text alignment (statics, edits).
inline constexpr Style SS_CENTER = 1u << 8;        // centred text
inline constexpr Style SS_RIGHT = 1u << 9;         // right-aligned text
inline constexpr Style ES_CENTER = SS_CENTER;
inline constexpr Style ES_RIGHT = SS_RIGHT;
inline constexpr Style ES_READONLY = 1u << 10;
inline constexpr Style ES_AUTOHSCROLL = 1u << 11;
inline constexpr Style ES_NUMBER = 1u << 14;       // only digits can be typed
// Buttons.
inline constexpr Style BS_DEFPUSHBUTTON = 1u << 12;
inline constexpr Style BS_BITMAP = 1u << 13;
// Trackbars.
inline constexpr Style TBS_VERT = 1u << 16;
inline constexpr Style TBS_AUTOTICKS = 1u << 17;
inline constexpr Style TBS_BOTH = 1u << 18;
inline constexpr Style TBS_NOTICKS = 1u << 19;
// Combo boxes.
inline constexpr Style CBS_DROPDOWNLIST = 1u << 20;
// Tab strips.
inline constexpr Style TCS_FIXEDWIDTH = 1u << 21;
inline constexpr Style TCS_MULTILINE = 1u << 22;

// --- notification codes (OnCommand / OnNotify) ---
inline constexpr int BN_CLICKED = 0;
inline constexpr int CBN_SELCHANGE = 1;
inline constexpr int EN_SETFOCUS = 0x0100;
inline constexpr int EN_KILLFOCUS = 0x0200;
inline constexpr int EN_CHANGE = 0x0300;
inline constexpr int TCN_SELCHANGE = -551;

// --- trackbar scroll codes (OnHScroll / OnVScroll) ---
inline constexpr int TB_LINEUP = 0;
inline constexpr int TB_LINEDOWN = 1;
inline constexpr int TB_PAGEUP = 2;
inline constexpr int TB_PAGEDOWN = 3;
inline constexpr int TB_THUMBPOSITION = 4;
inline constexpr int TB_THUMBTRACK = 5;
inline constexpr int TB_TOP = 6;
inline constexpr int TB_BOTTOM = 7;
inline constexpr int TB_ENDTRACK = 8;

}  // namespace plat

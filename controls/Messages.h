// Private messages (WM_USER + n) that the pages, the response graph and the
// program's own timers send to the main window, declared once for every
// sender (graph, pages) and for the main window's handlers.
//
// Every message is sent synchronously (SendMessage) unless noted; wParam and
// lParam are 0 unless noted. "band" is a band slot of the sending page.
//
// A message's number is also the low 16 bits of the one-shot timer that
// merges a burst of the same change (see the timer ids at the end): every
// change re-arms the timer with the same id, so only the last change of a
// burst is sent. Qt-free.
#pragma once

#include "platform/EventService.h"
#include "platform/WinDefs.h"

// Master volume timer (not a message): the master sliders' bit mask sits in
// bits 16..23 of its timer id.
inline constexpr unsigned IDT_MASTER_VOLUME = plat::WM_USER + 0x65;  // 0x465

// --- response graph (controls/GraphMessages.h packs and unpacks them) -------
// The wheel changed a band's Q: wParam band, lParam Q x 10.
inline constexpr unsigned WM_GRAPHWAVE_QCHANGE = plat::WM_USER + 0x66;  // 0x466
// A band was pressed, dragged or moved by a key: wParam (band plus the press
// flag) << 16 | Hz, lParam gain x 10.
inline constexpr unsigned WM_GRAPHWAVE_BANDCHANGE = plat::WM_USER + 0x67;  // 0x467

// --- run-time EQ band controls of a page; wParam the band slot --------------
inline constexpr unsigned WM_BAND_GAIN_CHANGED = plat::WM_USER + 0x68;  // lParam gain x 10, truncated
inline constexpr unsigned WM_BAND_Q_CHANGED = plat::WM_USER + 0x69;     // lParam Q x 10, truncated
inline constexpr unsigned WM_BAND_TYPE_CHANGED = plat::WM_USER + 0x6A;  // lParam type 1..3
inline constexpr unsigned WM_BAND_FREQ_CHANGED = plat::WM_USER + 0x6B;  // lParam frequency in Hz
// A band edit received the focus; wParam the band slot.
inline constexpr unsigned WM_BAND_EDIT_FOCUS = plat::WM_USER + 0x7B;  // 0x47B

// --- channel page controls --------------------------------------------------
inline constexpr unsigned WM_DELAY_CHANGED = plat::WM_USER + 0x6C;       // delay 1277 / 1278
inline constexpr unsigned WM_COMPRESSOR_CHANGED = plat::WM_USER + 0x6D;  // compressor sliders
inline constexpr unsigned WM_FBC_MODE_CHANGED = plat::WM_USER + 0x6E;    // mic mode combo 1432
inline constexpr unsigned WM_NOISE_GATE_CHANGED = plat::WM_USER + 0x6F;  // noise gate sliders
// High-pass slider 1078 of the input pages and the Music page's slope combo
// 1439: wParam the frequency in Hz, lParam band << 16 | type.
inline constexpr unsigned WM_FILTER_SLIDER_CHANGED = plat::WM_USER + 0x7A;  // 0x47A
inline constexpr unsigned WM_INPUT_SOURCE_CHANGED = plat::WM_USER + 0x7C;   // music input radios
inline constexpr unsigned WM_PHASE_CHANGED = plat::WM_USER + 0x84;          // phase 1493
inline constexpr unsigned WM_ENERGY_CHANGED = plat::WM_USER + 0x85;         // energy 1495

// Effect page.
inline constexpr unsigned WM_EFFECT_PARAM_CHANGED = plat::WM_USER + 0x71;  // parameter sliders
inline constexpr unsigned WM_ECHO_HP_CHANGED = plat::WM_USER + 0x76;       // echo high-pass 1421
inline constexpr unsigned WM_ECHO_LP_CHANGED = plat::WM_USER + 0x77;       // echo low-pass 1422
inline constexpr unsigned WM_REVERB_HP_CHANGED = plat::WM_USER + 0x78;     // reverb high-pass 1425
inline constexpr unsigned WM_REVERB_LP_CHANGED = plat::WM_USER + 0x79;     // reverb low-pass 1426
inline constexpr unsigned WM_ECHO_VOLUME_CHANGED = plat::WM_USER + 0x82;   // echo volume 1484
inline constexpr unsigned WM_REVERB_VOLUME_CHANGED = plat::WM_USER + 0x83;  // reverb volume 1488

// Output pages: volume and mute.
inline constexpr unsigned WM_MAINOUT_VOLUME_CHANGED = plat::WM_USER + 0x7F;   // MainL 1476, 1406
inline constexpr unsigned WM_MAINOUT2_VOLUME_CHANGED = plat::WM_USER + 0x80;  // MainR 1478, 1407
inline constexpr unsigned WM_BASSOUT_VOLUME_CHANGED = plat::WM_USER + 0x81;   // Bass 1474, 1427

// Output pages: routes (route effect sends left, then right).
inline constexpr unsigned WM_ROUTE_DIRECT_CHANGED = plat::WM_USER + 0x86;        // 1527
inline constexpr unsigned WM_ROUTE_EFFECT_LEFT_CHANGED = plat::WM_USER + 0x87;   // 1529
inline constexpr unsigned WM_ROUTE_EFFECT_RIGHT_CHANGED = plat::WM_USER + 0x88;  // 1532, 1529
inline constexpr unsigned WM_ROUTE_MUSIC_LEFT_CHANGED = plat::WM_USER + 0x89;    // 1535
inline constexpr unsigned WM_ROUTE_MUSIC_RIGHT_CHANGED = plat::WM_USER + 0x8A;   // 1538

// Output pages: crossover family and slope combos.
inline constexpr unsigned WM_BASS_LP_CHANGED = plat::WM_USER + 0x7E;   // Bass 1613 / 1615
inline constexpr unsigned WM_BASS_HP_CHANGED = plat::WM_USER + 0x8B;   // Bass 1605 / 1607
inline constexpr unsigned WM_MAIN_HP_CHANGED = plat::WM_USER + 0x8C;   // MainL 1605 / 1607
inline constexpr unsigned WM_MAIN_LP_CHANGED = plat::WM_USER + 0x8D;   // MainL 1613 / 1615
inline constexpr unsigned WM_MAIN2_HP_CHANGED = plat::WM_USER + 0x8E;  // MainR 1605 / 1607
inline constexpr unsigned WM_MAIN2_LP_CHANGED = plat::WM_USER + 0x8F;  // MainR 1613 / 1615
// Output pages: crossover frequency sliders 1602 / 1610, or Enter in their
// entries 1603 / 1611.
inline constexpr unsigned WM_HP_SLIDER_CHANGED = plat::WM_USER + 0x90;
inline constexpr unsigned WM_LP_SLIDER_CHANGED = plat::WM_USER + 0x91;

// --- main window's own, posted ----------------------------------------------
inline constexpr unsigned WM_QUERY_USAGE = plat::WM_USER + 0x92;   // keep-alive: ask for the usage
inline constexpr unsigned WM_AUTO_CONNECT = plat::WM_USER + 0xC9;  // run the connect command

// --- timer ids of the deferred sends -----------------------------------------
// A message shared by several pages carries the tab (0..6) in bits 16..23; a
// band message also the band slot in bits 24..31.
constexpr plat::TimerId PageTimerId(int tab, unsigned msg) {
    return (static_cast<plat::TimerId>(tab) & 0xFF) << 16 | msg;
}
constexpr plat::TimerId BandTimerId(int tab, int band, unsigned msg) {
    const plat::TimerId tabBand =
        (static_cast<plat::TimerId>(tab) & 0xFF) | (static_cast<plat::TimerId>(band) & 0xFF) << 8;
    return tabBand << 16 | msg;
}

// The change table: every private message that the channel pages and the
// response graph send to the main window, what the main window's handler
// does with it, which one-shot timer merges a burst of it, and which frames
// go to the device when that timer fires. One row per message, declared
// once (ChangeTable.cpp); the scheduler (app/ChangeScheduler.h) is its only
// interpreter. Qt-free.
//
// Timer ids (controls/Messages.h):
//   band timer  BandTimerId(tab, band, msg) = ((tab | band << 8) << 16) | msg
//   page timer  PageTimerId(tab, msg)       = (tab << 16) | msg
//   fixed timer msg
// "tab" is the main window's current tab (0 Music .. 6 Bass); "band" a band
// slot of the current page. Every change re-arms the timer of its id, so
// the last change of a burst is the one sent; changes of other bands or
// other tabs arm other ids and are all sent. The frame is built from the
// page when the timer fires, so it carries the page's state at that time.
//
// Band bounds: a handler or a timer accepts a band slot only when it lies in
// the page's slots and in the graph's 33 entries, 0 <= band < min(count, 33)
// with count = IWave::GetBandCount; the rows say where slot 0 is refused.
#pragma once

#include <cstdint>
#include <span>

#include "controls/Messages.h"
#include "pages/PageKind.h"

// What the handler of a message does before (or instead of) arming its timer.
enum class ChangeAction : std::uint8_t {
    None,          // only the timer
    GraphQ,        // wParam band (1..), lParam Q x 10: IWave::SetBandQ, then as BandQ
    GraphDrag,     // wParam (band | press) << 16 | Hz, lParam gain x 10: band group,
                   // IWave::OnGraphDragBand; a press (or band 0) is ignored
    BandGain,      // wParam band (1..), lParam gain x 10: graph select, graph gain
    BandQ,         // wParam band (1..), lParam Q x 10: graph select, graph Q
    BandType,      // wParam band (0..), lParam type: graph SetBandType
    BandFreq,      // wParam band (0..), lParam Hz: graph SetBandFreq
    FilterSlider,  // wParam Hz, lParam band << 16 | type: graph SetBandType, SetBandFreq
    EditFocus,     // wParam band (1..): graph select; no timer
    EchoHp,        // Effect page slot 0 = slider 1421 as high-pass; graph when current
    EchoLp,        // Effect page closing slot = slider 1422 as low-pass; graph when current
    CrossoverHp,   // the row's page builds its high-pass frame into a scratch buffer:
                   // graph slot 0 high-pass at the frame's frequency
    CrossoverLp,   // likewise the low-pass frame: the page's closing slot low-pass
    ByTab,         // handled as the row named for the current tab (`byTab`)
    Connect,       // runs the connect command; no timer
};

// Which timer the handler arms.
enum class ChangeTimer : std::uint8_t {
    None,
    Band,          // BandTimerId(tab, band, timerMsg)
    BandOrAtOnce,  // Effect page: BandTimerId(tab, band, timerMsg); any other page
                   // queues the band frame at once (no timer)
    Page,          // PageTimerId(tab, timerMsg)
    Fixed,         // timerMsg
};

// What OnTimer sends when the timer fires (the builders of each tab:
// app/ChangeFrames.cpp).
enum class ChangeFrame : std::uint8_t {
    None,
    BandFrame,  // IWave::BuildBandCmd of the band in the id (Effect: re-packed)
    Delay,
    Compressor,
    Fbc,  // CMD_FBC of the tab's mic page; the other mic page mirrors it
    NoiseGate,
    EffectParam,
    EchoHp,
    EchoLp,
    ReverbHp,
    ReverbLp,
    MusicInput,
    OutputVolume,  // CMD_VOLUME of the output page with its mute
    EchoVolume,
    ReverbVolume,
    Phase,
    Energy,
    Routing,
    HighPass,    // the crossover high-pass frame of the row's page
    LowPass,     // the crossover low-pass frame of the row's page
    UsageQuery,  // SYS_USAGE
};

inline constexpr int kNoTab = -1;

struct ChangeRow {
    unsigned msg;
    ChangeAction action;
    ChangeTimer timer;
    unsigned timerMsg;  // low 16 bits of the timer id (0 without a timer)
    ChangeFrame frame;  // what fires
    int frameTab;       // the page whose builder a fixed timer runs; kNoTab: the id's tab
    bool onlyOnPage;    // ignored unless the current tab is a page (0..6)
    plat::LResult result;
    // ByTab: the message handled instead, by current tab 0..6 (0: nothing).
    unsigned byTab[kPageCount];
};

// Every row, in message order.
std::span<const ChangeRow> ChangeRows();

// The row of message `msg`, or nullptr.
const ChangeRow* FindChangeRow(unsigned msg);

// The row whose timer has the low 16 bits `timerMsg` and which builds the
// frame when it fires (the row of that message number), or nullptr.
const ChangeRow* FindTimerRow(unsigned timerMsg);

// Timer id that `row` arms for a change of `band` on tab `tab`; 0 for a row
// without a timer of its own (None, ByTab, and BandOrAtOnce off the Effect
// page).
plat::TimerId ChangeTimerId(const ChangeRow& row, int tab, int band);

// Delay of every page and graph timer.
inline constexpr unsigned kChangeDelayMs = 200;

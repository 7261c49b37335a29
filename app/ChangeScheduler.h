// ChangeScheduler: the change messages of the pages and the graph
// (0x466..0x492), the one-shot timers that merge their bursts, the frames
// those timers send, and the EQ RESET (1364) and EQ PASS (1412) buttons.
// A module of the main window's core (app/ShellModule.h); every handler is a
// lookup in the change table (app/ChangeTable.h) and every frame a lookup in
// the change frames (app/ChangeFrames.h).
//
// Contract, per message (the row of ChangeTable):
//   * the handler first does to the graph and the current page what its
//     action says, then kills and re-arms its timer (200 ms, one-shot), so
//     only the last change of a burst fires;
//   * when the timer fires, the frames of the row are built from the page
//     as it is then and handed to the frame queue; MainShell then kills the
//     timer;
//   * band frames: the Effect page's are re-packed into CMD_EFFECT_EQ, the
//     Music page's go out on channel 6 and then on channel 7, a frame of
//     band 0 goes once more when IWave::ApplyRxFrequency asks for it. The
//     pause between a frame and its repeat is FrameQueue::Pause (5 ms from a
//     timer, none from a handler or the EQ buttons).
//   * a band outside 0 <= band < min(GetBandCount, 33), a tab without a page
//     or a page without the builder sends nothing and changes nothing.
// GUI thread only.
#pragma once

#include "app/ChangeTable.h"
#include "app/ShellModule.h"
#include "link/DeviceFrame.h"

class IWave;

class ChangeScheduler final : public ShellModule {
public:
    explicit ChangeScheduler(MainShell& shell);

    // The handler of `row` for (wParam, lParam), as the main window's message
    // handler; returns the row's answer.
    plat::LResult OnChange(const ChangeRow& row, plat::WParam wParam, plat::LParam lParam);
    // A deferred-send timer fired (id & 0xFFFF names the row).
    void OnChangeTimer(plat::TimerId id);

    // EQ RESET: every middle band of the current page flat, the graph
    // reloaded and repainted, every middle band sent.
    void OnBnClickedEqReset();
    // EQ PASS: the current page's bypass toggled, the graph's bypass with it
    // (repainted, band data not reloaded), every middle band sent.
    void OnBnClickedEqPass();

    // How a band frame goes out: the pause before a repeat, and whether a
    // frame of band 0 is repeated when the page's ApplyRxFrequency asks.
    struct BandSend {
        unsigned pauseMs;
        bool rxRepeat;
    };
    static constexpr BandSend kFromTimer{5, true};
    static constexpr BandSend kFromButton{0, true};
    static constexpr BandSend kAtOnce{0, false};
    // Builds band `band` of `wave` (the caller checked the bounds) and queues
    // it by its channel byte: 7 re-packed into CMD_EFFECT_EQ of slot `band`;
    // 6 as it is and then with channel 7; any other as it is, and again when
    // it is band 0 and the page's ApplyRxFrequency returns non-zero. Nothing
    // when the page builds no frame for the band.
    void SendBandFrame(IWave& wave, int band, BandSend how);

private:
    // The band slot `band` is one of the current page `wave`'s slots and one
    // of the graph's entries, and at least `lowest`.
    static bool AcceptsBand(IWave* wave, long long band, int lowest);
    void Arm(plat::TimerId id);
    void SendBandOrArm(const ChangeRow& row, int tab, int band);
    void DoAction(const ChangeRow& row, int tab, plat::WParam wParam, plat::LParam lParam);
    void SendAllMiddleBands(IWave& wave);
};

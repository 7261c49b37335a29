/*
 * Sends every page's parameters to the device by running a fixed table of rows once, top to
 * bottom. Each row either builds one change frame from a page and adds it to the queue, arms
 * timers (the master volumes, an output page's volume and mute, its routes), queues EQ band
 * commands for a slot range, or copies the music page's fixed bands into its aux set. Runner holds
 * the pages, the queue, the timer-arming callback and one build buffer shared by every row. Queued
 * frames therefore follow table order, while the timers fire after their delays.
 */
#include "app/SendAll.h"

#include <array>

#include "app/ChangeFrames.h"
#include "app/FrameQueue.h"
#include "app/MasterVolumeTables.h"
#include "app/ShellPages.h"
#include "controls/Messages.h"
#include "link/Connection.h"
#include "pages/BandModel.h"
#include "pages/EffectLogic.h"
#include "pages/EqBandFrame.h"
#include "pages/OutLogic.h"
#include "pages/PageKind.h"

namespace {

using S = SendStep;
using F = ChangeFrame;
using K = PageKind;

// Frame rows carry one change frame, Step rows none, and Slots rows an inclusive slot range with
// no frame.
constexpr SendAllRow Frame(K page, F frame) { return {S::Frame, page, frame}; }
constexpr SendAllRow Step(S step, K page) { return {step, page}; }
constexpr SendAllRow Slots(S step, K page, int first, int last) {
    return {step, page, F::None, first, last};
}

// Row order is queue order: inputs, effect, outputs, then every EQ band. The music hidden-band
// copy runs right after the music band commands, and each delay row is skipped while the delay
// flag is set.
constexpr std::array kRows = {
    Step(S::MasterTimers, K::Music),
    Frame(K::Music, F::MusicInput),
    Frame(K::Music, F::Compressor),
    Frame(K::Music, F::NoiseGate),
    Frame(K::Music, F::Energy),
    Frame(K::Mic, F::Fbc),
    Frame(K::Mic, F::Compressor),
    Frame(K::Mic, F::NoiseGate),
    Frame(K::Mic, F::Energy),
    Frame(K::Mic2, F::Fbc),
    Frame(K::Mic2, F::Compressor),
    Frame(K::Mic2, F::NoiseGate),
    Frame(K::Mic2, F::Energy),
    Frame(K::Effect, F::EffectParam),
    Frame(K::Effect, F::EchoHp),
    Frame(K::Effect, F::EchoLp),
    Frame(K::Effect, F::ReverbHp),
    Frame(K::Effect, F::ReverbLp),
    Frame(K::Effect, F::EchoVolume),
    Frame(K::Effect, F::ReverbVolume),
    // Main left, then main right.
    Frame(K::MainL, F::Phase),
    Step(S::VolumeTimer, K::MainL),
    SendAllRow{S::FrameUnlessDelayLocked, K::MainL, F::Delay},
    Frame(K::MainL, F::Energy),
    Frame(K::MainL, F::Compressor),
    Step(S::RouteTimers, K::MainL),
    Frame(K::MainL, F::HighPass),
    Frame(K::MainL, F::LowPass),
    Frame(K::MainR, F::Phase),
    Step(S::VolumeTimer, K::MainR),
    SendAllRow{S::FrameUnlessDelayLocked, K::MainR, F::Delay},
    Frame(K::MainR, F::Energy),
    Frame(K::MainR, F::Compressor),
    Step(S::RouteTimers, K::MainR),
    Frame(K::MainR, F::HighPass),
    Frame(K::MainR, F::LowPass),
    // Bass: its volume timer first, and no energy frame.
    Step(S::VolumeTimer, K::Bass),
    Frame(K::Bass, F::Phase),
    SendAllRow{S::FrameUnlessDelayLocked, K::Bass, F::Delay},
    Frame(K::Bass, F::Compressor),
    Step(S::RouteTimers, K::Bass),
    Frame(K::Bass, F::HighPass),
    Frame(K::Bass, F::LowPass),
    // EQ bands.
    Slots(S::Bands, K::Music, 1, 10),
    Slots(S::HiddenBands, K::Music, 8, 10),
    Slots(S::Bands, K::Mic, 1, 15),
    Slots(S::Bands, K::Mic2, 1, 15),
    Slots(S::EchoEq, K::Effect, 1, 3),
    Slots(S::ReverbEq, K::Effect, 0, 4),
    Slots(S::Bands, K::MainL, 1, 31),
    Slots(S::Bands, K::MainR, 1, 31),
    Slots(S::Bands, K::Bass, 1, 5),
};

// The route timers an output page's send re-arms.
constexpr std::array<unsigned, 4> kRouteTimers = {
    WM_ROUTE_DIRECT_CHANGED, WM_ROUTE_EFFECT_LEFT_CHANGED, WM_ROUTE_EFFECT_RIGHT_CHANGED,
    WM_ROUTE_MUSIC_LEFT_CHANGED};

// The volume and mute timer of output page `page`, or 0 for another page.
unsigned VolumeTimerOf(K page) {
    // The page is looked up among the three output specs; any other page gives 0, which Run treats
    // as "no timer".
    for (OutPage out : {OutPage::MainL, OutPage::MainR, OutPage::Bass})
        if (OutPageSpecOf(out).kind == page) return OutPageSpecOf(out).volumeMessage;
    return 0;
}

class Runner {
public:
    Runner(ShellPages& pages, FrameQueue& queue, const ArmTimer& arm)
        : m_pages(pages), m_queue(queue), m_arm(arm) {}

    void Run(const SendAllRow& row) {
        const int tab = PageKindInfo(row.page).tab;
        auto* effect = m_pages.LogicAs<EffectLogic>(tab);
        switch (row.step) {
        case S::FrameUnlessDelayLocked:
            // A non-zero delay flag skips the delay frame; otherwise control falls into the plain
            // frame case.
            if (g_nDelayFlag.load() != 0) break;
            [[fallthrough]];
        case S::Frame:
            Add(BuildChangeFrame(row.frame, tab, m_pages, m_buf.data()));
            break;
        case S::MasterTimers:
            // Every master volume timer is armed with the same delay, whatever the row's page.
            for (int i = 0; i < kMasterVolumeCount; ++i)
                m_arm(MasterVolumeTimerId(i), kMasterVolumeDelayMs);
            break;
        case S::VolumeTimer:
            if (const unsigned timer = VolumeTimerOf(row.page)) m_arm(timer, kSendAllOutputTimerMs);
            break;
        case S::RouteTimers:
            // Each timer id combines the page's tab and a route message, so each output page
            // re-arms its own four route timers.
            for (unsigned msg : kRouteTimers) m_arm(PageTimerId(tab, msg), kSendAllOutputTimerMs);
            break;
        case S::Bands:
            // The window page's IWave::BuildBandCmd forwards to its logic.
            if (PageLogic* logic = m_pages.Logic(tab)) {
                // The range is inclusive, and a band whose BuildBandCmd answers false is left out
                // of the queue.
                for (int band = row.first; band <= row.last; ++band) {
                    EqBandCmd cmd;
                    if (logic->BuildBandCmd(&cmd, band)) m_queue.AddCmd(cmd.data());
                }
            }
            break;
        case S::HiddenBands:
            if (PageLogic* logic = m_pages.Logic(tab)) CopyHiddenBands(logic->Bands(), row);
            break;
        case S::EchoEq:
            if (effect)
                for (int band = row.first; band <= row.last; ++band)
                    Add(effect->BuildEchoEqCmd(m_buf.data(), band));
            break;
        case S::ReverbEq:
            if (effect) {
                // Only the first and last slots are sent, never those between; the range 0..4
                // queues slot 0 and slot 4, and equal ends queue one command.
                Add(effect->BuildReverbEqCmd(m_buf.data(), row.first));
                if (row.last != row.first) Add(effect->BuildReverbEqCmd(m_buf.data(), row.last));
            }
            break;
        }
    }

private:
    void Add(const BYTE* frame) {
        // A builder that returns nullptr adds nothing, so a frame a page cannot build is skipped
        // without a trace.
        if (frame) m_queue.AddCmd(frame);
    }

    // The device's fixed music bands keep the values of the main set; the
    // aux set holds them with their device filter code.
    static void CopyHiddenBands(BandModel& bands, const SendAllRow& row) {
        // The range is clipped at EQ_SLOTS; the row 8..10 copies slots 8, 9 and 10.
        for (int slot = row.first; slot <= row.last && slot < EQ_SLOTS; ++slot) {
            const auto s = static_cast<std::size_t>(slot);
            bands.m_nAuxFreq[s] = bands.m_nFreq[s];
            bands.m_fAuxGain[s] = bands.m_fGain[s];
            bands.m_fAuxQ[s] = bands.m_fQ[s];
            // The aux type takes the device filter code of the main band type, not the type
            // itself.
            bands.m_nAuxType[s] = FilterCodeOfType(bands.m_nType[s]);
        }
    }

    ShellPages& m_pages;
    FrameQueue& m_queue;
    const ArmTimer& m_arm;
    std::array<BYTE, FRAME_BUILD_MAX_LEN> m_buf{};
};

}  // namespace

void SendAllParameters(ShellPages& pages, FrameQueue& queue, const ArmTimer& arm) {
    Runner runner(pages, queue, arm);
    // Every call runs all rows, so each send rebuilds every frame and re-arms every timer.
    for (const SendAllRow& row : kRows) runner.Run(row);
}

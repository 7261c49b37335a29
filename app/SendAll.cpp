#include "app/SendAll.h"

#include <array>

#include "app/FrameQueue.h"
#include "app/MasterVolumeTables.h"
#include "app/ShellPages.h"
#include "controls/Messages.h"
#include "link/Connection.h"
#include "pages/BandModel.h"
#include "pages/EffectLogic.h"
#include "pages/EqBandFrame.h"
#include "pages/MainOutLogic.h"
#include "pages/MicLogic.h"
#include "pages/MusicLogic.h"
#include "pages/OutLogic.h"
#include "pages/PageKind.h"

namespace {

constexpr int kMusic = 0, kMic = 1, kMic2 = 2, kEffect = 3, kMainL = 4, kMainR = 5, kBass = 6;
constexpr int kMusicChannel = 6;  // the music frames go out on channel 6 only
constexpr int kMic1GateChannel = 0, kMic2GateChannel = 1;

using S = SendStep;
constexpr std::array kRows = {
    SendAllRow{S::MasterTimers, -1},
    SendAllRow{S::MusicInput, kMusic},
    SendAllRow{S::Drc, kMusic, kMusicChannel},
    SendAllRow{S::NoiseGate, kMusic, kMusicChannel},
    SendAllRow{S::Energy, kMusic, kMusicChannel},
    SendAllRow{S::Fbc, kMic},
    SendAllRow{S::Drc, kMic},
    SendAllRow{S::NoiseGate, kMic, kMic1GateChannel},
    SendAllRow{S::Energy, kMic},
    SendAllRow{S::Fbc, kMic2},
    SendAllRow{S::Drc, kMic2},
    SendAllRow{S::NoiseGate, kMic2, kMic2GateChannel},
    SendAllRow{S::Energy, kMic2},
    SendAllRow{S::EffectParam, kEffect},
    SendAllRow{S::EchoHp, kEffect},
    SendAllRow{S::EchoLp, kEffect},
    SendAllRow{S::ReverbHp, kEffect},
    SendAllRow{S::ReverbLp, kEffect},
    SendAllRow{S::EffectVolume, kEffect, 0},
    SendAllRow{S::EffectVolume, kEffect, 1},
    // Main left and main right.
    SendAllRow{S::Phase, kMainL},       SendAllRow{S::VolumeTimer, kMainL},
    SendAllRow{S::Delay, kMainL},       SendAllRow{S::Energy, kMainL},
    SendAllRow{S::Drc, kMainL},         SendAllRow{S::RouteTimers, kMainL},
    SendAllRow{S::HighPass, kMainL},    SendAllRow{S::LowPass, kMainL},
    SendAllRow{S::Phase, kMainR},       SendAllRow{S::VolumeTimer, kMainR},
    SendAllRow{S::Delay, kMainR},       SendAllRow{S::Energy, kMainR},
    SendAllRow{S::Drc, kMainR},         SendAllRow{S::RouteTimers, kMainR},
    SendAllRow{S::HighPass, kMainR},    SendAllRow{S::LowPass, kMainR},
    // Bass: its volume timer first.
    SendAllRow{S::VolumeTimer, kBass},  SendAllRow{S::Phase, kBass},
    SendAllRow{S::Delay, kBass},        SendAllRow{S::Drc, kBass},
    SendAllRow{S::RouteTimers, kBass},  SendAllRow{S::HighPass, kBass},
    SendAllRow{S::LowPass, kBass},
    // EQ bands.
    SendAllRow{S::Bands, kMusic, 1, 10},
    SendAllRow{S::HiddenBands, kMusic, 8, 10},
    SendAllRow{S::Bands, kMic, 1, 15},
    SendAllRow{S::Bands, kMic2, 1, 15},
    SendAllRow{S::EchoEq, kEffect, 1, 3},
    SendAllRow{S::ReverbEq, kEffect, 0, 4},
    SendAllRow{S::Bands, kMainL, 1, 31},
    SendAllRow{S::Bands, kMainR, 1, 31},
    SendAllRow{S::Bands, kBass, 1, 5},
};

// The output pages' volume and mute timers, by tab 4..6.
constexpr std::array<unsigned, 3> kVolumeTimers = {
    WM_MAINOUT_VOLUME_CHANGED, WM_MAINOUT2_VOLUME_CHANGED, WM_BASSOUT_VOLUME_CHANGED};
constexpr std::array<unsigned, 4> kRouteTimers = {
    WM_ROUTE_DIRECT_CHANGED, WM_ROUTE_EFFECT_LEFT_CHANGED, WM_ROUTE_EFFECT_RIGHT_CHANGED,
    WM_ROUTE_MUSIC_LEFT_CHANGED};

class Runner {
public:
    Runner(ShellPages& pages, FrameQueue& queue, const ArmTimer& arm)
        : m_pages(pages), m_queue(queue), m_arm(arm) {}

    void Run(const SendAllRow& row) {
        const BYTE channel = static_cast<BYTE>(row.arg);
        auto* input = m_pages.LogicAs<InputPageLogic>(row.tab);
        auto* mic = m_pages.LogicAs<MicLogic>(row.tab);
        auto* effect = m_pages.LogicAs<EffectLogic>(row.tab);
        auto* out = m_pages.LogicAs<OutLogic>(row.tab);
        auto* mainOut = m_pages.LogicAs<MainOutLogic>(row.tab);
        switch (row.step) {
        case S::MasterTimers:
            for (int i = 0; i < kMasterVolumeCount; ++i)
                m_arm(MasterVolumeTimerId(i), kMasterVolumeDelayMs);
            break;
        case S::MusicInput:
            if (auto* music = m_pages.LogicAs<MusicLogic>(row.tab))
                Add(music->BuildMusicInputCmd(m_buf.data()));
            break;
        case S::Drc:
            if (mic) Add(mic->BuildDrcCmd(m_buf.data()));
            else if (input) Add(input->BuildDrcCmd(m_buf.data(), channel));
            else if (out) Add(out->BuildDrcCmd(m_buf.data()));
            break;
        case S::NoiseGate:
            if (input) Add(input->BuildNoiseGateCmd(m_buf.data(), channel));
            break;
        case S::Energy:
            if (mic) Add(mic->BuildEnergyCmd(m_buf.data()));
            else if (input) Add(input->BuildEnergyCmd(m_buf.data(), channel));
            else if (mainOut) Add(mainOut->BuildEnergyCmd(m_buf.data()));
            break;
        case S::Fbc:
            if (mic) Add(mic->BuildFbcCmd(m_buf.data()));
            break;
        case S::EffectParam: if (effect) Add(effect->BuildEffectParamCmd(m_buf.data())); break;
        case S::EchoHp: if (effect) Add(effect->BuildEchoHpCmd(m_buf.data())); break;
        case S::EchoLp: if (effect) Add(effect->BuildEchoLpCmd(m_buf.data())); break;
        case S::ReverbHp: if (effect) Add(effect->BuildReverbHpCmd(m_buf.data())); break;
        case S::ReverbLp: if (effect) Add(effect->BuildReverbLpCmd(m_buf.data())); break;
        case S::EffectVolume:
            if (effect) Add(effect->BuildEffectVolumeCmd(m_buf.data(), row.arg));
            break;
        case S::Phase: if (out) Add(out->BuildPhaseCmd(m_buf.data())); break;
        case S::Delay:
            if (out && g_nDelayFlag.load() == 0) Add(out->BuildDelayCmd(m_buf.data()));
            break;
        case S::HighPass: if (out) Add(out->BuildHpCmd(m_buf.data())); break;
        case S::LowPass: if (out) Add(out->BuildLpCmd(m_buf.data())); break;
        case S::VolumeTimer:
            if (row.tab >= kMainL && row.tab <= kBass)
                m_arm(kVolumeTimers[static_cast<std::size_t>(row.tab - kMainL)],
                      kSendAllOutputTimerMs);
            break;
        case S::RouteTimers:
            for (unsigned msg : kRouteTimers) m_arm(PageTimerId(row.tab, msg), kSendAllOutputTimerMs);
            break;
        case S::Bands:
            // The window page's IWave::BuildBandCmd forwards to its logic.
            if (PageLogic* logic = m_pages.Logic(row.tab)) {
                for (int band = row.arg; band <= row.last; ++band) {
                    EqBandCmd cmd;
                    if (logic->BuildBandCmd(&cmd, band)) m_queue.AddCmd(cmd.data());
                }
            }
            break;
        case S::HiddenBands:
            if (PageLogic* logic = m_pages.Logic(row.tab)) CopyHiddenBands(logic->Bands(), row);
            break;
        case S::EchoEq:
            if (effect)
                for (int band = row.arg; band <= row.last; ++band)
                    Add(effect->BuildEchoEqCmd(m_buf.data(), band));
            break;
        case S::ReverbEq:
            if (effect) {
                Add(effect->BuildReverbEqCmd(m_buf.data(), row.arg));
                if (row.last != row.arg) Add(effect->BuildReverbEqCmd(m_buf.data(), row.last));
            }
            break;
        }
    }

private:
    void Add(const BYTE* frame) {
        if (frame) m_queue.AddCmd(frame);
    }

    // The device's fixed music bands keep the values of the main set; the
    // aux set holds them with their device filter code.
    static void CopyHiddenBands(BandModel& bands, const SendAllRow& row) {
        for (int slot = row.arg; slot <= row.last && slot < EQ_SLOTS; ++slot) {
            const auto s = static_cast<std::size_t>(slot);
            bands.m_nAuxFreq[s] = bands.m_nFreq[s];
            bands.m_fAuxGain[s] = bands.m_fGain[s];
            bands.m_fAuxQ[s] = bands.m_fQ[s];
            bands.m_nAuxType[s] = FilterCodeOfType(bands.m_nType[s]);
        }
    }

    ShellPages& m_pages;
    FrameQueue& m_queue;
    const ArmTimer& m_arm;
    std::array<BYTE, 64> m_buf{};
};

}  // namespace

std::span<const SendAllRow> SendAllRows() { return kRows; }

void SendAllParameters(ShellPages& pages, FrameQueue& queue, const ArmTimer& arm) {
    Runner runner(pages, queue, arm);
    for (const SendAllRow& row : kRows) runner.Run(row);
}

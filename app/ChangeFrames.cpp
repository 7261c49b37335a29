#include "app/ChangeFrames.h"

#include <array>

#include "app/FrameQueue.h"
#include "app/ShellPages.h"
#include "link/FrameLayouts.h"
#include "pages/EffectLogic.h"
#include "pages/LabelHost.h"
#include "pages/MicLogic.h"
#include "pages/MusicLogic.h"
#include "pages/PageKind.h"
#include "res/ControlIds.h"

namespace {

// Builds one frame of tab `tab`'s page into `out` (at least
// FRAME_BUILD_MAX_LEN bytes) on `channel` where the builder takes one;
// nullptr when the page is missing or of another class.
using Build = BYTE* (*)(ShellPages& pages, int tab, BYTE* out, BYTE channel);

template <class L, auto Method>
BYTE* OnChannel(ShellPages& pages, int tab, BYTE* out, BYTE channel) {
    L* logic = pages.LogicAs<L>(tab);
    return logic ? (logic->*Method)(out, channel) : nullptr;
}

template <class L, auto Method>
BYTE* Own(ShellPages& pages, int tab, BYTE* out, BYTE) {
    L* logic = pages.LogicAs<L>(tab);
    return logic ? (logic->*Method)(out) : nullptr;
}

template <int Which>
BYTE* EffectVolume(ShellPages& pages, int tab, BYTE* out, BYTE) {
    EffectLogic* logic = pages.LogicAs<EffectLogic>(tab);
    return logic ? logic->BuildEffectVolumeCmd(out, Which) : nullptr;
}

constexpr int kMicTab = PageKindInfo(PageKind::Mic).tab;
constexpr int kMic2Tab = PageKindInfo(PageKind::Mic2).tab;

// The feedback suppressor is one for both microphones: the frame comes from
// the combo of the page that changed, and the other mic page's combo then
// shows the same mode (without a notification). A combo with no mode
// selected sends nothing and mirrors nothing.
BYTE* FbcAndMirror(ShellPages& pages, int tab, BYTE* out, BYTE) {
    MicLogic* from = pages.LogicAs<MicLogic>(tab);
    if (!from) return nullptr;
    const int sel = from->Host().ComboSel(IDC_MIC_FBC_MODE).value_or(-1);
    if (sel < 0 || sel >= kFbcModeCount) return nullptr;
    BYTE* frame = from->BuildFbcCmd(out);
    if (MicLogic* other = pages.LogicAs<MicLogic>(tab == kMicTab ? kMic2Tab : kMicTab))
        other->SetFbcSelection(sel);
    return frame;
}

BYTE* UsageQuery(ShellPages&, int, BYTE* out, BYTE) { return BuildUsageQueryCmd(out); }

// The Music page's channel pair: the frame is built again on CH_MUSIC2.
enum class Pair : unsigned char {
    None,
    Channel7,             // at once
    Channel7AfterPause,   // after kRepeatPauseMs
};

struct FrameRow {
    ChangeFrame frame;
    int tab;        // kNoTab: the frame has no page
    BYTE channel;   // passed to builders that take one
    Pair pair;
    Build build;
};

constexpr int kMusic = PageKindInfo(PageKind::Music).tab;
constexpr int kEffect = PageKindInfo(PageKind::Effect).tab;

using F = ChangeFrame;
using IP = InputPageLogic;

// clang-format off
constexpr std::array kFrameRows = {
    // frame            tab      channel   pair                      builder
    FrameRow{F::Compressor,   kMusic,  CH_MUSIC, Pair::Channel7AfterPause, OnChannel<IP, &IP::BuildDrcCmd>},
    FrameRow{F::Compressor,   kMicTab, CH_MIC1,  Pair::None,               OnChannel<IP, &IP::BuildDrcCmd>},
    FrameRow{F::Compressor,   kMic2Tab, CH_MIC2, Pair::None,               OnChannel<IP, &IP::BuildDrcCmd>},
    FrameRow{F::NoiseGate,    kMusic,  CH_MUSIC, Pair::Channel7,           OnChannel<IP, &IP::BuildNoiseGateCmd>},
    FrameRow{F::NoiseGate,    kMicTab, CH_MIC1,  Pair::None,               OnChannel<IP, &IP::BuildNoiseGateCmd>},
    FrameRow{F::NoiseGate,    kMic2Tab, CH_MIC2, Pair::None,               OnChannel<IP, &IP::BuildNoiseGateCmd>},
    FrameRow{F::Energy,       kMusic,  CH_MUSIC, Pair::Channel7AfterPause, OnChannel<IP, &IP::BuildEnergyCmd>},
    FrameRow{F::Energy,       kMicTab, CH_MIC1,  Pair::None,               OnChannel<IP, &IP::BuildEnergyCmd>},
    FrameRow{F::Energy,       kMic2Tab, CH_MIC2, Pair::None,               OnChannel<IP, &IP::BuildEnergyCmd>},
    FrameRow{F::Fbc,          kMicTab, CH_FBC,   Pair::None,               FbcAndMirror},
    FrameRow{F::Fbc,          kMic2Tab, CH_FBC,  Pair::None,               FbcAndMirror},
    FrameRow{F::MusicInput,   kMusic,  0,        Pair::None,               Own<MusicLogic, &MusicLogic::BuildMusicInputCmd>},
    FrameRow{F::EffectParam,  kEffect, 0,        Pair::None,               Own<EffectLogic, &EffectLogic::BuildEffectParamCmd>},
    FrameRow{F::EchoHp,       kEffect, 0,        Pair::None,               Own<EffectLogic, &EffectLogic::BuildEchoHpCmd>},
    FrameRow{F::EchoLp,       kEffect, 0,        Pair::None,               Own<EffectLogic, &EffectLogic::BuildEchoLpCmd>},
    FrameRow{F::ReverbHp,     kEffect, 0,        Pair::None,               Own<EffectLogic, &EffectLogic::BuildReverbHpCmd>},
    FrameRow{F::ReverbLp,     kEffect, 0,        Pair::None,               Own<EffectLogic, &EffectLogic::BuildReverbLpCmd>},
    FrameRow{F::EchoVolume,   kEffect, 0,        Pair::None,               EffectVolume<effect_volume_frame::kWhichEcho>},
    FrameRow{F::ReverbVolume, kEffect, 0,        Pair::None,               EffectVolume<effect_volume_frame::kWhichReverb>},
    FrameRow{F::UsageQuery,   kNoTab,  0,        Pair::None,               UsageQuery},
};
// clang-format on

const FrameRow* FindFrameRow(ChangeFrame frame, int tab) {
    for (const FrameRow& row : kFrameRows)
        if (row.frame == frame && (row.tab == kNoTab || row.tab == tab)) return &row;
    return nullptr;
}

}  // namespace

bool HasChangeFrames(ChangeFrame frame, int tab) { return FindFrameRow(frame, tab) != nullptr; }

BYTE* BuildChangeFrame(ChangeFrame frame, int tab, ShellPages& pages, BYTE* out) {
    const FrameRow* row = FindFrameRow(frame, tab);
    return row ? row->build(pages, tab, out, row->channel) : nullptr;
}

int SendChangeFrames(ChangeFrame frame, int tab, ShellPages& pages, FrameQueue& queue) {
    const FrameRow* row = FindFrameRow(frame, tab);
    if (!row) return 0;
    std::array<BYTE, FRAME_BUILD_MAX_LEN> out{};
    if (!row->build(pages, tab, out.data(), row->channel)) return 0;
    queue.AddCmd(out.data());
    if (row->pair == Pair::None) return 1;
    if (row->pair == Pair::Channel7AfterPause) queue.Pause(kRepeatPauseMs);
    if (!row->build(pages, tab, out.data(), CH_MUSIC2)) return 1;
    queue.AddCmd(out.data());
    return 2;
}

BYTE* BuildUsageQueryCmd(BYTE* out) {
    out[FRAME_OFS_HEAD] = FRAME_HEAD;
    out[FRAME_OFS_LEN] = LEN_SYS_USAGE;
    out[FRAME_OFS_KIND] = FRAME_SYS;
    out[FRAME_OFS_CMD] = SYS_USAGE;
    SealFrame(out);
    return out;
}

#include "app/ChangeFrames.h"

#include <array>
#include <initializer_list>

#include "app/FrameQueue.h"
#include "app/ShellPages.h"
#include "link/FrameLayouts.h"
#include "pages/EffectLogic.h"
#include "pages/LabelHost.h"
#include "pages/MainOutLogic.h"
#include "pages/MicLogic.h"
#include "pages/MusicLogic.h"
#include "pages/OutLogic.h"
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

constexpr int kMicPage = PageKindInfo(PageKind::Mic).tab;
constexpr int kMic2Page = PageKindInfo(PageKind::Mic2).tab;

// The feedback suppressor is one for both microphones: the deferred send
// takes the frame from the combo of the page that changed, and the other mic
// page's combo then shows the same mode (without a notification). A combo
// with no mode selected sends nothing and mirrors nothing.
BYTE* FbcAndMirror(ShellPages& pages, int tab, BYTE* out, BYTE channel) {
    MicLogic* from = pages.LogicAs<MicLogic>(tab);
    if (!from) return nullptr;
    const int sel = from->Host().ComboSel(IDC_MIC_FBC_MODE).value_or(-1);
    if (sel < 0 || sel >= kFbcModeCount) return nullptr;
    BYTE* frame = Own<MicLogic, &MicLogic::BuildFbcCmd>(pages, tab, out, channel);
    if (MicLogic* other = pages.LogicAs<MicLogic>(tab == kMicPage ? kMic2Page : kMicPage))
        other->SetFbcSelection(sel);
    return frame;
}

BYTE* UsageQuery(ShellPages&, int, BYTE* out, BYTE) {
    return BuildUsageQueryCmd(out);
}

// The Music page's channel pair: the frame is built again on CH_MUSIC2.
enum class Pair : unsigned char {
    None,
    Channel7,            // at once
    Channel7AfterPause,  // after kRepeatPauseMs
};

// Tabs as a bit mask (bit t for tab t); the k...Tabs masks below are such.
constexpr unsigned Tabs(std::initializer_list<PageKind> kinds) {
    unsigned mask = 0;
    for (PageKind k : kinds) mask |= 1u << PageKindInfo(k).tab;
    return mask;
}

// Builders that take a channel get the page's own (PageKind row) unless the
// row names one.
inline constexpr int kPageChannel = -1;

struct FrameRow {
    ChangeFrame frame;
    unsigned tabs;  // the pages that send it; 0: the frame has no page
    int channel;    // for builders that take one: a DeviceChannel or kPageChannel
    Pair pair;
    Build build;           // the frame alone (BuildChangeFrame, the send-all)
    Build timer = nullptr;  // the deferred send's, when it does more than `build`
};

using F = ChangeFrame;
using K = PageKind;
using IP = InputPageLogic;
using OL = OutLogic;
using ML = MainOutLogic;

constexpr unsigned kMusicTabs = Tabs({K::Music});
constexpr unsigned kMicTabs = Tabs({K::Mic, K::Mic2});
constexpr unsigned kEffectTabs = Tabs({K::Effect});
constexpr unsigned kMainTabs = Tabs({K::MainL, K::MainR});
constexpr unsigned kOutTabs = Tabs({K::MainL, K::MainR, K::Bass});

// clang-format off
constexpr std::array kFrameRows = {
    // frame                 tabs         channel       pair                      builder
    FrameRow{F::Compressor,   kMusicTabs,  CH_MUSIC,     Pair::Channel7AfterPause, OnChannel<IP, &IP::BuildDrcCmd>},
    FrameRow{F::Compressor,   kMicTabs,    kPageChannel, Pair::None,               OnChannel<IP, &IP::BuildDrcCmd>},
    FrameRow{F::Compressor,   kOutTabs,    kPageChannel, Pair::None,               Own<OL, &OL::BuildDrcCmd>},
    FrameRow{F::NoiseGate,    kMusicTabs,  CH_MUSIC,     Pair::Channel7,           OnChannel<IP, &IP::BuildNoiseGateCmd>},
    FrameRow{F::NoiseGate,    kMicTabs,    kPageChannel, Pair::None,               OnChannel<IP, &IP::BuildNoiseGateCmd>},
    FrameRow{F::Energy,       kMusicTabs,  CH_MUSIC,     Pair::Channel7AfterPause, OnChannel<IP, &IP::BuildEnergyCmd>},
    FrameRow{F::Energy,       kMicTabs,    kPageChannel, Pair::None,               OnChannel<IP, &IP::BuildEnergyCmd>},
    FrameRow{F::Energy,       kMainTabs,   kPageChannel, Pair::None,               Own<ML, &ML::BuildEnergyCmd>},
    FrameRow{F::Fbc,          kMicTabs,    CH_FBC,       Pair::None,               Own<MicLogic, &MicLogic::BuildFbcCmd>, FbcAndMirror},
    FrameRow{F::MusicInput,   kMusicTabs,  kPageChannel, Pair::None,               Own<MusicLogic, &MusicLogic::BuildMusicInputCmd>},
    FrameRow{F::EffectParam,  kEffectTabs, kPageChannel, Pair::None,               Own<EffectLogic, &EffectLogic::BuildEffectParamCmd>},
    FrameRow{F::EchoHp,       kEffectTabs, kPageChannel, Pair::None,               Own<EffectLogic, &EffectLogic::BuildEchoHpCmd>},
    FrameRow{F::EchoLp,       kEffectTabs, kPageChannel, Pair::None,               Own<EffectLogic, &EffectLogic::BuildEchoLpCmd>},
    FrameRow{F::ReverbHp,     kEffectTabs, kPageChannel, Pair::None,               Own<EffectLogic, &EffectLogic::BuildReverbHpCmd>},
    FrameRow{F::ReverbLp,     kEffectTabs, kPageChannel, Pair::None,               Own<EffectLogic, &EffectLogic::BuildReverbLpCmd>},
    FrameRow{F::EchoVolume,   kEffectTabs, kPageChannel, Pair::None,               EffectVolume<effect_volume_frame::kWhichEcho>},
    FrameRow{F::ReverbVolume, kEffectTabs, kPageChannel, Pair::None,               EffectVolume<effect_volume_frame::kWhichReverb>},
    FrameRow{F::Delay,        kOutTabs,    kPageChannel, Pair::None,               Own<OL, &OL::BuildDelayCmd>},
    FrameRow{F::Phase,        kOutTabs,    kPageChannel, Pair::None,               Own<OL, &OL::BuildPhaseCmd>},
    FrameRow{F::OutputVolume, kOutTabs,    kPageChannel, Pair::None,               Own<OL, &OL::BuildVolumeCmd>},
    FrameRow{F::Routing,      kOutTabs,    kPageChannel, Pair::None,               Own<OL, &OL::BuildRoutingCmd>},
    FrameRow{F::HighPass,     kOutTabs,    kPageChannel, Pair::None,               Own<OL, &OL::BuildHpCmd>},
    FrameRow{F::LowPass,      kOutTabs,    kPageChannel, Pair::None,               Own<OL, &OL::BuildLpCmd>},
    FrameRow{F::UsageQuery,   0,          kPageChannel, Pair::None,               UsageQuery},
};
// clang-format on

const FrameRow* FindFrameRow(ChangeFrame frame, int tab) {
    const PageKindRow* page = PageKindOfTab(tab);
    for (const FrameRow& row : kFrameRows) {
        if (row.frame != frame) continue;
        if (row.tabs == 0 || (page && (row.tabs & (1u << page->tab)))) return &row;
    }
    return nullptr;
}

BYTE ChannelOf(const FrameRow& row, int tab) {
    if (row.channel != kPageChannel) return static_cast<BYTE>(row.channel);
    const PageKindRow* page = PageKindOfTab(tab);
    return page ? page->channel : 0;
}

}  // namespace

BYTE* BuildChangeFrame(ChangeFrame frame, int tab, ShellPages& pages, BYTE* out) {
    const FrameRow* row = FindFrameRow(frame, tab);
    return row ? row->build(pages, tab, out, ChannelOf(*row, tab)) : nullptr;
}

int SendChangeFrames(ChangeFrame frame, int tab, ShellPages& pages, FrameQueue& queue) {
    const FrameRow* row = FindFrameRow(frame, tab);
    if (!row) return 0;
    std::array<BYTE, FRAME_BUILD_MAX_LEN> out{};
    const Build first = row->timer ? row->timer : row->build;
    if (!first(pages, tab, out.data(), ChannelOf(*row, tab))) return 0;
    queue.AddCmd(out.data());
    if (row->pair == Pair::None) return 1;
    if (row->pair == Pair::Channel7AfterPause) queue.Pause(kRepeatPauseMs);
    if (!row->build(pages, tab, out.data(), CH_MUSIC2)) return 1;
    queue.AddCmd(out.data());
    return 2;
}

BYTE* BuildUsageQueryCmd(BYTE* out) {
    SealFrame(InitSysFrame(out, LEN_SYS_USAGE, SYS_USAGE));
    return out;
}

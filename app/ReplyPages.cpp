// The reply handlers that store into the channel pages: one per command of
// the read-back. Each page is reached through its logic object (its controls
// by id, its band model and its own operations); a slider set here is
// followed by the value-label formatter of the page's row for it, as a
// slider moved by a preset is.
#include <algorithm>
#include <initializer_list>
#include <optional>

#include "app/MainShell.h"
#include "app/ReplyDispatcher.h"
#include "app/ShellPages.h"
#include "controls/EqLimits.h"
#include "controls/GraphWaveModel.h"
#include "link/Connection.h"
#include "link/FrameLayouts.h"
#include "pages/BandModel.h"
#include "pages/EffectLogic.h"
#include "pages/LabelHost.h"
#include "pages/MicLogic.h"
#include "pages/OutLogic.h"
#include "pages/PageKind.h"
#include "pages/SliderLabels.h"
#include "res/ControlIds.h"

namespace {

// The page kind whose parameter frames carry `channel`, or nullopt; channel
// 7 (the music page's second copy) counts as the music page's.
std::optional<PageKind> KindOfChannel(int channel) {
    // CH_MUSIC2 is resolved before the table is searched. Any other channel takes the kind of the
    // first row whose channel equals it, and a channel that no row carries gives nullopt.
    if (channel == CH_MUSIC2) return PageKind::Music;
    for (const PageKindRow& row : kPageKinds)
        if (row.channel == channel) return row.kind;
    return std::nullopt;
}

// The kind of `channel` when it is one of `served`.
std::optional<PageKind> ServedKind(int channel, std::initializer_list<PageKind> served) {
    const auto kind = KindOfChannel(channel);
    // A known channel whose kind is outside `served` also gives nullopt, so callers handle "wrong
    // page for this command" and "unknown channel" the same way: nothing is stored.
    if (kind && std::find(served.begin(), served.end(), *kind) != served.end()) return kind;
    return std::nullopt;
}

// The three output pages, the only ones with an OutLogic: OutputOfChannel and OnPhase accept their
// channels alone.
constexpr std::initializer_list<PageKind> kOutputs = {PageKind::MainL, PageKind::MainR,
                                                      PageKind::Bass};

// The output page whose frames carry `channel`, or nullptr.
OutLogic* OutputOfChannel(ShellPages& pages, int channel) {
    const auto kind = ServedKind(channel, kOutputs);
    return kind ? pages.LogicAs<OutLogic>(TabOf(*kind)) : nullptr;
}

// The device's fixed bands of an input page (after its closing slot, before
// its low-pass) keep no gain in the main set.
bool IsFixedDeviceBand(const PageKindRow& row, int band) {
    // The fixed range starts at the closing slot and spans hiddenBands slots; for example a row
    // with bands 9 and hiddenBands 3 makes slots 8, 9 and 10 fixed, and slot 7 or 11 not.
    return band >= row.bands - 1 && band < row.bands - 1 + row.hiddenBands;
}

}  // namespace

// ---- single-frame replies -----------------------------------------------------

int ReplyDispatcher::OnItem70(const ReplyFrame& f) {
    if (!Matches(f)) return 1;
    // The stored bytes change only when the decode succeeds; a reply too short for them leaves the
    // previous bytes in place.
    if (const auto bytes = DecodeItem70Reply(f)) m_abItem70 = *bytes;
    return 1;
}

int ReplyDispatcher::OnVoc(const ReplyFrame& f) {
    // Unlike the other page handlers, no channel match is asked for: any decoded reply sets the
    // music page's switch and value in its band model, with no slider to move.
    const auto r = DecodeVocReply(f);
    PageLogic* music = Page(TabOf(PageKind::Music));
    if (!r || !music) return 1;
    music->Bands().m_bVocOn = r->on;
    music->Bands().m_nVocVal = r->value;
    return 1;
}

int ReplyDispatcher::OnVolume(const ReplyFrame& f) {
    const auto r = DecodeVolumeReply(f);
    if (!r || !Matches(f)) return 1;
    switch (r->channel) {
    // The five master channels go to the master sliders and their kept levels; only a channel
    // outside them can reach an output page's volume slider and mute.
    case CH_MIC1: case CH_MIC2: case CH_DIRECT: case CH_EFFECT: case CH_MUSIC:
        StoreMasterLevel(r->channel, r->level);
        return 1;
    default: break;
    }
    OutLogic* out = OutputOfChannel(m_shell.Pages(), r->channel);
    if (!out) return 1;
    // The page spec names the volume slider, so the same two steps serve main left, main right and
    // bass.
    out->SetSliderAndLabel(out->Spec().volumeSlider, r->level);
    out->SetMute(r->mute);
    return 1;
}

int ReplyDispatcher::OnDelay(const ReplyFrame& f) {
    const auto r = DecodeDelayReply(f);
    if (!r || !Matches(f)) return 1;
    OutLogic* out = OutputOfChannel(m_shell.Pages(), r->channel);
    if (!out) return 1;
    // The position also goes through the spec's storedDelay pointer, so the page's stored delay
    // holds the value shown on its slider.
    out->SetSliderAndLabel(out->Spec().delaySlider, r->position);
    *out->Spec().storedDelay = r->position;
    return 1;
}

int ReplyDispatcher::OnNoiseGate(const ReplyFrame& f) {
    const auto r = DecodeNoiseGateReply(f);
    if (!r || !Matches(f)) return 1;
    const auto kind = ServedKind(r->channel, {PageKind::Mic, PageKind::Mic2, PageKind::Music});
    // CH_MUSIC2 resolves to the music kind but is excluded here, so only the music page's first
    // channel updates its noise gate; the same test appears in OnDrc.
    PageLogic* page = kind && r->channel != CH_MUSIC2 ? Page(TabOf(*kind)) : nullptr;
    if (!page) return 1;
    page->Bands().m_bNoiseOn = r->on;
    page->SetSliderAndLabel(IDC_GATE_HOLD, r->hold);
    page->SetSliderAndLabel(IDC_GATE_ATTACK, r->attack);
    page->SetSliderAndLabel(IDC_GATE_RELEASE, r->release);
    page->SetSliderAndLabel(IDC_GATE_START, r->start);
    page->SetSliderAndLabel(IDC_GATE_END, r->end);
    return 1;
}

int ReplyDispatcher::OnEnergy(const ReplyFrame& f) {
    const auto r = DecodeEnergyReply(f);
    if (!r || !Matches(f)) return 1;
    const auto kind = ServedKind(r->channel, {PageKind::Mic, PageKind::Mic2, PageKind::Music,
                                              PageKind::MainL, PageKind::MainR, PageKind::Bass});
    PageLogic* page = kind ? Page(TabOf(*kind)) : nullptr;
    if (!page) return 1;
    // The on flag lives in the band model for every served page; only the value's destination
    // depends on the page.
    page->Bands().m_bEnergyOn = r->on;
    if (*kind == PageKind::Bass)
        page->Bands().m_nEnergyTime = r->value;  // the bass page has no energy slider
    else
        page->SetSliderAndLabel(IDC_ENERGY, r->value);
    return 1;
}

int ReplyDispatcher::OnPhase(const ReplyFrame& f) {
    const auto r = DecodePhaseReply(f);
    if (!r || !Matches(f)) return 1;
    const auto kind = ServedKind(r->channel, kOutputs);
    // Phase is served for the three output pages only; an input channel stores nothing.
    if (PageLogic* page = kind ? Page(TabOf(*kind)) : nullptr)
        page->SetSliderAndLabel(IDC_PHASE, r->position);
    return 1;
}

int ReplyDispatcher::OnHpFilter(const ReplyFrame& f) {
    const auto r = DecodeFilterReply(f);
    if (!r || !Matches(f)) return 1;
    OutLogic* out = OutputOfChannel(m_shell.Pages(), r->channel);
    if (!out) return 1;
    out->Bands().m_bHpOn = r->on;
    out->SetSliderAndLabel(IDC_HP_FREQ, r->freq);
    // The reply's raw code is passed on, and what the combos select from it is OutLogic's.
    out->FillHpFilterCombos(r->code);
    return 1;
}

int ReplyDispatcher::OnLpFilter(const ReplyFrame& f) {
    // High- and low-pass replies share one decoder; only the route that picked this handler
    // decides that the fields land in the low-pass controls.
    const auto r = DecodeFilterReply(f);
    if (!r || !Matches(f)) return 1;
    OutLogic* out = OutputOfChannel(m_shell.Pages(), r->channel);
    if (!out) return 1;
    out->Bands().m_bLpOn = r->on;
    out->SetSliderAndLabel(IDC_LP_FREQ, r->freq);
    out->FillLpFilterCombos(r->code);
    return 1;
}

int ReplyDispatcher::OnDrc(const ReplyFrame& f) {
    const auto r = DecodeDrcReply(f);
    if (!r || !Matches(f)) return 1;
    const auto kind = ServedKind(r->channel, {PageKind::Mic, PageKind::Mic2, PageKind::Music,
                                              PageKind::MainL, PageKind::MainR, PageKind::Bass});
    PageLogic* page = kind && r->channel != CH_MUSIC2 ? Page(TabOf(*kind)) : nullptr;
    if (!page) return 1;
    page->Bands().m_bDrcOn = r->on;
    page->SetSliderAndLabel(IDC_DRC_ATTACK, r->attack);
    page->SetSliderAndLabel(IDC_DRC_RELEASE, r->release);
    page->SetSliderAndLabel(IDC_DRC_THRESHOLD, r->threshold);
    page->SetSliderAndLabel(IDC_DRC_RATIO, r->ratio);
    page->SetSliderAndLabel(IDC_DRC_KNEE, r->knee);
    return 1;
}

int ReplyDispatcher::OnFbc(const ReplyFrame& f) {
    const auto r = DecodeFbcReply(f);
    if (!r || !Matches(f)) return 1;
    auto* mic = m_shell.Pages().LogicAs<MicLogic>(TabOf(PageKind::Mic));
    auto* mic2 = m_shell.Pages().LogicAs<MicLogic>(TabOf(PageKind::Mic2));
    // An off report selects mode 0 on any channel. An on report needs CH_FBC; on another channel
    // it stores nothing. When it is on CH_FBC but the first mic page is missing, mode stays empty,
    // and the second mic page is marked invalid.
    std::optional<int> mode;
    if (r->on == 0)
        mode = 0;
    else if (r->channel == CH_FBC && mic)
        mode = mic->FbcModeOfReport(r->fc);
    else if (r->channel != CH_FBC)
        return 1;
    // Both mic pages receive the same result, so after this reply they show one FBC mode or both
    // show the invalid state.
    for (MicLogic* page : {mic, mic2}) {
        if (!page) continue;
        if (mode) {
            page->FillFbcModeList();
            page->Bands().m_bFbcInvalid = 0;
            page->SetFbcSelection(*mode);
        } else {
            page->SetFbcModeInvalid();
            page->Bands().m_bFbcInvalid = 1;
        }
    }
    return 1;
}

int ReplyDispatcher::OnEffectParam(const ReplyFrame& f) {
    const auto r = DecodeEffectParamReply(f);
    auto* effect = m_shell.Pages().LogicAs<EffectLogic>(TabOf(PageKind::Effect));
    // Only an effect-channel reply that reports the effect on is stored; an off report leaves
    // every effect slider and the process-wide echo delay as they were.
    if (!r || r->channel != CH_EFFECT || r->on == 0 || !effect) return 1;
    g_nEchoDelay = r->echoDelay;
    effect->SetSliderAndLabel(IDC_EFFECT_DAMP, r->damp);
    effect->SetSliderAndLabel(IDC_EFFECT_ROOM_SIZE, r->roomSize);
    effect->SetSliderAndLabel(IDC_EFFECT_WIDTH, r->width);
    effect->SetSliderAndLabel(IDC_EFFECT_ECHO_PREDELAY, r->echoPreDelay);
    effect->SetSliderAndLabel(IDC_EFFECT_ECHO_DELAY, r->echoDelay);
    // Sliders 1480 and 1482 and the page's right-channel fields together.
    effect->SetRightEchoOffsets(r->preDelayRPct, r->delayRPct);
    effect->SetSliderAndLabel(IDC_EFFECT_ECHO_DECAY, r->decay);
    effect->SetSliderAndLabel(IDC_EFFECT_ECHO_DRY, r->echoDry);
    // Echo wet alone is converted from the device's scale before it reaches its slider; every
    // other value is set as reported.
    effect->SetSliderAndLabel(IDC_EFFECT_ECHO_WET, EchoWetFromDevice(r->echoWet));
    effect->SetSliderAndLabel(IDC_EFFECT_REVERB_DRY, r->reverbDry);
    effect->SetSliderAndLabel(IDC_EFFECT_REVERB_WET, r->reverbWet);
    effect->SetSliderAndLabel(IDC_EFFECT_REVERB_PREDELAY, r->reverbPreDelay);
    return 1;
}

// ---- multi-frame replies ------------------------------------------------------

void ReplyDispatcher::RefreshEqPage(int tab, bool resetGroup) {
    // A tab without a wave stops at once. Its bypass and band controls are refreshed whether or
    // not it is shown, but the band group reset and the graph's redraw happen only for the current
    // tab.
    IWave* wave = m_shell.Pages().Wave(tab);
    if (!wave) return;
    wave->UpdateBypassState();
    wave->RefreshEqControls();
    if (tab != m_shell.CurTab()) return;
    if (resetGroup) m_shell.Pages().SetBandGroup(tab, 0);
    wave->GetCurveBands(m_shell.Graph().GetBandData());
    m_shell.Graph().Redraw();
}

int ReplyDispatcher::OnEqBand(const ReplyFrame& f) {
    // The frame is counted before the page, decode and slot checks, so a frame that cannot be
    // stored still moves the item toward completion.
    ++m_nReplyFrames;
    // The page is the one of the requested list, whatever the reply's channel.
    const auto kind = ServedKind(m_shell.m_nReplyChannel,
                                 {PageKind::Mic, PageKind::Mic2, PageKind::Music, PageKind::MainL,
                                  PageKind::MainR, PageKind::Bass});
    const PageKindRow* row = kind ? &PageKindInfo(*kind) : nullptr;
    PageLogic* page = row ? Page(row->tab) : nullptr;
    const auto r = DecodeEqBandReply(f);
    if (page && r && BandModel::IsSlot(r->band)) {
        BandModel& m = page->Bands();
        const auto b = static_cast<std::size_t>(r->band);
        m.m_nFreq[b] = r->freq;
        m.m_nAuxFreq[b] = r->freq;
        // A fixed device band keeps gain 0 in the main set, yet its reported gain still goes to
        // the aux set below.
        m.m_fGain[b] = IsFixedDeviceBand(*row, r->band) ? 0.0f : r->gain;
        m.m_bEnabled[b] = r->enabled;
        m.m_fQ[b] = r->q;
        m.m_fAuxQ[b] = r->q;
        m.m_nType[b] = BandTypeOfDeviceCode(r->code);
        m.m_nAuxType[b] = r->code;
        m.m_fAuxGain[b] = r->gain;
    }
    // An item of 17 frames for each mic page, 12 for music, 33 for each main
    // output, 7 for bass; 0 without a page.
    const int target = row && page ? row->bands + row->hiddenBands : 0;
    // With no page the target is 0, so each frame completes at once; with a target of 12, frames 1
    // to 11 answer 2 and the 12th answers 1 and resets the count.
    if (m_nReplyFrames < target) return 2;
    m_nReplyFrames = 0;
    // The band group goes back to 0 only when the completing frame's channel differs from the
    // requested list.
    if (row && page) RefreshEqPage(row->tab, !Matches(f));
    return 1;
}

int ReplyDispatcher::OnEffectEq(const ReplyFrame& f) {
    constexpr int kEffectEqFrames = 10;
    ++m_nReplyFrames;
    // The channel byte is read only when the frame holds it, so a frame too short for it counts as
    // off the effect channel and stores nothing.
    const bool effectChannel = f.HoldsPayload(FRAME_OFS_CHANNEL) && f.Channel() == CH_EFFECT;
    const auto r = DecodeEffectEqReply(f);
    auto* effect = m_shell.Pages().LogicAs<EffectLogic>(TabOf(PageKind::Effect));
    if (r && effectChannel && effect && BandModel::IsSlot(r->band)) {
        BandModel& m = effect->Bands();
        const auto b = static_cast<std::size_t>(r->band);
        // In the echo set, the last slot and slot 0 are typed as the low- and high-pass and
        // mirrored to their sliders, while middle slots take gain, Q, switch and type. The aux
        // copy takes every slot.
        const int last = m.m_nBands - 1;
        if (r->set == effect_eq_frame::kSetEcho && r->freq != 0) {
            m.m_nFreq[b] = r->freq;
            if (r->band == last) {
                m.m_nType[b] = EQ_TYPE_LOW_PASS;
                effect->SetSliderAndLabel(IDC_EFFECT_ECHO_LP, r->freq);
            } else if (r->band == 0) {
                m.m_nType[b] = EQ_TYPE_HIGH_PASS;
                effect->SetSliderAndLabel(IDC_EFFECT_ECHO_HP, r->freq);
            } else {
                m.m_fGain[b] = r->gain;
                m.m_fQ[b] = r->q;
                m.m_bEnabled[b] = r->enabled;
                m.m_nType[b] = BandTypeOfDeviceCode(r->code);
            }
            m.m_nAuxFreq[b] = r->freq;
            m.m_fAuxGain[b] = r->gain;
            m.m_fAuxQ[b] = r->q;
            m.m_nAuxType[b] = r->code;
        } else {
            // Other frames fill only the reverb arrays, plus the reverb low- and high-pass sliders
            // at the last slot and slot 0.
            if (r->band == last) {
                effect->SetSliderAndLabel(IDC_EFFECT_REVERB_LP, r->freq);
            } else if (r->band == 0) {
                effect->SetSliderAndLabel(IDC_EFFECT_REVERB_HP, r->freq);
            }
            m.m_nRevFreq[b] = r->freq;
            m.m_fRevGain[b] = r->gain;
            m.m_fRevQ[b] = r->q;
            m.m_nRevType[b] = r->code;
        }
    }
    if (m_nReplyFrames < kEffectEqFrames) return 2;
    m_nReplyFrames = 0;
    // The graph and controls are refreshed only when the completing tenth frame is on the effect
    // channel.
    if (effectChannel) RefreshEqPage(TabOf(PageKind::Effect), false);
    return 1;
}

int ReplyDispatcher::OnEffectVolume(const ReplyFrame& f) {
    constexpr int kEffectVolumeFrames = 2;
    ++m_nReplyFrames;
    const auto r = DecodeEffectVolumeReply(f);
    auto* effect = m_shell.Pages().LogicAs<EffectLogic>(TabOf(PageKind::Effect));
    if (r && r->channel == CH_EFFECT && effect)
        effect->SetSliderAndLabel(r->which == 0 ? IDC_EFFECT_ECHO_VOLUME : IDC_EFFECT_REVERB_VOLUME,
                               r->volume);
    if (m_nReplyFrames < kEffectVolumeFrames) return 2;
    m_nReplyFrames = 0;
    return 1;
}

int ReplyDispatcher::OnRouting(const ReplyFrame& f) {
    constexpr int kRoutingFrames = 4;
    ++m_nReplyFrames;
    const auto r = DecodeRoutingReply(f);
    // `output` indexes the output page specs; a value outside 0..kOutPageCount-1 stores nothing
    // but still counts toward the four frames.
    if (r && Matches(f) && r->output >= 0 && r->output < kOutPageCount) {
        const PageKind kind = OutPageSpecOf(static_cast<OutPage>(r->output)).kind;
        if (auto* out = m_shell.Pages().LogicAs<OutLogic>(TabOf(kind))) out->SetRoutes(r->levels);
    }
    if (m_nReplyFrames < kRoutingFrames) return 2;
    m_nReplyFrames = 0;
    return 1;
}

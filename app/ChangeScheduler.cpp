/*
 * Turns the change messages of the channel pages and the response graph into graph and page
 * updates and, after a delay, into device frames. The constructor registers one message handler
 * for each table row other than Connect, plus one timer handler for each row that owns its timer
 * message. OnChange resolves ByTab rows and passes the row to DoAction, which applies the row's
 * action and then either arms a one-shot timer through Arm or, off the Effect page, queues a band
 * frame at once. When a timer fires, OnChangeTimer decodes row, tab and band from the id, then
 * sends one band frame through SendBandFrame or has SendChangeFrames build the row's frames. The
 * EQ RESET and PASS buttons change the current page's wave directly and send its middle bands.
 */
#include "app/ChangeScheduler.h"

#include <algorithm>
#include <array>

#include "app/ChangeFrames.h"
#include "app/FrameQueue.h"
#include "app/MainShell.h"
#include "app/ShellPages.h"
#include "controls/EqLimits.h"
#include "controls/GraphMessages.h"
#include "controls/GraphWaveModel.h"
#include "link/FrameLayouts.h"
#include "pages/BandModel.h"
#include "pages/EffectLogic.h"
#include "pages/LabelHost.h"
#include "pages/PageKind.h"
#include "res/ControlIds.h"

namespace {

// The Effect page's tab: band changes on it wait for timers, and the Echo sliders write its band
// model whichever tab is current.
constexpr int kEffectTab = TabOf(PageKind::Effect);

// Gains and Q travel as tenths; the division keeps the half steps.
float Tenths(plat::LParam value) {
    // For example 35 gives 3.5 and -25 gives -2.5.
    return static_cast<float>(value) / 10.0f;
}

// The band field of a graph drag message: bits 16 and up of wParam, the
// press flag included, so that the press message names no band.
long long DragBand(plat::WParam wParam) {
    // For example 0x000303E8 gives band 3, and DoAction reads the low half, 0x03E8, as 1000 Hz.
    return static_cast<long long>(wParam >> 16);
}

}  // namespace

ChangeScheduler::ChangeScheduler(MainShell& shell) : ShellModule(shell) {
    // Each handler captures a reference to its row in the namespace-scope table, which exists for
    // the whole run.
    for (const ChangeRow& row : ChangeRows()) {
        // The connect command belongs to the link modules.
        if (row.action == ChangeAction::Connect) continue;
        m_shell.HandleMessage(
            row.msg, [this, &row](plat::WParam w, plat::LParam l) { return OnChange(row, w, l); });
        // Only a row whose own message is its timer message registers the timer handler. The four
        // rows that point their timers at WM_GRAPHWAVE_BANDCHANGE therefore register it once,
        // through the drag row.
        if (FindTimerRow(row.msg) == &row)
            m_shell.HandleTimer(row.msg, [this](plat::TimerId id) { OnChangeTimer(id); });
    }
    m_shell.HandleCommand(IDC_MAIN_EQ_RESET, [this] { OnBnClickedEqReset(); });
    m_shell.HandleCommand(IDC_MAIN_EQ_PASS, [this] { OnBnClickedEqPass(); });
}

bool ChangeScheduler::AcceptsBand(IWave* wave, long long band, int lowest) {
    if (!wave) return false;
    // With a count of 10 and lowest 1, bands 1..9 pass and 0 and 10 fail. A count above
    // GRAPH_BAND_SLOTS is capped at that value.
    const long long count = std::min(wave->GetBandCount(), GRAPH_BAND_SLOTS);
    return band >= lowest && band < count;
}

void ChangeScheduler::Arm(plat::TimerId id) {
    // ChangeTimerId answers 0 for a row without a timer of its own, so nothing is armed.
    if (id == 0) return;
    m_shell.KillTimer(id);
    m_shell.SetTimer(id, kChangeDelayMs);
}

plat::LResult ChangeScheduler::OnChange(const ChangeRow& row, plat::WParam wParam,
                                        plat::LParam lParam) {
    const int tab = m_shell.CurTab();
    // An onlyOnPage row does nothing off a page tab, but it still answers with its result.
    if (row.onlyOnPage && !PageKindOfTab(tab)) return row.result;
    if (row.action == ChangeAction::ByTab) {
        // byTab is read only when the tab is a page, and an entry of 0 ends the message there. For
        // example, WM_HP_SLIDER_CHANGED with byTab[4] = WM_MAIN_HP_CHANGED runs that row's
        // CrossoverHp action, and the ByTab row's own result, 0, is returned.
        const unsigned as = PageKindOfTab(tab) ? row.byTab[tab] : 0;
        if (const ChangeRow* target = as ? FindChangeRow(as) : nullptr)
            DoAction(*target, tab, wParam, lParam);
        return row.result;
    }
    DoAction(row, tab, wParam, lParam);
    return row.result;
}

void ChangeScheduler::DoAction(const ChangeRow& row, int tab, plat::WParam wParam,
                               plat::LParam lParam) {
    // wave is null when the tab has no page. Every action that uses it checks it first through
    // AcceptsBand.
    IWave* wave = m_shell.Pages().Wave(tab);
    GraphWaveModel& graph = m_shell.Graph();
    GraphBandData& curve = *graph.GetBandData();
    const auto wBand = static_cast<long long>(wParam);
    switch (row.action) {
        case ChangeAction::None:
            Arm(ChangeTimerId(row, tab, 0));
            return;
        case ChangeAction::GraphQ:
            if (!AcceptsBand(wave, wBand, 1)) return;
            wave->SetBandQ(static_cast<int>(wBand), Tenths(lParam));
            SendBandOrArm(row, tab, static_cast<int>(wBand));
            return;
        case ChangeAction::GraphDrag: {
            const long long band = DragBand(wParam);
            if (!AcceptsBand(wave, band, 1)) return;
            // Bands form groups of six from band 1: bands 1..6 give group 0 and 7..12 give group
            // 1.
            m_shell.Pages().SetBandGroup(tab, static_cast<int>(band - 1) / 6);
            wave->OnGraphDragBand(static_cast<int>(band), static_cast<int>(wParam & 0xFFFF),
                                  Tenths(lParam));
            Arm(ChangeTimerId(row, tab, static_cast<int>(band)));
            return;
        }
        case ChangeAction::BandGain:
        case ChangeAction::BandQ: {
            if (!AcceptsBand(wave, wBand, 1)) return;
            const auto band = static_cast<int>(wBand);
            // Gain and Q are written straight into the graph's band data. A Q change then goes out
            // at once (or waits on the Effect page's timer), while a gain change always waits for
            // its band timer.
            auto& field = row.action == ChangeAction::BandGain ? curve.gain : curve.q;
            field[static_cast<std::size_t>(band)] = Tenths(lParam);
            graph.SelectBand(band);
            if (row.action == ChangeAction::BandGain)
                Arm(ChangeTimerId(row, tab, band));
            else
                SendBandOrArm(row, tab, band);
            return;
        }
        case ChangeAction::BandType:
        case ChangeAction::BandFreq: {
            // Type and frequency accept slot 0, unlike gain and Q.
            if (!AcceptsBand(wave, wBand, 0)) return;
            const auto band = static_cast<int>(wBand);
            if (row.action == ChangeAction::BandType)
                graph.SetBandType(band, static_cast<int>(lParam));
            else
                graph.SetBandFreq(band, static_cast<int>(lParam));
            SendBandOrArm(row, tab, band);
            return;
        }
        case ChangeAction::FilterSlider: {
            // For example, lParam 0x00020003 names band 2 with type 3.
            const long long band = lParam >> 16;
            if (!AcceptsBand(wave, band, 0)) return;
            graph.SetBandType(static_cast<int>(band), static_cast<int>(lParam & 0xFFFF));
            graph.SetBandFreq(static_cast<int>(band), static_cast<int>(wParam));
            Arm(ChangeTimerId(row, tab, static_cast<int>(band)));
            return;
        }
        case ChangeAction::EditFocus:
            if (AcceptsBand(wave, wBand, 1) && wBand < graph.BandCount())
                graph.SelectBand(static_cast<int>(wBand));
            return;
        case ChangeAction::EchoHp:
        case ChangeAction::EchoLp: {
            // The Echo sliders always write the Effect page's band model. The graph follows only
            // when the Effect page is shown.
            if (EffectLogic* effect = m_shell.Pages().LogicAs<EffectLogic>(kEffectTab)) {
                const bool hp = row.action == ChangeAction::EchoHp;
                BandModel& bands = effect->Bands();
                // Echo high-pass is slot 0, and echo low-pass is the model's last slot, m_nBands -
                // 1.
                const int slot = hp ? 0 : bands.m_nBands - 1;
                const int pos = effect->Host()
                                    .SliderPos(hp ? IDC_EFFECT_ECHO_HP : IDC_EFFECT_ECHO_LP)
                                    .value_or(bands.m_nFreq[static_cast<std::size_t>(slot)]);
                const int type = hp ? EQ_TYPE_HIGH_PASS : EQ_TYPE_LOW_PASS;
                bands.m_nFreq[static_cast<std::size_t>(slot)] = pos;
                bands.m_nType[static_cast<std::size_t>(slot)] = type;
                if (tab == kEffectTab) {
                    graph.SetBandFreq(slot, pos);
                    graph.SetBandType(slot, type);
                }
            }
            // The row's Fixed timer ignores tab and band. It is armed even without the Effect
            // page, and it builds from the Effect page when it fires.
            Arm(ChangeTimerId(row, tab, 0));
            return;
        }
        case ChangeAction::CrossoverHp:
        case ChangeAction::CrossoverLp: {
            const bool hp = row.action == ChangeAction::CrossoverHp;
            const ChangeFrame frame = hp ? ChangeFrame::HighPass : ChangeFrame::LowPass;
            std::array<BYTE, FRAME_BUILD_MAX_LEN> scratch{};
            // This frame is built only to read its frequency and is not sent here. The Fixed timer
            // builds and sends a new one from the page as it is then.
            if (BuildChangeFrame(frame, row.frameTab, m_shell.Pages(), scratch.data())) {
                const PageKindRow& page = *PageKindOfTab(row.frameTab);
                // High-pass goes in slot 0, and low-pass goes in the frame page's last slot, bands
                // - 1.
                const int slot = hp ? 0 : page.bands - 1;
                graph.SetBandType(slot, hp ? EQ_TYPE_HIGH_PASS : EQ_TYPE_LOW_PASS);
                graph.SetBandFreq(slot, FrameWord(scratch, filter_frame::kFreq));
            }
            Arm(ChangeTimerId(row, tab, 0));
            return;
        }
        case ChangeAction::ByTab:
        // ByTab rows were already resolved in OnChange, and Connect rows get no handler.
        case ChangeAction::Connect:
            return;
    }
}

void ChangeScheduler::SendBandOrArm(const ChangeRow& row, int tab, int band) {
    // On the Effect page the change waits for its band timer under WM_GRAPHWAVE_BANDCHANGE. On any
    // other page the band frame is queued at once, with no pause and no band-0 repeat.
    if (tab == kEffectTab) {
        Arm(ChangeTimerId(row, tab, band));
        return;
    }
    if (IWave* wave = m_shell.Pages().Wave(tab)) SendBandFrame(*wave, band, kAtOnce);
}

void ChangeScheduler::OnChangeTimer(plat::TimerId id) {
    // For example, tab 2, band 5 and message M give the id ((2 | 5 << 8) << 16) | M, and the masks
    // here read back M, tab 2 and band 5.
    const ChangeRow* row = FindTimerRow(static_cast<unsigned>(id & 0xFFFF));
    if (!row) return;
    const int idTab = static_cast<int>((id >> 16) & 0xFF);
    if (row->frame == ChangeFrame::BandFrame) {
        // Band frames come from the wave of the tab stored in the id, which need not be the
        // current tab.
        IWave* wave = m_shell.Pages().Wave(idTab);
        const long long band = static_cast<long long>((id >> 24) & 0xFF);
        // The band is checked again against the page's band count at the time the timer fires.
        if (AcceptsBand(wave, band, 0)) SendBandFrame(*wave, static_cast<int>(band), kFromTimer);
        return;
    }
    // A Fixed row names its page in frameTab; a Page row takes the tab from the id.
    const int tab = row->frameTab != kNoTab ? row->frameTab : idTab;
    SendChangeFrames(row->frame, tab, m_shell.Pages(), m_shell.Queue());
}

void ChangeScheduler::SendBandFrame(IWave& wave, int band, BandSend how) {
    FrameQueue& queue = m_shell.Queue();
    EqBandCmd frame;
    InitEqBandFrame(frame);
    if (!wave.BuildBandCmd(&frame, band)) return;
    // Only the low nibble of the channel byte chooses the case.
    switch (frame[FRAME_OFS_CHANNEL] & 0x0F) {
        case CH_MUSIC2: {
            std::array<BYTE, LEN_EFFECT_EQ> effect{};
            // Channel 7 frames are not sent as built. They are repacked into an effect EQ frame of
            // LEN_EFFECT_EQ bytes, and nothing goes out when the repack fails.
            if (RepackEffectBandCmd(effect.data(), frame, band)) queue.AddCmd(effect.data());
            return;
        }
        case CH_MUSIC:
            queue.AddCmd(frame.data());
            if (how.pauseMs) queue.Pause(how.pauseMs);
            // The whole channel byte is set to CH_MUSIC2, and the frame is resealed so that its
            // checksum matches the new byte.
            frame[FRAME_OFS_CHANNEL] = CH_MUSIC2;
            SealFrame(frame.data());
            queue.AddCmd(frame.data());
            return;
        default:
            queue.AddCmd(frame.data());
            // The test reads the band byte of the built frame. ApplyRxFrequency runs only when
            // rxRepeat is set and that byte is 0, and its return decides whether the frame goes a
            // second time.
            if (how.rxRepeat && frame[eq_band_frame::kBand] == 0 && wave.ApplyRxFrequency(&frame)) {
                if (how.pauseMs) queue.Pause(how.pauseMs);
                queue.AddCmd(frame.data());
            }
            return;
    }
}

void ChangeScheduler::SendAllMiddleBands(IWave& wave) {
    // Slot 0 and the closing slot are skipped. With 10 bands, bands 1..8 are sent; with 2 or
    // fewer, none are.
    const int last = std::min(wave.GetBandCount(), GRAPH_BAND_SLOTS) - 2;
    for (int band = 1; band <= last; ++band) SendBandFrame(wave, band, kFromButton);
}

void ChangeScheduler::OnBnClickedEqReset() {
    IWave* wave = m_shell.CurrentWave();
    if (!wave) return;
    wave->ResetEqFlat(0);
    // The graph reloads its band data from the wave after the reset, so the repaint shows the flat
    // curve.
    wave->GetCurveBands(m_shell.Graph().GetBandData());
    m_shell.Graph().Redraw();
    SendAllMiddleBands(*wave);
}

void ChangeScheduler::OnBnClickedEqPass() {
    IWave* wave = m_shell.CurrentWave();
    if (!wave) return;
    // The new bypass is the inverse of what UpdateBypassState returns, and the wave and the graph
    // take it together.
    const bool bypass = !wave->UpdateBypassState();
    wave->SetBypass(bypass);
    m_shell.Graph().SetEqBypass(bypass);
    m_shell.Graph().Redraw();
    SendAllMiddleBands(*wave);
}

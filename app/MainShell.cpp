/*
 * Builds the main window's modules and routes every window event to the handlers they registered.
 * The four handler maps are filled by the module constructors, and the OnMessage, OnTimer,
 * OnCommand and OnHScroll calls look them up. Start-up takes two calls: ApplyStartConfig before
 * the page layout, then CompleteStart after it. The ConnectOwner calls from a read-back are
 * forwarded to ReplyDispatcher or LinkSupervisor.
 */
#include "app/MainShell.h"

#include "app/ChangeScheduler.h"
#include "app/EffectGroups.h"
#include "app/LanguageSwitch.h"
#include "app/LinkSupervisor.h"
#include "app/MasterVolumes.h"
#include "app/PresetTransfer.h"
#include "app/ReplyDispatcher.h"
#include "app/ShellPages.h"
#include "app/ShellView.h"
#include "app/VolumeLimits.h"
#include "controls/GraphWaveModel.h"
#include "pages/LabelHost.h"
#include "pages/PageKind.h"
#include "platform/Profile.h"
#include "res/ControlIds.h"

MainShell::MainShell(ShellPages& pages, LabelHost& controls, GraphWaveModel& graph, ShellView& view,
                     FrameQueue& queue, PageSetUp& setUp, LinkParts link)
    : m_pages(pages),
      m_controls(controls),
      m_graph(graph),
      m_view(view),
      m_queue(queue),
      m_setUp(setUp) {
    // The path is set before any module is built, so module constructors can already use it.
    m_strConfigPath = plat::ConfigIniPath();
    // This is registered before the modules. A module that registers the same command id replaces
    // it, because the map assignment overwrites.
    HandleCommand(ID_MENU_EXIT, [this] { m_view.EndMainWindow(plat::IDOK); });
    m_scheduler = std::make_unique<ChangeScheduler>(*this);
    m_masters = std::make_unique<MasterVolumes>(*this);
    m_replies = std::make_unique<ReplyDispatcher>(*this);
    m_link = std::make_unique<LinkSupervisor>(*this, std::move(link));
    m_presets = std::make_unique<PresetTransfer>(*this);
    m_groups = std::make_unique<EffectGroups>(*this);
    m_languages = std::make_unique<LanguageSwitch>(*this);
    m_limits = std::make_unique<VolumeLimits>(*this);
}

MainShell::~MainShell() {
    // Pending timers and posted messages aimed at this object are dropped first. This way no
    // handler runs while the modules below are being destroyed.
    plat::Events().KillAllTimers(this);
    plat::Events().ForgetTarget(this);
    // The modules go first (reverse declaration order), while the tables
    // holding their handlers still exist.
    m_limits.reset();
    m_languages.reset();
    m_groups.reset();
    m_presets.reset();
    m_link.reset();
    m_replies.reset();
    m_masters.reset();
    m_scheduler.reset();
}

int MainShell::CurTab() const { return m_view.TabCount() > 0 ? m_view.TabCurSel() : -1; }

IWave* MainShell::CurrentWave() { return m_pages.Wave(CurTab()); }

// --- routing ----------------------------------------------------------------------

void MainShell::HandleMessage(unsigned msg, MessageHandler handler) {
    m_onMessage[msg] = std::move(handler);
}

void MainShell::HandleTimer(unsigned timerNumber, TimerHandler handler) {
    // Only the low 16 bits name a handler, matching the lookup in OnTimer. Ids differing only
    // above bit 15 share one handler.
    m_onTimer[timerNumber & 0xFFFF] = std::move(handler);
}

void MainShell::HandleCommand(int id, CommandHandler handler) { m_onCommand[id] = std::move(handler); }

void MainShell::HandleScroll(int sliderId, ScrollHandler handler) {
    m_onScroll[sliderId] = std::move(handler);
}

void MainShell::SetTimer(plat::TimerId id, unsigned ms, bool repeat) {
    plat::Events().SetTimer(this, id, ms, repeat);
}

void MainShell::KillTimer(plat::TimerId id) { plat::Events().KillTimer(this, id); }

bool MainShell::IsTimerArmed(plat::TimerId id) const { return plat::Events().IsTimerArmed(this, id); }

void MainShell::PostMessage(unsigned msg, plat::WParam wParam, plat::LParam lParam) {
    plat::Events().PostMessage(this, msg, wParam, lParam);
}

plat::LResult MainShell::OnMessage(unsigned msg, plat::WParam wParam, plat::LParam lParam) {
    const auto it = m_onMessage.find(msg);
    // A message with no registered handler is answered with 0.
    return it == m_onMessage.end() ? 0 : it->second(wParam, lParam);
}

void MainShell::OnTimer(plat::TimerId id) {
    if (const auto it = m_onTimer.find(static_cast<unsigned>(id & 0xFFFF)); it != m_onTimer.end()) {
        // A copy: the handler may register handlers itself.
        const TimerHandler handler = it->second;
        handler(id);
    }
    // Every timer except IDT_KEEP_ALIVE is killed once its handler has run, even when none was
    // found. So a timer armed as repeating still fires only once here.
    if (id != IDT_KEEP_ALIVE) KillTimer(id);
}

bool MainShell::OnCommand(int id) {
    const auto it = m_onCommand.find(id);
    if (it == m_onCommand.end()) return false;
    // The handler is copied so that it stays alive if it replaces its own map entry while running.
    const CommandHandler handler = it->second;
    handler();
    return true;
}

void MainShell::OnHScroll(int sliderId, int pos) {
    if (const auto it = m_onScroll.find(sliderId); it != m_onScroll.end()) it->second(pos);
}

// --- tab switch and graph ------------------------------------------------------------

plat::LResult MainShell::OnTcnSelchangeTab() {
    const int cur = CurTab();
    IWave* wave = m_pages.Wave(cur);
    // With no page for the tab (for example -1 with an empty strip), nothing changes, not even
    // m_nPrevTab.
    if (!wave) return 0;
    m_controls.ShowControl(IDC_MAIN_EQ_RESET, true);
    m_controls.ShowControl(IDC_MAIN_EQ_PASS, true);
    // All pages are hidden before the selected one is shown, so exactly one tabbed page ends up
    // visible.
    for (int tab = 0; tab < kPageCount; ++tab) m_pages.ShowPage(tab, false);
    m_pages.ShowPage(cur, true);
    // The band controls of a page with band groups that is left are hidden;
    // one that is entered shows its first group.
    if (TabHasBandGroups(m_nPrevTab)) m_pages.HideBandControls(m_nPrevTab);
    if (TabHasBandGroups(cur)) m_pages.SetBandGroup(cur, 0);

    wave->GetCurveBands(m_graph.GetBandData());
    m_graph.SetBandCount(wave->GetBandCount() - 2);
    m_graph.SetEqBypass(wave->UpdateBypassState());
    m_graph.Redraw();
    m_view.PlaceGraphUnder(cur);
    m_graph.ClearSelection();
    m_nPrevTab = cur;
    return 0;
}

void MainShell::LoadGraphFromPage(int tab) {
    IWave* wave = m_pages.Wave(tab);
    if (!wave) return;
    wave->GetCurveBands(m_graph.GetBandData());
    m_graph.SetBandCount(wave->GetBandCount() - 2);
    m_graph.Redraw();
}

void MainShell::RefreshGraphFromPage() {
    IWave* wave = CurrentWave();
    if (!wave) return;
    wave->GetCurveBands(m_graph.GetBandData());
    m_graph.SetEqBypass(wave->UpdateBypassState());
    m_graph.Redraw();
}

// --- start-up -------------------------------------------------------------------------

void MainShell::ApplyStartConfig(const StartConfig& config) {
    m_link->ResetMissedPolls();
    // Volume limits are clamped before being stored, so out-of-range values from the settings file
    // never reach the modules.
    m_nVolLimit = ClampVolLimits(config.volLimit);
    m_nLanguage = config.language;
    m_languages->SetLanguage(m_nLanguage, /*atStart=*/true);
}

void MainShell::CompleteStart() {
    m_masters->SetUpSliders();
    constexpr int music = 0;
    LoadGraphFromPage(music);
    m_pages.SetBandGroup(music, 0);
    m_view.PlaceGraphUnder(music);
    // This is one-shot: OnTimer kills it after its handler has run.
    SetTimer(IDT_AUTO_CONNECT, kAutoConnectMs);
    m_nInitMark = kInitDone;
    m_link->ShowStartIndicator();
}

// --- connect owner ---------------------------------------------------------------------

int MainShell::DispatchDeviceFrame(const FrameWords& frame) {
    return m_replies->DispatchDeviceFrame(frame);
}

// The request code is not passed on; the dispatcher is only told that an item was requested.
void MainShell::OnItemRequested(std::uint16_t) { m_replies->OnItemRequested(); }

void MainShell::SetConnectIndicator(int on) { m_link->SetConnectIndicator(on); }

void MainShell::ResetMissedPolls() { m_link->ResetMissedPolls(); }

void MainShell::OnConnectCancelled(bool deviceAnswered) { m_replies->OnConnectCancelled(deviceAnswered); }

void MainShell::OnNoDeviceFound(const std::optional<PortRefusal>& firstRefused) {
    m_replies->OnNoDeviceFound(firstRefused);
}

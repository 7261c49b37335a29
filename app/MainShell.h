// MainShell: the Qt-free half of the main window (CZelvo_KRM_P8Dlg). It holds
// the window's state and everything the window does that is not drawing:
// the tab switch, the graph loading, the routing of the window's private
// messages, timers, commands and master-slider scrolls to the shell modules,
// and the connect owner's side of a read-back.
//
// Parts it works on, all owned by the window (or by tests/core/FakeShell.h):
//   Pages()    the seven channel pages by tab (app/ShellPages.h)
//   Controls() the main window's own controls by id (pages/LabelHost.h):
//              master sliders 1017/1015/1020/1016/1465 and their labels,
//              effect-group combo 1433, buttons 1364/1412/1434/1435,
//              indicator 1437, usage statics 1616-1619, captions
//   Graph()    the response graph's model (controls/GraphWaveModel.h); after
//              changing it call Graph().Redraw()
//   View()     tab strip, graph placing, dialogs, boxes, menu (app/ShellView.h)
//   Queue()    where frames go (app/FrameQueue.h)
//   SetUp()    the set-up page: the serial link (m_uart) and its trace
//
// Modules. Each part of the shell is one class that registers its handlers
// in its constructor (HandleMessage, HandleTimer, HandleCommand,
// HandleScroll) and reaches the other modules through the shell: Scheduler(),
// Masters(), Replies(), Link(), Presets(), Groups(), Languages(), Limits().
//
// Timers and posted messages: MainShell is the main window's timer and
// message target on plat::Events(). SetTimer arms a one-shot timer unless
// asked to repeat; OnTimer runs the handler registered for id & 0xFFFF and
// then kills the timer, except IDT_KEEP_ALIVE. The window passes every
// private message, command, notification and master-slider scroll on.
//
// Everything runs on the GUI thread.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/StartConfig.h"
#include "link/ConnectLink.h"
#include "platform/EventService.h"

class ChangeScheduler;
class EffectGroups;
class FrameQueue;
class GraphWaveModel;
class ILinkPort;
class LabelHost;
class LanguageSwitch;
class LinkSupervisor;
class MasterVolumes;
class PageSetUp;
class PresetTransfer;
class ReplyDispatcher;
class ShellPages;
class ShellView;
class VolumeLimits;
class IWave;

// Timers of the main window itself (the deferred-send timers are in
// controls/Messages.h).
inline constexpr plat::TimerId IDT_AUTO_CONNECT = 104;  // 2000 ms after start, one-shot
inline constexpr plat::TimerId IDT_KEEP_ALIVE = 1224;   // 1000 ms, repeating
inline constexpr plat::TimerId IDT_INDICATOR = 1226;    // 200 ms after a language switch
inline constexpr unsigned kAutoConnectMs = 2000;
// An automatic connect that comes due while another modal dialog is open
// looks again this much later, until the dialog has closed.
inline constexpr unsigned kAutoConnectRetryMs = 250;

// m_nInitMark once the start-up has finished.
inline constexpr int kInitDone = 170;

// What the link supervision works on besides the shell: the serial link as
// the keep-alive uses it (null: the set-up page's Uart) and the way the
// firmware loader is started (empty: plat::LaunchProgram). A port given here
// must outlive the shell.
struct LinkParts {
    ILinkPort* port = nullptr;
    std::function<bool(const std::string& fileName)> launch;
};

class MainShell final : public ConnectOwner, public plat::TimerTarget, public plat::MessageTarget {
public:
    using MessageHandler = std::function<plat::LResult(plat::WParam, plat::LParam)>;
    using TimerHandler = std::function<void(plat::TimerId)>;
    using CommandHandler = std::function<void()>;
    using ScrollHandler = std::function<void(int pos)>;

    // Every part must outlive the shell.
    MainShell(ShellPages& pages, LabelHost& controls, GraphWaveModel& graph, ShellView& view,
              FrameQueue& queue, PageSetUp& setUp, LinkParts link = {});
    ~MainShell() override;
    MainShell(const MainShell&) = delete;
    MainShell& operator=(const MainShell&) = delete;

    ShellPages& Pages() { return m_pages; }
    LabelHost& Controls() { return m_controls; }
    GraphWaveModel& Graph() { return m_graph; }
    ShellView& View() { return m_view; }
    FrameQueue& Queue() { return m_queue; }
    PageSetUp& SetUp() { return m_setUp; }

    ChangeScheduler& Scheduler() { return *m_scheduler; }
    MasterVolumes& Masters() { return *m_masters; }
    ReplyDispatcher& Replies() { return *m_replies; }
    LinkSupervisor& Link() { return *m_link; }
    PresetTransfer& Presets() { return *m_presets; }
    EffectGroups& Groups() { return *m_groups; }
    LanguageSwitch& Languages() { return *m_languages; }
    VolumeLimits& Limits() { return *m_limits; }

    // The selected tab (-1 when the strip has no items) and its page.
    int CurTab() const;
    IWave* CurrentWave();

    // --- routing (modules register in their constructors) ----------------------
    // One handler per message number, timer number (id & 0xFFFF), command id
    // and master slider id; a later registration replaces an earlier one.
    void HandleMessage(unsigned msg, MessageHandler handler);
    void HandleTimer(unsigned timerNumber, TimerHandler handler);
    void HandleCommand(int id, CommandHandler handler);
    void HandleScroll(int sliderId, ScrollHandler handler);

    // Timers of the main window (on this object): one-shot unless `repeat`;
    // arming an armed id replaces it.
    void SetTimer(plat::TimerId id, unsigned ms, bool repeat = false);
    void KillTimer(plat::TimerId id);
    bool IsTimerArmed(plat::TimerId id) const;
    // Posts a private message to the main window (to this object).
    void PostMessage(unsigned msg, plat::WParam wParam = 0, plat::LParam lParam = 0);

    // --- entry points of the window ------------------------------------------------
    // A private message: the registered handler's answer, 0 without one.
    plat::LResult OnMessage(unsigned msg, plat::WParam wParam, plat::LParam lParam) override;
    void OnTimer(plat::TimerId id) override;
    // A button click or menu command: true when a handler ran.
    bool OnCommand(int id);
    // A master slider moved by the user to `pos`.
    void OnHScroll(int sliderId, int pos);
    // The user picked another tab: pages shown and hidden, band view and
    // graph of the new page, graph selection cleared. Returns 0.
    plat::LResult OnTcnSelchangeTab();

    // --- start-up ---------------------------------------------------------------------
    // Before the page layout: link counters, volume limits and language from
    // `config`, then the language switch.
    void ApplyStartConfig(const StartConfig& config);
    // After the page layout: master sliders, the graph loaded from the Music
    // page and placed under it with the first band half shown, the automatic
    // connect armed (2000 ms), m_nInitMark = 170, the Chinese not-connected
    // indicator picture.
    void CompleteStart();
    // Loads the graph from tab `tab`'s page: its band block, band count - 2
    // points, repainted.
    void LoadGraphFromPage(int tab);

    // --- ConnectOwner ------------------------------------------------------------------
    int DispatchDeviceFrame(const FrameWords& frame) override;
    void OnItemRequested(std::uint16_t code) override;
    // The selected tab's page's band block and bypass on the graph,
    // repainted; the band count is left. Nothing without tab items.
    void RefreshGraphFromPage() override;
    void SetConnectIndicator(int on) override;
    void ResetMissedPolls() override;
    void OnNoDeviceFound(const std::optional<PortRefusal>& firstRefused) override;
    void OnConnectCancelled(bool deviceAnswered) override;

    // --- the main window's state --------------------------------------------------------
    VolLimits m_nVolLimit = kVolLimitDefaults;
    int m_nLanguage = 0;       // interface language 0..4
    int m_nInitMark = 0;       // kInitDone once the start-up has finished
    int m_nPrevTab = 0;        // the tab shown before the last switch
    // The settings file (".\config.ini" in the working directory at
    // construction); read at start, written by the language switch and the
    // volume limits.
    std::string m_strConfigPath;

private:
    ShellPages& m_pages;
    LabelHost& m_controls;
    GraphWaveModel& m_graph;
    ShellView& m_view;
    FrameQueue& m_queue;
    PageSetUp& m_setUp;

    std::map<unsigned, MessageHandler> m_onMessage;
    std::map<unsigned, TimerHandler> m_onTimer;
    std::map<int, CommandHandler> m_onCommand;
    std::map<int, ScrollHandler> m_onScroll;

    // Declared last: built after the tables they register in, destroyed first.
    std::unique_ptr<ChangeScheduler> m_scheduler;
    std::unique_ptr<MasterVolumes> m_masters;
    std::unique_ptr<ReplyDispatcher> m_replies;
    std::unique_ptr<LinkSupervisor> m_link;
    std::unique_ptr<PresetTransfer> m_presets;
    std::unique_ptr<EffectGroups> m_groups;
    std::unique_ptr<LanguageSwitch> m_languages;
    std::unique_ptr<VolumeLimits> m_limits;
};

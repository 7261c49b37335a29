// ReplyDispatcher: the program's side of a connect: the connect command
// (menu 32792 and the posted WM_AUTO_CONNECT) with the read-back record file
// around it, and the dispatcher that takes every reply of the read-back,
// stores its values in the pages, the master sliders, the volume limits and
// the process-wide device values, and answers whether its item is complete.
// The dispatcher is the only path by which the device's state reaches the
// pages; it runs only during a connect.
//
// Replies (decoded by app/ReplyDecode.h):
//   kind 0xF6   traced as "resv=<hex words>", then handled by command; a
//               command without a handler answers 1 and is not recorded.
//   kind 0xFA   SYS_CURRENT_GROUP, SYS_DELAY_FLAG, SYS_VOLUME_LIMITS are
//               handled; any other command answers 0, as does any other kind.
// Every handled reply is recorded first (app/ParaDumpFile.h), then stored.
// A reply "matches" when its channel byte equals the list of the request in
// flight (m_nReplyChannel); a handler that needs a match, or is given a
// channel it does not serve, stores nothing and answers 1. A reply too short
// for the bytes a handler reads stores nothing either; a multi-frame reply
// still counts toward its item.
//
// Multi-frame items (CMD_EQ_BAND, CMD_EFFECT_EQ, CMD_EFFECT_VOLUME,
// CMD_ROUTING) share one frame count, which starts at 0 with every connect
// and every new request and is reset when an item completes; an item is
// complete once the count reaches its frame number (at least, never only
// exactly), so a device that sent too few frames for one item cannot shift
// the later ones.
//
// A connect from the menu that finds no device while a port that exists
// could not be opened ends with a message box naming the first such port,
// the reason and what to do; the automatic connects (at start, after a
// group load or factory reset) leave only the trace lines in log.txt.
//
// A module of the main window's core (app/ShellModule.h); GUI thread.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "app/MasterVolumeTables.h"
#include "app/ParaDumpFile.h"
#include "app/ReplyDecode.h"
#include "app/ShellModule.h"
#include "app/StartConfig.h"
#include "link/FrameParser.h"
#include "link/PortRefusal.h"

class PageLogic;

// The master-slider position 0..64 of a volume limit as the device reports
// it: the inverse of the level the limits frame carries (position x 2.5,
// truncated), levels above 160 counting as 160. All four pairs, music
// included, use it, so a limit the tool wrote reads back unchanged.
int VolumeLimitLevelToPos(int level);
// The eight limits (m_nVolLimit order) of the levels of a SYS_VOLUME_LIMITS
// reply, or nullopt when a pair's start would stand above its end.
std::optional<VolLimits> VolumeLimitsOfLevels(const std::array<int, kVolLimitCount>& levels);
// The message of a refused port in language `lang` (0..4, others as 0): the
// port's name, path and reason on the first line, what to do on the second.
std::string PortRefusedText(const PortRefusal& refusal, int lang);

class ReplyDispatcher final : public ShellModule {
public:
    explicit ReplyDispatcher(MainShell& shell);

    // The connect (`byUser`: menu 32792; otherwise the program's own, the
    // posted WM_AUTO_CONNECT): the automatic connect's timer is killed; the
    // record file "para<n>.bin" (n the selection of the effect-group combo,
    // -1 with none) in the folder of the settings file (the working
    // directory), then the connect dialog, which reads with the keep-alive
    // stopped and the missed-poll count at 0. What follows it (the watch,
    // the picture of a cancel over a live link, the port) is the link
    // supervision's (LinkSupervisor::BeginRead and EndRead); then the
    // record file is written. Ignored while a connect runs (its dialog's
    // loop delivers the window's commands and messages).
    void OnConnect(bool byUser);
    // Menu 32792: the connect (ignored while one runs); when it found no
    // device and a port was refused, then a box in the interface language
    // (PortRefusedText; caption the port's name, OK, warning icon).
    void OnMenuConnect();
    // The connect in progress found no device; `firstRefused` is kept for
    // the menu's box.
    void OnNoDeviceFound(const std::optional<PortRefusal>& firstRefused);
    // The user cancelled the connect in progress; `deviceAnswered` when a
    // port had answered its handshake.
    void OnConnectCancelled(bool deviceAnswered);
    // WM_AUTO_CONNECT: ignored while a connect runs; while another modal
    // dialog is open, IDT_AUTO_CONNECT is armed for kAutoConnectRetryMs
    // instead, so the connect runs once that dialog has closed; else the
    // connect.
    void OnAutoConnect();
    // A connect dialog is running.
    bool Connecting() const { return m_bConnecting; }

    // One reply of the read-back: 1 (its item is complete), 2 (more frames
    // of the item follow) or 0 (nothing handled).
    int DispatchDeviceFrame(const FrameWords& frame);

    // The connect has asked for a new item: the replies that follow belong
    // to it, so the multi-frame count starts again at 0.
    void OnItemRequested();

    // Frames counted toward the multi-frame item in progress (g_nReplyFrames).
    int m_nReplyFrames = 0;
    // Bytes 4..34 of the last CMD_ITEM_70 reply (g_abItem70); nothing reads
    // them.
    Item70Bytes m_abItem70{};
    // The record file of the connect in progress.
    ParaDumpFile m_fileParaDump;
    // Per master index (app/MasterVolume.h): the slider position of the
    // level the device reported in this connect, if any. The limits reply
    // that follows the volume replies may widen a slider's range; the slider
    // is then put back at the reported level.
    std::array<std::optional<int>, kMasterVolumeCount> m_nReportedMasterPos{};

    // Connects run, and the result of the last one (0 before the first).
    int m_nConnects = 0;
    int m_nLastConnectResult = 0;

private:
    bool m_bConnecting = false;
    // The connect in progress was cancelled by the user: whether a port had
    // answered its handshake then.
    std::optional<bool> m_cancelled;
    // The connect in progress found no device on any port.
    bool m_bNoDevice = false;
    // The first port refused by the last connect, when it found no device.
    std::optional<PortRefusal> m_portRefused;
    // The handler of the route of f's kind and command, after the frame's
    // records go to the record file; `unrouted` when no route has them.
    int DispatchRoute(const ReplyFrame& f, int unrouted);
    bool Matches(const ReplyFrame& f) const;
    // The page of tab `tab`, or nullptr.
    PageLogic* Page(int tab);

    // Single-frame replies (app/ReplyPages.cpp); each answers 1.
    int OnItem70(const ReplyFrame& f);
    int OnVoc(const ReplyFrame& f);
    int OnVolume(const ReplyFrame& f);
    int OnDelay(const ReplyFrame& f);
    int OnNoiseGate(const ReplyFrame& f);
    int OnEnergy(const ReplyFrame& f);
    int OnPhase(const ReplyFrame& f);
    int OnHpFilter(const ReplyFrame& f);
    int OnLpFilter(const ReplyFrame& f);
    int OnDrc(const ReplyFrame& f);
    int OnFbc(const ReplyFrame& f);
    int OnEffectParam(const ReplyFrame& f);
    // Multi-frame replies (app/ReplyPages.cpp): 1 or 2.
    int OnEqBand(const ReplyFrame& f);
    int OnEffectEq(const ReplyFrame& f);
    int OnEffectVolume(const ReplyFrame& f);
    int OnRouting(const ReplyFrame& f);
    // System replies.
    int OnCurrentGroup(const ReplyFrame& f);
    int OnDelayFlag(const ReplyFrame& f);
    int OnVolumeLimits(const ReplyFrame& f);

    // Master volume of channel `channel` (0, 1, 4, 5, 6) at device `level`:
    // kept as reported and shown within the slider's current range.
    void StoreMasterLevel(int channel, int level);
    // Master slider i at `pos` as far as its range allows, and its value
    // label showing where it stands.
    void PlaceMasterSlider(int i, int pos);
    // After an EQ item of page `tab` completed: the page's bypass and band
    // controls, and the graph when the page is shown (its band group back
    // to 0 first when `resetGroup`).
    void RefreshEqPage(int tab, bool resetGroup);

    using Handler = int (ReplyDispatcher::*)(const ReplyFrame&);
    struct Route {
        BYTE kind;
        BYTE command;
        Handler handler;
    };
    static const std::array<Route, 19> kRoutes;
};

// EffectGroups: the effect-group buttons Save (1434) and Load (1435), the
// factory reset command (32878) and the wait and read-back that follow a
// load or reset.
//
// The device keeps sixteen effect groups (whole parameter sets) and a
// factory setting. Combo 1433 picks the group: selection 0..15 is group
// 1..16. Each command asks first in a box with the caption "Yes/No", OK and
// Cancel, its text in English whatever the interface language; only OK goes
// on:
//   Save   "Save Effect to Group<n>?"   SYS_SAVE_GROUP n queued; nothing else.
//   Load   "Load Effect to Group<n>?"   SYS_LOAD_GROUP n queued, then
//                                       WaitAfterGroupLoad.
//   Reset  "Load Effect From Factory Settings?"  combo to group 1,
//          SYS_FACTORY_RESET queued, then WaitAfterGroupLoad.
// No reply to these frames is awaited; the read-back of the connect that
// follows a load or reset is the only confirmation.
//
// Refusals: with no group selected (-1) Save and Load do nothing; while
// the link is not connected (m_bConnected 0), before the question and again
// once it is answered (the device may have gone while the box was open), no
// command queues anything: a box in the interface language says that
// nothing was sent, and the pages keep what they show.
//
// A module of the main window's core (app/ShellModule.h); GUI thread.
#pragma once

#include <string>
#include <string_view>

#include "app/ShellModule.h"
#include "link/DeviceFrame.h"
#include "res/LangText.h"

// ---- Frames (layouts: group_frame and bare_sys_frame, link/FrameLayouts.h) --

// SYS_SAVE_GROUP / SYS_LOAD_GROUP for `group` 1..16 into `out` (at least
// LEN_SYS_GROUP bytes): A5 06 F9 05|06 group cs. Returns `out`, or nullptr
// with `out` untouched for a group outside 1..16.
BYTE* BuildSaveGroupCmd(BYTE* out, int group);
BYTE* BuildLoadGroupCmd(BYTE* out, int group);
// SYS_FACTORY_RESET into `out` (at least LEN_SYS_FACTORY_RESET bytes):
// A5 05 F9 07 cs. Returns `out`.
BYTE* BuildFactoryResetCmd(BYTE* out);

// ---- Box texts ---------------------------------------------------------------

inline constexpr std::string_view kGroupBoxCaption = "Yes/No";
inline constexpr std::string_view kFactoryResetQuestion = "Load Effect From Factory Settings?";
// "Save Effect to Group<n>?" and "Load Effect to Group<n>?", n in decimal.
std::string SaveGroupQuestion(int group);
std::string LoadGroupQuestion(int group);

namespace texts {
// Shown instead of a group command while the device is not connected.
extern const TextRow kGroupNotConnected;
}  // namespace texts

class EffectGroups final : public ShellModule {
public:
    explicit EffectGroups(MainShell& shell);

    // Button 1434, button 1435, menu 32878 (see above).
    void OnBnClickedSave();
    void OnBnClickedLoad();
    void OnResetFactory();

    // After a load or reset has been queued: the keep-alive held for the
    // read that follows (LinkSupervisor::HoldForRead), the wait dialog run
    // to its end (the queued frame goes out meanwhile), ResetPagesAfterLoad,
    // WM_AUTO_CONNECT posted, so the connect reads the device's new state
    // back. When that read fails by itself the pages keep their defaults
    // and the keep-alive goes on watching the link (the device is read
    // again when it answers); the user's cancel of it ends the watch.
    void WaitAfterGroupLoad();

    // Every page back to what a fresh start shows, nothing sent:
    //   Music   high-pass slope combo 1439 to item 0, ResetBandDefaults(1),
    //           ResetEqFlat, band half 0 with PREV/NEXT;
    //   Mic, Mic2  ResetBandDefaults(1), SetLanguage in the page's own
    //           language (refills the feedback-suppression list),
    //           ResetEqFlat, band half 0 with PREV/NEXT;
    //   Effect  ResetBandDefaults(1), ResetEqFlat;
    //   MainL, MainR  mute off (face MuteOffColor), ResetBandDefaults(1),
    //           ResetEqFlat, band group 0 with PREV/NEXT;
    //   Bass    mute off, ResetBandDefaults(1), ResetEqFlat;
    // then the graph reloaded from the selected tab's page
    // (MainShell::RefreshGraphFromPage).
    void ResetPagesAfterLoad();

private:
    // The group of combo 1433 (1..16), or 0 when none is selected.
    int SelectedGroup() const;
    // False, after the not-connected box, while the link is down.
    bool CheckConnected();
    // The question box; true on OK.
    bool Confirm(std::string_view question);
};

/*
 * Runs the effect-group Save and Load buttons and the factory-reset menu command, each of which
 * builds one fixed-size device frame and queues it. A command goes ahead only if a group is
 * selected where one is needed, the link is up, the user presses OK and the link is still up
 * afterwards. Load and reset then go through WaitAfterGroupLoad. It pauses the keep-alive, waits
 * out the dialog, puts every page back to its start-up state from the kPageResets table, and posts
 * an automatic connect so the device's new state is read back.
 */
#include "app/EffectGroups.h"

#include <array>

#include "app/FrameQueue.h"
#include "app/MainShell.h"
#include "app/ShellPages.h"
#include "app/ShellView.h"
#include "controls/Messages.h"
#include "app/LinkSupervisor.h"
#include "link/FrameLayouts.h"
#include "pages/BandModel.h"
#include "pages/LabelHost.h"
#include "pages/OutLogic.h"
#include "pages/PageKind.h"
#include "platform/WinDefs.h"
#include "res/ControlIds.h"

namespace texts {
const TextRow kGroupNotConnected = {{
    "设备未连接，未发送任何命令。", "The device is not connected: nothing was sent.",
    "ไม่ได้เชื่อมต่อกับอุปกรณ์ จึงไม่ได้ส่งคำสั่งใด ๆ", "Thiết bị chưa được kết nối: không có lệnh nào được gửi.",
    "Perangkat tidak terhubung: tidak ada perintah yang dikirim."}};
}  // namespace texts

namespace {

// Both checks happen before the buffer is written, so a null buffer or a group outside
// 1..kGroupCount returns nullptr and leaves `out` as it was. For example, group 17 is refused when
// kGroupCount is 16. The group byte is written before SealFrame, so sealing covers the finished
// frame.
BYTE* BuildGroupCmd(BYTE* out, BYTE command, int group) {
    if (!out || group < 1 || group > group_frame::kGroupCount) return nullptr;
    InitSysFrame(out, LEN_SYS_GROUP, command);
    out[group_frame::kGroup] = static_cast<BYTE>(group);
    SealFrame(out);
    return out;
}

// What ResetPagesAfterLoad does to each page besides ResetBandDefaults(1)
// and ResetEqFlat, which every page gets, and band group 0 with PREV/NEXT
// last, which every page with band groups gets.
struct PageReset {
    PageKind kind;
    bool musicSlope;  // hidden high-pass slope combo 1439 to item 0 first
    bool muteOff;     // mute flag 0 and its button's face first
    bool relabel;     // SetLanguage in the page's own language after the reset
};
// ResetPagesAfterLoad walks the rows in this order, so the row order is the order in which pages
// are reset. A row whose page or logic is missing is skipped.
constexpr std::array<PageReset, kPageCount> kPageResets = {{
    {PageKind::Music, true, false, false},
    {PageKind::Mic, false, false, true},
    {PageKind::Mic2, false, false, true},
    {PageKind::Effect, false, false, false},
    {PageKind::MainL, false, true, false},
    {PageKind::MainR, false, true, false},
    {PageKind::Bass, false, true, false},
}};

}  // namespace

BYTE* BuildSaveGroupCmd(BYTE* out, int group) { return BuildGroupCmd(out, SYS_SAVE_GROUP, group); }

BYTE* BuildLoadGroupCmd(BYTE* out, int group) { return BuildGroupCmd(out, SYS_LOAD_GROUP, group); }

// The frame has no group byte, so a non-null buffer is the only check.
BYTE* BuildFactoryResetCmd(BYTE* out) {
    if (!out) return nullptr;
    // InitSysFrame's return value is handed straight to SealFrame, which seals the buffer it just
    // filled.
    SealFrame(InitSysFrame(out, LEN_SYS_FACTORY_RESET, SYS_FACTORY_RESET));
    return out;
}

// The question stays in English whatever the interface language, and there is no space before the
// number: group 3 gives "Save Effect to Group3?".
std::string SaveGroupQuestion(int group) { return "Save Effect to Group" + std::to_string(group) + "?"; }

std::string LoadGroupQuestion(int group) { return "Load Effect to Group" + std::to_string(group) + "?"; }

EffectGroups::EffectGroups(MainShell& shell) : ShellModule(shell) {
    m_shell.HandleCommand(IDC_MAIN_SAVE, [this] { OnBnClickedSave(); });
    m_shell.HandleCommand(IDC_MAIN_LOAD, [this] { OnBnClickedLoad(); });
    m_shell.HandleCommand(ID_MENU_RESET_FACTORY, [this] { OnResetFactory(); });
}

// A missing selection becomes -1 and then 0. Selection 0 maps to group 1, and selection
// kGroupCount-1 maps to the last group. Anything past that maps to 0, which callers treat as "no
// group".
int EffectGroups::SelectedGroup() const {
    const int sel = m_shell.Controls().ComboSel(IDC_MAIN_EFFECT_GROUP).value_or(-1);
    return sel >= 0 && sel < group_frame::kGroupCount ? sel + 1 : 0;
}

bool EffectGroups::CheckConnected() {
    // Any non-zero m_bConnected counts as connected. Otherwise the warning box is shown in the
    // interface language and the caller must stop.
    if (m_shell.Link().m_bConnected != 0) return true;
    const int lang = m_shell.m_nLanguage;
    m_shell.View().MessageBox(texts::Text(texts::kGroupNotConnected, lang), kGroupBoxCaption,
                              plat::MB_OK | plat::MB_ICONWARNING, texts::LanguageId(lang));
    return false;
}

bool EffectGroups::Confirm(std::string_view question) {
    // Only IDOK counts as yes, so Cancel or closing the box gives false.
    return m_shell.View().MessageBox(question, kGroupBoxCaption, plat::MB_OKCANCEL,
                                     texts::LanguageId(m_shell.m_nLanguage)) == plat::IDOK;
}

void EffectGroups::OnBnClickedSave() {
    const int group = SelectedGroup();
    // The checks short-circuit, so with no group selected no box appears at all. The link is
    // checked again after the modal question because it can drop while the box is open.
    if (group == 0 || !CheckConnected() || !Confirm(SaveGroupQuestion(group)) || !CheckConnected()) return;
    // The frame can live on the stack because AddCmd queues a copy. The builder cannot return
    // nullptr here, since `group` is already known to be in range.
    std::array<BYTE, LEN_SYS_GROUP> frame{};
    m_shell.Queue().AddCmd(BuildSaveGroupCmd(frame.data(), group));
}

void EffectGroups::OnBnClickedLoad() {
    const int group = SelectedGroup();
    if (group == 0 || !CheckConnected() || !Confirm(LoadGroupQuestion(group)) || !CheckConnected()) return;
    std::array<BYTE, LEN_SYS_GROUP> frame{};
    m_shell.Queue().AddCmd(BuildLoadGroupCmd(frame.data(), group));
    // Unlike Save, Load changes what the device holds, so the screen must be reset and read back.
    WaitAfterGroupLoad();
}

void EffectGroups::OnResetFactory() {
    if (!CheckConnected() || !Confirm(kFactoryResetQuestion) || !CheckConnected()) return;
    // The combo goes back to selection 0, which is group 1, before the reset is queued.
    m_shell.Controls().SetComboSel(IDC_MAIN_EFFECT_GROUP, 0);
    std::array<BYTE, LEN_SYS_FACTORY_RESET> frame{};
    m_shell.Queue().AddCmd(BuildFactoryResetCmd(frame.data()));
    WaitAfterGroupLoad();
}

// The keep-alive is held first so that no polls or reopens interleave with the wait. Pages are
// reset only after the dialog returns. The connect is posted rather than run, so it starts after
// this handler has returned.
void EffectGroups::WaitAfterGroupLoad() {
    m_shell.Link().HoldForRead();
    m_shell.View().RunWaitDialog();
    ResetPagesAfterLoad();
    m_shell.PostMessage(WM_AUTO_CONNECT);
}

void EffectGroups::ResetPagesAfterLoad() {
    ShellPages& pages = m_shell.Pages();
    for (const PageReset& step : kPageResets) {
        const int tab = TabOf(step.kind);
        IWave* wave = pages.Wave(tab);
        PageLogic* logic = pages.Logic(tab);
        if (!wave || !logic) continue;
        // The music slope combo is set before the band defaults, as the table requires.
        if (step.musicSlope) logic->Host().SetComboSel(IDC_MUSIC_HP_SLOPE, 0);
        // If the page's logic is not an OutLogic, LogicAs gives null and the mute step is skipped.
        if (step.muteOff)
            if (auto* out = pages.LogicAs<OutLogic>(tab)) out->SetMute(0);
        wave->ResetBandDefaults(1);
        // Relabelling comes between the band defaults and the flat EQ, using the language the
        // page's own band model holds.
        if (step.relabel) wave->SetLanguage(logic->Bands().m_nLanguage);
        wave->ResetEqFlat(1);
        if (HasBandGroups(step.kind)) pages.SetBandGroup(tab, 0);
    }
    // The graph is reloaded once, after every page has been reset.
    m_shell.RefreshGraphFromPage();
}

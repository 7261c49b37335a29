#include "app/ReplyDispatcher.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "app/LinkSupervisor.h"
#include "app/MainShell.h"
#include "app/MasterVolumeTables.h"
#include "app/ShellPages.h"
#include "app/ShellTexts.h"
#include "app/ShellView.h"
#include "app/StartConfig.h"
#include "app/WriteTrace.h"
#include "controls/Messages.h"
#include "link/Connection.h"
#include "link/FrameLayouts.h"
#include "link/PageSetUp.h"
#include "pages/EffectLogic.h"
#include "pages/LabelHost.h"
#include "pages/OutLogic.h"
#include "pages/PageKind.h"
#include "platform/WinDefs.h"
#include "res/ControlIds.h"
#include "res/LangText.h"

int VolumeLimitLevelToPos(int level) {
    return LevelToPos(MicVolTable, std::clamp(level, 0, kMasterLevelMax));
}

std::optional<VolLimits> VolumeLimitsOfLevels(const std::array<int, kVolLimitCount>& levels) {
    VolLimits limits{};
    for (std::size_t i = 0; i < limits.size(); ++i) limits[i] = VolumeLimitLevelToPos(levels[i]);
    for (std::size_t i = 0; i < limits.size(); i += 2)
        if (limits[i] < 0 || limits[i + 1] > kVolLimitMax || limits[i] > limits[i + 1])
            return std::nullopt;
    return limits;
}

const std::array<ReplyDispatcher::Route, 19> ReplyDispatcher::kRoutes = {{
    {FRAME_READ_ACK, CMD_ITEM_70, &ReplyDispatcher::OnItem70},
    {FRAME_READ_ACK, CMD_VOC, &ReplyDispatcher::OnVoc},
    {FRAME_READ_ACK, CMD_VOLUME, &ReplyDispatcher::OnVolume},
    {FRAME_READ_ACK, CMD_DELAY, &ReplyDispatcher::OnDelay},
    {FRAME_READ_ACK, CMD_NOISE_GATE, &ReplyDispatcher::OnNoiseGate},
    {FRAME_READ_ACK, CMD_ENERGY, &ReplyDispatcher::OnEnergy},
    {FRAME_READ_ACK, CMD_PHASE, &ReplyDispatcher::OnPhase},
    {FRAME_READ_ACK, CMD_HP_FILTER, &ReplyDispatcher::OnHpFilter},
    {FRAME_READ_ACK, CMD_LP_FILTER, &ReplyDispatcher::OnLpFilter},
    {FRAME_READ_ACK, CMD_DRC, &ReplyDispatcher::OnDrc},
    {FRAME_READ_ACK, CMD_FBC, &ReplyDispatcher::OnFbc},
    {FRAME_READ_ACK, CMD_EFFECT_PARAM, &ReplyDispatcher::OnEffectParam},
    {FRAME_READ_ACK, CMD_EQ_BAND, &ReplyDispatcher::OnEqBand},
    {FRAME_READ_ACK, CMD_EFFECT_EQ, &ReplyDispatcher::OnEffectEq},
    {FRAME_READ_ACK, CMD_EFFECT_VOLUME, &ReplyDispatcher::OnEffectVolume},
    {FRAME_READ_ACK, CMD_ROUTING, &ReplyDispatcher::OnRouting},
    {FRAME_SYS_ACK, SYS_CURRENT_GROUP, &ReplyDispatcher::OnCurrentGroup},
    {FRAME_SYS_ACK, SYS_DELAY_FLAG, &ReplyDispatcher::OnDelayFlag},
    {FRAME_SYS_ACK, SYS_VOLUME_LIMITS, &ReplyDispatcher::OnVolumeLimits},
}};

ReplyDispatcher::ReplyDispatcher(MainShell& shell) : ShellModule(shell) {
    m_shell.HandleMessage(WM_AUTO_CONNECT, [this](plat::WParam, plat::LParam) {
        OnAutoConnect();
        return plat::LResult{1};
    });
    m_shell.HandleCommand(ID_MENU_CONNECT, [this] { OnMenuConnect(); });
}

namespace {

// `pattern` with %1, %2, ... replaced by args[0], args[1], ... in one pass,
// so that an argument holding "%2" stays as it is.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const std::size_t n = static_cast<std::size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && n < args.size()) {
            text += args.begin()[n];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

}  // namespace

std::string PortRefusedText(const PortRefusal& refusal, int lang) {
    const texts::PortRefusedRow* row = &texts::kPortRefusedRows.back();  // any other failure
    for (const texts::PortRefusedRow& r : texts::kPortRefusedRows)
        if (r.reason == refusal.reason) row = &r;
    const std::string why = *texts::Text(row->why, lang) ? texts::Text(row->why, lang)
                                                          : PortRefusalReason(refusal);
    const std::string advice =
        refusal.reason == plat::PortOpenResult::NoPermission && !refusal.group.empty()
            ? Fill(texts::Text(texts::kPortJoinGroupAdvice, lang), {refusal.group})
            : texts::Text(row->advice, lang);
    return Fill(texts::Text(texts::kPortRefusedLead, lang), {refusal.name, refusal.path, why}) +
           "\n" + advice;
}

void ReplyDispatcher::OnMenuConnect() {
    if (m_bConnecting) return;
    OnConnect(true);
    if (!m_portRefused) return;
    const int lang = m_shell.m_nLanguage;
    m_shell.View().MessageBox(PortRefusedText(*m_portRefused, lang), m_portRefused->name,
                              plat::MB_OK | plat::MB_ICONWARNING,
                              static_cast<int>(texts::LanguageId(lang)));
}

void ReplyDispatcher::OnConnectCancelled(bool deviceAnswered) { m_cancelled = deviceAnswered; }

void ReplyDispatcher::OnNoDeviceFound(const std::optional<PortRefusal>& firstRefused) {
    m_bNoDevice = true;
    m_portRefused = firstRefused;
}

void ReplyDispatcher::OnAutoConnect() {
    if (m_bConnecting) return;
    if (m_shell.View().IsModalDialogOpen()) {
        // Not under another dialog (a limit dialog would overwrite the
        // limits just read, a box would wait behind the read): once more
        // when it has closed.
        m_shell.SetTimer(IDT_AUTO_CONNECT, kAutoConnectRetryMs);
        return;
    }
    OnConnect(false);
}

void ReplyDispatcher::OnConnect(bool byUser) {
    // One connect at a time: a second one would take over the port, the
    // record file and the request in flight of the first.
    if (m_bConnecting) return;
    m_bConnecting = true;
    m_shell.KillTimer(IDT_AUTO_CONNECT);
    const int group = m_shell.Controls().ComboSel(IDC_MAIN_EFFECT_GROUP).value_or(-1);
    const std::filesystem::path folder = std::filesystem::path(m_shell.m_strConfigPath).parent_path();
    m_fileParaDump.Open((folder / ParaDumpFileName(group)).string());
    m_nReplyFrames = 0;
    m_nReportedMasterPos = {};
    m_portRefused.reset();
    m_bNoDevice = false;
    m_cancelled.reset();

    LinkSupervisor& link = m_shell.Link();
    link.BeginRead(byUser);
    const int result = m_shell.View().RunConnectDialog();
    // The link supervision decides what follows: the watch, the picture of
    // a cancel over a live link, the port.
    link.EndRead(ReadEnd{result, m_cancelled, m_bNoDevice});

    // Nothing reads the file: a file that cannot be written costs nothing
    // but the file, and its reason in the trace.
    TraceWriteResult(m_fileParaDump.Finish());
    ++m_nConnects;
    m_nLastConnectResult = result;
    m_bConnecting = false;
}

void ReplyDispatcher::OnItemRequested() { m_nReplyFrames = 0; }

int ReplyDispatcher::DispatchDeviceFrame(const FrameWords& frame) {
    const ReplyFrame f(frame);
    if (f.Kind() == FRAME_READ_ACK) {
        m_shell.SetUp().LogHex("resv", f.Words());
        return DispatchRoute(f, 1);
    }
    if (f.Kind() == FRAME_SYS_ACK) return DispatchRoute(f, 0);
    return 0;
}

int ReplyDispatcher::DispatchRoute(const ReplyFrame& f, int unrouted) {
    for (const Route& r : kRoutes) {
        if (r.kind != f.Kind() || r.command != f.Command()) continue;
        m_fileParaDump.WriteParaRecord(f);
        return (this->*r.handler)(f);
    }
    return unrouted;
}

bool ReplyDispatcher::Matches(const ReplyFrame& f) const {
    return f.HoldsPayload(FRAME_OFS_CHANNEL) && f.Channel() == m_shell.m_nReplyChannel;
}

PageLogic* ReplyDispatcher::Page(int tab) { return m_shell.Pages().Logic(tab); }

// ---- master volumes and system replies ----------------------------------------

void ReplyDispatcher::StoreMasterLevel(int channel, int level) {
    for (int i = 0; i < kMasterVolumeCount; ++i) {
        if (VolumeChannelTable[static_cast<std::size_t>(i)] != channel) continue;
        const int pos = LevelToPos(MasterLevelTable(i), level);
        m_nReportedMasterPos[static_cast<std::size_t>(i)] = pos;
        PlaceMasterSlider(i, pos);
        return;
    }
}

void ReplyDispatcher::PlaceMasterSlider(int i, int pos) {
    LabelHost& controls = m_shell.Controls();
    const auto k = static_cast<std::size_t>(i);
    controls.SetSliderPos(MasterVolumeSliderIds[k], pos);
    // The label shows where the slider stands (its range may hold it below
    // the device's level).
    controls.SetControlText(MasterVolumeValueIds[k],
                            std::to_string(controls.SliderPos(MasterVolumeSliderIds[k]).value_or(0)));
}

int ReplyDispatcher::OnCurrentGroup(const ReplyFrame& f) {
    if (const auto value = DecodeSysValueReply(f)) {
        const int group = std::clamp(*value, 1, group_frame::kGroupCount);
        m_shell.Controls().SetComboSel(IDC_MAIN_EFFECT_GROUP, group - 1);
    }
    return 1;
}

int ReplyDispatcher::OnDelayFlag(const ReplyFrame& f) {
    const auto value = DecodeSysValueReply(f);
    if (!value) return 1;
    g_nDelayFlag = *value;
    if (auto* effect = m_shell.Pages().LogicAs<EffectLogic>(TabOf(PageKind::Effect)))
        effect->ApplyEchoDelayRange();
    for (const PageKind kind : {PageKind::MainL, PageKind::MainR, PageKind::Bass})
        if (auto* out = m_shell.Pages().LogicAs<OutLogic>(TabOf(kind))) out->ApplyDelayFlag();
    return 1;
}

int ReplyDispatcher::OnVolumeLimits(const ReplyFrame& f) {
    const auto levels = DecodeVolumeLimitsReply(f);
    if (!levels) return 1;
    const auto limits = VolumeLimitsOfLevels(*levels);
    if (!limits) return 1;  // a start above its end: nothing of the set is taken
    m_shell.m_nVolLimit = *limits;

    LabelHost& controls = m_shell.Controls();
    for (int i = 0; i < kMasterVolumeCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int end = (*limits)[static_cast<std::size_t>(MasterVolumeEndLimit[k])];
        controls.SetSliderRange(MasterVolumeSliderIds[k], 0, end);
        // A wider range lets a level the device reported before stand where
        // it belongs; a narrower one may have moved the slider.
        PlaceMasterSlider(i, m_nReportedMasterPos[k].value_or(
                                 controls.SliderPos(MasterVolumeSliderIds[k]).value_or(0)));
    }
    // No box in the middle of the read-back: a settings file that cannot
    // be written is reported when the user changes a setting; the reason
    // goes to the trace.
    TraceWriteResult(WriteVolLimits(*limits, m_shell.m_strConfigPath));
    return 1;
}

/*
 * Implements the preset Export and Import commands, which the constructor binds to their menu IDs.
 * Export asks for a path and collects one section from each tab that has a wave interface, along
 * with the master slider positions. It then builds the text, encodes it as UTF-16LE and writes it
 * atomically. Import reads the file into lines and answers each refused read status with a
 * message. ImportLines then checks the lines against every page before it changes anything, and
 * only then applies volumes and pages and queues a send of every setting. A language of 0 selects
 * the Chinese text of each message pair.
 */
#include "app/PresetTransfer.h"

#include <array>
#include <string_view>

#include "app/MainShell.h"
#include "app/SendAll.h"
#include "app/ShellPages.h"
#include "app/ShellView.h"
#include "app/WriteTrace.h"
#include "controls/GraphWaveModel.h"
#include "platform/AtomicFile.h"
#include "res/LangText.h"
#include "platform/WinDefs.h"
#include "res/ControlIds.h"

namespace {

constexpr std::string_view kSaveFailZh = "文件保存失败";
constexpr std::string_view kSaveFailOther = "Save File Fail";
// Shown whatever the interface language.
constexpr std::string_view kBadParameter = "遇到不适当的参数。";
// A file that is not a preset of this program.
constexpr std::string_view kNotPresetZh = "不是预设文件，未导入任何参数。";
constexpr std::string_view kNotPresetOther = "Not a preset file: nothing was imported.";
constexpr std::string_view kTooLargeZh = "文件过大，未导入任何参数。";
constexpr std::string_view kTooLargeOther = "File too large: nothing was imported.";
constexpr std::string_view kCannotReadZh = "无法读取文件。";
constexpr std::string_view kCannotReadOther = "Cannot read the file.";

}  // namespace

PresetTransfer::PresetTransfer(MainShell& shell) : ShellModule(shell) {
    shell.HandleCommand(ID_FILE_EXPORT, [this] { OnFileExport(); });
    shell.HandleCommand(ID_FILE_IMPORT, [this] { OnFileImport(); });
}

std::string PresetTransfer::BuildExportText() {
    std::vector<std::string> sections;
    // A tab with no wave adds no section, so the sections follow tab order but skip such tabs.
    for (int t = 0; t < m_shell.View().TabCount(); ++t)
        if (IWave* wave = m_shell.Pages().Wave(t)) sections.push_back(wave->GetPresetEqText());
    return BuildPresetText(ReadPresetVolumes(m_shell.Controls()), sections);
}

plat::FileWriteResult PresetTransfer::ExportTo(const std::string& path) {
    // The UTF-8 text is re-encoded as UTF-16LE before writing, and a failed write's result still
    // reaches the caller after it is traced.
    return TraceWriteResult(plat::WriteFileAtomically(path, EncodeUtf16Le(BuildExportText())));
}

void PresetTransfer::OnFileExport() {
    const auto path = m_shell.View().AskPresetFile(true);
    if (!path) return;
    if (!ExportTo(*path)) {
        const bool zh = m_shell.m_nLanguage == 0;
        m_shell.View().MessageBox(zh ? kSaveFailZh : kSaveFailOther, "", plat::MB_OK,
                                  texts::LanguageId(m_shell.m_nLanguage));
    }
    // The wait dialog runs after the write whether or not it succeeded; only a cancelled save
    // dialog skips it.
    m_shell.View().RunWaitDialog();
}

void PresetTransfer::OnFileImport() {
    const auto path = m_shell.View().AskPresetFile(false);
    if (!path) return;
    // The wait dialog starts before the file is read, so it is already up when a refusal message
    // appears.
    m_shell.View().StartWaitDialog();
    std::vector<std::string> lines;
    const ReadStatus status = ReadTextLines(*path, lines);
    const bool zh = m_shell.m_nLanguage == 0;
    // Every read refusal uses the same box, a warning with OK, in the shell's language.
    const auto say = [&](std::string_view zhText, std::string_view otherText) {
        m_shell.View().MessageBox(zh ? zhText : otherText, "", plat::MB_OK | plat::MB_ICONWARNING,
                                  texts::LanguageId(m_shell.m_nLanguage));
    };
    switch (status) {
    case ReadStatus::Ok: break;
    case ReadStatus::CannotOpen: say(kCannotReadZh, kCannotReadOther); return;
    case ReadStatus::TooLarge: say(kTooLargeZh, kTooLargeOther); return;
    case ReadStatus::NotUtf16: say(kNotPresetZh, kNotPresetOther); return;
    }
    // An empty file, a single byte or a file that starts with NUL holds no
    // line: no preset either.
    if (lines.empty()) {
        say(kNotPresetZh, kNotPresetOther);
        return;
    }
    ImportLines(lines);
}

PresetCheck PresetTransfer::ImportLines(const std::vector<std::string>& lines) {
    ShellPages& pages = m_shell.Pages();
    const int count = m_shell.View().TabCount();
    // Only the first kPageCount tabs get a slot; slots past the tab count stay null, and
    // CheckPresetLines skips null pages.
    std::array<PageLogic*, kPageCount> logics{};
    for (int t = 0; t < count && t < kPageCount; ++t) logics[static_cast<std::size_t>(t)] = pages.Logic(t);

    // This runs before any change, so a CutShort or NoPreset file leaves the sliders and pages as
    // they were.
    const PresetCheck check = CheckPresetLines(lines, logics);
    if (check == PresetCheck::CutShort) {
        // A cut-short file gets the same Chinese text in every language, shown with a stop icon.
        m_shell.View().MessageBox(kBadParameter, "", plat::MB_OK | plat::MB_ICONSTOP,
                                  texts::LanguageId(m_shell.m_nLanguage));
        return check;
    }
    if (check == PresetCheck::NoPreset) {
        const bool zh = m_shell.m_nLanguage == 0;
        m_shell.View().MessageBox(zh ? kNotPresetZh : kNotPresetOther, "",
                                  plat::MB_OK | plat::MB_ICONWARNING, texts::LanguageId(m_shell.m_nLanguage));
        return check;
    }

    // The volume block is read a second time here for applying; the check above only tells whether
    // the block is whole.
    ApplyVolumeBlock(ReadVolumeBlock(lines), m_shell.Controls());
    const int selected = m_shell.View().TabCurSel();
    // All pages share one copy, handed on in tab order, so the caller's lines stay as read.
    std::vector<std::string> pageLines = lines;
    for (int t = 0; t < count; ++t) {
        IWave* wave = pages.Wave(t);
        if (!wave) continue;
        wave->LoadPresetEq(pageLines);
        // Only the selected tab goes back to band group 0 and has its graph redrawn from the page;
        // other tabs load silently.
        if (t == selected) {
            // Effect and Bass have no band groups: their view stays.
            pages.SetBandGroup(t, 0);
            m_shell.RefreshGraphFromPage();
        }
    }
    // The selection is cleared and everything is queued only after every page has loaded.
    m_shell.Graph().ClearSelection();
    SendAllParameters();
    return check;
}

void PresetTransfer::SendAllParameters() {
    ::SendAllParameters(m_shell.Pages(), m_shell.Queue(), [this](plat::TimerId id, unsigned ms) {
        // Killing the timer before setting it restarts the timer with the new interval even if it
        // was already running.
        m_shell.KillTimer(id);
        m_shell.SetTimer(id, ms);
    });
}

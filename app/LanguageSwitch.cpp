/*
 * Switches the whole window's interface language. It swaps in the language menu, refills the
 * effect-group combo, relabels the main captions, the tabs and every page, and updates the set-up
 * page and the indicator. It then records the choice in the settings file. Write failures go
 * through ReportSettingsWrite, which boxes only the first failure in a run and clears that flag
 * when a write succeeds.
 */
#include "app/LanguageSwitch.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/LanguageMenus.h"
#include "app/LinkSupervisor.h"
#include "app/MainShell.h"
#include "app/ShellPages.h"
#include "app/ShellTexts.h"
#include "app/ShellView.h"
#include "app/StartConfig.h"
#include "app/WriteTrace.h"
#include "link/FrameLayouts.h"
#include "link/PageSetUp.h"
#include "pages/LabelHost.h"
#include "pages/PageKind.h"
#include "platform/Profile.h"
#include "platform/WinDefs.h"
#include "res/ControlIds.h"

// The menus are registered before any language command can run. Each handler captures its own
// language index.
LanguageSwitch::LanguageSwitch(MainShell& shell) : ShellModule(shell) {
    RegisterLanguageMenus();
    for (int lang = 0; lang < texts::kLanguageCount; ++lang)
        m_shell.HandleCommand(kLanguageCommands[static_cast<std::size_t>(lang)],
                              [this, lang] { SetLanguage(lang); });
}

void LanguageSwitch::ReportSettingsWrite(const plat::FileWriteResult& result) {
    if (TraceWriteResult(result)) {
        m_bWriteFailShown = false;
        return;
    }
    if (m_bWriteFailShown) return;
    m_bWriteFailShown = true;
    // The message depends on the file: a file that can be read but not written gets the not-saved
    // text, and an unreadable one gets the not-read text.
    const texts::TextRow& text = plat::ProfileReadable(m_shell.m_strConfigPath) ? texts::kSettingsNotSaved
                                                                                : texts::kSettingsNotRead;
    m_shell.View().MessageBox(texts::Text(text, m_shell.m_nLanguage), "",
                              plat::MB_OK | plat::MB_ICONWARNING,
                              static_cast<int>(texts::LanguageId(m_shell.m_nLanguage)));
}

void LanguageSwitch::SetLanguage(int language, bool atStart) {
    // Any value outside the language range becomes 0.
    const int lang = texts::Lang(language);
    LabelHost& controls = m_shell.Controls();
    ShellPages& pages = m_shell.Pages();
    m_shell.View().SetLanguageMenu(lang);
    m_shell.View().SetStandardDialogLanguage(lang);

    const int cur = m_shell.CurTab();
    pages.ShowPage(cur, false);

    std::vector<std::string> groups;
    // `groups` owns the strings that `items` only views, so it must stay alive until RefillCombo
    // has returned.
    for (int k = 1; k <= group_frame::kGroupCount; ++k)
        groups.push_back(texts::Text(texts::kEffectGroupPrefix, lang) + std::to_string(k));
    const std::vector<std::string_view> items(groups.begin(), groups.end());
    controls.RefillCombo(IDC_MAIN_EFFECT_GROUP, items);
    controls.SetComboSel(IDC_MAIN_EFFECT_GROUP, 0);

    controls.SetControlText(IDC_MAIN_SAVE, texts::Text(texts::kSaveCaption, lang));
    controls.SetControlText(IDC_MAIN_LOAD, texts::Text(texts::kLoadCaption, lang));
    controls.SetControlText(IDC_MAIN_DSP_USAGE_CAPTION, texts::Text(texts::kDspUsageCaption, lang));
    controls.SetControlText(IDC_MAIN_MEMORY_USAGE_CAPTION,
                            texts::Text(texts::kMemoryUsageCaption, lang));

    const int tabs = m_shell.View().TabCount();
    for (int tab = 0; tab < tabs; ++tab) {
        // Tabs beyond the caption table keep their text, but their pages are still relabelled.
        if (tab < static_cast<int>(texts::kTabCaptions.size()))
            m_shell.View().SetTabText(tab, texts::Text(texts::kTabCaptions[static_cast<std::size_t>(tab)], lang));
        IWave* wave = pages.Wave(tab);
        if (!wave) continue;
        wave->SetLanguage(lang);
        const PageKindRow* row = PageKindOfTab(tab);
        // Each of these page kinds also needs its low-pass labels refreshed, each by its own call.
        if (row->kind == PageKind::MainL) wave->RefreshLpFilterLabels();
        if (row->kind == PageKind::MainR) wave->RefreshLpFilterCaptions();
        if (row->kind == PageKind::Bass) wave->RefreshLpFilterAndDelayLabels();
    }
    pages.ShowPage(cur, true);

    for (const texts::MasterCaption& caption : texts::kMasterCaptions)
        controls.SetControlText(caption.id, texts::Text(caption.row, lang));
    controls.SetControlText(IDC_MAIN_EQ_RESET, texts::Text(texts::kEqResetCaption, lang));
    m_shell.View().FitLanguageTexts();

    m_shell.SetUp().SetLanguage(lang);
    controls.SetButtonBitmap(IDC_MAIN_INDICATOR, IndicatorBitmap(lang, m_shell.Link().m_bConnected != 0));
    // m_nLanguage is updated before StoreLanguage, so a write-failure box appears in the new
    // language.
    m_shell.m_nLanguage = lang;
    StoreLanguage(lang, atStart);
    // The timer handler fires once, kills itself and redraws the indicator from the current
    // connection state.
    m_shell.SetTimer(IDT_INDICATOR, kIndicatorMs);
}

void LanguageSwitch::StoreLanguage(int lang, bool atStart) {
    const std::string value = std::to_string(lang);
    const std::string& path = m_shell.m_strConfigPath;
    // For example, if the file already holds "1" and lang is 1, nothing is written. If it holds
    // "7", Lang gives 0 and "0" is written.
    if (!atStart) {
        ReportSettingsWrite(plat::WritePrivateProfileString(kConfigSection, kLanguageKey, value, path));
        return;
    }
    // At start the file is written only where it holds another value (no
    // key, one outside 0..4), and a failure is not reported, only traced:
    // the user has changed nothing that could be lost.
    if (plat::GetPrivateProfileString(kConfigSection, kLanguageKey, "", path) != value)
        TraceWriteResult(plat::WritePrivateProfileString(kConfigSection, kLanguageKey, value, path));
}

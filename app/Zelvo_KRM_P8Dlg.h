// CZelvo_KRM_P8Dlg: the main window (template 102): master sliders across
// the top, the effect group with Save and Load, the connection indicator,
// the tab strip over the seven channel pages, the response graph under the
// shown page, EQ RESET and EQ PASS, and the DSP and memory usage.
//
// The window is glue: it builds and places its controls and pages, and
// passes everything else to its Qt-free core, MainShell (app/MainShell.h),
// which it gives its pages (ShellPages), its own controls (LabelHost), the
// graph's model, the set-up page's queue and itself as the ShellView. Its
// handlers are lookups in the shell's tables.
//
// Start-up (OnInitDialog): log redirect, icon, size 1280 x 726, settings,
// pages created from their templates, tabs, language, page layout, master
// sliders, graph under the Music page, the automatic connect 2000 ms later,
// the indicator. The user cannot resize the window; minimising and
// restoring leave every page as it was. Enter and Escape never end it; the
// Exit command ends it as IDOK, closing it as IDCANCEL.
//
// Tear-down follows the members' declaration order backwards: the shell
// (its timers die), the controls, then the set-up page (the sender stops,
// queued frames are dropped unsent, the reader stops and the port closes),
// then the pages.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FrameQueue.h"
#include "app/GraphWaveControl.h"
#include "app/LinkSupervisor.h"
#include "app/MainLayout.h"
#include "app/MainShell.h"
#include "app/MasterVolumeTables.h"
#include "app/ShellPages.h"
#include "app/ShellView.h"
#include "controls/Slider.h"
#include "controls/Tab.h"
#include "link/PageSetUp.h"
#include "pages/DialogLabelHost.h"
#include "pages/PageBassOut.h"
#include "pages/PageEffect.h"
#include "pages/PageMainOut.h"
#include "pages/PageMic.h"
#include "pages/PageMusic.h"
#include "platform/Dialog.h"

class CZelvo_KRM_P8Dlg : public plat::Dialog, public ShellView {
public:
    struct Options {
        bool redirectLog = true;  // standard output to "log.txt"
        std::string configPath;   // the settings file; empty: ".\config.ini"
        // The serial link as the keep-alive uses it, made over the set-up
        // page's Uart; empty: the Uart itself (UartLinkPort).
        std::function<std::unique_ptr<ILinkPort>(Uart&)> linkPort = {};
    };

    explicit CZelvo_KRM_P8Dlg(Options options);
    CZelvo_KRM_P8Dlg() : CZelvo_KRM_P8Dlg(Options{}) {}
    ~CZelvo_KRM_P8Dlg() override;

    MainShell& Shell() { return m_shell; }
    PageSetUp& SetUpPage() { return m_setup; }
    Page* PageAt(int tab) const;
    CGraphWave& Graph() { return m_graph; }
    Tab& TabStrip() { return m_tab; }
    const plat::Rect& PageRect(int i) const { return m_rcPages[static_cast<std::size_t>(i)]; }

    // Smallest size of the window (OnGetMinMaxInfo).
    static constexpr plat::Size kMinTrackSize{900, 520};
    // Size at start.
    static constexpr plat::Size kStartSize{1280, 726};

    // --- dialog -------------------------------------------------------------------
    bool OnInitDialog() override;
    void DoDataExchange() override;
    // Enter and Escape are eaten (a page validates its band edit first).
    bool PreTranslateMessage(const plat::Msg& msg) override;
    bool OnCommand(int id, int code) override;
    plat::LResult OnNotify(int id, int code) override;
    void OnHScroll(int code, int pos, plat::TrackBar* bar) override;
    // Once started: every page widened by the client width's change since
    // the start-up; nothing else moves.
    void OnSize(int cx, int cy) override;
    void OnSysCommand(int id) override;
    plat::LResult OnMessage(unsigned msg, plat::WParam wParam, plat::LParam lParam) override;

    // --- ShellView ----------------------------------------------------------------
    int TabCurSel() const override;
    int TabCount() const override;
    void SetTabText(int tab, std::string_view text) override;
    void PlaceGraphUnder(int tab) override;
    int RunConnectDialog() override;
    void RunWaitDialog() override;
    void StartWaitDialog() override;
    int MessageBox(std::string_view text, std::string_view caption, unsigned type, int langId) override;
    // Opens in the folder of the preset file chosen last in this run (at
    // first: the working directory).
    std::optional<std::string> AskPresetFile(bool save) override;
    bool RunVolumeLimitDialog(int lang, std::array<int, 8>& limits) override;
    bool IsModalDialogOpen() const override;
    void SetLanguageMenu(int lang) override;
    void SetStandardDialogLanguage(int lang) override;
    void EndMainWindow(int result) override;
    // The master captions, the effect-group combo and the usage captions
    // grow to the left to fit their texts (FitRowToTexts); each switch
    // starts again from the template's places.
    void FitLanguageTexts() override;

private:
    // The seven pages by tab, with their logic halves.
    class WindowPages final : public ShellPages {
    public:
        explicit WindowPages(CZelvo_KRM_P8Dlg& dlg) : m_dlg(dlg) {}
        IWave* Wave(int tab) override { return m_dlg.PageAt(tab); }
        PageLogic* Logic(int tab) override;
        void ShowPage(int tab, bool show) override;
        bool IsPageShown(int tab) const override;
        void HideBandControls(int tab) override;

    private:
        CZelvo_KRM_P8Dlg& m_dlg;
    };

    void LayoutPages();

    Options m_options;
    QString m_strPresetDir;  // folder of the preset file chosen last; empty before
    PageRects m_rcPages{};

    // Pages, tabs 0..6.
    PageMusic m_pageMusic;
    PageMic m_pageMic;
    PageMic2 m_pageMic2;
    PageEffect m_pageEffect;
    PageMainOut m_pageMainOut;
    PageMainOut2 m_pageMainOut2;
    PageBassOut m_pageBassOut;
    PageSetUp m_setup;

    // By master index (MasterVolumeSliderIds, MasterVolumeValueIds).
    std::array<Slider, kMasterVolumeCount> m_sldMaster;
    std::array<plat::Static, kMasterVolumeCount> m_stcMasterValue;
    Tab m_tab;
    GraphWaveControl m_graph;
    std::array<Page*, kPageCount> m_pages{};
    std::array<PageLogic*, kPageCount> m_logics{};
    plat::ComboBox m_cbEffectGroup;
    plat::Button m_btnSave;
    plat::Button m_btnLoad;
    plat::BitmapButton m_btnIndicator;
    plat::Static m_stcDspCaption;
    plat::Static m_stcMemoryCaption;
    plat::Static m_stcDspUsage;
    plat::Static m_stcMemoryUsage;
    plat::Button m_btnEqReset;
    plat::Button m_btnEqPass;
    plat::Rect m_rcInitClient;
    // The rows FitLanguageTexts fits, with the template's rectangles.
    struct FitRow {
        std::vector<plat::Control*> controls;
        std::vector<plat::Rect> rects;
        int minLeft = 0;
    };
    std::vector<FitRow> m_fitRows;

    // The core and what it works on; the shell goes first.
    ControlsOnlyHost m_controls{*this};
    WindowPages m_shellPages{*this};
    SetUpFrameQueue m_queue{m_setup};
    std::unique_ptr<ILinkPort> m_linkPort{m_options.linkPort ? m_options.linkPort(m_setup.m_uart) : nullptr};
    MainShell m_shell{m_shellPages, m_controls, m_graph.Model(), *this, m_queue, m_setup,
                      LinkParts{m_linkPort.get(), {}}};
};

/*
 * Builds the main window: binds its controls by id, creates and lays out the seven pages, and
 * routes commands, notifications, scrolls and other messages to MainShell. It also implements
 * ShellView, so the shell reaches tabs, the graph, modal dialogs, menus and message boxes through
 * it. In OnInitDialog the settings are read before the pages exist and applied only after the
 * pages, tabs and master sliders are built; the page layout comes next, then CompleteStart. OnSize
 * widens the pages from the rectangles LayoutPages stored once start-up is done. FitLanguageTexts
 * captures the template rectangles of two rows on its first call and refits from them on every
 * call.
 */
#include "app/Zelvo_KRM_P8Dlg.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "app/AboutDlg.h"
#include "app/LanguageMenus.h"
#include "app/MasterVolumeTables.h"
#include "app/PageWait.h"
#include "app/VolLimitDlg.h"
#include "app/ShellTexts.h"
#include "link/UartConnect.h"
#include "platform/BitmapRegistry.h"
#include "platform/LogRedirect.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/QtTranslations.h"
#include "res/Bitmaps.h"
#include "res/ControlIds.h"
#include "res/DialogTemplates.h"
#include "res/Menus.h"

namespace {

constexpr plat::Size kTabItemSize{100, 28};
constexpr int kMinTabWidth = 100;
// Compared in OnSysCommand after the system's low four bits are masked off.
constexpr int kSysMenuAbout = IDM_ABOUTBOX;

// Master sliders: tic frequency and page size.
constexpr int kMasterTicFreq = 8;
// One position per arrow or page step on the master sliders.
constexpr int kMasterPageSize = 1;
constexpr int kFitGap = 2;  // pixels kept between controls fitted to their texts

// Width drop-down list `combo` needs to show its longest item in full.
int ComboWidthForItems(QComboBox& combo) {
    // Takes the widest item text in the combo's own font; an empty combo measures 0.
    int text = 0;
    for (int i = 0; i < combo.count(); ++i)
        text = std::max(text, combo.fontMetrics().horizontalAdvance(combo.itemText(i)));
    // The style adds the frame and drop-down arrow around text of that size, so the result is the
    // whole control's width.
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    return combo.style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text, combo.fontMetrics().height()),
                                           &combo).width();
}

}  // namespace

CZelvo_KRM_P8Dlg::CZelvo_KRM_P8Dlg(Options options)
    : Dialog(res::IDD_MAIN), m_options(std::move(options)) {
    // Both arrays are in tab order 0..6; PageAt, Logic and LayoutPages rely on the same index
    // meaning the same page in each.
    m_pages = {&m_pageMusic, &m_pageMic, &m_pageMic2, &m_pageEffect,
               &m_pageMainOut, &m_pageMainOut2, &m_pageBassOut};
    m_logics = {&m_pageMusic.Logic(), &m_pageMic.Logic(), &m_pageMic2.Logic(), &m_pageEffect.Logic(),
                &m_pageMainOut.Logic(), &m_pageMainOut2.Logic(), &m_pageBassOut.Logic()};
    // An empty configPath keeps the shell's own default path.
    if (!m_options.configPath.empty()) m_shell.m_strConfigPath = m_options.configPath;
    m_graph.SetOwner(this);
}

// The graph outlives this body, since members are destroyed afterwards, so its owner is cleared
// before the window is half gone.
CZelvo_KRM_P8Dlg::~CZelvo_KRM_P8Dlg() { m_graph.SetOwner(nullptr); }

Page* CZelvo_KRM_P8Dlg::PageAt(int tab) const {
    // An out-of-range tab gives nullptr, which every WindowPages method checks.
    return tab >= 0 && tab < kPageCount ? m_pages[static_cast<std::size_t>(tab)] : nullptr;
}

void CZelvo_KRM_P8Dlg::DoDataExchange() {
    // The master slider and value arrays are bound by index from the shared id tables, so index i
    // means the same master everywhere.
    for (std::size_t i = 0; i < m_sldMaster.size(); ++i) {
        BindControl(MasterVolumeSliderIds[i], m_sldMaster[i]);
        BindControl(MasterVolumeValueIds[i], m_stcMasterValue[i]);
    }
    BindControl(IDC_MAIN_TAB, m_tab);
    BindControl(IDC_MAIN_GRAPH, m_graph);
    BindControl(IDC_MAIN_EFFECT_GROUP, m_cbEffectGroup);
    BindControl(IDC_MAIN_SAVE, m_btnSave);
    BindControl(IDC_MAIN_LOAD, m_btnLoad);
    BindControl(IDC_MAIN_INDICATOR, m_btnIndicator);
    BindControl(IDC_MAIN_DSP_USAGE_CAPTION, m_stcDspCaption);
    BindControl(IDC_MAIN_MEMORY_USAGE_CAPTION, m_stcMemoryCaption);
    BindControl(IDC_MAIN_DSP_USAGE, m_stcDspUsage);
    BindControl(IDC_MAIN_MEMORY_USAGE, m_stcMemoryUsage);
    BindControl(IDC_MAIN_EQ_RESET, m_btnEqReset);
    BindControl(IDC_MAIN_EQ_PASS, m_btnEqPass);
}

bool CZelvo_KRM_P8Dlg::OnInitDialog() {
    Dialog::OnInitDialog();
    AppendSystemMenuItem("", 0);
    AppendSystemMenuItem(texts::kAboutMenuText, kSysMenuAbout);
    // Redirected early so the trace output of the start-up that follows goes to the log.
    if (m_options.redirectLog) plat::RedirectStdoutToLog();
    SetIcon(res::IDR_MAINFRAME);

    resize(kStartSize.cx, kStartSize.cy);
    setMinimumSize(kMinTrackSize.cx, kMinTrackSize.cy);
    // Read now but applied only at ApplyStartConfig, once the pages, tabs and sliders it sets
    // exist.
    const StartConfig config = ReadStartConfig(m_shell.m_strConfigPath);
    // Taken right after the resize to the start size; OnSize measures width changes from this
    // rectangle.
    m_rcInitClient = GetClientRect();

    m_tab.SetItemSize(kTabItemSize);
    m_tab.SetMinTabWidth(kMinTabWidth);
    // Which microphone each mic page is, before the pages are created.
    m_pageMic.Logic().m_nMicIndex = 1;
    m_pageMic2.Logic().m_nMicIndex = 2;
    // Every page is created and shown here; LayoutPages later hides all but tab 0.
    for (Page* page : m_pages) {
        page->Create(this);
        page->ShowWindow(true);
    }
    m_setup.OnInitDialog();
    // Tab captions are left empty here; SetTabText fills them.
    for (int tab = 0; tab < kPageCount; ++tab) m_tab.InsertItem(tab, "");
    m_tab.SetCurSel(0);

    for (Slider& slider : m_sldMaster) {
        slider.SetTicFreq(kMasterTicFreq);
        slider.SetPageSize(kMasterPageSize);
    }
    m_shell.ApplyStartConfig(config);
    // Needs tab 0's item rectangle and each page's EQ area bottom, so it comes after the tabs are
    // inserted and the pages are created.
    LayoutPages();
    m_shell.CompleteStart();
    // The indicator takes the size of its picture, top-left corner kept.
    const QPixmap& picture = m_btnIndicator.GetBitmap();
    const plat::Rect at = m_btnIndicator.GetWindowRect();
    m_btnIndicator.MoveWindow(plat::Rect::FromXYWH(at.left, at.top, picture.width(), picture.height()));
    // The window has no resizing frame.
    setFixedSize(size());
    return true;
}

void CZelvo_KRM_P8Dlg::LayoutPages() {
    plat::Rect item;
    m_tab.GetItemRect(0, item);
    std::array<int, kPageCount> bottoms{};
    for (std::size_t i = 0; i < bottoms.size(); ++i) bottoms[i] = m_pages[i]->GetEqAreaBottom();
    // The leading :: calls the namespace-scope LayoutPages, which this member function would
    // otherwise hide.
    m_rcPages = ::LayoutPages(m_graph.GetWindowRect(), m_tab.GetWindowRect().top, item.Height(), bottoms);
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        m_pages[i]->MoveWindow(m_rcPages[i]);
        m_pages[i]->ShowWindow(i == 0);
    }
}

bool CZelvo_KRM_P8Dlg::PreTranslateMessage(const plat::Msg& msg) {
    // Key-downs for Enter and Escape are consumed, so the dialog's default handling never ends the
    // window with them.
    if (msg.message == plat::WM_KEYDOWN && (msg.wParam == plat::VK_RETURN || msg.wParam == plat::VK_ESCAPE))
        return true;
    return Dialog::PreTranslateMessage(msg);
}

bool CZelvo_KRM_P8Dlg::OnCommand(int id, int code) {
    if (code == plat::CBN_SELCHANGE && id == IDC_MAIN_EFFECT_GROUP) return true;
    // Clicks are offered to the shell's command table first; ids it does not handle fall through
    // to the base class.
    if (code == plat::BN_CLICKED && m_shell.OnCommand(id)) return true;
    return Dialog::OnCommand(id, code);
}

plat::LResult CZelvo_KRM_P8Dlg::OnNotify(int id, int code) {
    if (id == IDC_MAIN_TAB && code == plat::TCN_SELCHANGE) return m_shell.OnTcnSelchangeTab();
    return Dialog::OnNotify(id, code);
}

void CZelvo_KRM_P8Dlg::OnHScroll(int code, int pos, plat::TrackBar* bar) {
    // The slider's own position is read, not pos, because the notification's pos carries a value
    // only for some scroll codes.
    if (bar) m_shell.OnHScroll(bar->GetDlgCtrlID(), bar->GetPos());
    Dialog::OnHScroll(code, pos, bar);
}

void CZelvo_KRM_P8Dlg::OnSize(int cx, int cy) {
    Dialog::OnSize(cx, cy);
    // Before start-up completes, m_rcPages is not laid out yet, so there is nothing to widen.
    if (m_shell.m_nInitMark != kInitDone) return;
    // Pages are widened from their laid-out rectangles, not their current ones, so repeated sizes
    // do not add up: for example, a client width of 1000 at start and 1040 now widens every page
    // by 40.
    const int delta = cx - m_rcInitClient.Width();
    for (std::size_t i = 0; i < m_pages.size(); ++i) m_pages[i]->MoveWindow(WidenedPage(m_rcPages[i], delta));
}

void CZelvo_KRM_P8Dlg::OnSysCommand(int id) {
    if ((id & 0xFFF0) == kSysMenuAbout) {
        CAboutDlg about;
        about.DoModal(this);
        return;
    }
    Dialog::OnSysCommand(id);
}

plat::LResult CZelvo_KRM_P8Dlg::OnMessage(unsigned msg, plat::WParam wParam, plat::LParam lParam) {
    return m_shell.OnMessage(msg, wParam, lParam);
}

// --- ShellView -------------------------------------------------------------------------

int CZelvo_KRM_P8Dlg::TabCurSel() const { return m_tab.GetCurSel(); }

int CZelvo_KRM_P8Dlg::TabCount() const { return m_tab.GetItemCount(); }

void CZelvo_KRM_P8Dlg::SetTabText(int tab, std::string_view text) { m_tab.SetItemText(tab, text); }

void CZelvo_KRM_P8Dlg::PlaceGraphUnder(int tab) {
    // Out-of-range tabs are ignored, which keeps the m_rcPages index valid.
    if (tab < 0 || tab >= kPageCount) return;
    m_graph.ShowWindow(true);
    m_graph.MoveWindow(GraphUnder(m_graph.GetWindowRect(), m_rcPages[static_cast<std::size_t>(tab)]));
}

int CZelvo_KRM_P8Dlg::RunConnectDialog() {
    UartConnect dialog(&m_setup.m_uart, &m_setup, &m_shell);
    return dialog.DoModal(this);
}

void CZelvo_KRM_P8Dlg::RunWaitDialog() {
    PageWait wait;
    wait.DoModal(this);
}

void CZelvo_KRM_P8Dlg::StartWaitDialog() { PageWait::Start(this); }

int CZelvo_KRM_P8Dlg::MessageBox(std::string_view text, std::string_view caption, unsigned type,
                                 int langId) {
    return plat::MessageBoxEx(this, text, caption, type, langId);
}

std::optional<std::string> CZelvo_KRM_P8Dlg::AskPresetFile(bool save) {
    // Returns nullopt if the user cancels or nothing is selected.
    QFileDialog dialog(this);
    dialog.setNameFilter(QStringLiteral("IND Files (*.ind)"));
    // A name typed without a suffix gets ".ind", so the filter shows it later.
    dialog.setDefaultSuffix(QStringLiteral("ind"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The save dialog asks before it replaces an existing file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (!m_strPresetDir.isEmpty()) dialog.setDirectory(m_strPresetDir);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().front();
    // Remembered so the next file dialog in this run opens in the folder of the last chosen file.
    m_strPresetDir = QFileInfo(chosen).absolutePath();
    return plat::FromQt(chosen);
}

bool CZelvo_KRM_P8Dlg::RunVolumeLimitDialog(int lang, std::array<int, 8>& limits) {
    CVolLimit dialog(lang, limits);
    // limits is overwritten only on IDOK; on Cancel the caller's array stays as it was.
    if (dialog.DoModal(this) != plat::IDOK) return false;
    limits = dialog.m_nVolLimit;
    return true;
}

bool CZelvo_KRM_P8Dlg::IsModalDialogOpen() const {
    // The main window runs modally itself in the program: only a modal
    // window above it counts.
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != this;
}

void CZelvo_KRM_P8Dlg::SetLanguageMenu(int lang) {
    const int menu = LanguageMenuId(lang);
    // Falls back to the command menu when no menu template exists for the language.
    SetMenu(plat::FindMenuTemplate(menu) ? menu : res::IDR_MENU_COMMANDS);
}

void CZelvo_KRM_P8Dlg::SetStandardDialogLanguage(int lang) {
    plat::UseQtTranslations(static_cast<int>(texts::LanguageId(lang)));
}

void CZelvo_KRM_P8Dlg::EndMainWindow(int result) { EndDialog(result); }

void CZelvo_KRM_P8Dlg::FitLanguageTexts() {
    // Built only on the first call, so the rectangles saved here stay the template places every
    // later language switch starts from.
    if (m_fitRows.empty()) {
        const auto row = [this](std::initializer_list<int> ids, int minLeft) {
            FitRow r;
            r.minLeft = minLeft;
            // Ids with no control are skipped, which keeps controls and rects aligned index for
            // index.
            for (const int id : ids)
                if (plat::Control* c = GetDlgItem(id)) {
                    r.controls.push_back(c);
                    r.rects.push_back(c->GetWindowRect());
                }
            return r;
        };
        m_fitRows.push_back(row({IDC_MAIN_MUSIC_LEVEL_CAPTION, IDC_MAIN_MUSIC_LEVEL, IDC_MAIN_MUSIC_LEVEL_VALUE,
                                 IDC_MAIN_MIC1_LEVEL_CAPTION, IDC_MAIN_MIC1_LEVEL, IDC_MAIN_MIC1_LEVEL_VALUE,
                                 IDC_MAIN_MIC2_LEVEL_CAPTION, IDC_MAIN_MIC2_LEVEL, IDC_MAIN_MIC2_LEVEL_VALUE,
                                 IDC_MAIN_EFFECT_LEVEL_CAPTION, IDC_MAIN_EFFECT_LEVEL,
                                 IDC_MAIN_EFFECT_LEVEL_VALUE, IDC_MAIN_DIRECT_LEVEL_CAPTION,
                                 IDC_MAIN_DIRECT_LEVEL, IDC_MAIN_DIRECT_LEVEL_VALUE, IDC_MAIN_EFFECT_GROUP},
                                0));
        // The left bound is just right of EQ PASS plus the gap, so the usage captions never grow
        // over that button.
        m_fitRows.push_back(row({IDC_MAIN_DSP_USAGE_CAPTION, IDC_MAIN_DSP_USAGE, IDC_MAIN_MEMORY_USAGE_CAPTION,
                                 IDC_MAIN_MEMORY_USAGE},
                                m_btnEqPass.GetWindowRect().right + kFitGap));
    }
    for (const FitRow& row : m_fitRows) {
        std::vector<int> need;
        // Each control needs a width: a static its text width plus the gap, a combo its full width
        // for its longest item, and any other control 0.
        for (plat::Control* c : row.controls) {
            QWidget* w = c->Widget();
            if (c->Kind() == res::CtlKind::Static)
                need.push_back(w->fontMetrics().horizontalAdvance(plat::ToQt(c->GetWindowText())) + kFitGap);
            else if (c->Kind() == res::CtlKind::ComboBox)
                need.push_back(ComboWidthForItems(*static_cast<plat::ComboBox*>(c)));
            else
                need.push_back(0);
        }
        const std::vector<plat::Rect> fitted = FitRowToTexts(row.rects, need, kFitGap, row.minLeft);
        // FitRowToTexts returns the rectangles in the row's control order.
        for (std::size_t i = 0; i < fitted.size(); ++i) row.controls[i]->MoveWindow(fitted[i]);
    }
}

// --- pages ------------------------------------------------------------------------------

PageLogic* CZelvo_KRM_P8Dlg::WindowPages::Logic(int tab) {
    // Out-of-range tabs give nullptr, as PageAt does.
    return tab >= 0 && tab < kPageCount ? m_dlg.m_logics[static_cast<std::size_t>(tab)] : nullptr;
}

void CZelvo_KRM_P8Dlg::WindowPages::ShowPage(int tab, bool show) {
    if (Page* page = m_dlg.PageAt(tab)) page->ShowWindow(show);
}

bool CZelvo_KRM_P8Dlg::WindowPages::IsPageShown(int tab) const {
    const Page* page = m_dlg.PageAt(tab);
    return page && page->IsWindowVisible();
}

void CZelvo_KRM_P8Dlg::WindowPages::HideBandControls(int tab) {
    if (Page* page = m_dlg.PageAt(tab)) page->HideBandControls();
}

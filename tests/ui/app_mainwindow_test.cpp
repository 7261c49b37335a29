// The main window offscreen on a manual clock: start-up with missing and
// hostile settings, the page and graph layout, the tab switch, keys,
// sizing, the automatic connect, the About box, the wait dialog, and
// tear-down with frames still queued; the file dialogs' language and
// folder, and the system menu's ways in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "app/AboutDlg.h"
#include "app/LinkSupervisor.h"
#include "app/PageWait.h"
#include "app/Zelvo_KRM_P8Dlg.h"
#include "controls/Messages.h"
#include "core/PtyPair.h"
#include "platform/BitmapRegistry.h"
#include "res/ControlIds.h"
#include "ui/FileDialogAnswer.h"

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetEvents(&events);
        std::string pattern = (std::filesystem::temp_directory_path() / "mainwin-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        configPath = (dir / "config.ini").string();
    }
    void TearDown() override {
        dlg.reset();
        std::filesystem::remove_all(dir);
    }
    // Builds and starts the window, shown, as DoModal would (without its loop).
    CZelvo_KRM_P8Dlg& Open() {
        dlg = std::make_unique<CZelvo_KRM_P8Dlg>(CZelvo_KRM_P8Dlg::Options{false, configPath});
        EXPECT_TRUE(dlg->Create());
        dlg->show();
        QApplication::processEvents();
        return *dlg;
    }
    void WriteConfig(const std::string& text) { std::ofstream(configPath) << text; }
    plat::TrackBar* SliderOf(int id) { return dlg->GetDlgItemAs<plat::TrackBar>(id); }
    plat::Rect GraphRect() { return dlg->GetDlgItem(IDC_MAIN_GRAPH)->GetWindowRect(); }
    // Clicks tab `tab` of the strip as the user does.
    void ClickTab(int tab) {
        plat::Rect item;
        ASSERT_TRUE(dlg->TabStrip().GetItemRect(tab, item));
        QTest::mouseClick(&dlg->TabStrip(), Qt::LeftButton, {},
                          QPoint((item.left + item.right) / 2, (item.top + item.bottom) / 2));
    }

    plat::ManualEventService events;
    std::filesystem::path dir;
    std::string configPath;
    std::unique_ptr<CZelvo_KRM_P8Dlg> dlg;
};

TEST_F(MainWindowTest, MissingSettingsGiveFullRangesAndChinese) {
    CZelvo_KRM_P8Dlg& w = Open();
    for (const int id : {IDC_MAIN_MUSIC_LEVEL, IDC_MAIN_MIC1_LEVEL, IDC_MAIN_MIC2_LEVEL,
                         IDC_MAIN_EFFECT_LEVEL, IDC_MAIN_DIRECT_LEVEL}) {
        EXPECT_EQ(SliderOf(id)->GetRangeMin(), 0) << id;
        EXPECT_EQ(SliderOf(id)->GetRangeMax(), 64) << id;
        EXPECT_EQ(SliderOf(id)->GetPos(), 0) << id;
        EXPECT_EQ(SliderOf(id)->GetTicFreq(), 8) << id;
    }
    EXPECT_EQ(w.TabStrip().GetItemCount(), 7);
    EXPECT_EQ(w.TabStrip().GetItemText(0), "音乐");
    EXPECT_EQ(w.TabStrip().GetCurSel(), 0);
    EXPECT_EQ(w.GetDlgItemText(IDC_MAIN_SAVE), "保存");
    EXPECT_EQ(w.Shell().m_nInitMark, kInitDone);
    EXPECT_EQ(w.size(), QSize(1280, 726));
    EXPECT_EQ(w.GetWindowText(), "QZ7140 karaoke 1.71");
}

TEST_F(MainWindowTest, HostileSettingsAreClampedBeforeAnySliderSeesThem) {
    WriteConfig("[Config]\nmusicstartvol=90\nmusicendvol=200\nmicstartvol=50\nmicendvol=30\n"
                "effectstartvol=-4\neffectendvol=-4\ndirstartvol=x\ndirendvol=9999999999\nLanguage=9\n");
    CZelvo_KRM_P8Dlg& w = Open();
    EXPECT_EQ(SliderOf(IDC_MAIN_MUSIC_LEVEL)->GetRangeMax(), 64);
    EXPECT_EQ(SliderOf(IDC_MAIN_MUSIC_LEVEL)->GetPos(), 64);
    EXPECT_EQ(w.GetDlgItemText(IDC_MAIN_MUSIC_LEVEL_VALUE), "64");
    EXPECT_EQ(SliderOf(IDC_MAIN_MIC1_LEVEL)->GetRangeMax(), 30);
    EXPECT_EQ(w.GetDlgItemText(IDC_MAIN_MIC1_LEVEL_VALUE), "30");
    EXPECT_EQ(SliderOf(IDC_MAIN_EFFECT_LEVEL)->GetRangeMax(), 0);
    EXPECT_EQ(SliderOf(IDC_MAIN_DIRECT_LEVEL)->GetRangeMax(), 64);
    EXPECT_EQ(SliderOf(IDC_MAIN_DIRECT_LEVEL)->GetPos(), 0);
    EXPECT_EQ(w.Shell().m_nLanguage, 0);
    EXPECT_EQ(w.TabStrip().GetItemText(6), "超低音输出");
}

TEST_F(MainWindowTest, OnlyTheMusicPageIsShownWithTheGraphUnderIt) {
    CZelvo_KRM_P8Dlg& w = Open();
    for (int tab = 0; tab < kPageCount; ++tab)
        EXPECT_EQ(w.PageAt(tab)->IsWindowVisible(), tab == 0) << tab;
    const plat::Rect music = w.PageAt(0)->GetWindowRect();
    EXPECT_EQ(GraphRect().top, music.bottom);
    EXPECT_EQ(music.left, GraphRect().left);
    EXPECT_EQ(music.right, GraphRect().right);
    EXPECT_EQ(music.Height(), w.PageAt(0)->GetEqAreaBottom() + kPageBottomMargin);
    // The graph keeps the template's bottom edge.
    EXPECT_EQ(GraphRect().bottom, w.MapDialogRect(plat::Rect::FromXYWH(5, 173, 711, 145)).bottom);
    EXPECT_EQ(w.Graph().Model().BandCount(), 7);
    // The main window tells each mic page which microphone it is.
    EXPECT_EQ(static_cast<PageMic*>(w.PageAt(1))->Logic().m_nMicIndex, 1);
    EXPECT_EQ(static_cast<PageMic2*>(w.PageAt(2))->Logic().m_nMicIndex, 2);
}

TEST_F(MainWindowTest, TabSwitchMovesTheGraphAndResetsTheMicPageToItsFirstHalf) {
    CZelvo_KRM_P8Dlg& w = Open();
    ClickTab(1);
    EXPECT_TRUE(w.PageAt(1)->IsWindowVisible());
    EXPECT_FALSE(w.PageAt(0)->IsWindowVisible());
    EXPECT_EQ(GraphRect().top, w.PageAt(1)->GetWindowRect().bottom);
    EXPECT_EQ(w.Graph().Model().BandCount(), 12);

    // The second half of the Mic page, then Effect and back.
    QTest::mouseClick(w.PageAt(1)->GetDlgItem(IDC_PAGE_NEXT)->Widget(), Qt::LeftButton);
    EXPECT_EQ(w.Shell().Pages().LogicAs<MicLogic>(1)->m_nBandGroup, 1);
    ClickTab(3);
    EXPECT_EQ(GraphRect().top, w.PageAt(3)->GetWindowRect().bottom);
    ClickTab(1);
    EXPECT_EQ(w.Shell().Pages().LogicAs<MicLogic>(1)->m_nBandGroup, 0);
    // Band 1 is shown again, band 7 is not.
    EXPECT_TRUE(w.PageAt(1)->m_arrSliders[0]->IsWindowVisible());
    EXPECT_FALSE(w.PageAt(1)->m_arrSliders[6]->IsWindowVisible());
    EXPECT_EQ(w.Shell().m_nPrevTab, 1);
}

TEST_F(MainWindowTest, EnterAndEscapeDoNotCloseTheWindow) {
    CZelvo_KRM_P8Dlg& w = Open();
    for (QWidget* target : {static_cast<QWidget*>(&w), w.GetDlgItem(IDC_MAIN_EQ_PASS)->Widget(),
                            w.GetDlgItem(IDC_MAIN_MUSIC_LEVEL)->Widget()}) {
        QTest::keyClick(target, Qt::Key_Escape);
        QTest::keyClick(target, Qt::Key_Return);
    }
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.GetResult(), 0);
    // Closing it ends it as Cancel; the Exit command as OK.
    w.close();
    EXPECT_EQ(w.GetResult(), plat::IDCANCEL);
    EXPECT_TRUE(w.TriggerMenuCommand(ID_MENU_EXIT));
    EXPECT_EQ(w.GetResult(), plat::IDOK);
}

TEST_F(MainWindowTest, AClickWithCtrlAndShiftHeldReachesTheControl) {
    CZelvo_KRM_P8Dlg& w = Open();
    plat::Rect item;
    ASSERT_TRUE(w.TabStrip().GetItemRect(3, item));
    QTest::mouseClick(&w.TabStrip(), Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier,
                      QPoint((item.left + item.right) / 2, (item.top + item.bottom) / 2));
    EXPECT_EQ(w.TabStrip().GetCurSel(), 3);
    EXPECT_TRUE(w.PageAt(3)->IsWindowVisible());
    QTest::mouseClick(w.GetDlgItem(IDC_MAIN_EQ_PASS)->Widget(), Qt::LeftButton,
                      Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(w.Graph().Model().EqBypass());
}

TEST_F(MainWindowTest, EnterStillConfirmsABandEdit) {
    CZelvo_KRM_P8Dlg& w = Open();
    auto* gain = w.PageAt(0)->m_arrEdits[0].get();  // band 1 gain
    gain->setFocus();
    gain->SetWindowText("5");
    QTest::keyClick(gain, Qt::Key_Return);
    EXPECT_FLOAT_EQ(w.PageAt(0)->m_fGain[1], 5.0f);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(MainWindowTest, PagesWidenByTheClientWidthChangeOnly) {
    CZelvo_KRM_P8Dlg& w = Open();
    EXPECT_GE(w.minimumWidth(), CZelvo_KRM_P8Dlg::kMinTrackSize.cx);
    EXPECT_GE(w.minimumHeight(), CZelvo_KRM_P8Dlg::kMinTrackSize.cy);
    EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "no resizing frame";
    const plat::Rect graph = GraphRect();
    const plat::Rect tab = w.TabStrip().GetWindowRect();
    // A resize (the window lets itself be resized only by the program).
    w.setMinimumSize(CZelvo_KRM_P8Dlg::kMinTrackSize.cx, CZelvo_KRM_P8Dlg::kMinTrackSize.cy);
    w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    w.resize(1400, 800);
    QApplication::processEvents();
    for (int tab = 0; tab < kPageCount; ++tab) {
        EXPECT_EQ(w.PageAt(tab)->GetWindowRect(), WidenedPage(w.PageRect(tab), 120)) << tab;
    }
    EXPECT_EQ(GraphRect(), graph);
    EXPECT_EQ(w.TabStrip().GetWindowRect(), tab);
    // Back to the start-up width, and through a minimise and restore.
    w.resize(1280, 726);
    w.showMinimized();
    QApplication::processEvents();
    w.showNormal();
    QApplication::processEvents();
    for (int tab = 0; tab < kPageCount; ++tab)
        EXPECT_EQ(w.PageAt(tab)->GetWindowRect(), w.PageRect(tab)) << tab;
}

TEST_F(MainWindowTest, TheConnectIsPostedTwoSecondsAfterStart) {
    CZelvo_KRM_P8Dlg& w = Open();
    std::vector<std::uint64_t> postedAt;
    w.Shell().HandleMessage(WM_AUTO_CONNECT, [&](plat::WParam, plat::LParam) {
        postedAt.push_back(events.NowMs());
        return plat::LResult{1};
    });
    const std::uint64_t start = events.NowMs();
    events.Advance(kAutoConnectMs - 1);
    events.DeliverPosted();
    EXPECT_TRUE(postedAt.empty());
    events.Advance(1);
    events.DeliverPosted();
    EXPECT_EQ(postedAt, std::vector<std::uint64_t>{start + kAutoConnectMs});
    events.Advance(10000);
    events.DeliverPosted();
    EXPECT_EQ(postedAt.size(), 1u);
}

TEST_F(MainWindowTest, EveryCommandIsOnTheMenuAndAboutIsOnTheSystemMenu) {
    CZelvo_KRM_P8Dlg& w = Open();
    const std::vector<int> commands = w.MenuCommands();
    for (const int id : {ID_FILE_IMPORT, ID_FILE_EXPORT, ID_MENU_CONNECT, ID_MENU_EXIT,
                         ID_MENU_RESET_FACTORY, ID_MENU_DSP_UPDATE, ID_MENU_VOLUME_LIMIT, ID_LANG_CHINESE,
                         ID_LANG_ENGLISH, ID_LANG_THAI, ID_LANG_VIETNAMESE, ID_LANG_INDONESIAN})
        EXPECT_NE(std::find(commands.begin(), commands.end(), id), commands.end()) << id;
    // The menu takes no room from the controls: they keep their client places.
    EXPECT_EQ(w.GetDlgItem(IDC_MAIN_SAVE)->GetWindowRect(),
              w.MapDialogRect(plat::Rect::FromXYWH(599, 8, 31, 12)));

    bool shown = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* about = dynamic_cast<CAboutDlg*>(top); about && about->isVisible()) {
                shown = about->GetWindowText() == "About";
                about->EndDialog(plat::IDOK);
            }
    });
    w.OnSysCommand(IDM_ABOUTBOX);
    EXPECT_TRUE(shown);
}

TEST_F(MainWindowTest, EnglishFromTheMenu) {
    CZelvo_KRM_P8Dlg& w = Open();
    EXPECT_TRUE(w.TriggerMenuCommand(ID_LANG_ENGLISH));
    EXPECT_EQ(w.TabStrip().GetItemText(4), "MainL");
    EXPECT_EQ(w.GetDlgItemText(IDC_MAIN_MEMORY_USAGE_CAPTION), "Memory Usage Rate:");
    EXPECT_EQ(w.GetDlgItemAs<plat::ComboBox>(IDC_MAIN_EFFECT_GROUP)->GetLBText(15), "Effect16");
    std::ifstream in(configPath);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Language=1"), std::string::npos);
}

// Before the first connect the indicator shows the Chinese "not connected"
// picture (194) whatever the start language; the refresh that the start's
// language switch armed shows the language's own 200 ms later.
TEST_F(MainWindowTest, TheIndicatorShowsTheChineseNotConnectedPictureAtStartInEveryLanguage) {
    const struct {
        int language;
        int refreshed;  // the language's "not connected" picture
    } cases[] = {{0, 194}, {1, 204}, {2, 206}, {3, 210}, {4, 214}};
    const auto shows = [this](int bitmapId) {
        QWidget* indicator = dlg->GetDlgItem(IDC_MAIN_INDICATOR)->Widget();
        const QImage want = plat::LoadBitmap(bitmapId).toImage().convertToFormat(QImage::Format_RGB32);
        return indicator->grab().toImage().convertToFormat(QImage::Format_RGB32) == want;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        WriteConfig("[Config]\nLanguage=" + std::to_string(c.language) + "\n");
        Open();
        ASSERT_EQ(dlg->Shell().m_nLanguage, c.language);
        EXPECT_TRUE(shows(194));
        events.Advance(kIndicatorMs - 1);
        EXPECT_TRUE(shows(194));
        events.Advance(1);
        EXPECT_TRUE(shows(c.refreshed));
        dlg.reset();
    }
}

// The usage and master captions show their whole text in every language.
// Screenshots of the window in each language go to $KARAOKE_SHOTS when set.
TEST_F(MainWindowTest, UsageCaptionsShowTheirWholeTextInEveryLanguage) {
    CZelvo_KRM_P8Dlg& w = Open();
    const plat::Rect memoryValue = w.MapDialogRect(plat::Rect::FromXYWH(692, 322, 20, 8));
    const plat::Rect memoryCaption = w.MapDialogRect(plat::Rect::FromXYWH(622, 322, 65, 8));
    for (const int command : {ID_LANG_ENGLISH, ID_LANG_THAI, ID_LANG_VIETNAMESE, ID_LANG_INDONESIAN, ID_LANG_CHINESE}) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(w.TriggerMenuCommand(command));
        if (const char* shots = std::getenv("KARAOKE_SHOTS"))
            w.grab().save(QString::fromStdString(std::string(shots) + "/window-lang" + std::to_string(command) + ".png"));
        for (const int id : {IDC_MAIN_DSP_USAGE_CAPTION, IDC_MAIN_MEMORY_USAGE_CAPTION, IDC_MAIN_MUSIC_LEVEL_CAPTION,
                             IDC_MAIN_MIC1_LEVEL_CAPTION, IDC_MAIN_MIC2_LEVEL_CAPTION, IDC_MAIN_EFFECT_LEVEL_CAPTION,
                             IDC_MAIN_DIRECT_LEVEL_CAPTION}) {
            auto* caption = w.GetDlgItemAs<plat::Static>(id);
            EXPECT_GE(caption->width(), caption->fontMetrics().horizontalAdvance(plat::ToQt(caption->GetWindowText())))
                << id;
        }
        // The row keeps its order and its right end.
        const auto rect = [&](int id) { return w.GetDlgItem(id)->GetWindowRect(); };
        EXPECT_LE(rect(IDC_MAIN_DSP_USAGE_CAPTION).right, rect(IDC_MAIN_DSP_USAGE).left);
        EXPECT_LE(rect(IDC_MAIN_DSP_USAGE).right, rect(IDC_MAIN_MEMORY_USAGE_CAPTION).left);
        EXPECT_EQ(rect(IDC_MAIN_MEMORY_USAGE), memoryValue);
        EXPECT_EQ(rect(IDC_MAIN_MEMORY_USAGE_CAPTION).right, memoryCaption.right);
    }
    // Chinese fits the template's places.
    EXPECT_EQ(w.GetDlgItem(IDC_MAIN_MEMORY_USAGE_CAPTION)->GetWindowRect(), memoryCaption);
}

TEST_F(MainWindowTest, WaitDialogCountsAHundredStepsThenClosesAndIgnoresTheKeys) {
    PageWait wait;
    std::vector<std::string> texts;
    int result = -1;
    QTimer::singleShot(0, &wait, [&] {
        QTest::keyClick(&wait, Qt::Key_Escape);
        QTest::keyClick(&wait, Qt::Key_Return);
        // Steps of 100 ms, written out so that another step fails: the
        // whole wait is ten seconds.
        events.Advance(99);
        texts.push_back(wait.StepText());
        events.Advance(1);
        texts.push_back(wait.StepText());
        events.Advance(9900);
        texts.push_back(wait.StepText());
        texts.push_back(wait.isVisible() ? "open" : "closed");
        wait.close();  // closing does not end it either
        texts.push_back(wait.isVisible() ? "open" : "closed");
        events.Advance(kWaitStepMs);
        texts.push_back(wait.isVisible() ? "open" : "closed");
    });
    result = wait.DoModal();
    EXPECT_EQ(result, plat::IDOK);
    EXPECT_EQ(texts, (std::vector<std::string>{"Please Wait", "1%", "100%", "open", "open", "closed"}));
    EXPECT_EQ(wait.Position(), 100);
}

TEST_F(MainWindowTest, TwoWaitsInARowEachTakeTheFullCount) {
    for (int round = 0; round < 2; ++round) {
        PageWait wait;
        int ticks = 0;
        QTimer::singleShot(0, &wait, [&] {
            while (wait.isVisible() && ticks < 200) {
                events.Advance(kWaitStepMs);
                ++ticks;
            }
        });
        EXPECT_EQ(wait.DoModal(), plat::IDOK);
        EXPECT_EQ(ticks, 101) << round;
    }
}

TEST_F(MainWindowTest, TearDownWithFramesStillQueuedSendsNone) {
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    pty.MapAsCom1();
    CZelvo_KRM_P8Dlg& w = Open();
    ASSERT_EQ(w.SetUpPage().m_uart.Open("COM1"), 1);
    w.SetUpPage().m_uart.Start();
    // Distinct frames, far more than the sender writes before the window goes.
    constexpr int kFrames = 400;
    for (int i = 0; i < kFrames; ++i) {
        BYTE frame[LEN_VOLUME] = {0xA5, LEN_VOLUME, FRAME_WRITE, CMD_VOLUME, 9, 1, 0, 0,
                                  static_cast<BYTE>(i), static_cast<BYTE>(i >> 8), 0};
        frame[LEN_VOLUME - 1] = CalcCheckSum(frame);
        w.Shell().Queue().AddCmd(frame);
    }
    dlg.reset();
    const std::size_t sent = pty.Receive(1u << 20, std::chrono::milliseconds(300)).size();
    EXPECT_LT(sent, static_cast<std::size_t>(kFrames) * LEN_VOLUME);
    EXPECT_TRUE(pty.Receive(1, std::chrono::milliseconds(200)).empty()) << "nothing after the tear-down";
}

}  // namespace

namespace {

// The output pages in the window: every shown control of theirs lies inside
// the page, and the graph stands under it. Screenshots of the window with
// each output tab go to $KARAOKE_SHOTS when it is set.
TEST_F(MainWindowTest, OutputPagesFitTheirPlace) {
    CZelvo_KRM_P8Dlg& w = Open();
    for (int tab : {4, 5, 6}) {
        SCOPED_TRACE(tab);
        ClickTab(tab);
        Page* page = w.PageAt(tab);
        ASSERT_TRUE(page->IsWindowVisible());
        EXPECT_EQ(GraphRect().top, page->GetWindowRect().bottom);
        const plat::Rect client = page->GetClientRect();
        for (plat::Control* c : page->Controls()) {
            if (!c->IsWindowVisible()) continue;
            const plat::Rect r = c->GetWindowRect();
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
                << c->GetDlgCtrlID();
        }
        QApplication::processEvents();
        if (const char* shots = std::getenv("KARAOKE_SHOTS"))
            w.grab().save(QString::fromStdString(std::string(shots) + "/window-tab" + std::to_string(tab) + ".png"));
    }
}

}  // namespace

namespace {

// Runs `inspect` on the first visible top-level widget of type T once the
// event loop turns (inside the modal loop of whatever opens it), or with
// nullptr when none is open by then.
template <class T>
void OnNextShown(std::function<void(T*)> inspect) {
    QTimer::singleShot(0, [inspect] {
        T* found = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* w = qobject_cast<T*>(top); w && w->isVisible()) found = w;
        inspect(found);
    });
}

// The file dialogs speak the interface language where Qt has its texts
// (Chinese here), English otherwise, and follow every switch. Pictures of
// them go to $KARAOKE_SHOTS when set.
TEST_F(MainWindowTest, FileDialogsSpeakTheInterfaceLanguageWhereQtHasIt) {
    CZelvo_KRM_P8Dlg& w = Open();
    const struct {
        int command;
        const char* cancel;
    } cases[] = {{ID_LANG_CHINESE, "取消"}, {ID_LANG_ENGLISH, "Cancel"}, {ID_LANG_CHINESE, "取消"},
                 {ID_LANG_VIETNAMESE, "Cancel"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(w.TriggerMenuCommand(c.command));
        QString cancel;
        OnNextShown<QFileDialog>([&](QFileDialog* dialog) {
            ASSERT_NE(dialog, nullptr);
            auto* box = dialog->findChild<QDialogButtonBox*>();
            ASSERT_NE(box, nullptr);
            cancel = box->button(QDialogButtonBox::Cancel)->text();
            if (const char* shots = std::getenv("KARAOKE_SHOTS"))
                dialog->grab().save(QString("%1/file-dialog-%2.png").arg(shots).arg(c.command));
            dialog->reject();
        });
        EXPECT_EQ(w.AskPresetFile(false), std::nullopt);
        EXPECT_EQ(cancel, QString::fromUtf8(c.cancel));
    }
}

// The Open dialog starts where the user last chose a preset file in this
// run, whether to export or to import; a dialog cancelled elsewhere does
// not move it.
TEST_F(MainWindowTest, PresetDialogStartsInTheFolderOfTheLastPresetFile) {
    CZelvo_KRM_P8Dlg& w = Open();
    const std::filesystem::path folders[] = {dir / "exported", dir / "imported"};
    for (const auto& f : folders) std::filesystem::create_directory(f);
    std::ofstream(folders[1] / "in.ind") << "[TOTAL_VOLUME_DATA]\n";
    QString startedIn;
    const auto choose = [&](const std::filesystem::path& file) {
        OnNextShown<QFileDialog>([&, file](QFileDialog* dialog) {
            ASSERT_NE(dialog, nullptr);
            startedIn = dialog->directory().absolutePath();
            ChooseInFileDialog(*dialog, file.string());
        });
    };
    choose(folders[0] / "out.ind");
    EXPECT_EQ(w.AskPresetFile(true), (folders[0] / "out.ind").string());
    EXPECT_EQ(startedIn, QDir::currentPath());
    // Looking elsewhere and cancelling changes nothing.
    OnNextShown<QFileDialog>([&](QFileDialog* dialog) {
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(QString::fromStdString(folders[1].string()));
        dialog->reject();
    });
    EXPECT_EQ(w.AskPresetFile(false), std::nullopt);
    choose(folders[1] / "in.ind");
    EXPECT_EQ(w.AskPresetFile(false), (folders[1] / "in.ind").string());
    EXPECT_EQ(startedIn, QString::fromStdString(folders[0].string()));
    choose(folders[1] / "again.ind");
    EXPECT_EQ(w.AskPresetFile(true), (folders[1] / "again.ind").string());
    EXPECT_EQ(startedIn, QString::fromStdString(folders[1].string()));
}

// The system menu with About: Alt+Space opens it, and so does a right-click
// anywhere but on a control that takes input.
TEST_F(MainWindowTest, SystemMenuOpensByItsKeyAndByARightClickOffTheControls) {
    CZelvo_KRM_P8Dlg& w = Open();
    const auto centre = [&](QWidget* widget) { return widget->mapTo(&w, widget->rect().center()); };
    const auto rightClick = [&](QPoint at) {
        QWidget* under = w.childAt(at);
        if (!under) under = &w;
        QContextMenuEvent event(QContextMenuEvent::Mouse, under->mapFrom(&w, at), w.mapToGlobal(at));
        QApplication::sendEvent(under, &event);
    };
    const auto activate = [&] {
        w.activateWindow();  // a closed popup may have taken the activation along
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    };
    const auto altSpace = [&] { QTest::keyClick(&w, Qt::Key_Space, Qt::AltModifier); };
    // A point of the Music page's own background, away from its controls.
    QWidget* musicPage = w.PageAt(0);
    QPoint pageBare(-1, -1);
    for (int y = 2; y < musicPage->height() && pageBare.x() < 0; y += 4)
        for (int x = musicPage->width() - 3; x > 0 && pageBare.x() < 0; x -= 4)
            if (!musicPage->childAt(x, y)) pageBare = musicPage->mapTo(&w, QPoint(x, y));
    ASSERT_GE(pageBare.x(), 0);
    const plat::Rect strip = w.MapDialogRect(plat::Rect::FromXYWH(535, 12, 1, 1));
    plat::Rect tab;
    ASSERT_TRUE(w.TabStrip().GetItemRect(1, tab));
    const struct {
        const char* where;
        std::function<void()> act;
        bool opens;
    } cases[] = {
        {"Alt+Space", altSpace, true},
        {"top strip background", [&] { rightClick(QPoint(strip.left, strip.top)); }, true},
        {"page background", [&] { rightClick(pageBare); }, true},
        {"response graph", [&] { rightClick(centre(&w.Graph())); }, true},
        {"master caption", [&] { rightClick(centre(w.GetDlgItem(IDC_MAIN_MUSIC_LEVEL_CAPTION)->Widget())); }, true},
        {"Save button", [&] { rightClick(centre(w.GetDlgItem(IDC_MAIN_SAVE)->Widget())); }, false},
        {"master slider", [&] { rightClick(centre(w.GetDlgItem(IDC_MAIN_MUSIC_LEVEL)->Widget())); }, false},
        {"tab", [&] { rightClick(w.TabStrip().mapTo(&w, QPoint(tab.left + 5, tab.top + 5))); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        activate();
        // Whatever menu opens, now or later, is read and closed, so a menu
        // that opens late cannot hold the test in its loop.
        std::vector<int> items;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            if (const char* shots = std::getenv("KARAOKE_SHOTS"))
                menu->grab().save(QString("%1/system-menu.png").arg(shots));
            items.clear();
            for (QAction* a : menu->actions())
                if (!a->isSeparator()) items.push_back(a->data().toInt());
            menu->close();
        });
        closer.start(5);
        bool processed = false;  // the events the action left behind have run
        c.act();
        QTimer::singleShot(0, [&] { processed = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return processed && !QApplication::activePopupWidget(); }));
        EXPECT_EQ(items, c.opens ? std::vector<int>{IDM_ABOUTBOX} : std::vector<int>{});
    }

    // Choosing About shows the About box.
    activate();
    bool picked = false;
    bool aboutShown = false;
    QTimer driver;  // picks About in the menu, then ends the About box
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            if (picked) return;
            picked = true;
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
        auto* box = dynamic_cast<CAboutDlg*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        aboutShown = true;
        box->EndDialog(plat::IDOK);
    });
    driver.start(5);
    altSpace();
    EXPECT_TRUE(QTest::qWaitFor([&] { return aboutShown; }));
}

}  // namespace

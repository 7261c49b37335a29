// The volume-limit dialog and the language menus on the real main window
// with the device simulator: the dialog's controls in each language, its
// sliders under the mouse, OK and Cancel from the menu command, and
// pictures of the menus and the dialog (written to $KARAOKE_SHOTS when set).
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "MainWindowE2E.h"
#include "app/LanguageMenus.h"
#include "app/LanguageSwitch.h"
#include "app/MasterVolumeTables.h"
#include "app/ShellTexts.h"
#include "app/StartConfig.h"
#include "app/VolLimitDlg.h"
#include "link/FrameLayouts.h"
#include "res/ControlIds.h"

namespace {

const char* const kLangNames[] = {"zh", "en", "th", "vi", "id"};

void Save(const QImage& image, const std::string& name) {
    ASSERT_FALSE(image.isNull());
    if (const char* dir = std::getenv("KARAOKE_SHOTS"))
        image.save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
}

// Every text of `dlg` is drawn in full: each static's and button's text
// fits its control in the dialog's font, and every control lies inside the
// dialog.
void ExpectNothingClipped(plat::Dialog& dlg, const std::string& what) {
    const QFontMetrics fm(dlg.GetDialogFont());
    const plat::Rect client = dlg.GetClientRect();
    for (plat::Control* c : dlg.Controls()) {
        const plat::Rect r = c->GetWindowRect();
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
            << what << " " << c->GetDlgCtrlID() << " outside the dialog";
        if (c->Kind() != res::CtlKind::Static && c->Kind() != res::CtlKind::Button) continue;
        const QString text = QString::fromStdString(c->GetWindowText());
        EXPECT_LE(fm.horizontalAdvance(text), r.Width()) << what << " " << c->GetDlgCtrlID() << " '"
                                                         << c->GetWindowText() << "'";
        EXPECT_LE(fm.boundingRect(text).height(), r.Height()) << what << " " << c->GetDlgCtrlID();
    }
}

class VolLimitTest : public MainWindowE2E {
protected:
    // Runs `during` on the volume-limit dialog once the menu command has
    // opened it; the command returns when `during` has ended it.
    void RunLimitCommand(const std::function<void(CVolLimit&)>& during) {
        bool ran = false;
        QTimer::singleShot(0, window.get(), [&] {
            auto* dlg = dynamic_cast<CVolLimit*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            ran = true;
            during(*dlg);
        });
        ASSERT_TRUE(Window().TriggerMenuCommand(ID_MENU_VOLUME_LIMIT));
        EXPECT_TRUE(ran);
    }
    QWidget* LimitSlider(CVolLimit& dlg, int index) {
        return dlg.GetDlgItem(kVolLimitRowIds[index].slider)->Widget();
    }
    // The device has received a master volume frame on `channel`.
    bool VolumeReached(BYTE channel) {
        return WaitForFrame([channel](const sim::Frame& f) {
            return f.size() > FRAME_OFS_CHANNEL && f[FRAME_OFS_KIND] == FRAME_WRITE && f[FRAME_OFS_CMD] == CMD_VOLUME &&
                   f[FRAME_OFS_CHANNEL] == channel;
        });
    }
    // Sends a Music compressor frame through its 200 ms page timer and waits
    // until the device has it: a frame of any shorter timer armed before
    // (the 150 ms master volumes) has then reached the device as well.
    void SettleTimers() {
        m_ratio = m_ratio == 10 ? 11 : 10;
        DragSlider(PageControl(0, IDC_DRC_RATIO), m_ratio);
        ASSERT_TRUE(WaitForFrame([this](const sim::Frame& f) {
            return f.size() == LEN_DRC && f[FRAME_OFS_CMD] == CMD_DRC && f[FRAME_OFS_CHANNEL] == CH_MUSIC2 &&
                   FrameWord(f, drc_frame::kRatio) == m_ratio * 10;
        }));
    }
    std::string ConfigText() {
        std::ifstream in(configPath);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    int m_ratio = 0;
};

TEST_F(VolLimitTest, DialogShowsTheLimitsInEveryLanguageAndDragsStartAndMaximumTogether) {
    const VolLimits limits = {10, 40, 0, 64, 5, 60, 20, 30};
    for (int lang = 0; lang < 5; ++lang) {
        SCOPED_TRACE(kLangNames[lang]);
        CVolLimit dlg(lang, limits);
        ASSERT_TRUE(dlg.Create(window.get()));
        dlg.show();
        QApplication::processEvents();
        EXPECT_EQ(dlg.GetWindowText(), texts::Text(texts::kVolLimitTitle, lang));
        EXPECT_EQ(dlg.GetDlgItemText(1458), texts::Text(texts::kVolLimitCaptions[VOL_MIC_START], lang));
        EXPECT_EQ(dlg.GetDlgItemText(plat::IDOK), texts::Text(texts::kOkCaption, lang));
        for (int i = 0; i < kVolLimitCount; ++i) {
            auto* bar = dlg.GetDlgItemAs<plat::TrackBar>(kVolLimitRowIds[i].slider);
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->GetRangeMin(), 0);
            EXPECT_EQ(bar->GetRangeMax(), 64);
            EXPECT_EQ(bar->GetPos(), limits[static_cast<std::size_t>(i)]);
            EXPECT_EQ(dlg.GetDlgItemText(kVolLimitRowIds[i].value),
                      std::to_string(limits[static_cast<std::size_t>(i)]));
        }
        ExpectNothingClipped(dlg, kLangNames[lang]);
        // The captions stay left of the sliders, in one column.
        for (int i = 0; i < kVolLimitCount; ++i)
            EXPECT_LE(dlg.GetDlgItem(kVolLimitRowIds[i].caption)->GetWindowRect().right,
                      dlg.GetDlgItem(kVolLimitRowIds[i].slider)->GetWindowRect().left);
        if (lang == 1 || lang == 2 || std::getenv("KARAOKE_SHOTS_ALL"))
            Save(dlg.grab().toImage(), std::string("vollimit-") + kLangNames[lang]);
        if (lang != 1) continue;
        // The music start dragged past its maximum takes the maximum along.
        DragSlider(LimitSlider(dlg, VOL_MUSIC_START), 50);
        EXPECT_EQ(dlg.m_nVolLimit[VOL_MUSIC_START], 50);
        EXPECT_EQ(dlg.m_nVolLimit[VOL_MUSIC_END], 50);
        EXPECT_EQ(dlg.GetDlgItemAs<plat::TrackBar>(1004)->GetPos(), 50);
        EXPECT_EQ(dlg.GetDlgItemText(1462), "50");
        // The direct maximum dragged below its start takes the start down.
        DragSlider(LimitSlider(dlg, VOL_DIR_END), 8);
        EXPECT_EQ(dlg.m_nVolLimit[VOL_DIR_END], 8);
        EXPECT_EQ(dlg.m_nVolLimit[VOL_DIR_START], 8);
        EXPECT_EQ(dlg.GetDlgItemText(1470), "8");
    }
}

TEST_F(VolLimitTest, OkFromTheMenuSendsTheLimitsAndTheLoweredMicLevel) {
    ASSERT_TRUE(WaitConnected());
    DragSlider(MainControl(IDC_MAIN_MIC1_LEVEL), 30);
    DragSlider(MainControl(IDC_MAIN_MIC2_LEVEL), 10);
    ASSERT_TRUE(VolumeReached(CH_MIC1));
    ASSERT_TRUE(VolumeReached(CH_MIC2));
    device.ClearReceived();
    RunLimitCommand([&](CVolLimit& dlg) {
        DragSlider(LimitSlider(dlg, VOL_MIC_END), 20);
        Click(dlg.GetDlgItem(plat::IDOK)->Widget());
    });
    // The limits, then mic 1 at 20 (level 50) once; mic 2 stays.
    ASSERT_TRUE(WaitForFrame([](const sim::Frame& f) { return f[3] == CMD_VOLUME; }));
    SettleTimers();
    std::vector<sim::Frame> limits, volumes;
    for (const sim::Frame& f : Received()) {
        if (f[2] == FRAME_SYS && f[3] == SYS_VOLUME_LIMITS) limits.push_back(f);
        if (f[3] == CMD_VOLUME) volumes.push_back(f);
    }
    ASSERT_EQ(limits.size(), 1u);
    EXPECT_EQ(sim::Frame(limits[0].begin() + 4, limits[0].end() - 1),
              (sim::Frame{0, 160, 0, 50, 0, 160, 0, 160}));
    ASSERT_EQ(volumes.size(), 1u);
    std::array<BYTE, LEN_VOLUME> mic1At20{};
    BuildMasterVolumeCmd(mic1At20.data(), 0, 20);
    EXPECT_EQ(volumes[0], sim::Frame(mic1At20.begin(), mic1At20.end()));
    auto* mic1 = Window().GetDlgItemAs<plat::TrackBar>(IDC_MAIN_MIC1_LEVEL);
    auto* mic2 = Window().GetDlgItemAs<plat::TrackBar>(IDC_MAIN_MIC2_LEVEL);
    EXPECT_EQ(mic1->GetPos(), 20);
    EXPECT_EQ(mic1->GetRangeMax(), 20);
    EXPECT_EQ(mic2->GetPos(), 10);
    EXPECT_EQ(mic2->GetRangeMax(), 20);
    EXPECT_EQ(Window().GetDlgItemText(IDC_MAIN_MIC1_LEVEL_VALUE), "20");
    EXPECT_EQ(ReadStartConfig(configPath).volLimit, (VolLimits{0, 64, 0, 20, 0, 64, 0, 64}));
}

TEST_F(VolLimitTest, CancelFromTheMenuChangesNothing) {
    ASSERT_TRUE(WaitConnected());
    DragSlider(MainControl(IDC_MAIN_MUSIC_LEVEL), 40);
    ASSERT_TRUE(VolumeReached(CH_MUSIC2));  // the second frame of the pair
    device.ClearReceived();
    const std::string before = ConfigText();
    RunLimitCommand([&](CVolLimit& dlg) {
        DragSlider(LimitSlider(dlg, VOL_MUSIC_END), 5);
        Click(dlg.GetDlgItem(plat::IDCANCEL)->Widget());
    });
    SettleTimers();
    for (const sim::Frame& f : Received()) EXPECT_NE(f[3], CMD_VOLUME);
    for (const sim::Frame& f : Received()) EXPECT_FALSE(f[2] == FRAME_SYS && f[3] == SYS_VOLUME_LIMITS);
    auto* music = Window().GetDlgItemAs<plat::TrackBar>(IDC_MAIN_MUSIC_LEVEL);
    EXPECT_EQ(music->GetPos(), 40);
    EXPECT_EQ(music->GetRangeMax(), 64);
    EXPECT_EQ(Shell().m_nVolLimit, kVolLimitDefaults);
    EXPECT_EQ(ConfigText(), before);
}

// The window with each of its three menus open, in every language: the
// popup drawn over the window where it opens.
QImage WithMenuOpen(CZelvo_KRM_P8Dlg& w, QMenu* menu) {
    QImage shot = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QPainter p(&shot);
    p.drawPixmap(menu->pos() - w.mapToGlobal(QPoint(0, 0)), menu->grab());
    return shot;
}

TEST_F(VolLimitTest, MenusInEveryLanguageShowEveryCommandWithTheLanguageChecked) {
    auto* bar = Window().findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    for (int lang = 0; lang < 5; ++lang) {
        SCOPED_TRACE(kLangNames[lang]);
        ASSERT_TRUE(Window().TriggerMenuCommand(kLanguageCommands[static_cast<std::size_t>(lang)]));
        QApplication::processEvents();
        bar = Window().findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        const QList<QAction*> popups = bar->actions();
        ASSERT_EQ(popups.size(), 3);
        EXPECT_EQ(popups[1]->text().toStdString(), texts::Text(texts::kMenuPopupCaptions[1], lang));
        std::vector<int> checked;
        for (QAction* top : popups) {
            QMenu* menu = top->menu();
            ASSERT_NE(menu, nullptr);
            for (QAction* a : menu->actions())
                if (a->isChecked()) checked.push_back(a->data().toInt());
            bar->setActiveAction(top);
            QApplication::processEvents();
            ASSERT_TRUE(menu->isVisible());
            // The popup is wide enough for its longest item.
            const QFontMetrics fm(menu->font());
            for (QAction* a : menu->actions())
                EXPECT_LT(fm.horizontalAdvance(a->text()), menu->width()) << a->text().toStdString();
            Save(WithMenuOpen(Window(), menu),
                 std::string("menu-") + kLangNames[lang] + "-" + std::to_string(popups.indexOf(top)));
            menu->hide();
            QApplication::processEvents();
        }
        EXPECT_EQ(checked, std::vector<int>{kLanguageCommands[static_cast<std::size_t>(lang)]});
        EXPECT_EQ(Window().MenuCommands().size(), 12u);
        // The window's own texts of the language are shown in full, and the
        // controls of each row keep clear of each other.
        for (const int id : {IDC_MAIN_MUSIC_LEVEL_CAPTION, IDC_MAIN_MIC1_LEVEL_CAPTION, IDC_MAIN_MIC2_LEVEL_CAPTION,
                             IDC_MAIN_EFFECT_LEVEL_CAPTION, IDC_MAIN_DIRECT_LEVEL_CAPTION, IDC_MAIN_DSP_USAGE_CAPTION,
                             IDC_MAIN_MEMORY_USAGE_CAPTION}) {
            plat::Control* c = Window().GetDlgItem(id);
            EXPECT_LE(c->Widget()->fontMetrics().horizontalAdvance(QString::fromStdString(c->GetWindowText())),
                      c->GetWindowRect().Width())
                << id << " '" << c->GetWindowText() << "'";
        }
        auto* combo = Window().GetDlgItemAs<plat::ComboBox>(IDC_MAIN_EFFECT_GROUP);
        for (int i = 0; i < combo->count(); ++i)
            EXPECT_LE(combo->fontMetrics().horizontalAdvance(combo->itemText(i)) + 20, combo->width())
                << combo->itemText(i).toStdString();
        const std::vector<std::vector<int>> rows = {
            {IDC_MAIN_MUSIC_LEVEL_CAPTION, IDC_MAIN_MUSIC_LEVEL, IDC_MAIN_MUSIC_LEVEL_VALUE,
             IDC_MAIN_MIC1_LEVEL_CAPTION, IDC_MAIN_MIC1_LEVEL, IDC_MAIN_MIC1_LEVEL_VALUE, IDC_MAIN_MIC2_LEVEL_CAPTION,
             IDC_MAIN_MIC2_LEVEL, IDC_MAIN_MIC2_LEVEL_VALUE, IDC_MAIN_EFFECT_LEVEL_CAPTION, IDC_MAIN_EFFECT_LEVEL,
             IDC_MAIN_EFFECT_LEVEL_VALUE, IDC_MAIN_DIRECT_LEVEL_CAPTION, IDC_MAIN_DIRECT_LEVEL,
             IDC_MAIN_DIRECT_LEVEL_VALUE, IDC_MAIN_EFFECT_GROUP, IDC_MAIN_SAVE},
            {IDC_MAIN_EQ_PASS, IDC_MAIN_DSP_USAGE_CAPTION, IDC_MAIN_DSP_USAGE, IDC_MAIN_MEMORY_USAGE_CAPTION,
             IDC_MAIN_MEMORY_USAGE}};
        for (const std::vector<int>& row : rows)
            for (std::size_t i = 0; i + 1 < row.size(); ++i)
                EXPECT_LE(Window().GetDlgItem(row[i])->GetWindowRect().right,
                          Window().GetDlgItem(row[i + 1])->GetWindowRect().left)
                    << row[i] << " runs into " << row[i + 1];
    }
}

}  // namespace

// The main window driven through Qt's own event paths, as the user drives
// it: menu items picked in the open menu with the keys and with the mouse,
// dialogs and message boxes ended from their own buttons, the About box
// from the context menu. Qt goes on working on a menu, a button or a dialog
// after the handler that an event of it ran has returned, so nothing here
// may be freed inside such a handler. ./test.sh runs this program under
// valgrind's memcheck as well, which sees invalid reads and writes inside
// Qt too.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "app/AboutDlg.h"
#include "app/LanguageMenus.h"
#include "app/PageWait.h"
#include "app/ShellTexts.h"
#include "app/VolLimitDlg.h"
#include "app/Zelvo_KRM_P8Dlg.h"
#include "controls/Messages.h"
#include "res/ControlIds.h"
#include "ui/FileDialogAnswer.h"

namespace {

constexpr int kFilePopup = 0;
constexpr int kLanguagePopup = 1;
constexpr int kOperationPopup = 2;

enum class Pick { Keys, Mouse };

class MenuEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetEvents(&events);
        std::string pattern = (std::filesystem::temp_directory_path() / "menuev-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        dlg = std::make_unique<CZelvo_KRM_P8Dlg>(CZelvo_KRM_P8Dlg::Options{false, (dir / "config.ini").string()});
        ASSERT_TRUE(dlg->Create());
        dlg->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        dlg.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        plat::SetEvents(nullptr);
        std::filesystem::remove_all(dir);
    }

    QMenuBar* Bar() { return dlg->findChild<QMenuBar*>(); }
    // Opens popup `index` of the menu bar with a click on its title.
    QMenu* OpenPopup(int index) {
        QMenuBar* bar = Bar();
        if (!bar || index >= bar->actions().size()) return nullptr;
        QAction* title = bar->actions()[index];
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        QApplication::processEvents();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu == title->menu() ? menu : nullptr;
    }
    static QAction* ItemOf(QMenu* menu, int command) {
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && a->data().toInt() == command) return a;
        return nullptr;
    }
    // Picks `item` of the open `menu`: arrow keys down to it and Enter, or
    // a click on it.
    static void PickItem(QMenu* menu, QAction* item, Pick how) {
        if (how == Pick::Mouse) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            return;
        }
        for (int i = 0; i <= menu->actions().size() && menu->activeAction() != item; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        ASSERT_EQ(menu->activeAction(), item);
        QTest::keyClick(menu, Qt::Key_Return);
    }
    // Opens popup `popup` and picks command `command` in it. The menu must
    // outlive the key or click that ran the command (Qt works on it after
    // the handler returns); it may go once the event loop runs again.
    void RunMenuCommand(int popup, int command, Pick how) {
        QPointer<QMenu> menu = OpenPopup(popup);
        ASSERT_FALSE(menu.isNull()) << "popup " << popup;
        QAction* item = ItemOf(menu, command);
        ASSERT_NE(item, nullptr) << command;
        PickItem(menu, item, how);
        EXPECT_FALSE(menu.isNull()) << "menu freed inside its own event, command " << command;
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // Runs `during` on the first modal window of type T once it is shown
    // (from inside its own loop); the answer turns true when it has run.
    template <class T>
    std::shared_ptr<bool> WhenModal(std::function<void(T&)> during) {
        auto ran = std::make_shared<bool>(false);
        WhenUp<T>(QApplication::activeModalWidget, [ran, during](T& modal) {
            *ran = true;
            during(modal);
        });
        return ran;
    }
    // Runs `during` on the first visible window of type T that `current`
    // gives, polled from inside whatever loop runs.
    template <class T>
    void WhenUp(QWidget* (*current)(), std::function<void(T&)> during) {
        auto* poll = new QTimer(dlg.get());
        QObject::connect(poll, &QTimer::timeout, poll, [current, during, poll] {
            auto* shown = dynamic_cast<T*>(current());
            if (!shown || !shown->isVisible()) return;
            poll->stop();
            poll->deleteLater();
            during(*shown);
        });
        poll->start(10);
    }
    std::string ConfigText() {
        std::ifstream in(dir / "config.ini");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    plat::ManualEventService events;
    std::filesystem::path dir;
    std::unique_ptr<CZelvo_KRM_P8Dlg> dlg;
};

// Every language from the Language menu, picked with the keys and with the
// mouse: the menu that ran the switch is replaced (never freed under Qt's
// feet), and the new menus speak the new language with it checked.
TEST_F(MenuEventsTest, LanguagesPickedInTheLanguageMenuWithKeysAndMouse) {
    const auto menus = dlg->findChildren<QMenu*>().size();  // the bar's three and Qt's own
    for (const Pick how : {Pick::Keys, Pick::Mouse}) {
        for (const int lang : {1, 2, 3, 4, 0}) {
            SCOPED_TRACE(std::to_string(lang) + (how == Pick::Keys ? " keys" : " mouse"));
            RunMenuCommand(kLanguagePopup, kLanguageCommands[static_cast<std::size_t>(lang)], how);
            EXPECT_EQ(dlg->Shell().m_nLanguage, lang);
            EXPECT_EQ(dlg->TabStrip().GetItemText(0), texts::Text(texts::kTabCaptions[0], lang));
            ASSERT_EQ(dlg->findChildren<QMenuBar*>().size(), 1);
            const QList<QAction*> titles = Bar()->actions();
            ASSERT_EQ(titles.size(), 3);
            EXPECT_EQ(titles[kLanguagePopup]->text().toStdString(),
                      texts::Text(texts::kMenuPopupCaptions[kLanguagePopup], lang));
            QAction* item = ItemOf(titles[kLanguagePopup]->menu(), kLanguageCommands[static_cast<std::size_t>(lang)]);
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(item->isChecked());
            // The replaced menus are gone.
            EXPECT_EQ(dlg->findChildren<QMenu*>().size(), menus);
        }
    }
    EXPECT_NE(ConfigText().find("Language=0"), std::string::npos);
}

// The volume-limit dialog opened from the Operation menu and ended from its
// own OK button (mouse) and by Escape: the dialog goes after its loop.
TEST_F(MenuEventsTest, VolumeLimitDialogEndedFromItsOwnButtonAndByEscape) {
    auto ok = WhenModal<CVolLimit>([](CVolLimit& limit) {
        QTest::mouseClick(limit.GetDlgItem(plat::IDOK)->Widget(), Qt::LeftButton);
    });
    RunMenuCommand(kOperationPopup, ID_MENU_VOLUME_LIMIT, Pick::Keys);
    EXPECT_TRUE(*ok);
    EXPECT_NE(ConfigText().find("musicendvol=64"), std::string::npos);

    auto escape = WhenModal<CVolLimit>([](CVolLimit& limit) { QTest::keyClick(&limit, Qt::Key_Escape); });
    RunMenuCommand(kOperationPopup, ID_MENU_VOLUME_LIMIT, Pick::Mouse);
    EXPECT_TRUE(*escape);
    EXPECT_EQ(dynamic_cast<CVolLimit*>(QApplication::activeModalWidget()), nullptr);
}

// File > Import of a file that is no preset (UTF-8 text), picked in the
// file dialog: the wait dialog starts, the message box is ended from its own
// button, and the wait dialog ends and frees itself after its hundred steps.
TEST_F(MenuEventsTest, ImportMessageBoxEndedFromItsButtonAndTheWaitDialogFreesItself) {
    const std::string notPreset = (dir / "utf8.ind").string();
    std::ofstream(notPreset, std::ios::binary) << "\xEF\xBB\xBF[MUSIC_DATA]\r\n";
    auto picked = WhenModal<QFileDialog>([notPreset](QFileDialog& files) {
        ChooseInFileDialog(files, notPreset);
    });
    auto said = WhenModal<QMessageBox>([](QMessageBox& box) {
        ASSERT_FALSE(box.buttons().isEmpty());
        QTest::mouseClick(box.buttons().front(), Qt::LeftButton);
    });
    RunMenuCommand(kFilePopup, ID_FILE_IMPORT, Pick::Keys);
    EXPECT_TRUE(*picked);
    EXPECT_TRUE(*said);

    const auto waits = [] {
        int n = 0;
        for (QWidget* top : QApplication::topLevelWidgets()) n += dynamic_cast<PageWait*>(top) != nullptr;
        return n;
    };
    EXPECT_EQ(waits(), 1);
    // The wait's ten seconds pass the automatic connect, which needs no device here.
    dlg->Shell().HandleMessage(WM_AUTO_CONNECT, [](plat::WParam, plat::LParam) { return plat::LResult{1}; });
    for (int step = 0; step <= kWaitSteps; ++step) events.Advance(kWaitStepMs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(waits(), 0);
}

// A right click on the window's background opens the system menu; About
// picked in it with the keys runs the About box, ended from its OK button.
TEST_F(MenuEventsTest, AboutFromTheContextMenuEndedFromItsButton) {
    const QPoint background(dlg->width() - 3, dlg->height() - 3);
    QWidget* under = dlg->childAt(background);
    ASSERT_TRUE(under == nullptr || under == dlg->ClientArea());

    auto picked = std::make_shared<bool>(false);
    std::shared_ptr<bool> about;  // set once the About box was shown
    WhenUp<QMenu>(QApplication::activePopupWidget, [this, picked, &about](QMenu& menu) {
        QAction* item = nullptr;  // the system menu's one item
        for (QAction* a : menu.actions())
            if (!a->isSeparator()) item = a;
        if (!item) {
            menu.close();
            return;
        }
        *picked = true;
        about = WhenModal<CAboutDlg>([](CAboutDlg& box) {
            QTest::mouseClick(box.GetDlgItem(plat::IDOK)->Widget(), Qt::LeftButton);
        });
        PickItem(&menu, item, Pick::Keys);
        if (::testing::Test::HasFatalFailure()) menu.close();  // fail, rather than wait in the menu
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, background, dlg->mapToGlobal(background));
    QApplication::sendEvent(dlg.get(), &event);
    EXPECT_TRUE(*picked);
    // The command runs once the menu has closed, still inside the click.
    ASSERT_TRUE(about);
    EXPECT_TRUE(*about);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

}  // namespace

// Every dialog and message box of the program belongs to the main window:
// its window is transient for the main window's, so that a window manager
// keeps it above the main window (a wait dialog stacked below it would show
// the user no progress and leave the main window open to edits). The real
// window, connected to the device simulator, runs each command as a user
// does; a watch records every window that shows meanwhile and answers it
// (file dialogs with a file, message boxes with OK, the About box and the
// volume-limit dialog by closing them). The wait dialog runs on a faster
// clock (tests/ui/FastWaitEvents.h).
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AboutDlg.h"
#include "app/PageWait.h"
#include "app/VolLimitDlg.h"
#include "link/UartConnect.h"
#include "platform/PortMap.h"
#include "res/ControlIds.h"
#include "ui/FastWaitEvents.h"
#include "ui/FileDialogAnswer.h"
#include "ui/MainWindowE2E.h"

namespace {

// Watches the windows that show above `main` while it lives: records each
// once, with its kind and whether it is transient for `main`, and answers
// it so that the command goes on.
class WindowWatch {
public:
    struct Seen {
        std::string kind;
        bool ownedByMain;
    };

    WindowWatch(QWidget& main, std::string file) : m_main(main), m_file(std::move(file)) {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Poll(); });
        m_poll.start(5);
    }
    const std::vector<Seen>& Windows() const { return m_seen; }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const Seen& s : m_seen) kinds.push_back(s.kind);
        return kinds;
    }
    // A window of the program other than the main window is shown.
    bool AnyOpen() const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &m_main && w->isVisible() && !IsPopup(*w)) return true;
        return false;
    }

private:
    static bool IsPopup(const QWidget& w) {
        return w.windowType() == Qt::Popup || w.windowType() == Qt::ToolTip;
    }
    static std::string KindOf(QWidget& w) {
        if (dynamic_cast<PageWait*>(&w)) return "wait";
        if (dynamic_cast<UartConnect*>(&w)) return "connect";
        if (dynamic_cast<CAboutDlg*>(&w)) return "about";
        if (dynamic_cast<CVolLimit*>(&w)) return "volume limit";
        if (qobject_cast<QMessageBox*>(&w)) return "message box";
        if (qobject_cast<QFileDialog*>(&w)) return "file dialog";
        return w.metaObject()->className();
    }

    void Poll() {
        // The system menu: pick its one command (About).
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
        const QList<QWidget*> windows = QApplication::topLevelWidgets();
        for (QWidget* w : windows) {
            if (w == &m_main || !w->isVisible() || IsPopup(*w) || !w->windowHandle()) continue;
            if (!Known(*w)) {
                m_known.emplace_back(w);
                m_seen.push_back({KindOf(*w), w->windowHandle()->transientParent() == m_main.windowHandle()});
            }
            Answer(*w);
        }
    }
    bool Known(QWidget& w) const {
        for (const QPointer<QWidget>& k : m_known)
            if (k == &w) return true;
        return false;
    }
    void Answer(QWidget& w) {
        if (auto* box = qobject_cast<QMessageBox*>(&w)) {
            for (QAbstractButton* b : box->buttons())
                if (box->buttonRole(b) == QMessageBox::AcceptRole) b->click();
        } else if (auto* files = qobject_cast<QFileDialog*>(&w)) {
            ChooseInFileDialog(*files, m_file);
        } else if (auto* about = dynamic_cast<CAboutDlg*>(&w)) {
            about->EndDialog(plat::IDOK);
        } else if (auto* limits = dynamic_cast<CVolLimit*>(&w)) {
            limits->EndDialog(plat::IDCANCEL);
        }
    }

    QWidget& m_main;
    std::string m_file;
    QTimer m_poll;
    std::vector<QPointer<QWidget>> m_known;
    std::vector<Seen> m_seen;
};

class DialogOwnerE2E : public MainWindowE2E {
protected:
    void SetUp() override {
        startWindow = false;
        MainWindowE2E::SetUp();
        plat::SetEvents(&fast);
        OpenWindow();
    }

    FastWaitEvents fast{TestEvents()};
};

TEST_F(DialogOwnerE2E, EveryDialogAndMessageBoxIsTransientForTheMainWindow) {
    ASSERT_TRUE(WaitConnected());
    const std::string preset = (std::filesystem::path(configPath).parent_path() / "show.ind").string();
    const auto menu = [this](int id) { return [this, id] { ASSERT_TRUE(Window().TriggerMenuCommand(id)); }; };
    const struct {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> windows;  // in the order they show
    } cases[] = {
        {"export", menu(ID_FILE_EXPORT), {"file dialog", "wait"}},
        {"import", menu(ID_FILE_IMPORT), {"file dialog", "wait"}},
        {"group load", [this] { Click(MainControl(IDC_MAIN_LOAD)); }, {"message box", "wait", "connect"}},
        {"factory reset", menu(ID_MENU_RESET_FACTORY), {"message box", "wait", "connect"}},
        {"connect", menu(ID_MENU_CONNECT), {"connect"}},
        {"volume limit", menu(ID_MENU_VOLUME_LIMIT), {"volume limit"}},
        {"about",
         [this] {
             Window().activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
             Key(&Window(), Qt::Key_Space, Qt::AltModifier);
         },
         {"about"}},
        {"band value out of range",
         [this] {
             auto* gain = Window().PageAt(0)->m_arrEdits[0].get();  // band 1 gain
             TypeAndEnter(gain, QStringLiteral("99"));
         },
         {"message box"}},
        {"connect over a refused port",
         [this] {
             // COM1 is a file for this connect only: no serial device.
             const std::string device = std::getenv(plat::kComPortsEnv);
             ::setenv(plat::kComPortsEnv, configPath.c_str(), 1);
             Window().TriggerMenuCommand(ID_MENU_CONNECT);
             ::setenv(plat::kComPortsEnv, device.c_str(), 1);
         },
         {"connect", "message box"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WindowWatch watch(Window(), preset);
        c.act();
        // The command's windows have shown and closed again (a wait shown
        // without blocking closes after the command has returned).
        EXPECT_TRUE(RunUntil([&] { return watch.Windows().size() >= c.windows.size() && !watch.AnyOpen(); }));
        EXPECT_EQ(watch.Kinds(), c.windows);
        for (const WindowWatch::Seen& s : watch.Windows()) EXPECT_TRUE(s.ownedByMain) << s.kind;
    }
}

}  // namespace

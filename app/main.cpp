// The program: one main window, run until it is closed.
#include <QApplication>
#include <QWidget>

#include "platform/LogRedirect.h"
#include "platform/QtEventService.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Timers and private messages of every window run on this service.
    plat::QtEventService events;
    plat::SetEvents(&events);
    // The trace lines of the serial traffic go to log.txt, fresh at each start.
    plat::RedirectStdoutToLog();

    int result = 0;
    {
        QWidget window;
        window.setWindowTitle(QStringLiteral("QZ7140 karaoke 1.71"));
        window.resize(1280, 726);
        window.show();
        result = app.exec();
    }
    plat::SetEvents(nullptr);  // the windows are gone; nothing may reach the service now
    return result;
}

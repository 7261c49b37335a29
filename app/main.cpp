// The program: the application object runs the main window modally and the
// process ends when it closes.
#include <QApplication>

#include "app/Zelvo_KRM_P8Dlg.h"
#include "platform/FileSizeLimit.h"
#include "platform/QtEventService.h"

namespace {

class CZelvo_KRM_P8App {
public:
    // Runs the main window until it ends; its result is not used. Returns
    // false: there is nothing more to run.
    bool InitInstance() {
        CZelvo_KRM_P8Dlg dlg;
        dlg.DoModal();
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    // A file size limit fails a write rather than killing the program.
    plat::IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    // Timers and private messages of every window run on this service.
    plat::QtEventService events;
    plat::SetEvents(&events);
    {
        CZelvo_KRM_P8App theApp;
        theApp.InitInstance();
    }
    plat::SetEvents(nullptr);  // the windows are gone; nothing may reach the service now
    return 0;
}

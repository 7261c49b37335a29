// The program: one main window, run until it is closed.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("QZ7140 karaoke 1.71"));
    window.resize(1280, 800);
    window.show();
    return app.exec();
}

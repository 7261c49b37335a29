// Answering Qt's file dialog in window tests as a user does: the path is
// typed into the dialog's file-name box and the dialog accepted.
// QFileDialog::selectFile() is not enough: it leaves the box alone once the
// box has the focus, which it may have by the time a test answers, and the
// dialog then never closes.
#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <string>

#include <gtest/gtest.h>

inline void ChooseInFileDialog(QFileDialog& dialog, const std::string& path) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(path));
    static_cast<QDialog&>(dialog).accept();  // QFileDialog::accept, public in QDialog
}

// Answers the file dialog while it is shown, again at the next poll if the
// dialog is still open (a busy machine may still be filling its folder
// view), until this answer goes out of scope.
class FileDialogAnswer {
public:
    explicit FileDialogAnswer(std::string path) : m_path(std::move(path)) {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            ChooseInFileDialog(*dialog, m_path);
            m_answered = true;
        });
        m_poll.start(10);
    }
    bool Answered() const { return m_answered; }

private:
    std::string m_path;
    QTimer m_poll;
    bool m_answered = false;
};

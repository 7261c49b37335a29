// The preset file commands in the real main window: the file dialog they
// open.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QTimer>

#include "ui/MainWindowE2E.h"

namespace {

using PresetWindow = MainWindowE2E;

TEST_F(PresetWindow, SaveDialogAddsTheIndSuffixAndAsksBeforeReplacing) {
    struct Seen {
        QString suffix;
        QStringList filters;
        bool confirmsOverwrite = false;
        bool save = false;
    };
    for (const bool save : {true, false}) {
        Seen seen;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = {dialog->defaultSuffix(), dialog->nameFilters(),
                    !dialog->testOption(QFileDialog::DontConfirmOverwrite),
                    dialog->acceptMode() == QFileDialog::AcceptSave};
            dialog->reject();
        });
        EXPECT_EQ(Window().AskPresetFile(save), std::nullopt);
        EXPECT_EQ(seen.suffix, QStringLiteral("ind"));
        EXPECT_EQ(seen.filters, QStringList{QStringLiteral("IND Files (*.ind)")});
        EXPECT_TRUE(seen.confirmsOverwrite);
        EXPECT_EQ(seen.save, save);
    }
    // The seam answers instead of the dialog.
    Window().SetPresetFileHook([](bool save) { return std::optional<std::string>(save ? "out.ind" : "in.ind"); });
    EXPECT_EQ(Window().AskPresetFile(true), "out.ind");
    EXPECT_EQ(Window().AskPresetFile(false), "in.ind");
}

}  // namespace

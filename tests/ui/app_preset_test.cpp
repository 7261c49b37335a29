// The preset file commands in the real main window: the file dialog they
// open, and an import end to end: the window offscreen imports a show while
// the device simulator runs on a pseudo-terminal; the device receives every
// frame of the send-all in its fixed order, keeps the values, and a later
// read-back shows the show on every page. The wait dialog runs its hundred
// steps on a faster clock (tests/ui/FastWaitEvents.h).
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <algorithm>

#include "core/NonDefaultShow.h"
#include "link/Connection.h"
#include "link/DeviceFrame.h"
#include "link/PageSetUp.h"
#include "platform/MessageBox.h"
#include "ui/FastWaitEvents.h"
#include "ui/FileDialogAnswer.h"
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
}

TEST_F(PresetWindow, FileDialogAnswersTheChosenFile) {
    const std::string path = (std::filesystem::path(configPath).parent_path() / "chosen.ind").string();
    // Saved as a new file (no question), then opened.
    for (const bool save : {true, false}) {
        if (!save) std::ofstream(path) << "\n";
        FileDialogAnswer answer(path);
        EXPECT_EQ(Window().AskPresetFile(save), path) << (save ? "save" : "open");
        EXPECT_TRUE(answer.Answered());
    }
}

std::string Hex(const sim::Frame& f) {
    std::string line = "frame";
    char hex[4];
    for (const std::uint8_t b : f) {
        std::snprintf(hex, sizeof hex, " %02x", b);
        line += hex;
    }
    return line;
}

// The order of a frame list: kind, command, channel and, for band frames,
// the band or slot, of every "frame" line.
std::vector<std::string> Order(const std::vector<std::string>& lines) {
    std::vector<std::string> keys;
    for (const std::string& l : lines) {
        if (l.rfind("frame", 0) != 0) continue;
        // "frame a5 LL KK CC HH b5 b6 b7": kind, command and channel; the band
        // (byte 7) of an EQ band frame, slot and set (bytes 6, 7) of an effect one.
        // A system frame has no channel byte.
        const std::string command = l.substr(15, 2);
        keys.push_back(l.substr(12, 2) == "f9"   ? l.substr(12, 5)
                       : command == "0a"         ? l.substr(12, 8) + l.substr(26, 3)
                       : command == "05"         ? l.substr(12, 8) + l.substr(23, 6)
                                                 : l.substr(12, 8));
    }
    return keys;
}

// The "frame" lines as the device gets them from the queue when they are
// all queued before the first leaves (the send-all's timers run on a fast
// clock): the program's own queue run over them, without its polls. A
// repeat with no system frame between (the music page's routing frames,
// queued four times in a row) is sent once; one after an automatic poll is
// sent again.
std::vector<std::string> AsQueued(const std::vector<std::string>& lines) {
    const int count = g_nCmdSincePoll.load();
    std::vector<std::string> queued;
    {
        PageSetUp queue;  // never started: it only holds
        for (const std::string& l : lines) {
            if (l.rfind("frame", 0) != 0) continue;
            sim::Frame frame;
            for (std::size_t i = 6; i + 2 <= l.size(); i += 3)
                frame.push_back(static_cast<std::uint8_t>(std::stoi(l.substr(i, 2), nullptr, 16)));
            queue.AddCmd(std::span<const BYTE>(frame));
        }
        for (const std::vector<BYTE>& f : queue.QueuedFrames())
            if (!std::ranges::equal(f, SYS_POLL_FRAME)) queued.push_back(Hex(f));
    }
    g_nCmdSincePoll = count;  // the window's queue counts on
    return queued;
}

// A band frame's enable flag (byte 6) and checksum masked: the flag of a
// slot is not part of a show, and the shell fixture starts the input pages'
// hidden slots with another flag than the window.
std::vector<std::string> MaskEnabled(std::vector<std::string> lines) {
    for (std::string& l : lines)
        if (l.size() > 29 && l.substr(15, 2) == "0a") {
            l.replace(24, 2, "..");
            l.replace(l.size() - 2, 2, "..");
        }
    return lines;
}

// Without the band frames of the input pages' hidden bands (music 8..10,
// mic and mic2 13..15), which a read-back does not give back.
std::vector<std::string> WithoutHiddenBands(std::vector<std::string> lines) {
    std::erase_if(lines, [](const std::string& l) {
        if (l.size() < 29 || l.substr(15, 2) != "0a") return false;
        const int channel = std::stoi(l.substr(18, 2), nullptr, 16);
        const int band = std::stoi(l.substr(27, 2), nullptr, 16);
        return (channel == CH_MUSIC && band >= 8 && band <= 10) ||
               ((channel == CH_MIC1 || channel == CH_MIC2) && band >= 13 && band <= 15);
    });
    return lines;
}

class PresetE2E : public MainWindowE2E {
protected:
    void SetUp() override {
        startWindow = false;
        MainWindowE2E::SetUp();
        show = preset_show::ExportNonDefault();
        plat::SetEvents(&fast);
        path = (std::filesystem::path(configPath).parent_path() / "show.ind").string();
        std::ofstream(path, std::ios::binary) << show.bytes;
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& box) {
            boxes.push_back(box.text);
            return plat::IDOK;
        });
        OpenWindow();
    }
    void TearDown() override {
        RunUntil([] { return !WaitShown(); }, std::chrono::seconds(10));
        MainWindowE2E::TearDown();
        plat::SetMessageBoxHook({});
    }
    static bool WaitShown() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<PageWait*>(w) && w->isVisible()) return true;
        return false;
    }
    // The frames of the send-all the device received: the device's frames
    // without the status polls the queue adds, the keep-alive's requests and
    // the test's own markers (Flush).
    std::vector<std::string> SendAllReceived() const {
        std::vector<std::string> lines;
        for (const sim::Frame& f : device.Received()) {
            const bool poll = f.size() > FRAME_OFS_CMD && f[FRAME_OFS_KIND] == FRAME_SYS &&
                              (f[FRAME_OFS_CMD] == SYS_POLL || f[FRAME_OFS_CMD] == SYS_USAGE);
            if (!poll && !IsQueueMarker(f)) lines.push_back(Hex(f));
        }
        return lines;
    }

    FastWaitEvents fast{TestEvents()};
    preset_show::NonDefault show;
    std::string path;
    std::vector<std::string> boxes;
};

TEST_F(PresetE2E, ImportSendsEverySettingInOrderAndAReadBackShowsTheShow) {
    ASSERT_TRUE(WaitConnected());
    FileDialogAnswer answer(path);
    // Repeats after a poll are sent again: the second mic page's frame of
    // the one feedback suppressor, and the reverb filter slots' EQ frames,
    // which repeat the reverb high- and low-pass frames.
    const std::vector<std::string> expected = AsQueued(show.sendAll);
    ASSERT_TRUE(Flush());  // nothing of the connect is still on its way
    device.ClearReceived();
    ASSERT_TRUE(Window().TriggerMenuCommand(ID_FILE_IMPORT));
    EXPECT_EQ(fast.WaitsStarted(), 1);
    ASSERT_TRUE(RunUntil([&] { return SendAllReceived().size() >= expected.size(); }));
    ASSERT_TRUE(Flush());  // and nothing more of the send-all
    const std::vector<std::string> received = SendAllReceived();
    EXPECT_EQ(MaskEnabled(received), MaskEnabled(expected));
    EXPECT_TRUE(boxes.empty());

    // The order is the recorded one of the send-all.
    const auto golden = std::filesystem::path(KARAOKE_TESTS_DIR) / "core" / "golden" / "preset_sendall.txt";
    std::ifstream in(golden);
    ASSERT_TRUE(in) << golden;
    std::vector<std::string> goldenLines;
    for (std::string l; std::getline(in, l);) goldenLines.push_back(l);
    const auto order = Order(AsQueued(goldenLines));
    ASSERT_GE(received.size(), order.size());
    EXPECT_EQ(Order(std::vector<std::string>(received.begin(), received.begin() + order.size())), order);

    // A new window reads the device back: every page holds the show's
    // values, so a send-all from it sends the same frames again.
    window.reset();
    OpenWindow();
    ASSERT_TRUE(WaitConnected());
    ASSERT_TRUE(Flush());
    device.ClearReceived();
    Shell().Presets().SendAllParameters();
    ASSERT_TRUE(RunUntil([&] { return SendAllReceived().size() >= expected.size(); }));
    ASSERT_TRUE(Flush());
    EXPECT_EQ(WithoutHiddenBands(MaskEnabled(SendAllReceived())), WithoutHiddenBands(MaskEnabled(expected)));
}

}  // namespace

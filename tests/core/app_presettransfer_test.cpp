// The preset commands of the main window's core over the shell fixture:
// export through the save dialog, import through the open dialog, the
// all-or-nothing check and the send-all's timers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "app/MasterVolumeTables.h"
#include "app/PresetTransfer.h"
#include "app/SendAll.h"
#include "core/FakeShell.h"
#include "core/FifoWait.h"
#include "link/TraceOut.h"
#include "platform/AtomicFile.h"
#include "res/ControlIds.h"

namespace {

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string, so a
// missing export shows up as a byte mismatch in the check below.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test starts the shell, runs its clock 5000 ms so the start-up timers have fired, and
// empties the frame queue, so any frame or armed timer seen later comes from the command under
// test.
class PresetTransferTest : public ::testing::Test {
protected:
    PresetTransferTest() {
        f.Start();
        f.Advance(5000);  // start-up timers out of the way
        f.queue.Clear();
    }
    // Puts a file name in the folder of the settings file: "/tmp/x/app.ini" with "show.ind" gives
    // "/tmp/x/show.ind"; with no slash, rfind gives npos, npos + 1 wraps to 0, and the bare name
    // comes back.
    std::string Path(const char* name) const { return f.configPath.substr(0, f.configPath.rfind('/') + 1) + name; }
    void SetVolumes(std::array<int, 5> v) {
        // The five preset volume sliders are set in the order of PresetVolumeSliderIds, so v[4]
        // lands on the fifth.
        for (std::size_t i = 0; i < v.size(); ++i) f.controls.SetSliderPos(PresetVolumeSliderIds[i], v[i]);
    }
    FakeShell f;
};

TEST_F(PresetTransferTest, ExportWritesTheFrameThenWaits) {
    SetVolumes({10, 11, 12, 13, 14});
    const std::string path = Path("show.ind");
    // A longer file of that name is replaced whole, not overwritten at its start.
    ASSERT_TRUE(plat::WriteFileAtomically(path, std::string(200000, 'x')).ok);
    f.view.presetFile = path;
    ASSERT_TRUE(f.shell.OnCommand(ID_FILE_EXPORT));
    // One file dialog is asked for, with the flag true, and one wait runs; no message box means
    // the write went through.
    EXPECT_EQ(f.view.fileAsks, std::vector<bool>{true});
    EXPECT_EQ(f.view.waits, 1);
    EXPECT_TRUE(f.view.boxes.empty());
    // The file must equal the export text as UTF-16LE byte for byte, which also proves the
    // 200000-byte filler left no tail behind.
    const std::string bytes = FileBytes(path);
    EXPECT_EQ(bytes, EncodeUtf16Le(f.shell.Presets().BuildExportText()));
    // '[' and 'T' each followed by a zero byte show little-endian UTF-16 starting right at the
    // first character.
    EXPECT_EQ(bytes.substr(0, 4), std::string("[\0T\0", 4));  // no byte-order mark
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
    std::vector<std::string> lines;
    ASSERT_EQ(ReadTextLines(path, lines), ReadStatus::Ok);
    EXPECT_EQ(lines.at(0), "[TOTAL_VOLUME_DATA]");
    EXPECT_EQ(lines.at(5), "14,0,///DIR_VOLUME ");
    // Export only writes the file; it queues no frame for the device.
    EXPECT_TRUE(f.queue.frames.empty());
}

TEST_F(PresetTransferTest, ExportFailureSaysSoInTheLanguage) {
    // A folder that is not there, an existing preset that is write
    // protected, and a FIFO of that name (both kept as they are).
    const std::string locked = Path("locked.ind");
    ASSERT_TRUE(plat::WriteFileAtomically(locked, "old preset").ok);
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    const std::string fifo = Path("fifo.ind");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Languages 1 and 3 both give the English text and language 0 the other one; three targets
    // times three languages make nine runs.
    struct Case { int lang; const char* text; };
    // The box says only that it failed; the trace says why.
    struct Target { std::string path; std::string why; };
    const Target targets[] = {
        {"/nonexistent/dir/show.ind",
         "cannot write /nonexistent/dir/show.ind: cannot create a temporary file in /nonexistent/dir: No such "
         "file or directory"},
        {locked, "cannot write " + locked + ": Permission denied"},
        {fifo, "cannot write " + fifo + ": a FIFO, not a regular file"},
    };
    int runs = 0;
    for (const Target& target : targets) {
        for (const Case c : {Case{0, "文件保存失败"}, Case{1, "Save File Fail"}, Case{3, "Save File Fail"}}) {
            f.view.boxes.clear();
            f.shell.m_nLanguage = c.lang;
            f.view.presetFile = target.path;
            // The capture lives for one run only, so each check sees just the single reason line
            // of that export.
            ScopedTraceCapture trace;
            f.shell.OnCommand(ID_FILE_EXPORT);
            ++runs;
            ASSERT_EQ(f.view.boxes.size(), 1u) << target.path;
            EXPECT_EQ(f.view.boxes[0].text, c.text) << target.path;
            EXPECT_EQ(trace.Lines(), std::vector<std::string>{target.why + "\n"});
        }
    }
    // After all nine attempts the write-protected preset keeps its old bytes and the FIFO is still
    // a FIFO.
    EXPECT_EQ(FileBytes(locked), "old preset");
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(f.view.waits, runs);  // the wait runs after a failure too
}

TEST_F(PresetTransferTest, ImportOfWhatHoldsNoPresetLineSaysSoWithoutBlocking) {
    SetVolumes({10, 11, 12, 13, 14});
    const std::string path = Path("odd.ind");
    struct Case {
        const char* name;
        // A plain function pointer, which the capture-free lambdas below convert to; an ASSERT
        // inside one returns from that lambda only, not from the test.
        void (*make)(const std::string& path);
        const char* box;
    };
    const Case cases[] = {
        {"empty file", [](const std::string& p) { ASSERT_TRUE(plat::WriteFileAtomically(p, "").ok); },
         "不是预设文件，未导入任何参数。"},
        {"one byte", [](const std::string& p) { ASSERT_TRUE(plat::WriteFileAtomically(p, "[").ok); },
         "不是预设文件，未导入任何参数。"},
        {"NUL first",
         [](const std::string& p) {
             ASSERT_TRUE(plat::WriteFileAtomically(p, std::string(2, '\0') + EncodeUtf16Le("[TOTAL_VOLUME_DATA]\n")).ok);
         },
         "不是预设文件，未导入任何参数。"},
        {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "无法读取文件。"},
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "无法读取文件。"},
    };
    for (const Case& c : cases) {
        // Clears what the previous case made, whether a file, a FIFO or a folder, since mkfifo and
        // create_directory need the name free.
        std::filesystem::remove_all(path);
        c.make(path);
        f.view.boxes.clear();
        f.view.presetFile = path;
        // Opening a FIFO for reading waits for a writer, so this helper checks that the import
        // returns rather than hangs on that case.
        ASSERT_TRUE(FinishesWithoutBlockingOn(path, [&] { f.shell.OnCommand(ID_FILE_IMPORT); })) << c.name;
        ASSERT_EQ(f.view.boxes.size(), 1u) << c.name;
        EXPECT_EQ(f.view.boxes[0].text, c.box) << c.name;
        // Every case leaves the sliders, the first master-volume timer and the frame queue as they
        // were.
        EXPECT_EQ(ReadPresetVolumes(f.controls), (std::array<int, 5>{10, 11, 12, 13, 14})) << c.name;
        EXPECT_FALSE(f.shell.IsTimerArmed(MasterVolumeTimerId(0))) << c.name;
        EXPECT_TRUE(f.queue.frames.empty()) << c.name;
    }
}

TEST_F(PresetTransferTest, CancelledDialogsDoNothing) {
    // No file from the dialog stands for a cancel; neither command then starts or runs a wait.
    f.view.presetFile.reset();
    f.shell.OnCommand(ID_FILE_IMPORT);
    f.shell.OnCommand(ID_FILE_EXPORT);
    EXPECT_EQ(f.view.startedWaits + f.view.waits, 0);
    EXPECT_TRUE(f.queue.frames.empty());
}

TEST_F(PresetTransferTest, ImportAppliesVolumesAndArmsTheTimers) {
    SetVolumes({10, 11, 12, 13, 14});
    const std::string path = Path("in.ind");
    const std::array<int, 5> v = {20, 21, 22, 70, 24};
    // Seven empty extra sections go into the built text along with the volumes.
    std::vector<std::string> sections(7);
    // CR LF line ends, as a text editor saves them: read like any other.
    std::string text = BuildPresetText(v, sections);
    std::string crlf;
    // Every LF becomes CR LF before encoding.
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    ASSERT_TRUE(plat::WriteFileAtomically(path, EncodeUtf16Le(crlf)).ok);
    f.view.presetFile = path;
    f.shell.OnCommand(ID_FILE_IMPORT);
    // Import starts one wait rather than running one, and a good file shows no box.
    EXPECT_EQ(f.view.startedWaits, 1);
    EXPECT_TRUE(f.view.boxes.empty());
    // The fourth volume, 70, arrives as 64 on its slider and on the effect level label.
    EXPECT_EQ(ReadPresetVolumes(f.controls), (std::array<int, 5>{20, 21, 22, 64, 24}));
    EXPECT_EQ(f.controls.controls.at(IDC_MAIN_EFFECT_LEVEL_VALUE), "64");
    // All five master-volume timers, the main-out timer and page 6's music-left route timer are
    // armed to send the imported values.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(f.shell.IsTimerArmed(MasterVolumeTimerId(i))) << i;
    EXPECT_TRUE(f.shell.IsTimerArmed(WM_MAINOUT_VOLUME_CHANGED));
    EXPECT_TRUE(f.shell.IsTimerArmed(PageTimerId(6, WM_ROUTE_MUSIC_LEFT_CHANGED)));
}

TEST_F(PresetTransferTest, CutShortOrForeignFilesChangeNothingAndSendNothing) {
    SetVolumes({10, 11, 12, 13, 14});
    // A header with no volume lines, or volume lines cut short, gives the improper-parameter box;
    // text with no preset header gives the not-a-preset box.
    struct Case { const char* name; std::string text; const char* box; };
    const std::vector<Case> cases = {
        {"only the volume header", "[TOTAL_VOLUME_DATA]\n", "遇到不适当的参数。"},
        {"volume lines cut short", "[TOTAL_VOLUME_DATA]\n1,0,\n2,0,\n", "遇到不适当的参数。"},
        {"no preset at all", "hello\nworld\n", "不是预设文件，未导入任何参数。"},
    };
    for (const Case& c : cases) {
        f.view.boxes.clear();
        const std::string path = Path("bad.ind");
        ASSERT_TRUE(plat::WriteFileAtomically(path, EncodeUtf16Le(c.text)).ok);
        f.view.presetFile = path;
        f.shell.OnCommand(ID_FILE_IMPORT);
        ASSERT_EQ(f.view.boxes.size(), 1u) << c.name;
        EXPECT_EQ(f.view.boxes[0].text, c.box) << c.name;
        // Nothing is applied in part: the sliders keep 10 to 14, no timer is armed and no frame is
        // queued.
        EXPECT_EQ(ReadPresetVolumes(f.controls), (std::array<int, 5>{10, 11, 12, 13, 14})) << c.name;
        EXPECT_FALSE(f.shell.IsTimerArmed(MasterVolumeTimerId(0))) << c.name;
        EXPECT_FALSE(f.shell.IsTimerArmed(PageTimerId(6, WM_ROUTE_MUSIC_LEFT_CHANGED))) << c.name;
        EXPECT_TRUE(f.queue.frames.empty()) << c.name;
    }
}

}  // namespace

// The whole preset file reader: the file's bytes through ReadTextLines, the
// all-or-nothing check and the import on the shell fixture (every page's
// real logic, the master sliders, the send-all).
//
// Input: byte 0 bit 0 = the rest are the file's bytes as they are (1) or a
// text whose UTF-8 is written as the program writes a file (0); bits 1..3 =
// the selected tab (mod 7).
//
// Checked:
//   * reading: a refused file gives no lines; the lines are non-empty UTF-8
//     without line feeds or a closing carriage return, and written out again
//     they read back as the same lines;
//   * the import answers what the check answers without it; a file that the
//     check refuses changes nothing at all and queues nothing;
//   * a file that is taken leaves every band value and master slider within
//     the writer's ranges and every volume label showing its slider, queues
//     only whole frames with their checksums, and its export imported into a
//     fresh shell exports the same text again.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "ShellFuzz.h"
#include "app/PresetFile.h"
#include "app/PresetTransfer.h"
#include "app/StartConfig.h"

namespace {

bool IsUtf8(const std::string& s) {
    // What EncodeUtf16Le keeps unchanged is UTF-8: it maps anything else to
    // U+FFFD, which reads back as other bytes.
    // (After a first character, so that a leading U+FEFF is no byte-order mark.)
    std::vector<std::string> back;
    const std::string bytes = EncodeUtf16Le("x" + s);
    return ReadTextLines(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                         back) == ReadStatus::Ok &&
           back.size() == 1 && back[0] == "x" + s;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + '\n';
    return text;
}

std::vector<std::string> Read(const std::string& bytes) {
    std::vector<std::string> lines;
    ReadTextLines(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), lines);
    return lines;
}

void CheckLines(const std::vector<std::string>& lines) {
    for (const std::string& l : lines) {
        FUZZ_CHECK(!l.empty() && l.find('\n') == std::string::npos && l.back() != '\r',
                   "lines are non-empty, without line feeds or a closing carriage return");
        FUZZ_CHECK(l.find('\0') == std::string::npos, "the text ends at the first NUL");
        FUZZ_CHECK(IsUtf8(l), "lines are UTF-8");
    }
    // A byte-order mark at the start of the first line is dropped when read.
    const bool bom = !lines.empty() && lines[0].starts_with("\xEF\xBB\xBF");
    FUZZ_CHECK(bom || Read(EncodeUtf16Le(Joined(lines))) == lines, "written lines read back as themselves");
}

void CheckFrames(const FakeShell& f) {
    for (const std::vector<BYTE>& fr : f.queue.frames) {
        FUZZ_CHECK(fr.size() >= 5 && fr.size() <= FRAME_RECV_MAX_LEN && fr[0] == FRAME_HEAD &&
                       fr[1] == fr.size(),
                   "a queued frame is whole");
        FUZZ_CHECK(CalcCheckSum(fr.data()) == fr.back(), "a queued frame has its checksum");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool raw = (data[0] & 1) != 0;
    const int tab = (data[0] >> 1) % kPageCount;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string bytes = raw ? rest : EncodeUtf16Le(rest);

    std::vector<std::string> lines = {"stale"};
    const ReadStatus status =
        ReadTextLines(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), lines);
    if (status != ReadStatus::Ok) {
        FUZZ_CHECK(lines.empty(), "a refused file gives no lines");
        return 0;
    }
    CheckLines(lines);
    if (lines.empty()) return 0;

    fuzz::ResetProcessValues();
    FakeShell f;
    f.Start();
    f.SelectTab(tab);
    f.queue.Clear();
    std::vector<BandModel> start;
    std::array<PageLogic*, kPageCount> logics{};
    for (int t = 0; t < kPageCount; ++t) {
        start.push_back(f.Page(t).bands);
        logics[static_cast<std::size_t>(t)] = f.Page(t).logic.get();
    }
    const std::string before = fuzz::ShellState(f);
    const PresetCheck expected = CheckPresetLines(lines, logics);
    fuzz::CheckSame(fuzz::ShellState(f), before, "the check changes nothing");

    const PresetCheck check = f.shell.Presets().ImportLines(lines);
    FUZZ_CHECK(check == expected, "the import answers what the check answers");
    if (check != PresetCheck::Ok) {
        fuzz::CheckSame(fuzz::ShellState(f), before, "a refused file changes nothing");
        FUZZ_CHECK(f.queue.frames.empty(), "a refused file queues nothing");
        return 0;
    }

    for (int t = 0; t < kPageCount; ++t) {
        fuzz::CheckBands(f.Page(t).bands, start[static_cast<std::size_t>(t)], fuzz::kWriterBounds);
        fuzz::CheckSlidersInRange(f.Page(t).host);
    }
    fuzz::CheckSlidersInRange(f.controls);
    for (std::size_t i = 0; i < PresetVolumeSliderIds.size(); ++i) {
        const int pos = f.controls.SliderPos(PresetVolumeSliderIds[i]).value_or(-1);
        FUZZ_CHECK(pos >= 0 && pos <= kVolLimitMax, "a master slider stays 0..64");
        FUZZ_CHECK(f.controls.ControlText(PresetVolumeLabelIds[i]) == std::to_string(pos),
                   "a volume label shows its slider");
    }
    f.Advance(1000);  // the send-all's timers
    CheckFrames(f);

    const std::string exported = f.shell.Presets().BuildExportText();
    const std::vector<std::string> exportedLines = Read(EncodeUtf16Le(exported));
    fuzz::ResetProcessValues();
    g_nDelayFlag = 0;
    FakeShell again;
    again.Start();
    FUZZ_CHECK(again.shell.Presets().ImportLines(exportedLines) == PresetCheck::Ok, "an export imports");
    fuzz::CheckSame(again.shell.Presets().BuildExportText(), exported, "an export reads back as itself");
    return 0;
}

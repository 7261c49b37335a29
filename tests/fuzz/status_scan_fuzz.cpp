// The keep-alive's scan of the raw byte view for status and usage reports,
// over any views in a row on the real Music page.
//
// Input: byte 0 = the Music page's input at start (mod 10) and whether one
// differing report was already counted (bit 7); then views, each two length
// bytes (high byte first, taken mod 1024) and that many bytes (fewer at the
// input's end). Each
// view lies on the heap in a buffer of exactly its size, so a read outside it
// is caught.
//
// Checked per view against the rules written out here: the answer is 1 exactly
// when a checksum-right status report lies wholly within the first 400 bytes
// before the scan stops; the Music input changes only at the second differing
// report, only to an input 0..9 of a report in the view, and the radio of the
// input shown is the one checked; the usage statics show "<n>%" with n
// 0..100 of a report in the view, or stay as they were.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "ShellFuzz.h"
#include "link/Uart.h"
#include "pages/MusicLogic.h"
#include "res/ControlIds.h"

namespace {

constexpr std::size_t kMaxReportLength = 50;  // longer lengths are no report

struct Expected {
    int alive = 0;
    std::optional<int> differing;  // input of the report that ended the scan
    std::vector<std::string> dsp, memory;  // texts a usage report may show
};

// The scan rules over `raw` with the Music page on `current`.
Expected Model(std::span<const BYTE> raw, int current) {
    Expected e;
    const std::size_t size = std::min(raw.size(), kRawViewBytes);
    for (std::size_t p = 0; p < size; ++p) {
        if (raw[p] != FRAME_HEAD) continue;
        if (size - p < 2 || raw[p + 1] > size - p) break;
        const std::size_t len = raw[p + 1];
        if (len < 4 || len > kMaxReportLength || raw[p + 2] != FRAME_SYS_ACK) continue;
        unsigned sum = 0;
        for (std::size_t k = 1; k + 1 < len; ++k) sum += raw[p + k];
        if ((sum & 0xFF) != raw[p + len - 1]) continue;
        if (raw[p + 3] == SYS_MUSIC_INPUT && len >= LEN_SYS_MUSIC_INPUT) {
            e.alive = 1;
            const int input = raw[p + 4];
            if (input <= 9 && input != current) {
                e.differing = input;
                break;
            }
        } else if (raw[p + 3] == SYS_USAGE && len >= 8) {
            e.dsp.push_back(std::to_string(std::min<int>(raw[p + 4], 100)) + "%");
            e.memory.push_back(std::to_string(std::min<int>(raw[p + 6], 100)) + "%");
        }
    }
    return e;
}

bool Contains(const std::vector<std::string>& texts, const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t start = data[0];
    std::span<const BYTE> rest(data + 1, size - 1);
    // One shell for the whole run: the scan changes nothing but what is set
    // here before every input.
    static FakeShell& f = [] () -> FakeShell& {
        fuzz::ResetProcessValues();
        static FakeShell shell;
        shell.Start();
        return shell;
    }();
    auto& music = *f.shell.Pages().LogicAs<MusicLogic>(0);
    music.SetMusicInput(start % 10);
    music.m_nMusicInput = start % 10;
    f.shell.Link().m_nInputReportCount = start >> 7;
    FakeLabelPage& radios = f.Page(0).host;
    const std::string noUsage = "(none)";
    f.controls.controls[IDC_MAIN_DSP_USAGE] = noUsage;
    f.controls.controls[IDC_MAIN_MEMORY_USAGE] = noUsage;

    while (rest.size() >= 2) {
        const std::size_t want = ((std::size_t(rest[0]) << 8) | rest[1]) % 1024;
        const std::size_t n = std::min(want, rest.size() - 2);
        const std::vector<BYTE> bytes(rest.begin() + 2, rest.begin() + 2 + static_cast<std::ptrdiff_t>(n));
        rest = rest.subspan(2 + n);
        // Exactly the view's bytes on the heap.
        const std::unique_ptr<BYTE[]> heap(new BYTE[bytes.size() + (bytes.empty() ? 1 : 0)]);
        std::copy(bytes.begin(), bytes.end(), heap.get());
        const std::span<const BYTE> view(heap.get(), bytes.size());

        const int before = music.m_nMusicInput;
        const int countBefore = f.shell.Link().m_nInputReportCount;
        const std::string dspBefore = f.controls.controls[IDC_MAIN_DSP_USAGE];
        const std::string memBefore = f.controls.controls[IDC_MAIN_MEMORY_USAGE];
        const Expected e = Model(view, before);

        const int alive = f.shell.Link().ParseStatusFrames(view);
        FUZZ_CHECK(alive == e.alive, "alive exactly when a status report lies inside the view");

        const int after = music.m_nMusicInput;
        FUZZ_CHECK(after >= 0 && after <= 9, "the music input stays 0..9");
        if (!e.differing) {
            FUZZ_CHECK(after == before && f.shell.Link().m_nInputReportCount == countBefore,
                       "no differing report: input and count stay");
        } else if (countBefore == 0) {
            FUZZ_CHECK(after == before && f.shell.Link().m_nInputReportCount == 1, "the first differing report is counted");
        } else {
            FUZZ_CHECK(after == *e.differing && f.shell.Link().m_nInputReportCount == 0,
                       "the second differing report switches the input");
        }
        for (int input = 0; input <= 9; ++input)
            FUZZ_CHECK(radios.IsChecked(MusicInputRadioId(input)).value_or(false) == (input == after),
                       "the input's radio alone is checked");

        const std::string dsp = f.controls.controls[IDC_MAIN_DSP_USAGE];
        const std::string mem = f.controls.controls[IDC_MAIN_MEMORY_USAGE];
        FUZZ_CHECK(dsp == dspBefore || Contains(e.dsp, dsp), "DSP usage from a report of the view");
        FUZZ_CHECK(mem == memBefore || Contains(e.memory, mem), "memory usage from a report of the view");
        FUZZ_CHECK(e.dsp.empty() || dsp == e.dsp.back(), "the last usage report is shown");
        FUZZ_CHECK(e.memory.empty() || mem == e.memory.back(), "the last usage report is shown");
    }
    return 0;
}

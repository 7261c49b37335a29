// The reader's text mode: reads of any bytes and sizes handed to
// Uart::ProcessReceived (no port and no reader thread needed), into a trace
// window of a small text limit.
//
// After every read of n bytes:
//   * the first min(n, 400) bytes of the raw view are the read's bytes and
//     every other byte of the view is what it was;
//   * m_bRecv is 1 and no frame is signalled;
//   * the trace window got "999999999999" (reads of 1000 bytes or more) and
//     then the read's bytes up to the first zero as UTF-8 text, one
//     character per byte, ASCII and Latin-1 letters as themselves; each of
//     the two appends is taken whole or dropped whole at the text limit;
//   * the one trace line is "[recv]len = n, hex=0, krm=0".
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "link/TraceLog.h"
#include "link/TraceOut.h"
#include "link/Uart.h"

namespace {

// Code points of well-formed UTF-8 (shortest forms, no surrogates), or
// false for anything else.
bool DecodeUtf8(const std::string& s, std::vector<char32_t>& out) {
    constexpr char32_t kMinOf[4] = {0, 0x80, 0x800, 0x10000};
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        char32_t c = b;
        if ((b & 0xE0) == 0xC0) {
            extra = 1, c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, c = b & 0x07;
        } else if (b >= 0x80) {
            return false;
        }
        if (s.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            c = (c << 6) | (t & 0x3F);
        }
        if (c < kMinOf[extra] || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) return false;
        out.push_back(c);
        i += extra + 1;
    }
    return true;
}

void CheckAnsiText(const std::string& text, const std::vector<BYTE>& bytes) {
    std::vector<char32_t> chars;
    FUZZ_CHECK(DecodeUtf8(text, chars), "trace text is well-formed UTF-8");
    FUZZ_CHECK(chars.size() == bytes.size(), "one character per byte");
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const BYTE b = bytes[i];
        if (b < 0x80 || b >= 0xA0)
            FUZZ_CHECK(chars[i] == b, "ASCII and Latin-1 bytes are themselves");
        else
            FUZZ_CHECK(chars[i] >= 0x80 && (chars[i] < 0xA0 || chars[i] > 0xFF),
                       "0x80..0x9F map to their code page characters");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::size_t limit = in.ConsumeIntegralInRange<std::size_t>(0, 4096);
    TraceLog log(limit);
    Uart uart;
    uart.m_pLog = &log;
    std::array<BYTE, kRawViewBytes> view{};  // what the raw view must hold
    std::string text;                        // what the trace window must hold
    std::uint64_t dropped = 0;

    while (in.remaining_bytes() > 0) {
        const std::size_t n = in.ConsumeIntegralInRange<std::size_t>(1, kReadChunk + 76);
        const std::vector<BYTE> read = in.ConsumeBytes<BYTE>(n);
        if (read.empty()) break;
        uart.m_bRecv = 0;
        std::vector<std::string> lines;
        {
            ScopedTraceCapture capture;
            uart.ProcessReceived(read);
            lines = capture.Lines();
        }
        FUZZ_CHECK(lines.size() == 1 &&
                       lines[0] == "[recv]len = " + std::to_string(read.size()) + ", hex=0, krm=0\n",
                   "one receive trace line");
        FUZZ_CHECK(uart.m_bRecv == 1, "a read sets m_bRecv");
        FUZZ_CHECK(uart.m_bFrameReady == 0, "text mode hands over no frame");

        std::copy_n(read.begin(), std::min(read.size(), kRawViewBytes), view.begin());
        FUZZ_CHECK(uart.RawView() == view, "raw view: this read's bytes, then earlier bytes");

        const std::vector<BYTE> shown(read.begin(), std::find(read.begin(), read.end(), BYTE{0}));
        CheckAnsiText(AnsiToUtf8(shown), shown);
        for (const std::string& piece : {read.size() >= kLongReadMarker ? std::string("999999999999")
                                                                        : std::string(),
                                         AnsiToUtf8(shown)}) {
            if (piece.empty()) continue;
            if (text.size() + piece.size() <= limit)
                text += piece;
            else
                ++dropped;
        }
        FUZZ_CHECK(log.Text() == text, "trace text: every append whole or not at all, in order");
        FUZZ_CHECK(log.Dropped() == dropped, "appends past the limit are counted");
    }
    return 0;
}

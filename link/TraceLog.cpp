/*
 * Keeps the trace text behind one mutex and converts Windows-1252 bytes to UTF-8 for it.
 * AppendAnsi converts outside the lock and hands the result to Append, which adds it whole or not
 * at all.
 */
#include "link/TraceLog.h"

#include <array>

namespace {

// Windows-1252 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Never needs four bytes: every character passed in is at most U+2122.
void PutUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

std::string AnsiToUtf8(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Two bytes per input byte covers every byte outside the table; only table characters above
    // U+07FF take three.
    out.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) {
        // Outside the table a byte is its own code point: 0xE9 becomes U+00E9, written as C3 A9.
        const char32_t c = (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : char32_t{b};
        PutUtf8(out, c);
    }
    return out;
}

void TraceLog::Append(std::string_view utf8) {
    // An empty append takes no lock and is never counted as dropped.
    if (utf8.empty()) return;
    {
        std::lock_guard lock(m_cs);
        // An append that would pass the limit is dropped whole, never cut; a later, shorter one
        // may still fit.
        if (m_text.size() + utf8.size() > m_nLimit) {
            m_nDropped.fetch_add(1, std::memory_order_relaxed);
            return;
        }
        m_text.append(utf8);
    }
}

void TraceLog::AppendAnsi(std::span<const std::uint8_t> bytes) { Append(AnsiToUtf8(bytes)); }

std::string TraceLog::Text() const {
    std::lock_guard lock(m_cs);
    return m_text;
}

void TraceLog::Clear() {
    std::lock_guard lock(m_cs);
    m_text.clear();
}

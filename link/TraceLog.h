// The trace window's text: a hidden, thread-safe text sink.
//
// The reader thread, the connect and the reply dispatcher append to it; any
// thread may read it. Appending takes a short internal lock only and never
// waits for the GUI thread, so a thread that the GUI thread is joining can
// always finish its append. Text is kept as UTF-8.
//
// Like a text control with a text limit, the sink keeps at most `limit`
// bytes: an append that does not fit whole is dropped (and counted), so the
// text always begins with what was appended first.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

class TraceLog {
public:
    static constexpr std::size_t kDefaultLimit = 8u << 20;

    explicit TraceLog(std::size_t limit = kDefaultLimit) : m_nLimit(limit) {}
    TraceLog(const TraceLog&) = delete;
    TraceLog& operator=(const TraceLog&) = delete;

    // Appends UTF-8 text at the end.
    void Append(std::string_view utf8);
    // Appends bytes in the ANSI code page (Windows-1252), converted to UTF-8.
    void AppendAnsi(std::span<const std::uint8_t> bytes);

    // A copy of the whole text.
    std::string Text() const;
    void Clear();
    // Appends dropped because the text limit was reached.
    std::uint64_t Dropped() const { return m_nDropped.load(std::memory_order_relaxed); }

private:
    const std::size_t m_nLimit;
    mutable std::mutex m_cs;
    std::string m_text;
    std::atomic<std::uint64_t> m_nDropped{0};
};

// Converts Windows-1252 bytes to UTF-8. Every byte maps to one character;
// the five bytes the code page leaves undefined (81 8D 8F 90 9D) map to the
// control characters of the same number, as the system converter does.
std::string AnsiToUtf8(std::span<const std::uint8_t> bytes);

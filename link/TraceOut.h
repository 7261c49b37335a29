// Trace lines of the serial traffic on standard output (redirected to
// log.txt by the program).
//
// Each call writes one complete line with a single write and flushes, so
// lines of the reader and the sender thread never mix inside a line. A test
// or benchmark may route the lines elsewhere with ScopedTraceCapture.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Writes `line` (which carries its own "\n") and flushes. Thread-safe.
void TracePrint(std::string_view line);

// "%02x " for every value, as the send and receive trace lines print them.
template <typename Range>
std::string TraceHexBytes(const Range& values) {
    std::string out;
    char cell[16];
    for (const auto v : values) {
        std::snprintf(cell, sizeof cell, "%02x ", static_cast<unsigned>(v));
        out += cell;
    }
    return out;
}

// While alive, trace lines go to this object instead of standard output.
// Only one capture may be alive at a time.
class ScopedTraceCapture {
public:
    ScopedTraceCapture();
    ~ScopedTraceCapture();
    ScopedTraceCapture(const ScopedTraceCapture&) = delete;
    ScopedTraceCapture& operator=(const ScopedTraceCapture&) = delete;

    // The lines captured so far, in order.
    std::vector<std::string> Lines() const;
    // The captured lines that start with `prefix`.
    std::vector<std::string> LinesStartingWith(std::string_view prefix) const;

private:
    std::vector<std::string> m_lines;  // guarded by the trace lock
};

/*
 * Sends each trace line to standard output or, while a ScopedTraceCapture lives, into its list
 * instead; one mutex guards both the capture pointer and the captured lines.
 */
#include "link/TraceOut.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex g_csTrace;
std::vector<std::string>* g_pCapture = nullptr;  // guarded by g_csTrace

}  // namespace

void TracePrint(std::string_view line) {
    std::lock_guard lock(g_csTrace);
    // While a capture lives, nothing reaches standard output.
    if (g_pCapture) {
        g_pCapture->emplace_back(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

ScopedTraceCapture::ScopedTraceCapture() {
    std::lock_guard lock(g_csTrace);
    g_pCapture = &m_lines;
}

ScopedTraceCapture::~ScopedTraceCapture() {
    std::lock_guard lock(g_csTrace);
    g_pCapture = nullptr;
}

std::vector<std::string> ScopedTraceCapture::Lines() const {
    std::lock_guard lock(g_csTrace);
    return m_lines;
}

std::vector<std::string> ScopedTraceCapture::LinesStartingWith(std::string_view prefix) const {
    std::vector<std::string> out;
    // Lines returns a copy taken under the lock, so filtering runs unlocked and moves strings out
    // of that copy.
    for (auto& line : Lines()) {
        if (std::string_view(line).substr(0, prefix.size()) == prefix) out.push_back(std::move(line));
    }
    return out;
}

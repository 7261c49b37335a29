#include "link/PageSetUp.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iterator>

#include "platform/PreciseSleep.h"

std::atomic<int> g_nCmdSincePoll{0};

namespace {

// The debugger output of the platform: standard error here.
void DebugOutput(const char* text) {
    std::fputs(text, stderr);
    std::fflush(stderr);
}

}  // namespace

PageSetUp::~PageSetUp() {
    {
        // Under the lock, so the sender cannot miss the wake-up between its
        // test and its wait.
        std::lock_guard lock(m_csQueue);
        m_bRunning.store(0, std::memory_order_release);
    }
    m_cvQueue.notify_all();
    if (m_hSenderThread.joinable()) m_hSenderThread.join();
    std::lock_guard lock(m_csQueue);
    m_cmdQueue.clear();
    // m_uart goes next, as the first member destroyed.
}

bool PageSetUp::OnInitDialog() {
    if (m_hSenderThread.joinable()) return true;
    m_pDebugDlg = std::make_unique<TraceLog>();
    m_pDebugDlg->Append("Hello!\n");
    m_uart.m_pLog.store(m_pDebugDlg.get(), std::memory_order_release);
    m_uart.m_bHex.store(0);
    m_uart.m_bKrm.store(0);
    m_hSenderThread = std::thread(&PageSetUp::SenderThreadProc, this);
    return true;
}

namespace {

// The bytes a builder's frame holds: L = byte 1 of them (at least the two
// bytes that say so); none for a null pointer.
std::span<const BYTE> FrameAt(const BYTE* frame) {
    if (!frame) return {};
    return std::span<const BYTE>(frame, std::max<std::size_t>(frame[FRAME_OFS_LEN], 2));
}

}  // namespace

void PageSetUp::AddCmd(const BYTE* frame) { AddFrame(FrameAt(frame), false); }

void PageSetUp::AddCmd(std::span<const BYTE> frame) { AddFrame(frame, false); }

void PageSetUp::AddReadCmd(const BYTE* frame) { AddFrame(FrameAt(frame), true); }

void PageSetUp::AddFrame(std::span<const BYTE> frame, bool link) {
    if (frame.size() < 2) return;
    const std::size_t len = frame[FRAME_OFS_LEN];
    if (len <= FRAME_OFS_KIND || len > frame.size()) return;
    frame = frame.first(len);
    link = link || std::ranges::equal(frame, SYS_POLL_FRAME);
    {
        std::lock_guard lock(m_csQueue);
        // Not live: the device gets nothing but the link's own frames.
        if (!link && !m_bDeviceLive.load(std::memory_order_relaxed)) return;
        AddCmdLocked(frame, link);
    }
    m_cvQueue.notify_one();
}

void PageSetUp::SetDeviceLive(bool live) {
    std::lock_guard lock(m_csQueue);
    m_bDeviceLive.store(live, std::memory_order_release);
    if (!live) std::erase_if(m_cmdQueue, [](const KrmCmd::Cmd& c) { return !c.link; });
}

void PageSetUp::AddCmdLocked(std::span<const BYTE> frame, bool link) {
    const auto same = [&](const KrmCmd::Cmd& c) {
        return std::equal(c.bytes.begin(), c.bytes.end(), frame.begin(), frame.end());
    };
    const auto isSys = [](const KrmCmd::Cmd& c) { return c.bytes[FRAME_OFS_KIND] == FRAME_SYS; };
    const auto isPoll = [](const KrmCmd::Cmd& c) {
        return std::ranges::equal(c.bytes, SYS_POLL_FRAME);
    };
    if (frame[FRAME_OFS_KIND] != FRAME_SYS) {
        // A waiting copy after the last system frame leaves its place, so
        // the device ends on the change queued last and gets it once; one
        // before a system frame stays, since that frame (a group save, say)
        // must see it.
        const auto barrier = std::find_if(m_cmdQueue.rbegin(), m_cmdQueue.rend(), isSys);
        const auto copy = std::find_if(m_cmdQueue.rbegin(), barrier, same);
        const bool repeat = copy != barrier;
        if (repeat) m_cmdQueue.erase(std::prev(copy.base()));
        m_cmdQueue.push_back(KrmCmd::Cmd{{frame.begin(), frame.end()}, link});
        if (repeat) return;  // neither counts nor resets
    } else {
        // A second poll brings no news that a waiting one will not. Any
        // other system frame is needless only where nothing but polls
        // follows its copy: past a change, or past another system frame (a
        // group load between two saves), it would act on another state.
        bool needless = false;
        if (std::ranges::equal(frame, SYS_POLL_FRAME)) {
            needless = std::ranges::any_of(m_cmdQueue, isPoll);
        } else {
            const auto last = std::find_if_not(m_cmdQueue.rbegin(), m_cmdQueue.rend(), isPoll);
            needless = last != m_cmdQueue.rend() && same(*last);
        }
        if (needless) return;  // neither counts nor resets
        m_cmdQueue.push_back(KrmCmd::Cmd{{frame.begin(), frame.end()}, link});
    }

    if (m_uart.m_bKrm.load() == 1 || frame[FRAME_OFS_KIND] == FRAME_SYS) {
        g_nCmdSincePoll.store(0);
        return;
    }
    if (g_nCmdSincePoll.fetch_add(1) + 1 >= kFramesPerPoll) {
        g_nCmdSincePoll.store(0);
        m_cmdQueue.push_back(KrmCmd::Cmd{{SYS_POLL_FRAME.begin(), SYS_POLL_FRAME.end()}, true});
    }
}

void PageSetUp::SenderThreadProc(PageSetUp* page) {
    // The pauses between frames and pieces set the link's pace: keep them
    // from running late.
    plat::UsePreciseSleeps();
    const auto running = [page] { return page->m_bRunning.load(std::memory_order_acquire) == 1; };
    for (;;) {
        {
            std::unique_lock lock(page->m_csQueue);
            page->m_cvQueue.wait(lock, [&] { return !running() || !page->m_cmdQueue.empty(); });
            if (!running()) return;
            try {
                KrmCmd::Cmd cmd = std::move(page->m_cmdQueue.front());
                page->m_cmdQueue.pop_front();
                page->m_uart.Send(cmd.bytes.data(), cmd.Len());
            } catch (...) {
                DebugOutput("Exception...");
            }
        }
        // Frames stay at least this far apart.
        std::this_thread::sleep_for(kSenderPause);
    }
}

void PageSetUp::LogHex(std::string_view label, const std::uint32_t* values, int count) {
    if (!values || count <= 0) {
        LogHex(label, std::span<const std::uint32_t>());
        return;
    }
    LogHex(label, std::span<const std::uint32_t>(values, std::size_t(count)));
}

void PageSetUp::LogHex(std::string_view label, std::span<const std::uint32_t> values) {
    if (!m_pDebugDlg) return;
    std::string line(label);
    line += "=";
    char cell[16];
    for (const std::uint32_t v : values) {
        std::snprintf(cell, sizeof cell, "%x ", static_cast<unsigned>(v));
        line += cell;
    }
    line += "\n";
    m_pDebugDlg->Append(line);
}

std::vector<std::vector<BYTE>> PageSetUp::QueuedFrames() const {
    std::lock_guard lock(m_csQueue);
    std::vector<std::vector<BYTE>> frames;
    for (const auto& c : m_cmdQueue) frames.push_back(c.bytes);
    return frames;
}

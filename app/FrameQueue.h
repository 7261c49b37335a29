// FrameQueue: where the main window's core hands the device frames it
// builds. The program's queue is the set-up page's (PageSetUp::AddCmd: it
// copies the frame to the end of the queue, drops or moves repeats of
// frames still waiting, and adds its own status polls); tests record what was handed
// over (tests/core/FakeShell.h). Qt-free; GUI thread.
#pragma once

#include "link/DeviceFrame.h"

class PageSetUp;

class FrameQueue {
public:
    virtual ~FrameQueue() = default;

    // Queues a copy of the frame: its first L bytes, L = frame[1]. The
    // caller keeps its buffer.
    virtual void AddCmd(const BYTE* frame) = 0;
    // The GUI thread's short pause between two frames that must not follow
    // each other at once (5 ms between the two music channel frames).
    virtual void Pause(unsigned ms) = 0;
};

// The program's queue: the set-up page's.
class SetUpFrameQueue final : public FrameQueue {
public:
    explicit SetUpFrameQueue(PageSetUp& setUp) : m_setUp(setUp) {}
    void AddCmd(const BYTE* frame) override;
    // Sleeps on the calling thread.
    void Pause(unsigned ms) override;

private:
    PageSetUp& m_setUp;
};

/*
 * Passes queued frames to the set-up page and pauses by sleeping the calling thread.
 */
#include "app/FrameQueue.h"

#include <chrono>
#include <thread>

#include "link/PageSetUp.h"

void SetUpFrameQueue::AddCmd(const BYTE* frame) { m_setUp.AddCmd(frame); }

void SetUpFrameQueue::Pause(unsigned ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

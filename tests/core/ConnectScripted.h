// Scripted stand-ins for the serial link and the dialog window of a connect,
// for state-machine tests on the manual clock.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "link/ConnectLink.h"
#include "link/ReadItems.h"

// The item code a request frame asks for; 0 for a frame that is no item
// request (a status poll, a write).
inline std::uint16_t RequestedItem(const std::vector<BYTE>& f) {
    if (f.size() < 5) return 0;
    if (f[2] == FRAME_READ) return static_cast<std::uint16_t>(f[4] << 8 | f[3]);
    if (f[2] == FRAME_SYS && f[3] != SYS_POLL) return f[3];
    return 0;
}

// The read-back order written out once more, independently of the
// program's table: item code (list << 8 | command) and the reply frames that
// complete it.
struct ExpectedReadItem {
    std::uint16_t code;
    int frames;
};
inline constexpr ExpectedReadItem kExpectedReadItems[51] = {
    {0x0070, 1}, {0x0016, 1}, {0x0012, 1}, {0x000F, 1}, {0x000A, 17}, {0x0029, 1},
    {0x0116, 1}, {0x0112, 1}, {0x010F, 1}, {0x010A, 17}, {0x0129, 1}, {0x0321, 1},
    {0x040F, 1}, {0x050F, 1}, {0x0504, 1}, {0x0505, 10}, {0x0506, 2}, {0x0616, 1},
    {0x0612, 1}, {0x060F, 1}, {0x060A, 12}, {0x0629, 1}, {0x0910, 1}, {0x090A, 33},
    {0x0929, 1}, {0x091A, 1}, {0x090F, 1}, {0x0916, 1}, {0x0A10, 1}, {0x0A0A, 33},
    {0x0A29, 1}, {0x0A1A, 1}, {0x0A0F, 1}, {0x0A16, 1}, {0x0B0A, 7}, {0x0B1A, 1},
    {0x0B0F, 1}, {0x0860, 4}, {0x091B, 1}, {0x091C, 1}, {0x0A1B, 1}, {0x0A1C, 1},
    {0x0B1B, 1}, {0x0B1C, 1}, {0x0B29, 1}, {0x1407, 1}, {0x0B10, 1}, {0x0B16, 1},
    {0x00AA, 1}, {0x00AB, 1}, {0x002C, 1},
};

// The items a full read-back requests, in order: the 51 items, then the four
// repeated ones once.
inline std::vector<std::uint16_t> FullRequestOrder() {
    std::vector<std::uint16_t> codes;
    for (const ExpectedReadItem& item : kExpectedReadItems) codes.push_back(item.code);
    for (std::uint16_t c : {0x0B16, 0x00AA, 0x00AB, 0x002C}) codes.push_back(c);
    return codes;
}

// A link whose ports and device are a script: ports listed in m_ports open
// (those marked true answer polls with a status report), every queued frame
// is recorded, and m_onCmd may push reply frames into m_incoming, which are
// handed over one at a time like the reader does: the first one is the frame
// waiting (FrameReady), the others are still on their way.
class ScriptedLink : public IConnectLink {
public:
    bool Open(const std::string& name) override {
        m_opened.push_back(name);
        if (m_open || !m_ports.count(name)) return false;
        m_open = true;
        m_port = name;
        return true;
    }
    void Start() override { ++m_starts; }
    // As the port object: a frame handed over and not yet taken stays
    // waiting (the flag and the frame outlive the port); the frames behind
    // it are gone (the reader drops the rest of its read when it is
    // stopped, and the next open discards what the driver holds).
    void Close() override {
        m_open = false;
        if (m_incoming.size() > 1) m_incoming.resize(1);
    }
    bool IsOpen() const override { return m_open; }
    void SetFrameMode(bool on) override { m_bKrm = on; }
    bool FrameReady() const override { return !m_incoming.empty(); }
    bool TakeFrame(FrameWords& out) override {
        if (m_incoming.empty()) return false;
        out = m_incoming.front();
        m_incoming.pop_front();
        return true;
    }
    void ClearFrameReady() override {
        if (!m_incoming.empty()) m_incoming.pop_front();
    }
    void AddCmd(const BYTE* frame) override {
        std::vector<BYTE> bytes(frame, frame + frame[1]);
        m_sent.push_back(bytes);
        if (!m_open) return;
        if (m_echo) Push(std::vector<BYTE>(bytes.begin(), bytes.end() - 1));
        if (bytes[2] == FRAME_SYS && bytes[3] == SYS_POLL) {
            if (m_ports[m_port]) Push({FRAME_HEAD, 6, FRAME_SYS_ACK, SYS_MUSIC_INPUT, 0});
        } else if (m_onCmd) {
            m_onCmd(bytes);
        }
    }
    void AppendTrace(std::string_view text) override { m_trace += text; }
    void PrintOut(std::string_view text) override { m_stdout += text; }

    // Queues a received frame; `bytes` without its checksum, which is added.
    void Push(std::vector<BYTE> bytes) {
        bytes.push_back(0);
        SealFrame(bytes.data());
        FrameWords words{};
        for (std::size_t i = 0; i < bytes.size() && i < words.size(); ++i) words[i] = bytes[i];
        m_incoming.push_back(words);
    }
    // Queues the full answer to an item request: its frame count of replies
    // laid out as kind, command, channel.
    void AnswerItem(const std::vector<BYTE>& request) {
        const bool sys = request[2] == FRAME_SYS;
        const BYTE cmd = request[3];
        const BYTE list = sys ? 0 : request[4];
        const int frames = ReadItemFrames(static_cast<std::uint16_t>((list << 8) | cmd));
        for (int i = 0; i < frames; ++i)
            Push({FRAME_HEAD, 8, sys ? FRAME_SYS_ACK : FRAME_READ_ACK, cmd, list,
                  static_cast<BYTE>(i), 0});
    }
    // The item codes of the read requests queued so far, in order.
    std::vector<std::uint16_t> RequestedItems() const {
        std::vector<std::uint16_t> codes;
        for (const auto& f : m_sent)
            if (const std::uint16_t code = RequestedItem(f)) codes.push_back(code);
        return codes;
    }

    std::map<std::string, bool> m_ports;  // name -> answers polls
    std::function<void(const std::vector<BYTE>&)> m_onCmd;
    std::deque<FrameWords> m_incoming;
    std::vector<std::vector<BYTE>> m_sent;
    std::vector<std::string> m_opened;
    std::string m_trace, m_stdout, m_port;
    bool m_open = false;
    bool m_echo = false;  // every port sends back what it gets (a loopback plug)
    bool m_bKrm = false;
    int m_starts = 0;
};

class RecordingView : public IConnectView {
public:
    void SetStatusText(const std::string& text) override { m_status.push_back(text); }
    void SetProgress(int pos) override { m_progress.push_back(pos); }
    void EndDialog(int result) override { m_results.push_back(result); }

    std::vector<std::string> m_status;
    std::vector<int> m_progress;
    std::vector<int> m_results;
};

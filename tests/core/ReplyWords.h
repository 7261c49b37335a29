// Device replies as the connect hands them to the dispatcher: one frame byte
// per 32-bit word. The words past the frame's end hold stale bytes (kStale),
// as the receive storage does after a longer earlier frame, so a reader that
// strays past the end is caught.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "link/DeviceFrame.h"
#include "link/FrameParser.h"

inline constexpr std::uint32_t kStale = 0xEE;

// A5 L kind command, then `body` from byte 4 (the channel or first argument),
// then the checksum; L = body size + 5.
inline FrameWords ReplyWords(BYTE kind, BYTE command, const std::vector<BYTE>& body) {
    std::vector<BYTE> bytes = {FRAME_HEAD, static_cast<BYTE>(body.size() + 5), kind, command};
    bytes.insert(bytes.end(), body.begin(), body.end());
    bytes.push_back(0);
    SealFrame(bytes.data());
    FrameWords words;
    words.fill(kStale);
    for (std::size_t i = 0; i < bytes.size() && i < words.size(); ++i) words[i] = bytes[i];
    return words;
}

// A read reply (FRAME_READ_ACK).
inline FrameWords ReadReply(BYTE command, const std::vector<BYTE>& body) {
    return ReplyWords(FRAME_READ_ACK, command, body);
}

// A read reply of command `command` with the length `len` of its write
// frame: channel `channel`, the payload bytes from byte 5 given as
// {offset, value} pairs, zero elsewhere.
inline FrameWords LaidOutReply(BYTE command, BYTE len, BYTE channel,
                               std::initializer_list<std::pair<std::size_t, unsigned>> bytes) {
    std::vector<BYTE> body(len - 5u, 0);
    body[0] = channel;
    for (const auto& [ofs, value] : bytes)
        if (ofs >= 4 && ofs - 4 < body.size()) body[ofs - 4] = static_cast<BYTE>(value);
    return ReadReply(command, body);
}

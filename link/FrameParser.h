// The receiver's frame parser: turns a byte stream into checked device
// frames, one byte at a time. Its state carries over from one read to the
// next, so a frame may arrive in any number of pieces.
//
// Bytes are stored one per 32-bit word, byte i of the frame in word i, into
// storage that the caller owns (the port object's frame words).
//
//   state 0      waits for FRAME_HEAD; every other byte is skipped
//   state 1      the length L: 4..100 is taken, anything else goes back to 0
//                (that byte is not looked at again as a head)
//   2 .. L-2     payload bytes
//   L-1          L = 4: "checksum error" result, frame dropped;
//                L >= 5: the checksum. The frame is complete when the low
//                byte of the sum of words 1..L-2 equals it, or when it is a
//                FRAME_SYS_ACK SYS_VOLUME_LIMITS reply (whose checksum the
//                device does not keep); otherwise it is dropped silently.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "link/DeviceFrame.h"

inline constexpr std::size_t kFrameWords = FRAME_RECV_MAX_LEN;
using FrameWords = std::array<std::uint32_t, kFrameWords>;

class FrameParser {
public:
    enum class Result {
        None,           // byte taken or skipped, no frame yet
        Frame,          // words 0..L-1 hold a complete checked frame
        CheckSumError,  // a frame of length 4 ended: dropped
    };

    Result Feed(BYTE byte, std::span<std::uint32_t, kFrameWords> words);

    // What one call of FeedUntilEnd did.
    struct Step {
        Result result;     // Frame or CheckSumError: the last byte used ended it
        std::size_t used;  // bytes taken from the front of the read
    };
    // Feeds the bytes of one read in order and stops right after a byte that
    // completes a frame or ends one with a checksum error, so that the
    // caller can hand the frame over before the next byte overwrites it.
    // With None every byte was used. The reader calls it until the read is
    // used up, in any pieces: the frames found do not depend on how the
    // stream is cut into reads.
    Step FeedUntilEnd(std::span<const BYTE> bytes, std::span<std::uint32_t, kFrameWords> words);
    void Reset() {
        m_nState = 0;
        m_nLen = 0;
    }
    // 0 waiting for a head, 1 waiting for the length, else the next index.
    unsigned State() const { return m_nState; }
    // L of the frame that the last Frame result completed.
    unsigned FrameLength() const { return m_nFrameLen; }

private:
    unsigned m_nState = 0;
    unsigned m_nLen = 0;       // L of the frame being received
    unsigned m_nFrameLen = 0;  // L of the last completed frame
};

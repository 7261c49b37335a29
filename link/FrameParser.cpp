/*
 * Runs the receive state machine. Feed stores each byte into the caller's words and tracks the
 * position in m_nState. FeedUntilEnd drives Feed over one read and returns right after any result
 * other than None, so the caller can take the frame before later bytes overwrite the words.
 */
#include "link/FrameParser.h"

FrameParser::Result FrameParser::Feed(BYTE byte, std::span<std::uint32_t, kFrameWords> words) {
    if (m_nState == 0) {
        if (byte == FRAME_HEAD) {
            words[0] = byte;
            m_nState = 1;
        }
        return Result::None;
    }
    if (m_nState == 1) {
        if (byte >= FRAME_RECV_MIN_LEN && byte <= FRAME_RECV_MAX_LEN) {
            words[1] = byte;
            m_nLen = byte;
            m_nState = 2;
        } else {
            m_nState = 0;
        }
        return Result::None;
    }
    // Stores the payload at index 2 to L-2. For L = 6, words 2 to 4 are stored here and the sixth
    // byte reaches the checksum step.
    if (m_nState < m_nLen - 1) {
        words[m_nState] = byte;
        ++m_nState;
        return Result::None;
    }
    // m_nState == m_nLen - 1: the checksum place.
    const unsigned len = m_nLen;
    // Reset happens before any test, so every way out of the checksum byte, whether kept or
    // dropped, leaves the parser waiting for a fresh head.
    Reset();
    if (len == FRAME_RECV_MIN_LEN) return Result::CheckSumError;
    unsigned sum = 0;
    for (unsigned i = 1; i + 1 < len; ++i) sum += words[i];
    const bool sysLimitsReply = words[2] == FRAME_SYS_ACK && words[3] == SYS_VOLUME_LIMITS;
    if ((sum & 0xFF) != byte && !sysLimitsReply) return Result::None;
    words[len - 1] = byte;
    m_nFrameLen = len;
    return Result::Frame;
}

FrameParser::Step FrameParser::FeedUntilEnd(std::span<const BYTE> bytes,
                                            std::span<std::uint32_t, kFrameWords> words) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const Result result = Feed(bytes[i], words);
        if (result != Result::None) return {result, i + 1};
    }
    return {Result::None, bytes.size()};
}

// The receiver's frame parser over any byte stream cut into any reads.
//
// Input: byte 0 = k (mod 16), bytes 1..k = read sizes (each byte + 1, used in
// turn, over and over), the rest = the stream. The stream is parsed
//   * in the given reads, each used up by FeedUntilEnd as the reader does,
//     the parser's state carried from read to read;
//   * in one read;
//   * byte by byte with Feed;
//   * by a plain model of the receive rules written here.
// All four must give the same frames and checksum errors. Every frame must
// be bytes of the stream as they came, start with the head, have a length of
// 5..100 and a right checksum (or be the volume-limits reply, which is taken
// without one); the parser never uses more than the 100 frame words.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "FuzzCheck.h"
#include "link/DeviceFrame.h"
#include "link/FrameParser.h"

namespace {

using Bytes = std::vector<BYTE>;

struct Outcome {
    std::vector<Bytes> frames;
    std::vector<std::size_t> ends;  // stream offset just past each frame
    int checksumErrors = 0;
    bool operator==(const Outcome&) const = default;
};

// The receive rules, straight from their statement, over the whole stream.
Outcome Model(std::span<const BYTE> s) {
    Outcome out;
    Bytes frame;
    unsigned len = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const BYTE b = s[i];
        if (frame.empty()) {
            if (b == FRAME_HEAD) frame.push_back(b);
            continue;
        }
        if (frame.size() == 1) {
            if (b >= 4 && b <= 100) {
                frame.push_back(b);
                len = b;
            } else {
                frame.clear();
            }
            continue;
        }
        frame.push_back(b);
        if (frame.size() < len) continue;
        if (len == 4) {
            ++out.checksumErrors;
        } else {
            unsigned sum = 0;
            for (unsigned k = 1; k + 1 < len; ++k) sum += frame[k];
            if ((sum & 0xFF) == b || (frame[2] == 0xFA && frame[3] == 0x2C)) {
                out.frames.push_back(frame);
                out.ends.push_back(i + 1);
            }
        }
        frame.clear();
    }
    return out;
}

// Words 0..L-1 as bytes, after checking that each word holds one byte.
Bytes FrameOf(std::span<const std::uint32_t> words, unsigned len) {
    Bytes f;
    for (unsigned i = 0; i < len; ++i) {
        FUZZ_CHECK(words[i] <= 0xFF, "a frame word holds more than a byte");
        f.push_back(static_cast<BYTE>(words[i]));
    }
    return f;
}

// The parser fed in reads of the given sizes (cycled); one read when empty.
Outcome Chunked(std::span<const BYTE> s, std::span<const std::size_t> sizes) {
    Outcome out;
    FrameParser parser;
    // Exactly the frame words on the heap, so a write past them is caught.
    std::vector<std::uint32_t> storage(kFrameWords, 0xDEADBEEF);
    const std::span<std::uint32_t, kFrameWords> words(storage.data(), kFrameWords);
    std::size_t pos = 0;
    for (std::size_t r = 0; pos < s.size(); ++r) {
        const std::size_t n = sizes.empty() ? s.size() : std::min(sizes[r % sizes.size()], s.size() - pos);
        std::span<const BYTE> read = s.subspan(pos, n);
        std::size_t at = pos;
        while (!read.empty()) {
            const FrameParser::Step step = parser.FeedUntilEnd(read, words);
            FUZZ_CHECK(step.used >= 1 && step.used <= read.size(), "a step uses 1..read bytes");
            FUZZ_CHECK(step.result != FrameParser::Result::None || step.used == read.size(),
                       "a step without a frame uses the whole read");
            at += step.used;
            read = read.subspan(step.used);
            FUZZ_CHECK(parser.State() < kFrameWords, "parser state stays within the frame words");
            if (step.result == FrameParser::Result::CheckSumError) ++out.checksumErrors;
            if (step.result == FrameParser::Result::Frame) {
                out.frames.push_back(FrameOf(storage, parser.FrameLength()));
                out.ends.push_back(at);
            }
        }
        pos += n;
    }
    return out;
}

Outcome ByteByByte(std::span<const BYTE> s) {
    Outcome out;
    FrameParser parser;
    std::vector<std::uint32_t> storage(kFrameWords, 0);
    const std::span<std::uint32_t, kFrameWords> words(storage.data(), kFrameWords);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const FrameParser::Result r = parser.Feed(s[i], words);
        if (r == FrameParser::Result::CheckSumError) ++out.checksumErrors;
        if (r == FrameParser::Result::Frame) {
            out.frames.push_back(FrameOf(storage, parser.FrameLength()));
            out.ends.push_back(i + 1);
        }
    }
    return out;
}

void CheckFrame(const Bytes& f, std::span<const BYTE> s, std::size_t end) {
    const std::size_t len = f.size();
    FUZZ_CHECK(len >= 5 && len <= FRAME_RECV_MAX_LEN, "frame length 5..100");
    FUZZ_CHECK(f[0] == FRAME_HEAD && f[1] == len, "head and length byte");
    FUZZ_CHECK(end >= len && std::equal(f.begin(), f.end(), s.begin() + static_cast<std::ptrdiff_t>(end - len)),
               "a frame is the stream's bytes as they came");
    unsigned sum = 0;
    for (std::size_t i = 1; i + 1 < len; ++i) sum += f[i];
    const bool limitsReply = f[2] == FRAME_SYS_ACK && f[3] == SYS_VOLUME_LIMITS;
    FUZZ_CHECK((sum & 0xFF) == f.back() || limitsReply, "checksum right or the volume-limits reply");
    if (len <= CHECKSUM_MAX_LEN && !limitsReply) {
        // The sender's routine agrees, reading no byte past the frame.
        const Bytes exact(f.begin(), f.end());
        FUZZ_CHECK(CalcCheckSum(exact.data()) == f.back(), "CalcCheckSum agrees with the receiver");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t k = std::min<std::size_t>(data[0] % 16, size - 1);
    std::vector<std::size_t> sizes;
    for (std::size_t i = 1; i <= k; ++i) sizes.push_back(std::size_t(data[i]) + 1);
    const std::span<const BYTE> stream(data + 1 + k, size - 1 - k);

    const Outcome model = Model(stream);
    const Outcome chunked = Chunked(stream, sizes);
    FUZZ_CHECK(chunked == model, "reads in pieces give the frames of the receive rules");
    FUZZ_CHECK(Chunked(stream, {}) == model, "one read gives the same frames");
    FUZZ_CHECK(ByteByByte(stream) == model, "byte by byte gives the same frames");
    for (std::size_t i = 0; i < model.frames.size(); ++i) CheckFrame(model.frames[i], stream, model.ends[i]);
    return 0;
}

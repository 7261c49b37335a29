// Device frame helpers and the receiver's frame parser.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "link/DeviceFrame.h"
#include "link/FrameParser.h"

namespace {

using Bytes = std::vector<BYTE>;

// Fills in the checksum of a frame of any receivable length.
Bytes Sealed(Bytes f) {
    // Bytes from index 1 up to, but not including, the last are summed, skipping the head and the
    // checksum itself. For the poll, 0x06 + 0xF9 + 0x03 + 0x06 = 0x108, stored as 0x08.
    unsigned sum = 0;
    for (std::size_t i = 1; i + 1 < f.size(); ++i) sum += f[i];
    f.back() = static_cast<BYTE>(sum);
    return f;
}

TEST(CalcCheckSum, KnownFramesAndRefusals) {
    struct Case {
        Bytes frame;
        BYTE expected;
    };
    const std::vector<Case> cases = {
        {{0xA5, 0x06, 0xF9, 0x03, 0x06, 0x00}, 0x08},                                // poll
        {{0xA5, 0x05, 0xF9, 0x07, 0x00}, 0x05},                                      // factory reset
        {{0xA5, 0x05, 0xF9, 0x08, 0x00}, 0x06},                                      // usage query
        {{0xA5, 0x06, 0xF9, 0xAA, 0xFF, 0x00}, 0xA8},                                // current group
        {{0xA5, 0x06, 0xF9, 0xAB, 0xFF, 0x00}, 0xA9},                                // delay flag
        {{0xA5, 0x0D, 0xF9, 0x2C, 0xFF, 0xFF, 9, 9, 9, 9, 9, 9, 0x00}, 0x66},        // limits read
        {{0xA5, 0x06, 0xF9, 0x01, 0x00, 0x00}, 0x00},  // sum 0x100: a real 0
        {{0xA4, 0x06, 0xF9, 0x03, 0x06, 0x00}, 0x00},  // wrong head
        {{0xA5, 0x00, 0xF9}, 0x00},
        {{0xA5, 0x01, 0xF9}, 0x00},
        {{0xA5, 0x02}, 0x00},
    };
    // CalcCheckSum returns 0 both for a refused frame and for a real sum of 0, which is why the
    // 0x100 case is listed among the valid frames.
    for (const auto& c : cases) EXPECT_EQ(CalcCheckSum(c.frame.data()), c.expected);

    // L above 50 is refused even when every byte is there.
    Bytes big(51, 0x01);
    // With L = 50, index 1 holds 50 and indices 2 to 48 hold 47 ones, so the sum is 97. The 51st
    // byte lies beyond the frame and is never read.
    big[0] = 0xA5;
    big[1] = 51;
    EXPECT_EQ(CalcCheckSum(big.data()), 0);
    big[1] = 50;
    EXPECT_EQ(CalcCheckSum(big.data()), static_cast<BYTE>(50 + 47));
}

TEST(CalcCheckSum, PollFrameConstantIsSealed) {
    Bytes poll(SYS_POLL_FRAME.begin(), SYS_POLL_FRAME.end());
    EXPECT_EQ(CalcCheckSum(poll.data()), poll.back());
}

TEST(SealFrame, WritesLastByteAndNeverTheLength) {
    Bytes f = {0xA5, 0x05, 0xF9, 0x08, 0xEE};
    SealFrame(f.data());
    EXPECT_EQ(f, (Bytes{0xA5, 0x05, 0xF9, 0x08, 0x06}));
    // With length 2 the last byte is the length byte itself, and it stays 2 after sealing.
    Bytes two = {0xA5, 0x02};
    SealFrame(two.data());
    EXPECT_EQ(two, (Bytes{0xA5, 0x02}));
}

TEST(FrameHeads, WriteTheHeadAndLeaveThePayload) {
    struct Case {
        const char* name;
        BYTE* (*init)(BYTE*);
        Bytes expected;
    };
    const Case cases[] = {
        {"output volume write", [](BYTE* out) { return InitWriteFrame(out, LEN_VOLUME, CMD_VOLUME, CH_BASS); },
         {0xA5, 0x0B, 0xF1, 0x0F, 0x0B, 0xCC, 0xCC, 0xCC}},
        {"routing write", [](BYTE* out) { return InitWriteFrame(out, LEN_ROUTING, CMD_ROUTING, CH_ROUTING); },
         {0xA5, 0x14, 0xF1, 0x60, 0x08, 0xCC, 0xCC, 0xCC}},
        {"music input command", [](BYTE* out) { return InitSysFrame(out, LEN_SYS_MUSIC_INPUT, SYS_MUSIC_INPUT); },
         {0xA5, 0x06, 0xF9, 0x55, 0xCC, 0xCC, 0xCC, 0xCC}},
    };
    // Each initializer must return its own buffer. Only the head bytes may change: five for write
    // frames, four for system frames, while the 0xCC filler after them stays as it was.
    for (const Case& c : cases) {
        Bytes out(8, 0xCC);
        EXPECT_EQ(c.init(out.data()), out.data()) << c.name;
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

TEST(InitEqBandFrame, SetsEveryByteButTheEnabledFlag) {
    for (const BYTE enabled : {BYTE{0}, BYTE{1}, BYTE{0x7F}}) {
        EqBandCmd cmd;
        cmd.bytes.fill(0xCC);
        // Byte 6 is set before InitEqBandFrame, and the expected array carries it through
        // unchanged.
        cmd[6] = enabled;
        EqBandCmd& same = InitEqBandFrame(cmd);
        EXPECT_EQ(&same, &cmd);
        const std::array<BYTE, 16> expected = {0xA5, 0x10, 0xF1, 0x0A, 1, 0, enabled, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        EXPECT_EQ(cmd.bytes, expected);
    }
}

struct ParseCase {
    const char* name;
    std::vector<Bytes> reads;      // fed one after the other
    std::vector<Bytes> frames;     // frames expected, in order
    // This counts CheckSumError results; frames dropped in other ways do not add to it.
    int checksumErrors;
};

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<ParseCase> ParseCases() {
    const Bytes poll(SYS_POLL_FRAME.begin(), SYS_POLL_FRAME.end());
    Bytes len100(100, 0x11);
    len100[0] = 0xA5;
    len100[1] = 100;
    len100[2] = 0xF6;
    // Length 100 is the largest accepted, so its checksum is filled in to make the frame valid.
    len100 = Sealed(len100);
    Bytes len101(101, 0x22);
    len101[0] = 0xA5;
    len101[1] = 101;
    const Bytes limits = Sealed({0xA5, 0x0D, 0xFA, 0x2C, 1, 2, 3, 4, 5, 6, 7, 8, 0});
    Bytes limitsBad = limits;
    // The limits reply keeps a corrupted checksum; the cases below expect the same command with
    // kind 0xF6 to be checked and dropped.
    limitsBad.back() ^= 0x5A;
    Bytes pollBad = poll;
    pollBad.back() = 0x09;
    const Bytes f6with2c = {0xA5, 0x06, 0xF6, 0x2C, 0x00, 0x00};  // checksum should be 0x28

    // In "length byte A5 is not a head", the second 0xA5 is consumed as a length of 165 and
    // refused, so the poll behind it is lost. After a length of 101, by contrast, the filler bytes
    // are skipped until the poll's own head.
    return {
        {"whole", {poll}, {poll}, 0},
        {"split across reads", {{0xA5, 0x06, 0xF9}, {0x03, 0x06, 0x08}}, {poll}, 0},
        {"one byte per read", {{0xA5}, {0x06}, {0xF9}, {0x03}, {0x06}, {0x08}}, {poll}, 0},
        {"noise before head", {Cat({{0x00, 0x11, 0x06}, poll})}, {poll}, 0},
        {"length 3 resyncs", {Cat({{0xA5, 0x03}, poll})}, {poll}, 0},
        {"length byte A5 is not a head", {Cat({{0xA5}, poll})}, {}, 0},
        {"length 100 accepted", {len100}, {len100}, 0},
        {"length 101 refused", {Cat({len101, poll})}, {poll}, 0},
        {"length 4 is a checksum error", {Cat({{0xA5, 0x04, 0xF6, 0x10}, poll})}, {poll}, 1},
        {"bad checksum dropped", {Cat({pollBad, poll})}, {poll}, 0},
        {"limits reply with bad checksum kept", {limitsBad}, {limitsBad}, 0},
        {"limits reply with good checksum", {limits}, {limits}, 0},
        {"command 2C of another kind is checked", {f6with2c}, {}, 0},
        {"two frames in one read", {Cat({poll, limits})}, {poll, limits}, 0},
    };
}

struct Parsed {
    std::vector<Bytes> frames;
    int errors = 0;
};

// A case's reads fed byte by byte, or the reader's way: each read used up in
// steps that end right after a frame or a checksum error, so that each frame
// can be taken before the next byte overwrites it.
Parsed ParseReads(const ParseCase& c, bool steps) {
    Parsed out;
    FrameParser parser;
    FrameWords words{};
    auto take = [&](FrameParser::Result r) {
        if (r == FrameParser::Result::CheckSumError) ++out.errors;
        if (r == FrameParser::Result::Frame) {
            // The parser's frame length must equal the length byte the frame carries in words[1].
            // That many words are then copied out as bytes.
            EXPECT_EQ(parser.FrameLength(), words[1]);
            out.frames.emplace_back(words.begin(), words.begin() + parser.FrameLength());
        }
    };
    for (const auto& read : c.reads) {
        if (!steps) {
            // Byte-by-byte feeding checks every result, so a frame is taken before the next byte
            // can overwrite it.
            for (const BYTE b : read) take(parser.Feed(b, words));
            continue;
        }
        for (std::span<const BYTE> rest(read); !rest.empty();) {
            const FrameParser::Step step = parser.FeedUntilEnd(rest, words);
            // Each step must use at least one byte. It uses the whole rest, or it stops early only
            // when it has a result, so the loop always advances and no frame is skipped.
            EXPECT_GE(step.used, 1u);
            EXPECT_TRUE(step.used == rest.size() || (step.result != FrameParser::Result::None && step.used < rest.size()));
            take(step.result);
            // std::min keeps the subspan within the read even if a step reported more than
            // remained.
            rest = rest.subspan(std::min(step.used, rest.size()));
        }
    }
    // Every case must leave the parser idle, with no partial frame pending.
    EXPECT_EQ(parser.State(), 0u);
    return out;
}

TEST(FrameParser, Cases) {
    for (const auto& c : ParseCases()) {
        // Both feeding styles must yield the same frames and error counts for every case.
        for (const bool steps : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (steps ? ", in steps" : ", byte by byte"));
            const Parsed p = ParseReads(c, steps);
            EXPECT_EQ(p.frames, c.frames);
            EXPECT_EQ(p.errors, c.checksumErrors);
        }
    }
}

}  // namespace

// Decoding of the device's read-back replies into plain values: the bytes of
// each reply, the values they give, and replies too short to hold them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/ReplyDecode.h"
#include "controls/EqLimits.h"
#include "core/ReplyWords.h"
#include "link/FrameLayouts.h"

namespace {

// Builds a frame from literal bytes. Each given byte goes to the next word from index 0, and every
// word past them stays kStale, so a decoder that read beyond the given length would see the stale
// value rather than zero.
FrameWords FromBytes(std::initializer_list<BYTE> bytes) {
    FrameWords words;
    words.fill(kStale);
    std::size_t i = 0;
    for (const BYTE b : bytes) words[i++] = b;
    return words;
}

}  // namespace

TEST(ReplyFrame, ReadsNothingPastTheFrameEnd) {
    // L = 6: the stale words 6.. are never seen; a word straddling the end
    // keeps only its byte inside the frame.
    const FrameWords w = ReplyWords(FRAME_SYS_ACK, SYS_DELAY_FLAG, {0x01});
    const ReplyFrame f(w);
    EXPECT_EQ(f.Len(), 6u);
    EXPECT_EQ(f.Byte(4), 0x01);
    // The frame holds bytes 0 to 5, so index 6, and anything past it however far, reads as 0.
    EXPECT_EQ(f.Byte(6), 0);
    EXPECT_EQ(f.Byte(99), 0);
    EXPECT_EQ(f.Byte(1000), 0);
    EXPECT_EQ(f.Word(5), f.Byte(5));  // checksum low, nothing high
    EXPECT_EQ(f.Words().size(), 6u);
    std::array<BYTE, 4> out{};
    // CopyBytes fills what lies in the frame, the body byte and the checksum, and the two slots
    // beyond it end up 0.
    f.CopyBytes(4, out);
    EXPECT_EQ(out, (std::array<BYTE, 4>{0x01, f.Byte(5), 0, 0}));

    // Only the low byte of each word counts; a length byte past the storage
    // is held to it.
    FrameWords big = FromBytes({0xA5, 0xFF, 0xF6, 0x0F});
    // Only the low byte 0x06 of this word reaches Channel(), which reads byte 4.
    big[4] = 0x1234506;
    const ReplyFrame g(big);
    EXPECT_EQ(g.Len(), kFrameWords);
    EXPECT_EQ(g.Channel(), 0x06);
}

TEST(ReplyDecode, SingleFrameRepliesGiveTheirValues) {
    {
        // Mute sits at byte 6, and the level is the low-byte-first word at bytes 8 and 9: 0x9E,
        // 0x00 gives 158. The channel comes from the frame's channel byte, 9.
        const FrameWords w = LaidOutReply(CMD_VOLUME, LEN_VOLUME, 9, {{6, 1}, {8, 0x9E}, {9, 0x00}});
        const auto r = DecodeVolumeReply(ReplyFrame(w));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->channel, 9);
        EXPECT_EQ(r->mute, 1);
        EXPECT_EQ(r->level, 158);
    }
    {
        // Bytes 6 and 7 form a low-byte-first word: 0x012C = 300.
        const FrameWords w = LaidOutReply(CMD_DELAY, LEN_DELAY, 11, {{6, 0x2C}, {7, 0x01}});
        const auto r = DecodeDelayReply(ReplyFrame(w));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->channel, 11);
        EXPECT_EQ(r->position, 300);
    }
    {
        // Hold 5000, attack 11, release 20, start -20 dB, end -50 dB.
        const FrameWords w = LaidOutReply(CMD_NOISE_GATE, LEN_NOISE_GATE, 6,
                                          {{5, 1}, {6, 0x88}, {7, 0x13}, {8, 11}, {10, 20}, {12, 20}, {13, 50}});
        // Hold is the word at bytes 6 and 7 (0x1388 = 5000). The start and end bytes 20 and 50
        // come back negated as -20 and -50 dB.
        const auto r = DecodeNoiseGateReply(ReplyFrame(w));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->on, 1);
        EXPECT_EQ(r->hold, 5000);
        EXPECT_EQ(r->attack, 11);
        EXPECT_EQ(r->release, 20);
        EXPECT_EQ(r->start, -20);
        EXPECT_EQ(r->end, -50);
    }
    {
        // On is at byte 5, and the value 0x78 = 120 is at byte 6.
        const FrameWords w = LaidOutReply(CMD_ENERGY, LEN_ENERGY, 1, {{5, 1}, {6, 0x78}});
        const auto r = DecodeEnergyReply(ReplyFrame(w));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->channel, 1);
        EXPECT_EQ(r->on, 1);
        EXPECT_EQ(r->value, 120);
    }
    {
        // 180 degrees is position 1; any other byte (90, 0) is 0.
        for (const auto& [byte, want] : {std::pair{180, 1}, {0, 0}, {90, 0}}) {
            const FrameWords w = LaidOutReply(CMD_PHASE, LEN_PHASE, 10, {{6, unsigned(byte)}});
            const auto r = DecodePhaseReply(ReplyFrame(w));
            ASSERT_TRUE(r);
            EXPECT_EQ(r->position, want) << byte;
        }
    }
    {
        // Byte 6 is the code as given, and bytes 7 and 8 make the frequency 0x01F4 = 500. The
        // length cases below send the low-pass command through this same decoder.
        const FrameWords w = LaidOutReply(CMD_HP_FILTER, LEN_HP_FILTER, 9, {{5, 1}, {6, 33}, {7, 0xF4}, {8, 0x01}});
        const auto r = DecodeFilterReply(ReplyFrame(w));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->on, 1);
        EXPECT_EQ(r->code, 33);
        EXPECT_EQ(r->freq, 500);
    }
    {
        // Threshold word 563 is -56 dB (toward zero), ratio word 25 is 2.
        const FrameWords w = LaidOutReply(CMD_DRC, LEN_DRC, 0,
                                          {{5, 1}, {6, 119}, {8, 140}, {10, 0x33}, {11, 0x02}, {12, 25}, {14, 3}});
        // Attack and release are single bytes at 6 and 8. The threshold word is bytes 10 and 11,
        // 0x0233 = 563. Ratio is at 12 and knee at 14.
        const auto r = DecodeDrcReply(ReplyFrame(w));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->attack, 119);
        EXPECT_EQ(r->release, 140);
        EXPECT_EQ(r->threshold, -56);
        EXPECT_EQ(r->ratio, 2);
        EXPECT_EQ(r->knee, 3);
    }
    {
        // fc comes from byte 7 (110). Byte 6 holds a different value, 100, so a decoder reading
        // the wrong byte would fail.
        const FrameWords w = LaidOutReply(CMD_FBC, LEN_FBC, 3, {{5, 1}, {6, 100}, {7, 110}});
        const auto r = DecodeFbcReply(ReplyFrame(w));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->on, 1);
        EXPECT_EQ(r->fc, 110);
    }
    {
        // Built from the body alone. The first body byte, 20, is left unchecked, and on and value
        // are the next two.
        const FrameWords w = ReadReply(CMD_VOC, {20, 1, 7});
        const auto r = DecodeVocReply(ReplyFrame(w));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->on, 1);
        EXPECT_EQ(r->value, 7);
    }
    {
        // Body bytes 1 to 32 make each value equal to its index plus one, so the checks show the
        // array follows the body in order.
        std::vector<BYTE> body(32);
        for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<BYTE>(i + 1);
        const FrameWords w = ReadReply(CMD_ITEM_70, body);
        const auto r = DecodeItem70Reply(ReplyFrame(w));
        ASSERT_TRUE(r);
        EXPECT_EQ((*r)[0], 1);
        EXPECT_EQ((*r)[30], 31);
    }
}

TEST(ReplyDecode, EffectParameterReplyOfTheResetPage) {
    // The frame the page sends after a full reset, answered back by the device.
    const FrameWords w = FromBytes({0xA5, 0x17, 0xF6, 0x04, 0x05, 0x01, 0x00, 0x50, 0x64, 0x00, 0x00, 0x32,
                                    0x00, 0x32, 0x32, 0x4B, 0x3E, 0x0D, 0x4C, 0x4F, 0x28, 0x00, 0xBA});
    const auto r = DecodeEffectParamReply(ReplyFrame(w));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->channel, 5);
    EXPECT_EQ(r->on, 1);
    EXPECT_EQ(r->damp, 0);
    EXPECT_EQ(r->roomSize, 80);
    EXPECT_EQ(r->width, 100);
    EXPECT_EQ(r->echoPreDelay, 0);
    EXPECT_EQ(r->echoDelay, 50);
    EXPECT_EQ(r->preDelayRPct, 50);
    EXPECT_EQ(r->delayRPct, 50);
    EXPECT_EQ(r->decay, 75);
    EXPECT_EQ(r->echoDry, 62);
    EXPECT_EQ(r->echoWet, 13);
    EXPECT_EQ(r->reverbDry, 76);
    EXPECT_EQ(r->reverbWet, 79);
    EXPECT_EQ(r->reverbPreDelay, 40);
}

TEST(ReplyDecode, EqBandRepliesGiveGainQAndCode) {
    // Each case gives the gain word as its two bytes, low first, plus the Q word and the expected
    // values. Every case fits gain = (word - 25600) / 100 and q = word / 100; for example 0x655E =
    // 25950 gives 3.5.
    struct Case {
        BYTE gainLow, gainHigh;
        unsigned qWord;
        float gain, q;
    };
    // Gain word 25950 (+3.5 dB), 23200 (-24 dB), 26800 (+12 dB), 25600 (0);
    // Q words 140, 70, 0 (a Q of 0 is stored as it comes).
    for (const Case& c : {Case{0x5E, 0x65, 140, 3.5f, 1.4f}, Case{0xA0, 0x5A, 70, -24.0f, 0.7f},
                          Case{0xB0, 0x68, 100, 12.0f, 1.0f}, Case{0x00, 0x64, 0, 0.0f, 0.0f}}) {
        // Byte 6 is enabled, 7 the band, 8-9 the gain, 10-11 the frequency (0x0384 = 900), 12-13
        // the Q and 14 the device code.
        const FrameWords w = LaidOutReply(CMD_EQ_BAND, LEN_EQ_BAND, 9,
                                          {{6, 1}, {7, 31}, {8, c.gainLow}, {9, c.gainHigh}, {10, 0x84},
                                           {11, 0x03}, {12, c.qWord & 0xFF}, {13, c.qWord >> 8}, {14, 7}});
        const auto r = DecodeEqBandReply(ReplyFrame(w));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->band, 31);
        EXPECT_EQ(r->enabled, 1);
        EXPECT_FLOAT_EQ(r->gain, c.gain);
        EXPECT_EQ(r->freq, 900);
        EXPECT_FLOAT_EQ(r->q, c.q);
        EXPECT_EQ(r->code, 7);
    }

    // The effect EQ frame: frequency before gain.
    const FrameWords e = FromBytes({0xA5, 0x10, 0xF6, 0x05, 0x05, 0x01, 0x02, 0x00, 0x84, 0x03, 0x5E, 0x65,
                                    0x8C, 0x00, 0x00, 0xE9});
    // The expected gain and Q match the first band case above, here read through the effect
    // layout.
    const auto r = DecodeEffectEqReply(ReplyFrame(e));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->channel, 5);
    EXPECT_EQ(r->enabled, 1);
    EXPECT_EQ(r->band, 2);
    EXPECT_EQ(r->set, 0);
    EXPECT_EQ(r->freq, 900);
    EXPECT_FLOAT_EQ(r->gain, 3.5f);
    EXPECT_FLOAT_EQ(r->q, 1.4f);
    EXPECT_EQ(r->code, 0);

    // Which sits at byte 5 and volume at byte 6. Byte 8 holds 99, which neither checked field
    // takes.
    const FrameWords v = LaidOutReply(CMD_EFFECT_VOLUME, LEN_EFFECT_VOLUME, 5, {{5, 1}, {6, 77}, {8, 99}});
    const auto vol = DecodeEffectVolumeReply(ReplyFrame(v));
    ASSERT_TRUE(vol);
    EXPECT_EQ(vol->which, 1);
    EXPECT_EQ(vol->volume, 77);

    // Output is at byte 5, and the levels are bytes 7 to 11 in order, so the 4 at byte 6 is not
    // among them.
    const FrameWords rt = LaidOutReply(CMD_ROUTING, LEN_ROUTING, 8,
                                       {{5, 2}, {6, 4}, {7, 10}, {8, 20}, {9, 30}, {10, 40}, {11, 50}});
    const auto route = DecodeRoutingReply(ReplyFrame(rt));
    ASSERT_TRUE(route);
    EXPECT_EQ(route->output, 2);
    EXPECT_EQ(route->levels, (std::array<int, 5>{10, 20, 30, 40, 50}));
}

TEST(ReplyDecode, SystemReplies) {
    const FrameWords g = ReplyWords(FRAME_SYS_ACK, SYS_CURRENT_GROUP, {20});
    // A system reply's value is its first body byte.
    EXPECT_EQ(DecodeSysValueReply(ReplyFrame(g)), 20);
    const FrameWords l = ReplyWords(FRAME_SYS_ACK, SYS_VOLUME_LIMITS, {0, 160, 5, 200, 0, 25, 1, 2});
    // All eight body bytes come back in order.
    EXPECT_EQ(DecodeVolumeLimitsReply(ReplyFrame(l)), (std::array<int, 8>{0, 160, 5, 200, 0, 25, 1, 2}));
}

TEST(ReplyDecode, ARepliesTooShortForItsBytesDecodesToNothing) {
    // Each decoder with the shortest reply it takes (every byte it reads lies
    // before the checksum); one byte less gives nothing.
    using Decode = std::function<bool(const ReplyFrame&)>;
    // kind picks a read reply or a system reply, and shortest is the frame length L the decoder
    // just accepts.
    struct Case {
        const char* name;
        BYTE kind, command;
        std::size_t shortest;  // L
        Decode decode;
    };
    // Where no LEN_ constant fits, the length comes from the last offset read: offset + 2 puts the
    // checksum right after it. Effect volume's + 3 leaves one more byte before the checksum.
    const Case cases[] = {
        {"volume", FRAME_READ_ACK, CMD_VOLUME, LEN_VOLUME, [](auto& f) { return DecodeVolumeReply(f).has_value(); }},
        {"delay", FRAME_READ_ACK, CMD_DELAY, LEN_DELAY, [](auto& f) { return DecodeDelayReply(f).has_value(); }},
        {"gate", FRAME_READ_ACK, CMD_NOISE_GATE, LEN_NOISE_GATE, [](auto& f) { return DecodeNoiseGateReply(f).has_value(); }},
        {"energy", FRAME_READ_ACK, CMD_ENERGY, LEN_ENERGY, [](auto& f) { return DecodeEnergyReply(f).has_value(); }},
        {"phase", FRAME_READ_ACK, CMD_PHASE, LEN_PHASE, [](auto& f) { return DecodePhaseReply(f).has_value(); }},
        {"filter", FRAME_READ_ACK, CMD_LP_FILTER, LEN_LP_FILTER, [](auto& f) { return DecodeFilterReply(f).has_value(); }},
        {"drc", FRAME_READ_ACK, CMD_DRC, LEN_DRC, [](auto& f) { return DecodeDrcReply(f).has_value(); }},
        {"fbc", FRAME_READ_ACK, CMD_FBC, fbc_frame::kFc + 2, [](auto& f) { return DecodeFbcReply(f).has_value(); }},
        {"effect", FRAME_READ_ACK, CMD_EFFECT_PARAM, LEN_EFFECT_PARAM, [](auto& f) { return DecodeEffectParamReply(f).has_value(); }},
        {"voc", FRAME_READ_ACK, CMD_VOC, voc_reply::kValue + 2, [](auto& f) { return DecodeVocReply(f).has_value(); }},
        {"item70", FRAME_READ_ACK, CMD_ITEM_70, 36, [](auto& f) { return DecodeItem70Reply(f).has_value(); }},
        {"eq", FRAME_READ_ACK, CMD_EQ_BAND, LEN_EQ_BAND, [](auto& f) { return DecodeEqBandReply(f).has_value(); }},
        {"effect eq", FRAME_READ_ACK, CMD_EFFECT_EQ, LEN_EFFECT_EQ, [](auto& f) { return DecodeEffectEqReply(f).has_value(); }},
        {"effect volume", FRAME_READ_ACK, CMD_EFFECT_VOLUME, effect_volume_frame::kVolume + 3, [](auto& f) { return DecodeEffectVolumeReply(f).has_value(); }},
        {"routing", FRAME_READ_ACK, CMD_ROUTING, routing_frame::kMusicRight + 2, [](auto& f) { return DecodeRoutingReply(f).has_value(); }},
        {"group", FRAME_SYS_ACK, SYS_CURRENT_GROUP, LEN_SYS_READ, [](auto& f) { return DecodeSysValueReply(f).has_value(); }},
        {"limits", FRAME_SYS_ACK, SYS_VOLUME_LIMITS, LEN_SYS_VOLUME_LIMITS, [](auto& f) { return DecodeVolumeLimitsReply(f).has_value(); }},
    };
    for (const Case& c : cases) {
        // The builder adds five bytes around the body, as the first test's one-byte body giving L
        // = 6 shows. So shortest - 5 body bytes makes a frame of exactly shortest, and shortest -
        // 6 makes one a byte short.
        const FrameWords full = ReplyWords(c.kind, c.command, std::vector<BYTE>(c.shortest - 5, 1));
        EXPECT_TRUE(c.decode(ReplyFrame(full))) << c.name;
        const FrameWords cut = ReplyWords(c.kind, c.command, std::vector<BYTE>(c.shortest - 6, 1));
        EXPECT_FALSE(c.decode(ReplyFrame(cut))) << c.name;
    }
}

// Codes 0, 1 and 4 to 7 have their own types. The fallback is probed above that range (8, 255) and
// below it (-1).
TEST(ReplyDecode, DeviceCodesGiveBandTypes) {
    EXPECT_EQ(BandTypeOfDeviceCode(0), EQ_TYPE_PEAK);
    EXPECT_EQ(BandTypeOfDeviceCode(1), EQ_TYPE_NONE);
    EXPECT_EQ(BandTypeOfDeviceCode(4), EQ_TYPE_LOW_PASS);
    EXPECT_EQ(BandTypeOfDeviceCode(5), EQ_TYPE_HIGH_PASS);
    EXPECT_EQ(BandTypeOfDeviceCode(6), EQ_TYPE_LOW_SHELF);
    EXPECT_EQ(BandTypeOfDeviceCode(7), EQ_TYPE_HIGH_SHELF);
    // Codes the table does not cover are drawn as peaking.
    EXPECT_EQ(BandTypeOfDeviceCode(8), EQ_TYPE_PEAK);
    EXPECT_EQ(BandTypeOfDeviceCode(255), EQ_TYPE_PEAK);
    EXPECT_EQ(BandTypeOfDeviceCode(-1), EQ_TYPE_PEAK);
}

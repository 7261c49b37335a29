// Word access and the byte offsets shared by builders, dispatcher and simulator.
#include <gtest/gtest.h>

#include <array>

#include "link/FrameLayouts.h"
#include "link/FrameParser.h"

TEST(FrameWord, ReadsAndWritesLittleEndianInBytesAndWords) {
    std::array<BYTE, LEN_DRC> bytes{};
    PutFrameWord(bytes, drc_frame::kRelease, 0x1388);  // 5000 ms
    EXPECT_EQ(bytes[drc_frame::kRelease], 0x88);
    EXPECT_EQ(bytes[drc_frame::kRelease + 1], 0x13);
    EXPECT_EQ(FrameWord(bytes, drc_frame::kRelease), 5000);
    PutFrameWord(bytes, drc_frame::kAttack, 0x12345);  // only the low 16 bits
    EXPECT_EQ(FrameWord(bytes, drc_frame::kAttack), 0x2345);

    // A received frame holds one byte per 32-bit word; bits above the byte
    // never reach the value.
    FrameWords words{};
    words[filter_frame::kFreq] = 0xFFFFFF20;
    words[filter_frame::kFreq + 1] = 0x0100004E;
    EXPECT_EQ(FrameWord(words, filter_frame::kFreq), 20000);
}

TEST(FrameLayouts, EffectVolumeFrameMatchesTheWireExample) {
    // Echo volume 100: A5 13 F1 06 05 00 64 00 64 00 14 00 14 00 14 00 14 00 27.
    namespace e = effect_volume_frame;
    std::array<BYTE, LEN_EFFECT_VOLUME> f{FRAME_HEAD, LEN_EFFECT_VOLUME, FRAME_WRITE,
                                          CMD_EFFECT_VOLUME, CH_EFFECT};
    f[e::kWhich] = e::kWhichEcho;
    PutFrameWord(f, e::kVolume, 100);
    PutFrameWord(f, e::kVolumeAgain, 100);
    for (std::size_t i = 0; i < e::kFixedCount; ++i)
        PutFrameWord(f, e::kFixed + 2 * i, e::kFixedValue);
    SealFrame(f.data());
    const std::array<BYTE, LEN_EFFECT_VOLUME> want{0xA5, 0x13, 0xF1, 0x06, 0x05, 0x00, 0x64,
                                                   0x00, 0x64, 0x00, 0x14, 0x00, 0x14, 0x00,
                                                   0x14, 0x00, 0x14, 0x00, 0x27};
    EXPECT_EQ(f, want);
}

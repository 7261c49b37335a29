// Master volumes: level tables, frames, timer ids and the level-to-position
// lookups the reply dispatcher moves the sliders back with.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "app/MasterVolumeTables.h"
#include "app/MasterVolumes.h"
#include "core/FakeShell.h"

namespace {

using Bytes = std::vector<BYTE>;

// The buffer is filled with 0xEE first so the check below catches any byte written at LEN_VOLUME
// or beyond. A null result, as for index 5 or -1, gives an empty frame; otherwise byte 1 of the
// frame holds its length.
Bytes Frame(int i, int pos) {
    std::array<BYTE, 16> buf{};
    buf.fill(0xEE);
    const BYTE* out = BuildMasterVolumeCmd(buf.data(), i, pos);
    if (!out) return {};
    EXPECT_EQ(buf[LEN_VOLUME], 0xEE) << "wrote past the frame";
    return Bytes(out, out + out[1]);
}

// Both tables have 65 entries, for positions 0..64. The linear one rises by 3 and 2 in turn up to
// 160. The music one matches it except at the listed positions, such as 6 instead of 3 at position
// 1 and 67 instead of 68 at position 27.
TEST(MasterVolume, LevelTablesHoldTheDeviceLevels) {
    const LevelTable linear = {0,   3,   5,   8,   10,  13,  15,  18,  20,  23,  25,  28,  30,
                               33,  35,  38,  40,  43,  45,  48,  50,  53,  55,  58,  60,  63,
                               65,  68,  70,  73,  75,  78,  80,  83,  85,  88,  90,  93,  95,
                               98,  100, 103, 105, 108, 110, 113, 115, 118, 120, 123, 125, 128,
                               130, 133, 135, 138, 140, 143, 145, 148, 150, 153, 155, 158, 160};
    EXPECT_EQ(MicVolTable, linear);  // the effect and direct masters use it too
    // The music table is steeper only at positions 1, 2 and 4..27.
    for (int p = 0; p <= kMasterVolumeMaxPos; ++p) {
        const bool differs = p == 1 || p == 2 || (p >= 4 && p <= 27);
        EXPECT_EQ(MusicVolTable[p] != linear[p], differs) << "position " << p;
    }
    EXPECT_EQ(MusicVolTable[1], 6);
    EXPECT_EQ(MusicVolTable[27], 67);
}

TEST(MasterVolume, IndexOrderAndTimerMask) {
    // mic 1, mic 2, direct, effect, music.
    EXPECT_EQ(MasterVolumeSliderIds, (std::array<int, 5>{1015, 1020, 1465, 1016, 1017}));
    EXPECT_EQ(MasterVolumeValueIds, (std::array<int, 5>{1004, 1007, 1466, 1005, 1006}));
    EXPECT_EQ(VolumeChannelTable, (std::array<BYTE, 5>{0, 1, 4, 5, 6}));
    for (BYTE cmd : VolumeCmdTable) EXPECT_EQ(cmd, 0x0F);
    EXPECT_EQ(MasterIndexOfSlider(1017), 4);
    EXPECT_EQ(MasterIndexOfSlider(1015), 0);
    EXPECT_EQ(MasterIndexOfSlider(1006), std::nullopt);  // a value label is no slider
    // The timer id sets bit 16 + index above 0x465: index 0 gives 0x10465 and index 4 gives
    // 0x100465.
    EXPECT_EQ(MasterVolumeTimerId(0), 0x10465u);
    EXPECT_EQ(MasterVolumeTimerId(4), 0x100465u);
    EXPECT_EQ(&MasterLevelTable(4), &MusicVolTable);
}

// The checksum is the low byte of the sum of bytes 1..9, leaving out the 0xA5 lead byte: 0x0B +
// 0xF1 + 0x0F + 6 + 1 + 6 = 280, less 256 gives 0x18.
TEST(MasterVolume, FramesOfTheSliders) {
    // Music at 1: level 6 on channel 6 (the scheduler repeats it on 7).
    EXPECT_EQ(Frame(4, 1), (Bytes{0xA5, 0x0B, 0xF1, 0x0F, 0x06, 0x01, 0x00, 0x00, 0x06, 0x00,
                                  0x0B + 0xF1 + 0x0F + 0x06 + 0x01 + 0x06 - 0x100}));
    // Mic 1 at 63 and 64: 158 and 160.
    EXPECT_EQ(Frame(0, 63), (Bytes{0xA5, 0x0B, 0xF1, 0x0F, 0x00, 0x01, 0x00, 0x00, 0x9E, 0x00,
                                   (0x0B + 0xF1 + 0x0F + 0x01 + 0x9E) & 0xFF}));
    EXPECT_EQ(Frame(0, 64)[8], 0xA0);
    // Direct on channel 4, effect on 5; a position past the table is clamped.
    EXPECT_EQ(Frame(2, 200)[4], 4);
    EXPECT_EQ(Frame(2, 200)[8], 160);
    EXPECT_EQ(Frame(3, -5)[4], 5);
    EXPECT_EQ(Frame(3, -5)[8], 0);
    EXPECT_TRUE(Frame(5, 10).empty());
    EXPECT_TRUE(Frame(-1, 10).empty());
}

// LevelToPos picks the nearest table entry, takes the higher position on a tie, and clamps levels
// outside the table to position 0 or 64.
TEST(MasterVolume, LevelToPosition) {
    struct Case {
        const LevelTable& table;
        int level;
        int pos;
    };
    const Case cases[] = {
        {MicVolTable, 4, 2},     // 3 and 5 equally near: the higher position
        {MicVolTable, 200, 64},  // beyond the table
        {MicVolTable, 0, 0},       {MicVolTable, -7, 0},
        {MicVolTable, 159, 64},  // 158 and 160 equally near
        {MicVolTable, 157, 63},    {MusicVolTable, 6, 1},
        {MusicVolTable, 2, 0},     {MusicVolTable, 3, 1},   // 0 and 6 equally near
        {MusicVolTable, 160, 64},  {EffectVolTable, 9, 4},  // 8 is nearer than 10
        {DirectVolTable, 100, 40},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelToPos(c.table, c.level), c.pos) << "level " << c.level;
    // Every entry of every master's table maps back to its own position.
    for (int i = 0; i < kMasterVolumeCount; ++i)
        for (int p = 0; p <= kMasterVolumeMaxPos; ++p)
            EXPECT_EQ(LevelToPos(MasterLevelTable(i), MasterLevelTable(i)[static_cast<std::size_t>(p)]), p)
                << i << " at " << p;
}

// --- the sliders on the main window's core -----------------------------------

class MasterSliders : public ::testing::Test {
protected:
    // The auto-connect timer is killed and the queue emptied so each test sees only the frames its
    // sliders cause.
    MasterSliders() {
        f.Start();
        f.shell.KillTimer(IDT_AUTO_CONNECT);
        f.queue.Clear();
    }
    // The user drags slider `id` to `pos`.
    void Move(int id, int pos) {
        // The control is set before the scroll notice because the timer reads the slider's
        // position when it fires, as the several-bits test shows.
        f.controls.SetSliderPos(id, pos);
        f.shell.OnHScroll(id, pos);
    }
    FakeShell f;
};

// Sending waits 150 ms after the move: nothing is sent at 149. Then channel 6 goes out, a 5 ms
// pause follows, then channel 7, whose checksum is one higher. The timer is disarmed afterwards.
TEST_F(MasterSliders, MusicGoesOnChannelsSixAndSevenFiveMillisecondsApart) {
    Move(IDC_MAIN_MUSIC_LEVEL, 1);
    EXPECT_EQ(f.controls.ControlText(IDC_MAIN_MUSIC_LEVEL_VALUE), "1");
    f.Advance(149);
    EXPECT_TRUE(f.queue.frames.empty());
    f.Advance(1);
    const Bytes six = {0xA5, 0x0B, 0xF1, 0x0F, 0x06, 0x01, 0x00, 0x00, 0x06, 0x00, 0x18};
    const Bytes seven = {0xA5, 0x0B, 0xF1, 0x0F, 0x07, 0x01, 0x00, 0x00, 0x06, 0x00, 0x19};
    EXPECT_EQ(f.queue.frames, (std::vector<Bytes>{six, seven}));
    ASSERT_EQ(f.queue.log.size(), 3u);
    EXPECT_EQ(f.queue.log[1], "pause 5");
    EXPECT_FALSE(f.shell.IsTimerArmed(MasterVolumeTimerId(kMasterMusicIndex)));
}

// Each master has its own timer, so mic 1 fires at 150 and music at 250, giving one mic frame and
// the music pair.
TEST_F(MasterSliders, TwoSlidersWithinTheDelayArmTwoTimersAndSendThreeFrames) {
    Move(IDC_MAIN_MIC1_LEVEL, 63);
    f.Advance(100);
    Move(IDC_MAIN_MUSIC_LEVEL, 64);
    EXPECT_TRUE(f.shell.IsTimerArmed(0x10465));
    EXPECT_TRUE(f.shell.IsTimerArmed(0x100465));
    f.Advance(150);
    ASSERT_EQ(f.queue.frames.size(), 3u);
    EXPECT_EQ(f.queue.frames[0][FRAME_OFS_CHANNEL], CH_MIC1);
    EXPECT_EQ(f.queue.frames[0][8], 158);
    EXPECT_EQ(f.queue.frames[1][FRAME_OFS_CHANNEL], CH_MUSIC);
    EXPECT_EQ(f.queue.frames[2][FRAME_OFS_CHANNEL], CH_MUSIC2);
    EXPECT_EQ(f.queue.frames[2][8], 160);
}

// Moves come 10 ms apart, under the 150 ms delay, so each one restarts the wait and only position
// 40, level 100, goes out.
TEST_F(MasterSliders, ABurstOfOneSliderSendsItsLastPosition) {
    for (int pos = 0; pos <= 40; ++pos) {
        Move(IDC_MAIN_DIRECT_LEVEL, pos);
        f.Advance(10);
    }
    f.Advance(150);
    ASSERT_EQ(f.queue.frames.size(), 1u);
    EXPECT_EQ(f.queue.frames[0], Frame(2, 40));
    EXPECT_EQ(f.controls.ControlText(IDC_MAIN_DIRECT_LEVEL_VALUE), "40");
}

TEST_F(MasterSliders, OneTimerWithSeveralBitsSendsInIndexOrder) {
    // Bits 0, 3 and 4 and the ignored bit 6.
    f.controls.SetSliderPos(IDC_MAIN_MIC1_LEVEL, 10);
    f.controls.SetSliderPos(IDC_MAIN_EFFECT_LEVEL, 20);
    f.controls.SetSliderPos(IDC_MAIN_MUSIC_LEVEL, 30);
    // 0x590465 sets bits 16, 19, 20 and 22 above 0x465, which are indices 0, 3, 4 and 6. Index 6
    // is past the five masters and sends nothing.
    f.shell.Masters().OnMasterVolumeTimer(0x590465);
    ASSERT_EQ(f.queue.frames.size(), 4u);
    EXPECT_EQ(f.queue.frames[0], Frame(0, 10));
    EXPECT_EQ(f.queue.frames[1], Frame(3, 20));
    EXPECT_EQ(f.queue.frames[2], Frame(4, 30));
    EXPECT_EQ(f.queue.frames[3][FRAME_OFS_CHANNEL], CH_MUSIC2);
}

TEST_F(MasterSliders, OtherControlsArmNothing) {
    // A value label and the tab control are not master sliders, so scrolling them arms no master
    // timer.
    f.shell.OnHScroll(IDC_MAIN_MUSIC_LEVEL_VALUE, 5);
    f.shell.OnHScroll(IDC_MAIN_TAB, 5);
    for (int i = 0; i < kMasterVolumeCount; ++i)
        EXPECT_FALSE(f.shell.IsTimerArmed(MasterVolumeTimerId(i)));
}

}  // namespace

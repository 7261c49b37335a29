/*
 * Tests ItemReplies, which answers item-read request frames and keeps the state that write frames
 * change. Request builds a request with BuildItemRequest, and Sealed fills in a frame's length and
 * checksum, so expected frames below are written with 0 in those places. The tests check that each
 * item in ReadItemSequence is answered with frames shaped like its command's write. They also
 * check that ApplyWrite changes later answers, that group save, load and factory reset work on
 * whole states, and that skipped items and a reply budget silence Answer.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "link/ReadItems.h"
#include "tools/sim/ItemReplies.h"

namespace {

using Frame = ItemReplies::Frame;

// Only the first r[1] bytes of BuildItemRequest's result are kept. Byte 1 is the frame's own
// length, so Answer gets exactly one request with nothing trailing.
Frame Request(std::uint16_t code) {
    const auto r = BuildItemRequest(code);
    return Frame(r.begin(), r.begin() + r[1]);
}

// Sets byte 1 to the frame's size before SealFrame runs; for example, the 13-byte volume-limit
// frame below gets f[1] = 13. Sizes above 255 would not fit the BYTE.
Frame Sealed(Frame f) {
    f[1] = static_cast<BYTE>(f.size());
    SealFrame(f.data());
    return f;
}

TEST(ItemReplies, EveryItemIsAnsweredLikeTheWriteOfItsCommand) {
    // Full frame length per command, head and checksum included. at() throws for a command missing
    // here, so an item whose command is not listed fails the test.
    const std::map<BYTE, std::size_t> writeLength{
        {CMD_EFFECT_PARAM, 23}, {CMD_EFFECT_EQ, 16}, {CMD_EFFECT_VOLUME, 19}, {CMD_EQ_BAND, 16},
        {CMD_VOLUME, 11}, {CMD_DELAY, 9}, {CMD_NOISE_GATE, 15}, {CMD_ENERGY, 9},
        {CMD_PHASE, 8}, {CMD_HP_FILTER, 10}, {CMD_LP_FILTER, 10}, {CMD_FBC, 11},
        {CMD_DRC, 16}, {CMD_ROUTING, 20}, {CMD_ITEM_70, 36}, {CMD_VOC, 8},
        {SYS_CURRENT_GROUP, 6}, {SYS_DELAY_FLAG, 6}, {SYS_VOLUME_LIMITS, 13}};
    ItemReplies sim;
    int total = 0;
    for (const ReadItem& item : ReadItemSequence) {
        SCOPED_TRACE(item.code);
        // The item code splits into list and command. For example, 0x090A is answered with byte 3
        // = 0x0A and byte 4 = 0x09 in the band test below.
        const BYTE cmd = ReadItemCommand(item.code);
        const BYTE list = ReadItemList(item.code);
        const auto replies = sim.Answer(Request(item.code));
        ASSERT_EQ(replies.size(), item.frames);
        total += static_cast<int>(replies.size());
        for (std::size_t i = 0; i < replies.size(); ++i) {
            const Frame& f = replies[i];
            ASSERT_EQ(f.size(), writeLength.at(cmd));
            EXPECT_EQ(f[0], FRAME_HEAD);
            EXPECT_EQ(f[1], f.size());
            EXPECT_EQ(f[3], cmd);
            EXPECT_EQ(f.back(), CalcCheckSum(f.data()));
            const bool sys = cmd == SYS_CURRENT_GROUP || cmd == SYS_DELAY_FLAG ||
                             cmd == SYS_VOLUME_LIMITS;
            // The three system commands answer with FRAME_SYS_ACK and have no list byte at 4;
            // every other item uses FRAME_READ_ACK and carries its list at byte 4.
            EXPECT_EQ(f[2], sys ? FRAME_SYS_ACK : FRAME_READ_ACK);
            if (!sys) {
                EXPECT_EQ(f[4], list);
            }
            // Multi-frame items cover their slots in order.
            const int slot = cmd == CMD_EQ_BAND        ? f[7]
                             : cmd == CMD_EFFECT_EQ    ? f[7] * 5 + f[6]
                             : cmd == CMD_EFFECT_VOLUME || cmd == CMD_ROUTING ? f[5]
                                                                              : 0;
            // A reply's slot must equal its index, so multi-frame items come in slot order with
            // none skipped or repeated. For effect EQ, byte 7 = 2 and byte 6 = 3 gives slot 2*5+3
            // = 13, the fourteenth reply.
            EXPECT_EQ(slot, static_cast<int>(i));
        }
    }
    // 177 is the sum of item.frames over the sequence. RepliesSent counts every reply this
    // instance has given, so it matches only because nothing else was answered yet.
    EXPECT_EQ(total, 177);
    EXPECT_EQ(sim.RepliesSent(), 177);
    // Default system values: group 1, delay flag 0, limits 0..160.
    EXPECT_EQ(sim.Answer(Request(0x00AA))[0][4], 1);
    EXPECT_EQ(sim.Answer(Request(0x002C))[0],
              Sealed({0xA5, 0, 0xFA, 0x2C, 0, 160, 0, 160, 0, 160, 0, 160, 0}));
}

TEST(ItemReplies, WritesChangeWhatIsReadBack) {
    ItemReplies sim;
    // Main left, slot 3 at 1000 Hz, -3.7 dB, Q 0.7, peaking, enabled.
    const Frame band{0xA5, 0x10, 0xF1, 0x0A, 0x09, 0x01, 0x01, 0x03,
                     0x8E, 0x62, 0xE8, 0x03, 0x46, 0x00, 0x00, 0x3A};
    // The 16-byte band frame has list 0x09 at byte 4 and slot 3 at byte 7, so among the 33 replies
    // to 0x090A it is reply 3. It differs from the write only in its kind byte and checksum.
    ASSERT_TRUE(sim.ApplyWrite(band));
    const auto replies = sim.Answer(Request(0x090A));
    ASSERT_EQ(replies.size(), 33u);
    Frame expected = band;
    expected[2] = FRAME_READ_ACK;
    EXPECT_EQ(replies[3], Sealed(expected));
    // The music page's second copy (channel 7) lands in the music state.
    ASSERT_TRUE(sim.ApplyWrite(Sealed({0xA5, 0, 0xF1, 0x0F, 0x07, 1, 0, 0, 6, 0, 0})));
    EXPECT_EQ(sim.Answer(Request(0x060F))[0],
              Sealed({0xA5, 0, 0xF6, 0x0F, 0x06, 1, 0, 0, 6, 0, 0}));
    // SetMusicVoice puts 1 and 9 at bytes 5 and 6 of the reply to item 0x1407, with 20 (0x14) at
    // byte 4.
    sim.SetMusicVoice(1, 9);
    EXPECT_EQ(sim.Answer(Request(0x1407))[0], Sealed({0xA5, 0, 0xF6, 0x07, 20, 1, 9, 0}));
    sim.SetCurrentGroup(7);
    sim.SetDelayFlag(1);
    EXPECT_EQ(sim.Answer(Request(0x00AA))[0], Sealed({0xA5, 0, 0xFA, 0xAA, 7, 0}));
    EXPECT_EQ(sim.Answer(Request(0x00AB))[0], Sealed({0xA5, 0, 0xFA, 0xAB, 1, 0}));
}

TEST(ItemReplies, SystemWritesChangeWhatIsReadBack) {
    ItemReplies sim;
    // The volume-limit write (levels, no read marker) is kept and not answered.
    const Frame limits = Sealed({0xA5, 0, 0xF9, 0x2C, 25, 157, 5, 150, 0, 100, 2, 160, 0});
    // Answer returns nothing for this write, while ApplyWrite stores bytes 4 to 11 as the eight
    // limits.
    EXPECT_TRUE(sim.Answer(limits).empty());
    ASSERT_TRUE(sim.ApplyWrite(limits));
    EXPECT_EQ(sim.VolumeLimits(), (std::array<BYTE, 8>{25, 157, 5, 150, 0, 100, 2, 160}));
    EXPECT_EQ(sim.Answer(Request(0x002C))[0],
              Sealed({0xA5, 0, 0xFA, 0x2C, 25, 157, 5, 150, 0, 100, 2, 160, 0}));
    // The read request itself changes nothing.
    EXPECT_FALSE(sim.ApplyWrite(Request(0x002C)));
    EXPECT_EQ(sim.VolumeLimits()[0], 25);

    // A group save or load makes that group the current one.
    ASSERT_TRUE(sim.ApplyWrite(Sealed({0xA5, 0, 0xF9, SYS_LOAD_GROUP, 9, 0})));
    EXPECT_EQ(sim.Answer(Request(0x00AA))[0], Sealed({0xA5, 0, 0xFA, 0xAA, 9, 0}));
    ASSERT_TRUE(sim.ApplyWrite(Sealed({0xA5, 0, 0xF9, SYS_SAVE_GROUP, 4, 0})));
    EXPECT_EQ(sim.CurrentGroup(), 4);
    // A poll frame (command 0x03) changes no state, so ApplyWrite answers false.
    EXPECT_FALSE(sim.ApplyWrite(Frame{0xA5, 0x06, 0xF9, 0x03, 0x06, 0x08}));
}

// The music compressor write with `ratio` (x 10) and its read-back.
Frame MusicDrc(BYTE kind, BYTE ratio) {
    // Ratio sits at byte 12. Kind 0xF1 makes the write and 0xF6 the expected read-back, so the two
    // differ only in kind and checksum.
    return Sealed({0xA5, 0, kind, CMD_DRC, CH_MUSIC, 1, 10, 0, 20, 0, 0, 0, ratio, 0, 3, 0});
}
// at(0) throws when no reply comes, failing the test instead of reading past an empty vector.
Frame MusicDrcReadBack(ItemReplies& sim) { return sim.Answer(Request(0x0629)).at(0); }

TEST(ItemReplies, GroupsKeepWholeStatesAndTheFactoryResetRestoresTheDefaults) {
    ItemReplies sim;
    // Taken before any write, so it holds the factory state of a fresh instance.
    const Frame factory = MusicDrcReadBack(sim);
    const auto group = [](BYTE command, BYTE n) { return Sealed({0xA5, 0, 0xF9, command, n, 0}); };
    const Frame reset = Sealed({0xA5, 0, 0xF9, SYS_FACTORY_RESET, 0});

    ASSERT_TRUE(sim.ApplyWrite(MusicDrc(0xF1, 40)));
    // The save copies the whole current state (ratio 40) into group 2. The ratio-70 write after it
    // changes only the current state.
    ASSERT_TRUE(sim.ApplyWrite(group(SYS_SAVE_GROUP, 2)));
    ASSERT_TRUE(sim.ApplyWrite(MusicDrc(0xF1, 70)));
    EXPECT_EQ(MusicDrcReadBack(sim), MusicDrc(0xF6, 70)) << "a save leaves the current state";
    ASSERT_TRUE(sim.ApplyWrite(group(SYS_LOAD_GROUP, 2)));
    EXPECT_EQ(MusicDrcReadBack(sim), MusicDrc(0xF6, 40));
    EXPECT_EQ(sim.CurrentGroup(), 2);

    // A group never saved holds the factory state.
    ASSERT_TRUE(sim.ApplyWrite(group(SYS_LOAD_GROUP, 16)));
    // Loading group 16, which was never saved, gives the factory reply, and 16 becomes current.
    EXPECT_EQ(MusicDrcReadBack(sim), factory);
    EXPECT_EQ(sim.CurrentGroup(), 16);

    // Groups outside 1..16 change nothing.
    ASSERT_TRUE(sim.ApplyWrite(MusicDrc(0xF1, 90)));
    // Both save and load refuse group numbers 0, 17 and 255, so ratio 90 and group 16 stay.
    for (const BYTE n : {0, 17, 255}) {
        EXPECT_FALSE(sim.ApplyWrite(group(SYS_SAVE_GROUP, n)));
        EXPECT_FALSE(sim.ApplyWrite(group(SYS_LOAD_GROUP, n)));
    }
    EXPECT_EQ(MusicDrcReadBack(sim), MusicDrc(0xF6, 90));
    EXPECT_EQ(sim.CurrentGroup(), 16);

    // The factory reset: factory state, group 1; saved groups and device
    // settings stay.
    const Frame limits = Sealed({0xA5, 0, 0xF9, 0x2C, 25, 157, 5, 150, 0, 100, 2, 160, 0});
    ASSERT_TRUE(sim.ApplyWrite(limits));
    // The reset brings back the factory state and group 1. The volume limits stay at 25, and group
    // 2 still loads ratio 40.
    ASSERT_TRUE(sim.ApplyWrite(reset));
    EXPECT_EQ(MusicDrcReadBack(sim), factory);
    EXPECT_EQ(sim.CurrentGroup(), 1);
    EXPECT_EQ(sim.VolumeLimits()[0], 25);
    ASSERT_TRUE(sim.ApplyWrite(group(SYS_LOAD_GROUP, 2)));
    EXPECT_EQ(MusicDrcReadBack(sim), MusicDrc(0xF6, 40));
    EXPECT_FALSE(sim.ApplyWrite(Frame{0xA5, 0x06, 0xF9, SYS_FACTORY_RESET, 0x00, 0x00})) << "wrong length";
}

TEST(ItemReplies, SkippedItemsSilenceAndForeignFrames) {
    ItemReplies sim;
    sim.SkipItem(0x1407);
    sim.SkipItem(0x00AB);
    EXPECT_TRUE(sim.Answer(Request(0x1407)).empty());
    EXPECT_TRUE(sim.Answer(Request(0x00AB)).empty());
    EXPECT_EQ(sim.Answer(Request(0x0B10)).size(), 1u);

    // A reply budget may run out inside a multi-frame item.
    sim.SilentAfter(20);
    // With a budget of 20 replies, item 0x000A takes 17 of them. Item 0x090A, which has 33 frames,
    // is cut to the 3 left and turns Silent() true. Nothing more is answered until SilentAfter(-1)
    // lifts the budget.
    EXPECT_EQ(sim.Answer(Request(0x000A)).size(), 17u);
    EXPECT_FALSE(sim.Silent());
    EXPECT_EQ(sim.Answer(Request(0x090A)).size(), 3u);
    EXPECT_TRUE(sim.Silent());
    EXPECT_TRUE(sim.Answer(Request(0x0070)).empty());
    sim.SilentAfter(-1);
    EXPECT_EQ(sim.Answer(Request(0x0070)).size(), 1u);

    // Not item reads, unknown items, malformed writes: no answer, no state.
    EXPECT_TRUE(sim.Answer(Frame{0xA5, 0x06, 0xF9, 0x03, 0x06, 0x08}).empty());
    // A read (kind 0xF5) for an item code not in the sequence gets no reply, as does command 0x33
    // below.
    EXPECT_TRUE(sim.Answer(Sealed({0xA5, 0, 0xF5, 0x0A, 0x04, 0})).empty());
    EXPECT_TRUE(sim.Answer(Sealed({0xA5, 0, 0xF5, 0x33, 0x00, 0})).empty());
    // A three-byte frame whose length byte claims 4 gets no reply.
    EXPECT_TRUE(sim.Answer(Frame{0xA5, 0x04, 0xF5}).empty());
    EXPECT_FALSE(sim.ApplyWrite(Frame{0xA5, 0x06, 0xF1, 0x05, 0x05, 0x00}));
    // The length byte says 16, but the frame has only four bytes, so nothing is stored.
    EXPECT_FALSE(sim.ApplyWrite(Frame{0xA5, 0x10, 0xF1, 0x0A}));
    EXPECT_FALSE(sim.ApplyWrite(Sealed({0xA5, 0, 0xF1, 0x70, 0, 0})));
}

}  // namespace

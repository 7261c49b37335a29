// The read-back record file: record types, record bytes, the channel-7
// duplicates, the padding with the count at 8160, and a file that cannot be
// written.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/ParaDumpFile.h"
#include "app/ReplyDecode.h"
#include "core/ReplyWords.h"

namespace {

// mkdtemp replaces the Xs with a unique name and creates the folder. If it fails, path stays
// empty. The destructor removes the tree through an error code, so it never throws.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "paradump-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty vector.
std::vector<BYTE> ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Commands outside the table map to type 0, 0x70 keeps its own value as its type, and 0x1B becomes
// 0x91. File names put the number, sign included, between para and .bin.
TEST(ParaRecordType, EveryCommandOfTheTable) {
    const std::pair<BYTE, BYTE> table[] = {
        {0x0F, 1},  {0x0A, 3},  {0x21, 7},  {0x12, 9},  {0x1A, 15},   {0x16, 16}, {0x1C, 17},
        {0x29, 20}, {0x04, 21}, {0x60, 22}, {0x2C, 28}, {0x70, 0x70}, {0x1B, 0x91},
        {0x05, 0},  {0x06, 0},  {0x07, 0},  {0x10, 0},  {0xAA, 0},    {0xAB, 0},  {0x08, 0},
    };
    for (const auto& [command, type] : table) EXPECT_EQ(ParaRecordType(command), type) << int(command);
    EXPECT_EQ(ParaDumpFileName(0), "para0.bin");
    EXPECT_EQ(ParaDumpFileName(15), "para15.bin");
    EXPECT_EQ(ParaDumpFileName(-1), "para-1.bin");
}

TEST(ParaRecord, HoldsTheTypeAndFrameBytesFourOnZeroPastTheEnd) {
    // CMD_DRC on channel 9: 16 bytes, so record bytes 1..12 are frame bytes
    // 4..15 and the rest stays zero although the storage holds stale bytes.
    const FrameWords w = LaidOutReply(CMD_DRC, LEN_DRC, 9, {{5, 1}, {6, 0x91}, {14, 3}});
    const ReplyFrame f(w);
    // Record byte k is frame byte k + 3, so frame byte 14 lands at r[11]. r[0] is the record type,
    // 20 for CMD_DRC.
    const ParaRecord r = MakeParaRecord(f);
    EXPECT_EQ(r[0], 20);
    EXPECT_EQ(r[1], 9);
    EXPECT_EQ(r[2], 1);
    EXPECT_EQ(r[3], 0x91);
    EXPECT_EQ(r[11], 3);
    EXPECT_EQ(r[12], f.Byte(15));  // the checksum is a frame byte too
    for (std::size_t i = 13; i < r.size(); ++i) EXPECT_EQ(r[i], 0) << i;

    // A long frame fills all 31 bytes: frame bytes 4..34.
    std::vector<BYTE> body(40);
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<BYTE>(0x40 + i);
    // The body starts at frame byte 4, so its first byte, 0x40, is lr[1] and its byte 30 is
    // lr[31], the last of the 32-byte record.
    const FrameWords l = ReadReply(CMD_ITEM_70, body);
    const ParaRecord lr = MakeParaRecord(ReplyFrame(l));
    EXPECT_EQ(lr[0], 0x70);
    EXPECT_EQ(lr[1], 0x40);
    EXPECT_EQ(lr[31], 0x40 + 30);
}

TEST(ParaRecord, MusicChannelRepliesOfFiveCommandsAreRecordedAsChannel7Too) {
    struct Case {
        BYTE command, channel;
        bool twice;
    };
    const Case cases[] = {
        {CMD_VOC, 6, true},         {CMD_EQ_BAND, 6, true},   {CMD_VOLUME, 6, true},
        {CMD_NOISE_GATE, 6, true},  {CMD_DRC, 6, true},       {CMD_ENERGY, 6, false},
        {CMD_VOLUME, 7, false},     {CMD_VOLUME, 9, false},   {CMD_EQ_BAND, 0, false},
        {CMD_EFFECT_PARAM, 6, false},
    };
    // Only CMD_VOC, CMD_EQ_BAND, CMD_VOLUME, CMD_NOISE_GATE and CMD_DRC replies on channel 6 are
    // written twice. A fresh file per case keeps each count at 32 or 64 bytes.
    TempDir dir;
    for (const Case& c : cases) {
        ParaDumpFile file;
        const auto path = dir.path / "p.bin";
        file.Open(path.string());
        const FrameWords w = LaidOutReply(c.command, 16, c.channel, {{5, 0x11}});
        file.WriteParaRecord(ReplyFrame(w));
        EXPECT_EQ(file.Bytes(), c.twice ? 64 : 32) << int(c.command) << "/" << int(c.channel);
        ASSERT_TRUE(file.Finish());
        const std::vector<BYTE> bytes = ReadAll(path);
        ASSERT_EQ(bytes.size(), 8192u);
        EXPECT_EQ(bytes[1], c.channel);
        if (c.twice) {
            // The copy differs only in its channel byte.
            EXPECT_EQ(bytes[33], 7);
            EXPECT_TRUE(std::equal(bytes.begin() + 2, bytes.begin() + 32, bytes.begin() + 34));
            EXPECT_EQ(bytes[32], bytes[0]);
        } else {
            // Without a copy, byte 32 is the start of the zero padding.
            EXPECT_EQ(bytes[32], 0);
        }
    }
}

TEST(ParaDumpFile, PadsToEightKilobytesWithTheCountAt8160) {
    TempDir dir;
    const auto path = dir.path / ParaDumpFileName(0);
    ParaDumpFile file;
    file.Open(path.string());
    const FrameWords w = LaidOutReply(CMD_ENERGY, LEN_ENERGY, 0, {{6, 50}});
    for (int i = 0; i < 100; ++i) file.WriteParaRecord(ReplyFrame(w));
    // 100 records of 32 bytes make 3200. The last one starts at 99 * 32 = 3168, and its type is
    // 16.
    EXPECT_EQ(file.Bytes(), 3200);
    ASSERT_TRUE(file.Finish());
    // Finish closes the file and resets the count, so the same object can record again.
    EXPECT_EQ(file.Bytes(), 0);
    EXPECT_FALSE(file.IsOpen());

    const std::vector<BYTE> bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 8192u);
    EXPECT_EQ(bytes[3168], 16);  // the last record
    for (std::size_t i = 3200; i < 8160; ++i) ASSERT_EQ(bytes[i], 0) << i;
    // The value at 8160 is the byte count in little-endian order: 0x0C80 = 3200.
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 8160, bytes.begin() + 8164),
              (std::vector<BYTE>{0x80, 0x0C, 0x00, 0x00}));
    for (std::size_t i = 8164; i < 8192; ++i) ASSERT_EQ(bytes[i], 0) << i;

    // 255 records (8160 bytes) still get the count, at their very end.
    file.Open(path.string());
    for (int i = 0; i < 255; ++i) file.WriteParaRecord(ReplyFrame(w));
    ASSERT_TRUE(file.Finish());
    const std::vector<BYTE> full = ReadAll(path);
    ASSERT_EQ(full.size(), 8192u);
    // 255 records fill 8160 bytes, 0x1FE0, so the count follows them directly.
    EXPECT_EQ(std::vector<BYTE>(full.begin() + 8160, full.begin() + 8164),
              (std::vector<BYTE>{0xE0, 0x1F, 0x00, 0x00}));
}

// From 256 records, 8192 bytes, on, no padding or count is added and the file is exactly records *
// 32 bytes. Byte 8160 starts record 255 and holds its type, 15.
TEST(ParaDumpFile, EightKilobytesOfRecordsOrMoreAreLeftAsRecorded) {
    TempDir dir;
    const auto path = dir.path / "para3.bin";
    const FrameWords w = LaidOutReply(CMD_PHASE, LEN_PHASE, 10, {{6, 180}});
    for (const int records : {256, 257, 300}) {
        ParaDumpFile file;
        file.Open(path.string());
        for (int i = 0; i < records; ++i) file.WriteParaRecord(ReplyFrame(w));
        ASSERT_TRUE(file.Finish());
        const std::vector<BYTE> bytes = ReadAll(path);
        ASSERT_EQ(bytes.size(), static_cast<std::size_t>(records) * 32) << records;
        EXPECT_EQ(bytes[8160], 15);  // a record's type, not a count
    }
}

TEST(ParaDumpFile, AFileThatCannotBeWrittenIsReportedAndNothingElseChanges) {
    ParaDumpFile file;
    const FrameWords w = LaidOutReply(CMD_VOLUME, LEN_VOLUME, 6, {});
    // Not open: records are not kept, finishing writes nothing.
    file.WriteParaRecord(ReplyFrame(w));
    EXPECT_EQ(file.Bytes(), 0);
    EXPECT_TRUE(file.Finish());

    // Open does not fail on a missing folder. Records still count, 64 here since a channel-6
    // volume reply is doubled, and the failure comes from Finish with the path in its reason.
    file.Open("/nonexistent-folder/para0.bin");
    file.WriteParaRecord(ReplyFrame(w));
    EXPECT_EQ(file.Bytes(), 64);
    const plat::FileWriteResult r = file.Finish();
    EXPECT_FALSE(r);
    EXPECT_NE(r.reason.find("/nonexistent-folder"), std::string::npos) << r.reason;
    EXPECT_FALSE(file.IsOpen());
    // A failed Finish still closes the file and resets the count.
    EXPECT_EQ(file.Bytes(), 0);

    // The next recording starts afresh.
    TempDir dir;
    const auto path = dir.path / "para0.bin";
    file.Open(path.string());
    file.WriteParaRecord(ReplyFrame(w));
    EXPECT_EQ(file.Bytes(), 64);
    EXPECT_TRUE(file.Finish());
    EXPECT_EQ(ReadAll(path).size(), 8192u);
}

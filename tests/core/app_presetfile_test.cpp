// The preset file frame, the line reader, the volume block and the
// whole-file check, without pages of a window.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/PresetFile.h"
#include "core/FakeLabelPage.h"
#include "core/InputPageFixture.h"
#include "pages/MusicLogic.h"
#include "pages/PageKind.h"
#include "platform/AtomicFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Turns UTF-8 text into the exact bytes EncodeUtf16Le produces, so tests can compare bytes. For
// example, "[T\n" becomes six bytes: each ASCII character followed by a zero byte.
Bytes Utf16(std::string_view utf8) {
    const std::string s = EncodeUtf16Le(utf8);
    return Bytes(s.begin(), s.end());
}

// The result starts with a "stale" line, so every caller also checks that ReadTextLines replaces
// the vector instead of appending to it. In the refusal cases further down, the vector comes back
// empty, so a failed read clears it too.
std::vector<std::string> Read(const Bytes& bytes, ReadStatus expect = ReadStatus::Ok) {
    std::vector<std::string> lines{"stale"};
    EXPECT_EQ(ReadTextLines(bytes, lines), expect);
    return lines;
}

// Each section already ends with its own line feed. BuildPresetText adds one empty line after
// each, as the expected text below shows with "\n\n".
const std::vector<std::string> kSections = {"[MUSIC_DATA]\n1,2,\n", "[MIC1_DATA]\n3,4,\n"};

TEST(PresetFileFrame, VolumeBlockThenSectionsEachFollowedByAnEmptyLine) {
    // The five values fill the volume lines in slider order: music, first mic, second mic, effect,
    // direct. Each line is "value,0," followed by a named tail that ends in a blank, and the block
    // closes with an empty line.
    const std::array<int, 5> volumes = {40, 41, 42, 43, 44};
    EXPECT_EQ(BuildPresetText(volumes, kSections),
              "[TOTAL_VOLUME_DATA]\n"
              "40,0,///MUSIC_VOLUME \n"
              "41,0,///MIC1_VOLUME \n"
              "42,0,///MIC2_VOLUME \n"
              "43,0,///EFF_VOLUME \n"
              "44,0,///DIR_VOLUME \n"
              "\n"
              "[MUSIC_DATA]\n1,2,\n\n"
              "[MIC1_DATA]\n3,4,\n\n");
}

TEST(PresetFileFrame, Utf16LeWithoutByteOrderMarkOrCarriageReturn) {
    // Low byte first and no byte-order mark in front: that is UTF-16LE as the writer produces it.
    EXPECT_EQ(Utf16("[T\n"), (Bytes{'[', 0, 'T', 0, '\n', 0}));
    // A non-ASCII character and one beyond the basic plane.
    EXPECT_EQ(Utf16("\xE9\x9F\xB3"), (Bytes{0xF3, 0x97}));                   // U+97F3
    // A worked surrogate pair: 0x1F3A4 - 0x10000 = 0xF3A4. The high unit is 0xD800 + (0xF3A4 >>
    // 10) = 0xD83C and the low unit is 0xDC00 + 0x3A4 = 0xDFA4, each written low byte first.
    EXPECT_EQ(Utf16("\xF0\x9F\x8E\xA4"), (Bytes{0x3C, 0xD8, 0xA4, 0xDF}));  // U+1F3A4
    // A byte that cannot start UTF-8 becomes U+FFFD, written as FD FF.
    EXPECT_EQ(Utf16("\xFF"), (Bytes{0xFD, 0xFF}));  // not UTF-8: replacement character
}

TEST(PresetFileRead, WrittenTextReadsBackAsItsNonEmptyLines) {
    const std::array<int, 5> volumes = {1, 2, 3, 4, 64};
    // The trailing character has no final line feed but still comes back as the last line. The
    // empty lines that follow the volume block and each section are dropped.
    const auto lines = Read(Utf16(BuildPresetText(volumes, kSections) + "\xE9\x9F\xB3"));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "[TOTAL_VOLUME_DATA]", "1,0,///MUSIC_VOLUME ", "2,0,///MIC1_VOLUME ",
                         "3,0,///MIC2_VOLUME ", "4,0,///EFF_VOLUME ", "64,0,///DIR_VOLUME ",
                         "[MUSIC_DATA]", "1,2,", "[MIC1_DATA]", "3,4,", "\xE9\x9F\xB3"}));
}

TEST(PresetFileRead, CarriageReturnsAndByteOrderMarkNowDropped) {
    Bytes bytes = {0xFF, 0xFE};  // byte-order mark
    // The blank line made of "\r\n\r\n" disappears, and "last\r" at the very end, with no line
    // feed, still reads as "last".
    const Bytes body = Utf16("[TOTAL_VOLUME_DATA]\r\n5,0,\r\n\r\nlast\r");
    bytes.insert(bytes.end(), body.begin(), body.end());
    EXPECT_EQ(Read(bytes), (std::vector<std::string>{"[TOTAL_VOLUME_DATA]", "5,0,", "last"}));
    // However many stand at a line's end, so that the lines read back as
    // themselves once written; a line of carriage returns alone is empty.
    EXPECT_EQ(Read(Utf16("a,0,\r\r\n\r\r\nb\r\r")), (std::vector<std::string>{"a,0,", "b"}));
}

TEST(PresetFileRead, EdgesOfTheByteStream) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::vector<std::string> lines;
    };
    // An odd trailing byte cannot form a UTF-16 unit, so it is ignored. A zero unit ends the text,
    // so nothing after it is read.
    const std::vector<Case> cases = {
        {"empty", {}, {}},
        {"odd last byte ignored", {'a', 0, 'b'}, {"a"}},
        {"text ends at NUL", {'a', 0, 0, 0, 'b', 0}, {"a"}},
        {"only line feeds", {'\n', 0, '\n', 0}, {}},
        {"no final line feed", {'a', 0, '\n', 0, 'b', 0}, {"a", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.bytes), c.lines) << c.name;
}

TEST(PresetFileRead, RefusesWhatIsNotUtf16LeText) {
    struct Case {
        const char* name;
        Bytes bytes;
        ReadStatus status;
    };
    // Surrogates are checked in pairs: a low unit without a high one, a high unit at the end, or a
    // high unit followed by an ordinary letter all refuse the whole file.
    const std::vector<Case> cases = {
        {"UTF-8 byte-order mark", {0xEF, 0xBB, 0xBF, 'a', '\n'}, ReadStatus::NotUtf16},
        {"UTF-16BE byte-order mark", {0xFE, 0xFF, 0, 'a'}, ReadStatus::NotUtf16},
        {"lone low surrogate", {'a', 0, 0x00, 0xDC}, ReadStatus::NotUtf16},
        {"high surrogate at the end", {'a', 0, 0x00, 0xD8}, ReadStatus::NotUtf16},
        {"high surrogate before a letter", {0x00, 0xD8, 'a', 0}, ReadStatus::NotUtf16},
        {"larger than 1 MiB", Bytes(kPresetMaxBytes + 2, 'a'), ReadStatus::TooLarge},
    };
    for (const Case& c : cases) EXPECT_TRUE(Read(c.bytes, c.status).empty()) << c.name;
    // At exactly the limit, the bytes contain no line feed, so they read back as a single line.
    // Two bytes more, in the case above, is one unit over the limit and gives TooLarge.
    EXPECT_EQ(Read(Bytes(kPresetMaxBytes, 'a')).size(), 1u);  // exactly 1 MiB is read
}

TEST(PresetFileRead, FromDisk) {
    std::vector<std::string> lines{"stale"};
    // A missing file gives CannotOpen and still clears the stale line.
    EXPECT_EQ(ReadTextLines(std::string("/nonexistent/x.ind"), lines), ReadStatus::CannotOpen);
    EXPECT_TRUE(lines.empty());

    const std::string path = ::testing::TempDir() + "preset_read.ind";
    ASSERT_TRUE(plat::WriteFileAtomically(path, EncodeUtf16Le("a\nb\n")).ok);
    EXPECT_EQ(ReadTextLines(path, lines), ReadStatus::Ok);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"}));
    std::remove(path.c_str());
}

TEST(PresetFileWrite, ReplacesAnExistingFileWhole) {
    const std::string path = ::testing::TempDir() + "preset_replace.ind";
    ASSERT_TRUE(plat::WriteFileAtomically(path, std::string(5000, 'x')).ok);
    // The shorter second write must leave only "short", with no tail left over from the 5000 bytes
    // written first.
    ASSERT_TRUE(plat::WriteFileAtomically(path, "short").ok);
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "short");
    std::remove(path.c_str());
    // A folder that does not exist: refused, nothing left behind.
    EXPECT_FALSE(plat::WriteFileAtomically("/nonexistent/dir/x.ind", "text").ok);
}

// ---- Volume block ---------------------------------------------------------------

struct MasterSliders : FakeLabelPage {
    MasterSliders() {
        // Every slider starts at 10 with range 0 to 64 and has its label control. This lets the
        // test see both the clamping and the label text that ApplyVolumeBlock writes.
        for (std::size_t i = 0; i < PresetVolumeSliderIds.size(); ++i) {
            Slider(PresetVolumeSliderIds[i], 10).WithRange(PresetVolumeSliderIds[i], 0, 64);
            Control(PresetVolumeLabelIds[i]);
        }
    }
};

TEST(PresetVolumes, LinesAfterTheHeaderInSliderOrder) {
    // The header is matched whatever its letter case, and the "junk" line before it is skipped.
    // The five lines after the header map to sliders by position: "2,0" is enough to give 2, while
    // "3" has too few pieces, so its slot stays empty.
    const std::vector<std::string> lines = {"junk",         "[total_volume_data]", "1,0,///x ",
                                            "2,0",          "3",   // too few pieces
                                            "70,0,///EFF ", "-5,0,", "[MUSIC_DATA]"};
    const PresetVolumes v = ReadVolumeBlock(lines);
    EXPECT_TRUE(v.found);
    // Five lines follow the header, so the block is complete even though one of them carries no
    // value.
    EXPECT_FALSE(v.cutShort);
    EXPECT_EQ(v.values[0], 1);
    EXPECT_EQ(v.values[1], 2);
    EXPECT_EQ(v.values[2], std::nullopt);
    EXPECT_EQ(v.values[3], 70);
    EXPECT_EQ(v.values[4], -5);

    MasterSliders controls;
    ApplyVolumeBlock(v, controls);
    // Clamped by each slider, and the label shows where the slider stopped
    // (not "70" or "-5" as the file has it).
    EXPECT_EQ(controls.sliders.at(IDC_MAIN_MUSIC_LEVEL), 1);
    // The second mic's slot had no value, so its slider keeps 10 and its label is left untouched.
    EXPECT_EQ(controls.sliders.at(IDC_MAIN_MIC2_LEVEL), 10);  // kept
    EXPECT_EQ(controls.controls.at(IDC_MAIN_MIC2_LEVEL_VALUE), "");
    EXPECT_EQ(controls.sliders.at(IDC_MAIN_EFFECT_LEVEL), 64);
    EXPECT_EQ(controls.controls.at(IDC_MAIN_EFFECT_LEVEL_VALUE), "64");
    EXPECT_EQ(controls.sliders.at(IDC_MAIN_DIRECT_LEVEL), 0);
    EXPECT_EQ(controls.controls.at(IDC_MAIN_DIRECT_LEVEL_VALUE), "0");
    // Reading the sliders back gives the positions after clamping, not the numbers in the file.
    EXPECT_EQ(ReadPresetVolumes(controls), (std::array<int, 5>{1, 2, 10, 64, 0}));
}

TEST(PresetVolumes, HeaderCarriageReturnOrMissingLines) {
    // A header with a trailing blank does not match, so no block is found.
    EXPECT_FALSE(ReadVolumeBlock(std::vector<std::string>{"[TOTAL_VOLUME_DATA] "}).found);
    const std::vector<std::string> cut = {"[TOTAL_VOLUME_DATA]", "1,0,", "2,0,", "3,0,", "4,0,"};
    // Only four volume lines follow the header, one short of the five sliders.
    EXPECT_TRUE(ReadVolumeBlock(cut).cutShort);
}

// ---- Whole-file check ----------------------------------------------------------------

struct MusicOnly : InputPage<MusicLogic> {
    MusicOnly() : InputPage(PageKindInfo(PageKind::Music).bands) {
        host.AddInputControls(kMusicSliders);
        // The band defaults give GetPresetEqText a full music section to write.
        logic.ResetBandDefaults(1);
    }
};

TEST(PresetCheck, AllOrNothing) {
    MusicOnly music;
    PageLogic* pages[] = {&music.logic, nullptr};
    const std::array<int, 5> volumes = {1, 2, 3, 4, 5};
    const std::vector<std::string> sections = {music.logic.GetPresetEqText()};
    // The text takes the same path as a saved file: encoded to UTF-16LE, then split into lines.
    const auto lines = Read(Utf16(BuildPresetText(volumes, sections)));
    EXPECT_EQ(CheckPresetLines(lines, pages), PresetCheck::Ok);

    // Cut inside the music section: refused.
    const std::vector<std::string> cut(lines.begin(), lines.end() - 1);
    // Dropping the final line leaves the music section one line short, and the whole file is
    // refused, not applied in part.
    EXPECT_EQ(CheckPresetLines(cut, pages), PresetCheck::CutShort);
    // Only the volume header: its lines are missing.
    EXPECT_EQ(CheckPresetLines(std::vector<std::string>{"[TOTAL_VOLUME_DATA]"}, pages),
              PresetCheck::CutShort);
    // Nothing this program wrote (e.g. every header ending in a blank).
    EXPECT_EQ(CheckPresetLines(std::vector<std::string>{"[MUSIC_DATA] ", "1,2,3,"}, pages),
              PresetCheck::NoPreset);
    // Volumes alone are a preset.
    const std::vector<std::string> volumesOnly(lines.begin(), lines.begin() + 6);
    // The header plus five volume lines, with no page section at all, is still accepted.
    EXPECT_EQ(CheckPresetLines(volumesOnly, pages), PresetCheck::Ok);
}

}  // namespace

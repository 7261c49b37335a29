// Preset EQ text: codes, line forms, blocks, section matching and hostile
// input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "pages/BandModel.h"
#include "pages/PresetEq.h"
#include "pages/PresetEqModel.h"

namespace {

// One band set: frequency, gain, Q and type for every preset slot. View wraps the four arrays for
// the writer.
struct Set {
    std::array<int, kPresetSlots> freq{};
    std::array<float, kPresetSlots> gain{};
    std::array<float, kPresetSlots> q{};
    std::array<int, kPresetSlots> type{};
    PresetBandSet View() const { return {freq, gain, q, type}; }
};

// A page's band sets, filled the way a connected device leaves them.
struct TestPage {
    std::string name;
    int bands;
    Set main, aux, rev;

    // The main set varies by slot. Slot 3 gets 211 Hz, gain 3*1.3-4.0 = -0.1, Q 1.0 and type 1.
    // The aux set is 200+i Hz with gain -1.5, Q 2 and code 6. The reverb set is 500+10i Hz, gain
    // 3.2 and Q 1.2, with codes i%8 covering 0 to 7.
    TestPage(std::string eqName, int n) : name(std::move(eqName)), bands(n) {
        for (int i = 0; i < kPresetSlots; ++i) {
            const auto s = static_cast<std::size_t>(i);
            main.freq[s] = 100 + 37 * i;
            main.gain[s] = static_cast<float>((i % 7) * 1.3 - 4.0);
            main.q[s] = 0.7f + 0.1f * static_cast<float>(i % 5);
            main.type[s] = 1 + i % 3;
            aux.freq[s] = 200 + i;
            aux.gain[s] = -1.5f;
            aux.q[s] = 2.0f;
            aux.type[s] = 6;
            rev.freq[s] = 500 + 10 * i;
            rev.gain[s] = 3.2f;
            rev.q[s] = 1.2f;
            rev.type[s] = i % 8;
        }
    }
    PresetPage View() const { return {name, bands, main.View(), aux.View(), rev.View()}; }
};

// SplitString drops empty pieces, so a trailing "\n" adds no line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    SplitString(out, text, "\n");
    return out;
}

// A gain code is 240 plus ten times the gain, held to 0..360. -3.7 gives 203, 15 gives 390 held to
// 360, and -30 gives -60 held to 0. A fraction of a code is dropped: -0.04 gives 239.6 and code
// 239. Read-back is held to -24..12.
TEST(PresetCodes, GainCodesBothWays) {
    struct Case {
        float gain;
        int code;
        float readBack;
    };
    const Case cases[] = {
        {0.0f, 240, 0.0f},   {-3.7f, 203, -3.7f}, {12.0f, 360, 12.0f}, {15.0f, 360, 12.0f},
        {-30.0f, 0, -24.0f}, {-24.0f, 0, -24.0f}, {-0.04f, 239, -0.1f}, {0.05f, 240, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PresetGainCode(c.gain), c.code) << c.gain;
        EXPECT_FLOAT_EQ(PresetGainFromCode(c.code), c.readBack) << c.gain;
    }
    // NaN writes as 0 dB and +infinity as the top code.
    EXPECT_EQ(PresetGainCode(std::numeric_limits<float>::quiet_NaN()), 240);
    EXPECT_EQ(PresetGainCode(std::numeric_limits<float>::infinity()), 360);
    EXPECT_FLOAT_EQ(PresetGainFromCode(500), 12.0f);
    EXPECT_FLOAT_EQ(PresetGainFromCode(-1e300), -24.0f);
}

// A Q code is a hundred times Q, held to 40..12800: 0.3 gives 40 and 500 gives 12800. The float
// 1.41 times 100 lies just under 141 and still gives 141. Read-back is held to 0.4..128.
TEST(PresetCodes, QCodesBothWays) {
    struct Case {
        float q;
        int code;
    };
    for (const Case& c : {Case{0.7f, 70}, Case{1.0f, 100}, Case{0.3f, 40}, Case{128.0f, 12800},
                          Case{500.0f, 12800}, Case{1.41f, 141}})
        EXPECT_EQ(PresetQCode(c.q), c.code) << c.q;
    EXPECT_EQ(PresetQCode(std::numeric_limits<float>::quiet_NaN()), 100);
    EXPECT_FLOAT_EQ(PresetQFromCode(70), 0.7f);
    EXPECT_FLOAT_EQ(PresetQFromCode(0), 0.4f);
    EXPECT_FLOAT_EQ(PresetQFromCode(1 << 30), 128.0f);
}

// Device codes 0, 6 and 7 map to types 1, 2 and 3. Codes 4 and 5 give a type only when the flag is
// true, as on the Effect page.
TEST(PresetCodes, FilterCodesToTypes) {
    EXPECT_EQ(PresetCodeToType(0, false), 1);
    EXPECT_EQ(PresetCodeToType(6, false), 2);
    EXPECT_EQ(PresetCodeToType(7, true), 3);
    EXPECT_EQ(PresetCodeToType(5, false), std::nullopt);
    EXPECT_EQ(PresetCodeToType(4, false), std::nullopt);
    // The Effect page reads the device's high-pass and low-pass codes.
    EXPECT_EQ(PresetCodeToType(5, true), 4);
    EXPECT_EQ(PresetCodeToType(4, true), 5);
    EXPECT_EQ(PresetCodeToType(2, true), std::nullopt);
}

// Appends to out, keeping what it held, and drops every empty piece. ",,," adds nothing, and a
// string without the separator comes back whole.
TEST(PresetText, SplitDropsEmptyPieces) {
    std::vector<std::string> out{"kept"};
    SplitString(out, ",20,,240,100,0,///eq0:freq;gain,q,type", ",");
    EXPECT_EQ(out, (std::vector<std::string>{"kept", "20", "240", "100", "0", "///eq0:freq;gain",
                                             "q", "type"}));
    out.clear();
    SplitString(out, ",,,", ",");
    EXPECT_TRUE(out.empty());
    SplitString(out, "no separator", ",");
    EXPECT_EQ(out, (std::vector<std::string>{"no separator"}));
}

// Integer fields skip leading spaces, take a sign, stop at the first non-digit, and give 0 with no
// digits. Values past int saturate. Decimal fields turn nan and inf into 0 and hold huge values to
// 1e18.
TEST(PresetText, FieldsParseLikeTheOldReaderButSaturate) {
    EXPECT_EQ(PresetFieldInt("  -42abc"), -42);
    EXPECT_EQ(PresetFieldInt("+7"), 7);
    EXPECT_EQ(PresetFieldInt("x1"), 0);
    EXPECT_EQ(PresetFieldInt(""), 0);
    EXPECT_EQ(PresetFieldInt("99999999999999999999999"), std::numeric_limits<int>::max());
    EXPECT_EQ(PresetFieldInt("-99999999999999999999999"), std::numeric_limits<int>::min());
    EXPECT_DOUBLE_EQ(PresetFieldDecimal(" 203.5 "), 203.5);
    EXPECT_DOUBLE_EQ(PresetFieldDecimal("nan"), 0.0);
    EXPECT_DOUBLE_EQ(PresetFieldDecimal("inf"), 0.0);
    EXPECT_DOUBLE_EQ(PresetFieldDecimal(std::string(400, '9')), 1e18);
}

// Plain is four fields with a trailing comma. End adds the eqN comment, and Fixed adds " ///fixed
// gain 240" after a space.
TEST(PresetText, LineForms) {
    EXPECT_EQ(FormatEqLine(EqLineForm::Plain, 1000, 203, 70, 0), "1000,203,70,0,\n");
    EXPECT_EQ(FormatEqLine(EqLineForm::End, 20, 240, 100, 0, 11),
              "20,240,100,0,///eq11:freq;gain,q,type\n");
    EXPECT_EQ(FormatEqLine(EqLineForm::Fixed, 300, 240, 100, 0), "300,240,100,0, ///fixed gain 240\n");
    // Values are clamped to the ranges a reader accepts.
    EXPECT_EQ(FormatEqLine(EqLineForm::Plain, 10, -5, 1, 9), "20,0,40,7,\n");
    EXPECT_EQ(FormatEqLine(EqLineForm::Plain, 25000, 999, 99999, -1), "20000,360,12800,0,\n");
}

// A music page with 9 bands writes 12 lines. Slots 8 to 10 are hidden lines at 300, 1000 and 3000
// Hz whose code follows the slot's type: type 2 gives 6, 1 gives 0, and 3 gives 7.
TEST(PresetBlock, DisconnectedMusicBlock) {
    TestPage music("[music eq]", 9);
    // The hidden lines carry the filter code of the slot's type.
    music.main.type[8] = 2;
    music.main.type[9] = 1;
    music.main.type[10] = 3;
    music.main.freq[3] = 1000;
    music.main.gain[3] = -3.7f;
    music.main.q[3] = 0.7f;
    music.main.type[3] = 2;
    const auto lines = Lines(PresetEqText(music.View(), false));
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "20,240,100,0,///eq0:freq;gain,q,type");
    EXPECT_EQ(lines[8], "300,140,100,6,");
    EXPECT_EQ(lines[9], "1000,0,100,0,");
    EXPECT_EQ(lines[10], "3000,220,100,7,");
    EXPECT_EQ(lines[11], "20000,240,100,0,///eq11:freq;gain,q,type");
    // Slot 3 comes from the main set: 1000 Hz, -3.7 dB gives code 203, Q 0.7 gives 70, and type 2
    // gives code 6.
    EXPECT_EQ(lines[3], "1000,203,70,6,");  // a middle band from the main set
}

// A connected mic page writes 17 lines. Hidden slots 13 to 15 come from the aux set in the Fixed
// form with gain code 240, so the -7.5 set for slot 13 is not written.
TEST(PresetBlock, ConnectedMicWritesHiddenBandsWithZeroGain) {
    TestPage mic("[mic eq]", 14);
    mic.aux.gain[13] = -7.5f;
    const auto lines = Lines(PresetEqText(mic.View(), true));
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[13], "213,240,200,6, ///fixed gain 240");
    EXPECT_EQ(lines[14], "214,240,200,6, ///fixed gain 240");
    EXPECT_EQ(lines[15], "215,240,200,6, ///fixed gain 240");
    EXPECT_EQ(lines[16].find("///eq16:"), lines[16].size() - 24);
    // The disconnected mic2 block differs in its last hidden gain only.
    const auto mic2 = Lines(PresetEqText(TestPage("[mic2 eq]", 14).View(), false));
    EXPECT_EQ(mic2[15].substr(0, 13), "3000,180,100,");
}

// The bass block is 7 lines. Disconnected, the end line is the default 20000 Hz line; connected,
// it is aux slot 6: 206 Hz, -1.5 dB as 225, Q 2 as 200, code 6.
TEST(PresetBlock, OutputPageEndLines) {
    TestPage bass("[bass eq]", 7);
    const auto off = Lines(PresetEqText(bass.View(), false));
    ASSERT_EQ(off.size(), 7u);
    EXPECT_EQ(off[6], "20000,240,100,0,///eq6:freq;gain,q,type");
    const auto on = Lines(PresetEqText(bass.View(), true));
    EXPECT_EQ(on[6], "206,225,200,6,///eq6:freq;gain,q,type");  // wholly from the aux set
}

// Each page's block is written under its header after an unrelated header and followed by "0,0,",
// then read back. Middle slots must match the main set. The Effect page, found by its 5 bands,
// uses the echo block after "///echo".
TEST(PresetBlock, RoundTripForEveryPageShape) {
    struct Shape {
        const char* name;
        const char* header;
        int bands;
    };
    const Shape shapes[] = {{"[music eq]", "[MUSIC_DATA]", 9}, {"[mic eq]", "[MIC1_DATA]", 14},
                            {"[mic2 eq]", "[MIC2_DATA]", 14}, {"[effect eq]", "[EFF_DATA]", 5},
                            {"[main eq]", "[OUTL_DATA]", 33}, {"[main2 eq]", "[OUTR_DATA]", 33},
                            {"[bass eq]", "[SUB_DATA]", 7}};
    for (const Shape& s : shapes) {
        TestPage page(s.name, s.bands);
        const bool effect = s.bands == 5;
        std::vector<std::string> lines{"[TOTAL_VOLUME_DATA]"};
        lines.emplace_back(s.header);
        if (effect) lines.emplace_back("///echo");
        for (auto& l : Lines(effect ? EchoEqText(page.View()) : PresetEqText(page.View(), true)))
            lines.push_back(l);
        lines.emplace_back("0,0,");
        const PresetSlots read = ReadPresetEq(lines, s.name, s.bands);
        for (int i = 1; i < s.bands - 1; ++i) {
            const auto k = static_cast<std::size_t>(i);
            ASSERT_TRUE(read[k]) << s.name << " slot " << i;
            EXPECT_EQ(read[k]->freq, page.main.freq[k]) << s.name << " slot " << i;
            EXPECT_NEAR(read[k]->gain, page.main.gain[k], 0.1f) << s.name << " slot " << i;
            // The gain read back equals the code round trip: slot 3's -0.1 gives code 239 and
            // reads -0.1.
            EXPECT_FLOAT_EQ(read[k]->gain, PresetGainFromCode(PresetGainCode(page.main.gain[k])));
            EXPECT_FLOAT_EQ(read[k]->q, page.main.q[k]) << s.name << " slot " << i;
            EXPECT_EQ(read[k]->type, page.main.type[k]) << s.name << " slot " << i;
        }
        // A second write of what was read gives the same text.
        TestPage again = page;
        // Writing the read gains and Qs again must give the same text, so the codes do not drift
        // on a second save.
        for (int i = 0; i < kPresetSlots; ++i)
            if (const auto& slot = read[static_cast<std::size_t>(i)]; slot && i > 0 && i < s.bands - 1) {
                again.main.gain[static_cast<std::size_t>(i)] = slot->gain;
                again.main.q[static_cast<std::size_t>(i)] = slot->q;
            }
        EXPECT_EQ(PresetEqText(again.View(), true), PresetEqText(page.View(), true)) << s.name;
    }
}

// Aux codes 5 and 4 in the echo block read back as types 4 and 5 on the Effect page, while the
// frequencies come from the main set.
TEST(PresetBlock, EffectEchoFiltersReadBackAsTheirOwnTypes) {
    TestPage effect("[effect eq]", 5);
    effect.aux.type[0] = 5;  // the device's high-pass
    effect.aux.type[4] = 4;  // the device's low-pass
    std::vector<std::string> lines{"[EFF_DATA]", "///echo"};
    for (auto& l : Lines(EchoEqText(effect.View()))) lines.push_back(l);
    lines.emplace_back("///reverb");
    const PresetSlots read = ReadPresetEq(lines, "[effect eq]", 5);
    ASSERT_TRUE(read[0] && read[4]);
    EXPECT_EQ(read[0]->type, 4);
    EXPECT_EQ(read[4]->type, 5);
    EXPECT_EQ(read[0]->freq, effect.main.freq[0]);  // frequency from the main set

    // The same code on the Music page leaves the type alone.
    std::vector<std::string> m{"[MUSIC_DATA]"};
    // On the music page the same code 5 gives no type, but the frequency 1000 is still read.
    for (int i = 0; i < 12; ++i) m.emplace_back("1000,240,100,5,");
    m.emplace_back("end");
    const PresetSlots mr = ReadPresetEq(m, "[music eq]", 9);
    ASSERT_TRUE(mr[3]);
    EXPECT_EQ(mr[3]->type, std::nullopt);
    EXPECT_EQ(mr[3]->freq, 1000);
}

TEST(PresetBlock, FilterCodesOutsideZeroToSevenKeepTheBandsTypeAndTheReverbCodeAsWritten) {
    // Every band starts as a low shelf (device code 6); each case reads an
    // echo and a reverb block whose lines all carry one code. The reverb set
    // holds device codes and keeps the code as written.
    struct Case {
        const char* code;
        int type;     // main set: EqFilterType after the read
        int revCode;  // reverb set: device code after the read
    };
    const Case cases[] = {
        {"8", 2, 8}, {"-1", 2, -1}, {"99999", 2, 99999}, {"x", 1, 0},
        {"7", 3, 7}, {"0", 1, 0},  {"5", 4, 5},
    };
    for (const Case& c : cases) {
        BandModel m(5);
        m.m_strEqName = "[effect eq]";
        // Type 2 is what code 6 maps to, so a code that sets no type shows as the starting 2.
        m.m_nType.fill(2);
        m.m_nRevType.fill(6);
        std::vector<std::string> lines{"[EFF_DATA]", "///echo"};
        const std::string line = std::string("1000,240,100,") + c.code + ",";
        for (int i = 0; i < 5; ++i) lines.push_back(line);
        lines.emplace_back("///reverb");
        for (int i = 0; i < 5; ++i) lines.push_back(line);
        // A further line after the reverb block, so the block lies wholly inside the lines.
        lines.emplace_back("0,80,100,76,79,40,");
        StorePresetEq(m, ReadPresetEq(lines, m.m_strEqName, 5));
        StoreReverbEq(m, ReadReverbEq(lines, m.m_strEqName, 5));
        for (std::size_t s = 0; s < 5; ++s) {
            EXPECT_EQ(m.m_nFreq[s], 1000) << c.code;
            EXPECT_EQ(m.m_nType[s], c.type) << c.code << " slot " << s;
            EXPECT_EQ(m.m_nRevType[s], c.revCode) << c.code << " slot " << s;
        }
        // The writer still clamps what the page holds.
        m.m_nRevType[1] = 12;
        EXPECT_EQ(Lines(ReverbEqText(PresetPageOf(m)))[1], "1000,240,100,7,");
    }
}

// Every reverb line writes code 6, and it reads back as code 6 with no type. The block header is
// "///REVERB" in capitals here.
TEST(PresetBlock, ReverbCodeSixRoundTrip) {
    TestPage effect("[effect eq]", 5);
    effect.rev.type.fill(6);
    const auto block = Lines(ReverbEqText(effect.View()));
    ASSERT_EQ(block.size(), 5u);
    for (const auto& l : block) {
        std::vector<std::string> fields;
        SplitString(fields, l, ",");
        ASSERT_GE(fields.size(), 4u);
        EXPECT_EQ(fields[3], "6") << l;
    }
    std::vector<std::string> lines{"[EFF_DATA]", "///REVERB"};
    for (auto& l : block) lines.push_back(l);
    lines.emplace_back("0,80,100,76,79,40,");
    const PresetSlots read = ReadReverbEq(lines, "[effect eq]", 5);
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<std::size_t>(i);
        ASSERT_TRUE(read[k]);
        EXPECT_EQ(read[k]->code, 6);
        EXPECT_EQ(read[k]->freq, effect.rev.freq[k]);
        EXPECT_FLOAT_EQ(read[k]->gain, 3.2f);
        EXPECT_FALSE(read[k]->type);
    }
    // Only the Effect page reads a reverb block.
    EXPECT_FALSE(ReadReverbEq(lines, "[music eq]", 5)[0]);
}

// A reverb block must lie wholly inside the lines given: one cut short by
// their end is not read, and nothing past the end is looked at. The lines
// are a span over a longer vector whose next line is a valid band line.
TEST(PresetBlock, ReverbBlockEndingAtTheLastLine) {
    // The reverb header is at index 4 and its five block lines at 5 to 9. Index 10 is the line
    // beyond what is given.
    std::vector<std::string> file{"[EFF_DATA]", "x", "x", "x", "///reverb"};
    for (int i = 0; i < 5; ++i) file.push_back("700,250,100,6,");
    file.push_back("900,260,200,7,");  // one line past what the reader is given
    const std::span<const std::string> all(file);

    // Five block lines after the header: read into slots 0..4.
    const PresetSlots whole = ReadReverbEq(all.first(10), "[effect eq]", 5);
    // Slot 4 holds 700 from index 9, not 900 from index 10, which is never read.
    ASSERT_TRUE(whole[4]);
    EXPECT_EQ(whole[4]->freq, 700);

    // Four: the block does not fit and no slot is read.
    const PresetSlots cut = ReadReverbEq(all.first(9), "[effect eq]", 5);
    for (const auto& slot : cut) EXPECT_FALSE(slot);
}

// Headers match without regard to letter case but otherwise exactly; a trailing "\r" or space
// fails. Another page's name does not match [music_data].
TEST(PresetBlock, SectionHeaderMatching) {
    std::vector<std::string> lines{"[music_data]"};
    for (int i = 0; i < 12; ++i) lines.emplace_back("500,250,100,0,");
    lines.emplace_back("tail");
    EXPECT_TRUE(ReadPresetEq(lines, "[music eq]", 9)[5]);
    EXPECT_FALSE(ReadPresetEq(lines, "[mic eq]", 14)[5]);  // another page's header

    lines[0] = "[MUSIC_DATA]\r";
    EXPECT_FALSE(ReadPresetEq(lines, "[music eq]", 9)[5]);
    lines[0] = "[MUSIC_DATA] ";
    EXPECT_FALSE(ReadPresetEq(lines, "[music eq]", 9)[5]);

    // An Effect header with only n lines after it does not fit.
    std::vector<std::string> eff{"x", "[EFF_DATA]", "///echo", "1,2,3,4,", "1,2,3,4,", "1,2,3,4,",
                                 "1,2,3,4,"};
    // The echo marker is followed by only four lines, so the 5-band block does not fit and no slot
    // is read.
    for (const auto& slot : ReadPresetEq(eff, "[effect eq]", 5)) EXPECT_FALSE(slot);
}

// The fourth field ends before the comment, so "0" gives type 1 and "7" gives type 3. Gain 250
// reads 1.0 and Q 141 reads 1.41.
TEST(PresetBlock, EndLinesReadIntoTheirSlots) {
    // The closing lines of a block, comment included, fill slot 0 and the
    // last slot like any other line.
    std::vector<std::string> lines{"[SUB_DATA]", "20,240,100,0,///eq0:freq;gain,q,type"};
    for (int i = 1; i < 6; ++i) lines.emplace_back("1000,240,100,6,");
    lines.emplace_back("20000,250,141,7,///eq6:freq;gain,q,type");
    lines.emplace_back("0,0,");
    lines.emplace_back("0,0,");
    const PresetSlots read = ReadPresetEq(lines, "[bass eq]", 7);
    ASSERT_TRUE(read[0] && read[6]);
    EXPECT_EQ(read[0]->freq, 20);
    EXPECT_FLOAT_EQ(read[0]->gain, 0.0f);
    EXPECT_FLOAT_EQ(read[0]->q, 1.0f);
    EXPECT_EQ(read[0]->type, 1);
    EXPECT_EQ(read[6]->freq, 20000);
    EXPECT_FLOAT_EQ(read[6]->gain, 1.0f);
    EXPECT_FLOAT_EQ(read[6]->q, 1.41f);
    EXPECT_EQ(read[6]->type, 3);
}

// The lowercase second header starts a later block that overwrites slot 1 with 200 Hz. Its code 5
// sets no type, so slot 1 keeps type 2 from code 6. Slot 2's "300,240," is too short, so the first
// block's 100 Hz stays.
TEST(PresetBlock, LaterBlockWinsAndShortLinesKeepTheEarlierValue) {
    std::vector<std::string> lines{"[SUB_DATA]"};
    for (int i = 0; i < 7; ++i) lines.emplace_back("100,240,100,6,");
    lines.emplace_back("[sub_data]");
    for (int i = 0; i < 7; ++i) lines.emplace_back(i == 2 ? "300,240," : "200,250,100,5,");
    const PresetSlots read = ReadPresetEq(lines, "[bass eq]", 7);
    EXPECT_EQ(read[1]->freq, 200);
    EXPECT_EQ(read[1]->type, 2);  // code 5 leaves the type the first block set
    EXPECT_EQ(read[2]->freq, 100);
}

// The same ranges the writer clamps to: 20..20000 Hz, -24..12 dB, Q 0.4..128, codes 0..7 and types
// 0..5.
void ExpectWithinWriterRanges(const PresetSlots& read) {
    for (const auto& slot : read) {
        if (!slot) continue;
        EXPECT_GE(slot->freq, 20);
        EXPECT_LE(slot->freq, 20000);
        EXPECT_GE(slot->gain, -24.0f);
        EXPECT_LE(slot->gain, 12.0f);
        EXPECT_GE(slot->q, 0.4f);
        EXPECT_LE(slot->q, 128.0f);
        EXPECT_TRUE(!slot->code || (*slot->code >= 0 && *slot->code <= 7));
        EXPECT_TRUE(!slot->type || (*slot->type >= 0 && *slot->type <= 5));
    }
}

// Hostile lines fill slots 0 to 7 of a main block. Slot 0 saturates to 20000 Hz and 12 dB, and
// slot 1 is held to -24 dB. "20000" has too few fields, and ",,,,,," splits to nothing, so slots 4
// and 5 stay empty.
TEST(PresetBlock, HostileLinesStayInRange) {
    std::vector<std::string> lines{"[OUTL_DATA]"};
    const char* hostile[] = {
        "99999999999999999999,99999999999999999999,99999999999999999999,99999999999,",
        "-5,-999,-1,-3,", "nan,nan,nan,nan,", "1e9,1e9,1e9,1e9,", "20000", ",,,,,,",
        "inf,-inf,+nan,0x10,", "\xff\xfe,\x80,\x01,\x7f,",
    };
    for (const char* h : hostile) lines.emplace_back(h);
    while (lines.size() < 40) lines.emplace_back("1000,240,100,0,");
    const PresetSlots read = ReadPresetEq(lines, "[main eq]", 33);
    ExpectWithinWriterRanges(read);
    EXPECT_EQ(read[0]->freq, 20000);
    EXPECT_FLOAT_EQ(read[0]->gain, 12.0f);
    EXPECT_FLOAT_EQ(read[1]->gain, -24.0f);
    EXPECT_FALSE(read[4]);  // "20000": too few fields
    EXPECT_FALSE(read[5]);
    // Lines of random number-like characters under every header.
    std::uint32_t seed = 12345;
    const std::string alphabet = "0123456789,,,,-+. naxe\r/";
    std::vector<std::string> noise;
    for (int i = 0; i < 400; ++i) {
        if (i % 50 == 0) {
            for (const char* h : {"[MUSIC_DATA]", "[mic1_data]", "[EFF_DATA]", "///reverb", "[SUB_DATA]"})
                noise.emplace_back(h);
        }
        std::string line;
        for (int k = 0; k < 30; ++k) {
            seed = seed * 1664525u + 1013904223u;
            line += alphabet[(seed >> 16) % alphabet.size()];
        }
        noise.push_back(line);
    }
    for (const char* name : {"[music eq]", "[mic eq]", "[effect eq]", "[bass eq]"}) {
        ExpectWithinWriterRanges(ReadPresetEq(noise, name, 9));
        ExpectWithinWriterRanges(ReadReverbEq(noise, name, 5));
    }
    // Band counts beyond the band sets read nothing instead of writing past them.
    for (int bands : {-1, 0, 1, 31, 34, 1000})
        for (const auto& slot : ReadPresetEq(lines, "[music eq]", bands)) EXPECT_FALSE(slot);
}

// The gain text is signed with one decimal and " dB", so -0.01 shows "+0.0 dB". The slider is
// minus ten times the gain: -3.7 gives 30 and 12 gives -120.
TEST(PresetBlock, ControlTextsAfterALoad) {
    struct Case {
        float gain;
        const char* text;
        int slider;
    };
    for (const Case& c : {Case{-3.7f, "-3.7 dB", 30}, Case{0.0f, "+0.0 dB", 0},
                          Case{-0.01f, "+0.0 dB", 0}, Case{12.0f, "+12.0 dB", -120},
                          Case{-24.0f, "-24.0 dB", 240}}) {
        PresetSlot slot{1000, c.gain, 0.7f, 0, 1};
        const PresetBandView v = PresetBandControls(slot);
        EXPECT_EQ(v.gainText, c.text);
        EXPECT_EQ(v.sliderPos, c.slider) << c.gain;
        EXPECT_EQ(v.freqText, "1000 Hz");
        EXPECT_EQ(v.qText, "0.7");
    }
}

}  // namespace

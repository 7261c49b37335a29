// The Effect page's preset section "[EFF_DATA]": writer, reader cases,
// outside-input handling and round trips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EffectFixture.h"
#include "pages/PresetEq.h"
#include "res/ControlIds.h"

namespace {

// Splits text at each '\n' and keeps only non-empty pieces, so blank lines vanish from the result
// and indexes count only lines with text. A '\r' stays inside its line, and a last piece with no
// newline after it is still kept. For example, "a\n\nb" gives {"a", "b"}.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char ch : text) {
        if (ch == '\n') {
            if (!line.empty()) lines.push_back(line);
            line.clear();
        } else {
            line += ch;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Fixture for the preset section tests. It builds on EffectTest's `logic`, `page` and `bands`, and
// adds a builder for hand-made sections and a checked slider lookup.
class EffectPresetTest : public EffectTest {
protected:
    // A section of the given parameter lines after a default EQ block.
    std::vector<std::string> Section(const std::string& reverb, const std::string& echo,
                                     const std::string& volume, const std::string& header = "[EFF_DATA]") {
        // Starts from the writer's own default text so that the EQ lines match what the writer
        // produces. The default test shows that index 1 is "///echo", 2..6 the echo EQ, 7
        // "///reverb" and 8..12 the reverb EQ.
        std::vector<std::string> lines = Lines(logic.GetPresetEqText());
        // Keeping 13 lines drops the writer's three parameter lines (reverb, echo, volume at
        // 13..15), so the caller's lines take their place in the same order.
        lines.resize(13);
        // Replacing index 0 lets the header tests try other spellings of the section line.
        lines[0] = header;
        // An empty argument is skipped rather than added as an empty line, so passing "" builds a
        // section cut short at that point.
        for (const std::string* line : {&reverb, &echo, &volume})
            if (!line->empty()) lines.push_back(*line);
        return lines;
    }
    // Uses at(), so an id the page never had fails loudly instead of reading a default position.
    int Pos(int id) { return page.sliders.at(id); }
};

TEST_F(EffectPresetTest, NeverConnectedPageWritesItsDefaults) {
    const std::string text = logic.GetPresetEqText();
    const std::vector<std::string> lines = Lines(text);
    // Sixteen lines: the header, two blocks of a marker plus five EQ lines, then the reverb, echo
    // and volume lines. The blank lines in the raw text are dropped by Lines.
    ASSERT_EQ(lines.size(), 16u);
    // rfind with position 0 only matches at the very start, so this checks that the text begins
    // with the header directly followed by the echo marker.
    EXPECT_EQ(text.rfind("[EFF_DATA]\n///echo\n", 0), 0u);
    EXPECT_EQ(lines[1], "///echo");
    EXPECT_EQ(lines[7], "///reverb");
    // Empty lines before "///reverb" and before the reverb line.
    EXPECT_NE(text.find("\n\n///reverb\n"), std::string::npos);
    // The reverb parameter line is also preceded by a blank line in the raw text; Lines hides it,
    // so the raw string is searched instead.
    EXPECT_NE(text.find("\n\n0,80,100,76,79,40,"), std::string::npos);
    EXPECT_EQ(lines[13], "0,80,100,76,79,40,///reverb_damp,reverb_roomsize,reverb_width,"
                         "reverb_dir_volume,reverb_wet_volume,reverb_predelay");
    // The right-channel fields as held: nothing has set them yet.
    EXPECT_EQ(lines[14], "0,50,0,0,75,62,13,///echo_predelay,echo_delay,echo_predelayr_pct,"
                         "echo_delayr-pct,echo_dacay_repeat,echo_din-volume,echo_met_volume");
    EXPECT_EQ(lines[15], "100,100,///echo_lr_volume,reverb_lr_volume");
    // The text ends with a newline and uses bare '\n' line ends throughout.
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\r'), std::string::npos);
    // Each EQ line is freq,gain,q,type with a trailing comma. Only the first line of a block
    // carries the field comment, as lines[4] below shows.
    EXPECT_EQ(lines[2], "20,240,100,0,///eq0:freq;gain,q,type");
    EXPECT_EQ(lines[4], "900,240,100,0,");
}

TEST_F(EffectPresetTest, EchoWetIsWrittenOnTheDeviceScaleAndReadBack) {
    // Sets the echo wet position to 62. The writer stores 12 in the echo line's seventh field, and
    // reading that back gives 60. The pairs here fit a factor of five with the remainder dropped.
    logic.SetSliderAndLabel(IDC_EFFECT_ECHO_WET, 62);
    const std::vector<std::string> lines = Lines(logic.GetPresetEqText());
    EXPECT_EQ(lines[14].substr(0, 18), "0,50,0,0,75,62,12,");
    ASSERT_EQ(logic.LoadPresetEq(lines), PresetStatus::Ok);
    EXPECT_EQ(Pos(IDC_EFFECT_ECHO_WET), 60);

    // Read-back cases for the seventh echo field: 20 gives 100, 25 gives 125 held at 100, 0 gives
    // 0, and -4 gives -20 held at 0.
    for (auto [value, pos] : {std::pair{"20", 100}, {"25", 100}, {"0", 0}, {"-4", 0}}) {
        // The reverb line is a lone "x" and the volume line is empty, so the section ends early
        // with CutShort. The echo line before the gap is still applied.
        ASSERT_EQ(logic.LoadPresetEq(Section("x", std::string("0,50,50,50,75,62,") + value + ",", "")),
                  PresetStatus::CutShort);
        EXPECT_EQ(Pos(IDC_EFFECT_ECHO_WET), pos) << value;
        // The label is refreshed along with the slider, showing the position followed by "%".
        EXPECT_EQ(page.labels[IDC_EFFECT_ECHO_WET_LABEL].value, std::to_string(pos) + "%");
    }
}

TEST_F(EffectPresetTest, ReaderCases) {
    // A reverb line of five numbers changes no reverb slider; the echo and
    // volume lines after it are read.
    ASSERT_EQ(logic.LoadPresetEq(Section("1,2,3,4,5,", "9,99,50,50,40,30,10,", "33,44,")),
              PresetStatus::Ok);
    // These three keep the values from the default reverb line (0, 80, 40), because the
    // five-number line is ignored.
    EXPECT_EQ(Pos(IDC_EFFECT_DAMP), 0);
    EXPECT_EQ(Pos(IDC_EFFECT_ROOM_SIZE), 80);
    EXPECT_EQ(Pos(IDC_EFFECT_REVERB_PREDELAY), 40);
    EXPECT_EQ(Pos(IDC_EFFECT_ECHO_PREDELAY), 9);
    EXPECT_EQ(Pos(IDC_EFFECT_ECHO_DELAY), 99);
    EXPECT_EQ(Pos(IDC_EFFECT_ECHO_DECAY), 40);
    EXPECT_EQ(Pos(IDC_EFFECT_ECHO_DRY), 30);
    // An echo wet field of 10 reads as position 50, on the same scale as the round trip above.
    EXPECT_EQ(Pos(IDC_EFFECT_ECHO_WET), 50);
    EXPECT_EQ(Pos(IDC_EFFECT_ECHO_VOLUME), 33);
    EXPECT_EQ(Pos(IDC_EFFECT_REVERB_VOLUME), 44);
    EXPECT_EQ(page.labels[IDC_EFFECT_REVERB_VOLUME_LABEL].value, "44%");

    // An echo delay of 600 stops at the top of the current range.
    logic.LoadPresetEq(Section("1,2,3,4,5,6,", "0,600,50,50,75,62,13,", "100,100,"));
    // With the default delay range, 600 is held at 380. The six-number reverb line is applied this
    // time, as damp 1 and predelay 6 show.
    EXPECT_EQ(Pos(IDC_EFFECT_ECHO_DELAY), 380);
    EXPECT_EQ(Pos(IDC_EFFECT_DAMP), 1);
    EXPECT_EQ(Pos(IDC_EFFECT_REVERB_PREDELAY), 6);
    // Raising the global flag and reapplying the range lifts the echo delay's top, so the same
    // file now stops at 500.
    g_nDelayFlag = 1;
    logic.ApplyEchoDelayRange();
    logic.LoadPresetEq(Section("1,2,3,4,5,6,", "0,600,50,50,75,62,13,", "100,100,"));
    EXPECT_EQ(Pos(IDC_EFFECT_ECHO_DELAY), 500);
    EXPECT_EQ(page.labels[IDC_EFFECT_ECHO_DELAY_LABEL].value, "500ms");
}

TEST_F(EffectPresetTest, HeaderMatchesWithoutRegardToCaseButAsAWholeLine) {
    // Each header spelling with the status it must give and the damp position afterwards. Damp is
    // 7 when the section is read and 0 when it is not found.
    const struct {
        const char* header;
        PresetStatus status;
        int damp;
    } cases[] = {
        {"[eff_data]", PresetStatus::Ok, 7},
        {"[Eff_Data]", PresetStatus::Ok, 7},
        {"[EFF_DATA] ", PresetStatus::NoSection, 0},
        {"[EFF_DATA]\r", PresetStatus::NoSection, 0},
        {" [EFF_DATA]", PresetStatus::NoSection, 0},
    };
    for (const auto& c : cases) {
        logic.ResetBandDefaults(1);
        const auto lines = Section("7,80,100,76,79,40,", "0,50,50,50,75,62,13,", "100,100,", c.header);
        // The checker and the loader must report the same status for the same lines.
        EXPECT_EQ(logic.CheckPresetSection(lines), c.status) << c.header;
        EXPECT_EQ(logic.LoadPresetEq(lines), c.status) << c.header;
        EXPECT_EQ(Pos(IDC_EFFECT_DAMP), c.damp) << c.header;
    }
}

TEST_F(EffectPresetTest, OnlyTheFirstOfTwoSectionsGivesTheParameterLines) {
    // Two complete sections in a row. Only the first one's damp (11) and echo volume (61) may
    // show; 22 and 71 must not.
    std::vector<std::string> lines = Section("11,80,100,76,79,40,", "0,50,50,50,75,62,13,", "61,62,");
    const std::vector<std::string> second = Section("22,80,100,76,79,40,", "0,50,50,50,75,62,13,", "71,72,");
    lines.insert(lines.end(), second.begin(), second.end());
    ASSERT_EQ(logic.LoadPresetEq(lines), PresetStatus::Ok);
    EXPECT_EQ(Pos(IDC_EFFECT_DAMP), 11);
    EXPECT_EQ(Pos(IDC_EFFECT_ECHO_VOLUME), 61);
}

TEST_F(EffectPresetTest, FileEndingAtTheReverbLineReadsItAndStops) {
    // The right-channel offsets and echo high-pass are set beforehand to show that a cut-short
    // load leaves them as they were.
    logic.SetRightEchoOffsets(60, 40);
    logic.SetSliderAndLabel(IDC_EFFECT_ECHO_HP, 500);
    std::vector<std::string> lines = Section("5,6,7,8,9,10,", "0,99,80,20,75,62,13,", "1,2,");
    lines.resize(14);                      // ends with line h+13
    lines[2] = "200,240,100,5,///eq0";     // echo slot 0 from the file
    EXPECT_EQ(logic.CheckPresetSection(lines), PresetStatus::CutShort);
    ASSERT_EQ(logic.LoadPresetEq(lines), PresetStatus::CutShort);
    EXPECT_EQ(Pos(IDC_EFFECT_DAMP), 5);
    EXPECT_EQ(Pos(IDC_EFFECT_REVERB_PREDELAY), 10);
    // Echo delay 50 and echo volume 100 are the defaults, not the file's 99 and 1: nothing after
    // the reverb line is read.
    EXPECT_EQ(Pos(IDC_EFFECT_ECHO_DELAY), 50);
    EXPECT_EQ(Pos(IDC_EFFECT_ECHO_VOLUME), 100);
    // Still 60 and 40 from the setup, not the 80 and 20 in the unread echo line.
    EXPECT_EQ(bands.m_nEchoPreDelayRPct, 60);
    EXPECT_EQ(bands.m_nEchoDelayRPct, 40);
    // The EQ block was read; the filter sliders were not set from it.
    EXPECT_EQ(bands.m_nFreq[0], 200);
    EXPECT_EQ(Pos(IDC_EFFECT_ECHO_HP), 500);

    for (std::size_t count : {13u, 14u, 15u}) {
        lines = Section("5,6,7,8,9,10,", "0,99,80,20,75,62,13,", "1,2,");
        lines.resize(count);
        EXPECT_EQ(logic.LoadPresetEq(lines), PresetStatus::CutShort) << count;
    }
}

TEST_F(EffectPresetTest, RightChannelFieldsTravelWithTheFileAndMoveNoSlider) {
    // A never-connected page's own file: fields 0 and 0. Its import leaves
    // the hidden sliders centred, so the effect frame still sends 0x32, and
    // a re-export writes the file's 0,0 back.
    const std::string echoLine = "0,50,0,0,75,62,13,///echo_predelay,echo_delay,echo_predelayr_pct,"
                                 "echo_delayr-pct,echo_dacay_repeat,echo_din-volume,echo_met_volume";
    std::vector<std::string> file = Lines(logic.GetPresetEqText());
    ASSERT_EQ(file.at(14), echoLine);
    // Per case: the right-channel offsets a read-back reported, the echo line the file holds, and
    // the stored fields and frame bytes expected after the import.
    const struct {
        int devicePre, deviceDelay;  // what a read-back reported before the import
        const char* fileLine;        // the file's echo line
        int pre, delay;              // the fields afterwards
        int framePre, frameDelay;    // bytes 13 and 14 of the effect frame
    } cases[] = {
        {50, 50, echoLine.c_str(), 0, 0, 0x32, 0x32},
        {60, 40, "0,50,80,20,75,62,13,", 80, 20, 60, 40},
        {70, 20, "0,50,999,-4,75,62,13,", 999, -4, 70, 20},
    };
    for (const auto& c : cases) {
        // Simulates a device read-back before each import. Only these values reach the hidden
        // sliders and the frame.
        logic.SetRightEchoOffsets(c.devicePre, c.deviceDelay);
        file[14] = c.fileLine;
        ASSERT_EQ(logic.LoadPresetEq(file), PresetStatus::Ok) << c.fileLine;
        EXPECT_EQ(bands.m_nEchoPreDelayRPct, c.pre) << c.fileLine;
        EXPECT_EQ(bands.m_nEchoDelayRPct, c.delay) << c.fileLine;
        // The hidden sliders sit at the device value minus 50: 50 gives 0 (centred), 60 gives 10,
        // and 70 gives 20.
        EXPECT_EQ(Pos(IDC_EFFECT_RIGHT_ECHO_PREDELAY), c.devicePre - 50) << c.fileLine;
        EXPECT_EQ(Pos(IDC_EFFECT_RIGHT_ECHO_DELAY), c.deviceDelay - 50) << c.fileLine;
        const Bytes f = Frame(&EffectLogic::BuildEffectParamCmd, LEN_EFFECT_PARAM);
        EXPECT_EQ(f[13], c.framePre) << c.fileLine;
        EXPECT_EQ(f[14], c.frameDelay) << c.fileLine;
        // A re-export writes the stored fields, so even 999 and -4 go out again exactly as they
        // were read.
        const std::string again = "0,50," + std::to_string(c.pre) + "," + std::to_string(c.delay) + ",75,";
        EXPECT_EQ(Lines(logic.GetPresetEqText())[14].substr(0, again.size()), again) << c.fileLine;
    }
}

TEST_F(EffectPresetTest, OutsideValuesSaturateAndAreClampedToTheirSliders) {
    // Fields that are not clean numbers still load with status Ok. A leading number is taken
    // ("+7x" gives 7, "1e3" gives 1), text with no number gives 0, and huge values saturate before
    // each value is clamped to its slider.
    ASSERT_EQ(logic.LoadPresetEq(Section("99999999999999999999,-5,abc,+7x,1e3,51,",
                                         "-99999999999999,70000,10,999,91,100,21,",
                                         "-1,2147483648,")),
              PresetStatus::Ok);
    // Twenty nines saturate and are clamped to the damp's top of 100, while -5 and "abc" both come
    // out as 0.
    EXPECT_EQ(Pos(IDC_EFFECT_DAMP), 100);
    EXPECT_EQ(Pos(IDC_EFFECT_ROOM_SIZE), 0);
    EXPECT_EQ(Pos(IDC_EFFECT_WIDTH), 0);
    EXPECT_EQ(Pos(IDC_EFFECT_REVERB_DRY), 7);
    EXPECT_EQ(Pos(IDC_EFFECT_REVERB_WET), 1);
    // 51 is held at the reverb predelay's top of 50, and 70000 is held at the echo delay's 380.
    EXPECT_EQ(Pos(IDC_EFFECT_REVERB_PREDELAY), 50);
    EXPECT_EQ(Pos(IDC_EFFECT_ECHO_PREDELAY), 0);
    EXPECT_EQ(Pos(IDC_EFFECT_ECHO_DELAY), 380);
    // The right-channel fields are kept as written; they move no slider.
    EXPECT_EQ(Pos(IDC_EFFECT_RIGHT_ECHO_PREDELAY), 0);
    EXPECT_EQ(Pos(IDC_EFFECT_RIGHT_ECHO_DELAY), 0);
    EXPECT_EQ(bands.m_nEchoPreDelayRPct, 10);
    EXPECT_EQ(bands.m_nEchoDelayRPct, 999);
    // 91 is held at the echo decay's top of 90, and wet 21 scales to 105, which is held at 100.
    EXPECT_EQ(Pos(IDC_EFFECT_ECHO_DECAY), 90);
    EXPECT_EQ(Pos(IDC_EFFECT_ECHO_WET), 100);
    EXPECT_EQ(Pos(IDC_EFFECT_ECHO_VOLUME), 0);
    // 2147483648 is one past the int maximum, so it saturates and is then held at 100. The -1 echo
    // volume is raised to 0.
    EXPECT_EQ(Pos(IDC_EFFECT_REVERB_VOLUME), 100);
}

TEST_F(EffectPresetTest, FilterSlidersFollowTheEqSetsClampedAndStoreBack) {
    std::vector<std::string> lines = Section("0,80,100,76,79,40,", "0,50,50,50,75,62,13,", "100,100,");
    lines[2] = "5000,240,100,5,///eq0";   // echo high-pass above its slider
    lines[6] = "1000,240,100,4,///eq4";   // echo low-pass below its slider
    lines[8] = "300,240,100,5,///eq0";    // reverb high-pass
    lines[12] = "12000,240,100,4,///eq4"; // reverb low-pass
    ASSERT_EQ(logic.LoadPresetEq(lines), PresetStatus::Ok);
    // 5000 is above the echo high-pass slider's top, so the slider stops at 1000, and that value
    // is written back into EQ slot 0. The low-pass goes the other way: 1000 is raised to 5000.
    EXPECT_EQ(Pos(IDC_EFFECT_ECHO_HP), 1000);
    EXPECT_EQ(bands.m_nFreq[0], 1000);
    EXPECT_EQ(Pos(IDC_EFFECT_ECHO_LP), 5000);
    EXPECT_EQ(bands.m_nFreq[4], 5000);
    // The reverb values lie inside their sliders' ranges, so both the slider and the slot keep
    // them.
    EXPECT_EQ(Pos(IDC_EFFECT_REVERB_HP), 300);
    EXPECT_EQ(bands.m_nRevFreq[0], 300);
    EXPECT_EQ(Pos(IDC_EFFECT_REVERB_LP), 12000);
    EXPECT_EQ(page.labels[IDC_EFFECT_REVERB_LP_LABEL].value, "12000Hz");

    // Without a section only the filter sliders move.
    logic.SetSliderAndLabel(IDC_EFFECT_DAMP, 9);
    // Writing the slot directly shows where the slider's value comes from: after a load with no
    // section, the reverb high-pass follows slot 0 to 20.
    bands.m_nRevFreq[0] = 20;
    EXPECT_EQ(logic.LoadPresetEq({"[MUSIC_DATA]", "1,2,"}), PresetStatus::NoSection);
    EXPECT_EQ(Pos(IDC_EFFECT_REVERB_HP), 20);
    EXPECT_EQ(Pos(IDC_EFFECT_DAMP), 9);
}

TEST_F(EffectPresetTest, EchoMiddleBandsShowWhatWasRead) {
    std::vector<std::string> lines = Section("0,80,100,76,79,40,", "0,50,50,50,75,62,13,", "100,100,");
    lines[4] = "1250,203,140,6,";  // slot 2: -3.7 dB, Q 1.4, low shelf
    ASSERT_EQ(logic.LoadPresetEq(lines), PresetStatus::Ok);
    EXPECT_EQ(bands.m_nFreq[2], 1250);
    // File type 6 is stored in the model as type 2, and the shown entry below reports that same 2.
    EXPECT_EQ(bands.m_nType[2], 2);
    // Three entries are shown; the second one is band 2, the band edited here.
    ASSERT_EQ(page.presetBands.size(), 3u);
    const FakeLabelPage::PresetBand& shown = page.presetBands[1];
    EXPECT_EQ(shown.band, 2);
    EXPECT_EQ(shown.freq, "1250 Hz");
    EXPECT_EQ(shown.gain, "-3.7 dB");
    EXPECT_EQ(shown.q, "1.4");
    EXPECT_EQ(shown.slider, 30);
    EXPECT_EQ(shown.type, 2);
}

TEST_F(EffectPresetTest, ReadAfterWriteGivesTheSameModel) {
    const std::pair<int, int> values[] = {
        {IDC_EFFECT_DAMP, 12},       {IDC_EFFECT_ROOM_SIZE, 34},   {IDC_EFFECT_WIDTH, 56},
        {IDC_EFFECT_REVERB_DRY, 78}, {IDC_EFFECT_REVERB_WET, 90},  {IDC_EFFECT_REVERB_PREDELAY, 21},
        {IDC_EFFECT_ECHO_PREDELAY, 140}, {IDC_EFFECT_ECHO_DELAY, 333}, {IDC_EFFECT_ECHO_DECAY, 89},
        {IDC_EFFECT_ECHO_DRY, 1},    {IDC_EFFECT_ECHO_WET, 45},    {IDC_EFFECT_ECHO_VOLUME, 66},
        {IDC_EFFECT_REVERB_VOLUME, 77}, {IDC_EFFECT_ECHO_HP, 150}, {IDC_EFFECT_ECHO_LP, 9000},
        {IDC_EFFECT_REVERB_HP, 640}, {IDC_EFFECT_REVERB_LP, 15000},
    };
    // Each slider gets a distinctive value so that any field mixed up or lost on the round trip
    // shows up as a mismatch.
    for (auto [id, v] : values) logic.SetSliderAndLabel(id, v);
    logic.SetRightEchoOffsets(73, 12);
    // Middle echo and reverb EQ slots get non-default values so that the EQ lines are compared on
    // the round trip too.
    bands.m_nFreq[1] = 555;
    bands.m_fGain[1] = 4.5f;
    bands.m_fQ[1] = 2.5f;
    bands.m_nType[1] = 3;
    bands.m_nRevFreq[2] = 2222;
    bands.m_fRevGain[2] = -7.5f;
    bands.m_fRevQ[2] = 0.7f;
    bands.m_nRevType[2] = 6;
    bands.m_nRevFreq[1] = 700;  // slots a file or the device fills
    bands.m_nRevFreq[3] = 7000;
    bands.m_nType[2] = bands.m_nType[3] = 1;  // peaking, as a flat EQ shows them
    const std::string text = logic.GetPresetEqText();
    // The effect frame is captured before the import, to compare against the other page's frame.
    const Bytes param = Frame(&EffectLogic::BuildEffectParamCmd, LEN_EFFECT_PARAM);

    BandModel otherBands(5);
    InputPageFake other(otherBands);
    // Assigning through the base reference copies only the FakeLabelPage part (sliders, labels and
    // the like) into the second page.
    static_cast<FakeLabelPage&>(other) = page;
    EffectLogic otherLogic(other, otherBands);
    otherLogic.ResetBandDefaults(1);
    // The frame's right-channel offsets are the device's, never the file's:
    // the other page was read back from the same device.
    otherLogic.SetRightEchoOffsets(73, 12);
    ASSERT_EQ(otherLogic.LoadPresetEq(Lines(text)), PresetStatus::Ok);
    // Writing after reading must reproduce the text exactly, character for character.
    EXPECT_EQ(otherLogic.GetPresetEqText(), text);
    std::array<BYTE, LEN_EFFECT_PARAM> otherParam{};
    otherLogic.BuildEffectParamCmd(otherParam.data());
    // Equal frames also require the offsets set at 296 to match 73 and 12.
    EXPECT_EQ(Bytes(otherParam.begin(), otherParam.end()), param);
    EXPECT_EQ(otherBands.m_nFreq, bands.m_nFreq);
    // Only types 1..3 are compared here. The full freq and reverb arrays are compared on the lines
    // around it.
    for (int b = 1; b <= 3; ++b) EXPECT_EQ(otherBands.m_nType[b], bands.m_nType[b]) << b;
    EXPECT_EQ(otherBands.m_nRevFreq, bands.m_nRevFreq);
    EXPECT_EQ(otherBands.m_nRevType, bands.m_nRevType);
    EXPECT_EQ(otherBands.m_nEchoPreDelayRPct, 73);
    EXPECT_EQ(otherBands.m_nEchoDelayRPct, 12);
    // 45 survives because it is a multiple of five: it is written as 9 and read back as 45, unlike
    // 62, which became 60.
    EXPECT_EQ(other.sliders[IDC_EFFECT_ECHO_WET], 45);
}

}  // namespace

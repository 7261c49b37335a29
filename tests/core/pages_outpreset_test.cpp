// Preset sections of the output pages: the writer's lines, read-after-write
// of every page, and the reader's cases.
#include <gtest/gtest.h>

#include <climits>

#include "OutFixture.h"
#include "link/Connection.h"

namespace {

// The file's non-empty lines, as the import hands them to the readers.
std::vector<std::string> Lines(const std::string& text) {
    // Splits on '\n' and keeps only non-empty pieces. "a\n\nb\n" gives "a" and "b", so the blank
    // line after the EQ block and the final line feed leave no entries.
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The <= lets text after the last '\n' be taken as a line. For an empty string the single
    // empty piece is dropped.
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty()) lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Index of parameter line k (0 delay .. 9 routes) in a file that holds one
// section of the page, header at line 0.
std::size_t Param(const OutFixture& f, int k) { return 1 + static_cast<std::size_t>(f.bands.m_nBands + k); }

// With the device disconnected, the left page writes 44 lines: a header, 33 EQ lines and 10
// parameter lines.
TEST(OutPresetWriter, DefaultSectionOfTheLeftPage) {
    // Cleared before building the fixture because the EQ block a page writes depends on it; the
    // block tests show the connected and disconnected end lines differ.
    g_bConnected = 0;
    OutFixture f(OutPage::MainL);
    const std::string text = f.out->GetPresetEqText();
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 44u);
    EXPECT_EQ(lines[0], "[OUTL_DATA]");
    EXPECT_EQ(lines[1], "20,240,100,0,///eq0:freq;gain,q,type");
    EXPECT_EQ(lines[33], "20000,240,100,0,///eq32:freq;gain,q,type");
    const std::vector<std::string> params(lines.begin() + 34, lines.end());
    EXPECT_EQ(params, (std::vector<std::string>{
        "0,///delay_time(delay flag is 1 and cannot be adjusted)",
        "0,50,///energy_switch,time",
        "0,0,20,///iirhp_switch,desc,freq(Warning:desc[Be sure to fill in the IIRHP(iir_desc) type])",
        "0,0,20000,///iirlp_switch,desc,freq(Warning:desc[Be sure to fill in the IIRLP(iir_desc) type])",
        "0,0,0,20,///iirhlp_switch,config,desc,freq(no uses)",
        "0,0,0,20000,///iirhlp_switch,config,desc,freq(no uses)",
        "0,0,///phase_switch,param",
        "1,145,139,0,20,0,///drc_switch,attack_time,release_time,threshold,ratio,knee(Precision "
        "Loss Parameter:threshold[0-563/10=-56dB],ratio[0x0c/10=1 1(OFF)])",
        "100,0,///volume,mute",
        "100,100,0,100,0 ///routel_dir_volume,effl_volume,effr_volume,musicl_volume,musicr_volume",
    }));
    // The EQ block is followed by one empty line; the section ends with a line feed.
    EXPECT_NE(text.find("///eq32:freq;gain,q,type\n\n0,///delay"), std::string::npos);
    // The raw text is checked here because Lines hides both the blank line and the final line
    // feed.
    EXPECT_EQ(text.back(), '\n');
}

// The bass section has 18 lines: a header, 7 EQ lines and 10 parameter lines. The model is set to
// energy on with time 123, phase slider 1493 at 1, ratio slider 1082 at 1, low-pass family 2 slope
// 4, and compressor on.
TEST(OutPresetWriter, BassSectionAndTheSwitchesItSets) {
    g_bConnected = 0;
    OutFixture f(OutPage::Bass);
    f.bands.m_nEnergyTime = 123;
    f.bands.m_bEnergyOn = 1;
    f.host.SetSliderPos(1493, 1);
    f.host.SetSliderPos(1082, 1);
    f.bands.m_nLpFamily = 2;
    f.bands.m_nLpSlope = 4;
    f.bands.m_bDrcOn = 1;
    const std::vector<std::string> lines = Lines(f.out->GetPresetEqText());
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[0], "[SUB_DATA]");
    // The energy line writes the model's switch and time, 1 and 123.
    EXPECT_EQ(lines[Param(f, 1)], "1,123,///energy_switch,time");
    // Low-pass family 2 with slope 4 writes code 38 at the default 20000 Hz, with the switch on.
    EXPECT_EQ(lines[Param(f, 3)].substr(0, 10), "1,38,20000");
    EXPECT_EQ(lines[Param(f, 5)].substr(0, 13), "1,0,38,20000,");
    EXPECT_EQ(lines[Param(f, 6)], "1,180,///phase_switch,param");
    // With ratio slider 1082 at 1 the compressor line carries switch 0 and ratio 10, though
    // m_bDrcOn was 1 before the write.
    EXPECT_EQ(lines[Param(f, 7)].substr(0, 17), "0,145,139,0,10,0,");
    EXPECT_EQ(lines[Param(f, 9)].substr(0, 16), "10,0,50,0,100 //");
    // Writing changes the model: the switch fields are set from what was written, low-pass on and
    // high-pass and compressor off.
    EXPECT_EQ(f.bands.m_bLpOn, 1);
    EXPECT_EQ(f.bands.m_bHpOn, 0);
    EXPECT_EQ(f.bands.m_bDrcOn, 0);
}

// The four filter lines with both filters on: the second form puts the
// configuration (always 0) before the code.
TEST(OutPresetWriter, FilterLinesOfBothFormsWithBothFiltersOn) {
    // High-pass family 1 slope 3 gives code 21 and low-pass family 2 slope 4 gives code 38. The
    // frequencies come from sliders 1602 and 1610.
    g_bConnected = 0;
    OutFixture f(OutPage::MainR);
    f.bands.m_nHpFamily = 1;  // Butterworth 18db: code 21
    f.bands.m_nHpSlope = 3;
    f.bands.m_nLpFamily = 2;  // Linkwitz-Riley 48db: code 38
    f.bands.m_nLpSlope = 4;
    f.host.SetSliderPos(1602, 150);
    f.host.SetSliderPos(1610, 8000);
    const std::vector<std::string> lines = Lines(f.out->GetPresetEqText());
    ASSERT_EQ(lines.size(), 44u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 36, lines.begin() + 40), (std::vector<std::string>{
        "1,21,150,///iirhp_switch,desc,freq(Warning:desc[Be sure to fill in the IIRHP(iir_desc) type])",
        "1,38,8000,///iirlp_switch,desc,freq(Warning:desc[Be sure to fill in the IIRLP(iir_desc) type])",
        "1,0,21,150,///iirhlp_switch,config,desc,freq(no uses)",
        "1,0,38,8000,///iirhlp_switch,config,desc,freq(no uses)",
    }));
    EXPECT_EQ(f.bands.m_bHpOn, 1);
    EXPECT_EQ(f.bands.m_bLpOn, 1);
}

// Every setting the section carries survives a write and a read into a page
// at its defaults.
TEST(OutPreset, ReadAfterWriteGivesTheSameModel) {
    // For each page, page a gets changed sliders, family and slope picks, mute on and new middle
    // bands. Its text is read into a fresh page b, which must match a.
    g_bConnected = 0;
    for (OutPage page : {OutPage::MainL, OutPage::MainR, OutPage::Bass}) {
        SCOPED_TRACE(static_cast<int>(page));
        OutFixture a(page);
        int n = 0;
        for (const SliderRow& c : OutSliders(page)) {
            // Each slider gets its minimum plus a third of its range plus 0 to 6. For a 0 to 300
            // range the first slider gets 100, so values differ between sliders and stay inside
            // the range.
            a.host.SetSliderPos(c.id, c.min + (c.max - c.min) / 3 + (n++ % 7));
        }
        a.host.SetSliderPos(1493, 1);
        a.Pick(1605, 2);
        a.out->OnCbnSelchangeHpType();
        a.Pick(1607, 3);
        a.out->OnCbnSelchangeHpSlope();
        a.Pick(1613, 1);
        a.out->OnCbnSelchangeLpType();
        a.out->OnBnClickedMute();
        // Only middle bands 1 to m_nBands-2 are changed and compared. For b = 1 the band gets 127
        // Hz, gain -6.0, Q 0.75 and type 2.
        for (int b = 1; b < a.bands.m_nBands - 1; ++b) {
            a.bands.m_nFreq[b] = 30 + 97 * b;
            a.bands.m_fGain[b] = -6.5f + 0.5f * static_cast<float>(b % 9);
            a.bands.m_fQ[b] = 0.5f + 0.25f * static_cast<float>(b % 5);
            a.bands.m_nType[b] = 1 + b % 3;
        }

        OutFixture b(page);
        EXPECT_EQ(b.out->LoadPresetEq(Lines(a.out->GetPresetEqText())), PresetStatus::Ok);
        for (const SliderRow& c : OutSliders(page)) {
            // A main page's section carries its own volume only.
            const bool otherVolume = (c.id == 1476 || c.id == 1478) && c.id != a.out->Spec().volumeSlider;
            if (otherVolume) continue;
            EXPECT_EQ(b.Pos(c.id), a.Pos(c.id)) << c.id;
        }
        for (int combo : {1605, 1607, 1613, 1615}) {
            EXPECT_EQ(b.Sel(combo), a.Sel(combo)) << combo;
            EXPECT_EQ(b.Items(combo), a.Items(combo)) << combo;
        }
        EXPECT_EQ(b.bands.m_nHpFamily, 2);
        EXPECT_EQ(b.bands.m_nHpSlope, 3);
        EXPECT_EQ(b.bands.m_nLpFamily, 1);
        EXPECT_EQ(b.bands.m_nLpSlope, 2);
        EXPECT_EQ(b.out->m_bMute, 1);
        EXPECT_EQ(b.host.faces.at(b.out->Spec().muteButton), MuteOnColor);
        for (int k = 1; k < a.bands.m_nBands - 1; ++k) {
            EXPECT_EQ(b.bands.m_nFreq[k], a.bands.m_nFreq[k]) << k;
            // The gain is stored as a tenth-of-a-dB code and Q as a hundredth code, so they come
            // back within those steps; 0.75 becomes code 75 and reads 0.75.
            EXPECT_NEAR(b.bands.m_fGain[k], a.bands.m_fGain[k], 0.051f) << k;
            EXPECT_NEAR(b.bands.m_fQ[k], a.bands.m_fQ[k], 0.011f) << k;
            EXPECT_EQ(b.bands.m_nType[k], a.bands.m_nType[k]) << k;
        }
        // The host receives one preset band per middle slot: 31 on a main page and 5 on the bass
        // page.
        EXPECT_EQ(b.host.presetBands.size(), static_cast<std::size_t>(a.bands.m_nBands - 2));
        // Every frame the send-all builds is the same.
        for (auto build : {&OutLogic::BuildDelayCmd, &OutLogic::BuildPhaseCmd, &OutLogic::BuildHpCmd,
                           &OutLogic::BuildLpCmd, &OutLogic::BuildDrcCmd, &OutLogic::BuildVolumeCmd,
                           &OutLogic::BuildRoutingCmd})
            EXPECT_EQ(b.Frame(build), a.Frame(build));
        // Loading a preset changes only the model and controls; sending is left to the send-all,
        // whose frames are compared above.
        EXPECT_TRUE(b.host.sent.empty());  // the reader sends nothing
    }
}

// A file with the left page's section at its defaults, one parameter line
// replaced.
struct Edited {
    // Writes a default section from src and reads edited copies into dst, a separate page at its
    // defaults.
    explicit Edited(OutPage page = OutPage::MainL) : src(page), dst(page) {
        g_bConnected = 0;
        lines = Lines(src.out->GetPresetEqText());
    }
    // Replaces parameter line k in the stored lines and loads the whole file. The lines are a
    // member, so successive Reads on one Edited keep earlier edits.
    PresetStatus Read(int k, std::string line) {
        lines[Param(src, k)] = std::move(line);
        return dst.out->LoadPresetEq(lines);
    }
    OutFixture src, dst;
    std::vector<std::string> lines;
};

// Phase slider 1493 becomes 1 only when the second field is 180, whatever the switch field holds.
// "0,180" gives 1, while 90, 360 and "abc" give 0.
TEST(OutPresetReader, PhaseIsOneOnlyFor180) {
    struct Case {
        const char* line;
        int pos;
    };
    for (const Case c : {Case{"1,180,///phase_switch,param", 1}, Case{"1,90,///phase_switch,param", 0},
                         Case{"0,180,", 1}, Case{"1,360,", 0}, Case{"1,abc,", 0}}) {
        SCOPED_TRACE(c.line);
        Edited e;
        // Starts dst at the opposite position, so a skipped line would leave the wrong value.
        e.dst.host.SetSliderPos(1493, 1 - c.pos);
        EXPECT_EQ(e.Read(6, c.line), PresetStatus::Ok);
        EXPECT_EQ(e.dst.Pos(1493), c.pos);
        EXPECT_EQ(e.dst.host.labels.at(1494).value, c.pos ? "180" : "0");
    }
}

// Compressor fields are attack, release, threshold, ratio and knee. Threshold 565/10 = 56 gives
// slider -56. Ratio 5/10 = 0 is held to 1, whose label reads "OFF".
TEST(OutPresetReader, CompressorFieldsAreDividedAndHeldToTheSliders) {
    Edited e;
    EXPECT_EQ(e.Read(7, "1,200,300,565,5,12,///drc_switch"), PresetStatus::Ok);
    EXPECT_EQ(e.dst.Pos(1080), 200);
    EXPECT_EQ(e.dst.Pos(1081), 300);
    EXPECT_EQ(e.dst.Pos(1083), -56);
    EXPECT_EQ(e.dst.Pos(1082), 1);
    EXPECT_EQ(e.dst.host.labels.at(1089).value, "OFF");
    EXPECT_EQ(e.dst.Pos(1499), 12);

    Edited h;
    // Out-of-range fields are held to the sliders: attack saturates and is held to 3000, and
    // release -7 becomes 1. Threshold -50 would give +5 and is held to 0, ratio 999999/10 is held
    // to 100, and a knee beyond int is held to 30.
    EXPECT_EQ(h.Read(7, "1,99999999999,-7,-50,999999,4000000000,"), PresetStatus::Ok);
    EXPECT_EQ(h.dst.Pos(1080), 3000);
    EXPECT_EQ(h.dst.Pos(1081), 1);
    EXPECT_EQ(h.dst.Pos(1083), 0);
    EXPECT_EQ(h.dst.Pos(1082), 100);
    EXPECT_EQ(h.dst.Pos(1499), 30);

    // With only five values the whole line is skipped, so slider 1080 keeps the 7 set before the
    // read.
    Edited s;  // five values: too few, the line is skipped
    s.dst.host.SetSliderPos(1080, 7);
    EXPECT_EQ(s.Read(7, "1,200,300,565,5"), PresetStatus::Ok);
    EXPECT_EQ(s.dst.Pos(1080), 7);
}

// The high-pass line is switch, code and frequency. Code 35 selects family item 2 whatever the
// switch. With the switch at 0 the slope combo is refilled with five items at item 0 and the
// stored slope is 0.
TEST(OutPresetReader, HighPassLineSetsFamilySlopeAndFrequency) {
    Edited off;
    EXPECT_EQ(off.Read(2, "0,35,80,///iirhp"), PresetStatus::Ok);
    EXPECT_EQ(off.dst.Pos(1602), 80);
    EXPECT_EQ(off.dst.host.controls.at(1603), "80");
    EXPECT_EQ(off.dst.Sel(1605), 2);
    EXPECT_EQ(off.dst.Items(1607), 5u);
    EXPECT_EQ(off.dst.Sel(1607), 0);
    EXPECT_EQ(off.dst.bands.m_nHpSlope, 0);

    Edited on;
    // With the switch at 1, the same code 35 selects slope item 2, "24db".
    EXPECT_EQ(on.Read(2, "1,35,80,///iirhp"), PresetStatus::Ok);
    EXPECT_EQ(on.dst.Sel(1607), 2);
    EXPECT_EQ(on.dst.host.combos.at(1607).items[2], "24db");
    EXPECT_EQ(on.dst.bands.m_nHpSlope, 2);
    EXPECT_EQ(on.dst.bands.m_nHpFamily, 2);
    EXPECT_EQ(on.dst.bands.m_bHpOn, 0);  // the reader sets no switch field

    // The low-pass frequency goes to slider 1610 and to the last band slot, 32, on a main page.
    // Code 30 selects family 1 and slope item 8.
    Edited lp;
    EXPECT_EQ(lp.Read(3, "1,30,3000,"), PresetStatus::Ok);
    EXPECT_EQ(lp.dst.Pos(1610), 3000);
    EXPECT_EQ(lp.dst.bands.m_nFreq[32], 3000);
    EXPECT_EQ(lp.dst.Sel(1613), 1);
    EXPECT_EQ(lp.dst.Sel(1615), 8);
}

// A main page keeps 0 or 1 from the mute field, and the bass page keeps the whole value, showing
// muted only for odd values. Volume 135 is held to 100. Each kept flag is the frame byte and is
// written back unchanged by the next export.
TEST(OutPresetReader, MuteFieldMainPagesZeroOrOneBassWholeValue) {
    struct Case {
        OutPage page;
        const char* line;
        int volume, kept;
        bool muted;
    };
    const Case cases[] = {
        {OutPage::MainL, "35,2,///volume,mute", 35, 1, true},
        {OutPage::MainR, "35,7,", 35, 1, true},
        {OutPage::MainL, "135,0,", 100, 0, false},
        {OutPage::Bass, "35,2,///volume,mute", 35, 2, false},
        {OutPage::Bass, "35,3,", 35, 3, true},
        {OutPage::Bass, "35,1,", 35, 1, true},
        {OutPage::Bass, "135,0,", 100, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.page)) + " " + c.line);
        Edited e(c.page);
        // Mute starts on, so the cases with field 0 show the reader clears it.
        e.dst.out->SetMute(1);
        EXPECT_EQ(e.Read(8, c.line), PresetStatus::Ok);
        EXPECT_EQ(e.dst.out->VolumePos(), c.volume);
        EXPECT_EQ(e.dst.out->m_bMute, c.kept);
        EXPECT_EQ(e.dst.host.faces.at(e.dst.out->Spec().muteButton), c.muted ? MuteOnColor : MuteOffColor);
        EXPECT_EQ(e.dst.Frame(&OutLogic::BuildVolumeCmd)[6], c.kept);
        // The next export writes the flag as kept.
        const auto again = Lines(e.dst.out->GetPresetEqText());
        EXPECT_EQ(again[Param(e.dst, 8)],
                  std::to_string(c.volume) + "," + std::to_string(c.kept) + ",///volume,mute");
    }
}

// Two reads on one Edited: the second line, volume 135 with mute 0, holds the volume to 100 and
// clears the mute the first read set.
TEST(OutPresetReader, VolumeLineSetsTheSliderItsLabelAndAMuteWheneverNonZero) {
    struct Case {
        OutPage page;
        int label;  // the page's own volume label, refreshed by the reader
    };
    for (const Case c : {Case{OutPage::MainL, 1477}, Case{OutPage::MainR, 1479}, Case{OutPage::Bass, 1475}}) {
        SCOPED_TRACE(static_cast<int>(c.page));
        Edited e(c.page);
        EXPECT_EQ(e.Read(8, "35,1,///volume,mute"), PresetStatus::Ok);
        EXPECT_EQ(e.dst.out->VolumePos(), 35);
        EXPECT_EQ(e.dst.host.labels.at(c.label).value, "35%");
        EXPECT_EQ(e.dst.out->m_bMute, 1);
        EXPECT_EQ(e.dst.host.faces.at(e.dst.out->Spec().muteButton), MuteOnColor);
        EXPECT_EQ(e.dst.Frame(&OutLogic::BuildVolumeCmd)[6], 1);
        EXPECT_EQ(e.Read(8, "135,0,"), PresetStatus::Ok);
        EXPECT_EQ(e.dst.out->VolumePos(), 100);
        EXPECT_EQ(e.dst.host.labels.at(c.label).value, "100%");
        EXPECT_EQ(e.dst.out->m_bMute, 0);
    }
}

// The reader splits on commas, so a comment's own commas add pieces. In the full line the fifth
// piece is "50 ///routel_dir_volume", which reads 50.
TEST(OutPresetReader, RoutesLineCountsItsCommentWords) {
    Edited full;
    EXPECT_EQ(full.Read(9, "10,20,30,40,50 ///routel_dir_volume,effl_volume,effr_volume,musicl_volume,musicr_volume"),
              PresetStatus::Ok);
    EXPECT_EQ(full.dst.out->Routes(), (RouteLevels{10, 20, 30, 40, 50}));
    // Label 1533 belongs to the third route, which the inline comment calls hidden, and shows 30%.
    EXPECT_EQ(full.dst.host.labels.at(1533).value, "30%");  // the hidden route, then its label
    EXPECT_EQ(full.dst.host.labels.at(1539).value, "50%");

    Edited four;  // four values and the comment: the music-right route reads a word
    // Here the fifth piece is the word "effl_volume", which reads 0; the fourth, "40
    // ///routel_dir_volume", reads 40.
    EXPECT_EQ(four.Read(9, "10,20,30,40 ///routel_dir_volume,effl_volume,effr_volume"), PresetStatus::Ok);
    EXPECT_EQ(four.dst.out->Routes(), (RouteLevels{10, 20, 30, 40, 0}));

    Edited bare;  // four values, no comment: skipped
    // Four pieces are too few, so the routes stay at the defaults 100, 100, 0, 100, 0.
    EXPECT_EQ(bare.Read(9, "10,20,30,40"), PresetStatus::Ok);
    EXPECT_EQ(bare.dst.out->Routes(), (RouteLevels{100, 100, 0, 100, 0}));
}

// Two right-page sections are put one after the other with delays 111 and 222. A lowercase first
// header still matches, and the first section wins.
TEST(OutPresetReader, FirstOfTwoSectionsAndCaseBlindHeader) {
    g_bConnected = 0;
    OutFixture a(OutPage::MainR), b(OutPage::MainR);
    a.host.SetSliderPos(1277, 111);
    std::vector<std::string> lines = Lines(a.out->GetPresetEqText());
    a.host.SetSliderPos(1277, 222);
    const std::vector<std::string> second = Lines(a.out->GetPresetEqText());
    lines.insert(lines.end(), second.begin(), second.end());
    lines[0] = "[outr_data]";
    EXPECT_EQ(b.out->LoadPresetEq(lines), PresetStatus::Ok);
    EXPECT_EQ(b.Pos(1277), 111);

    // A trailing "\r" stops the first header matching. Index 34 + 44 = 78 is the second section's
    // delay line, set to "5,", so reading it proves the second section is used.
    lines[0] = "[OUTR_DATA]\r";
    lines[Param(b, 0) + lines.size() / 2] = "5,";  // only the second section remains
    OutFixture c(OutPage::MainR);
    EXPECT_EQ(c.out->LoadPresetEq(lines), PresetStatus::Ok);
    EXPECT_EQ(c.Pos(1277), 5);
    OutFixture left(OutPage::MainL);  // another page's sections
    EXPECT_EQ(left.out->LoadPresetEq(lines), PresetStatus::NoSection);
    EXPECT_EQ(left.out->CheckPresetSection(lines), PresetStatus::NoSection);
}

// The lines are cut right after the phase line, at index 40. Check and Load both report CutShort,
// but Load has still applied the lines before the cut: delay 150 and phase 1.
TEST(OutPresetReader, SectionCutShortIsReportedAndNeverReadPast) {
    for (OutPage page : {OutPage::MainL, OutPage::Bass}) {
        SCOPED_TRACE(static_cast<int>(page));
        Edited e(page);
        e.lines[Param(e.src, 0)] = "150,";
        e.lines[Param(e.src, 6)] = "1,180,";
        e.lines.resize(Param(e.src, 6) + 1);  // up to the phase line
        EXPECT_EQ(e.dst.out->CheckPresetSection(e.lines), PresetStatus::CutShort);
        EXPECT_EQ(e.dst.out->LoadPresetEq(e.lines), PresetStatus::CutShort);
        EXPECT_EQ(e.dst.Pos(e.dst.out->Spec().delaySlider), 150);  // read before the cut
        EXPECT_EQ(e.dst.Pos(1493), 1);

        // Without the phase line as well, the phase slider stays at its default 0.
        e.lines.pop_back();
        Edited more(page);
        EXPECT_EQ(more.dst.out->LoadPresetEq(e.lines), PresetStatus::CutShort);
        EXPECT_EQ(more.dst.Pos(1493), 0);

        Edited whole(page);
        EXPECT_EQ(whole.dst.out->CheckPresetSection(whole.lines), PresetStatus::Ok);
        // A header with nothing after it is cut short.
        EXPECT_EQ(whole.dst.out->CheckPresetSection({whole.lines[0]}), PresetStatus::CutShort);
    }
}

// The bass page ignores the energy line: time 77 is kept and the switch stays 0.
TEST(OutPresetReader, BassReadsNoEnergyLine) {
    Edited e(OutPage::Bass);
    e.dst.bands.m_nEnergyTime = 77;
    EXPECT_EQ(e.Read(1, "1,300,///energy_switch,time"), PresetStatus::Ok);
    EXPECT_EQ(e.dst.bands.m_nEnergyTime, 77);
    EXPECT_EQ(e.dst.bands.m_bEnergyOn, 0);

    Edited m(OutPage::MainL);
    // A main page sets slider 1495 and label 1496 from the time even with the switch at 0. A time
    // of 9 leaves the slider at 50.
    EXPECT_EQ(m.Read(1, "0,300,///energy_switch,time"), PresetStatus::Ok);
    EXPECT_EQ(m.dst.Pos(1495), 300);
    EXPECT_EQ(m.dst.host.labels.at(1496).value, "300");
    EXPECT_EQ(m.Read(1, "0,9,"), PresetStatus::Ok);
    EXPECT_EQ(m.dst.Pos(1495), 50);
}

// A twenty-digit delay saturates and is held to 300, and -5 to 0. High-pass code INT_MIN gives
// family 0 and slope item 1, and frequency -1 gives 20. Routes -1, 999, x, INT_MAX and INT_MIN
// become 0, 100, 0, 100 and 0.
TEST(OutPresetReader, HostileNumbersAreHeldToTheRanges) {
    Edited e;
    EXPECT_EQ(e.Read(0, "99999999999999999999,"), PresetStatus::Ok);
    EXPECT_EQ(e.dst.Pos(1277), 300);
    EXPECT_EQ(e.Read(0, "-5,"), PresetStatus::Ok);
    EXPECT_EQ(e.dst.Pos(1277), 0);
    EXPECT_EQ(e.Read(2, "1,-2147483648,-1,"), PresetStatus::Ok);
    EXPECT_EQ(e.dst.Pos(1602), 20);
    EXPECT_EQ(e.dst.Sel(1605), 0);
    EXPECT_EQ(e.dst.Sel(1607), 1);
    EXPECT_EQ(e.Read(9, "-1,999,x,2147483647,-2147483648 //"), PresetStatus::Ok);
    EXPECT_EQ(e.dst.out->Routes(), (RouteLevels{0, 100, 0, 100, 0}));
}

}  // namespace

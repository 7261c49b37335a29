// The music page's logic over plain controls: reset, input selection, slope
// combo, band halves, frames and its preset section.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "controls/Messages.h"
#include "core/InputPageFixture.h"
#include "link/DeviceFrame.h"
#include "pages/InputPageTexts.h"
#include "pages/MusicLogic.h"
#include "pages/PageKind.h"
#include "res/BitmapIds.h"

namespace {

using Bytes = std::vector<int>;

template <std::size_t N>
Bytes Of(const std::array<BYTE, N>& f) {
    return Bytes(f.begin(), f.end());
}

// A music page as it stands after its dialog start: every control, the
// reset run once.
struct MusicPage : InputPage<MusicLogic> {
    // The controls are registered before InitControls and the full reset (argument 1) so that both
    // find every slider, radio, combo and label they write to. Each test therefore starts from the
    // default positions, not from zeros.
    MusicPage() : InputPage(PageKindInfo(PageKind::Music).bands) {
        host.AddInputControls(kMusicSliders);
        // Every input radio starts unchecked, so CheckedRadios shows only what the logic itself
        // checked.
        for (int i = 0; i < kMusicInputCount; ++i) host.Check(MusicInputRadioId(i), false);
        // The slope combo starts empty with no selection (-1). MusicSlope finds "12db" and "24db"
        // in it after construction, so the items come from the page logic.
        host.WithCombo(IDC_MUSIC_HP_SLOPE, {}, -1).WithLabel(IDC_MUSIC_HP_SLOPE_LABEL);
        host.Control(IDC_MUSIC_INPUT_GROUP).Control(IDC_MUSIC_CHANNEL_CAPTION);
        logic.InitControls();
        logic.ResetBandDefaults(1);
    }
    // at() throws for a slider that was never registered instead of quietly adding one at position
    // 0.
    int Pos(int id) const { return host.sliders.at(id); }
    // Returns the indexes of the checked input radios in ascending order. An empty vector means no
    // radio is checked.
    std::vector<int> CheckedRadios() const {
        std::vector<int> on;
        for (int i = 0; i < kMusicInputCount; ++i)
            if (host.checks.at(MusicInputRadioId(i))) on.push_back(i);
        return on;
    }
};

TEST(MusicReset, SlidersRadiosAndHighPass) {
    MusicPage p;
    // Radio 3, the stored input and every slider at its maximum are all set away from their
    // defaults, so the full reset has to bring back each one.
    p.host.checks[MusicInputRadioId(3)] = true;  // SD selected
    p.logic.m_nMusicInput = 3;
    for (const SliderRow& s : kMusicSliders) p.host.sliders[s.id] = s.max;
    p.logic.ResetBandDefaults(1);

    // The full reset moves both the radio and m_nMusicInput back to input 0, and leaves only one
    // radio checked.
    EXPECT_EQ(p.CheckedRadios(), std::vector<int>{0});
    EXPECT_EQ(p.logic.m_nMusicInput, 0);
    for (const SliderRow& s : kMusicSliders) {
        EXPECT_EQ(p.Pos(s.id), s.def) << s.id;
        // The full reset also sets each slider's range and writes a value text for every slider
        // row.
        EXPECT_EQ(p.host.ranges.at(s.id), std::make_pair(s.min, s.max)) << s.id;
        EXPECT_FALSE(p.host.labels.at(s.label).value.empty()) << s.label;
    }
    // Two defaults are pinned by number, so an edit to the slider table shows up here.
    EXPECT_EQ(p.Pos(IDC_DRC_ATTACK), 119);
    EXPECT_EQ(p.Pos(IDC_GATE_ATTACK), 11);
    EXPECT_EQ(p.host.labels.at(IDC_ENERGY_LABEL).value, "OFF");
    // The high-pass slider runs from 20 to 300 and rests at 20, its lowest position, where its
    // value text reads "OFF".
    EXPECT_EQ(p.host.ranges.at(IDC_INPUT_HP), std::make_pair(20, 300));
    EXPECT_EQ(p.Pos(IDC_INPUT_HP), 20);
    EXPECT_EQ(p.host.labels.at(IDC_INPUT_HP_LABEL).caption,
              texts::Text(texts::kMusicHighPassCaption, 0));
    EXPECT_EQ(p.host.labels.at(IDC_INPUT_HP_LABEL).value, "OFF");
    EXPECT_EQ(p.host.labels.at(IDC_MUSIC_HP_SLOPE_LABEL).caption, "滤波器斜率：");
    // After the reset, slot 8 of the model, the second high-pass stage that MusicSlope drives, is
    // parked at 20000 Hz.
    EXPECT_EQ(p.model.m_nFreq[8], 20000);
    EXPECT_EQ(p.model.m_strEqName, "[music eq]");
    EXPECT_EQ(p.model.m_nDefaultFreq[7], 15000);

    // Not full: the sliders keep their positions.
    p.host.sliders[IDC_DRC_ATTACK] = 5;
    // A partial reset (argument 0) leaves slider positions alone.
    p.logic.ResetBandDefaults(0);
    EXPECT_EQ(p.Pos(IDC_DRC_ATTACK), 5);
}

TEST(MusicInput, RadiosFrameAndMessage) {
    MusicPage p;
    std::array<BYTE, LEN_SYS_MUSIC_INPUT> f{};
    // A click checks only radio 9, stores 9 as the input and posts one WM_INPUT_SOURCE_CHANGED
    // message.
    p.logic.OnInputClicked(9);  // LINEIN
    EXPECT_EQ(p.CheckedRadios(), std::vector<int>{9});
    EXPECT_EQ(p.logic.m_nMusicInput, 9);
    ASSERT_EQ(p.host.sent.size(), 1u);
    EXPECT_EQ(p.host.sent[0].msg, WM_INPUT_SOURCE_CHANGED);
    // BuildMusicInputCmd fills the caller's buffer and returns that same pointer.
    EXPECT_EQ(p.logic.BuildMusicInputCmd(f.data()), f.data());
    // Byte 1 holds the frame length (6), byte 4 the input index (9) and byte 5 the checksum.
    EXPECT_EQ(Of(f), (Bytes{0xA5, 0x06, 0xF9, 0x55, 0x09, 0x5D}));

    // Input 9 is the highest one that is sent. Here 10, -1 and INT_MAX all fall back to 0, and the
    // checksum still matches the changed byte.
    for (int input : {0, 10, -1, std::numeric_limits<int>::max()}) {
        p.logic.m_nMusicInput = input;
        p.logic.BuildMusicInputCmd(f.data());
        EXPECT_EQ(f[4], 0) << input;  // sent as AUX
        EXPECT_EQ(f[5], CalcCheckSum(f.data()));
    }
    // A device report out of range leaves every radio unchecked.
    EXPECT_EQ(p.logic.SetMusicInput(12), 0);
    EXPECT_TRUE(p.CheckedRadios().empty());
    p.logic.SetMusicInput(3);
    EXPECT_EQ(p.CheckedRadios(), std::vector<int>{3});
    // Index 10 has no radio, so the click neither changes the selection nor posts a second
    // message.
    p.logic.OnInputClicked(10);  // no such radio: nothing
    EXPECT_EQ(p.host.sent.size(), 1u);
}

TEST(MusicFrames, EnergyAndBandsOnChannelSix) {
    MusicPage p;
    std::array<BYTE, LEN_ENERGY> e{};
    p.logic.BuildEnergyCmd(e.data(), CH_MUSIC);
    // Byte 4 is the music channel (6) and byte 5 the energy switch, off by default. Bytes 6-7 hold
    // the time of 50, low byte first, and byte 8 is the checksum.
    EXPECT_EQ(Of(e), (Bytes{0xA5, 0x09, 0xF1, 0x16, 0x06, 0x00, 0x32, 0x00, 0x48}));

    // Bands 0 to 11 all build. Each frame carries the channel at byte 4, the band index at byte 7
    // and the checksum at byte 15.
    for (int band = 0; band <= 11; ++band) {
        EqBandCmd cmd;
        ASSERT_EQ(p.logic.BuildBandCmd(&cmd, band), &cmd) << band;
        EXPECT_EQ(cmd[4], CH_MUSIC);
        EXPECT_EQ(cmd[7], band);
        EXPECT_EQ(cmd[15], CalcCheckSum(cmd.data()));
    }
    EqBandCmd cmd;
    // Band 12 is refused with nullptr, and the frame is left exactly as InitEqBandFrame lays it
    // out.
    EXPECT_EQ(p.logic.BuildBandCmd(&cmd, 12), nullptr);
    EqBandCmd initial;
    InitEqBandFrame(initial);
    EXPECT_EQ(cmd.bytes, initial.bytes);
}

TEST(MusicSlope, SecondHighPassStageAndBack) {
    MusicPage p;
    p.host.sliders[IDC_INPUT_HP] = 120;
    p.model.m_bEnabled[8] = 0;
    // Choosing "24db" turns model slot 8 into a second stage: it takes the slider's 120 Hz and
    // type 4.
    p.host.SetComboSel(IDC_MUSIC_HP_SLOPE, 1);  // "24db"
    p.logic.OnCbnSelchangeSlope();
    EXPECT_EQ(p.model.m_nFreq[8], 120);
    EXPECT_EQ(p.model.m_nType[8], 4);
    // Going back to "12db" parks slot 8 at 20000 Hz with type 0. Neither choice touches
    // m_bEnabled[8].
    p.host.SetComboSel(IDC_MUSIC_HP_SLOPE, 0);  // "12db"
    p.logic.OnCbnSelchangeSlope();
    EXPECT_EQ(p.model.m_nFreq[8], 20000);
    EXPECT_EQ(p.model.m_nType[8], 0);
    EXPECT_EQ(p.model.m_bEnabled[8], 0);
    ASSERT_EQ(p.host.sent.size(), 2u);
    EXPECT_EQ(p.host.sent[0].msg, WM_FILTER_SLIDER_CHANGED);
    EXPECT_EQ(p.host.sent[0].w, 120u);
    // The message's w is the frequency. Its l holds the slot in the high 16 bits and the type in
    // the low 16: 0x80004 is slot 8 with type 4.
    EXPECT_EQ(p.host.sent[0].l, 0x80004);
    EXPECT_EQ(p.host.sent[1].w, 20000u);
    EXPECT_EQ(p.host.sent[1].l, 0x80000);

    // The combo holds exactly these two items, so selections 0 and 1 are the only slopes.
    EXPECT_EQ(p.host.combos.at(IDC_MUSIC_HP_SLOPE).items,
              (std::vector<std::string>{"12db", "24db"}));
}

TEST(MusicBandHalves, PrevNextPicturesAndHalves) {
    MusicPage p;
    // In the first half (group 0) Prev shows its disabled picture and is disabled, while Next
    // shows its normal picture.
    EXPECT_EQ(p.host.bitmaps.at(IDC_PAGE_PREV), IDB_PREV_DISABLED);
    EXPECT_FALSE(p.host.IsEnabled(IDC_PAGE_PREV));
    EXPECT_EQ(p.host.bitmaps.at(IDC_PAGE_NEXT), IDB_NEXT);

    // Next moves to group 1, tells the host to show half 1, and swaps which button is enabled and
    // how it looks.
    p.logic.OnBnClickedNext();
    EXPECT_EQ(p.logic.m_nBandGroup, 1);
    EXPECT_EQ(p.host.bandHalf, 1);
    EXPECT_EQ(p.host.bitmaps.at(IDC_PAGE_PREV), IDB_PREV);
    EXPECT_TRUE(p.host.IsEnabled(IDC_PAGE_PREV));
    EXPECT_EQ(p.host.bitmaps.at(IDC_PAGE_NEXT), IDB_NEXT_DISABLED);
    EXPECT_FALSE(p.host.IsEnabled(IDC_PAGE_NEXT));
    p.logic.OnBnClickedNext();  // stays at the last half
    EXPECT_EQ(p.logic.m_nBandGroup, 1);

    // SetBandGroup clamps to 0..1: -3 gives 0 and 5 gives 1.
    p.logic.SetBandGroup(-3);
    EXPECT_EQ(p.logic.m_nBandGroup, 0);
    EXPECT_EQ(p.host.bandHalf, 0);
    p.logic.SetBandGroup(5);  // the graph's group of band 31: clamped
    EXPECT_EQ(p.logic.m_nBandGroup, 1);
    // The second Prev at group 0 does nothing, and Next is enabled again.
    p.logic.OnBnClickedPrev();
    p.logic.OnBnClickedPrev();
    EXPECT_EQ(p.logic.m_nBandGroup, 0);
    EXPECT_TRUE(p.host.IsEnabled(IDC_PAGE_NEXT));

    // UpdatePrevNext only acts for groups 0 and 1. For any other value it sets no picture at all.
    p.logic.m_nBandGroup = 7;  // any other value changes nothing
    p.host.bitmaps.clear();
    p.logic.UpdatePrevNext();
    EXPECT_TRUE(p.host.bitmaps.empty());
}

TEST(MusicLanguage, GroupAndChannelCaptions) {
    MusicPage p;
    // Language 1 gives English captions. Any value outside the known ones falls back to 0
    // (Chinese), and that 0 is what the model stores.
    p.logic.SetLanguage(1);
    EXPECT_EQ(p.host.controls.at(IDC_MUSIC_INPUT_GROUP), "Music input:");
    EXPECT_EQ(p.host.controls.at(IDC_MUSIC_CHANNEL_CAPTION), "Music channel:");
    EXPECT_EQ(p.model.m_nLanguage, 1);
    p.logic.SetLanguage(9);  // out of range counts as Chinese
    EXPECT_EQ(p.host.controls.at(IDC_MUSIC_INPUT_GROUP), "音乐输入:");
    EXPECT_EQ(p.model.m_nLanguage, 0);
}

// ---- preset section ----------------------------------------------------------

TEST(MusicPreset, DefaultLines) {
    MusicPage p;
    // Both switches are set to the opposite of their written values. The writer derives them again
    // from the sliders and stores the result back into the model.
    p.model.m_bNoiseOn = 1;  // recomputed by the writer
    p.model.m_bDrcOn = 0;
    const std::string text = p.logic.GetPresetEqText();
    const std::vector<std::string> lines = MusicPage::Lines(text);
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[0], "[MUSIC_DATA]");
    EXPECT_EQ(lines[13],
              "0,100,11,20,40,40,///noise_switch,hold_time,attack_time,release_time,start_gate,"
              "end-gate");
    EXPECT_EQ(lines[14],
              "1,119,140,0,20,0,///drc_switch,attack_time,release_time,threshold,ratio,knee("
              "Precision Loss Parameter:threshold[0-563/10=-56dB],ratio[0x0c/10=1 1(OFF)])");
    EXPECT_EQ(lines[15], "0,50,///energy_switch,time");
    EXPECT_EQ(lines[16], "0,0,///voc_switch,val");
    // An empty line before the noise line, one after the voc line.
    EXPECT_NE(text.find("type\n\n0,100,11,20,40,40,"), std::string::npos);
    // The section ends with one empty line after the voc line.
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
    EXPECT_EQ(p.model.m_bNoiseOn, 0);
    EXPECT_EQ(p.model.m_bDrcOn, 1);
}

// Set values, switch fields that differ from one another: each value in
// its own place of its own line.
TEST(MusicPreset, ParameterLinesCarryEachValueInItsPlace) {
    // Shared end of the compressor line, the same in every case.
    const std::string drcComment =
        "///drc_switch,attack_time,release_time,threshold,ratio,knee(Precision Loss "
        "Parameter:threshold[0-563/10=-56dB],ratio[0x0c/10=1 1(OFF)])";
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> positions;
        int energyOn, vocOn, vocVal;
        std::vector<std::string> lines;  // lines 13..16
    };
    // The first case shows the number mapping. Gate start -33 and end -12 are written with 120
    // added (87 and 108). Threshold -57 is written as 570, ratio 1 as 10 with the compressor
    // switch 0, and ratio 25 as 250.
    const std::vector<Case> cases = {
        {"gate on, energy off, voc on",
         {{IDC_GATE_START, -33}, {IDC_GATE_END, -12}, {IDC_GATE_HOLD, 4321}, {IDC_GATE_ATTACK, 0},
          {IDC_GATE_RELEASE, 100}, {IDC_DRC_ATTACK, 2999}, {IDC_DRC_RELEASE, 1}, {IDC_DRC_THRESHOLD, -57},
          {IDC_DRC_RATIO, 1}, {IDC_DRC_KNEE, 30}, {IDC_ENERGY, 333}},
         0, 1, 7,
         {"1,4321,0,100,87,108,///noise_switch,hold_time,attack_time,release_time,start_gate,end-gate",
          "0,2999,1,570,10,30," + drcComment, "0,333,///energy_switch,time", "1,7,///voc_switch,val"}},
        {"gate off, energy on, voc off with a value",
         {{IDC_DRC_RATIO, 25}, {IDC_ENERGY, 51}},
         1, 0, 5,
         {"0,100,11,20,40,40,///noise_switch,hold_time,attack_time,release_time,start_gate,end-gate",
          "1,119,140,0,250,0," + drcComment, "1,51,///energy_switch,time", "0,5,///voc_switch,val"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MusicPage p;
        for (auto [id, pos] : c.positions) p.host.sliders[id] = pos;
        // The energy and voc switch fields, and the voc value, are copied from the model as they
        // stand.
        p.model.m_bEnergyOn = c.energyOn;
        p.model.m_bVocOn = c.vocOn;
        p.model.m_nVocVal = c.vocVal;
        const std::vector<std::string> lines = MusicPage::Lines(p.logic.GetPresetEqText());
        ASSERT_EQ(lines.size(), 17u);
        // Only the four parameter lines are compared. The EQ lines are left to other tests.
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 13, lines.end()), c.lines);
    }
}

TEST(MusicPreset, ReadAfterWriteGivesTheSameModel) {
    MusicPage a;
    // Each value round-trips through the writer's scaling. For example, threshold -57 is written
    // as 570 and read back as -57, and ratio 1 goes to 10 and back to 1.
    const std::array<std::pair<int, int>, 12> positions = {{
        {IDC_ENERGY, 333}, {IDC_DRC_THRESHOLD, -57}, {IDC_DRC_ATTACK, 2999},
        {IDC_DRC_RELEASE, 1}, {IDC_DRC_RATIO, 1}, {IDC_DRC_KNEE, 30}, {IDC_GATE_HOLD, 4321},
        {IDC_GATE_ATTACK, 0}, {IDC_GATE_RELEASE, 100}, {IDC_GATE_START, -33},
        {IDC_GATE_END, -12}, {IDC_INPUT_HP, 150},
    }};
    for (auto [id, pos] : positions) a.host.sliders[id] = pos;
    for (int b = 1; b <= 7; ++b) {
        // Bands 1 to 7 get distinct frequencies (107 to 707), gains, Q values and types 1 to 3, so
        // a value landing in the wrong band is caught.
        a.model.m_nFreq[b] = 100 * b + 7;
        a.model.m_fGain[b] = -2.5f + b;
        a.model.m_fQ[b] = 0.5f * b;
        a.model.m_nType[b] = 1 + b % 3;
    }
    a.model.m_bEnergyOn = 1;
    a.model.m_bVocOn = 1;
    a.model.m_nVocVal = 7;
    // Another section header comes first, so the reader must search for the music header instead
    // of assuming it is the first line.
    const std::string text = "[TOTAL_VOLUME_DATA]\n" + a.logic.GetPresetEqText() + "\n";

    MusicPage b;
    b.model.m_bEnergyOn = 0;
    // The check and the load both report Ok on the same lines. The check runs first, on a fresh
    // page.
    EXPECT_EQ(b.logic.CheckPresetSection(MusicPage::Lines(text)), PresetStatus::Ok);
    EXPECT_EQ(b.logic.LoadPresetEq(MusicPage::Lines(text)), PresetStatus::Ok);
    for (const SliderRow& s : kMusicSliders) EXPECT_EQ(b.Pos(s.id), a.Pos(s.id)) << s.id;
    for (int band = 1; band <= 7; ++band) {
        EXPECT_EQ(b.model.m_nFreq[band], a.model.m_nFreq[band]) << band;
        // Gains and Q go through text, so they are compared with float tolerance.
        EXPECT_FLOAT_EQ(b.model.m_fGain[band], a.model.m_fGain[band]) << band;
        EXPECT_FLOAT_EQ(b.model.m_fQ[band], a.model.m_fQ[band]) << band;
        EXPECT_EQ(b.model.m_nType[band], a.model.m_nType[band]) << band;
    }
    // Loading hands the seven band values to the band controls.
    EXPECT_EQ(b.host.presetBands.size(), 7u);  // the band controls show them
    // Switch fields are written but not read; the high-pass slider is not in
    // the section.
    EXPECT_EQ(b.model.m_bEnergyOn, 0);
    EXPECT_EQ(b.model.m_bVocOn, 0);
    // Page a set the high-pass slider to 150, yet b keeps its default of 20: the section carries
    // no high-pass value.
    EXPECT_EQ(b.Pos(IDC_INPUT_HP), 20);
}

// A section with the twelve EQ lines and the given parameter lines.
std::vector<std::string> Section(std::string header, std::vector<std::string> params) {
    // The music header goes at index 1, after another section's header, as it does in a full
    // preset.
    std::vector<std::string> lines = {"[TOTAL_VOLUME_DATA]", std::move(header)};
    // Twelve identical EQ lines, so the parameter lines start at index 14.
    for (int i = 0; i < 12; ++i) lines.push_back("1000,240,100,0,");
    for (std::string& l : params) lines.push_back(std::move(l));
    return lines;
}

TEST(MusicPreset, ReaderCases) {
    struct Case {
        const char* what;
        std::vector<std::string> params;
        std::vector<std::pair<int, int>> expect;  // slider, position
    };
    const std::string noise = "0,100,11,20,40,40,";
    const std::string drc = "1,119,140,0,20,0,";
    // Worked values from the reader. Gate start 200 - 120 = 80 clamps to 0, and end 0 - 120 falls
    // to -80. Threshold 563 becomes -56 and ratio 25 becomes 2, both by dividing by 10 and
    // dropping the fraction. A line with fewer than six fields, or an energy line with one field,
    // is skipped.
    const std::vector<Case> cases = {
        {"noise clamps the start and leaves the end below it",
         {"5,100,11,20,200,0,", drc, "0,50,", "0,0,"},
         {{IDC_GATE_HOLD, 100}, {IDC_GATE_ATTACK, 11}, {IDC_GATE_RELEASE, 20},
          {IDC_GATE_START, 0}, {IDC_GATE_END, -80}}},
        {"compressor truncates toward zero",
         {noise, "1,119,140,563,25,3,", "0,50,", "0,0,"},
         {{IDC_DRC_ATTACK, 119}, {IDC_DRC_RELEASE, 140}, {IDC_DRC_THRESHOLD, -56},
          {IDC_DRC_RATIO, 2}, {IDC_DRC_KNEE, 3}}},
        {"single-field energy line skipped", {noise, drc, "70", "0,0,"}, {{IDC_ENERGY, 77}}},
        {"energy read", {noise, drc, "1,70,", "0,0,"}, {{IDC_ENERGY, 70}}},
        {"short lines skipped",
         {"1,2,3,4,5", "9,9,9,9,9", "0,50,", "0,0,"},
         {{IDC_GATE_HOLD, 77}, {IDC_DRC_ATTACK, 77}, {IDC_ENERGY, 50}}},
        {"hostile numbers saturate and clamp",
         {"0,99999999999999,-99999999999999,abc,-2147483648,2147483647,",
          "0,-1,99999999999,-99999999999,99999999999,-5,", "0,9999999,", "0,0,"},
         {{IDC_GATE_HOLD, 5000}, {IDC_GATE_ATTACK, 0}, {IDC_GATE_RELEASE, 0},
          {IDC_GATE_START, -80}, {IDC_GATE_END, 0}, {IDC_DRC_ATTACK, 1},
          {IDC_DRC_RELEASE, 5000}, {IDC_DRC_THRESHOLD, 0}, {IDC_DRC_RATIO, 100},
          {IDC_DRC_KNEE, 0}, {IDC_ENERGY, 500}}},
    };
    for (const Case& c : cases) {
        MusicPage p;
        // Every slider is set to 77 and the ranges are removed, so any value seen comes from the
        // reader's own clamping. A 77 left behind marks a line the reader skipped.
        for (const SliderRow& s : kMusicSliders) p.host.sliders[s.id] = 77;
        p.host.ranges.clear();  // the reader clamps, not the controls
        // The parameter lines are all present in every case, so each load reports Ok, even when
        // fields are skipped or clamped.
        EXPECT_EQ(p.logic.LoadPresetEq(Section("[MUSIC_DATA]", c.params)), PresetStatus::Ok)
            << c.what;
        for (auto [id, pos] : c.expect) EXPECT_EQ(p.Pos(id), pos) << c.what << " " << id;
    }
}

TEST(MusicPreset, HeadersAndCutShortSections) {
    // A lower-case header is found; a second section later is ignored.
    MusicPage p;
    // The header here is lower case, and the reader still finds it.
    std::vector<std::string> lines =
        Section("[music_data]", {"0,1,2,3,40,40,", "1,1,1,0,20,0,", "0,55,", "0,0,"});
    const std::vector<std::string> second =
        Section("[MUSIC_DATA]", {"0,9,9,9,40,40,", "1,9,9,0,20,0,", "0,99,", "0,0,"});
    // The second section is appended without its leading other-section header. The values read
    // back (1 and 55) come from the first section only.
    lines.insert(lines.end(), second.begin() + 1, second.end());
    EXPECT_EQ(p.logic.LoadPresetEq(lines), PresetStatus::Ok);
    EXPECT_EQ(p.Pos(IDC_GATE_HOLD), 1);
    EXPECT_EQ(p.Pos(IDC_ENERGY), 55);

    // No header: nothing changes.
    MusicPage none;
    const std::vector<std::string> other = Section("[MIC1_DATA]", {"0,1,2,3,4,5,"});
    EXPECT_EQ(none.logic.CheckPresetSection(other), PresetStatus::NoSection);
    EXPECT_EQ(none.logic.LoadPresetEq(other), PresetStatus::NoSection);
    EXPECT_EQ(none.Pos(IDC_GATE_HOLD), 100);

    // Cut short before the voc line: reported, the lines before it are read.
    for (std::size_t keep : {0u, 1u, 2u, 3u}) {
        MusicPage cut;
        std::vector<std::string> params = {"0,1,2,3,40,40,", "1,5,6,0,20,0,", "0,60,", "0,0,"};
        // keep = 0..3 leaves out the voc line, and for smaller keep values the lines before it
        // too.
        params.resize(keep);
        const std::vector<std::string> l = Section("[MUSIC_DATA]", params);
        // The check reports CutShort without moving any slider.
        EXPECT_EQ(cut.logic.CheckPresetSection(l), PresetStatus::CutShort) << keep;
        EXPECT_EQ(cut.Pos(IDC_GATE_HOLD), 100) << "the check changes nothing";
        EXPECT_EQ(cut.logic.LoadPresetEq(l), PresetStatus::CutShort) << keep;
        // The load reports the same status but still applies the lines that are present. Gate hold
        // changes once the noise line exists, and energy once the energy line exists.
        EXPECT_EQ(cut.Pos(IDC_GATE_HOLD), keep >= 1 ? 1 : 100) << keep;
        EXPECT_EQ(cut.Pos(IDC_ENERGY), keep >= 3 ? 60 : 50) << keep;
    }
}

}  // namespace

// The two mic pages' logic over plain controls: the feedback-suppression
// mode list and its invalid state, frames, and the preset sections.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "controls/Messages.h"
#include "core/InputPageFixture.h"
#include "link/DeviceFrame.h"
#include "pages/MicLogic.h"
#include "pages/PageKind.h"
#include "pages/SliderDispatch.h"

namespace {

using Bytes = std::vector<int>;
using Items = std::vector<std::string>;

// Copies a byte frame into ints. gtest then prints mismatches as numbers and compares against
// lists that include CalcCheckSum's result.
template <std::size_t N>
Bytes Of(const std::array<BYTE, N>& f) {
    return Bytes(f.begin(), f.end());
}

// A mic page as it stands after its dialog start.
struct MicPage : InputPage<MicLogic> {
    // Both kinds take their band count from the Mic kind; kind picks which page this is.
    // InitControls runs before ResetBandDefaults(1), and the mic index is set before both.
    explicit MicPage(PageKind kind = PageKind::Mic)
        : InputPage(PageKindInfo(PageKind::Mic).bands, kind) {
        host.AddInputControls(kMicSliders);
        // The mode combo starts empty with no selection (-1). The items checked in the first test
        // are the ones InitControls and the reset put there.
        host.WithCombo(IDC_MIC_FBC_MODE, {}, -1).Control(IDC_MIC_FBC_MODE_CAPTION);
        if (kind == PageKind::Mic) logic.m_nMicIndex = 1;  // as the main window sets it
        logic.InitControls();
        logic.ResetBandDefaults(1);
    }
    // at() throws for an id the page never registered, so a mistyped id fails the test instead of
    // reading a default.
    int Pos(int id) const { return host.sliders.at(id); }
    const FakeLabelPage::Combo& Combo() const { return host.combos.at(IDC_MIC_FBC_MODE); }
    bool ComboEnabled() const { return host.IsEnabled(IDC_MIC_FBC_MODE); }
};

TEST(MicReset, SlidersModeListAndCaptions) {
    MicPage p;
    EXPECT_EQ(p.Pos(IDC_DRC_ATTACK), 145);
    EXPECT_EQ(p.Pos(IDC_DRC_RELEASE), 130);
    EXPECT_EQ(p.Pos(IDC_GATE_ATTACK), 20);
    EXPECT_EQ(p.Pos(IDC_GATE_RELEASE), 10);
    EXPECT_EQ(p.Pos(IDC_INPUT_HP), 20);
    EXPECT_EQ(p.Combo().items, (Items{"OFF", "MODE-1", "MODE-2", "MODE-3"}));
    EXPECT_EQ(p.Combo().sel, 0);
    EXPECT_EQ(p.model.m_strEqName, "[mic eq]");
    EXPECT_EQ(p.model.m_nDefaultFreq[12], 6400);
    // rfind(prefix, 0) == 0 checks only that the caption starts with the prefix.
    EXPECT_EQ(std::string(p.model.m_pszFilterCaptions[1]).rfind("Mic High Pass:", 0), 0u);

    MicPage two(PageKind::Mic2);
    EXPECT_EQ(two.model.m_strEqName, "[mic2 eq]");
    // Mic2 reports index 2 even though the constructor sets m_nMicIndex only for Mic.
    EXPECT_EQ(two.logic.m_nMicIndex, 2);
    EXPECT_EQ(std::string(two.model.m_pszFilterCaptions[1]).rfind("Mic 2 High Pass:", 0), 0u);
    EXPECT_EQ(std::string(two.model.m_pszFilterCaptions[4]), "Mikrofon 2 Tingkat Tinggi:");
}

TEST(MicFbc, InvalidStateAndItsWayOut) {
    MicPage p;
    p.logic.SetLanguage(1);
    EXPECT_EQ(p.host.controls.at(IDC_MIC_FBC_MODE_CAPTION), "FBC Mode:");
    EXPECT_EQ(p.Combo().items, (Items{"OFF", "Mode1", "Mode2", "Mode3"}));

    // A report that matches no mode.
    p.logic.SetFbcModeInvalid();
    // SetFbcModeInvalid changes the combo but not the flag, so the test sets m_bFbcInvalid itself.
    // The later language switch keeps the invalid list.
    p.model.m_bFbcInvalid = 1;
    EXPECT_EQ(p.Combo().items, (Items{"Invalid"}));
    EXPECT_EQ(p.Combo().sel, 0);
    EXPECT_FALSE(p.ComboEnabled());
    // While invalid, the single-item list reads as selection 0.
    EXPECT_EQ(p.logic.FbcSelection(), 0);

    // A language change keeps the invalid state.
    p.logic.SetLanguage(0);
    EXPECT_EQ(p.host.controls.at(IDC_MIC_FBC_MODE_CAPTION), "FBC模式:");
    EXPECT_EQ(p.Combo().items, (Items{"无效"}));
    EXPECT_FALSE(p.ComboEnabled());

    // A later valid report (fc 70): the Chinese list, mode 1, usable again.
    ASSERT_EQ(p.logic.FbcModeOfReport(70), 1);
    p.logic.FillFbcModeList();
    p.model.m_bFbcInvalid = 0;
    p.logic.SetFbcSelection(1);
    // FillFbcModeList uses the current language, 0, so the list comes back in Chinese, not the
    // English reset spelling.
    EXPECT_EQ(p.Combo().items, (Items{"关闭", "模式1", "模式2", "模式3"}));
    EXPECT_EQ(p.Combo().sel, 1);
    EXPECT_TRUE(p.ComboEnabled());

    // A reset clears the invalid state too.
    p.logic.SetFbcModeInvalid();
    p.model.m_bFbcInvalid = 1;
    // The reset clears the flag and re-enables the combo. It restores the "MODE-n" list even
    // though the language is still 0.
    p.logic.ResetBandDefaults(1);
    EXPECT_EQ(p.model.m_bFbcInvalid, 0);
    EXPECT_TRUE(p.ComboEnabled());
    EXPECT_EQ(p.Combo().items, (Items{"OFF", "MODE-1", "MODE-2", "MODE-3"}));
    EXPECT_EQ(p.Combo().sel, 0);
}

TEST(MicFbc, ReportedCodesAndTheFrame) {
    MicPage p;
    struct Case {
        int fc;
        std::optional<int> mode;
    };
    // fc codes 70 and 110 map to mode 1, 30 and 140 to mode 2, and 10 and 170 to mode 3. The codes
    // 200, 50 and 0 map to no mode.
    for (const Case c : {Case{70, 1}, Case{110, 1}, Case{30, 2}, Case{140, 2}, Case{10, 3},
                         Case{170, 3}, Case{200, std::nullopt}, Case{50, std::nullopt},
                         Case{0, std::nullopt}})
        EXPECT_EQ(p.logic.FbcModeOfReport(c.fc), c.mode) << c.fc;

    std::array<BYTE, LEN_FBC> f{};
    p.logic.SetFbcSelection(2);
    // BuildFbcCmd returns the buffer it was given. For mode 2, byte 5 is 1, byte 7 carries 30 and
    // byte 9 carries 2, with the checksum last.
    EXPECT_EQ(p.logic.BuildFbcCmd(f.data()), f.data());
    EXPECT_EQ(Of(f), (Bytes{0xA5, 0x0B, 0xF1, 0x21, 0x03, 0x01, 100, 30, 0, 2,
                            CalcCheckSum(f.data())}));
    p.logic.SetFbcSelection(0);
    p.logic.BuildFbcCmd(f.data());
    // Mode 0 clears byte 5 and puts 200 in byte 7.
    EXPECT_EQ(f[5], 0);
    EXPECT_EQ(f[7], 200);
    // An index outside the list reads back as 0.
    p.logic.SetFbcSelection(9);  // none selected: sent as OFF
    EXPECT_EQ(p.logic.FbcSelection(), 0);

    // A selection change records exactly one WM_FBC_MODE_CHANGED message in host.sent.
    p.logic.OnCbnSelchangeFbcMode();
    ASSERT_EQ(p.host.sent.size(), 1u);
    EXPECT_EQ(p.host.sent[0].msg, WM_FBC_MODE_CHANGED);
}

TEST(MicFrames, OwnChannelsAndBands) {
    MicPage mic;
    MicPage mic2(PageKind::Mic2);
    mic2.host.sliders[IDC_ENERGY] = 120;
    std::array<BYTE, LEN_ENERGY> e{};
    mic2.logic.BuildEnergyCmd(e.data());
    // The energy slider's 120 appears as 0x78 at byte 6, with 0 at byte 7.
    EXPECT_EQ(Of(e), (Bytes{0xA5, 0x09, 0xF1, 0x16, 0x01, 0x01, 0x78, 0x00, 0x8A}));
    std::array<BYTE, LEN_DRC> d{};
    mic.logic.BuildDrcCmd(d.data());
    EXPECT_EQ(d[4], CH_MIC1);
    // Bytes 6 and 7 hold the attack value low byte first, so 145 comes back from the reset
    // position.
    EXPECT_EQ(d[6] | d[7] << 8, 145);
    mic2.logic.BuildDrcCmd(d.data());
    EXPECT_EQ(d[4], CH_MIC2);
    std::array<BYTE, LEN_NOISE_GATE> g{};
    mic.logic.BuildNoiseGateCmd(g.data(), CH_MIC2);  // the channel the caller passes
    EXPECT_EQ(g[4], CH_MIC2);

    for (MicPage* p : {&mic, &mic2}) {
        EqBandCmd cmd;
        // Band 16 still builds a frame whose byte 15 is the checksum. Band 17 returns nullptr and
        // leaves the frame as InitEqBandFrame makes it. ApplyRxFrequency returns 1 without
        // changing any byte.
        ASSERT_NE(p->logic.BuildBandCmd(&cmd, 16), nullptr);
        EXPECT_EQ(cmd[4], p->logic.Channel());
        EXPECT_EQ(cmd[15], CalcCheckSum(cmd.data()));
        const EqBandCmd before = cmd;
        EXPECT_EQ(p->logic.ApplyRxFrequency(&cmd), 1);
        EXPECT_EQ(cmd.bytes, before.bytes);
        EqBandCmd none, initial;
        EXPECT_EQ(p->logic.BuildBandCmd(&none, 17), nullptr);
        InitEqBandFrame(initial);
        EXPECT_EQ(none.bytes, initial.bytes);
    }
}

TEST(MicGate, EndBelowStartPullsTheStartDown) {
    MicPage p;
    p.host.sliders[IDC_GATE_START] = -30;
    p.host.sliders[IDC_GATE_END] = -50;  // the user drags the end down
    // FindSlider gives the row DispatchPageSlider needs, and true means the slider was handled. An
    // end of -50, below the start of -30, pulls the start down to -50.
    ASSERT_TRUE(DispatchPageSlider(p.host, 0, p.logic.FindSlider(IDC_GATE_END)));
    EXPECT_EQ(p.Pos(IDC_GATE_START), -50);
}

// ---- preset sections -----------------------------------------------------------

TEST(MicPreset, SectionTexts) {
    MicPage mic;
    MicPage mic2(PageKind::Mic2);
    // The Mic section has 22 lines and the Mic2 section 21. The ffs line at index 21 is checked
    // only in the Mic section.
    const std::vector<std::string> a = MicPage::Lines(mic.logic.GetPresetEqText());
    const std::vector<std::string> b = MicPage::Lines(mic2.logic.GetPresetEqText());
    ASSERT_EQ(a.size(), 22u);
    ASSERT_EQ(b.size(), 21u);
    EXPECT_EQ(a[0], "[MIC1_DATA]");
    EXPECT_EQ(b[0], "[MIC2_DATA]");
    EXPECT_EQ(a[18],
              "0,100,20,10,40,40,///noise_switch,hold_time,attack_time,release_time,start_gate,"
              "end_gate");
    // Only the first 18 characters are compared: the values and the start of the key text.
    EXPECT_EQ(a[19].substr(0, 18), "1,145,130,0,20,0,/");
    EXPECT_EQ(a[20], "0,50,///energy_switch,time");
    EXPECT_EQ(a[21], "0,100,2100,0,0,///ffs_switch, gain,fc,phase, level");
    EXPECT_EQ(b[18], a[18]);
    // Mode 3 sets the switch field to 1 and writes 3 in the last field.
    mic.logic.SetFbcSelection(3);
    EXPECT_EQ(MicPage::Lines(mic.logic.GetPresetEqText())[21],
              "1,100,200,0,3,///ffs_switch, gain,fc,phase, level");
}

// Both pages written into one file and read back into fresh pages give the
// same sliders, bands and mode, for every mode.
TEST(MicPreset, ReadAfterWriteEveryMode) {
    for (int mode = 0; mode < kFbcModeCount; ++mode) {
        MicPage mic, mic2(PageKind::Mic2);
        int k = 0;
        for (MicPage* p : {&mic, &mic2}) {
            // Each slider is set to its minimum plus 1 plus k, so the two pages differ by one. A
            // load that read the other page's section would then fail.
            for (const SliderRow& s : kMicSliders) p->host.sliders[s.id] = s.min + 1 + k;
            // The gate end is set after the loop, overriding the value the loop gave it.
            p->host.sliders[IDC_GATE_END] = -10 - k;
            for (int b = 1; b <= 12; ++b) {
                p->model.m_nFreq[b] = 60 * b + k;
                p->model.m_fGain[b] = 0.5f * b - 3.0f;
                p->model.m_fQ[b] = 1.0f + 0.1f * b;
                // The types cycle through 1 to 3, shifted by k, so the two pages' bands differ
                // too.
                p->model.m_nType[b] = 1 + (b + k) % 3;
            }
            ++k;
        }
        mic.logic.SetFbcSelection(mode);
        mic2.logic.SetFbcSelection(mode);
        // The file opens with another section's header. Each load must find its own header instead
        // of reading from the first line.
        const std::string file = "[TOTAL_VOLUME_DATA]\n" + mic.logic.GetPresetEqText() + "\n" +
                                 mic2.logic.GetPresetEqText() + "\n";
        const std::vector<std::string> lines = MicPage::Lines(file);

        MicPage in, in2(PageKind::Mic2);
        ASSERT_EQ(in.logic.LoadPresetEq(lines), PresetStatus::Ok);
        ASSERT_EQ(in2.logic.LoadPresetEq(lines), PresetStatus::Ok);
        const std::array<std::pair<MicPage*, MicPage*>, 2> pairs = {{{&mic, &in}, {&mic2, &in2}}};
        for (auto [out, back] : pairs) {
            for (const SliderRow& s : kMicSliders)
                EXPECT_EQ(back->Pos(s.id), out->Pos(s.id)) << mode << " " << s.id;
            for (int b = 1; b <= 12; ++b) {
                EXPECT_EQ(back->model.m_nFreq[b], out->model.m_nFreq[b]);
                EXPECT_FLOAT_EQ(back->model.m_fGain[b], out->model.m_fGain[b]);
                EXPECT_FLOAT_EQ(back->model.m_fQ[b], out->model.m_fQ[b]);
                EXPECT_EQ(back->model.m_nType[b], out->model.m_nType[b]);
            }
            EXPECT_EQ(back->logic.FbcSelection(), mode) << "mode " << mode;
        }
    }
}

// The 17 EQ lines of a mic section and its parameter lines.
std::vector<std::string> Section(std::string header, std::vector<std::string> params) {
    // Builds a section from its header, 17 identical EQ lines, then the parameter lines in order.
    std::vector<std::string> lines = {std::move(header)};
    for (int i = 0; i < 17; ++i) lines.push_back("1000,240,100,0,");
    for (std::string& l : params) lines.push_back(std::move(l));
    return lines;
}

TEST(MicPreset, FfsLineCases) {
    // These noise, DRC and energy lines match what a freshly reset Mic page writes (see the
    // SectionTexts checks), so only the ffs line varies.
    const std::string noise = "0,100,20,10,40,40,", drc = "1,145,130,0,20,0,", energy = "0,50,";
    struct Case {
        std::string ffs;
        int expect;  // the selection after the load; it starts at 1
    };
    // A mode field from 0 to 3 decides the selection directly. Otherwise the fc field does: mode 7
    // with fc 170 gives 3, as FbcModeOfReport(170) does.
    const Case cases[] = {
        {"1,100,400,0,2,", 2},       // the mode field
        {"0,100,2100,0,0,", 0},
        {"1,100,170,0,7,", 3},       // mode out of range: the field-2 code
        {"1,100,200,0,-1,", 0},
        {"1,100,110,0,-7,", 1},
        {"1,100,110,0,x,", 0},       // no digits read as 0
        {"1,100,140,0,99,", 2},
        {"1,100,800,0,9,", 1},       // neither: unchanged
        {"1,100,140,0", 1},          // too few fields: skipped
    };
    for (const Case& c : cases) {
        for (PageKind kind : {PageKind::Mic, PageKind::Mic2}) {
            MicPage p(kind);
            p.logic.SetFbcSelection(1);
            p.model.m_bFbcInvalid = 0;
            p.host.sent.clear();
            // Both kinds load the same [MIC1_DATA] section and must reach the same selection.
            EXPECT_EQ(p.logic.LoadPresetEq(Section("[MIC1_DATA]", {noise, drc, energy, c.ffs})),
                      PresetStatus::Ok);
            EXPECT_EQ(p.logic.FbcSelection(), c.expect) << c.ffs;
            EXPECT_TRUE(p.host.sent.empty());
            // The load records no message and leaves the invalid flag cleared.
            EXPECT_EQ(p.model.m_bFbcInvalid, 0);
        }
    }
}

TEST(MicPreset, SecondPageWithoutTheFirstSection) {
    MicPage p(PageKind::Mic2);
    p.logic.SetFbcSelection(2);
    const std::vector<std::string> lines =
        Section("[MIC2_DATA]", {"0,1,2,3,60,70,", "1,7,8,100,30,4,", "0,90,"});
    // A Mic2 section needs no ffs line. Three parameter lines are enough, and the selection of 2
    // set beforehand stays.
    EXPECT_EQ(p.logic.CheckPresetSection(lines), PresetStatus::Ok);
    EXPECT_EQ(p.logic.LoadPresetEq(lines), PresetStatus::Ok);
    EXPECT_EQ(p.Pos(IDC_GATE_HOLD), 1);
    EXPECT_EQ(p.Pos(IDC_GATE_START), -60);
    EXPECT_EQ(p.Pos(IDC_GATE_END), -50);
    EXPECT_EQ(p.Pos(IDC_DRC_THRESHOLD), -10);
    EXPECT_EQ(p.Pos(IDC_DRC_RATIO), 3);
    // The energy line's 90 lands on the energy slider unchanged. The other fields are converted to
    // slider positions, as the values above show.
    EXPECT_EQ(p.Pos(IDC_ENERGY), 90);
    EXPECT_EQ(p.logic.FbcSelection(), 2);
    // The first page finds no section of its own.
    MicPage mic;
    EXPECT_EQ(mic.logic.LoadPresetEq(lines), PresetStatus::NoSection);
    // With no [MIC1_DATA] header, the Mic page keeps its reset gate hold of 100.
    EXPECT_EQ(mic.Pos(IDC_GATE_HOLD), 100);
}

TEST(MicPreset, CutShortSections) {
    // The first mic section ends before its ffs line: both pages stop there.
    const std::vector<std::string> cut =
        Section("[MIC1_DATA]", {"0,1,2,3,40,40,", "1,7,8,0,20,0,", "0,90,"});
    for (PageKind kind : {PageKind::Mic, PageKind::Mic2}) {
        MicPage p(kind);
        EXPECT_EQ(p.logic.CheckPresetSection(cut), PresetStatus::CutShort);
        EXPECT_EQ(p.logic.LoadPresetEq(cut), PresetStatus::CutShort);
    }
    MicPage mic;
    mic.logic.LoadPresetEq(cut);
    EXPECT_EQ(mic.Pos(IDC_ENERGY), 90);  // read before the end

    // The second mic section ends before its energy line.
    MicPage two(PageKind::Mic2);
    const std::vector<std::string> cut2 = Section("[MIC2_DATA]", {"0,1,2,3,40,40,"});
    EXPECT_EQ(two.logic.LoadPresetEq(cut2), PresetStatus::CutShort);
    // The noise line before the cut is still applied, so the gate hold reads 1 even though the
    // load reports CutShort.
    EXPECT_EQ(two.Pos(IDC_GATE_HOLD), 1);
}

}  // namespace

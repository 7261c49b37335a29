// The compressor, noise-gate and energy frames every page builds from its
// sliders: byte examples, the switch bytes, fields held to their widths.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/FakeLabelPage.h"
#include "link/DeviceFrame.h"
#include "pages/MicLogic.h"
#include "pages/ProcessingFrames.h"
#include "pages/SliderDispatch.h"
#include "pages/SliderRow.h"
#include "res/ControlIds.h"

namespace {

using Bytes = std::vector<int>;

template <std::size_t N>
Bytes Of(const std::array<BYTE, N>& f) {
    return Bytes(f.begin(), f.end());
}

FakeLabelPage Compressor(int attack, int release, int threshold, int ratio, int knee) {
    FakeLabelPage page;
    page.Slider(IDC_DRC_ATTACK, attack).Slider(IDC_DRC_RELEASE, release).Slider(IDC_DRC_THRESHOLD, threshold).Slider(IDC_DRC_RATIO, ratio)
        .Slider(IDC_DRC_KNEE, knee);
    return page;
}

FakeLabelPage Gate(int hold, int attack, int release, int start, int end) {
    FakeLabelPage page;
    page.Slider(IDC_GATE_HOLD, hold).Slider(IDC_GATE_ATTACK, attack).Slider(IDC_GATE_RELEASE, release).Slider(IDC_GATE_START, start)
        .Slider(IDC_GATE_END, end);
    return page;
}

TEST(EnergyFrame, ByteExamples) {
    FakeLabelPage page;
    std::array<BYTE, LEN_ENERGY> f{};
    page.Slider(IDC_ENERGY, 50);
    EXPECT_EQ(BuildEnergyCmd(page, f.data(), CH_MUSIC), f.data());
    EXPECT_EQ(Of(f), (Bytes{0xA5, 0x09, 0xF1, 0x16, 0x06, 0x00, 0x32, 0x00, 0x48}));
    page.Slider(IDC_ENERGY, 120);
    BuildEnergyCmd(page, f.data(), CH_MIC2);
    EXPECT_EQ(Of(f), (Bytes{0xA5, 0x09, 0xF1, 0x16, 0x01, 0x01, 0x78, 0x00, 0x8A}));
    page.Slider(IDC_ENERGY, 500);
    BuildEnergyCmd(page, f.data(), CH_MAIN_LEFT);
    EXPECT_EQ(Of(f), (Bytes{0xA5, 0x09, 0xF1, 0x16, 0x09, 0x01, 0xF4, 0x01, 0x0F}));
}

TEST(DrcFrame, ByteExamples) {
    std::array<BYTE, LEN_DRC> f{};
    // The music page's defaults: attack 119, release 140, threshold 0, ratio 2.
    BuildDrcCmd(Compressor(119, 140, 0, 2, 0), f.data(), CH_MUSIC);
    EXPECT_EQ(Of(f), (Bytes{0xA5, 0x10, 0xF1, 0x29, 0x06, 0x01, 0x77, 0x00, 0x8C, 0x00, 0x00,
                            0x00, 0x14, 0x00, 0x00, 0x48}));
    // Extremes: threshold -96 dB gives 960, ratio 100 gives 1000; ratio 1 is off.
    BuildDrcCmd(Compressor(3000, 5000, -96, 100, 30), f.data(), CH_BASS);
    EXPECT_EQ(Of(f), (Bytes{0xA5, 0x10, 0xF1, 0x29, 0x0B, 0x01, 0xB8, 0x0B, 0x88, 0x13, 0xC0,
                            0x03, 0xE8, 0x03, 0x1E, CalcCheckSum(f.data())}));
    BuildDrcCmd(Compressor(1, 1, -56, 1, 3), f.data(), CH_MIC1);
    EXPECT_EQ(f[5], 0);                     // ratio 1: off
    EXPECT_EQ(f[10] | f[11] << 8, 560);     // -56 dB
    EXPECT_EQ(f[12] | f[13] << 8, 10);
    EXPECT_EQ(f[15], CalcCheckSum(f.data()));
}

TEST(NoiseGateFrame, SwitchFollowsEitherLevel) {
    struct Case {
        int start, end, on;
    };
    for (const Case c : {Case{-80, -80, 0}, Case{-79, -79, 1}, Case{-80, -20, 1}, Case{0, 0, 1}}) {
        std::array<BYTE, LEN_NOISE_GATE> f{};
        BuildNoiseGateCmd(Gate(100, 11, 20, c.start, c.end), f.data(), CH_MUSIC2);
        EXPECT_EQ(Of(f), (Bytes{0xA5, 0x0F, 0xF1, 0x12, 0x07, c.on, 100, 0, 11, 0, 20, 0, -c.start,
                                -c.end, CalcCheckSum(f.data())}))
            << c.start << " " << c.end;
    }
}

// Dragging the start gate above the end gate drags the end gate along; the
// frame then carries both levels alike.
TEST(NoiseGateFrame, StartDragCarriesBothLevels) {
    FakeLabelPage page = Gate(100, 11, 20, -80, -50);
    page.sliders[IDC_GATE_START] = -20;  // the user moves the start gate
    ASSERT_TRUE(DispatchPageSlider(page, 0, FindSliderRow(kMicSliders, IDC_GATE_START)));
    std::array<BYTE, LEN_NOISE_GATE> f{};
    BuildNoiseGateCmd(page, f.data(), CH_MUSIC);
    EXPECT_EQ(f[12], 20);
    EXPECT_EQ(f[13], 20);
}

// A page without the sliders sends its functions switched off, and values
// past a field's width are held to it instead of wrapping.
TEST(ProcessingFrames, MissingSlidersAndWideValues) {
    FakeLabelPage none;
    std::array<BYTE, LEN_DRC> drc{};
    std::array<BYTE, LEN_NOISE_GATE> gate{};
    std::array<BYTE, LEN_ENERGY> energy{};
    BuildDrcCmd(none, drc.data(), 0);
    BuildNoiseGateCmd(none, gate.data(), 0);
    BuildEnergyCmd(none, energy.data(), 0);
    EXPECT_EQ(drc[5], 0);
    EXPECT_EQ(drc[12], 10);
    EXPECT_EQ(gate[5], 0);
    EXPECT_EQ(gate[12], 80);
    EXPECT_EQ(gate[13], 80);
    EXPECT_EQ(energy[5], 0);
    EXPECT_EQ(energy[6], 50);

    BuildDrcCmd(Compressor(70000, -5, 10, 9000, 300), drc.data(), 0);
    EXPECT_EQ(drc[6] | drc[7] << 8, 0xFFFF);  // attack
    EXPECT_EQ(drc[8] | drc[9] << 8, 0);       // release
    EXPECT_EQ(drc[10] | drc[11] << 8, 0);     // threshold above 0 dB
    EXPECT_EQ(drc[12] | drc[13] << 8, 0xFFFF);  // ratio x 10
    EXPECT_EQ(drc[14], 0xFF);
    BuildNoiseGateCmd(Gate(0, 0, 0, 5, -300), gate.data(), 0);
    EXPECT_EQ(gate[12], 0);
    EXPECT_EQ(gate[13], 0xFF);

    EXPECT_EQ(BuildDrcCmd(none, nullptr, 0), nullptr);
    EXPECT_EQ(BuildNoiseGateCmd(none, nullptr, 0), nullptr);
    EXPECT_EQ(BuildEnergyCmd(none, nullptr, 0), nullptr);
}

}  // namespace

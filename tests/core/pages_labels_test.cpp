// Slider value labels and the page slider dispatch.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "app/Messages.h"
#include "core/FakeLabelPage.h"
#include "pages/PageTexts.h"
#include "pages/SliderDispatch.h"
#include "pages/SliderLabels.h"
#include "res/ControlIds.h"

namespace {

constexpr int kEn = 1;

TEST(LabelValue, FormatsEveryKindWithItsSpecialTexts) {
    struct Case {
        LabelValue kind;
        int p;
        const char* text;
    };
    const Case cases[] = {
        {LabelValue::Ratio, 1, "OFF"},
        {LabelValue::Ratio, 2, "2:1"},
        {LabelValue::Energy, 50, "OFF"},
        {LabelValue::Energy, 51, "51"},
        {LabelValue::GateStartLevel, -85, "Off"},
        {LabelValue::GateStartLevel, -84, "-84db"},
        {LabelValue::DelayTenths, 155, "15.5ms"},
        {LabelValue::DelayTenths, 0, "0.0ms"},
        {LabelValue::DelayTenths, 3, "0.3ms"},
        {LabelValue::DelayTenths, 300, "30.0ms"},
        {LabelValue::Phase, 0, "0"},
        {LabelValue::Phase, 1, "180"},
        {LabelValue::Db, -96, "-96db"},
        {LabelValue::Ms, 3000, "3000ms"},
        {LabelValue::Percent, 100, "100%"},
        {LabelValue::Hz, 20000, "20000Hz"},
        {LabelValue::Plain, 30, "30"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatLabelValue(c.kind, c.p), c.text) << "position " << c.p;

    EXPECT_EQ(FormatHpFreq(20), "OFF");
    EXPECT_EQ(FormatHpFreq(0), "OFF");
    EXPECT_EQ(FormatHpFreq(21), "21Hz");
}

// A decimal comma in the program's locale (C++ and, where installed, C)
// never reaches a label.
struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(LabelValue, DelayKeepsADecimalPointUnderACommaLocale) {
    const std::locale savedCpp =
        std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string savedC = previous ? previous : "C";
    for (const char* name : {"vi_VN.UTF-8", "id_ID.UTF-8", "de_DE.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) break;
    const std::string text = FormatLabelValue(LabelValue::DelayTenths, 155);
    std::setlocale(LC_NUMERIC, savedC.c_str());
    std::locale::global(savedCpp);
    EXPECT_EQ(text, "15.5ms");
}

TEST(Formatter, WritesCaptionInPageLanguageAndValue) {
    FakeLabelPage page;
    page.Slider(IDC_DRC_RATIO, 1)
        .WithLabel(IDC_DRC_RATIO_LABEL)
        .Slider(IDC_OUT_DELAY, 155)
        .WithLabel(IDC_OUT_DELAY_LABEL);
    RunFormatter(page, 2, Formatter::Ratio);
    RunFormatter(page, kEn, Formatter::Delay);
    EXPECT_EQ(page.labels[IDC_DRC_RATIO_LABEL].caption, "อัตราส่วน:");
    EXPECT_EQ(page.labels[IDC_DRC_RATIO_LABEL].value, "OFF");
    EXPECT_EQ(page.labels[IDC_OUT_DELAY_LABEL].caption, "Delay:");
    EXPECT_EQ(page.labels[IDC_OUT_DELAY_LABEL].value, "15.5ms");
}

TEST(Formatter, VolumeRowsUseTheirOwnCaptionRows) {
    struct Row {
        int row, slider, label;
        const char* en;
    };
    const Row rows[] = {
        {0, IDC_OUT_LEFT_VOLUME, IDC_OUT_LEFT_VOLUME_LABEL, "Left Channel Volume:"},
        {1, IDC_OUT_RIGHT_VOLUME, IDC_OUT_RIGHT_VOLUME_LABEL, "Right channel volume:"},
        {2, IDC_BASS_VOLUME, IDC_BASS_VOLUME_LABEL, "Subwoofer volume:"},
        {3, IDC_ROUTE_DIRECT, IDC_ROUTE_DIRECT_LABEL, "Route Direct:"},
        {4, IDC_ROUTE_EFFECT, IDC_ROUTE_EFFECT_LABEL, "Routing Effect Sound:"},
        {5, IDC_ROUTE_EFFECT_RIGHT, IDC_ROUTE_EFFECT_RIGHT_LABEL, "Route Effect Right:"},
        {6, IDC_ROUTE_MUSIC_LEFT, IDC_ROUTE_MUSIC_LEFT_LABEL, "Route Aux Left:"},
        {7, IDC_ROUTE_MUSIC_RIGHT, IDC_ROUTE_MUSIC_RIGHT_LABEL, "Route Aux Right:"},
    };
    for (const Row& r : rows) {
        FakeLabelPage page;
        page.Slider(r.slider, 42).WithLabel(r.label);
        RunVolumeFormatter(page, kEn, r.row);
        EXPECT_EQ(page.labels[r.label].caption, r.en) << "row " << r.row;
        EXPECT_EQ(page.labels[r.label].value, "42%") << "row " << r.row;
    }
    // The slider formatter of the left volume has its own, lower-case row.
    FakeLabelPage page;
    page.Slider(IDC_OUT_LEFT_VOLUME, 5).WithLabel(IDC_OUT_LEFT_VOLUME_LABEL);
    RunFormatter(page, kEn, Formatter::LeftVolume);
    EXPECT_EQ(page.labels[IDC_OUT_LEFT_VOLUME_LABEL].caption, "Left channel volume:");
    // Rows outside 0..7 touch nothing.
    RunVolumeFormatter(page, kEn, 8);
    RunVolumeFormatter(page, kEn, -1);
    EXPECT_EQ(page.labels[IDC_OUT_LEFT_VOLUME_LABEL].value, "5%");
}

TEST(Formatter, MissingControlsLimitWhatIsWritten) {
    // Slider without label: the low-pass slot is still stored and the edit written.
    FakeLabelPage noLabel;
    noLabel.Slider(IDC_LP_FREQ, 8000).Control(IDC_LP_EDIT);
    RunFormatter(noLabel, kEn, Formatter::LpFilter);
    EXPECT_EQ(noLabel.lastFreq, 8000);
    EXPECT_EQ(noLabel.lastType, 5);
    EXPECT_EQ(noLabel.controls[IDC_LP_EDIT], "8000");

    FakeLabelPage hpNoLabel;
    hpNoLabel.Slider(IDC_HP_FREQ, 120).Control(IDC_HP_EDIT);
    RunFormatter(hpNoLabel, kEn, Formatter::HpFilter);
    EXPECT_EQ(hpNoLabel.controls[IDC_HP_EDIT], "120");

    // Label without slider: nothing at all, not even the slot.
    FakeLabelPage noSlider;
    noSlider.WithLabel(IDC_LP_LABEL).Control(IDC_LP_EDIT);
    RunFormatter(noSlider, kEn, Formatter::LpFilter);
    EXPECT_EQ(noSlider.lastFreq, 20000);
    EXPECT_EQ(noSlider.lastType, 0);
    EXPECT_TRUE(noSlider.labels[IDC_LP_LABEL].value.empty());
    EXPECT_TRUE(noSlider.controls[IDC_LP_EDIT].empty());
}

TEST(Formatter, HighPassLabelReadsSlotZeroAndThePageCaption) {
    FakeLabelPage page;
    page.WithLabel(IDC_INPUT_HP_LABEL);
    page.freq0 = 20;
    RunFormatter(page, 3, Formatter::HpFreq);
    EXPECT_EQ(page.labels[IDC_INPUT_HP_LABEL].caption, "HP3");
    EXPECT_EQ(page.labels[IDC_INPUT_HP_LABEL].value, "OFF");
    page.freq0 = 21;
    RunFormatter(page, 3, Formatter::HpFreq);
    EXPECT_EQ(page.labels[IDC_INPUT_HP_LABEL].value, "21Hz");
}

TEST(Formatter, LanguageOutsideTheTableFallsBackToChinese) {
    FakeLabelPage page;
    page.Slider(IDC_ENERGY, 60).WithLabel(IDC_ENERGY_LABEL);
    for (int lang : {-1, 5, 1000}) {
        RunFormatter(page, lang, Formatter::Energy);
        EXPECT_EQ(page.labels[IDC_ENERGY_LABEL].caption, "能量统计:") << lang;
    }
}

TEST(Dispatch, GateSlidersDragEachOtherAlong) {
    FakeLabelPage page;
    page.Slider(IDC_GATE_START, -40)
        .WithLabel(IDC_GATE_START_LABEL)
        .Slider(IDC_GATE_END, -60)
        .WithLabel(IDC_GATE_END_LABEL);
    // The start gate moved above the end gate: the end gate follows.
    EXPECT_TRUE(DispatchPageSlider(page, kEn, IDC_GATE_START));
    EXPECT_EQ(page.sliders[IDC_GATE_END], -40);
    EXPECT_EQ(page.labels[IDC_GATE_END_LABEL].value, "-40db");
    EXPECT_EQ(page.labels[IDC_GATE_START_LABEL].value, "-40db");
    ASSERT_EQ(page.sent.size(), 1u);
    EXPECT_EQ(page.sent[0].msg, WM_NOISE_GATE_CHANGED);

    // The end gate moved below the start gate: the start gate follows.
    page.sliders[IDC_GATE_END] = -70;
    page.sent.clear();
    EXPECT_TRUE(DispatchPageSlider(page, kEn, IDC_GATE_END));
    EXPECT_EQ(page.sliders[IDC_GATE_START], -70);
    EXPECT_EQ(page.labels[IDC_GATE_START_LABEL].value, "-70db");
    EXPECT_EQ(page.labels[IDC_GATE_END_LABEL].value, "-70db");
    ASSERT_EQ(page.sent.size(), 1u);

    // In order: nothing moves.
    page.sliders[IDC_GATE_START] = -75;
    page.log.clear();
    DispatchPageSlider(page, kEn, IDC_GATE_START);
    EXPECT_EQ(page.sliders[IDC_GATE_END], -70);
    EXPECT_EQ(page.log, (std::vector<std::string>{"value 1510=-75db", "send 1135"}));
}

TEST(Dispatch, MessageOrderOfTheRouteSliders) {
    FakeLabelPage page;
    page.Slider(IDC_ROUTE_MUSIC_LEFT, 30)
        .WithLabel(IDC_ROUTE_MUSIC_LEFT_LABEL)
        .Slider(IDC_ROUTE_EFFECT, 70)
        .WithLabel(IDC_ROUTE_EFFECT_LABEL)
        .Slider(IDC_ROUTE_EFFECT_RIGHT, 10)
        .WithLabel(IDC_ROUTE_EFFECT_RIGHT_LABEL)
        .Slider(IDC_ROUTE_DIRECT, 5)
        .WithLabel(IDC_ROUTE_DIRECT_LABEL);

    DispatchPageSlider(page, kEn, IDC_ROUTE_MUSIC_LEFT);
    EXPECT_EQ(page.log, (std::vector<std::string>{"send 1161", "value 1536=30%"}));

    page.log.clear();
    DispatchPageSlider(page, kEn, IDC_ROUTE_DIRECT);
    EXPECT_EQ(page.log, (std::vector<std::string>{"value 1526=5%", "send 1158"}));

    // The effect slider sends left then right, with the hidden right route
    // following it first.
    page.log.clear();
    DispatchPageSlider(page, kEn, IDC_ROUTE_EFFECT);
    EXPECT_EQ(page.log, (std::vector<std::string>{"value 1530=70%", "pos 1532=70", "value 1533=70%",
                                                  "send 1159", "send 1160"}));
}

TEST(Dispatch, InputHighPassStoresSlotZeroAndReportsIt) {
    FakeLabelPage page;
    page.Slider(IDC_INPUT_HP, 120).WithLabel(IDC_INPUT_HP_LABEL);
    DispatchPageSlider(page, kEn, IDC_INPUT_HP);
    EXPECT_EQ(page.freq0, 120);
    EXPECT_EQ(page.type0, 4);
    EXPECT_EQ(page.labels[IDC_INPUT_HP_LABEL].value, "120Hz");
    ASSERT_EQ(page.sent.size(), 1u);
    EXPECT_EQ(page.sent[0].msg, WM_FILTER_SLIDER_CHANGED);
    EXPECT_EQ(page.sent[0].w, 120u);
    EXPECT_EQ(page.sent[0].l, 4);

    page.sliders[IDC_INPUT_HP] = 20;
    DispatchPageSlider(page, kEn, IDC_INPUT_HP);
    EXPECT_EQ(page.type0, 0);
    EXPECT_EQ(page.labels[IDC_INPUT_HP_LABEL].value, "OFF");
    EXPECT_EQ(page.sent.back().l, 0);
}

TEST(Dispatch, SliderMessagesTable) {
    struct Case {
        int slider;
        unsigned msg;
    };
    const Case cases[] = {
        {IDC_DRC_ATTACK, WM_COMPRESSOR_CHANGED},
        {IDC_DRC_THRESHOLD, WM_COMPRESSOR_CHANGED},
        {IDC_DRC_KNEE, WM_COMPRESSOR_CHANGED},
        {IDC_OUT_DELAY, WM_DELAY_CHANGED},
        {IDC_BASS_DELAY, WM_DELAY_CHANGED},
        {IDC_BASS_VOLUME, WM_BASSOUT_VOLUME_CHANGED},
        {IDC_OUT_LEFT_VOLUME, WM_MAINOUT_VOLUME_CHANGED},
        {IDC_OUT_RIGHT_VOLUME, WM_MAINOUT2_VOLUME_CHANGED},
        {IDC_PHASE, WM_PHASE_CHANGED},
        {IDC_ENERGY, WM_ENERGY_CHANGED},
        {IDC_GATE_RELEASE, WM_NOISE_GATE_CHANGED},
        {IDC_ROUTE_EFFECT_RIGHT, WM_ROUTE_EFFECT_RIGHT_CHANGED},
        {IDC_ROUTE_MUSIC_RIGHT, WM_ROUTE_MUSIC_RIGHT_CHANGED},
        {IDC_HP_FREQ, WM_HP_SLIDER_CHANGED},
        {IDC_LP_FREQ, WM_LP_SLIDER_CHANGED},
    };
    for (const Case& c : cases) {
        FakeLabelPage page;
        page.Slider(c.slider, 1);
        EXPECT_TRUE(DispatchPageSlider(page, kEn, c.slider));
        ASSERT_EQ(page.sent.size(), 1u) << c.slider;
        EXPECT_EQ(page.sent[0].msg, c.msg) << c.slider;
        EXPECT_EQ(page.sent[0].w, 0u);
        EXPECT_EQ(page.sent[0].l, 0);
    }
}

TEST(Dispatch, OtherIdsAndMissingControlsDoNothing) {
    FakeLabelPage page;
    page.Slider(IDC_EFFECT_ECHO_HP, 100);
    for (int id : {0, IDC_EFFECT_ECHO_HP, 2401, -5})
        EXPECT_FALSE(DispatchPageSlider(page, kEn, id));
    EXPECT_TRUE(page.sent.empty());
    // A notification for the input high-pass on a page without it.
    EXPECT_FALSE(DispatchPageSlider(page, kEn, IDC_INPUT_HP));
    EXPECT_EQ(page.freq0, 20);
    EXPECT_TRUE(page.sent.empty());
}

TEST(CtlColor, GreyValueLabels) {
    for (int id : {IDC_INPUT_HP_LABEL, IDC_DRC_RATIO_LABEL, IDC_DRC_KNEE_LABEL,
                   IDC_GATE_START_LEVEL_LABEL, IDC_GATE_RELEASE_LEVEL_LABEL, IDC_SPARE_LABEL_1100,
                   IDC_OUT_DELAY_LABEL, IDC_LEFT_DELAY_LABEL, IDC_RIGHT_DELAY_LABEL})
        EXPECT_TRUE(HasGreyBackground(id)) << id;
    for (int id : {IDC_BASS_DELAY_LABEL, IDC_OUT_LEFT_VOLUME_LABEL, IDC_DRC_THRESHOLD, 0})
        EXPECT_FALSE(HasGreyBackground(id)) << id;
}

}  // namespace

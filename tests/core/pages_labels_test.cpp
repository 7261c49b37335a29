// Slider value labels and the page slider dispatch.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "app/Messages.h"
#include "core/FakeLabelPage.h"
#include "pages/PageTexts.h"
#include "pages/SliderDispatch.h"
#include "pages/SliderLabels.h"

namespace {

constexpr int kEn = 1;

TEST(LabelValue, FormatsEveryKindWithItsSpecialTexts) {
    struct Case {
        LabelValue kind;
        int p;
        const char* text;
    };
    const Case cases[] = {
        {LabelValue::Ratio, 1, "OFF"},          {LabelValue::Ratio, 2, "2:1"},
        {LabelValue::Energy, 50, "OFF"},        {LabelValue::Energy, 51, "51"},
        {LabelValue::GateStartLevel, -85, "Off"}, {LabelValue::GateStartLevel, -84, "-84db"},
        {LabelValue::DelayTenths, 155, "15.5ms"}, {LabelValue::DelayTenths, 0, "0.0ms"},
        {LabelValue::DelayTenths, 3, "0.3ms"},  {LabelValue::DelayTenths, 300, "30.0ms"},
        {LabelValue::Phase, 0, "0"},            {LabelValue::Phase, 1, "180"},
        {LabelValue::Db, -96, "-96db"},         {LabelValue::Ms, 3000, "3000ms"},
        {LabelValue::Percent, 100, "100%"},     {LabelValue::Hz, 20000, "20000Hz"},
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
    const std::locale savedCpp = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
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
    page.Slider(1082, 1).WithLabel(1089).Slider(1277, 155).WithLabel(1279);
    RunFormatter(page, 2, Formatter::Ratio);
    RunFormatter(page, kEn, Formatter::Delay);
    EXPECT_EQ(page.labels[1089].caption, "อัตราส่วน:");
    EXPECT_EQ(page.labels[1089].value, "OFF");
    EXPECT_EQ(page.labels[1279].caption, "Delay:");
    EXPECT_EQ(page.labels[1279].value, "15.5ms");
}

TEST(Formatter, VolumeRowsUseTheirOwnCaptionRows) {
    struct Row {
        int row, slider, label;
        const char* en;
    };
    const Row rows[] = {
        {0, 1476, 1477, "Left Channel Volume:"}, {1, 1478, 1479, "Right channel volume:"},
        {2, 1474, 1475, "Subwoofer volume:"},    {3, 1527, 1526, "Route Direct:"},
        {4, 1529, 1530, "Routing Effect Sound:"}, {5, 1532, 1533, "Route Effect Right:"},
        {6, 1535, 1536, "Route Aux Left:"},      {7, 1538, 1539, "Route Aux Right:"},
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
    page.Slider(1476, 5).WithLabel(1477);
    RunFormatter(page, kEn, Formatter::LeftVolume);
    EXPECT_EQ(page.labels[1477].caption, "Left channel volume:");
    // Rows outside 0..7 touch nothing.
    RunVolumeFormatter(page, kEn, 8);
    RunVolumeFormatter(page, kEn, -1);
    EXPECT_EQ(page.labels[1477].value, "5%");
}

TEST(Formatter, MissingControlsLimitWhatIsWritten) {
    // Slider without label: the low-pass slot is still stored and the edit written.
    FakeLabelPage noLabel;
    noLabel.Slider(1610, 8000).Control(1611);
    RunFormatter(noLabel, kEn, Formatter::LpFilter);
    EXPECT_EQ(noLabel.lastFreq, 8000);
    EXPECT_EQ(noLabel.lastType, 5);
    EXPECT_EQ(noLabel.controls[1611], "8000");

    FakeLabelPage hpNoLabel;
    hpNoLabel.Slider(1602, 120).Control(1603);
    RunFormatter(hpNoLabel, kEn, Formatter::HpFilter);
    EXPECT_EQ(hpNoLabel.controls[1603], "120");

    // Label without slider: nothing at all, not even the slot.
    FakeLabelPage noSlider;
    noSlider.WithLabel(1609).Control(1611);
    RunFormatter(noSlider, kEn, Formatter::LpFilter);
    EXPECT_EQ(noSlider.lastFreq, 20000);
    EXPECT_EQ(noSlider.lastType, 0);
    EXPECT_TRUE(noSlider.labels[1609].value.empty());
    EXPECT_TRUE(noSlider.controls[1611].empty());
}

TEST(Formatter, HighPassLabelReadsSlotZeroAndThePageCaption) {
    FakeLabelPage page;
    page.WithLabel(1084);
    page.freq0 = 20;
    RunFormatter(page, 3, Formatter::HpFreq);
    EXPECT_EQ(page.labels[1084].caption, "HP3");
    EXPECT_EQ(page.labels[1084].value, "OFF");
    page.freq0 = 21;
    RunFormatter(page, 3, Formatter::HpFreq);
    EXPECT_EQ(page.labels[1084].value, "21Hz");
}

TEST(Formatter, LanguageOutsideTheTableFallsBackToChinese) {
    FakeLabelPage page;
    page.Slider(1495, 60).WithLabel(1496);
    for (int lang : {-1, 5, 1000}) {
        RunFormatter(page, lang, Formatter::Energy);
        EXPECT_EQ(page.labels[1496].caption, "能量统计:") << lang;
    }
}

TEST(Dispatch, GateSlidersDragEachOtherAlong) {
    FakeLabelPage page;
    page.Slider(1509, -40).WithLabel(1510).Slider(1512, -60).WithLabel(1513);
    // The start gate moved above the end gate: the end gate follows.
    EXPECT_TRUE(DispatchPageSlider(page, kEn, 1509));
    EXPECT_EQ(page.sliders[1512], -40);
    EXPECT_EQ(page.labels[1513].value, "-40db");
    EXPECT_EQ(page.labels[1510].value, "-40db");
    ASSERT_EQ(page.sent.size(), 1u);
    EXPECT_EQ(page.sent[0].msg, WM_NOISE_GATE_CHANGED);

    // The end gate moved below the start gate: the start gate follows.
    page.sliders[1512] = -70;
    page.sent.clear();
    EXPECT_TRUE(DispatchPageSlider(page, kEn, 1512));
    EXPECT_EQ(page.sliders[1509], -70);
    EXPECT_EQ(page.labels[1510].value, "-70db");
    EXPECT_EQ(page.labels[1513].value, "-70db");
    ASSERT_EQ(page.sent.size(), 1u);

    // In order: nothing moves.
    page.sliders[1509] = -75;
    page.log.clear();
    DispatchPageSlider(page, kEn, 1509);
    EXPECT_EQ(page.sliders[1512], -70);
    EXPECT_EQ(page.log, (std::vector<std::string>{"value 1510=-75db", "send 1135"}));
}

TEST(Dispatch, MessageOrderOfTheRouteSliders) {
    FakeLabelPage page;
    page.Slider(1535, 30).WithLabel(1536).Slider(1529, 70).WithLabel(1530)
        .Slider(1532, 10).WithLabel(1533).Slider(1527, 5).WithLabel(1526);

    DispatchPageSlider(page, kEn, 1535);
    EXPECT_EQ(page.log, (std::vector<std::string>{"send 1161", "value 1536=30%"}));

    page.log.clear();
    DispatchPageSlider(page, kEn, 1527);
    EXPECT_EQ(page.log, (std::vector<std::string>{"value 1526=5%", "send 1158"}));

    // The effect slider sends left then right, with the hidden right route
    // following it first.
    page.log.clear();
    DispatchPageSlider(page, kEn, 1529);
    EXPECT_EQ(page.log, (std::vector<std::string>{"value 1530=70%", "pos 1532=70",
                                                  "value 1533=70%", "send 1159", "send 1160"}));
}

TEST(Dispatch, InputHighPassStoresSlotZeroAndReportsIt) {
    FakeLabelPage page;
    page.Slider(1078, 120).WithLabel(1084);
    DispatchPageSlider(page, kEn, 1078);
    EXPECT_EQ(page.freq0, 120);
    EXPECT_EQ(page.type0, 4);
    EXPECT_EQ(page.labels[1084].value, "120Hz");
    ASSERT_EQ(page.sent.size(), 1u);
    EXPECT_EQ(page.sent[0].msg, WM_FILTER_SLIDER_CHANGED);
    EXPECT_EQ(page.sent[0].w, 120u);
    EXPECT_EQ(page.sent[0].l, 4);

    page.sliders[1078] = 20;
    DispatchPageSlider(page, kEn, 1078);
    EXPECT_EQ(page.type0, 0);
    EXPECT_EQ(page.labels[1084].value, "OFF");
    EXPECT_EQ(page.sent.back().l, 0);
}

TEST(Dispatch, SliderMessagesTable) {
    struct Case {
        int slider;
        unsigned msg;
    };
    const Case cases[] = {
        {1080, WM_COMPRESSOR_CHANGED}, {1083, WM_COMPRESSOR_CHANGED}, {1499, WM_COMPRESSOR_CHANGED},
        {1277, WM_DELAY_CHANGED},      {1278, WM_DELAY_CHANGED},      {1474, WM_BASSOUT_VOLUME_CHANGED},
        {1476, WM_MAINOUT_VOLUME_CHANGED}, {1478, WM_MAINOUT2_VOLUME_CHANGED},
        {1493, WM_PHASE_CHANGED},      {1495, WM_ENERGY_CHANGED},     {1506, WM_NOISE_GATE_CHANGED},
        {1532, WM_ROUTE_EFFECT_RIGHT_CHANGED}, {1538, WM_ROUTE_MUSIC_RIGHT_CHANGED},
        {1602, WM_HP_SLIDER_CHANGED},  {1610, WM_LP_SLIDER_CHANGED},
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
    page.Slider(1421, 100);
    for (int id : {0, 1421, 2401, -5}) EXPECT_FALSE(DispatchPageSlider(page, kEn, id));
    EXPECT_TRUE(page.sent.empty());
    // A notification for the input high-pass on a page without it.
    EXPECT_FALSE(DispatchPageSlider(page, kEn, 1078));
    EXPECT_EQ(page.freq0, 20);
    EXPECT_TRUE(page.sent.empty());
}

TEST(CtlColor, GreyValueLabels) {
    for (int id : {1084, 1089, 1498, 1095, 1096, 1100, 1279, 1275, 1276})
        EXPECT_TRUE(HasGreyBackground(id)) << id;
    for (int id : {1280, 1477, 1083, 0}) EXPECT_FALSE(HasGreyBackground(id)) << id;
}

}  // namespace

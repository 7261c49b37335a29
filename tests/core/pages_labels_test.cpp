// Slider value labels and the page slider dispatch.
#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <map>
#include <span>
#include <string>
#include <vector>
#include <locale>

#include "controls/Messages.h"
#include "core/CommaLocale.h"
#include "core/FakeLabelPage.h"
#include "core/InputPageFixture.h"
#include "core/OutFixture.h"
#include "pages/MicLogic.h"
#include "pages/MusicLogic.h"
#include "pages/PageKind.h"
#include "pages/PageTexts.h"
#include "pages/SliderDispatch.h"
#include "pages/SliderLabels.h"
#include "pages/SliderRow.h"

namespace {

// Language index 1, the one whose captions are the English texts ("Delay:", "Limit:").
constexpr int kEn = 1;

// A row of slider `id` as a page declares it (the music page's, else the
// main left page's, else the bass page's), or nullptr.
const SliderRow* Row(int id) {
    // The input high-pass row is checked first, then the music, main-left and bass tables, so the
    // first table holding an id decides its row. Returns nullptr when no table has the id.
    if (id == kInputHighPassSlider.id) return &kInputHighPassSlider;
    if (const SliderRow* r = FindSliderRow(kMusicSliders, id)) return r;
    if (const SliderRow* r = FindOutSlider(OutPage::MainL, id)) return r;
    return FindOutSlider(OutPage::Bass, id);
}

TEST(LabelValue, FormatsEveryKindWithItsSpecialTexts) {
    struct Case {
        LabelValue kind;
        int p;
        const char* text;
    };
    // Special positions: Ratio 1 and Energy 50 read "OFF", and gate level -85 reads "Off".
    // DelayTenths divides by ten and keeps one decimal (155 gives "15.5ms"), and Phase 1 gives
    // "180".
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

    // A high-pass frequency of 20 or below, 0 included, reads "OFF"; 21 is the first value shown
    // in Hz.
    EXPECT_EQ(FormatHpFreq(20), "OFF");
    EXPECT_EQ(FormatHpFreq(0), "OFF");
    EXPECT_EQ(FormatHpFreq(21), "21Hz");
}

// A decimal comma in the program's locale (C++ and C) never reaches a label.
struct CommaPoint : std::numpunct<char> {
    // Makes the C++ decimal point a comma, alongside the C locale change from UseCommaLocale.
    char do_decimal_point() const override { return ','; }
};

TEST(LabelValue, DelayKeepsADecimalPointUnderACommaLocale) {
    if (!UseCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma available";
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    // The locale takes ownership of the new facet. std::locale::global returns the previous global
    // locale, which is kept so that it can be restored.
    const std::locale savedCpp = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    // The text is formatted while both comma locales are active. Both are restored before the
    // check, so a failing check still leaves the program's locale as it was.
    const std::string text = FormatLabelValue(LabelValue::DelayTenths, 155);
    std::locale::global(savedCpp);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(text, "15.5ms");
}

// Each caption in zh, en, th, vi and id, as the page's users read it.
using Captions = std::array<const char*, 5>;
// Entries are indexed by language 0..4, which is how the tests below pick a caption for each
// language.
constexpr Captions kLimit = {"压限启动电平：", "Limit:", "จำกัด:", "Giới hạn:", "Terbatas"};
constexpr Captions kAttack = {"压限启动时间：", "Attack Time:", "เวลาโจมตี:", "Thời gian tấn công:", "Waktu Serangan"};
constexpr Captions kRelease = {"压限释放时间：", "Release Time:", "เวลาโพสต์:", "Thời gian phát hành:",
                               "Waktu Lepaskan:"};
constexpr Captions kRatio = {"压限比例：", "Ratio:", "อัตราส่วน:", "Tỉ lệ:", "Rasio"};
constexpr Captions kKnee = {"压限软拐点：", "Soft Knee:", "เข่าอ่อน:", "Đầu gối mềm:", "Lutut Lembut"};
constexpr Captions kGateStartLevel = {"门限启动电平：", "NoiscGate Start Level:", "เกณฑ์การเริ่มต้นระดับ:",
                                      "Ngưỡng bắt đầu cấp:", "Tingkat awal ambang batas:"};
constexpr Captions kDelay = {"延时:", "Delay:", "หน่วงเวลา:", "Độ trễ:", "Memperlambat:"};
constexpr Captions kLeftVolume = {"左声道音量:", "Left channel volume:", "ปริมาณช่องซ้าย:", "Âm lượng kênh trái:",
                                  "Volum saluran kiri:"};
constexpr Captions kRightVolume = {"右声道音量:", "Right channel volume:", "ระดับเสียงของช่องขวา:",
                                   "Âm lượng kênh phải:", "Volum kanan saluran:"};
constexpr Captions kLeftDelay = {"左声道延时：", "Left channel delay:", "หน่วงเวลา ช่องซ้าย:", "Độ trễ kênh trái:",
                                 "Saluran Memperlambat Kiri:"};
constexpr Captions kRightDelay = {"右声道延时：", "Right channel delay:", "หน่วงเวลา ช่องขวา:", "Độ trễ kênh phải:",
                                  "Saluran Memperlambat Kanan:"};
constexpr Captions kLowPass = {"低通：", "LP:", "ตัดเสียสูง:", "Cắt tần số cao:", "Tingkat Rendah:"};
constexpr Captions kHighPass = {"高通：", "HP:", "ตัดเสียงต่ำ:", "Cắt tần số thấp:", "Tingkat Tinggi:"};
constexpr Captions kPhase = {"相位:", "Phase:", "ระยะ:", "Giai đoạn:", "fase:"};
constexpr Captions kEnergy = {"能量统计:", "Energy:", "พลังงาน:", "Năng lượng:", "energi:"};
constexpr Captions kGateHold = {"噪声门保持时间:", "Hold Time:", "ถือเวลา:", "Giữ thời gian:", "Saktu Tunggu:"};
constexpr Captions kGateAttack = {"噪声门淡入时间:", "Attack Time:", "เวลาโจมตี:", "Thời gian tấn công:",
                                  "Waktu Serangan:"};
constexpr Captions kGateRelease = {"噪声门淡出时间:", "Release Time:", "เวลาโพสต์:", "Thời gian phát hành:",
                                   "Waktu Lepaskan:"};
constexpr Captions kStartGate = {"噪声门进入电平:", "Start Gate:", "ประตูเริ่มต้น:", "Cửa khởi động:", "Mulai Gerbang:"};
constexpr Captions kEndGate = {"噪声门退出电平:", "End Gate:", "ประตูท้าย:", "Cổng cuối:", "Gerbang Akhir:"};

// Every formatter reads its own slider and writes its own label: a page
// holding only that pair gets the caption in each language and the value.
TEST(Formatter, EachReadsItsSliderAndWritesItsLabel) {
    // One formatter, the slider and label ids it uses, a position, its caption row and the
    // expected value text.
    struct Case {
        Formatter f;
        int slider, label;
        int pos;
        const Captions& caption;
        const char* value;
    };
    // The three low-pass formatters share slider 1610 and label 1609, and BassDelay uses the same
    // captions as Delay: its position 12 reads "1.2ms".
    const Case cases[] = {
        {Formatter::LimitLevel, 1083, 1086, -10, kLimit, "-10db"},
        {Formatter::AttackTime, 1080, 1087, 20, kAttack, "20ms"},
        {Formatter::ReleaseTime, 1081, 1088, 300, kRelease, "300ms"},
        {Formatter::Ratio, 1082, 1089, 4, kRatio, "4:1"},
        {Formatter::SoftKnee, 1499, 1498, 3, kKnee, "3"},
        {Formatter::GateStartLevel, 1090, 1095, -60, kGateStartLevel, "-60db"},
        {Formatter::Delay, 1277, 1279, 155, kDelay, "15.5ms"},
        {Formatter::BassDelay, 1278, 1280, 12, kDelay, "1.2ms"},
        {Formatter::LeftVolume, 1476, 1477, 80, kLeftVolume, "80%"},
        {Formatter::RightVolume, 1478, 1479, 81, kRightVolume, "81%"},
        {Formatter::LeftDelay, 1273, 1275, 7, kLeftDelay, "7ms"},
        {Formatter::RightDelay, 1274, 1276, 8, kRightDelay, "8ms"},
        {Formatter::LpFreq, 1610, 1609, 9000, kLowPass, "9000Hz"},
        {Formatter::LpFreqCaptions, 1610, 1609, 9001, kLowPass, "9001Hz"},
        {Formatter::HpFilter, 1602, 1601, 90, kHighPass, "90Hz"},
        {Formatter::LpFilter, 1610, 1609, 9002, kLowPass, "9002Hz"},
        {Formatter::Phase, 1493, 1494, 1, kPhase, "180"},
        {Formatter::Energy, 1495, 1496, 60, kEnergy, "60"},
        {Formatter::GateHold, 1501, 1500, 40, kGateHold, "40ms"},
        {Formatter::GateAttack, 1503, 1504, 41, kGateAttack, "41ms"},
        {Formatter::GateRelease, 1506, 1507, 42, kGateRelease, "42ms"},
        {Formatter::StartGate, 1509, 1510, -50, kStartGate, "-50db"},
        {Formatter::EndGate, 1512, 1513, -40, kEndGate, "-40db"},
    };
    for (const Case& c : cases) {
        for (int lang = 0; lang < 5; ++lang) {
            // A fresh page for each language holds only this slider and label, so any write to
            // another label would show up as an extra entry.
            FakeLabelPage page;
            page.Slider(c.slider, c.pos).WithLabel(c.label);
            RunFormatter(page, lang, c.f);
            // Exactly one label written: a formatter that also touched another label would fail
            // here.
            ASSERT_EQ(page.labels.size(), 1u) << c.label;
            EXPECT_EQ(page.labels[c.label].caption, c.caption[static_cast<std::size_t>(lang)])
                << c.label << " in " << lang;
            EXPECT_EQ(page.labels[c.label].value, c.value) << c.label;
        }
    }
}

TEST(Formatter, WritesCaptionInPageLanguageAndValue) {
    FakeLabelPage page;
    // One page serves two formatters in different languages, and each writes captions in the
    // language it was given.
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
        Captions caption;
    };
    // Each volume row has its own caption row; row 0's English text is capitalised, unlike the
    // LeftVolume formatter's.
    const Row rows[] = {
        {0, 1476, 1477, {"左声道音量:", "Left Channel Volume:", "ปริมาณช่องซ้าย:", "Âm lượng kênh trái:",
                         "Volum saluran kiri:"}},
        {1, 1478, 1479, kRightVolume},
        {2, 1474, 1475, {"超低音音量:", "Subwoofer volume:", "ระดับเสียงอัลตร้าเบส:", "Âm lượng siêu trầm:",
                         "Volum Subwoofer:"}},
        {3, 1527, 1526, {"路由直达音:", "Route Direct:", "เส้นทางตรง:", "Định tuyến trực tiếp:", "Route Direct:"}},
        {4, 1529, 1530, {"路由效果音:", "Routing Effect Sound:", "เสียงเอฟเฟกต์เส้นทาง:",
                         "Âm thanh hiệu ứng định tuyến:", "Suara efek routing:"}},
        {5, 1532, 1533, {"路由效果音右:", "Route Effect Right:", "สิทธิผลของเส้นทาง:",
                         "Quyền hiệu ứng tuyến đường:", "Efek Jalan Kanan:"}},
        {6, 1535, 1536, {"路由音乐音左:", "Route Aux Left:", "ทางซ้าย:", "Đường bên trái:", "Jalan di sebelah kiri:"}},
        {7, 1538, 1539, {"路由音乐音右:", "Route Aux Right:", "ทางขวา:", "Đường bên phải:",
                         "Jalan di sebelah kanan:"}},
    };
    for (const Row& r : rows) {
        for (int lang = 0; lang < 5; ++lang) {
            FakeLabelPage page;
            page.Slider(r.slider, 42).WithLabel(r.label);
            // The value comes from the slider position, 42, with "%".
            RunVolumeFormatter(page, lang, r.row);
            EXPECT_EQ(page.labels[r.label].caption, r.caption[static_cast<std::size_t>(lang)])
                << "row " << r.row << " in " << lang;
            EXPECT_EQ(page.labels[r.label].value, "42%") << "row " << r.row;
        }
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
    // The slider and its edit control 1611 are present, but not its label.
    noLabel.Slider(1610, 8000).Control(1611);
    RunFormatter(noLabel, kEn, Formatter::LpFilter);
    // The fake records the stored slot: the frequency from the slider, and type 5 for this
    // low-pass.
    EXPECT_EQ(noLabel.lastFreq, 8000);
    EXPECT_EQ(noLabel.lastType, 5);
    // The edit gets the bare number, without the "Hz" the label would show.
    EXPECT_EQ(noLabel.controls[1611], "8000");

    // The low-pass captions go with the label: without it the statics keep
    // their text, while the slot is still stored.
    FakeLabelPage captionsNoLabel;
    captionsNoLabel.Slider(1610, 7000).Control(1612).Control(1614);
    RunFormatter(captionsNoLabel, kEn, Formatter::LpFreqCaptions);
    EXPECT_EQ(captionsNoLabel.lastFreq, 7000);
    EXPECT_TRUE(captionsNoLabel.controls[1612].empty());
    EXPECT_TRUE(captionsNoLabel.controls[1614].empty());
    // Once label 1609 is added, the same call also sets both caption statics.
    captionsNoLabel.WithLabel(1609);
    RunFormatter(captionsNoLabel, kEn, Formatter::LpFreqCaptions);
    EXPECT_EQ(captionsNoLabel.controls[1612], "type:");
    EXPECT_EQ(captionsNoLabel.controls[1614], "slope:");

    FakeLabelPage hpNoLabel;
    hpNoLabel.Slider(1602, 120).Control(1603);
    // The high-pass edit is written without a label too, as the low-pass edit was.
    RunFormatter(hpNoLabel, kEn, Formatter::HpFilter);
    EXPECT_EQ(hpNoLabel.controls[1603], "120");

    // Label without slider: nothing at all, not even the slot.
    FakeLabelPage noSlider;
    noSlider.WithLabel(1609).Control(1611);
    RunFormatter(noSlider, kEn, Formatter::LpFilter);
    // Both values are still the ones the fresh page started with, so the missing slider stopped
    // the formatter before it stored anything.
    EXPECT_EQ(noSlider.lastFreq, 20000);
    EXPECT_EQ(noSlider.lastType, 0);
    EXPECT_TRUE(noSlider.labels[1609].value.empty());
    EXPECT_TRUE(noSlider.controls[1611].empty());
}

TEST(Formatter, HighPassLabelReadsSlotZeroAndThePageCaption) {
    FakeLabelPage page;
    page.WithLabel(1084);
    // This label reads the page's slot-0 frequency rather than a slider, and its caption comes
    // from the page ("HP3" for language 3).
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
    // -1, 5 and 1000 all fall outside 0..4, and each one gets the language-0 caption.
    for (int lang : {-1, 5, 1000}) {
        RunFormatter(page, lang, Formatter::Energy);
        EXPECT_EQ(page.labels[1496].caption, "能量统计:") << lang;
    }
}

TEST(Dispatch, GateSlidersDragEachOtherAlong) {
    FakeLabelPage page;
    page.Slider(1509, -40).WithLabel(1510).Slider(1512, -60).WithLabel(1513);
    // The start gate moved above the end gate: the end gate follows.
    EXPECT_TRUE(DispatchPageSlider(page, kEn, Row(1509)));
    EXPECT_EQ(page.sliders[1512], -40);
    EXPECT_EQ(page.labels[1513].value, "-40db");
    EXPECT_EQ(page.labels[1510].value, "-40db");
    ASSERT_EQ(page.sent.size(), 1u);
    EXPECT_EQ(page.sent[0].msg, WM_NOISE_GATE_CHANGED);

    // The end gate moved below the start gate: the start gate follows.
    page.sliders[1512] = -70;
    page.sent.clear();
    // End -70 now lies below start -40, so the start slider is pulled down to -70.
    EXPECT_TRUE(DispatchPageSlider(page, kEn, Row(1512)));
    EXPECT_EQ(page.sliders[1509], -70);
    EXPECT_EQ(page.labels[1510].value, "-70db");
    EXPECT_EQ(page.labels[1513].value, "-70db");
    ASSERT_EQ(page.sent.size(), 1u);

    // In order: nothing moves.
    page.sliders[1509] = -75;
    page.log.clear();
    DispatchPageSlider(page, kEn, Row(1509));
    EXPECT_EQ(page.sliders[1512], -70);
    // The log gives message numbers in decimal: 1135 is 0x46F, the gate message in the table
    // further down.
    EXPECT_EQ(page.log, (std::vector<std::string>{"value 1510=-75db", "send 1135"}));
}

TEST(Dispatch, MessageOrderOfTheRouteSliders) {
    FakeLabelPage page;
    page.Slider(1535, 30).WithLabel(1536).Slider(1529, 70).WithLabel(1530)
        .Slider(1532, 10).WithLabel(1533).Slider(1527, 5).WithLabel(1526);

    DispatchPageSlider(page, kEn, Row(1535));
    // The left music route sends its message (1161, which is 0x489) before refreshing its label.
    EXPECT_EQ(page.log, (std::vector<std::string>{"send 1161", "value 1536=30%"}));

    page.log.clear();
    DispatchPageSlider(page, kEn, Row(1527));
    // The direct route does it the other way round: label first, then 1158 (0x486).
    EXPECT_EQ(page.log, (std::vector<std::string>{"value 1526=5%", "send 1158"}));

    // The effect slider sends left then right, with the hidden right route
    // following it first.
    page.log.clear();
    DispatchPageSlider(page, kEn, Row(1529));
    // The effect route copies its position to the hidden right route (1532) and refreshes that
    // label as well, then sends 1159 (0x487) and 1160 (0x488).
    EXPECT_EQ(page.log, (std::vector<std::string>{"value 1530=70%", "pos 1532=70",
                                                  "value 1533=70%", "send 1159", "send 1160"}));
}

TEST(Dispatch, InputHighPassStoresSlotZeroAndReportsIt) {
    FakeLabelPage page;
    page.Slider(1078, 120).WithLabel(1084);
    // The input high-pass stores its position as slot 0's frequency, with type 4. The message
    // carries the frequency in w and the type in l.
    DispatchPageSlider(page, kEn, Row(1078));
    EXPECT_EQ(page.freq0, 120);
    EXPECT_EQ(page.type0, 4);
    EXPECT_EQ(page.labels[1084].value, "120Hz");
    ASSERT_EQ(page.sent.size(), 1u);
    EXPECT_EQ(page.sent[0].msg, WM_FILTER_SLIDER_CHANGED);
    EXPECT_EQ(page.sent[0].w, 120u);
    EXPECT_EQ(page.sent[0].l, 4);

    // Position 20 means off: type 0, label "OFF", and l = 0 in the message.
    page.sliders[1078] = 20;
    DispatchPageSlider(page, kEn, Row(1078));
    EXPECT_EQ(page.type0, 0);
    EXPECT_EQ(page.labels[1084].value, "OFF");
    EXPECT_EQ(page.sent.back().l, 0);
}

// Every slider row of every page, found as the page finds it when its
// slider moves: the label it refreshes and the messages it sends, numbers
// written out. A row with a wrong message, or a page row without a case
// here, fails.
TEST(Dispatch, EveryPageSliderSendsItsMessages) {
    struct Case {
        int label;
        std::vector<unsigned> msgs;
        // w and l default to 0. Only the input high-pass case sends nonzero values: position 30 as
        // w and type 4 as l.
        std::uintptr_t w = 0;
        std::intptr_t l = 0;
    };
    // Keyed by slider id, each case gives the label refreshed and the messages sent, in order.
    const std::map<int, Case> cases = {
        {1078, {1084, {0x47A}, 30, 4}},
        {1080, {1087, {0x46D}}}, {1081, {1088, {0x46D}}}, {1082, {1089, {0x46D}}},
        {1083, {1086, {0x46D}}}, {1499, {1498, {0x46D}}},
        {1277, {1279, {0x46C}}}, {1278, {1280, {0x46C}}},
        {1474, {1475, {0x481}}}, {1476, {1477, {0x47F}}}, {1478, {1479, {0x480}}},
        {1493, {1494, {0x484}}}, {1495, {1496, {0x485}}},
        {1501, {1500, {0x46F}}}, {1503, {1504, {0x46F}}}, {1506, {1507, {0x46F}}},
        {1509, {1510, {0x46F}}}, {1512, {1513, {0x46F}}},
        {1527, {1526, {0x486}}}, {1529, {1530, {0x487, 0x488}}}, {1532, {1533, {0x488}}},
        {1535, {1536, {0x489}}}, {1538, {1539, {0x48A}}},
        {1602, {1601, {0x490}}}, {1610, {1609, {0x491}}},
    };
    // Every page kind whose slider rows are covered: the music page, both mic pages, and the three
    // output pages.
    InputPage<MusicLogic> music{PageKindInfo(PageKind::Music).bands};
    InputPage<MicLogic> mic1{PageKindInfo(PageKind::Mic).bands, PageKind::Mic};
    InputPage<MicLogic> mic2{PageKindInfo(PageKind::Mic).bands, PageKind::Mic2};
    OutFixture mainL{OutPage::MainL}, mainR{OutPage::MainR}, bass{OutPage::Bass};
    struct PageCase {
        const char* name;
        const PageLogic& logic;
        std::span<const SliderRow> table;
        bool inputHighPass;  // the input pages' hidden high-pass slider too
    };
    const PageCase pages[] = {
        {"music", music.logic, kMusicSliders, true},
        {"mic", mic1.logic, kMicSliders, true},
        {"mic2", mic2.logic, kMicSliders, true},
        {"main left", *mainL.out, OutSliders(OutPage::MainL), false},
        {"main right", *mainR.out, OutSliders(OutPage::MainR), false},
        {"bass", *bass.out, OutSliders(OutPage::Bass), false},
    };
    for (const PageCase& pc : pages) {
        std::vector<int> ids;
        for (const SliderRow& r : pc.table) ids.push_back(r.id);
        // Input pages also answer the hidden high-pass slider, which is not in their table.
        if (pc.inputHighPass) ids.push_back(IDC_INPUT_HP);
        for (int id : ids) {
            SCOPED_TRACE(std::string(pc.name) + " slider " + std::to_string(id));
            const auto c = cases.find(id);
            // A slider id with no case in the map fails, so any row added to a page needs a case
            // here.
            ASSERT_NE(c, cases.end());
            // The row is found through the page logic's own lookup, as it would be when the slider
            // moves.
            const SliderRow* row = pc.logic.FindSlider(id);
            ASSERT_NE(row, nullptr);
            FakeLabelPage page;
            // Every slider starts at position 30, which is also the w expected for the input
            // high-pass.
            page.Slider(id, 30).WithLabel(c->second.label);
            EXPECT_TRUE(DispatchPageSlider(page, kEn, row));
            EXPECT_FALSE(page.labels[c->second.label].value.empty());
            // The count must match exactly, so an extra or a missing message fails.
            ASSERT_EQ(page.sent.size(), c->second.msgs.size());
            for (std::size_t i = 0; i < c->second.msgs.size(); ++i) {
                EXPECT_EQ(page.sent[i].msg, c->second.msgs[i]);
                EXPECT_EQ(page.sent[i].w, c->second.w);
                EXPECT_EQ(page.sent[i].l, c->second.l);
            }
        }
    }
}

TEST(Dispatch, OtherIdsAndMissingControlsDoNothing) {
    FakeLabelPage page;
    page.Slider(1421, 100);
    // Row gives nullptr for ids in no table, such as 1421, even though the page has that slider.
    // Dispatch then reports false and sends nothing.
    for (int id : {0, 1421, 2401, -5}) EXPECT_FALSE(DispatchPageSlider(page, kEn, Row(id)));
    EXPECT_TRUE(page.sent.empty());
    // A notification for the input high-pass on a page without it.
    EXPECT_FALSE(DispatchPageSlider(page, kEn, Row(1078)));
    EXPECT_EQ(page.freq0, 20);
    EXPECT_TRUE(page.sent.empty());
}

TEST(CtlColor, GreyValueLabels) {
    const int grey[] = {1084, 1085, 1086, 1087, 1088, 1089, 1498, 1095,
                        1096, 1092, 1093, 1094, 1100, 1279, 1275, 1276};
    for (int id : grey) EXPECT_TRUE(HasGreyBackground(id)) << id;
    // Neighbouring ids, including slider ids and other labels, must not get the grey background.
    for (int id : {1083, 1090, 1091, 1097, 1099, 1101, 1274, 1277, 1278, 1280, 1477, 1497, 0})
        EXPECT_FALSE(HasGreyBackground(id)) << id;
    EXPECT_EQ(kValueLabelBackground, 0xDCDCDCu);
}

}  // namespace

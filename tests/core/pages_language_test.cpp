// Page language labels.
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <map>
#include <string>

#include "core/FakeLabelPage.h"
#include "pages/PageLanguage.h"
#include "pages/PageTexts.h"
#include "res/ControlIds.h"

namespace {

// A MainL-shaped page: channel captions, mute button, filter captions and
// combos, and the sliders with value labels of an output page.
FakeLabelPage MainLeftPage() {
    // Each Control call registers an id whose text the language switch writes. A control not
    // registered here is one the tests never check.
    FakeLabelPage page;
    page.Control(IDC_OUT_LEFT_MUTE).Control(IDC_OUT_LEFT_CAPTION).Control(IDC_OUT_RIGHT_CAPTION);
    page.Control(IDC_HP_FAMILY_CAPTION)
        .Control(IDC_HP_SLOPE_CAPTION)
        .Control(IDC_LP_FAMILY_CAPTION)
        .Control(IDC_LP_SLOPE_CAPTION);
    page.Control(IDC_HP_EDIT).Control(IDC_LP_EDIT);
    // Both family combos start with mixed-case items and different selections, 2 and 1. A test can
    // then see that a switch replaces every item while each combo keeps its own index.
    page.WithCombo(IDC_HP_FAMILY, {"BeSSeL", "butterworth", "Linkwitz-Riley"}, 2);
    page.WithCombo(IDC_LP_FAMILY, {"BeSSeL", "butterworth", "Linkwitz-Riley"}, 1);
    // Each pair links a slider to the label that shows its value. The 16 pairs here match the 16
    // rows the first test expects in page.labels after a switch.
    const std::pair<int, int> sliderLabels[] = {
        {IDC_OUT_DELAY, IDC_OUT_DELAY_LABEL},
        {IDC_DRC_THRESHOLD, IDC_DRC_THRESHOLD_LABEL},
        {IDC_DRC_ATTACK, IDC_DRC_ATTACK_LABEL},
        {IDC_DRC_RELEASE, IDC_DRC_RELEASE_LABEL},
        {IDC_DRC_RATIO, IDC_DRC_RATIO_LABEL},
        {IDC_DRC_KNEE, IDC_DRC_KNEE_LABEL},
        {IDC_OUT_LEFT_VOLUME, IDC_OUT_LEFT_VOLUME_LABEL},
        {IDC_PHASE, IDC_PHASE_LABEL},
        {IDC_ENERGY, IDC_ENERGY_LABEL},
        {IDC_HP_FREQ, IDC_HP_LABEL},
        {IDC_LP_FREQ, IDC_LP_LABEL},
        {IDC_ROUTE_DIRECT, IDC_ROUTE_DIRECT_LABEL},
        {IDC_ROUTE_EFFECT, IDC_ROUTE_EFFECT_LABEL},
        {IDC_ROUTE_EFFECT_RIGHT, IDC_ROUTE_EFFECT_RIGHT_LABEL},
        {IDC_ROUTE_MUSIC_LEFT, IDC_ROUTE_MUSIC_LEFT_LABEL},
        {IDC_ROUTE_MUSIC_RIGHT, IDC_ROUTE_MUSIC_RIGHT_LABEL}};
    // Every slider starts at position 10, so each value label has a defined position to format.
    for (auto [slider, label] : sliderLabels) page.Slider(slider, 10).WithLabel(label);
    return page;
}

// What the main window does for the MainL tab.
void SwitchMainLeft(FakeLabelPage& page, int lang) {
    // The low-pass refresh runs after ApplyPageLanguage. Whatever it writes to the low-pass labels
    // is therefore what the tests read last.
    ApplyPageLanguage(page, lang);
    RefreshLowPassLabels(page, lang, LpRefresh::Labels);
}

TEST(Language, EveryLabelOfThePageTakesTheNewLanguage) {
    // Each label's caption row, written out here once more, in Thai,
    // Vietnamese and Indonesian (the languages whose rows look alike to a
    // reader who knows neither).
    struct Row {
        int label;
        std::array<const char*, 3> th_vi_id;
    };
    // Rows are keyed by the label's numeric id, in the form page.labels stores it. Each row's
    // three strings are in the column order Thai, Vietnamese, Indonesian.
    const Row rows[] = {
        {1279, {"หน่วงเวลา:", "Độ trễ:", "Memperlambat:"}},
        {1086, {"จำกัด:", "Giới hạn:", "Terbatas"}},
        {1087, {"เวลาโจมตี:", "Thời gian tấn công:", "Waktu Serangan"}},
        {1088, {"เวลาโพสต์:", "Thời gian phát hành:", "Waktu Lepaskan:"}},
        {1089, {"อัตราส่วน:", "Tỉ lệ:", "Rasio"}},
        {1498, {"เข่าอ่อน:", "Đầu gối mềm:", "Lutut Lembut"}},
        {1477, {"ปริมาณช่องซ้าย:", "Âm lượng kênh trái:", "Volum saluran kiri:"}},
        {1494, {"ระยะ:", "Giai đoạn:", "fase:"}},
        {1496, {"พลังงาน:", "Năng lượng:", "energi:"}},
        {1601, {"ตัดเสียงต่ำ:", "Cắt tần số thấp:", "Tingkat Tinggi:"}},
        {1609, {"ตัดเสียสูง:", "Cắt tần số cao:", "Tingkat Rendah:"}},
        {1526, {"เส้นทางตรง:", "Định tuyến trực tiếp:", "Route Direct:"}},
        {1530, {"เสียงเอฟเฟกต์เส้นทาง:", "Âm thanh hiệu ứng định tuyến:", "Suara efek routing:"}},
        {1533, {"สิทธิผลของเส้นทาง:", "Quyền hiệu ứng tuyến đường:", "Efek Jalan Kanan:"}},
        {1536, {"ทางซ้าย:", "Đường bên trái:", "Jalan di sebelah kiri:"}},
        {1539, {"ทางขวา:", "Đường bên phải:", "Jalan di sebelah kanan:"}},
    };
    struct Control {
        int id;
        std::array<const char*, 3> th_vi_id;
    };
    // Controls are checked by their named ids. The two family captions and the two slope captions
    // expect the same text.
    const Control controls[] = {
        {IDC_OUT_LEFT_CAPTION, {"ช่อง ซ้าย:", "Trái", "Kiri"}},
        {IDC_OUT_RIGHT_CAPTION, {"ช่อง ขวา:", "Phải", "Kanan"}},
        {IDC_OUT_LEFT_MUTE, {"ปิด", "Ngắt tiếng", "Bisu"}},
        {IDC_HP_FAMILY_CAPTION, {"ประเภท:", "Loại:", "tipe:"}},
        {IDC_HP_SLOPE_CAPTION, {"ความชัน:", "Độ dốc:", "cerun:"}},
        {IDC_LP_FAMILY_CAPTION, {"ประเภท:", "Loại:", "tipe:"}},
        {IDC_LP_SLOPE_CAPTION, {"ความชัน:", "Độ dốc:", "cerun:"}},
    };
    // Languages 2 to 4 map to columns 0 to 2 through lang - 2. For example, lang 3 gives column 1,
    // the Vietnamese string.
    for (int lang = 2; lang <= 4; ++lang) {
        SCOPED_TRACE(lang);
        const auto column = static_cast<std::size_t>(lang - 2);
        FakeLabelPage page = MainLeftPage();
        // Switching to language 1 first means each expected text must overwrite text already
        // there, not just fill an empty caption.
        SwitchMainLeft(page, 1);
        SwitchMainLeft(page, lang);
        // The label count must equal the 16 rows. A switch that created an extra label fails here,
        // before the per-row checks run.
        ASSERT_EQ(page.labels.size(), std::size(rows));
        for (const Row& r : rows) {
            ASSERT_EQ(page.labels.count(r.label), 1u) << r.label;
            EXPECT_EQ(page.labels.at(r.label).caption, r.th_vi_id[column]) << r.label;
        }
        for (const Control& c : controls) EXPECT_EQ(page.controls[c.id], c.th_vi_id[column]) << c.id;
    }
}

TEST(Language, FamilyCombosKeepTheirSelection) {
    FakeLabelPage page = MainLeftPage();
    SwitchMainLeft(page, 1);
    SwitchMainLeft(page, 3);
    // The combos' old mixed-case items are all replaced. The selections checked next are the ones
    // MainLeftPage set, so the refill keeps each index instead of resetting it.
    const std::vector<std::string> vi = {"Việt", "bởi Butterworth", "Việt"};
    EXPECT_EQ(page.combos[IDC_HP_FAMILY].items, vi);
    EXPECT_EQ(page.combos[IDC_LP_FAMILY].items, vi);
    EXPECT_EQ(page.combos[IDC_HP_FAMILY].sel, 2);
    EXPECT_EQ(page.combos[IDC_LP_FAMILY].sel, 1);
    // The switch records nothing in page.sent, so refilling a combo does not show up as a sent
    // message.
    EXPECT_TRUE(page.sent.empty());
}

TEST(Language, GridRowCaptions) {
    FakeLabelPage page;
    ApplyPageLanguage(page, 1);
    // A page with no controls registered still gets its four grid captions. Language 1 ends each
    // caption with a space; language 4 does not.
    EXPECT_EQ(page.grid, (std::array<std::string, 4>{"Gain: ", "Type: ", "Freq: ", "Q: "}));
    ApplyPageLanguage(page, 4);
    EXPECT_EQ(page.grid, (std::array<std::string, 4>{"Gain:", "Tipe:", "Freq:", "Q:"}));
    ApplyPageLanguage(page, 3);
    EXPECT_EQ(page.grid[3], "Độ nhọn");
}

TEST(Language, PagesWithoutTheOutputControls) {
    // A mic-shaped page: no channel captions or mute button, the hidden
    // release-level slider and label, the input high-pass label.
    FakeLabelPage mic;
    mic.Slider(IDC_GATE_RELEASE_LEVEL, -60)
        .WithLabel(IDC_GATE_RELEASE_LEVEL_LABEL)
        .WithLabel(IDC_INPUT_HP_LABEL);
    mic.freq0 = 150;
    ApplyPageLanguage(mic, 1);
    EXPECT_EQ(mic.labels[IDC_GATE_RELEASE_LEVEL_LABEL].caption, "NoiscGate Release Level:");
    // The slider's -60 position shows as "-60db". ApplyPageLanguage therefore writes values as
    // well as captions.
    EXPECT_EQ(mic.labels[IDC_GATE_RELEASE_LEVEL_LABEL].value, "-60db");
    EXPECT_TRUE(
        mic.labels[IDC_INPUT_HP_LABEL].caption.empty());  // not a step of the language change

    // Bass: its mute button is 1427; the Bass volume label.
    FakeLabelPage bass;
    bass.Control(IDC_BASS_MUTE)
        .Slider(IDC_BASS_VOLUME, 100)
        .WithLabel(IDC_BASS_VOLUME_LABEL)
        .Slider(IDC_BASS_DELAY, 12)
        .WithLabel(IDC_BASS_DELAY_LABEL);
    bass.Slider(IDC_LP_FREQ, 150)
        .WithLabel(IDC_LP_LABEL)
        .Control(IDC_LP_FAMILY_CAPTION)
        .Control(IDC_LP_SLOPE_CAPTION);
    ApplyPageLanguage(bass, 4);
    // CaptionsAndDelay is the refresh mode this bass-shaped page uses, unlike the Labels mode of
    // the MainL switch.
    RefreshLowPassLabels(bass, 4, LpRefresh::CaptionsAndDelay);
    EXPECT_EQ(bass.controls[IDC_BASS_MUTE], "Bisu");
    EXPECT_EQ(bass.labels[IDC_BASS_VOLUME_LABEL].caption, "Volum Subwoofer:");
    EXPECT_EQ(bass.labels[IDC_BASS_VOLUME_LABEL].value, "100%");
    // The delay slider's 12 shows as "1.2ms", which is the position divided by ten with one
    // decimal.
    EXPECT_EQ(bass.labels[IDC_BASS_DELAY_LABEL].value, "1.2ms");
    EXPECT_EQ(bass.labels[IDC_LP_LABEL].caption, "Tingkat Rendah:");
    // lastFreq ends at 150, the low-pass slider's position.
    EXPECT_EQ(bass.lastFreq, 150);

    // Music: the hidden slope label gets its caption only.
    FakeLabelPage music;
    // This page registers a label but no slider, so only the caption is written.
    music.WithLabel(IDC_MUSIC_HP_SLOPE_LABEL);
    ApplyPageLanguage(music, 1);
    EXPECT_EQ(music.labels[IDC_MUSIC_HP_SLOPE_LABEL].caption, "Filter Slope:");
    EXPECT_TRUE(music.labels[IDC_MUSIC_HP_SLOPE_LABEL].value.empty());
}

TEST(Language, HiddenEffectRightRouteKeepsItsPosition) {
    // A language change refreshes every route row but moves no slider: the
    // effect-right route read from the device stays what it was.
    FakeLabelPage page = MainLeftPage();
    // The three route sliders get distinct positions, so a refresh that swapped or reset one of
    // them would show.
    page.sliders[IDC_ROUTE_EFFECT] = 70;
    page.sliders[IDC_ROUTE_EFFECT_RIGHT] = 25;
    page.sliders[IDC_ROUTE_MUSIC_RIGHT] = 90;
    SwitchMainLeft(page, 1);
    EXPECT_EQ(page.sliders[IDC_ROUTE_EFFECT_RIGHT], 25);
    // A route value label shows the raw position as a percent: 25 becomes "25%".
    EXPECT_EQ(page.labels[IDC_ROUTE_EFFECT_RIGHT_LABEL].value, "25%");
    EXPECT_EQ(page.labels[IDC_ROUTE_MUSIC_RIGHT_LABEL].value, "90%");
}

TEST(Language, IndexOutsideTheTablesShowsChinese) {
    FakeLabelPage page = MainLeftPage();
    // Two different out-of-range indexes, 9 and -3, cover both ends. Both fall back to the Chinese
    // texts.
    ApplyPageLanguage(page, 9);
    RefreshLowPassLabels(page, -3, LpRefresh::Captions);
    EXPECT_EQ(page.controls[IDC_OUT_LEFT_CAPTION], "左声道：");
    EXPECT_EQ(page.combos[IDC_LP_FAMILY].items[0], "贝塞尔");
    EXPECT_EQ(page.labels[IDC_LP_LABEL].caption, "低通：");
}

}  // namespace

// Page language labels.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/FakeLabelPage.h"
#include "pages/PageLanguage.h"
#include "pages/PageTexts.h"

namespace {

// A MainL-shaped page: channel captions, mute button, filter captions and
// combos, and the sliders with value labels of an output page.
FakeLabelPage MainLeftPage() {
    FakeLabelPage page;
    page.Control(1406).Control(1408).Control(1409);
    page.Control(1604).Control(1606).Control(1612).Control(1614);
    page.Control(1603).Control(1611);
    page.WithCombo(1605, {"BeSSeL", "butterworth", "Linkwitz-Riley"}, 2);
    page.WithCombo(1613, {"BeSSeL", "butterworth", "Linkwitz-Riley"}, 1);
    const std::pair<int, int> sliderLabels[] = {
        {1277, 1279}, {1083, 1086}, {1080, 1087}, {1081, 1088}, {1082, 1089}, {1499, 1498},
        {1476, 1477}, {1493, 1494}, {1495, 1496}, {1602, 1601}, {1610, 1609}, {1527, 1526},
        {1529, 1530}, {1532, 1533}, {1535, 1536}, {1538, 1539}};
    for (auto [slider, label] : sliderLabels) page.Slider(slider, 10).WithLabel(label);
    return page;
}

// What the main window does for the MainL tab.
void SwitchMainLeft(FakeLabelPage& page, int lang) {
    ApplyPageLanguage(page, lang);
    RefreshLowPassLabels(page, lang, LpRefresh::Labels);
}

TEST(Language, EveryLabelOfThePageTakesTheNewLanguage) {
    FakeLabelPage page = MainLeftPage();
    SwitchMainLeft(page, 1);
    SwitchMainLeft(page, 2);
    // Each label its own Thai caption row, written out here once more.
    const std::map<int, std::string> thai = {
        {1279, "หน่วงเวลา:"},
        {1086, "จำกัด:"},
        {1087, "เวลาโจมตี:"},
        {1088, "เวลาโพสต์:"},
        {1089, "อัตราส่วน:"},
        {1498, "เข่าอ่อน:"},
        {1477, "ปริมาณช่องซ้าย:"},
        {1494, "ระยะ:"},
        {1496, "พลังงาน:"},
        {1601, "ตัดเสียงต่ำ:"},
        {1609, "ตัดเสียสูง:"},
        {1526, "เส้นทางตรง:"},
        {1530, "เสียงเอฟเฟกต์เส้นทาง:"},
        {1533, "สิทธิผลของเส้นทาง:"},
        {1536, "ทางซ้าย:"},
        {1539, "ทางขวา:"},
    };
    ASSERT_EQ(page.labels.size(), thai.size());
    for (const auto& [id, label] : page.labels) {
        ASSERT_EQ(thai.count(id), 1u) << id;
        EXPECT_EQ(label.caption, thai.at(id)) << id;
    }
    EXPECT_EQ(page.controls[1408], "ช่อง ซ้าย:");
    EXPECT_EQ(page.controls[1406], "ปิด");
    EXPECT_EQ(page.controls[1612], "ประเภท:");
    EXPECT_EQ(page.controls[1614], "ความชัน:");
}

TEST(Language, FamilyCombosKeepTheirSelection) {
    FakeLabelPage page = MainLeftPage();
    SwitchMainLeft(page, 1);
    SwitchMainLeft(page, 3);
    const std::vector<std::string> vi = {"Việt", "bởi Butterworth", "Việt"};
    EXPECT_EQ(page.combos[1605].items, vi);
    EXPECT_EQ(page.combos[1613].items, vi);
    EXPECT_EQ(page.combos[1605].sel, 2);
    EXPECT_EQ(page.combos[1613].sel, 1);
    EXPECT_TRUE(page.sent.empty());
}

TEST(Language, GridRowCaptions) {
    FakeLabelPage page;
    ApplyPageLanguage(page, 1);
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
    mic.Slider(1091, -60).WithLabel(1096).WithLabel(1084);
    mic.freq0 = 150;
    ApplyPageLanguage(mic, 1);
    EXPECT_EQ(mic.labels[1096].caption, "NoiscGate Release Level:");
    EXPECT_EQ(mic.labels[1096].value, "-60db");
    EXPECT_TRUE(mic.labels[1084].caption.empty());  // not a step of the language change

    // Bass: its mute button is 1427; the Bass volume label.
    FakeLabelPage bass;
    bass.Control(1427).Slider(1474, 100).WithLabel(1475).Slider(1278, 12).WithLabel(1280);
    bass.Slider(1610, 150).WithLabel(1609).Control(1612).Control(1614);
    ApplyPageLanguage(bass, 4);
    RefreshLowPassLabels(bass, 4, LpRefresh::CaptionsAndDelay);
    EXPECT_EQ(bass.controls[1427], "Bisu");
    EXPECT_EQ(bass.labels[1475].caption, "Volum Subwoofer:");
    EXPECT_EQ(bass.labels[1475].value, "100%");
    EXPECT_EQ(bass.labels[1280].value, "1.2ms");
    EXPECT_EQ(bass.labels[1609].caption, "Tingkat Rendah:");
    EXPECT_EQ(bass.lastFreq, 150);

    // Music: the hidden slope label gets its caption only.
    FakeLabelPage music;
    music.WithLabel(1019);
    ApplyPageLanguage(music, 1);
    EXPECT_EQ(music.labels[1019].caption, "Filter Slope:");
    EXPECT_TRUE(music.labels[1019].value.empty());
}

TEST(Language, HiddenEffectRightRouteKeepsItsPosition) {
    // A language change refreshes every route row but moves no slider: the
    // effect-right route read from the device stays what it was.
    FakeLabelPage page = MainLeftPage();
    page.sliders[1529] = 70;
    page.sliders[1532] = 25;
    page.sliders[1538] = 90;
    SwitchMainLeft(page, 1);
    EXPECT_EQ(page.sliders[1532], 25);
    EXPECT_EQ(page.labels[1533].value, "25%");
    EXPECT_EQ(page.labels[1539].value, "90%");
}

TEST(Language, IndexOutsideTheTablesShowsChinese) {
    FakeLabelPage page = MainLeftPage();
    ApplyPageLanguage(page, 9);
    RefreshLowPassLabels(page, -3, LpRefresh::Captions);
    EXPECT_EQ(page.controls[1408], "左声道：");
    EXPECT_EQ(page.combos[1613].items[0], "贝塞尔");
    EXPECT_EQ(page.labels[1609].caption, "低通：");
}

}  // namespace

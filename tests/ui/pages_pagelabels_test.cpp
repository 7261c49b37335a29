// The page base's language labels, value labels, slider dispatch, label
// colours and preset EQ text on real controls.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "controls/Messages.h"
#include "controls/DoubleLabel.h"
#include "controls/Slider.h"
#include "link/Connection.h"
#include "pages/BandControlIds.h"
#include "pages/OutControls.h"
#include "pages/Page.h"
#include "pages/PageLabelHost.h"
#include "pages/PresetEq.h"
#include "res/BitmapIds.h"
#include "res/Bitmaps.h"
#include "res/ControlIds.h"
#include "res/DialogTemplates.h"

namespace {

// Ids of the four templates registered below; the owner, output and host templates are used here,
// the mic template is only registered.
constexpr int kOwnerTemplate = 93100;
constexpr int kOutputTemplate = 93133;
constexpr int kMicTemplate = 93114;
constexpr int kHostTemplate = 93107;

using res::CtlKind;
using res::CtlTemplate;

// An output page's own controls (a subset of MainL's).
constexpr CtlTemplate kOutputControls[] = {
    {IDC_OUT_LEFT_CAPTION, CtlKind::Static, 5, 165, 60, 9, "左声道："},
    {IDC_OUT_LEFT_MUTE, CtlKind::Button, 70, 163, 40, 13, "静音"},
    {IDC_OUT_LEFT_VOLUME, CtlKind::TrackBar, 5, 180, 100, 13, "", plat::TBS_NOTICKS},
    {IDC_OUT_LEFT_VOLUME_LABEL, CtlKind::Static, 110, 181, 130, 9, ""},
    {IDC_OUT_DELAY, CtlKind::TrackBar, 5, 195, 100, 13, "", plat::TBS_NOTICKS},
    {IDC_OUT_DELAY_LABEL, CtlKind::Static, 110, 196, 130, 9, ""},
    {IDC_DRC_RATIO, CtlKind::TrackBar, 5, 210, 100, 13, "", plat::TBS_NOTICKS},
    {IDC_DRC_RATIO_LABEL, CtlKind::Static, 110, 211, 130, 9, ""},
    {IDC_ROUTE_MUSIC_LEFT, CtlKind::TrackBar, 250, 180, 100, 13, "", plat::TBS_NOTICKS},
    {IDC_ROUTE_MUSIC_LEFT_LABEL, CtlKind::Static, 355, 181, 130, 9, ""},
    {IDC_HP_FREQ, CtlKind::TrackBar, 250, 195, 100, 13, "", plat::TBS_NOTICKS},
    {IDC_HP_LABEL, CtlKind::Static, 355, 196, 80, 9, ""},
    {IDC_HP_EDIT, CtlKind::Edit, 440, 195, 40, 12, ""},
    {IDC_HP_FAMILY_CAPTION, CtlKind::Static, 250, 211, 40, 9, "类型："},
    {IDC_HP_FAMILY, CtlKind::ComboBox, 295, 210, 80, 60, "", plat::CBS_DROPDOWNLIST},
    {IDC_LP_FREQ, CtlKind::TrackBar, 250, 227, 100, 13, "", plat::TBS_NOTICKS},
    {IDC_LP_LABEL, CtlKind::Static, 355, 228, 80, 9, ""},
    {IDC_LP_EDIT, CtlKind::Edit, 440, 227, 40, 12, ""},
    {IDC_LP_FAMILY_CAPTION, CtlKind::Static, 490, 211, 40, 9, "类型："},
    {IDC_LP_FAMILY, CtlKind::ComboBox, 535, 210, 80, 60, "", plat::CBS_DROPDOWNLIST},
};
// The value labels, in the order DoDataExchange binds them to m_labels.
constexpr int kOutputLabels[] = {IDC_OUT_LEFT_VOLUME_LABEL,  IDC_OUT_DELAY_LABEL, IDC_DRC_RATIO_LABEL,
                                 IDC_ROUTE_MUSIC_LEFT_LABEL, IDC_HP_LABEL,        IDC_LP_LABEL};

// Controls of every kind the page tables work on by id.
constexpr CtlTemplate kHostControls[] = {
    {IDC_DRC_RATIO, CtlKind::TrackBar, 5, 5, 100, 13, "", plat::TBS_NOTICKS},
    {IDC_MUSIC_HP_SLOPE, CtlKind::ComboBox, 5, 25, 60, 40, "", plat::CBS_DROPDOWNLIST},
    {IDC_MUSIC_INPUT_AUX, CtlKind::RadioButton, 5, 45, 40, 10, "AUX"},
    {IDC_MUSIC_INPUT_BT, CtlKind::RadioButton, 5, 60, 40, 10, "BT"},
    {IDC_HP_EDIT, CtlKind::Edit, 70, 45, 40, 12, "20"},
    {IDC_MUSIC_CHANNEL_CAPTION, CtlKind::Static, 70, 60, 60, 9, "音乐输入口:"},
    {IDC_OUT_LEFT_MUTE, CtlKind::Button, 140, 5, 40, 13, "静音"},
    {IDC_PAGE_PREV, CtlKind::BitmapButton, 140, 25, 24, 16, "", 0, true, IDB_PREV_DISABLED},
};

// Runs at static initialisation; && stops at the first failure, so later templates are then not
// registered, and every case asserts the result before creating windows.
const bool kRegistered =
    res::RegisterDialogTemplate({kOwnerTemplate, 720, 300, "Owner", "MS Shell Dlg", 8,
                                 plat::DS_CAPTION, {}}) &&
    res::RegisterDialogTemplate(
        {kOutputTemplate, 700, 260, "", "MS Shell Dlg", 8, plat::DS_CHILD, kOutputControls}) &&
    res::RegisterDialogTemplate({kMicTemplate, 700, 200, "", "MS Shell Dlg", 8, plat::DS_CHILD, {}}) &&
    res::RegisterDialogTemplate(
        {kHostTemplate, 300, 100, "", "MS Shell Dlg", 8, plat::DS_CHILD, kHostControls});

// Records the id of each message the page sends its owner and answers 0.
class Owner : public plat::Dialog {
public:
    Owner() : Dialog(kOwnerTemplate) {}
    std::vector<unsigned> sent;
    plat::LResult OnMessage(unsigned msg, plat::WParam, plat::LParam) override {
        sent.push_back(msg);
        return 0;
    }
};

// A minimal Page over any template: band count, template and EQ name come from the constructor.
class TestPage : public Page {
public:
    TestPage(int nBands, int tmpl, const char* name) : Page(nBands, tmpl) {
        m_strEqName = name;
        // Inner bands 1 to nBands-2 get default frequency 100 times their index, so band 3 gets
        // 300; the first and last bands keep what Page sets.
        for (int b = 1; b < nBands - 1; ++b) m_nDefaultFreq[b] = 100 * b;
    }
    EqBandCmd* BuildBandCmd(EqBandCmd* out, int band) override {
        // A null output gives null; otherwise the shared builder fills it with 9 and the last band
        // index, m_nBands - 1.
        return out ? BuildPageBandCmd(*out, band, 9, m_nBands - 1) : nullptr;
    }
    // Its sliders are those of the main left page.
    const SliderRow* FindSliderRow(int id) override { return FindOutSlider(OutPage::MainL, id); }

protected:
    // Binds each value label id to its DoubleLabel member, so lookups by those ids return the
    // members and the page paints them.
    void DoDataExchange() override {
        for (std::size_t i = 0; i < std::size(kOutputLabels); ++i)
            BindControl(kOutputLabels[i], m_labels[i]);
    }

public:
    // One label per id in kOutputLabels, the same count and order.
    std::array<DoubleLabel, std::size(kOutputLabels)> m_labels;
};

class PageLabelsTest : public ::testing::Test {
protected:
    // Each case builds a 33-band page on the output template inside a fresh owner.
    void SetUp() override {
        ASSERT_TRUE(kRegistered);
        ASSERT_TRUE(owner.Create());
        page = std::make_unique<TestPage>(33, kOutputTemplate, "[main eq]");
        ASSERT_TRUE(page->Create(&owner));
        owner.resize(1200, 520);
        owner.show();
        page->ShowWindow(true);
        page->ShowBandGroup(0);
        // The template's trackbars start with the default range; these set the ranges whose values
        // the label formatters show.
        Bar(1602)->SetRange(20, 20000);
        Bar(1610)->SetRange(20, 20000);
        Bar(1277)->SetRange(0, 300);
        Bar(1082)->SetRange(1, 100);
        Bar(1476)->SetRange(0, 100);
        Bar(1535)->SetRange(0, 100);
        // Both combos get the same three names, then different selections, so the language case
        // can see that each keeps its own.
        for (int id : {1605, 1613}) {
            auto* combo = page->GetDlgItemAs<plat::ComboBox>(id);
            for (const char* name : {"贝塞尔", "巴特沃斯", "宁克"}) combo->AddString(name);
        }
        page->GetDlgItemAs<plat::ComboBox>(1605)->SetCurSel(2);
        page->GetDlgItemAs<plat::ComboBox>(1613)->SetCurSel(1);
    }

    plat::TrackBar* Bar(int id) { return page->GetDlgItemAs<plat::TrackBar>(id); }
    DoubleLabel* Label(int id) { return page->GetDlgItemAs<DoubleLabel>(id); }
    // What the main window does for the MainL tab.
    void Switch(int lang) {
        // SetLanguage and then RefreshLpFilterLabels, in this order.
        page->SetLanguage(lang);
        page->RefreshLpFilterLabels();
    }

    Owner owner;
    std::unique_ptr<TestPage> page;
};

TEST_F(PageLabelsTest, LanguageChangeRelabelsWithoutNotifying) {
    // Positions set before switching, so the check sees only the captions change: 155 shows as
    // 15.5ms and 1 as OFF.
    Bar(1277)->SetPos(155);
    Bar(1082)->SetPos(1);
    Switch(1);
    EXPECT_EQ(Label(1279)->m_strLeft, "Delay:");
    EXPECT_EQ(Label(1279)->m_strRight, "15.5ms");
    EXPECT_EQ(Label(1089)->m_strRight, "OFF");
    EXPECT_EQ(page->m_arrCaptions[0]->GetWindowText(), "Gain: ");
    // Edit text is left as it was when the language changes.
    EXPECT_EQ(page->GetDlgItemText(1603), "20");

    Switch(2);
    EXPECT_EQ(page->GetDlgItemText(1408), "ช่อง ซ้าย:");
    EXPECT_EQ(page->GetDlgItemText(1406), "ปิด");
    EXPECT_EQ(Label(1609)->m_strLeft, "ตัดเสียสูง:");
    auto* hp = page->GetDlgItemAs<plat::ComboBox>(1605);
    auto* lp = page->GetDlgItemAs<plat::ComboBox>(1613);
    // Each combo keeps its selection while its item texts are replaced.
    EXPECT_EQ(hp->GetCurSel(), 2);
    EXPECT_EQ(lp->GetCurSel(), 1);
    EXPECT_EQ(hp->GetLBText(0), "เบสเซล");
    EXPECT_EQ(lp->GetCount(), 3);
    EXPECT_TRUE(owner.sent.empty());

    page->SetLanguage(42);  // outside the tables: Chinese
    // A language outside the tables falls back to 0, and the captions return to Chinese.
    EXPECT_EQ(page->m_nLanguage, 0);
    EXPECT_EQ(page->GetDlgItemText(1408), "左声道：");
}

TEST_F(PageLabelsTest, UserSliderMovesReachTheLabelsAndTheOwner) {
    Switch(1);
    Bar(1535)->setFocus();
    // End moves the slider to its maximum, 100, shown as 100%.
    QTest::keyClick(Bar(1535), Qt::Key_End);
    EXPECT_EQ(Label(1536)->m_strRight, "100%");
    // One message per notification (the key and the end of the move).
    ASSERT_FALSE(owner.sent.empty());
    for (unsigned msg : owner.sent) EXPECT_EQ(msg, WM_ROUTE_MUSIC_LEFT_CHANGED);

    // Home takes the slider to 20, the low end of the range set in SetUp; the label, the edit,
    // m_nFreq[32] (the last of 33 bands) and m_nType[32] all follow.
    QTest::keyClick(Bar(1610), Qt::Key_Home);
    EXPECT_EQ(Label(1609)->m_strRight, "20Hz");
    EXPECT_EQ(page->GetDlgItemText(1611), "20");
    EXPECT_EQ(page->m_nFreq[32], 20);
    EXPECT_EQ(page->m_nType[32], 5);
    EXPECT_EQ(owner.sent.back(), WM_LP_SLIDER_CHANGED);

    // A scroll message without a control does nothing.
    const auto before = owner.sent.size();
    page->OnHScroll(plat::TB_THUMBTRACK, 0, nullptr);
    EXPECT_EQ(owner.sent.size(), before);
}

// A value label bound to a DoubleLabel gets the grey background; a plain caption static gets none.
TEST_F(PageLabelsTest, ValueLabelsGetTheGreyTextBackground) {
    plat::CtlColor grey, plain;
    page->OnCtlColor(grey, *page->GetDlgItem(1279));
    page->OnCtlColor(plain, *page->GetDlgItem(1408));
    EXPECT_TRUE(grey.hasTextBk);
    EXPECT_EQ(grey.textBk, DoubleLabel::kBackground);
    EXPECT_FALSE(plain.hasTextBk);
}

TEST_F(PageLabelsTest, PresetLoadShowsBandsThatValidateAgain) {
    // Two header lines, then 33 band lines, one per band, then a closing line; band i is read from
    // line i + 2.
    std::vector<std::string> lines{"[TOTAL_VOLUME_DATA]", "[OUTL_DATA]"};
    for (int i = 0; i < 33; ++i)
        lines.push_back(i == 3 ? "1000,203,70,6," : i == 4 ? "2000,240,141,7," : "500,250,100,0,");
    lines.emplace_back("0,");
    page->LoadPresetEq(lines);

    EXPECT_EQ(page->GetDlgItemText(BandGainEditId(3)), "-3.7 dB");
    EXPECT_EQ(page->GetDlgItemText(BandFreqEditId(3)), "1000 Hz");
    EXPECT_EQ(page->GetDlgItemText(BandQEditId(3)), "0.7");
    EXPECT_EQ(page->GetDlgItemAs<Slider>(BandSliderId(3))->GetPos(), 30);
    EXPECT_EQ(page->m_nType[3], 2);
    EXPECT_EQ(page->m_nType[4], 3);

    // A loaded 0 dB band passes validation as it stands.
    EXPECT_EQ(page->GetDlgItemText(BandGainEditId(4)), "+0.0 dB");
    // ValidateEqEdit parses the edit's own text, "+0.0 dB", and stores 0.0 in m_fGain without
    // changing it.
    EXPECT_TRUE(page->ValidateEqEdit(BandGainEditId(4)));
    EXPECT_FLOAT_EQ(page->m_fGain[4], 0.0f);

    // Written back while connected, the middle lines are the ones read.
    g_bConnected = 1;
    // Written while g_bConnected is 1, then the flag goes back to 0 so later cases see the
    // disconnected state.
    const std::string text = page->GetPresetEqText();
    g_bConnected = 0;
    // Bands 3 and 4 come back exactly as loaded and next to each other.
    EXPECT_NE(text.find("\n1000,203,70,6,\n2000,240,141,7,\n"), std::string::npos) << text;
}

// The page's controls by id, as the page tables, frame builders and preset
// readers reach them; a control the page lacks, or one of another kind,
// answers nullopt and ignores writes.
TEST(PageLabelHostTest, ReachesEveryControlKindByIdAndIgnoresOthers) {
    // Builds its own owner and a 9-band page on the host template; PageLabelHost works on the page
    // by id.
    ASSERT_TRUE(kRegistered);
    Owner owner;
    ASSERT_TRUE(owner.Create());
    TestPage page(9, kHostTemplate, "[music eq]");
    ASSERT_TRUE(page.Create(&owner));
    PageLabelHost host(page);

    host.SetSliderRange(IDC_DRC_RATIO, 1, 100);
    EXPECT_EQ(host.SliderRange(IDC_DRC_RATIO), (std::pair{1, 100}));
    // Positions are clamped to the range: 250 becomes 100, and narrowing the range to 1..30 pulls
    // the position down to 30.
    host.SetSliderPos(IDC_DRC_RATIO, 250);
    EXPECT_EQ(host.SliderPos(IDC_DRC_RATIO), 100);
    host.SetSliderRange(IDC_DRC_RATIO, 1, 30);  // the position follows the range
    EXPECT_EQ(host.SliderPos(IDC_DRC_RATIO), 30);

    auto* combo = page.GetDlgItemAs<plat::ComboBox>(IDC_MUSIC_HP_SLOPE);
    combo->AddString("12db");
    combo->AddString("24db");
    // A combo with no selection answers -1, not nullopt; nullopt is kept for missing ids and other
    // kinds.
    EXPECT_EQ(host.ComboSel(IDC_MUSIC_HP_SLOPE), -1);
    host.SetComboSel(IDC_MUSIC_HP_SLOPE, 1);
    EXPECT_EQ(host.ComboSel(IDC_MUSIC_HP_SLOPE), 1);
    EXPECT_EQ(host.ControlText(IDC_MUSIC_HP_SLOPE), "24db");
    // Index 2 is past the two items, so the selection is cleared to -1.
    host.SetComboSel(IDC_MUSIC_HP_SLOPE, 2);
    EXPECT_EQ(host.ComboSel(IDC_MUSIC_HP_SLOPE), -1);

    host.SetChecked(IDC_MUSIC_INPUT_BT, true);
    EXPECT_EQ(host.IsChecked(IDC_MUSIC_INPUT_BT), true);
    EXPECT_EQ(host.IsChecked(IDC_MUSIC_INPUT_AUX), false);
    host.SetChecked(IDC_MUSIC_INPUT_AUX, true);  // radios are set one by one
    EXPECT_EQ(host.IsChecked(IDC_MUSIC_INPUT_BT), true);
    host.SetChecked(IDC_MUSIC_INPUT_BT, false);
    EXPECT_EQ(host.IsChecked(IDC_MUSIC_INPUT_BT), false);

    // ControlText reads edit and static text alike.
    EXPECT_EQ(host.ControlText(IDC_HP_EDIT), "20");
    EXPECT_EQ(host.ControlText(IDC_MUSIC_CHANNEL_CAPTION), "音乐输入口:");
    host.EnableControl(IDC_MUSIC_HP_SLOPE, false);
    EXPECT_FALSE(combo->IsWindowEnabled());
    host.EnableControl(IDC_MUSIC_HP_SLOPE, true);
    EXPECT_TRUE(combo->IsWindowEnabled());

    // Missing controls and controls of another kind.
    EXPECT_EQ(host.SliderRange(IDC_LP_FREQ), std::nullopt);
    // An id of another kind answers nullopt, just like a missing id.
    EXPECT_EQ(host.SliderRange(IDC_HP_EDIT), std::nullopt);
    EXPECT_EQ(host.ComboSel(IDC_DRC_RATIO), std::nullopt);
    EXPECT_EQ(host.IsChecked(IDC_HP_EDIT), std::nullopt);
    EXPECT_EQ(host.ControlText(IDC_LP_EDIT), std::nullopt);
    // These writes reach no control; the reads after them still show 30 and "20".
    host.SetSliderRange(IDC_HP_EDIT, 0, 5);
    host.SetComboSel(IDC_DRC_RATIO, 0);
    host.SetChecked(IDC_MUSIC_HP_SLOPE, true);
    host.EnableControl(IDC_LP_EDIT, false);
    EXPECT_EQ(host.SliderPos(IDC_DRC_RATIO), 30);
    EXPECT_EQ(host.ControlText(IDC_HP_EDIT), "20");
}

// Buttons, tick marks, visibility and the band grid by id, as the page
// logic reaches them.
TEST(PageLabelHostTest, ReachesButtonsTicksVisibilityAndTheBandGrid) {
    // A 33-band page on the host template, so the band grid exists for the group and preset
    // checks.
    ASSERT_TRUE(kRegistered);
    Owner owner;
    ASSERT_TRUE(owner.Create());
    TestPage page(33, kHostTemplate, "[main eq]");
    ASSERT_TRUE(page.Create(&owner));
    PageLabelHost host(page);

    auto* mute = page.GetDlgItemAs<plat::Button>(IDC_OUT_LEFT_MUTE);
    // The colour's low byte is red, so 0xEAD999 appears in the style sheet as #99d9ea, in
    // lower-case hex.
    host.SetButtonFaceColor(IDC_OUT_LEFT_MUTE, 0xEAD999);
    EXPECT_NE(mute->styleSheet().indexOf("#99d9ea"), -1) << mute->styleSheet().toStdString();
    host.SetButtonFaceColor(IDC_OUT_LEFT_MUTE, 0xF3F3F3);
    EXPECT_NE(mute->styleSheet().indexOf("#f3f3f3"), -1);

    auto* prev = page.GetDlgItemAs<plat::BitmapButton>(IDC_PAGE_PREV);
    host.SetButtonBitmap(IDC_PAGE_PREV, IDB_PREV);
    // The button's bitmap must match the resource pixel for pixel.
    EXPECT_EQ(prev->GetBitmap().toImage(), res::LoadBitmap(IDB_PREV).toImage());
    host.ShowControl(IDC_PAGE_PREV, false);
    EXPECT_FALSE(prev->IsWindowVisible());
    host.ShowControl(IDC_PAGE_PREV, true);
    EXPECT_TRUE(prev->IsWindowVisible());

    host.SetSliderTicFreq(IDC_DRC_RATIO, 5);
    EXPECT_EQ(page.GetDlgItemAs<plat::TrackBar>(IDC_DRC_RATIO)->GetTicFreq(), 5);

    // Group 5 shows band 31's gain edit and hides band 1's; group 0 shows band 1 again.
    host.ShowBandGroup(5);
    EXPECT_TRUE(page.GetDlgItem(BandGainEditId(31))->IsWindowVisible());
    EXPECT_FALSE(page.GetDlgItem(BandGainEditId(1))->IsWindowVisible());
    host.ShowBandGroup(0);
    EXPECT_TRUE(page.GetDlgItem(BandGainEditId(1))->IsWindowVisible());

    // Gain text, frequency text, Q text and slider position, written as given: the lower-case "db"
    // stays.
    const PresetBandView view{"-3.7 db", "1000 Hz", "0.7", 30};
    host.ShowPresetBand(3, view, 2);
    EXPECT_EQ(page.GetDlgItemText(BandGainEditId(3)), "-3.7 db");
    EXPECT_EQ(page.GetDlgItemText(BandFreqEditId(3)), "1000 Hz");
    EXPECT_EQ(page.GetDlgItemText(BandQEditId(3)), "0.7");
    EXPECT_EQ(page.GetDlgItemAs<plat::TrackBar>(BandSliderId(3))->GetPos(), 30);
    EXPECT_EQ(page.m_nType[3], 2);
    // Band 0 has no controls, so nothing is written and its type stays 0.
    host.ShowPresetBand(0, view, 3);  // no controls: nothing
    EXPECT_EQ(page.m_nType[0], 0);

    // Other kinds and missing ids are ignored.
    host.SetButtonFaceColor(IDC_DRC_RATIO, 0xEAD999);
    // Each call names a control of another kind or a missing id; none may change a control or
    // throw.
    host.SetButtonBitmap(IDC_OUT_LEFT_MUTE, IDB_PREV);
    host.SetSliderTicFreq(IDC_OUT_LEFT_MUTE, 5);
    host.ShowControl(IDC_LP_EDIT, false);
}

}  // namespace

// The main and bass output pages on real controls: the binding to their
// logic (sliders, mute button, combos, Enter in the frequency entries), the
// move of the main pages' panel next to the band grid, a layout without
// overlaps or clipped labels in every language, and screenshots (written to
// $KARAOKE_SHOTS when it names a directory).
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "controls/DoubleLabel.h"
#include "controls/Messages.h"
#include "controls/Slider.h"
#include "link/Connection.h"
#include "link/FrameLayouts.h"
#include "pages/BandControlIds.h"
#include "pages/PageBassOut.h"
#include "pages/PageMainOut.h"
#include "platform/Dialog.h"
#include "res/BitmapIds.h"
#include "res/ControlIds.h"
#include "PageWindowTest.h"

namespace {

using Owner = RecordingOwner;

class OutPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kRecordingOwnerRegistered);
        ASSERT_TRUE(owner.Create());
    }

    // Creates `page` in the owner as the current tab, in language `lang`
    // with the low-pass refresh the main window runs for the page's tab.
    template <class P>
    P& Show(std::unique_ptr<P>& page, int lang = 0) {
        page = std::make_unique<P>();
        EXPECT_TRUE(page->Create(&owner));
        owner.resize(1560, 480);
        owner.show();
        page->MoveWindow({0, 0, 1550, 470});
        page->ShowWindow(true);
        page->SetLanguage(lang);
        if constexpr (std::is_same_v<P, PageBassOut>)
            page->RefreshLpFilterAndDelayLabels();
        else if constexpr (std::is_same_v<P, PageMainOut2>)
            page->RefreshLpFilterCaptions();
        else
            page->RefreshLpFilterLabels();
        return *page;
    }

    plat::TrackBar* Bar(Page& page, int id) { return page.GetDlgItemAs<plat::TrackBar>(id); }
    DoubleLabel* Label(Page& page, int id) { return page.GetDlgItemAs<DoubleLabel>(id); }

    Owner owner;
    std::unique_ptr<PageMainOut> left;
    std::unique_ptr<PageMainOut2> right;
    std::unique_ptr<PageBassOut> bass;
};

// Every control of the bass page's own panel (its template's, band grid aside).
std::vector<int> OwnIds(Page& page) {
    std::vector<int> ids;
    for (plat::Control* c : page.Controls()) {
        const int id = c->GetDlgCtrlID();
        if (id >= 1000 && id < 1800) ids.push_back(id);
    }
    return ids;
}

TEST_F(OutPagesTest, MainPanelStandsNextToTheBandGrid) {
    for (int twin = 0; twin < 2; ++twin) {
        SCOPED_TRACE(twin);
        PageMainOut& page = twin == 0 ? static_cast<PageMainOut&>(Show(left)) : Show(right);
        const plat::Rect prev = page.GetDlgItem(IDC_PAGE_PREV)->GetWindowRect();
        EXPECT_EQ(prev.left, page.m_nEqAreaRight + 15) << "15 pixels right of the band grid";
        // The panel moved as one block: PREV and the low-pass slope keep their distance.
        const auto* tmpl = page.GetTemplate();
        const plat::Rect duPrev = page.MapDialogRect(
            plat::Rect::FromXYWH(res::FindControl(*tmpl, IDC_PAGE_PREV)->x, 0, 1, 1));
        const plat::Rect duSlope = page.MapDialogRect(
            plat::Rect::FromXYWH(res::FindControl(*tmpl, IDC_LP_SLOPE)->x, 0, 1, 1));
        EXPECT_EQ(page.GetDlgItem(IDC_LP_SLOPE)->GetWindowRect().left - prev.left,
                  duSlope.left - duPrev.left);
        // The other twin's volume group stays hidden where the template put it.
        const int hidden = twin == 0 ? IDC_OUT_RIGHT_VOLUME : IDC_OUT_LEFT_VOLUME;
        EXPECT_FALSE(page.GetDlgItem(hidden)->IsWindowVisible());
        EXPECT_FALSE(page.GetDlgItem(IDC_ENERGY)->IsWindowVisible());
        EXPECT_FALSE(page.GetDlgItem(IDC_ROUTE_EFFECT_RIGHT)->IsWindowVisible());
        EXPECT_TRUE(page.GetDlgItem(BandGainEditId(1))->IsWindowVisible());
        EXPECT_FALSE(page.GetDlgItem(BandGainEditId(7))->IsWindowVisible());
    }
}

TEST_F(OutPagesTest, ControlsReachTheLogicAndTheOwner) {
    PageMainOut2& page = Show(right, 1);
    MainOutLogic& logic = page.Logic();

    // A user move of the delay slider: label, message, frame.
    Bar(page, IDC_OUT_DELAY)->SetPos(155);
    page.OnHScroll(plat::TB_THUMBTRACK, 155, Bar(page, IDC_OUT_DELAY));
    EXPECT_EQ(Label(page, IDC_OUT_DELAY_LABEL)->m_strRight, "15.5ms");
    ASSERT_FALSE(owner.sent.empty());
    EXPECT_EQ(owner.sent.back(), WM_DELAY_CHANGED);
    std::array<BYTE, 20> buf{};
    logic.BuildDelayCmd(buf.data());
    EXPECT_EQ(buf[4], 10);
    EXPECT_EQ(buf[6], 155);

    // The right page's mute button; the left one's does nothing here.
    page.OnCommand(IDC_OUT_LEFT_MUTE, plat::BN_CLICKED);
    EXPECT_EQ(logic.m_bMute, 0);
    page.OnCommand(IDC_OUT_RIGHT_MUTE, plat::BN_CLICKED);
    EXPECT_EQ(logic.m_bMute, 1);
    EXPECT_EQ(owner.sent.back(), WM_MAINOUT2_VOLUME_CHANGED);
    auto* mute = page.GetDlgItemAs<plat::Button>(IDC_OUT_RIGHT_MUTE);
    EXPECT_NE(mute->styleSheet().indexOf("#99d9ea"), -1);

    // The user picks Linkwitz-Riley in the high-pass family combo.
    auto* family = page.GetDlgItemAs<plat::ComboBox>(IDC_HP_FAMILY);
    EXPECT_EQ(family->GetLBText(0), "BeSSeL");
    family->setFocus();
    QTest::keyClick(family, Qt::Key_Down);
    QTest::keyClick(family, Qt::Key_Down);
    EXPECT_EQ(owner.sent.back(), WM_MAIN2_HP_CHANGED);
    EXPECT_EQ(page.GetDlgItemAs<plat::ComboBox>(IDC_HP_SLOPE)->GetCount(), 5);
    logic.BuildHpCmd(buf.data());
    EXPECT_EQ(buf[5], 1);
    EXPECT_EQ(buf[6], 33);

    // PREV and NEXT.
    page.OnCommand(IDC_PAGE_NEXT, plat::BN_CLICKED);
    EXPECT_EQ(logic.m_nBandGroup, 1);
    EXPECT_TRUE(page.GetDlgItem(BandGainEditId(7))->IsWindowVisible());
    EXPECT_TRUE(page.GetDlgItem(IDC_PAGE_PREV)->IsWindowEnabled());
    page.OnCommand(IDC_PAGE_PREV, plat::BN_CLICKED);
    EXPECT_EQ(logic.m_nBandGroup, 0);
    EXPECT_FALSE(page.GetDlgItem(IDC_PAGE_PREV)->IsWindowEnabled());
}

TEST_F(OutPagesTest, EnterInTheFrequencyEntryMovesTheSlider) {
    PageBassOut& page = Show(bass);
    auto* entry = page.GetDlgItemAs<plat::Edit>(IDC_HP_EDIT);
    entry->setFocus();
    entry->SetWindowText("");
    QTest::keyClicks(entry, "5a0x0");  // digits only
    EXPECT_EQ(entry->GetWindowText(), "500");
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_EQ(Bar(page, IDC_HP_FREQ)->GetPos(), 500);
    EXPECT_EQ(Label(page, IDC_HP_LABEL)->m_strRight, "500Hz");
    EXPECT_EQ(owner.sent.back(), WM_HP_SLIDER_CHANGED);

    entry->SetWindowText("");
    QTest::keyClicks(entry, "5");
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_EQ(Bar(page, IDC_HP_FREQ)->GetPos(), 20);
    EXPECT_EQ(entry->GetWindowText(), "20");

    // The bass page's band frame and its mute button.
    EqBandCmd cmd;
    ASSERT_NE(page.BuildBandCmd(&cmd, 5), nullptr);
    EXPECT_EQ(cmd[4], 11);
    EXPECT_EQ(FrameWord(cmd, 10), 280);
    page.OnCommand(IDC_BASS_MUTE, plat::BN_CLICKED);
    EXPECT_EQ(owner.sent.back(), WM_BASSOUT_VOLUME_CHANGED);
    EXPECT_EQ(page.Logic().m_bMute, 1);
    // A flag of 2 (a reply or a preset) shows the unmuted face; the button
    // makes it 3, muted.
    auto* mute = page.GetDlgItemAs<plat::Button>(IDC_BASS_MUTE);
    page.Logic().SetMute(2);
    EXPECT_EQ(mute->styleSheet().indexOf("#99d9ea"), -1);
    Shot(page, "bass-mute2");
    page.OnCommand(IDC_BASS_MUTE, plat::BN_CLICKED);
    EXPECT_EQ(page.Logic().m_bMute, 3);
    EXPECT_NE(mute->styleSheet().indexOf("#99d9ea"), -1);
    Shot(page, "bass-mute3");
}

TEST_F(OutPagesTest, PresetSectionThroughThePage) {
    g_bConnected = 0;
    PageMainOut& a = Show(left);
    Bar(a, IDC_DRC_THRESHOLD)->SetPos(-56);
    a.SetBandGroup(0);
    a.m_nFreq[3] = 1234;
    std::string text = a.GetPresetEqText();
    std::vector<std::string> lines;
    for (std::size_t s = 0, e; s < text.size(); s = e + 1) {
        e = text.find('\n', s);
        if (e == std::string::npos) e = text.size();
        if (e > s) lines.push_back(text.substr(s, e - s));
    }
    std::unique_ptr<PageMainOut> b;
    Show(b).LoadPresetEq(lines);
    EXPECT_EQ(Bar(*b, IDC_DRC_THRESHOLD)->GetPos(), -56);
    EXPECT_EQ(b->m_nFreq[3], 1234);
    EXPECT_EQ(b->GetDlgItemText(BandFreqEditId(3)), "1234 Hz");
}

// The layout in every language, and screenshots of the first and last band
// group in English and Vietnamese.
TEST_F(OutPagesTest, CleanLayoutInEveryLanguageAndScreenshots) {
    const char* names[] = {"zh", "en", "th", "vi", "id"};
    for (int lang = 0; lang < 5; ++lang) {
        SCOPED_TRACE(names[lang]);
        PageMainOut& main = Show(left, lang);
        ExpectCleanLayout(main, main.Logic().PanelIds(), std::string("main ") + names[lang]);
        PageBassOut& sub = Show(bass, lang);
        const std::vector<int> own = OwnIds(sub);
        ExpectCleanLayout(sub, own, std::string("bass ") + names[lang]);
        if (lang == 1 || lang == 3 || std::getenv("KARAOKE_SHOTS_ALL")) {
            Shot(main, std::string("mainl-") + names[lang] + "-group0");
            main.SetBandGroup(5);
            Shot(main, std::string("mainl-") + names[lang] + "-group5");
            Shot(sub, std::string("bass-") + names[lang]);
        }
    }
}

}  // namespace

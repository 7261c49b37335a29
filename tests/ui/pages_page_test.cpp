// The page base on the window layer: initial state, band groups, the band
// controls' handlers and messages, validation with its boxes, keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/Messages.h"
#include "controls/GraphBandData.h"
#include "controls/Slider.h"
#include "pages/BandControlIds.h"
#include "pages/EqBandFrame.h"
#include "pages/Page.h"
#include "platform/MessageBox.h"
#include "res/Bitmaps.h"
#include "res/ControlIds.h"
#include "res/DialogTemplates.h"

namespace {

// Ids of the dialog templates registered below. The owner is built on the first; each test page is
// built on one of the others, and the page base adds its band controls to that template itself.
constexpr int kOwnerTemplate = 93000;
constexpr int kMusicTemplate = 93009;
constexpr int kMicTemplate = 93014;
constexpr int kMainTemplate = 93033;
constexpr int kBassTemplate = 93007;

// The bass template's only own controls are two tick-less track bars. The output-page test reads
// the filter frequencies it draws from these two sliders.
constexpr res::CtlTemplate kBassControls[] = {
    {IDC_HP_FREQ, res::CtlKind::TrackBar, 500, 10, 100, 15, "", plat::TBS_NOTICKS},
    {IDC_LP_FREQ, res::CtlKind::TrackBar, 500, 40, 100, 15, "", plat::TBS_NOTICKS},
};
// Registration runs at namespace scope, before any test. The && chain stops at the first refused
// template, so every later id would then stay unregistered.
const bool kRegistered =
    res::RegisterDialogTemplate({kOwnerTemplate, 720, 320, "Owner", "MS Shell Dlg", 8,
                                 plat::DS_CAPTION, {}}) &&
    res::RegisterDialogTemplate({kMusicTemplate, 700, 200, "", "MS Shell Dlg", 8, plat::DS_CHILD, {}}) &&
    res::RegisterDialogTemplate({kMicTemplate, 700, 200, "", "MS Shell Dlg", 8, plat::DS_CHILD, {}}) &&
    res::RegisterDialogTemplate({kMainTemplate, 700, 200, "", "MS Shell Dlg", 8, plat::DS_CHILD, {}}) &&
    res::RegisterDialogTemplate(
        {kBassTemplate, 700, 200, "", "MS Shell Dlg", 8, plat::DS_CHILD, kBassControls});

// One message as the owner received it. The defaulted == lets a test compare the whole recorded
// sequence against an expected vector in one check.
struct Sent {
    unsigned msg;
    plat::WParam wParam;
    plat::LParam lParam;
    bool operator==(const Sent&) const = default;
};

// The main window as the pages see it: records what they send.
class Owner : public plat::Dialog {
public:
    Owner() : Dialog(kOwnerTemplate) {}
    std::vector<Sent> sent;
    // Records every message in arrival order and answers 0, so a test can check both what a page
    // sent and in which order.
    plat::LResult OnMessage(unsigned msg, plat::WParam w, plat::LParam l) override {
        sent.push_back({msg, w, l});
        return 0;
    }
};

// A page of a given shape, as the derived pages build it.
class TestPage : public Page {
public:
    // Middle band b gets a default frequency of 100*b, so band 4 shows "400 Hz". Slot 0 and the
    // closing slot keep the base's values, which the first test checks as 20 and 20000.
    TestPage(int nBands, int tmpl, const char* name, BYTE channel, int highest)
        : Page(nBands, tmpl), m_channel(channel), m_highest(highest) {
        m_strEqName = name;
        for (int b = 1; b < nBands - 1; ++b) m_nDefaultFreq[b] = 100 * b;
    }
    // A null output yields nullptr without building anything. Otherwise the base builds the frame
    // with this page's channel and highest band, so on the main page band 33 is refused while band
    // 32 is built.
    EqBandCmd* BuildBandCmd(EqBandCmd* out, int band) override {
        return out ? BuildPageBandCmd(*out, band, m_channel, m_highest) : nullptr;
    }

private:
    // Written into the frame: on the main page cmd[4] equals CH_MAIN_LEFT.
    BYTE m_channel;
    int m_highest;
};

class PageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every box request is recorded instead of shown. onBox lets a test act while the box is
        // open, and IDOK is returned as the user's answer.
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& box) {
            boxes.push_back(box);
            if (onBox) onBox();
            return plat::IDOK;
        });
        ASSERT_TRUE(owner.Create());
    }
    // The hook captures this, so it must be cleared before the fixture and its boxes vector go
    // away.
    void TearDown() override { plat::SetMessageBoxHook({}); }

    // Creates the page in the owner and shows both, as the current tab.
    TestPage& Make(int nBands, int tmpl, const char* name, BYTE channel, int highest) {
        // Each call replaces and destroys the previous page, so a reference returned by an earlier
        // call must not be used afterwards.
        page = std::make_unique<TestPage>(nBands, tmpl, name, channel, highest);
        EXPECT_TRUE(page->Create(&owner));
        owner.show();
        // The page must be shown: a hidden page ignores slider moves, as the slider test checks.
        page->ShowWindow(true);
        return *page;
    }
    // 33 slots make 31 middle bands, each with three edits, two Q buttons and three type buttons:
    // 93, 62 and 93 controls.
    TestPage& MainL() { return Make(33, kMainTemplate, "[main eq]", CH_MAIN_LEFT, 32); }
    // Nine slots leave seven middle bands, so the second group of six holds only band 7.
    TestPage& Music() { return Make(9, kMusicTemplate, "[music eq]", CH_MUSIC, 11); }
    TestPage& Mic() { return Make(14, kMicTemplate, "[mic eq]", CH_MIC1, 16); }

    plat::Edit* EditOf(int id) { return page->GetDlgItemAs<plat::Edit>(id); }
    Slider* SliderOf(int b) { return page->GetDlgItemAs<Slider>(BandSliderId(b)); }

    // Middle bands whose every control is shown.
    std::vector<int> ShownBands() {
        std::vector<int> bands;
        // Only middle bands are checked. Slot 0 and the closing slot have no controls, so band b
        // uses array index b-1.
        for (int b = 1; b <= page->m_nBands - 2; ++b) {
            const std::size_t i = static_cast<std::size_t>(b - 1);
            // A band counts as shown only if its slider, its caption, its second Q button and all
            // three edits and type buttons are visible. For band 2, index 1, these are edits 3 to
            // 5 and Q button 3.
            bool all = page->m_arrSliders[i]->IsWindowVisible() &&
                       page->m_arrBandCaptions[i]->IsWindowVisible() &&
                       page->m_arrQButtons[2 * i + 1]->IsWindowVisible();
            // any starts from the slider, caption and Q check and then looks at the edits. If it
            // differs from all, a band is half shown, and the expectation below reports it.
            bool any = all;
            for (std::size_t k = 0; k < 3; ++k) {
                all = all && page->m_arrEdits[3 * i + k]->IsWindowVisible() &&
                      page->m_arrTypeButtons[3 * i + k]->IsWindowVisible();
                any = any || page->m_arrEdits[3 * i + k]->IsWindowVisible();
            }
            EXPECT_EQ(all, any) << "band " << b << " partly shown";
            if (all) bands.push_back(b);
        }
        return bands;
    }

    Owner owner;
    std::unique_ptr<TestPage> page;
    std::vector<plat::MessageBoxRequest> boxes;
    // Run from inside the box hook while the box is up, so a test can imitate handlers that fire
    // during a box.
    std::function<void()> onBox;
};

TEST_F(PageTest, InitialisedPageHasItsControlsAndDefaults) {
    TestPage& p = MainL();
    EXPECT_EQ(p.m_arrEdits.size(), 93u);
    EXPECT_EQ(p.m_arrSliders.size(), 31u);
    EXPECT_EQ(p.m_arrTypeButtons.size(), 93u);
    EXPECT_EQ(p.m_arrQButtons.size(), 62u);
    EXPECT_EQ(p.m_arrBandCaptions.size(), 31u);
    EXPECT_EQ(p.m_arrCaptions.size(), 4u);
    EXPECT_EQ(p.m_arrBandCaptions[30]->GetWindowText(), "EQ31");
    EXPECT_EQ(EditOf(BandGainEditId(31))->GetWindowText(), "+0.0 dB");
    EXPECT_EQ(EditOf(BandFreqEditId(4))->GetWindowText(), "400 Hz");
    EXPECT_EQ(EditOf(BandQEditId(4))->GetWindowText(), "1.0");
    // The range -120 to 240 in tenths is inverted against the gain, as the slider test shows:
    // position 35 is -3.5 dB, so this range spans +12.0 down to -24.0 dB.
    EXPECT_EQ(SliderOf(5)->GetRangeMin(), -120);
    EXPECT_EQ(SliderOf(5)->GetRangeMax(), 240);
    EXPECT_EQ(SliderOf(5)->m_nDivisor, 10);
    EXPECT_GT(p.GetEqAreaBottom(), 0);
    EXPECT_GT(p.m_nEqAreaRight, 0);
    // Slot 0 and the closing slot off, middle bands flat and enabled.
    EXPECT_EQ(p.m_nFreq[0], 20);
    EXPECT_EQ(p.m_bEnabled[0], 0);
    EXPECT_EQ(p.m_nFreq[32], 20000);
    EXPECT_FLOAT_EQ(p.m_fQ[32], 0.7f);
    for (int b = 1; b <= 31; ++b) EXPECT_EQ(p.m_nType[b], EQ_TYPE_PEAK);
    EXPECT_FALSE(p.UpdateBypassState());
    // Bands 1, 7, 13 ... stand on the same rectangles.
    EXPECT_EQ(EditOf(BandGainEditId(7))->GetWindowRect(), EditOf(BandGainEditId(1))->GetWindowRect());
    EXPECT_EQ(SliderOf(13)->GetWindowRect(), SliderOf(1)->GetWindowRect());
    EXPECT_NE(SliderOf(2)->GetWindowRect(), SliderOf(1)->GetWindowRect());
    // The frame override bounds the band by the page.
    EqBandCmd cmd;
    EXPECT_EQ(p.BuildBandCmd(&cmd, 33), nullptr);
    ASSERT_EQ(p.BuildBandCmd(&cmd, 32), &cmd);
    EXPECT_EQ(cmd[4], CH_MAIN_LEFT);
    EXPECT_EQ(cmd[5], 0);
}

TEST_F(PageTest, BandGroupsShowOneGroupAtATime) {
    TestPage& main = MainL();
    // Group 5 starts at band 6*5+1 = 31, and slot 32 is the closing slot, so band 31 is shown
    // alone.
    main.ShowBandGroup(5);
    EXPECT_EQ(ShownBands(), std::vector<int>{31});
    EXPECT_TRUE(main.m_arrCaptions[3]->IsWindowVisible());
    main.ShowBandGroup(1);
    EXPECT_EQ(ShownBands(), (std::vector<int>{7, 8, 9, 10, 11, 12}));
    // EQ RESET keeps the group the user is looking at.
    main.ResetEqFlat(0);
    EXPECT_EQ(ShownBands(), (std::vector<int>{7, 8, 9, 10, 11, 12}));
    main.HideBandControls();
    EXPECT_TRUE(ShownBands().empty());
    EXPECT_FALSE(main.m_arrCaptions[0]->IsWindowVisible());

    TestPage& music = Music();
    music.ShowBandHalf(1);
    EXPECT_EQ(ShownBands(), std::vector<int>{7});
    TestPage& mic = Mic();
    // The mic page has twelve middle bands, and all of them are shown before a group is chosen.
    EXPECT_EQ(ShownBands().size(), 12u);  // before any group: the first sixteen
    mic.ShowBandHalf(1);
    EXPECT_EQ(ShownBands(), (std::vector<int>{7, 8, 9, 10, 11, 12}));
    mic.ShowBandHalf(0);
    // The flat reset keeps the half that is shown, here bands 1 to 6.
    mic.ResetEqFlat(0);
    EXPECT_EQ(ShownBands(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(PageTest, SliderMovesReportTheGainInTenths) {
    TestPage& p = Music();
    Slider* s = SliderOf(3);
    // The owner gets the band in wParam and the gain in tenths in lParam. Position 35 gives -3.5
    // dB and lParam -35.
    s->SetPos(35);
    p.OnVScroll(plat::TB_THUMBTRACK, 35, s);
    EXPECT_FLOAT_EQ(p.m_fGain[3], -3.5f);
    EXPECT_EQ(EditOf(BandGainEditId(3))->GetWindowText(), "-3.5 dB");
    EXPECT_EQ(owner.sent, (std::vector<Sent>{{WM_BAND_GAIN_CHANGED, 3, -35}}));
    // The same position again changes nothing, so nothing is sent.
    p.OnVScroll(plat::TB_ENDTRACK, 35, s);  // no change: nothing sent
    EXPECT_EQ(owner.sent.size(), 1u);
    // A slider of no middle band, or a page that is not shown, changes nothing.
    p.ShowWindow(false);
    s->SetPos(-50);
    p.OnVScroll(plat::TB_THUMBTRACK, -50, s);
    EXPECT_EQ(owner.sent.size(), 1u);
    EXPECT_FLOAT_EQ(p.m_fGain[3], -3.5f);
}

TEST_F(PageTest, QButtonsClampAndStillReport) {
    TestPage& p = Music();
    // From 0.45 the first down click already lands on the 0.4 floor. The second click stays there
    // but is still reported as 4, in tenths.
    p.m_fQ[2] = 0.45f;
    auto* down = page->GetDlgItemAs<plat::BitmapButton>(BandQDownId(2));
    ASSERT_NE(down, nullptr);
    down->click();
    down->click();
    EXPECT_FLOAT_EQ(p.m_fQ[2], 0.4f);
    EXPECT_EQ(owner.sent, (std::vector<Sent>{{WM_BAND_Q_CHANGED, 2, 4}, {WM_BAND_Q_CHANGED, 2, 4}}));
    EXPECT_EQ(EditOf(BandQEditId(2))->GetWindowText(), "0.4");
    // The ceiling is 128.0, reported as 1280.
    p.m_fQ[2] = 127.95f;
    page->GetDlgItemAs<plat::BitmapButton>(BandQUpId(2))->click();
    EXPECT_FLOAT_EQ(p.m_fQ[2], 128.0f);
    EXPECT_EQ(owner.sent.back(), (Sent{WM_BAND_Q_CHANGED, 2, 1280}));
}

TEST_F(PageTest, TypeButtonsReportEveryClick) {
    TestPage& p = Music();
    // The second type button of band 4 selects the low shelf, which is reported as 2 on each
    // click, even when the type is unchanged.
    auto* lowShelf = page->GetDlgItemAs<plat::BitmapButton>(BandTypeButtonId(4, 1));
    lowShelf->click();
    lowShelf->click();
    EXPECT_EQ(p.m_nType[4], EQ_TYPE_LOW_SHELF);
    EXPECT_EQ(owner.sent, (std::vector<Sent>{{WM_BAND_TYPE_CHANGED, 4, 2}, {WM_BAND_TYPE_CHANGED, 4, 2}}));
    // The selected picture follows the type.
    EXPECT_EQ(lowShelf->GetBitmap().cacheKey(), res::LoadBitmap(kBandTypeSelectedBitmap[1]).cacheKey());
    // Index 9 is band 4's first type button (3*(4-1)+0). It shows the unselected picture for type
    // 0.
    EXPECT_EQ(p.m_arrTypeButtons[9]->GetBitmap().cacheKey(), res::LoadBitmap(kBandTypeUnselectedBitmap[0]).cacheKey());
    // Slot 0 and the music page's closing slot 8 refuse a type, and slot 8 keeps EQ_TYPE_NONE.
    EXPECT_FALSE(p.SetBandType(0, 2));
    EXPECT_FALSE(p.SetBandType(8, 2));
    EXPECT_EQ(p.m_nType[8], EQ_TYPE_NONE);
}

TEST_F(PageTest, ValidationAppliesOrRefusesWithTheBoxOfThePageLanguage) {
    TestPage& p = Music();
    p.m_nLanguage = 1;
    plat::Edit* freq = EditOf(BandFreqEditId(2));
    // A unit suffix is accepted. An accepted value is stored and reported as band and value.
    freq->SetWindowText("1000 Hz");
    EXPECT_TRUE(p.ValidateEqEdit(BandFreqEditId(2)));
    EXPECT_EQ(p.m_nFreq[2], 1000);
    EXPECT_EQ(owner.sent, (std::vector<Sent>{{WM_BAND_FREQ_CHANGED, 2, 1000}}));

    // 20001 is above the 20 to 20000 range, so it is refused. The edit shows the stored value
    // again with all of its text selected.
    freq->SetWindowText("20001");
    EXPECT_FALSE(p.ValidateEqEdit(BandFreqEditId(2)));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Out of range(20 - 20000Hz).");
    EXPECT_EQ(boxes[0].caption, "Invalid Value");
    EXPECT_EQ(boxes[0].langId, 0x0409);
    EXPECT_EQ(freq->GetWindowText(), "1000 Hz");
    EXPECT_EQ(freq->selectedText(), freq->text());
    EXPECT_EQ(p.m_nFreq[2], 1000);

    plat::Edit* gain = EditOf(BandGainEditId(2));
    // The slider follows the accepted gain, with -3.7 giving position 37.
    gain->SetWindowText("-3.7");
    EXPECT_TRUE(p.ValidateEqEdit(BandGainEditId(2)));
    EXPECT_EQ(SliderOf(2)->GetPos(), 37);
    EXPECT_EQ(owner.sent.back(), (Sent{WM_BAND_GAIN_CHANGED, 2, -37}));
    // With this language the box's caption and text are the same string, and its language id
    // changes with m_nLanguage.
    p.m_nLanguage = 2;
    gain->SetWindowText("0.0");
    EXPECT_FALSE(p.ValidateEqEdit(BandGainEditId(2)));
    EXPECT_EQ(boxes.back().caption, boxes.back().text);
    EXPECT_EQ(boxes.back().langId, 0x041E);
    EXPECT_EQ(gain->GetWindowText(), "-3.7 dB");

    // Neither call shows a box: band 8 has no gain edit on a page of seven middle bands, and a
    // slider id is not an edit.
    EXPECT_FALSE(p.ValidateEqEdit(BandGainEditId(8)));  // no such band edit
    EXPECT_FALSE(p.ValidateEqEdit(BandSliderId(2)));
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(PageTest, OneValidationAtATime) {
    TestPage& p = Music();
    plat::Edit* q = EditOf(BandQEditId(5));
    // 0.1 is below the 0.4 floor of Q, so it is refused.
    q->SetWindowText("0.1");
    // The box takes the focus: the edit's focus loss must not validate again.
    onBox = [&] { p.OnEnKillfocusEq(BandQEditId(5)); };
    EXPECT_FALSE(p.ValidateEqEdit(BandQEditId(5)));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(q->GetWindowText(), "1.0");
    onBox = nullptr;

    // An edit hidden with a refused text shows the stored value quietly.
    q->SetWindowText("999");
    // A hidden edit holding a refused value is reset to the stored value without a box or a
    // message.
    p.HideBandControls();
    p.OnEnKillfocusEq(BandQEditId(5));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(q->GetWindowText(), "1.0");
    EXPECT_TRUE(owner.sent.empty());
}

TEST_F(PageTest, RealFocusLossValidatesOnce) {
    TestPage& p = Music();
    owner.activateWindow();
    QApplication::setActiveWindow(&owner);
    plat::Edit* gain = EditOf(BandGainEditId(1));
    plat::Edit* freq = EditOf(BandFreqEditId(1));
    gain->SetFocus();
    QApplication::processEvents();
    // Offscreen platforms may never give focus, and the test cannot run without it.
    if (!gain->hasFocus()) GTEST_SKIP() << "the platform gives no keyboard focus";
    EXPECT_EQ(owner.sent, (std::vector<Sent>{{WM_BAND_EDIT_FOCUS, 1, 0}}));
    // -0.04 is accepted as 0 dB and stored as positive zero. It is shown as "+0.0 dB", which
    // passes validation again on the next focus loss.
    gain->SetWindowText("-0.04");
    freq->SetFocus();
    QApplication::processEvents();
    // Accepted, kept as 0 dB and shown so that it validates again.
    EXPECT_EQ(gain->GetWindowText(), "+0.0 dB");
    EXPECT_FALSE(std::signbit(p.m_fGain[1]));
    gain->SetFocus();
    QApplication::processEvents();
    freq->SetFocus();
    QApplication::processEvents();
    EXPECT_TRUE(boxes.empty());
    // Leaving a valid edit reports its value again every time, unchanged or not.
    EXPECT_EQ(owner.sent, (std::vector<Sent>{{WM_BAND_EDIT_FOCUS, 1, 0},
                                             {WM_BAND_GAIN_CHANGED, 1, 0},
                                             {WM_BAND_EDIT_FOCUS, 1, 0},
                                             {WM_BAND_FREQ_CHANGED, 1, 100},
                                             {WM_BAND_EDIT_FOCUS, 1, 0},
                                             {WM_BAND_GAIN_CHANGED, 1, 0},
                                             {WM_BAND_EDIT_FOCUS, 1, 0}}));
    // A refused text: one box, and the focus goes back to the edit.
    gain->SetFocus();
    QApplication::processEvents();
    // "nan" is refused. After the single box, the focus returns to the gain edit.
    gain->SetWindowText("nan");
    freq->SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(gain->hasFocus());
    // Hiding the group of the edit that has the focus shows no box either.
    gain->SetWindowText("99");
    // Switching to the other half hides the focused edit, and its refused "99" is quietly replaced
    // by the stored value.
    p.ShowBandHalf(1);
    QApplication::processEvents();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(gain->GetWindowText(), "+0.0 dB");
    p.ShowBandHalf(0);
    gain->SetFocus();
    QApplication::processEvents();
    // Closing the page with a refused text shows nothing.
    gain->SetWindowText("abc");
    // Destroying the page while the edit holds a refused text raises no box.
    page.reset();
    QApplication::processEvents();
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(PageTest, EnterValidatesAndEscapeIsEaten) {
    TestPage& p = Music();
    plat::Edit* gain = EditOf(BandGainEditId(4));
    gain->SetWindowText("+6.0 dB");
    plat::Msg enter{plat::WM_KEYDOWN, static_cast<plat::WParam>(plat::VK_RETURN), 0, gain};
    // Enter in a band edit validates it and returns true, so the key goes no further.
    EXPECT_TRUE(p.PreTranslateMessage(enter));
    EXPECT_FLOAT_EQ(p.m_fGain[4], 6.0f);
    EXPECT_EQ(owner.sent.back(), (Sent{WM_BAND_GAIN_CHANGED, 4, 60}));
    const std::size_t sent = owner.sent.size();
    enter.control = SliderOf(4);
    // Enter on a slider, or with no control, is also eaten but validates nothing, so no message is
    // sent.
    EXPECT_TRUE(p.PreTranslateMessage(enter));  // eaten, nothing validated
    enter.control = nullptr;
    EXPECT_TRUE(p.PreTranslateMessage(enter));
    EXPECT_EQ(owner.sent.size(), sent);
    plat::Msg escape{plat::WM_KEYDOWN, static_cast<plat::WParam>(plat::VK_ESCAPE), 0, gain};
    // Escape is eaten as well, without any box.
    EXPECT_TRUE(p.PreTranslateMessage(escape));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PageTest, GraphDragAndRefreshShowTheBand) {
    TestPage& p = MainL();
    // A graph drag writes the band's frequency and gain edits but sends nothing to the owner. The
    // slider stays at 30 until RefreshEqControls sets it from the stored gain, -3.7 dB giving 37.
    p.OnGraphDragBand(3, 1000, -3.7f);
    EXPECT_EQ(EditOf(BandFreqEditId(3))->GetWindowText(), "1000 Hz");
    EXPECT_EQ(EditOf(BandGainEditId(3))->GetWindowText(), "-3.7 dB");
    EXPECT_EQ(SliderOf(3)->GetPos(), 30);
    p.RefreshEqControls();
    EXPECT_EQ(SliderOf(3)->GetPos(), 37);
    // Q is shown with one decimal: 2.25 is shown as "2.2".
    p.SetBandQ(3, 2.25f);
    EXPECT_EQ(EditOf(BandQEditId(3))->GetWindowText(), "2.2");
    // The end slots are not the graph's to move.
    const auto freqs = p.m_nFreq;
    // Drags and Q changes on slot 0 or on the closing slot 32 leave the stored values untouched.
    p.OnGraphDragBand(0, 500, 3.0f);
    p.OnGraphDragBand(32, 500, 3.0f);
    p.SetBandQ(32, 5.0f);
    EXPECT_EQ(p.m_nFreq, freqs);
    EXPECT_FLOAT_EQ(p.m_fQ[32], 0.7f);
    EXPECT_TRUE(owner.sent.empty());
}

TEST_F(PageTest, OutputPageDrawsItsFiltersAtTheSliderFrequencies) {
    // Seven slots: slot 0 and slot 6 carry the filters here.
    TestPage& bass = Make(7, kBassTemplate, "[bass eq]", CH_BASS, 6);
    auto* hp = bass.GetDlgItemAs<plat::TrackBar>(1602);
    auto* lp = bass.GetDlgItemAs<plat::TrackBar>(1610);
    ASSERT_NE(hp, nullptr);
    // The ranges are widened first, so that positions 45 and 180 are not clamped by the slider's
    // default range.
    hp->SetRange(20, 20000);
    lp->SetRange(20, 20000);
    hp->SetPos(45);
    lp->SetPos(180);
    GraphBandData g;
    // Slot 0 is drawn as an enabled high pass at the first slider's position, and the closing slot
    // as a low pass at the second slider's position.
    bass.GetCurveBands(&g);
    EXPECT_EQ(g.freq[0], 45);
    EXPECT_EQ(g.type[0], EQ_TYPE_HIGH_PASS);
    EXPECT_EQ(g.enabled[0], 1);
    EXPECT_EQ(g.freq[6], 180);
    EXPECT_EQ(g.type[6], EQ_TYPE_LOW_PASS);
    GraphBandData g2;
    // The second curve gets the same frequencies.
    bass.GetCurveBands2(&g2);
    EXPECT_EQ(g2.freq, g.freq);
}

TEST_F(PageTest, BypassThenFlatResetKeepsBandsDisabled) {
    TestPage& p = Music();
    // Bypass disables every middle band, and the flat reset afterwards leaves them disabled.
    p.SetBypass(true);
    EXPECT_TRUE(p.UpdateBypassState());
    p.ResetEqFlat(0);
    for (int b = 1; b <= 7; ++b) EXPECT_EQ(p.m_bEnabled[b], 0);
    // Once any middle band is enabled, the page no longer counts as bypassed, and
    // RefreshEqControls then enables all seven bands.
    p.m_bEnabled[3] = 1;
    EXPECT_FALSE(p.UpdateBypassState());
    p.RefreshEqControls();
    for (int b = 1; b <= 7; ++b) EXPECT_EQ(p.m_bEnabled[b], 1);
}

}  // namespace

// The Music and Mic pages on real controls: the binding to their logic, the
// shift of their own controls next to the band grid, and a layout in which
// no shown control overlaps another or is clipped, in every language.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "controls/DoubleLabel.h"
#include "controls/Messages.h"
#include "controls/Slider.h"
#include "pages/BandControlIds.h"
#include "pages/PageMic.h"
#include "pages/PageMusic.h"
#include "platform/Dialog.h"
#include "res/BitmapIds.h"
#include "res/DialogTemplates.h"
#include "PageWindowTest.h"

namespace {

constexpr int kOwnerTemplate = 93200;
const bool kRegistered = res::RegisterDialogTemplate(
    {kOwnerTemplate, 1110, 230, "Owner", "MS Shell Dlg", 8, plat::DS_CAPTION, {}});

struct Sent {
    unsigned msg;
    plat::WParam w;
    plat::LParam l;
};

// The main window as the pages see it: records what they send.
class Owner : public plat::Dialog {
public:
    Owner() : Dialog(kOwnerTemplate) {}
    std::vector<Sent> sent;
    plat::LResult OnMessage(unsigned msg, plat::WParam w, plat::LParam l) override {
        sent.push_back({msg, w, l});
        return 0;
    }
};

class InputPagesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(owner.Create()); }

    // Creates `page` in the owner, shown as the current tab, as the main
    // window does: language, then the first band half.
    template <class P>
    P& Show(std::unique_ptr<P>& page, int lang = 0) {
        page = std::make_unique<P>();
        EXPECT_TRUE(page->Create(&owner));
        owner.resize(1700, 400);
        owner.show();
        page->MoveWindow({0, 0, 1690, 380});
        page->ShowWindow(true);
        page->SetLanguage(lang);
        page->Logic().SetBandGroup(0);
        return *page;
    }

    Owner owner;
    std::unique_ptr<PageMusic> music;
    std::unique_ptr<PageMic> mic;
    std::unique_ptr<PageMic2> mic2;
};

TEST_F(InputPagesTest, MusicControlsStandBesideTheGrid) {
    PageMusic& p = Show(music);
    const plat::Rect prev = p.GetDlgItem(IDC_PAGE_PREV)->GetWindowRect();
    EXPECT_EQ(prev.left, p.m_nEqAreaRight + 5);
    // Every control of the page's own panel keeps its place relative to
    // PREV: the 52 that move with it, frames and hidden ones included.
    std::vector<int> panel = {1541, 1542, 1403, 1404};
    for (int id = 1180; id <= 1189; ++id) panel.push_back(id);
    for (int id : {1445, 1084, 1078, 1019, 1439, 1446, 1086, 1083, 1447, 1087, 1080, 1448, 1088, 1081,
                   1449, 1089, 1082, 1492})
        panel.push_back(id);
    for (int id = 1498; id <= 1514; ++id) panel.push_back(id);
    for (int id : {1497, 1496, 1495}) panel.push_back(id);
    ASSERT_EQ(panel.size(), 52u);
    const auto* tmpl = p.GetTemplate();
    const auto duRect = [&](int id) {
        const auto* c = res::FindControl(*tmpl, id);
        return c ? p.MapDialogRect(plat::Rect::FromXYWH(c->x, c->y, c->cx, c->cy)) : plat::Rect{};
    };
    const plat::Rect tPrev = duRect(IDC_PAGE_PREV);
    for (int id : panel) {
        SCOPED_TRACE(id);
        ASSERT_NE(res::FindControl(*tmpl, id), nullptr);
        ASSERT_NE(p.GetDlgItem(id), nullptr);
        const plat::Rect r = p.GetDlgItem(id)->GetWindowRect();
        EXPECT_EQ(r.left - prev.left, duRect(id).left - tPrev.left);
        EXPECT_EQ(r.top, duRect(id).top);
    }
    for (int lang = 0; lang < 5; ++lang) {
        p.SetLanguage(lang);
        ExpectCleanLayout(p, MusicLogic::ShiftedControls(), "music " + std::to_string(lang));
    }
}

TEST_F(InputPagesTest, MicControlsStandBesideTheGrid) {
    for (int which = 0; which < 2; ++which) {
        Page& p = which == 0 ? static_cast<Page&>(Show(mic)) : static_cast<Page&>(Show(mic2));
        EXPECT_EQ(p.GetDlgItem(IDC_PAGE_PREV)->GetWindowRect().left, p.m_nEqAreaRight + 5);
        for (int lang = 0; lang < 5; ++lang) {
            p.SetLanguage(lang);
            ExpectCleanLayout(p, MicLogic::ShiftedControls(),
                              ("mic" + std::to_string(which + 1) + " " + std::to_string(lang)).c_str());
        }
    }
}

TEST_F(InputPagesTest, MusicBindingReachesTheLogic) {
    PageMusic& p = Show(music);
    // A slider moved on screen changes the frame the logic builds.
    auto* energy = p.GetDlgItemAs<Slider>(IDC_ENERGY);
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(energy->GetRangeMax(), 500);
    energy->SetPos(120);
    p.OnHScroll(plat::TB_THUMBPOSITION, 120, energy);
    std::array<BYTE, LEN_ENERGY> f{};
    p.Logic().BuildEnergyCmd(f.data(), CH_MUSIC);
    EXPECT_EQ(f[6], 120);
    ASSERT_FALSE(owner.sent.empty());
    EXPECT_EQ(owner.sent.back().msg, WM_ENERGY_CHANGED);
    EXPECT_EQ(p.GetDlgItemAs<DoubleLabel>(IDC_ENERGY_LABEL)->m_strRight, "120");

    // A click on a radio selects that input alone and tells the owner.
    auto* sd = p.GetDlgItemAs<plat::RadioButton>(MusicInputRadioId(3));
    ASSERT_NE(sd, nullptr);
    owner.sent.clear();
    p.NotifyCommand(*sd, plat::BN_CLICKED);
    EXPECT_EQ(p.Logic().m_nMusicInput, 3);
    for (int i = 0; i < kMusicInputCount; ++i)
        EXPECT_EQ(p.GetDlgItemAs<plat::RadioButton>(MusicInputRadioId(i))->GetCheck(), i == 3 ? 1 : 0);
    ASSERT_EQ(owner.sent.size(), 1u);
    EXPECT_EQ(owner.sent[0].msg, WM_INPUT_SOURCE_CHANGED);

    // NEXT shows band 7 alone; PREV brings bands 1..6 back.
    auto* next = p.GetDlgItemAs<plat::BitmapButton>(IDC_PAGE_NEXT);
    auto* prev = p.GetDlgItemAs<plat::BitmapButton>(IDC_PAGE_PREV);
    EXPECT_FALSE(prev->IsWindowEnabled());
    p.NotifyCommand(*next, plat::BN_CLICKED);
    EXPECT_TRUE(p.m_arrSliders[6]->IsWindowVisible());
    EXPECT_FALSE(p.m_arrSliders[0]->IsWindowVisible());
    EXPECT_FALSE(next->IsWindowEnabled());
    EXPECT_TRUE(prev->IsWindowEnabled());
    p.NotifyCommand(*prev, plat::BN_CLICKED);
    EXPECT_TRUE(p.m_arrSliders[0]->IsWindowVisible());
    EXPECT_FALSE(p.m_arrSliders[6]->IsWindowVisible());

    // The hidden slope combo turns slot 8 into a second high-pass stage.
    auto* slope = p.GetDlgItemAs<plat::ComboBox>(IDC_MUSIC_HP_SLOPE);
    ASSERT_EQ(slope->GetCount(), 2);
    slope->SetCurSel(1);
    owner.sent.clear();
    p.NotifyCommand(*slope, plat::CBN_SELCHANGE);
    EXPECT_EQ(p.m_nType[8], 4);
    ASSERT_EQ(owner.sent.size(), 1u);
    EXPECT_EQ(owner.sent[0].l, 0x80004);

    // The input group's caption is drawn in blue.
    plat::CtlColor cc;
    p.OnCtlColor(cc, *p.GetDlgItem(IDC_MUSIC_INPUT_GROUP));
    EXPECT_TRUE(cc.hasText);
    EXPECT_EQ(cc.text, MusicLogic::kInputGroupTextColor);
}

TEST_F(InputPagesTest, MicBindingReachesTheLogic) {
    PageMic& p = Show(mic);
    PageMic2& p2 = Show(mic2, 1);
    auto* combo = p.GetDlgItemAs<plat::ComboBox>(IDC_MIC_FBC_MODE);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetLBText(1), "模式1");
    combo->SetCurSel(2);
    owner.sent.clear();
    p.NotifyCommand(*combo, plat::CBN_SELCHANGE);
    ASSERT_EQ(owner.sent.size(), 1u);
    EXPECT_EQ(owner.sent[0].msg, WM_FBC_MODE_CHANGED);
    EXPECT_EQ(p.Logic().FbcSelection(), 2);

    // The invalid state on the real combo, kept by a language change.
    p2.Logic().SetFbcModeInvalid();
    p2.m_bFbcInvalid = 1;
    auto* combo2 = p2.GetDlgItemAs<plat::ComboBox>(IDC_MIC_FBC_MODE);
    EXPECT_EQ(combo2->GetCount(), 1);
    EXPECT_EQ(combo2->GetWindowText(), "Invalid");
    EXPECT_FALSE(combo2->IsWindowEnabled());
    p2.SetLanguage(0);
    EXPECT_EQ(combo2->GetWindowText(), "无效");
    EXPECT_FALSE(combo2->IsWindowEnabled());

    // The second page's frames go out on its own channel; slot 0 twice.
    std::array<BYTE, LEN_DRC> f{};
    p2.Logic().BuildDrcCmd(f.data());
    EXPECT_EQ(f[4], CH_MIC2);
    EqBandCmd cmd;
    ASSERT_NE(p2.BuildBandCmd(&cmd, 0), nullptr);
    EXPECT_EQ(p2.ApplyRxFrequency(&cmd), 1);
    EXPECT_EQ(p2.GetDlgItemAs<plat::TrackBar>(IDC_INPUT_HP)->GetPageSize(), 1);
}

// Pictures of the three pages in Chinese and English (saved when
// KARAOKE_SHOTS names a directory).
TEST_F(InputPagesTest, Pictures) {
    for (int lang : {0, 1}) {
        const std::string suffix = lang == 0 ? "-zh" : "-en";
        Shot(Show(music, lang), "music" + suffix);
        music.reset();
        Shot(Show(mic, lang), "mic" + suffix);
        mic.reset();
        Shot(Show(mic2, lang), "mic2" + suffix);
        mic2.reset();
    }
}

}  // namespace

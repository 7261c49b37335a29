// The volume limits: the limits frame, the dialog's start/maximum coupling,
// and what OK and Cancel do to the master sliders, the device and the
// settings file.
#include <gtest/gtest.h>

#include "app/MasterVolumeTables.h"
#include "app/ShellTexts.h"
#include "app/StartConfig.h"
#include "app/VolumeLimits.h"
#include "core/FakeLabelPage.h"
#include "core/FakeShell.h"
#include "res/ControlIds.h"
#include "res/DialogTemplates.h"

namespace {

// Builds the frame into a buffer of the fixed limits-frame length and returns it as a vector, so
// it compares directly with the frames the shell queues.
std::vector<BYTE> LimitsFrame(const VolLimits& limits) {
    std::array<BYTE, LEN_SYS_VOLUME_LIMITS> out{};
    BuildVolumeLimitsCmd(out.data(), limits);
    return {out.begin(), out.end()};
}

TEST(VolumeLimits, FrameCarriesEachLimitTimesTwoAndAHalfTruncated) {
    // Each limit is multiplied by 2.5 and truncated: 64 gives 160 (0xA0) and 0 gives 0, so the
    // frame alternates 0x00, 0xA0 in the eight limit bytes.
    EXPECT_EQ(LimitsFrame({0, 64, 0, 64, 0, 64, 0, 64}),
              (std::vector<BYTE>{0xA5, 0x0D, 0xF9, 0x2C, 0x00, 0xA0, 0x00, 0xA0, 0x00, 0xA0, 0x00, 0xA0, 0xB2}));
    // Odd values show the truncation: 63 gives 157.5, sent as 157 (0x9D); 1 gives 2; 3 gives 7; 41
    // gives 102.
    const std::vector<BYTE> odd = LimitsFrame({63, 1, 3, 64, 0, 0, 40, 41});
    // The slice skips the first four bytes and drops the last one, leaving exactly the eight limit
    // bytes.
    EXPECT_EQ(std::vector<BYTE>(odd.begin() + 4, odd.end() - 1),
              (std::vector<BYTE>{0x9D, 0x02, 7, 160, 0, 0, 100, 102}));
    // The last byte is the checksum that CalcCheckSum computes over the built frame.
    EXPECT_EQ(odd.back(), CalcCheckSum(odd.data()));
    // Values outside the scale never give a level outside 0..160.
    const std::vector<BYTE> wild = LimitsFrame({-5, 900, 0, 65, 0, 64, 0, 64});
    EXPECT_EQ(wild[4], 0);
    EXPECT_EQ(wild[5], 160);
    EXPECT_EQ(wild[7], 160);
}

// page is declared before logic, so it is constructed first and the logic can be bound to it. The
// template controls must be added before InitControls so that it finds the sliders and value
// labels to set.
struct DialogFixture {
    DialogFixture(int lang, const VolLimits& limits) : logic(page, lang, limits) {
        AddTemplateControls(page, res::IDD_VOL_LIMIT);
        logic.InitControls();
    }
    // Reads the slider of row index through kVolLimitRowIds; Value reads that row's value label.
    int Pos(int index) { return *page.SliderPos(kVolLimitRowIds[index].slider); }
    std::string Value(int index) { return *page.ControlText(kVolLimitRowIds[index].value); }
    FakeLabelPage page;
    VolLimitDialogLogic logic;
};

// Language 2 yields the Thai captions and language 1 the English ones. Every slider gets the range
// 0..64, and each value label shows its slider position as a decimal string.
TEST(VolumeLimits, DialogShowsTheLimitsWithCaptionsInTheLanguage) {
    const VolLimits limits = {5, 60, 0, 64, 10, 20, 30, 31};
    DialogFixture d(2, limits);
    for (int i = 0; i < kVolLimitCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.page.ranges[kVolLimitRowIds[i].slider], (std::pair<int, int>{0, 64}));
        EXPECT_EQ(d.Pos(i), limits[static_cast<std::size_t>(i)]);
        EXPECT_EQ(d.Value(i), std::to_string(limits[static_cast<std::size_t>(i)]));
    }
    EXPECT_EQ(d.page.ControlText(1453), "เพลงระดับเสียงต่ำสุด:");
    EXPECT_EQ(d.page.ControlText(1454), "ปริมาณสูงสุดของไมโครโฟน:");
    EXPECT_EQ(d.page.ControlText(1471), "เสียงตรงปริมาณสูงสุด:");
    EXPECT_EQ(d.page.ControlText(plat::IDOK), "ยืนยัน");
    EXPECT_EQ(d.page.ControlText(plat::IDCANCEL), "ยกเลิก");
    EXPECT_EQ(d.logic.Title(), "จำกัดปริมาณ");
    EXPECT_EQ(d.logic.Limits(), limits);
    DialogFixture english(1, limits);
    EXPECT_EQ(english.page.ControlText(1456), "Music max volume:");
    EXPECT_EQ(english.logic.Title(), "Volume limit");
}

// Raising a start above its maximum raises the maximum to the same value, and lowering a maximum
// below its start lowers the start with it. For example, music {10, 40} with the start dragged to
// 50 becomes {50, 50}, while dragging it to 30 gives {30, 40}. A control that is not a limits
// slider changes nothing.
TEST(VolumeLimits, StartAndMaximumSlidersDragEachOtherAlong) {
    struct Case {
        const char* name;
        int slider;
        int pos;
        VolLimits after;
    };
    const VolLimits before = {10, 40, 10, 40, 10, 40, 10, 40};
    const Case cases[] = {
        {"music start above its maximum", 1001, 50, {50, 50, 10, 40, 10, 40, 10, 40}},
        {"music start below its maximum", 1001, 30, {30, 40, 10, 40, 10, 40, 10, 40}},
        {"start equal to its maximum", 1003, 40, {10, 40, 40, 40, 10, 40, 10, 40}},
        {"mic maximum below its start", 1002, 4, {10, 40, 4, 4, 10, 40, 10, 40}},
        {"effect maximum above its start", 1006, 20, {10, 40, 10, 40, 10, 20, 10, 40}},
        {"direct start above its maximum", 1469, 64, {10, 40, 10, 40, 10, 40, 64, 64}},
        {"direct maximum to 0", 1472, 0, {10, 40, 10, 40, 10, 40, 0, 0}},
        {"another control", 1017, 60, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogFixture d(1, before);
        // OnHScroll takes the control id and new position; the inner loop checks that the coupled
        // partner's slider and label were updated too, not only the dragged one.
        d.logic.OnHScroll(c.slider, c.pos);
        EXPECT_EQ(d.logic.Limits(), c.after);
        for (int i = 0; i < kVolLimitCount; ++i) {
            EXPECT_EQ(d.Pos(i), c.after[static_cast<std::size_t>(i)]) << i;
            EXPECT_EQ(d.Value(i), std::to_string(c.after[static_cast<std::size_t>(i)])) << i;
        }
    }
}

// FitCaptionColumn(left, width, widest, margin) first widens the column leftwards down to the
// margin, and only then shifts the rest right by the remaining excess.
TEST(VolumeLimits, CaptionColumnGrowsIntoTheMarginThenMovesTheRestRight) {
    struct Case {
        int widest;
        CaptionColumnFit fit;
    };
    // A column at 24..158 px with a 6 px margin.
    const Case cases[] = {
        {100, {24, 134, 0}},  // fits
        {134, {24, 134, 0}},
        {140, {18, 140, 0}},  // into the margin
        {152, {6, 152, 0}},
        {191, {6, 191, 39}},  // the rest moves right
    };
    for (const Case& c : cases) {
        // With widest 140 the column grows by 6 into the margin (left 18). With 152 it reaches
        // left 6. With 191 it is still at left 6, so width 191 leaves 191 - 152 = 39 to shift.
        const CaptionColumnFit fit = FitCaptionColumn(24, 134, c.widest, 6);
        EXPECT_EQ(fit.left, c.fit.left) << c.widest;
        EXPECT_EQ(fit.width, c.fit.width) << c.widest;
        EXPECT_EQ(fit.shift, c.fit.shift) << c.widest;
    }
    // A column already left of the margin never moves further left.
    EXPECT_EQ(FitCaptionColumn(2, 50, 60, 6).left, 2);
    EXPECT_EQ(FitCaptionColumn(2, 50, 60, 6).shift, 10);
}

struct ShellFixture {
    // Frames sent at startup are cleared, so each test sees only what the limits command queues.
    ShellFixture() {
        f.Start();
        f.queue.Clear();
    }
    // The fake view is primed to return OK with limits before the menu command runs; the ASSERT
    // aborts only this helper if the command is not handled.
    void Answer(const VolLimits& limits) {
        f.view.limitsOk = true;
        f.view.limitsAnswer = limits;
        ASSERT_TRUE(f.shell.OnCommand(ID_MENU_VOLUME_LIMIT));
    }
    FakeShell f;
};

TEST(VolumeLimits, OkSendsTheLimitsLowersTheSlidersAboveAndStoresTheKeys) {
    ShellFixture s;
    FakeShell& f = s.f;
    f.controls.SetSliderPos(IDC_MAIN_MIC1_LEVEL, 30);
    f.controls.SetSliderPos(IDC_MAIN_MIC2_LEVEL, 10);
    f.controls.SetSliderPos(IDC_MAIN_MUSIC_LEVEL, 50);
    // Only the mic maximum (20) is below a current slider: mic 1 at 30 drops to 20, and mic 2 at
    // 10 keeps its position.
    const VolLimits limits = {30, 64, 5, 20, 0, 64, 0, 64};
    s.Answer(limits);

    EXPECT_EQ(f.shell.m_nVolLimit, limits);
    ASSERT_EQ(f.queue.frames.size(), 1u);
    EXPECT_EQ(f.queue.frames[0], LimitsFrame(limits));
    EXPECT_EQ(f.controls.SliderPos(IDC_MAIN_MIC1_LEVEL), 20);
    EXPECT_EQ(f.controls.ControlText(IDC_MAIN_MIC1_LEVEL_VALUE), "20");
    EXPECT_EQ(f.controls.SliderPos(IDC_MAIN_MIC2_LEVEL), 10);
    EXPECT_EQ(f.controls.ranges[IDC_MAIN_MIC1_LEVEL], (std::pair<int, int>{0, 20}));
    EXPECT_EQ(f.controls.ranges[IDC_MAIN_MIC2_LEVEL], (std::pair<int, int>{0, 20}));
    EXPECT_EQ(f.controls.ranges[IDC_MAIN_MUSIC_LEVEL], (std::pair<int, int>{0, 64}));
    // The start values wait for the next program start.
    EXPECT_EQ(f.controls.SliderPos(IDC_MAIN_MUSIC_LEVEL), 50);
    // One timer for mic 1 only.
    EXPECT_TRUE(f.shell.IsTimerArmed(0x10465));
    EXPECT_FALSE(f.shell.IsTimerArmed(0x30465));
    EXPECT_FALSE(f.shell.IsTimerArmed(0x20465));
    // The lowered level goes out 150 clock units after OK, not with the limits frame: at 149 only
    // that frame is queued.
    f.Advance(149);
    EXPECT_EQ(f.queue.frames.size(), 1u);
    f.Advance(1);
    ASSERT_EQ(f.queue.frames.size(), 2u);
    std::array<BYTE, LEN_VOLUME> mic1{};
    BuildMasterVolumeCmd(mic1.data(), 0, 20);
    EXPECT_EQ(f.queue.frames[1], std::vector<BYTE>(mic1.begin(), mic1.end()));

    // Reading the file back yields the same limits, and the keys are written in kVolLimitKeys
    // order.
    EXPECT_EQ(ReadStartConfig(f.configPath).volLimit, limits);
    const std::string file = f.ConfigText();
    for (std::size_t i = 0; i + 1 < kVolLimitKeys.size(); ++i)
        EXPECT_LT(file.find(kVolLimitKeys[i]), file.find(kVolLimitKeys[i + 1])) << i;
    EXPECT_NE(file.find("micendvol=20"), std::string::npos);
    EXPECT_TRUE(f.view.boxes.empty());
}

TEST(VolumeLimits, LoweringTheMusicMaximumSendsBothMusicChannels) {
    ShellFixture s;
    FakeShell& f = s.f;
    f.controls.SetSliderPos(IDC_MAIN_MUSIC_LEVEL, 60);
    f.controls.SetSliderPos(IDC_MAIN_EFFECT_LEVEL, 60);
    // The music maximum 32 is below the slider at 60, so the limits frame is followed by one
    // volume frame for each music channel. Effect stays at 60 because its maximum is 64.
    s.Answer({0, 32, 0, 64, 0, 64, 0, 64});
    EXPECT_TRUE(f.shell.IsTimerArmed(0x100465));
    f.Advance(150);
    ASSERT_EQ(f.queue.frames.size(), 3u);
    EXPECT_EQ(f.queue.frames[1][FRAME_OFS_CMD], CMD_VOLUME);
    EXPECT_EQ(f.queue.frames[1][FRAME_OFS_CHANNEL], CH_MUSIC);
    EXPECT_EQ(f.queue.frames[2][FRAME_OFS_CHANNEL], CH_MUSIC2);
    EXPECT_EQ(f.controls.SliderPos(IDC_MAIN_EFFECT_LEVEL), 60);
    EXPECT_EQ(f.controls.ControlText(IDC_MAIN_MUSIC_LEVEL_VALUE), "32");
}

TEST(VolumeLimits, SeveralLoweredSlidersShareOneTimer) {
    ShellFixture s;
    FakeShell& f = s.f;
    // Every slider at 64 is above every new maximum, so all of them are lowered under the single
    // timer checked below.
    for (const int id : MasterVolumeSliderIds) f.controls.SetSliderPos(id, 64);
    s.Answer({0, 10, 0, 20, 0, 30, 0, 40});
    EXPECT_TRUE(f.shell.IsTimerArmed(0x1F0465));
    f.Advance(150);
    // mic 1, mic 2, direct, effect, music twice.
    ASSERT_EQ(f.queue.frames.size(), 7u);
    // Byte 4 of each queued frame is read as its channel, in send order after the limits frame.
    const std::vector<BYTE> channels = {f.queue.frames[1][4], f.queue.frames[2][4], f.queue.frames[3][4],
                                        f.queue.frames[4][4], f.queue.frames[5][4], f.queue.frames[6][4]};
    EXPECT_EQ(channels, (std::vector<BYTE>{CH_MIC1, CH_MIC2, CH_DIRECT, CH_EFFECT, CH_MUSIC, CH_MUSIC2}));
    EXPECT_EQ(f.controls.SliderPos(IDC_MAIN_DIRECT_LEVEL), 40);
    EXPECT_EQ(f.controls.SliderPos(IDC_MAIN_EFFECT_LEVEL), 30);
}

TEST(VolumeLimits, TheDialogGetsTheInterfaceLanguageAndTheCurrentLimits) {
    ShellFixture s;
    FakeShell& f = s.f;
    // The Vietnamese language switch reaches the dialog as language 3. The second dialog is shown
    // the limits stored by the first OK.
    f.shell.OnCommand(ID_LANG_VIETNAMESE);
    s.Answer({1, 2, 3, 4, 5, 6, 7, 8});
    s.Answer({0, 64, 0, 64, 0, 64, 0, 64});
    EXPECT_EQ(f.view.limitsLang, 3);
    EXPECT_EQ(f.view.limitsShown, (VolLimits{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(VolumeLimits, CancelLeavesSlidersDeviceAndFileUntouched) {
    ShellFixture s;
    FakeShell& f = s.f;
    f.controls.SetSliderPos(IDC_MAIN_MIC1_LEVEL, 30);
    const FakeLabelPage before = f.controls;
    const std::string file = f.ConfigText();
    // Cancel is given a non-default answer to show that the answer is ignored. Advancing 1000
    // confirms that no delayed timer sends anything later.
    f.view.limitsOk = false;
    f.view.limitsAnswer = {0, 1, 0, 1, 0, 1, 0, 1};
    ASSERT_TRUE(f.shell.OnCommand(ID_MENU_VOLUME_LIMIT));
    f.Advance(1000);
    EXPECT_EQ(f.shell.m_nVolLimit, kVolLimitDefaults);
    EXPECT_EQ(f.controls.sliders, before.sliders);
    EXPECT_EQ(f.controls.ranges, before.ranges);
    EXPECT_EQ(f.controls.controls, before.controls);
    EXPECT_TRUE(f.queue.frames.empty());
    EXPECT_EQ(f.ConfigText(), file);
}

}  // namespace

// The template registry: lookups by id, the connect dialog's template as
// data, refusal of a second template under a taken id.
#include <gtest/gtest.h>

#include <array>

#include "res/DialogTemplates.h"

namespace {

// Reads the connect dialog straight from the registered data: its size, the absence of the caption
// style bit, and two controls found by numeric id. Renumbering or moving a control in the template
// fails here, and ASSERT_NE stops the test before a null control is dereferenced.
TEST(DialogTemplates, ConnectDialogTemplateIsRegisteredAsData) {
    const res::DialogTemplate* t = res::FindDialogTemplate(res::IDD_UART_CONNECT);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->cx, 265);
    EXPECT_EQ(t->cy, 42);
    EXPECT_EQ(t->style & plat::DS_CAPTION, 0u);
    const res::CtlTemplate* status = res::FindControl(*t, 1006);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->kind, res::CtlKind::Static);
    EXPECT_STREQ(status->text, "COM1");
    EXPECT_EQ(status->x, 7);
    EXPECT_EQ(status->cx, 122);
    const res::CtlTemplate* progress = res::FindControl(*t, 1437);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->kind, res::CtlKind::ProgressBar);
    EXPECT_EQ(progress->y, 21);
    EXPECT_EQ(progress->cx, 251);
}

// Both lookups answer nullptr instead of failing: FindDialogTemplate for a template id nobody
// registered (-7), and FindControl for an id the wait template does not hold (4242).
TEST(DialogTemplates, LookupsAnswerNoneForUnknownIds) {
    EXPECT_EQ(res::FindDialogTemplate(-7), nullptr);
    const res::DialogTemplate* wait = res::FindDialogTemplate(res::IDD_PAGE_WAIT);
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(res::FindControl(*wait, 4242), nullptr);
    // The "Please Wait" text has the common static id and is never looked up by id.
    EXPECT_EQ(res::FindControl(*wait, plat::IDC_STATIC), nullptr);
}

// Each case names a template, one control id it must contain, and that control's kind.
TEST(DialogTemplates, SmallDialogsHaveTheirControls) {
    struct Case { int tmpl; int control; res::CtlKind kind; };
    const Case cases[] = {
        {res::IDD_ABOUTBOX, plat::IDOK, res::CtlKind::Button},
        {res::IDD_PAGE_WAIT, 1440, res::CtlKind::ProgressBar},
        {res::IDD_VOL_LIMIT, 1472, res::CtlKind::TrackBar},
        {res::IDD_VOL_LIMIT, 1471, res::CtlKind::Static},
        {res::IDD_VOL_LIMIT, plat::IDCANCEL, res::CtlKind::Button},
    };
    for (const Case& c : cases) {
        const res::DialogTemplate* t = res::FindDialogTemplate(c.tmpl);
        // ASSERT_NE returns from the whole test, so a missing template ends it here instead of
        // passing null to FindControl.
        ASSERT_NE(t, nullptr) << c.tmpl;
        const res::CtlTemplate* ctl = res::FindControl(*t, c.control);
        // The streamed template and control ids name the failing case, since the loop alone would
        // not show which one it was.
        ASSERT_NE(ctl, nullptr) << c.tmpl << "/" << c.control;
        EXPECT_EQ(ctl->kind, c.kind) << c.tmpl << "/" << c.control;
    }
}

TEST(DialogTemplates, VolumeLimitRowsPairCaptionSliderAndValueInLimitOrder) {
    // Row i holds limit i: its caption, slider and value static share the row.
    struct Row { int y; int caption; int slider; int value; const char* text; };
    // The rows are listed in limit order, not id order. The slider ids run 1001, 1004, 1003, 1002,
    // 1005, 1006, so sorting by id would pair the wrong caption. The y values step by 19 over the
    // first six rows (16 to 111), then by 21 twice (132, 153).
    const Row rows[] = {
        {16, 1453, 1001, 1459, "音乐起始音量:"},   {35, 1456, 1004, 1462, "音乐最大音量:"},
        {54, 1458, 1003, 1460, "话筒起始音量:"},   {73, 1454, 1002, 1461, "话筒最大音量:"},
        {92, 1455, 1005, 1463, "效果起始音量:"},   {111, 1457, 1006, 1464, "效果最大音量:"},
        {132, 1468, 1469, 1470, "直达音起始音量:"}, {153, 1471, 1472, 1473, "直达音最大音量:"},
    };
    const res::DialogTemplate* t = res::FindDialogTemplate(res::IDD_VOL_LIMIT);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->cx, 278);
    EXPECT_EQ(t->cy, 213);
    // Within a row, caption and value share the row's y exactly, at x 16 and 243. The slider sits
    // at x 108, width 113, within 2 units of that y, and must not carry TBS_VERT.
    for (const Row& r : rows) {
        const res::CtlTemplate* caption = res::FindControl(*t, r.caption);
        const res::CtlTemplate* slider = res::FindControl(*t, r.slider);
        const res::CtlTemplate* value = res::FindControl(*t, r.value);
        // All three ids must resolve before any field is read; the failure names the row by its
        // caption id.
        ASSERT_TRUE(caption && slider && value) << r.caption;
        EXPECT_EQ(caption->y, r.y) << r.caption;
        EXPECT_EQ(caption->x, 16) << r.caption;
        EXPECT_STREQ(caption->text, r.text);
        EXPECT_EQ(slider->kind, res::CtlKind::TrackBar) << r.slider;
        EXPECT_EQ(slider->x, 108) << r.slider;
        EXPECT_EQ(slider->cx, 113) << r.slider;
        EXPECT_NEAR(slider->y, r.y, 2) << r.slider;
        EXPECT_EQ(slider->style & plat::TBS_VERT, 0u) << r.slider;
        EXPECT_EQ(value->y, r.y) << r.value;
        EXPECT_EQ(value->x, 243) << r.value;
    }
    const res::CtlTemplate* ok = res::FindControl(*t, plat::IDOK);
    const res::CtlTemplate* cancel = res::FindControl(*t, plat::IDCANCEL);
    ASSERT_TRUE(ok && cancel);
    // Packing x, y, cx, cy into arrays checks each button's placement in one comparison, and a
    // failure prints all four values. The expected y differs by one between OK (180) and Cancel
    // (179).
    EXPECT_EQ((std::array{ok->x, ok->y, ok->cx, ok->cy}), (std::array{69, 180, 50, 14}));
    EXPECT_EQ((std::array{cancel->x, cancel->y, cancel->cx, cancel->cy}), (std::array{159, 179, 50, 14}));
    // Only OK is required to carry the default push button bit; Cancel's style is not checked.
    EXPECT_NE(ok->style & plat::BS_DEFPUSHBUTTON, 0u);
}

// The first template registered under 90001 is accepted. The second, with 99 where the first has
// 10 and no controls, returns false. Lookups keep answering the first one, with cx 10.
TEST(DialogTemplates, SecondRegistrationOfAnIdIsRefused) {
    static constexpr res::CtlTemplate kOne[] = {{5, res::CtlKind::Edit, 0, 0, 10, 10, "x"}};
    EXPECT_TRUE(res::RegisterDialogTemplate({90001, 10, 10, "", "MS Shell Dlg", 8, 0, kOne}));
    EXPECT_FALSE(res::RegisterDialogTemplate({90001, 99, 99, "", "MS Shell Dlg", 8, 0, {}}));
    EXPECT_EQ(res::FindDialogTemplate(90001)->cx, 10);
}

}  // namespace

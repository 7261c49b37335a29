// The template registry: lookups by id, the connect dialog's template as
// data, refusal of a second template under a taken id.
#include <gtest/gtest.h>

#include "res/DialogTemplates.h"

namespace {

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

TEST(DialogTemplates, LookupsAnswerNoneForUnknownIds) {
    EXPECT_EQ(res::FindDialogTemplate(-7), nullptr);
    const res::DialogTemplate* wait = res::FindDialogTemplate(res::IDD_PAGE_WAIT);
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(res::FindControl(*wait, 4242), nullptr);
    // The "Please Wait" text has the common static id and is never looked up by id.
    EXPECT_EQ(res::FindControl(*wait, plat::IDC_STATIC), nullptr);
}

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
        ASSERT_NE(t, nullptr) << c.tmpl;
        const res::CtlTemplate* ctl = res::FindControl(*t, c.control);
        ASSERT_NE(ctl, nullptr) << c.tmpl << "/" << c.control;
        EXPECT_EQ(ctl->kind, c.kind) << c.tmpl << "/" << c.control;
    }
}

TEST(DialogTemplates, SecondRegistrationOfAnIdIsRefused) {
    static constexpr res::CtlTemplate kOne[] = {{5, res::CtlKind::Edit, 0, 0, 10, 10, "x"}};
    EXPECT_TRUE(res::RegisterDialogTemplate({90001, 10, 10, "", "MS Shell Dlg", 8, 0, kOne}));
    EXPECT_FALSE(res::RegisterDialogTemplate({90001, 99, 99, "", "MS Shell Dlg", 8, 0, {}}));
    EXPECT_EQ(res::FindDialogTemplate(90001)->cx, 10);
}

}  // namespace

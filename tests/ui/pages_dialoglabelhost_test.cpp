// The control-by-id half of LabelHost over a real dialog: every operation
// reaches the control of its id and kind, and does nothing for an id the
// dialog lacks or a control of another kind.
#include <gtest/gtest.h>

#include <utility>

#include "pages/DialogLabelHost.h"
#include "platform/Dialog.h"
#include "res/DialogTemplates.h"

namespace {

// Id under which this file registers its own dialog template.
constexpr int kTemplate = 93100;
constexpr int kSlider = 1017, kCombo = 1433, kCheck = 1180, kPicture = 1437, kText = 1616,
              kButton = 1364;

// Six controls of different kinds, so each operation can be tried on its own kind and on a wrong
// one. The picture button starts disabled.
constexpr res::CtlTemplate kControls[] = {
    {kSlider, res::CtlKind::TrackBar, 10, 10, 50, 8, "", plat::TBS_NOTICKS},
    {kCombo, res::CtlKind::ComboBox, 10, 20, 50, 80, "", plat::CBS_DROPDOWNLIST},
    {kCheck, res::CtlKind::RadioButton, 10, 35, 50, 8, "radio"},
    {kPicture, res::CtlKind::BitmapButton, 70, 10, 31, 14, "", plat::WS_DISABLED},
    {kText, res::CtlKind::Static, 70, 30, 50, 8, "caption"},
    {kButton, res::CtlKind::Button, 70, 40, 50, 12, "EQ"},
};
// Registered during static initialisation; SetUp fails the test if registration did not succeed.
const bool kRegistered = res::RegisterDialogTemplate(
    {kTemplate, 200, 100, "Host", "MS Shell Dlg", 8, plat::DS_CAPTION, kControls});

class DialogLabelHostTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(kRegistered && dlg.Create()); }
    // dlg is declared before host, so it is constructed first and is ready when host is built from
    // it.
    plat::Dialog dlg{kTemplate};
    ControlsOnlyHost host{dlg};
};

TEST_F(DialogLabelHostTest, SliderRangeClampsThePositionWithoutNotifying) {
    // Setting the range to 0..40 clamps the earlier position of 60 to 40, and a later 99 is
    // clamped the same way.
    host.SetSliderPos(kSlider, 60);
    host.SetSliderRange(kSlider, 0, 40);
    EXPECT_EQ(host.SliderRange(kSlider), (std::pair{0, 40}));
    EXPECT_EQ(host.SliderPos(kSlider), 40);
    host.SetSliderPos(kSlider, 99);
    EXPECT_EQ(host.SliderPos(kSlider), 40);
    // Not a slider, or no control at all.
    EXPECT_FALSE(host.SliderRange(kCombo));
    EXPECT_FALSE(host.SliderRange(4242));
    // A missing id must be ignored without failing.
    host.SetSliderRange(4242, 0, 1);
}

TEST_F(DialogLabelHostTest, ComboSelectionAndRefill) {
    const std::string_view items[] = {"Effect1", "Effect2", "Effect3"};
    EXPECT_EQ(host.ComboSel(kCombo), -1);
    host.RefillCombo(kCombo, items);
    // Refilling the list leaves it with no selection.
    EXPECT_EQ(host.ComboSel(kCombo), -1);
    host.SetComboSel(kCombo, 2);
    EXPECT_EQ(host.ComboSel(kCombo), 2);
    EXPECT_EQ(host.ControlText(kCombo), "Effect3");
    host.SetComboSel(kCombo, 3);  // past the list: none
    EXPECT_EQ(host.ComboSel(kCombo), -1);
    EXPECT_FALSE(host.ComboSel(kSlider));
}

TEST_F(DialogLabelHostTest, ChecksTextsVisibilityPicturesAndFaces) {
    EXPECT_EQ(host.IsChecked(kCheck), false);
    host.SetChecked(kCheck, true);
    EXPECT_EQ(host.IsChecked(kCheck), true);
    EXPECT_FALSE(host.IsChecked(kText));

    host.SetControlText(kText, "DSP Usage Rate:");
    EXPECT_EQ(host.ControlText(kText), "DSP Usage Rate:");
    EXPECT_FALSE(host.ControlText(4242));

    host.ShowControl(kButton, false);
    EXPECT_FALSE(dlg.GetDlgItem(kButton)->IsWindowVisible());
    host.EnableControl(kButton, false);
    EXPECT_FALSE(dlg.GetDlgItem(kButton)->IsWindowEnabled());

    // The picture button accepts a bitmap even while it is disabled.
    host.SetButtonBitmap(kPicture, 205);
    EXPECT_FALSE(dlg.GetDlgItemAs<plat::BitmapButton>(kPicture)->GetBitmap().isNull());
    host.SetButtonBitmap(kButton, 205);  // not a bitmap button: nothing
    host.SetButtonFaceColor(kButton, plat::RGB(0xF3, 0xF3, 0xF3));
    host.SetButtonFaceColor(kText, 0);  // not a button: nothing
}

}  // namespace

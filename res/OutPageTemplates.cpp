// Templates of the output pages: main left (132), main right (218) and bass
// (135). Each control group is a captionless frame holding its value label
// (a DoubleLabel once bound) above its horizontal slider, as on the Effect
// page. The run-time band controls stand at the left; the main pages move
// their whole panel next to them at run time, the bass page's panel already
// stands clear of its five bands.
//
// Main panel, five columns: PREV over NEXT; phase, the output's volume, the
// channel caption with the mute button, delay (hidden energy below);
// compressor threshold, ratio, soft knee, attack, release; routes direct,
// effect, music left, music right (hidden effect right below); the
// high-pass block over the low-pass block: slider with its digit entry to
// the right, then the family and slope combos with their captions.
// Both twins hold both volume groups, channel captions and mute buttons;
// each shows its own.
#include <array>
#include <cstddef>
#include <span>

#include "res/BitmapIds.h"
#include "res/ControlIds.h"
#include "res/DialogTemplates.h"
#include "res/SliderGroupTemplate.h"

namespace {

using plat::IDC_STATIC;
using res::CtlKind;
using res::CtlTemplate;

using res::kGroupFrameDx;
using res::kGroupFrameDy;
using res::kGroupFrameExtraCx;
using res::kGroupLabelCy;
using res::kGroupLabelDy;
using res::kGroupSliderCy;
using res::kGroupSliderStyle;
// Widths (dialog units) fit the longest caption and value of each column in
// every language, and the whole panel fits the main window's page area
// beside six band columns.
constexpr int kOutputCx = 106;    // phase, volume, delay
constexpr int kDrcCx = 108;       // compressor
constexpr int kRouteCx = 138;     // routes: their captions are the longest
constexpr int kColumnGap = 9;     // from one slider's left to the next frame
constexpr int kFilterCx = 66;     // filter frequency sliders
constexpr int kEntryCx = 30;
constexpr int kFilterBlockCx = kFilterCx + 2 + kEntryCx;
constexpr int kCaptionCx = 30;    // family and slope captions, left of their combos
constexpr int kFamilyCx = kFilterBlockCx - kCaptionCx - 1;
constexpr int kSlopeCx = 40;
constexpr int kComboRowDy = 16;   // combo rows below the slider
constexpr int kFilterBlockDy = 64;  // low-pass block below the high-pass block
constexpr int kRowDy = 27;      // one group below the next

constexpr plat::Style kEntryStyle =
    plat::ES_NUMBER | plat::ES_RIGHT | plat::ES_AUTOHSCROLL | plat::WS_TABSTOP | plat::WS_BORDER;
constexpr plat::Style kComboStyle = plat::CBS_DROPDOWNLIST | plat::WS_TABSTOP;

// Room for every control of a page.
constexpr std::size_t kMaxControls = 96;

struct Builder {
    std::array<CtlTemplate, kMaxControls> controls{};
    std::size_t count = 0;

    constexpr void Add(const CtlTemplate& c) { controls[count++] = c; }
    // Frame, label and slider of one group; (x, y) is the slider's corner.
    constexpr void Group(int frame, int label, int slider, int x, int y, int cx, bool visible = true) {
        for (const CtlTemplate& c : res::SliderGroup(frame, label, slider, x, y, cx, visible)) Add(c);
    }
    // Compressor column at x from y.
    constexpr void Compressor(int x, int y) {
        Group(IDC_DRC_THRESHOLD_FRAME, IDC_DRC_THRESHOLD_LABEL, IDC_DRC_THRESHOLD, x, y, kDrcCx);
        Group(IDC_DRC_RATIO_FRAME, IDC_DRC_RATIO_LABEL, IDC_DRC_RATIO, x, y + kRowDy, kDrcCx);
        Group(IDC_DRC_KNEE_FRAME, IDC_DRC_KNEE_LABEL, IDC_DRC_KNEE, x, y + 2 * kRowDy, kDrcCx);
        Group(IDC_DRC_ATTACK_FRAME, IDC_DRC_ATTACK_LABEL, IDC_DRC_ATTACK, x, y + 3 * kRowDy, kDrcCx);
        Group(IDC_DRC_RELEASE_FRAME, IDC_DRC_RELEASE_LABEL, IDC_DRC_RELEASE, x, y + 4 * kRowDy, kDrcCx);
    }
    // Route column at x from y; the effect-right route is hidden below.
    constexpr void Routes(int x, int y) {
        Group(IDC_ROUTE_DIRECT_FRAME, IDC_ROUTE_DIRECT_LABEL, IDC_ROUTE_DIRECT, x, y, kRouteCx);
        Group(IDC_ROUTE_EFFECT_FRAME, IDC_ROUTE_EFFECT_LABEL, IDC_ROUTE_EFFECT, x, y + kRowDy, kRouteCx);
        Group(IDC_ROUTE_MUSIC_LEFT_FRAME, IDC_ROUTE_MUSIC_LEFT_LABEL, IDC_ROUTE_MUSIC_LEFT, x,
              y + 2 * kRowDy, kRouteCx);
        Group(IDC_ROUTE_MUSIC_RIGHT_FRAME, IDC_ROUTE_MUSIC_RIGHT_LABEL, IDC_ROUTE_MUSIC_RIGHT, x,
              y + 3 * kRowDy, kRouteCx);
        Group(IDC_ROUTE_EFFECT_RIGHT_FRAME, IDC_ROUTE_EFFECT_RIGHT_LABEL, IDC_ROUTE_EFFECT_RIGHT, x,
              y + 4 * kRowDy, kRouteCx, false);
    }
    // One filter block: a frame around the label, the slider with its entry,
    // then the family combo and below it the slope combo, each with its
    // caption to its left.
    constexpr void Filter(int frame, int label, int slider, int entry, int familyCaption, int family,
                          int slopeCaption, int slope, int x, int y) {
        const int familyY = y + kComboRowDy;
        const int slopeY = familyY + kComboRowDy;
        Add({frame, CtlKind::GroupBox, x + kGroupFrameDx, y + kGroupFrameDy,
             kFilterBlockCx + kGroupFrameExtraCx, slopeY + 16 - (y + kGroupFrameDy), "", 0, true});
        Add({label, CtlKind::Static, x, y + kGroupLabelDy, kFilterBlockCx, kGroupLabelCy, ""});
        Add({slider, CtlKind::TrackBar, x, y, kFilterCx, kGroupSliderCy, "", kGroupSliderStyle});
        Add({entry, CtlKind::Edit, x + kFilterCx + 2, y - 1, kEntryCx, 12, "", kEntryStyle});
        Add({familyCaption, CtlKind::Static, x, familyY + 2, kCaptionCx, 9, "类型：", plat::SS_RIGHT});
        Add({family, CtlKind::ComboBox, x + kCaptionCx + 1, familyY, kFamilyCx, 60, "", kComboStyle});
        Add({slopeCaption, CtlKind::Static, x, slopeY + 2, kCaptionCx, 9, "斜率：", plat::SS_RIGHT});
        Add({slope, CtlKind::ComboBox, x + kCaptionCx + 1, slopeY, kSlopeCx, 110, "", kComboStyle});
    }
    // The compressor, route and filter columns right of the output column
    // whose slider stands at x.
    constexpr void Panel(int x, int y) {
        const int drc = x + kOutputCx + kColumnGap;
        const int routes = drc + kDrcCx + kColumnGap;
        Compressor(drc, y);
        Routes(routes, y);
        Filters(routes + kRouteCx + kColumnGap, y);
    }
    constexpr void Filters(int x, int y) {
        Filter(IDC_HP_FRAME, IDC_HP_LABEL, IDC_HP_FREQ, IDC_HP_EDIT, IDC_HP_FAMILY_CAPTION,
               IDC_HP_FAMILY, IDC_HP_SLOPE_CAPTION, IDC_HP_SLOPE, x, y);
        Filter(IDC_LP_FRAME, IDC_LP_LABEL, IDC_LP_FREQ, IDC_LP_EDIT, IDC_LP_FAMILY_CAPTION,
               IDC_LP_FAMILY, IDC_LP_SLOPE_CAPTION, IDC_LP_SLOPE, x, y + kFilterBlockDy);
    }
};

// Panel origin of the main templates; the page moves the panel at run time.
constexpr int kMainX = 330;
constexpr int kTop = 20;

constexpr Builder MainPage(bool left) {
    Builder b;
    const int x = kMainX;
    b.Add({IDC_PAGE_PREV, CtlKind::BitmapButton, x, kTop - 8, 24, 16, "", 0, true, IDB_PREV_DISABLED});
    b.Add({IDC_PAGE_NEXT, CtlKind::BitmapButton, x, kTop + 12, 24, 16, "", 0, true, IDB_NEXT});
    const int c2 = x + 32;
    b.Group(IDC_PHASE_FRAME, IDC_PHASE_LABEL, IDC_PHASE, c2, kTop, kOutputCx);
    // Both volume groups at one place; the page's own is shown.
    b.Group(IDC_OUT_LEFT_VOLUME_FRAME, IDC_OUT_LEFT_VOLUME_LABEL, IDC_OUT_LEFT_VOLUME, c2,
            kTop + kRowDy, kOutputCx, left);
    b.Group(IDC_OUT_RIGHT_VOLUME_FRAME, IDC_OUT_RIGHT_VOLUME_LABEL, IDC_OUT_RIGHT_VOLUME, c2,
            kTop + kRowDy, kOutputCx, !left);
    const int muteY = kTop + 2 * kRowDy - 10;
    b.Add({IDC_OUT_LEFT_CAPTION, CtlKind::Static, c2, muteY + 2, 58, 9, "左声道：", 0, left});
    b.Add({IDC_OUT_RIGHT_CAPTION, CtlKind::Static, c2, muteY + 2, 58, 9, "右声道：", 0, !left});
    b.Add({IDC_OUT_LEFT_MUTE, CtlKind::Button, c2 + 60, muteY, 44, 13, "静音", plat::WS_TABSTOP, left});
    b.Add({IDC_OUT_RIGHT_MUTE, CtlKind::Button, c2 + 60, muteY, 44, 13, "静音", plat::WS_TABSTOP, !left});
    b.Group(IDC_OUT_DELAY_FRAME, IDC_OUT_DELAY_LABEL, IDC_OUT_DELAY, c2, kTop + 3 * kRowDy, kOutputCx);
    b.Group(IDC_ENERGY_FRAME, IDC_ENERGY_LABEL, IDC_ENERGY, c2, kTop + 4 * kRowDy, kOutputCx, false);
    b.Panel(c2, kTop);
    return b;
}

// The bass panel stands right of the five band columns.
constexpr int kBassX = 275;

constexpr Builder BassPage() {
    Builder b;
    const int x = kBassX;
    b.Group(IDC_STATIC, IDC_BASS_VOLUME_LABEL, IDC_BASS_VOLUME, x, kTop,
            kOutputCx);
    b.Add({IDC_BASS_MUTE, CtlKind::Button, x + kOutputCx - 44, kTop + 15, 44, 13, "静音",
           plat::WS_TABSTOP});
    b.Group(IDC_PHASE_FRAME, IDC_PHASE_LABEL, IDC_PHASE, x, kTop + kRowDy + 18, kOutputCx);
    b.Group(IDC_STATIC, IDC_BASS_DELAY_LABEL, IDC_BASS_DELAY, x, kTop + 2 * kRowDy + 18, kOutputCx);
    b.Panel(x, kTop);
    return b;
}

constexpr Builder kMainLeft = MainPage(true);
constexpr Builder kMainRight = MainPage(false);
constexpr Builder kBass = BassPage();

constexpr std::span<const CtlTemplate> Controls(const Builder& b) { return {b.controls.data(), b.count}; }

const bool kRegistered[] = {
    res::RegisterDialogTemplate(
        {res::IDD_PAGE_MAINOUT, 969, 285, "", "MS Shell Dlg", 8, plat::DS_CHILD, Controls(kMainLeft)}),
    res::RegisterDialogTemplate(
        {res::IDD_PAGE_MAINOUT2, 965, 289, "", "MS Shell Dlg", 8, plat::DS_CHILD, Controls(kMainRight)}),
    res::RegisterDialogTemplate(
        {res::IDD_PAGE_BASSOUT, 969, 264, "", "MS Shell Dlg", 8, plat::DS_CHILD, Controls(kBass)}),
};

}  // namespace

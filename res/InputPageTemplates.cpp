// Templates of the input pages: Music (130), Mic (129) and Mic2 (216).
//
// Each parameter is a group box (its frame) holding the slider's value label
// (a DoubleLabel once bound) above the horizontal slider. The compressor
// column stands left of the noise-gate column; PREV and NEXT stand at the
// left edge, where the page moves them beside its run-time band grid. The
// hidden controls keep their places; nothing shows them. Labels start
// empty: the page writes them when it resets its defaults.
#include <array>

#include "res/BitmapIds.h"
#include "res/ControlIds.h"
#include "res/DialogTemplates.h"

namespace {

using res::CtlKind;
using res::CtlTemplate;

// Style of every row slider: thumb pointed both ways, no tick marks, and reachable with the tab
// key.
constexpr plat::Style kSliderStyle = plat::TBS_BOTH | plat::TBS_NOTICKS | plat::WS_TABSTOP;

// A slider row relative to the slider's top-left corner: the label above,
// as wide as the slider; the frame around both.
constexpr int kSliderCy = 12;
// The label's top is 10 units above the slider and the label is 9 tall, so it ends one unit above
// the slider's top.
constexpr int kLabelDy = -10;
constexpr int kLabelCy = 9;
// The frame starts 4 left of and 12 above the slider, and is 8 wider, so it overhangs 4 on each
// side. Its 25-unit height puts its bottom at y+13, one below the 12-tall slider.
constexpr int kFrameDx = -4;
constexpr int kFrameDy = -12;
constexpr int kFrameExtraCx = 8;
constexpr int kFrameCy = 25;

// One slider parameter: the ids of its frame, label and slider, the slider's top-left corner and
// width. visible defaults to true, so only hidden rows spell it out.
struct Row {
    int frame, label, slider;
    int x, y, cx;
    bool visible = true;
};

// Frame, label and slider of each row, in creation order.
template <std::size_t N>
constexpr std::array<CtlTemplate, 3 * N> Rows(const std::array<Row, N>& rows) {
    // Row i fills slots 3i, 3i+1 and 3i+2 as frame, label, slider, so each frame precedes the
    // controls it encloses. Example: the Music threshold row at (562, 21), cx 118, gives frame
    // (558, 9, 126, 25), label (562, 11, 118, 9) and slider (562, 21, 118, 12).
    std::array<CtlTemplate, 3 * N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        const Row& r = rows[i];
        // The trailing "", 0 and visible give the control no caption and no extra style, and hide
        // all three controls of a hidden row together.
        out[3 * i] = {r.frame, CtlKind::GroupBox, r.x + kFrameDx, r.y + kFrameDy,
                      r.cx + kFrameExtraCx, kFrameCy, "", 0, r.visible};
        out[3 * i + 1] = {r.label, CtlKind::Static, r.x, r.y + kLabelDy, r.cx, kLabelCy, "", 0,
                          r.visible};
        out[3 * i + 2] = {r.slider, CtlKind::TrackBar, r.x, r.y, r.cx, kSliderCy, "",
                          kSliderStyle, r.visible};
    }
    return out;
}

// Copies a's controls, then b's, keeping both orders. For Music that is 16 own controls followed
// by 36 row controls (12 rows × 3), 52 in all.
template <std::size_t A, std::size_t B>
constexpr std::array<CtlTemplate, A + B> Join(const std::array<CtlTemplate, A>& a,
                                              const std::array<CtlTemplate, B>& b) {
    std::array<CtlTemplate, A + B> out{};
    for (std::size_t i = 0; i < A; ++i) out[i] = a[i];
    for (std::size_t i = 0; i < B; ++i) out[A + i] = b[i];
    return out;
}

// Both buttons are 28×20 bitmap buttons. Prev starts with the disabled picture and Next with the
// enabled one.
constexpr CtlTemplate Prev(int x, int y) {
    return {IDC_PAGE_PREV, CtlKind::BitmapButton, x, y, 28, 20, "", plat::BS_BITMAP, true,
            IDB_PREV_DISABLED};
}
constexpr CtlTemplate Next(int x, int y) {
    return {IDC_PAGE_NEXT, CtlKind::BitmapButton, x, y, 28, 20, "", plat::BS_BITMAP, true,
            IDB_NEXT};
}

// ---- Music (130) -------------------------------------------------------------

constexpr std::array<Row, 12> kMusicRows = {{
    {IDC_DRC_THRESHOLD_FRAME, IDC_DRC_THRESHOLD_LABEL, IDC_DRC_THRESHOLD, 562, 21, 118},
    {IDC_DRC_RATIO_FRAME, IDC_DRC_RATIO_LABEL, IDC_DRC_RATIO, 562, 48, 118},
    {IDC_DRC_KNEE_FRAME, IDC_DRC_KNEE_LABEL, IDC_DRC_KNEE, 561, 74, 119},
    {IDC_DRC_ATTACK_FRAME, IDC_DRC_ATTACK_LABEL, IDC_DRC_ATTACK, 562, 102, 118},
    {IDC_DRC_RELEASE_FRAME, IDC_DRC_RELEASE_LABEL, IDC_DRC_RELEASE, 562, 129, 118},
    {IDC_GATE_START_FRAME, IDC_GATE_START_LABEL, IDC_GATE_START, 692, 20, 119},
    {IDC_GATE_END_FRAME, IDC_GATE_END_LABEL, IDC_GATE_END, 692, 47, 119},
    {IDC_GATE_HOLD_FRAME, IDC_GATE_HOLD_LABEL, IDC_GATE_HOLD, 692, 74, 119},
    {IDC_GATE_ATTACK_FRAME, IDC_GATE_ATTACK_LABEL, IDC_GATE_ATTACK, 692, 101, 119},
    {IDC_GATE_RELEASE_FRAME, IDC_GATE_RELEASE_LABEL, IDC_GATE_RELEASE, 693, 128, 118},
    {IDC_ENERGY_FRAME, IDC_ENERGY_LABEL, IDC_ENERGY, 676, 179, 118, false},
    {IDC_INPUT_HP_FRAME, IDC_INPUT_HP_LABEL, IDC_INPUT_HP, 538, 179, 118, false},
}};

// The input radios: two columns, AUX BT / USB SD / USBAUDIO SPDIF / HDMI COA
// / FM LINEIN.
constexpr CtlTemplate InputRadio(int input, const char* name) {
    // Even inputs go in the left column (x 450, 52 wide), odd ones in the right (x 505, 42 wide),
    // 19 units per row pair. Example: input 5 (SPDIF) lands at x 505, y 19 + 19·2 = 57. LINEIN (9)
    // lands at y 95 and ends at 105, inside the group box that spans y 4..115.
    return {MusicInputRadioId(input), CtlKind::RadioButton, input % 2 == 0 ? 450 : 505,
            19 + 19 * (input / 2), input % 2 == 0 ? 52 : 42, 10, name, plat::WS_TABSTOP};
}

// The 16 controls are Prev, Next, the group box, the ten radios, the hidden caption, and the
// hidden slope label and combo.
constexpr std::array<CtlTemplate, 16> kMusicOwn = {{
    Prev(407, 7),
    Next(407, 33),
    {IDC_MUSIC_INPUT_GROUP, CtlKind::GroupBox, 444, 4, 106, 111, "音乐输入"},
    InputRadio(0, "AUX"),
    InputRadio(1, "BT"),
    InputRadio(2, "USB"),
    InputRadio(3, "SD"),
    InputRadio(4, "USBAUDIO"),
    InputRadio(5, "SPDIF"),
    InputRadio(6, "HDMI"),
    InputRadio(7, "COA"),
    InputRadio(8, "FM"),
    InputRadio(9, "LINEIN"),
    {IDC_MUSIC_CHANNEL_CAPTION, CtlKind::Static, 491, 154, 60, 8, "音乐输入口", 0, false},
    {IDC_MUSIC_HP_SLOPE_LABEL, CtlKind::Static, 423, 170, 60, 9, "", 0, false},
    {IDC_MUSIC_HP_SLOPE, CtlKind::ComboBox, 423, 180, 48, 40, "",
     plat::CBS_DROPDOWNLIST | plat::WS_TABSTOP, false},
}};

constexpr auto kMusicControls = Join(kMusicOwn, Rows(kMusicRows));

// ---- Mic (129) and Mic2 (216) -----------------------------------------------------

// Where the two templates differ.
struct MicPlaces {
    // Prev and Next share prevX; only their y differs.
    int prevX, prevY, nextY;
    // The FBC mode caption and combo share comboX; captionY puts the caption above the combo.
    int comboX, comboY, captionY;
    // Places of the hidden energy and high-pass rows. The two gate-level rows are derived from
    // hpX/hpY.
    int energyX, energyY, hpX, hpY;
};
// Mic's caption at y 6 with height 9 ends at 15, above its combo at y 20. Mic2's caption ends at
// 13, above its combo at y 17.
constexpr MicPlaces kMic1Places = {625, 12, 38, 917, 20, 6, 460, 160, 965, 109};
constexpr MicPlaces kMic2Places = {624, 12, 38, 919, 17, 4, 941, 64, 936, 137};

// Same visible compressor and gate columns for both mic pages. The hidden gate start level sits 30
// below the high-pass row, and the release level 130 left of that. Example: Mic's hp at (965, 109)
// gives (965, 139) and (835, 139).
constexpr std::array<Row, 14> MicRows(const MicPlaces& m) {
    return {{
        {IDC_DRC_THRESHOLD_FRAME, IDC_DRC_THRESHOLD_LABEL, IDC_DRC_THRESHOLD, 666, 17, 113},
        {IDC_DRC_RATIO_FRAME, IDC_DRC_RATIO_LABEL, IDC_DRC_RATIO, 666, 44, 113},
        {IDC_DRC_KNEE_FRAME, IDC_DRC_KNEE_LABEL, IDC_DRC_KNEE, 664, 70, 115},
        {IDC_DRC_ATTACK_FRAME, IDC_DRC_ATTACK_LABEL, IDC_DRC_ATTACK, 666, 98, 113},
        {IDC_DRC_RELEASE_FRAME, IDC_DRC_RELEASE_LABEL, IDC_DRC_RELEASE, 666, 125, 113},
        {IDC_GATE_START_FRAME, IDC_GATE_START_LABEL, IDC_GATE_START, 791, 16, 113},
        {IDC_GATE_END_FRAME, IDC_GATE_END_LABEL, IDC_GATE_END, 791, 43, 113},
        {IDC_GATE_HOLD_FRAME, IDC_GATE_HOLD_LABEL, IDC_GATE_HOLD, 790, 70, 114},
        {IDC_GATE_ATTACK_FRAME, IDC_GATE_ATTACK_LABEL, IDC_GATE_ATTACK, 791, 97, 113},
        {IDC_GATE_RELEASE_FRAME, IDC_GATE_RELEASE_LABEL, IDC_GATE_RELEASE, 791, 122, 113},
        {IDC_ENERGY_FRAME, IDC_ENERGY_LABEL, IDC_ENERGY, m.energyX, m.energyY, 113, false},
        {IDC_INPUT_HP_FRAME, IDC_INPUT_HP_LABEL, IDC_INPUT_HP, m.hpX, m.hpY, 113, false},
        {IDC_GATE_START_LEVEL_FRAME, IDC_GATE_START_LEVEL_LABEL, IDC_GATE_START_LEVEL, m.hpX,
         m.hpY + 30, 113, false},
        {IDC_GATE_RELEASE_LEVEL_FRAME, IDC_GATE_RELEASE_LEVEL_LABEL, IDC_GATE_RELEASE_LEVEL,
         m.hpX - 130, m.hpY + 30, 113, false},
    }};
}

// Both buttons are placed at prevX.
constexpr std::array<CtlTemplate, 4> MicOwn(const MicPlaces& m) {
    return {{
        Prev(m.prevX, m.prevY),
        Next(m.prevX, m.nextY),
        {IDC_MIC_FBC_MODE_CAPTION, CtlKind::Static, m.comboX, m.captionY, 61, 9,
         "MIC FBE  Mode:"},
        {IDC_MIC_FBC_MODE, CtlKind::ComboBox, m.comboX, m.comboY, 61, 30, "",
         plat::CBS_DROPDOWNLIST | plat::WS_TABSTOP},
    }};
}

// Each mic page gets 4 own controls followed by 42 row controls (14 rows × 3).
constexpr auto kMic1Controls = Join(MicOwn(kMic1Places), Rows(MicRows(kMic1Places)));
constexpr auto kMic2Controls = Join(MicOwn(kMic2Places), Rows(MicRows(kMic2Places)));

// Registers the three input pages during static initialization. Their widths differ (931, 1097,
// 1082) and all are 201 tall.
const bool kRegistered[] = {
    res::RegisterDialogTemplate(
        {res::IDD_PAGE_MUSIC, 931, 201, "", "MS Shell Dlg", 8, plat::DS_CHILD, kMusicControls}),
    res::RegisterDialogTemplate(
        {res::IDD_PAGE_MIC, 1097, 201, "", "MS Shell Dlg", 8, plat::DS_CHILD, kMic1Controls}),
    res::RegisterDialogTemplate(
        {res::IDD_PAGE_MIC2, 1082, 201, "", "MS Shell Dlg", 8, plat::DS_CHILD, kMic2Controls}),
};

}  // namespace

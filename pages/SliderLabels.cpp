#include "pages/SliderLabels.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "controls/EqLimits.h"
#include "pages/PageTexts.h"
#include "res/ControlIds.h"

namespace {

// What a formatter writes besides its slider and label (kFormatterControls).
struct FormatterRow {
    Formatter f;
    const texts::TextRow* caption;  // null: the page's own high-pass caption,
                                    // or the volume row's caption
    LabelValue value;
    int edit;            // edit box that also gets "%d" of p, or 0
    bool storesLowPass;  // stores p as the low-pass in the last band slot
};

constexpr FormatterRow VolumeRow(Formatter f) { return {f, nullptr, LabelValue::Percent, 0, false}; }

// One row per formatter, in the order of the Formatter enum.
constexpr std::array<FormatterRow, kFormatterCount> kFormatters = {{
    {Formatter::HpFreq, nullptr, LabelValue::Hz, 0, false},
    {Formatter::LimitLevel, &texts::kLimitLevelCaption, LabelValue::Db, 0, false},
    {Formatter::AttackTime, &texts::kAttackTimeCaption, LabelValue::Ms, 0, false},
    {Formatter::ReleaseTime, &texts::kReleaseTimeCaption, LabelValue::Ms, 0, false},
    {Formatter::Ratio, &texts::kRatioCaption, LabelValue::Ratio, 0, false},
    {Formatter::SoftKnee, &texts::kSoftKneeCaption, LabelValue::Plain, 0, false},
    {Formatter::GateStartLevel, &texts::kGateStartLevelCaption, LabelValue::GateStartLevel, 0,
     false},
    {Formatter::Delay, &texts::kDelayCaption, LabelValue::DelayTenths, 0, false},
    {Formatter::BassDelay, &texts::kDelayCaption, LabelValue::DelayTenths, 0, false},
    {Formatter::LeftVolume, &texts::kLeftVolumeCaption, LabelValue::Percent, 0, false},
    {Formatter::RightVolume, &texts::kRightVolumeCaption, LabelValue::Percent, 0, false},
    {Formatter::LeftDelay, &texts::kLeftDelayCaption, LabelValue::Ms, 0, false},
    {Formatter::RightDelay, &texts::kRightDelayCaption, LabelValue::Ms, 0, false},
    {Formatter::LpFreq, &texts::kLowPassCaption, LabelValue::Hz, 0, true},
    {Formatter::LpFreqCaptions, &texts::kLowPassCaption, LabelValue::Hz, 0, true},
    {Formatter::HpFilter, &texts::kHighPassCaption, LabelValue::Hz, IDC_HP_EDIT, false},
    {Formatter::LpFilter, &texts::kLowPassCaption, LabelValue::Hz, IDC_LP_EDIT, true},
    {Formatter::Phase, &texts::kPhaseCaption, LabelValue::Phase, 0, false},
    {Formatter::Energy, &texts::kEnergyCaption, LabelValue::Energy, 0, false},
    {Formatter::GateHold, &texts::kGateHoldCaption, LabelValue::Ms, 0, false},
    {Formatter::GateAttack, &texts::kGateAttackCaption, LabelValue::Ms, 0, false},
    {Formatter::GateRelease, &texts::kGateReleaseCaption, LabelValue::Ms, 0, false},
    {Formatter::StartGate, &texts::kStartGateCaption, LabelValue::Db, 0, false},
    {Formatter::EndGate, &texts::kEndGateCaption, LabelValue::Db, 0, false},
    VolumeRow(Formatter::LeftVolumeRow),
    VolumeRow(Formatter::RightVolumeRow),
    VolumeRow(Formatter::BassVolumeRow),
    VolumeRow(Formatter::RouteDirectRow),
    VolumeRow(Formatter::RouteEffectRow),
    VolumeRow(Formatter::RouteEffectRightRow),
    VolumeRow(Formatter::RouteMusicLeftRow),
    VolumeRow(Formatter::RouteMusicRightRow),
}};

// The table is indexed by Formatter: its rows must stay in enum order.
constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < kFormatters.size(); ++i)
        if (static_cast<std::size_t>(kFormatters[i].f) != i) return false;
    return true;
}
static_assert(InEnumOrder());
static_assert(static_cast<int>(Formatter::RouteMusicRightRow) == kFormatterCount - 1);

int VolumeRowOf(Formatter f) {
    const int row = static_cast<int>(f) - static_cast<int>(kFirstVolumeRow);
    return (row >= 0 && row < kVolumeRowCount) ? row : -1;
}

constexpr std::array<int, 16> kGreyLabels = {
    IDC_INPUT_HP_LABEL,   IDC_SPARE_LABEL_1085,       IDC_DRC_THRESHOLD_LABEL,
    IDC_DRC_ATTACK_LABEL, IDC_DRC_RELEASE_LABEL,      IDC_DRC_RATIO_LABEL,
    IDC_DRC_KNEE_LABEL,   IDC_GATE_START_LEVEL_LABEL, IDC_GATE_RELEASE_LEVEL_LABEL,
    IDC_SPARE_LABEL_1092, IDC_SPARE_LABEL_1093,       IDC_SPARE_LABEL_1094,
    IDC_SPARE_LABEL_1100, IDC_OUT_DELAY_LABEL,        IDC_LEFT_DELAY_LABEL,
    IDC_RIGHT_DELAY_LABEL};

// Decimal text of v without locale influence.
std::string Int(long long v) {
    std::array<char, 24> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    (void)ec;
    return std::string(buf.data(), end);
}

}  // namespace

std::string FormatLabelValue(LabelValue kind, int p) {
    switch (kind) {
        case LabelValue::Db:
            return Int(p) + "db";
        case LabelValue::Ms:
            return Int(p) + "ms";
        case LabelValue::Ratio:
            return p == 1 ? "OFF" : Int(p) + ":1";
        case LabelValue::Plain:
            return Int(p);
        case LabelValue::GateStartLevel:
            return p == -85 ? "Off" : Int(p) + "db";
        case LabelValue::Percent:
            return Int(p) + "%";
        case LabelValue::DelayTenths: {
            std::array<char, 48> buf{};
            auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), p * 0.1,
                                           std::chars_format::fixed, 1);
            (void)ec;
            return std::string(buf.data(), end) + "ms";
        }
        case LabelValue::Hz:
            return Int(p) + "Hz";
        case LabelValue::Phase:
            return Int(static_cast<long long>(p) * 180);
        case LabelValue::Energy:
            return p == 50 ? "OFF" : Int(p);
    }
    return {};
}

std::string FormatHpFreq(int freqHz) {
    return freqHz <= 20 ? "OFF" : Int(freqHz) + "Hz";
}

void RunFormatter(LabelHost& host, int lang, Formatter f) {
    lang = texts::Lang(lang);
    const FormatterRow& row = kFormatters[static_cast<std::size_t>(f)];
    const FormatterControls& ids = ControlsOf(f);

    if (ids.slider == 0) {  // the high-pass label of the input pages
        if (!host.HasValueLabel(ids.label)) return;
        host.SetLabelCaption(ids.label, host.HighPassCaption(lang));
        host.SetLabelValue(ids.label, FormatHpFreq(host.HighPassFreq()));
        return;
    }

    const std::optional<int> pos = host.SliderPos(ids.slider);
    if (!pos) return;
    const int p = *pos;
    const bool hasLabel = host.HasValueLabel(ids.label);
    if (hasLabel) {
        const int volumeRow = VolumeRowOf(f);
        const texts::TextRow& caption =
            volumeRow >= 0 ? texts::kVolumeRowCaptions[static_cast<std::size_t>(volumeRow)]
                           : *row.caption;
        host.SetLabelCaption(ids.label, texts::Text(caption, lang));
        host.SetLabelValue(ids.label, FormatLabelValue(row.value, p));
    }
    if (row.storesLowPass) host.StoreLowPassSlot(p, EQ_TYPE_LOW_PASS);
    if (row.edit != 0) host.SetControlText(row.edit, Int(p));
    // The filter captions belong to the label: a page without it keeps them.
    if (f == Formatter::LpFreqCaptions && hasLabel) {
        host.SetControlText(IDC_LP_FAMILY_CAPTION, texts::Text(texts::kFilterTypeCaption, lang));
        host.SetControlText(IDC_LP_SLOPE_CAPTION, texts::Text(texts::kFilterSlopeCaption, lang));
    }
}

int VolumeRowSlider(int row) {
    return (row >= 0 && row < kVolumeRowCount) ? ControlsOf(VolumeRowFormatter(row)).slider : 0;
}

void RunVolumeFormatter(LabelHost& host, int lang, int row) {
    if (row >= 0 && row < kVolumeRowCount) RunFormatter(host, lang, VolumeRowFormatter(row));
}

bool HasGreyBackground(int controlId) {
    return std::find(kGreyLabels.begin(), kGreyLabels.end(), controlId) != kGreyLabels.end();
}

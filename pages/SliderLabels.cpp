#include "pages/SliderLabels.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "controls/EqLimits.h"
#include "pages/PageTexts.h"
#include "res/ControlIds.h"

namespace {

struct FormatterRow {
    Formatter f;
    int slider;  // 0: the value does not come from a slider
    int label;
    const texts::TextRow* caption;  // null: the page's own high-pass caption
    LabelValue value;
    int edit;            // edit box that also gets "%d" of p, or 0
    bool storesLowPass;  // stores p as the low-pass in the last band slot
};

// One row per formatter, in the order of the Formatter enum.
constexpr std::array<FormatterRow, 24> kFormatters = {{
    {Formatter::HpFreq, 0, IDC_INPUT_HP_LABEL, nullptr, LabelValue::Hz, 0, false},
    {Formatter::LimitLevel, IDC_DRC_THRESHOLD, IDC_DRC_THRESHOLD_LABEL, &texts::kLimitLevelCaption,
     LabelValue::Db, 0, false},
    {Formatter::AttackTime, IDC_DRC_ATTACK, IDC_DRC_ATTACK_LABEL, &texts::kAttackTimeCaption,
     LabelValue::Ms, 0, false},
    {Formatter::ReleaseTime, IDC_DRC_RELEASE, IDC_DRC_RELEASE_LABEL, &texts::kReleaseTimeCaption,
     LabelValue::Ms, 0, false},
    {Formatter::Ratio, IDC_DRC_RATIO, IDC_DRC_RATIO_LABEL, &texts::kRatioCaption, LabelValue::Ratio,
     0, false},
    {Formatter::SoftKnee, IDC_DRC_KNEE, IDC_DRC_KNEE_LABEL, &texts::kSoftKneeCaption,
     LabelValue::Plain, 0, false},
    {Formatter::GateStartLevel, IDC_GATE_START_LEVEL, IDC_GATE_START_LEVEL_LABEL,
     &texts::kGateStartLevelCaption, LabelValue::GateStartLevel, 0, false},
    {Formatter::Delay, IDC_OUT_DELAY, IDC_OUT_DELAY_LABEL, &texts::kDelayCaption,
     LabelValue::DelayTenths, 0, false},
    {Formatter::BassDelay, IDC_BASS_DELAY, IDC_BASS_DELAY_LABEL, &texts::kDelayCaption,
     LabelValue::DelayTenths, 0, false},
    {Formatter::LeftVolume, IDC_OUT_LEFT_VOLUME, IDC_OUT_LEFT_VOLUME_LABEL,
     &texts::kLeftVolumeCaption, LabelValue::Percent, 0, false},
    {Formatter::RightVolume, IDC_OUT_RIGHT_VOLUME, IDC_OUT_RIGHT_VOLUME_LABEL,
     &texts::kRightVolumeCaption, LabelValue::Percent, 0, false},
    {Formatter::LeftDelay, IDC_LEFT_DELAY, IDC_LEFT_DELAY_LABEL, &texts::kLeftDelayCaption,
     LabelValue::Ms, 0, false},
    {Formatter::RightDelay, IDC_RIGHT_DELAY, IDC_RIGHT_DELAY_LABEL, &texts::kRightDelayCaption,
     LabelValue::Ms, 0, false},
    {Formatter::LpFreq, IDC_LP_FREQ, IDC_LP_LABEL, &texts::kLowPassCaption, LabelValue::Hz, 0,
     true},
    {Formatter::LpFreqCaptions, IDC_LP_FREQ, IDC_LP_LABEL, &texts::kLowPassCaption, LabelValue::Hz,
     0, true},
    {Formatter::HpFilter, IDC_HP_FREQ, IDC_HP_LABEL, &texts::kHighPassCaption, LabelValue::Hz,
     IDC_HP_EDIT, false},
    {Formatter::LpFilter, IDC_LP_FREQ, IDC_LP_LABEL, &texts::kLowPassCaption, LabelValue::Hz,
     IDC_LP_EDIT, true},
    {Formatter::Phase, IDC_PHASE, IDC_PHASE_LABEL, &texts::kPhaseCaption, LabelValue::Phase, 0,
     false},
    {Formatter::Energy, IDC_ENERGY, IDC_ENERGY_LABEL, &texts::kEnergyCaption, LabelValue::Energy, 0,
     false},
    {Formatter::GateHold, IDC_GATE_HOLD, IDC_GATE_HOLD_LABEL, &texts::kGateHoldCaption,
     LabelValue::Ms, 0, false},
    {Formatter::GateAttack, IDC_GATE_ATTACK, IDC_GATE_ATTACK_LABEL, &texts::kGateAttackCaption,
     LabelValue::Ms, 0, false},
    {Formatter::GateRelease, IDC_GATE_RELEASE, IDC_GATE_RELEASE_LABEL, &texts::kGateReleaseCaption,
     LabelValue::Ms, 0, false},
    {Formatter::StartGate, IDC_GATE_START, IDC_GATE_START_LABEL, &texts::kStartGateCaption,
     LabelValue::Db, 0, false},
    {Formatter::EndGate, IDC_GATE_END, IDC_GATE_END_LABEL, &texts::kEndGateCaption, LabelValue::Db,
     0, false},
}};

// The table is indexed by Formatter: its rows must stay in enum order.
constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < kFormatters.size(); ++i)
        if (static_cast<std::size_t>(kFormatters[i].f) != i) return false;
    return true;
}
static_assert(InEnumOrder());

constexpr std::array<std::pair<int, int>, kVolumeRowCount> kVolumeRows = {{
    {IDC_OUT_LEFT_VOLUME, IDC_OUT_LEFT_VOLUME_LABEL},
    {IDC_OUT_RIGHT_VOLUME, IDC_OUT_RIGHT_VOLUME_LABEL},
    {IDC_BASS_VOLUME, IDC_BASS_VOLUME_LABEL},
    {IDC_ROUTE_DIRECT, IDC_ROUTE_DIRECT_LABEL},
    {IDC_ROUTE_EFFECT, IDC_ROUTE_EFFECT_LABEL},
    {IDC_ROUTE_EFFECT_RIGHT, IDC_ROUTE_EFFECT_RIGHT_LABEL},
    {IDC_ROUTE_MUSIC_LEFT, IDC_ROUTE_MUSIC_LEFT_LABEL},
    {IDC_ROUTE_MUSIC_RIGHT, IDC_ROUTE_MUSIC_RIGHT_LABEL},
}};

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

    if (row.slider == 0) {  // the high-pass label of the input pages
        if (!host.HasValueLabel(row.label)) return;
        host.SetLabelCaption(row.label, host.HighPassCaption(lang));
        host.SetLabelValue(row.label, FormatHpFreq(host.HighPassFreq()));
        return;
    }

    const std::optional<int> pos = host.SliderPos(row.slider);
    if (!pos) return;
    const int p = *pos;
    const bool hasLabel = host.HasValueLabel(row.label);
    if (hasLabel) {
        host.SetLabelCaption(row.label, texts::Text(*row.caption, lang));
        host.SetLabelValue(row.label, FormatLabelValue(row.value, p));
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
    return (row >= 0 && row < kVolumeRowCount) ? kVolumeRows[static_cast<std::size_t>(row)].first
                                               : 0;
}

void RunVolumeFormatter(LabelHost& host, int lang, int row) {
    if (row < 0 || row >= kVolumeRowCount) return;
    const auto [slider, label] = kVolumeRows[static_cast<std::size_t>(row)];
    const std::optional<int> pos = host.SliderPos(slider);
    if (!pos || !host.HasValueLabel(label)) return;
    host.SetLabelCaption(
        label,
        texts::Text(texts::kVolumeRowCaptions[static_cast<std::size_t>(row)], texts::Lang(lang)));
    host.SetLabelValue(label, FormatLabelValue(LabelValue::Percent, *pos));
}

bool HasGreyBackground(int controlId) {
    return std::find(kGreyLabels.begin(), kGreyLabels.end(), controlId) != kGreyLabels.end();
}

#include "pages/SliderLabels.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "pages/PageTexts.h"

namespace {

// The low-pass band type stored by the low-pass formatters (EqFilterType).
constexpr int kLowPassType = 5;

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
    {Formatter::HpFreq, 0, 1084, nullptr, LabelValue::Hz, 0, false},
    {Formatter::LimitLevel, 1083, 1086, &texts::kLimitLevelCaption, LabelValue::Db, 0, false},
    {Formatter::AttackTime, 1080, 1087, &texts::kAttackTimeCaption, LabelValue::Ms, 0, false},
    {Formatter::ReleaseTime, 1081, 1088, &texts::kReleaseTimeCaption, LabelValue::Ms, 0, false},
    {Formatter::Ratio, 1082, 1089, &texts::kRatioCaption, LabelValue::Ratio, 0, false},
    {Formatter::SoftKnee, 1499, 1498, &texts::kSoftKneeCaption, LabelValue::Plain, 0, false},
    {Formatter::GateStartLevel, 1090, 1095, &texts::kGateStartLevelCaption,
     LabelValue::GateStartLevel, 0, false},
    {Formatter::Delay, 1277, 1279, &texts::kDelayCaption, LabelValue::DelayTenths, 0, false},
    {Formatter::BassDelay, 1278, 1280, &texts::kDelayCaption, LabelValue::DelayTenths, 0, false},
    {Formatter::LeftVolume, 1476, 1477, &texts::kLeftVolumeCaption, LabelValue::Percent, 0, false},
    {Formatter::RightVolume, 1478, 1479, &texts::kRightVolumeCaption, LabelValue::Percent, 0,
     false},
    {Formatter::LeftDelay, 1273, 1275, &texts::kLeftDelayCaption, LabelValue::Ms, 0, false},
    {Formatter::RightDelay, 1274, 1276, &texts::kRightDelayCaption, LabelValue::Ms, 0, false},
    {Formatter::LpFreq, 1610, 1609, &texts::kLowPassCaption, LabelValue::Hz, 0, true},
    {Formatter::LpFreqCaptions, 1610, 1609, &texts::kLowPassCaption, LabelValue::Hz, 0, true},
    {Formatter::HpFilter, 1602, 1601, &texts::kHighPassCaption, LabelValue::Hz, 1603, false},
    {Formatter::LpFilter, 1610, 1609, &texts::kLowPassCaption, LabelValue::Hz, 1611, true},
    {Formatter::Phase, 1493, 1494, &texts::kPhaseCaption, LabelValue::Phase, 0, false},
    {Formatter::Energy, 1495, 1496, &texts::kEnergyCaption, LabelValue::Energy, 0, false},
    {Formatter::GateHold, 1501, 1500, &texts::kGateHoldCaption, LabelValue::Ms, 0, false},
    {Formatter::GateAttack, 1503, 1504, &texts::kGateAttackCaption, LabelValue::Ms, 0, false},
    {Formatter::GateRelease, 1506, 1507, &texts::kGateReleaseCaption, LabelValue::Ms, 0, false},
    {Formatter::StartGate, 1509, 1510, &texts::kStartGateCaption, LabelValue::Db, 0, false},
    {Formatter::EndGate, 1512, 1513, &texts::kEndGateCaption, LabelValue::Db, 0, false},
}};

// The table is indexed by Formatter: its rows must stay in enum order.
constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < kFormatters.size(); ++i)
        if (static_cast<std::size_t>(kFormatters[i].f) != i) return false;
    return true;
}
static_assert(InEnumOrder());

constexpr std::array<std::pair<int, int>, kVolumeRowCount> kVolumeRows = {{
    {1476, 1477}, {1478, 1479}, {1474, 1475}, {1527, 1526},
    {1529, 1530}, {1532, 1533}, {1535, 1536}, {1538, 1539},
}};

constexpr std::array<int, 16> kGreyLabels = {1084, 1085, 1086, 1087, 1088, 1089, 1498, 1095,
                                             1096, 1092, 1093, 1094, 1100, 1279, 1275, 1276};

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
    case LabelValue::Db: return Int(p) + "db";
    case LabelValue::Ms: return Int(p) + "ms";
    case LabelValue::Ratio: return p == 1 ? "OFF" : Int(p) + ":1";
    case LabelValue::Plain: return Int(p);
    case LabelValue::GateStartLevel: return p == -85 ? "Off" : Int(p) + "db";
    case LabelValue::Percent: return Int(p) + "%";
    case LabelValue::DelayTenths: {
        std::array<char, 48> buf{};
        auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), p * 0.1,
                                       std::chars_format::fixed, 1);
        (void)ec;
        return std::string(buf.data(), end) + "ms";
    }
    case LabelValue::Hz: return Int(p) + "Hz";
    case LabelValue::Phase: return Int(static_cast<long long>(p) * 180);
    case LabelValue::Energy: return p == 50 ? "OFF" : Int(p);
    }
    return {};
}

std::string FormatHpFreq(int freqHz) { return freqHz <= 20 ? "OFF" : Int(freqHz) + "Hz"; }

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
    if (row.storesLowPass) host.StoreLowPassSlot(p, kLowPassType);
    if (row.edit != 0) host.SetControlText(row.edit, Int(p));
    // The filter captions belong to the label: a page without it keeps them.
    if (f == Formatter::LpFreqCaptions && hasLabel) {
        host.SetControlText(1612, texts::Text(texts::kFilterTypeCaption, lang));
        host.SetControlText(1614, texts::Text(texts::kFilterSlopeCaption, lang));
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
    host.SetLabelCaption(label, texts::Text(texts::kVolumeRowCaptions[static_cast<std::size_t>(row)],
                                            texts::Lang(lang)));
    host.SetLabelValue(label, FormatLabelValue(LabelValue::Percent, *pos));
}

bool HasGreyBackground(int controlId) {
    return std::find(kGreyLabels.begin(), kGreyLabels.end(), controlId) != kGreyLabels.end();
}

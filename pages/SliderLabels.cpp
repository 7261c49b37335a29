/*
 * Turns slider positions into the two-part value labels and the side stores that go with them.
 * RunFormatter finds the formatter's row in kFormatters (caption, value format, edit box, store
 * kind) and its slider and label through ControlsOf, both indexed by the Formatter enum. It then
 * reads the position through LabelHost, writes the caption and value, stores into the band model
 * through the host, and mirrors the value into an edit box. The eight volume rows take their
 * captions from one shared table, picked by their offset from kFirstVolumeRow. The file also
 * answers which value labels get the grey background.
 */
#include "pages/SliderLabels.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "controls/EqLimits.h"
#include "pages/BandModel.h"
#include "pages/PageTexts.h"
#include "res/ControlIds.h"

namespace {

// What a formatter stores of p in the band model besides its label.
enum class Store : unsigned char {
    // The store runs whether or not the page has the label.
    None,
    LowPassSlot,   // the last main slot: frequency p, type low-pass
    EchoHpFreq,    // only the frequency of a filter slot (FilterSlot)
    EchoLpFreq,
    ReverbHpFreq,
    ReverbLpFreq,
};

// What a formatter writes besides its slider and label (kFormatterControls).
struct FormatterRow {
    Formatter f;
    // A null caption is never dereferenced: HpFreq returns early and the volume rows read
    // kVolumeRowCaptions instead.
    const texts::TextRow* caption;  // null: the page's own high-pass caption,
                                    // or the volume row's caption
    LabelValue value;
    int edit;     // edit box that also gets "%d" of p, or 0
    Store store;
};

// Volume rows carry no caption here because FormatterCaption picks one by row offset.
constexpr FormatterRow VolumeRow(Formatter f) {
    return {f, nullptr, LabelValue::Percent, 0, Store::None};
}
constexpr FormatterRow Row(Formatter f, const texts::TextRow& caption, LabelValue value,
                           Store store = Store::None) {
    return {f, &caption, value, 0, store};
}

// One row per formatter, in the order of the Formatter enum.
constexpr std::array<FormatterRow, kFormatterCount> kFormatters = {{
    {Formatter::HpFreq, nullptr, LabelValue::Hz, 0, Store::None},
    {Formatter::LimitLevel, &texts::kLimitLevelCaption, LabelValue::Db, 0, Store::None},
    {Formatter::AttackTime, &texts::kAttackTimeCaption, LabelValue::Ms, 0, Store::None},
    {Formatter::ReleaseTime, &texts::kReleaseTimeCaption, LabelValue::Ms, 0, Store::None},
    {Formatter::Ratio, &texts::kRatioCaption, LabelValue::Ratio, 0, Store::None},
    {Formatter::SoftKnee, &texts::kSoftKneeCaption, LabelValue::Plain, 0, Store::None},
    {Formatter::GateStartLevel, &texts::kGateStartLevelCaption, LabelValue::GateStartLevel, 0,
     Store::None},
    {Formatter::Delay, &texts::kDelayCaption, LabelValue::DelayTenths, 0, Store::None},
    {Formatter::BassDelay, &texts::kDelayCaption, LabelValue::DelayTenths, 0, Store::None},
    {Formatter::LeftVolume, &texts::kLeftVolumeCaption, LabelValue::Percent, 0, Store::None},
    {Formatter::RightVolume, &texts::kRightVolumeCaption, LabelValue::Percent, 0, Store::None},
    {Formatter::LeftDelay, &texts::kLeftDelayCaption, LabelValue::Ms, 0, Store::None},
    {Formatter::RightDelay, &texts::kRightDelayCaption, LabelValue::Ms, 0, Store::None},
    {Formatter::LpFreq, &texts::kLowPassCaption, LabelValue::Hz, 0, Store::LowPassSlot},
    {Formatter::LpFreqCaptions, &texts::kLowPassCaption, LabelValue::Hz, 0, Store::LowPassSlot},
    {Formatter::HpFilter, &texts::kHighPassCaption, LabelValue::Hz, IDC_HP_EDIT, Store::None},
    {Formatter::LpFilter, &texts::kLowPassCaption, LabelValue::Hz, IDC_LP_EDIT, Store::LowPassSlot},
    {Formatter::Phase, &texts::kPhaseCaption, LabelValue::Phase, 0, Store::None},
    {Formatter::Energy, &texts::kEnergyCaption, LabelValue::Energy, 0, Store::None},
    {Formatter::GateHold, &texts::kGateHoldCaption, LabelValue::Ms, 0, Store::None},
    {Formatter::GateAttack, &texts::kGateAttackCaption, LabelValue::Ms, 0, Store::None},
    {Formatter::GateRelease, &texts::kGateReleaseCaption, LabelValue::Ms, 0, Store::None},
    {Formatter::StartGate, &texts::kStartGateCaption, LabelValue::Db, 0, Store::None},
    {Formatter::EndGate, &texts::kEndGateCaption, LabelValue::Db, 0, Store::None},
    VolumeRow(Formatter::LeftVolumeRow),
    VolumeRow(Formatter::RightVolumeRow),
    VolumeRow(Formatter::BassVolumeRow),
    VolumeRow(Formatter::RouteDirectRow),
    VolumeRow(Formatter::RouteEffectRow),
    VolumeRow(Formatter::RouteEffectRightRow),
    VolumeRow(Formatter::RouteMusicLeftRow),
    VolumeRow(Formatter::RouteMusicRightRow),
    Row(Formatter::EchoVolume, texts::kEchoVolumeCaption, LabelValue::Percent),
    Row(Formatter::EchoDelay, texts::kEchoDelayCaption, LabelValue::Ms),
    Row(Formatter::EchoDecay, texts::kEchoDecayCaption, LabelValue::Percent),
    Row(Formatter::EchoHighPass, texts::kEchoHighPassCaption, LabelValue::HighPassHz,
        Store::EchoHpFreq),
    Row(Formatter::EchoLowPass, texts::kEchoLowPassCaption, LabelValue::LowPassHz,
        Store::EchoLpFreq),
    Row(Formatter::EchoWet, texts::kEchoWetCaption, LabelValue::Percent),
    Row(Formatter::EchoDry, texts::kEchoDryCaption, LabelValue::Percent),
    Row(Formatter::ReverbVolume, texts::kReverbVolumeCaption, LabelValue::Percent),
    Row(Formatter::RoomSize, texts::kRoomSizeCaption, LabelValue::Ms),
    Row(Formatter::Width, texts::kWidthCaption, LabelValue::Percent),
    Row(Formatter::ReverbPreDelay, texts::kReverbPreDelayCaption, LabelValue::Ms),
    Row(Formatter::ReverbWet, texts::kReverbWetCaption, LabelValue::Percent),
    Row(Formatter::ReverbDry, texts::kReverbDryCaption, LabelValue::Percent),
    Row(Formatter::Damp, texts::kDampCaption, LabelValue::Percent),
    Row(Formatter::ReverbHighPass, texts::kReverbHighPassCaption, LabelValue::HighPassHz,
        Store::ReverbHpFreq),
    Row(Formatter::ReverbLowPass, texts::kReverbLowPassCaption, LabelValue::LowPassHz,
        Store::ReverbLpFreq),
    Row(Formatter::EchoPreDelay, texts::kEchoPreDelayCaption, LabelValue::Ms),
    Row(Formatter::RightEchoPreDelay, texts::kRightEchoPreDelayCaption, LabelValue::Percent),
    Row(Formatter::RightEchoDelay, texts::kRightEchoDelayCaption, LabelValue::Percent),
}};

// The table is indexed by Formatter: its rows must stay in enum order.
constexpr bool InEnumOrder() {
    // A row out of place fails the static_assert below at compile time, rather than letting a
    // lookup return another formatter's caption or format.
    for (std::size_t i = 0; i < kFormatters.size(); ++i)
        if (static_cast<std::size_t>(kFormatters[i].f) != i) return false;
    return true;
}
static_assert(InEnumOrder());
// Together with the array size, this ties kFormatterCount to the last enum value.
static_assert(static_cast<int>(Formatter::RightEchoDelay) == kFormatterCount - 1);

int VolumeRowOf(Formatter f) {
    // Example: LeftVolumeRow gives row 0 and RouteMusicRightRow gives row 7, while Energy falls
    // below 0 and gives -1.
    const int row = static_cast<int>(f) - static_cast<int>(kFirstVolumeRow);
    return (row >= 0 && row < kVolumeRowCount) ? row : -1;
}

// HasGreyBackground searches these 16 ids linearly.
constexpr std::array<int, 16> kGreyLabels = {
    IDC_INPUT_HP_LABEL,   IDC_SPARE_LABEL_1085,       IDC_DRC_THRESHOLD_LABEL,
    IDC_DRC_ATTACK_LABEL, IDC_DRC_RELEASE_LABEL,      IDC_DRC_RATIO_LABEL,
    IDC_DRC_KNEE_LABEL,   IDC_GATE_START_LEVEL_LABEL, IDC_GATE_RELEASE_LEVEL_LABEL,
    IDC_SPARE_LABEL_1092, IDC_SPARE_LABEL_1093,       IDC_SPARE_LABEL_1094,
    IDC_SPARE_LABEL_1100, IDC_OUT_DELAY_LABEL,        IDC_LEFT_DELAY_LABEL,
    IDC_RIGHT_DELAY_LABEL};

// Decimal text of v without locale influence.
std::string Int(long long v) {
    // 24 chars hold any long long, which needs at most 20 with its sign, so the error code can be
    // ignored.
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
            // Example: a position of 4 shows "4:1".
            return p == 1 ? "OFF" : Int(p) + ":1";
        case LabelValue::Plain:
            return Int(p);
        case LabelValue::GateStartLevel:
            return p == -85 ? "Off" : Int(p) + "db";
        case LabelValue::Percent:
            return Int(p) + "%";
        case LabelValue::DelayTenths: {
            std::array<char, 48> buf{};
            // Example: a position of 125 shows "12.5ms". The int-to-double product always fits in
            // 48 chars with one decimal.
            auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), p * 0.1,
                                           std::chars_format::fixed, 1);
            (void)ec;
            return std::string(buf.data(), end) + "ms";
        }
        case LabelValue::Hz:
            return Int(p) + "Hz";
        case LabelValue::Phase:
            // The product is computed in long long so that it cannot overflow int. Example: a
            // position of 1 shows "180".
            return Int(static_cast<long long>(p) * 180);
        case LabelValue::Energy:
            return p == 50 ? "OFF" : Int(p);
        case LabelValue::HighPassHz:
            return p == kEqFreqMin ? "OFF" : Int(p) + "Hz";
        case LabelValue::LowPassHz:
            return p == kEqFreqMax ? "OFF" : Int(p) + "Hz";
    }
    // This is reached only for a value outside the enum, and gives an empty text.
    return {};
}

std::string FormatHpFreq(int freqHz) {
    // Example: 20 shows "OFF" and 150 shows "150Hz".
    return freqHz <= 20 ? "OFF" : Int(freqHz) + "Hz";
}

const texts::TextRow* FormatterCaption(Formatter f) {
    const int volumeRow = VolumeRowOf(f);
    // This routes every volume row to its shared caption, so only HpFreq yields null.
    return volumeRow >= 0 ? &texts::kVolumeRowCaptions[static_cast<std::size_t>(volumeRow)]
                          : kFormatters[static_cast<std::size_t>(f)].caption;
}

void RunFormatter(LabelHost& host, int lang, Formatter f) {
    // The language is clamped before it indexes any text table.
    lang = texts::Lang(lang);
    const FormatterRow& row = kFormatters[static_cast<std::size_t>(f)];
    const FormatterControls& ids = ControlsOf(f);

    // This branch must come before the caption lookup below, because HpFreq's caption is null.
    // HpFreq is the only formatter with slider 0.
    if (ids.slider == 0) {  // the high-pass label of the input pages
        if (!host.HasValueLabel(ids.label)) return;
        host.SetLabelCaption(ids.label, host.HighPassCaption(lang));
        host.SetLabelValue(ids.label, FormatHpFreq(host.HighPassFreq()));
        return;
    }

    const std::optional<int> pos = host.SliderPos(ids.slider);
    // Without the slider the formatter writes nothing, neither the store nor the edit box.
    if (!pos) return;
    const int p = *pos;
    const bool hasLabel = host.HasValueLabel(ids.label);
    if (hasLabel) {
        host.SetLabelCaption(ids.label, texts::Text(*FormatterCaption(f), lang));
        host.SetLabelValue(ids.label, FormatLabelValue(row.value, p));
    }
    // The store takes the raw position even when the label shows "OFF".
    switch (row.store) {
    case Store::None: break;
    case Store::LowPassSlot: host.StoreLowPassSlot(p, EQ_TYPE_LOW_PASS); break;
    case Store::EchoHpFreq: host.StoreFilterFreq(FilterSlot::MainFirst, p); break;
    case Store::EchoLpFreq: host.StoreFilterFreq(FilterSlot::MainLast, p); break;
    case Store::ReverbHpFreq: host.StoreFilterFreq(FilterSlot::ReverbFirst, p); break;
    case Store::ReverbLpFreq: host.StoreFilterFreq(FilterSlot::ReverbLast, p); break;
    }
    // The edit box is written even when the label is absent.
    if (row.edit != 0) host.SetControlText(row.edit, Int(p));
    // The filter captions belong to the label: a page without it keeps them.
    if (f == Formatter::LpFreqCaptions && hasLabel) {
        host.SetControlText(IDC_LP_FAMILY_CAPTION, texts::Text(texts::kFilterTypeCaption, lang));
        host.SetControlText(IDC_LP_SLOPE_CAPTION, texts::Text(texts::kFilterSlopeCaption, lang));
    }
}

int VolumeRowSlider(int row) {
    // Example: row 3 maps to RouteDirectRow and its slider IDC_ROUTE_DIRECT, while row 8 gives 0.
    return (row >= 0 && row < kVolumeRowCount) ? ControlsOf(VolumeRowFormatter(row)).slider : 0;
}

void RunVolumeFormatter(LabelHost& host, int lang, int row) {
    if (row >= 0 && row < kVolumeRowCount) RunFormatter(host, lang, VolumeRowFormatter(row));
}

bool HasGreyBackground(int controlId) {
    // Any id not in kGreyLabels, including 0, returns false.
    return std::find(kGreyLabels.begin(), kGreyLabels.end(), controlId) != kGreyLabels.end();
}

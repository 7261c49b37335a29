// Preset sections of the output pages: "[OUTL_DATA]", "[OUTR_DATA]" and
// "[SUB_DATA]". A section is the header, the page's EQ lines
// (pages/PresetEq.h), an empty line and ten parameter lines:
//
//   delay, energy, high-pass, low-pass, high-pass and low-pass again in a
//   second form (written, never read), phase, compressor, volume and mute,
//   routes
//
// Each value is "%d" followed by a comma, then the line's comment; the last
// route value is followed by a blank instead. The reader takes the lines of
// the first section of the page's header, at fixed distances after it; a
// line with fewer pieces than it needs (the comment's words count) is
// skipped; a line past the end of the file stops the reading.
#include <optional>

#include "link/Connection.h"
#include "pages/BandModel.h"
#include "pages/FilterCombos.h"
#include "pages/IirDesc.h"
#include "pages/OutControls.h"
#include "pages/OutLogic.h"
#include "pages/PresetEq.h"
#include "pages/PresetEqModel.h"
#include "pages/SliderPresetLines.h"
#include "res/ControlIds.h"

namespace {

// Parameter lines, counted from the first line after the EQ block.
enum OutLine : int {
    kDelayLine = 0,
    kEnergyLine = 1,
    kHpLine = 2,
    kLpLine = 3,
    kHpSecondLine = 4,
    kLpSecondLine = 5,
    kPhaseLine = 6,
    kDrcLine = 7,
    kVolumeLine = 8,
    kRoutesLine = 9,
};
inline constexpr int kParamLineCount = 10;

// The compressor line's fields after its switch: attack, release,
// threshold, ratio, soft knee.
constexpr int kDrcFields = 5;

// The lines the reader takes, in reading order, with the pieces each needs.
struct ReadLine {
    int line;
    std::size_t minPieces;
};
constexpr ReadLine kReadLines[] = {
    {kDelayLine, 1}, {kEnergyLine, 2}, {kHpLine, 3},      {kLpLine, 3},
    {kPhaseLine, 2}, {kDrcLine, 6},    {kVolumeLine, 2},  {kRoutesLine, 5},
};

constexpr int kPhaseDegrees = 180;


// "v1,v2,...,vn," followed by `comment` and a line feed.
std::string Line(std::initializer_list<int> values, std::string_view comment) {
    std::string s;
    for (int v : values) s += std::to_string(v) + ",";
    s += comment;
    s += '\n';
    return s;
}

bool HasEnergySlider(OutPage page) { return OutDefault(page, IDC_ENERGY).has_value(); }

}  // namespace

std::string OutLogic::GetPresetEqText() {
    const LabelHost& host = Host();
    BandModel& bands = Bands();
    auto pos = [&](int id) { return host.SliderPos(id).value_or(OutDefault(m_spec.page, id).value_or(0)); };

    std::string text(Kind().section);
    text += '\n';
    text += PresetEqText(PresetPageOf(bands), g_bConnected.load() != 0);
    text += '\n';

    text += Line({pos(m_spec.delaySlider)}, "///delay_time(delay flag is 1 and cannot be adjusted)");
    const int energy = HasEnergySlider(m_spec.page) ? pos(IDC_ENERGY) : bands.m_nEnergyTime;
    text += Line({bands.m_bEnergyOn, energy}, "///energy_switch,time");

    bands.m_bHpOn = bands.m_nHpSlope != kIirSlopeOff ? 1 : 0;
    bands.m_bLpOn = bands.m_nLpSlope != kIirSlopeOff ? 1 : 0;
    const int hpCode = GetHpIirDesc(bands.m_nHpFamily, bands.m_nHpSlope);
    const int lpCode = GetLpIirDesc(bands.m_nLpFamily, bands.m_nLpSlope);
    const int hpFreq = pos(IDC_HP_FREQ);
    const int lpFreq = pos(IDC_LP_FREQ);
    text += Line({bands.m_bHpOn, hpCode, hpFreq},
                 "///iirhp_switch,desc,freq(Warning:desc[Be sure to fill in the IIRHP(iir_desc) type])");
    text += Line({bands.m_bLpOn, lpCode, lpFreq},
                 "///iirlp_switch,desc,freq(Warning:desc[Be sure to fill in the IIRLP(iir_desc) type])");
    text += Line({bands.m_bHpOn, 0, hpCode, hpFreq}, "///iirhlp_switch,config,desc,freq(no uses)");
    text += Line({bands.m_bLpOn, 0, lpCode, lpFreq}, "///iirhlp_switch,config,desc,freq(no uses)");

    const int phase = pos(IDC_PHASE);
    text += Line({phase != 0 ? 1 : 0, phase * kPhaseDegrees}, "///phase_switch,param");

    const int ratio = pos(IDC_DRC_RATIO);
    bands.m_bDrcOn = ratio != 1 ? 1 : 0;
    // The compressor's fields where its rows say (pages/SliderPresetLines.h).
    text += std::to_string(bands.m_bDrcOn) + "," +
            ParamLineFields(host, OutSliders(m_spec.page), ParamLine::Drc, kDrcFields) +
            std::string(kDrcLineComment) + "\n";

    text += Line({pos(m_spec.volumeSlider), m_bMute}, "///volume,mute");

    for (std::size_t i = 0; i < 4; ++i) text += std::to_string(pos(RouteSliderId(i))) + ",";
    text += std::to_string(pos(RouteSliderId(4))) +
            " ///routel_dir_volume,effl_volume,effr_volume,musicl_volume,musicr_volume\n";
    return text;
}

PresetStatus OutLogic::CheckPresetSection(const std::vector<std::string>& lines) const {
    const std::optional<std::size_t> h = FindPresetHeader(lines, Kind().section);
    if (!h) return PresetStatus::NoSection;
    const std::size_t last = *h + static_cast<std::size_t>(Kind().sectionFirstLine + Kind().bands +
                                                          kParamLineCount - 1);
    return last < lines.size() ? PresetStatus::Ok : PresetStatus::CutShort;
}

PresetStatus OutLogic::LoadPresetEq(const std::vector<std::string>& lines) {
    BandModel& bands = Bands();
    const PresetSlots read = ReadPresetEq(lines, bands.m_strEqName, bands.m_nBands);
    ShowPresetBands(Host(), bands, read, StorePresetEq(bands, read));

    const std::optional<std::size_t> h = FindPresetHeader(lines, Kind().section);
    if (!h) return PresetStatus::NoSection;
    const std::size_t first = *h + static_cast<std::size_t>(Kind().sectionFirstLine + Kind().bands);
    for (const ReadLine& r : kReadLines) {
        if (r.line == kEnergyLine && !HasEnergySlider(m_spec.page)) continue;
        const std::size_t index = first + static_cast<std::size_t>(r.line);
        if (index >= lines.size()) return PresetStatus::CutShort;
        std::vector<std::string> pieces;
        SplitString(pieces, lines[index], ",");
        if (pieces.size() < r.minPieces) continue;
        ApplyParameterLine(r.line, pieces);
    }
    return PresetStatus::Ok;
}

void OutLogic::ApplyParameterLine(int line, const std::vector<std::string>& pieces) {
    LabelHost& host = Host();
    auto value = [&](std::size_t i) { return PresetFieldInt(pieces[i]); };
    // The value held to the slider's range, then the label of the slider's row.
    auto set = [&](int id, int v) { SetSliderAndLabel(id, ClampOutPos(id, v)); };

    switch (line) {
    case kDelayLine:
        set(m_spec.delaySlider, value(0));
        break;
    case kEnergyLine:
        set(IDC_ENERGY, value(1));
        break;
    case kHpLine:
        set(IDC_HP_FREQ, value(2));
        FillFilterCombos(host, Bands(), FilterSide::HighPass, value(1), value(0) != 0);
        break;
    case kLpLine:
        set(IDC_LP_FREQ, value(2));
        FillFilterCombos(host, Bands(), FilterSide::LowPass, value(1), value(0) != 0);
        break;
    case kPhaseLine:
        set(IDC_PHASE, value(1) == kPhaseDegrees ? 1 : 0);
        break;
    case kDrcLine:
        ApplyParamLine(host, Language(), OutSliders(m_spec.page), ParamLine::Drc, pieces);
        break;
    case kVolumeLine:
        set(m_spec.volumeSlider, value(0));
        SetMute(value(1));
        break;
    case kRoutesLine: {
        RouteLevels routes{};
        for (std::size_t i = 0; i < routes.size(); ++i)
            routes[i] = ClampOutPos(RouteSliderId(i), value(i));
        SetRoutes(routes);
        break;
    }
    default: break;
    }
}

#include "pages/InputPageLogic.h"

#include <algorithm>
#include <optional>

#include "controls/Messages.h"
#include "link/Connection.h"
#include "pages/BandModel.h"
#include "pages/LabelHost.h"
#include "pages/PresetEq.h"
#include "pages/PresetEqModel.h"
#include "pages/ProcessingFrames.h"
#include "pages/SliderPresetLines.h"
#include "res/BitmapIds.h"
#include "res/ControlIds.h"

namespace {

constexpr int kGroupCount = 2;  // the two halves of the middle bands

// Ffs and Unused have no ParamLine and map to None; ReadSteps handles those two kinds before it
// would call this.
ParamLine LineOf(InputPageLogic::StepKind kind) {
    switch (kind) {
    case InputPageLogic::StepKind::Noise: return ParamLine::Noise;
    case InputPageLogic::StepKind::Drc: return ParamLine::Drc;
    case InputPageLogic::StepKind::Energy: return ParamLine::Energy;
    default: return ParamLine::None;
    }
}

}  // namespace

InputPageLogic::InputPageLogic(LabelHost& host, BandModel& bands,
                               std::span<const SliderRow> sliders, BYTE channel, int highestBand)
    : PageLogic(host, bands), m_sliders(sliders), m_channel(channel), m_highestBand(highestBand) {}

// --- band halves ------------------------------------------------------------------

void InputPageLogic::SetBandGroup(int group) {
    // The clamp keeps the group at 0 or 1, the only values UpdatePrevNext handles; e.g.
    // SetBandGroup(5) shows half 1.
    m_nBandGroup = std::clamp(group, 0, kGroupCount - 1);
    UpdatePrevNext();
    Host().ShowBandHalf(m_nBandGroup);
}

void InputPageLogic::UpdatePrevNext() {
    LabelHost& host = Host();
    if (m_nBandGroup == 0) {
        host.SetButtonBitmap(IDC_PAGE_PREV, IDB_PREV_DISABLED);
        host.EnableControl(IDC_PAGE_PREV, false);
        host.SetButtonBitmap(IDC_PAGE_NEXT, IDB_NEXT);
        host.EnableControl(IDC_PAGE_NEXT, true);
    } else if (m_nBandGroup == 1) {
        host.SetButtonBitmap(IDC_PAGE_PREV, IDB_PREV);
        host.EnableControl(IDC_PAGE_PREV, true);
        host.SetButtonBitmap(IDC_PAGE_NEXT, IDB_NEXT_DISABLED);
        host.EnableControl(IDC_PAGE_NEXT, false);
    }
}

// Clicking PREV in group 0 asks for group 0 again, which still reruns UpdatePrevNext and
// ShowBandHalf.
void InputPageLogic::OnBnClickedPrev() { SetBandGroup(std::max(m_nBandGroup - 1, 0)); }

void InputPageLogic::OnBnClickedNext() { SetBandGroup(std::min(m_nBandGroup + 1, kGroupCount - 1)); }

void InputPageLogic::InitBandGroup() {
    m_nBandGroup = 0;
    UpdatePrevNext();
}

// --- frames ------------------------------------------------------------------------

BYTE* InputPageLogic::BuildDrcCmd(BYTE* out, BYTE channel) const {
    // The leading :: calls the free builder of the same name rather than this member, which would
    // otherwise recurse.
    return ::BuildDrcCmd(Host(), out, channel);
}

BYTE* InputPageLogic::BuildNoiseGateCmd(BYTE* out, BYTE channel) const {
    return ::BuildNoiseGateCmd(Host(), out, channel);
}

BYTE* InputPageLogic::BuildEnergyCmd(BYTE* out, BYTE channel) const {
    return ::BuildEnergyCmd(Host(), out, channel);
}

EqBandCmd* InputPageLogic::BuildBandCmd(EqBandCmd* out, int band) {
    // A null `out` gives nullptr without touching the band model; otherwise the model builds the
    // frame for this page's channel and last served slot.
    return out ? Bands().BuildPageBandCmd(*out, band, m_channel, m_highestBand) : nullptr;
}

const SliderRow* InputPageLogic::FindSlider(int id) const {
    // The high-pass row lives outside the page's table, so it is checked first and wins over any
    // table row with the same id.
    if (id == kInputHighPassSlider.id) return &kInputHighPassSlider;
    for (const SliderRow& s : m_sliders)
        if (s.id == id) return &s;
    return nullptr;
}

// --- reset -------------------------------------------------------------------------

void InputPageLogic::ResetHighPassSlider() {
    const SliderRow& hp = kInputHighPassSlider;
    // The range is set before the position, so the default is not clamped into an older range; the
    // formatter then rewrites the value label from the new position.
    Host().SetSliderRange(hp.id, hp.min, hp.max);
    Host().SetSliderPos(hp.id, hp.def);
    RunFormatter(Host(), Bands().m_nLanguage, hp.formatter);
}

void InputPageLogic::ResetSliders() {
    for (const SliderRow& s : m_sliders) {
        Host().SetSliderRange(s.id, s.min, s.max);
        Host().SetSliderPos(s.id, s.def);
        RunFormatter(Host(), Bands().m_nLanguage, s.formatter);
    }
}

// --- preset section ------------------------------------------------------------------

std::string InputPageLogic::ParamLines(std::string_view gateEndName) {
    BandModel& model = Bands();
    const LabelHost& host = Host();
    const auto fields = [&](ParamLine line, int count) {
        return ParamLineFields(host, m_sliders, line, count);
    };
    // A missing gate slider counts as the off level; the noise switch becomes 1 when either level
    // differs from off.
    const int start = host.SliderPos(IDC_GATE_START).value_or(kNoiseGateLevelOff);
    const int end = host.SliderPos(IDC_GATE_END).value_or(kNoiseGateLevelOff);
    model.m_bNoiseOn = (start != kNoiseGateLevelOff || end != kNoiseGateLevelOff) ? 1 : 0;
    // A page without the ratio slider stores m_bDrcOn as 0.
    model.m_bDrcOn = host.SliderPos(IDC_DRC_RATIO).value_or(kDrcRatioOff) != kDrcRatioOff ? 1 : 0;

    // Each line is the stored switch, then the slider fields, then a "///" comment naming them.
    // The leading newline separates the block from the text before it. m_bEnergyOn is written as
    // stored, not recomputed.
    std::string text = "\n" + std::to_string(model.m_bNoiseOn) + "," + fields(ParamLine::Noise, 5) +
                       "///noise_switch,hold_time,attack_time,release_time,start_gate," +
                       std::string(gateEndName) + "\n";
    text += std::to_string(model.m_bDrcOn) + "," + fields(ParamLine::Drc, 5) +
            std::string(kDrcLineComment) + "\n";
    text += std::to_string(model.m_bEnergyOn) + "," + fields(ParamLine::Energy, 1) +
            "///energy_switch,time\n";
    return text;
}

void InputPageLogic::ApplyFfsLine(const std::vector<std::string>& /*fields*/) {}

PresetStatus InputPageLogic::ReadSteps(const std::vector<std::string>& lines) {
    bool found = false;
    for (const SectionStep& step : ReaderSteps()) {
        // Every step searches from the file's start, so steps that share a header all count their
        // distances from the same first match.
        const std::optional<std::size_t> h = FindPresetHeader(lines, step.header);
        if (!h) continue;
        found = true;
        const std::size_t at = *h + static_cast<std::size_t>(step.distance);
        if (at >= lines.size()) return PresetStatus::CutShort;
        std::vector<std::string> fields;
        // Unused steps still take part in the bounds check; only their fields are dropped.
        SplitString(fields, lines[at], ",");
        if (step.kind == StepKind::Ffs)
            ApplyFfsLine(fields);
        else if (step.kind != StepKind::Unused)
            ApplyParamLine(Host(), Bands().m_nLanguage, m_sliders, LineOf(step.kind), fields);
    }
    return found ? PresetStatus::Ok : PresetStatus::NoSection;
}

PresetStatus InputPageLogic::LoadPresetEq(const std::vector<std::string>& lines) {
    BandModel& model = Bands();
    const PresetSlots read = ReadPresetEq(lines, model.m_strEqName, model.m_nBands);
    ShowPresetBands(Host(), model, read, StorePresetEq(model, read));
    return ReadSteps(lines);
}

// Uses the same header search and bounds test as ReadSteps but neither splits nor applies lines,
// so a preset can be checked before it is loaded.
PresetStatus InputPageLogic::CheckPresetSection(const std::vector<std::string>& lines) const {
    bool found = false;
    for (const SectionStep& step : ReaderSteps()) {
        const std::optional<std::size_t> h = FindPresetHeader(lines, step.header);
        if (!h) continue;
        found = true;
        if (*h + static_cast<std::size_t>(step.distance) >= lines.size())
            return PresetStatus::CutShort;
    }
    return found ? PresetStatus::Ok : PresetStatus::NoSection;
}

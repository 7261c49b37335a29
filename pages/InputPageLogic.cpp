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
#include "res/BitmapIds.h"
#include "res/ControlIds.h"

namespace {

constexpr int kGroupCount = 2;  // the two halves of the middle bands

// Position of a slider whose value the file holds as `fileValue`, held to
// the slider's range. 64-bit, so no file value overflows.
int PositionFromFile(const SliderRow& s, int fileValue) {
    const std::int64_t pos = (std::int64_t{fileValue} - s.offset) / s.scale;  // toward zero
    return static_cast<int>(std::clamp<std::int64_t>(pos, s.min, s.max));
}

std::int64_t FileFromPosition(const SliderRow& s, int pos) {
    return std::int64_t{pos} * s.scale + s.offset;
}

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

void InputPageLogic::OnBnClickedPrev() { SetBandGroup(std::max(m_nBandGroup - 1, 0)); }

void InputPageLogic::OnBnClickedNext() { SetBandGroup(std::min(m_nBandGroup + 1, kGroupCount - 1)); }

void InputPageLogic::InitBandGroup() {
    m_nBandGroup = 0;
    UpdatePrevNext();
}

// --- frames ------------------------------------------------------------------------

BYTE* InputPageLogic::BuildDrcCmd(BYTE* out, BYTE channel) const {
    return ::BuildDrcCmd(Host(), out, channel);
}

BYTE* InputPageLogic::BuildNoiseGateCmd(BYTE* out, BYTE channel) const {
    return ::BuildNoiseGateCmd(Host(), out, channel);
}

BYTE* InputPageLogic::BuildEnergyCmd(BYTE* out, BYTE channel) const {
    return ::BuildEnergyCmd(Host(), out, channel);
}

EqBandCmd* InputPageLogic::BuildBandCmd(EqBandCmd* out, int band) {
    return out ? Bands().BuildPageBandCmd(*out, band, m_channel, m_highestBand) : nullptr;
}

const SliderRow* InputPageLogic::FindSlider(int id) const {
    if (id == kInputHighPassSlider.id) return &kInputHighPassSlider;
    for (const SliderRow& s : m_sliders)
        if (s.id == id) return &s;
    return nullptr;
}

// --- reset -------------------------------------------------------------------------

void InputPageLogic::ResetHighPassSlider() {
    const SliderRow& hp = kInputHighPassSlider;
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
    const auto pos = [&](ParamLine line, int field) -> std::int64_t {
        for (const SliderRow& s : m_sliders)
            if (s.line == line && s.field == field)
                return FileFromPosition(s, host.SliderPos(s.id).value_or(s.def));
        return 0;
    };
    const auto fields = [&](ParamLine line, int count) {
        std::string text;
        for (int f = 1; f <= count; ++f) text += std::to_string(pos(line, f)) + ",";
        return text;
    };
    const int start = host.SliderPos(IDC_GATE_START).value_or(kNoiseGateLevelOff);
    const int end = host.SliderPos(IDC_GATE_END).value_or(kNoiseGateLevelOff);
    model.m_bNoiseOn = (start != kNoiseGateLevelOff || end != kNoiseGateLevelOff) ? 1 : 0;
    model.m_bDrcOn = host.SliderPos(IDC_DRC_RATIO).value_or(kDrcRatioOff) != kDrcRatioOff ? 1 : 0;

    std::string text = "\n" + std::to_string(model.m_bNoiseOn) + "," + fields(ParamLine::Noise, 5) +
                       "///noise_switch,hold_time,attack_time,release_time,start_gate," +
                       std::string(gateEndName) + "\n";
    text += std::to_string(model.m_bDrcOn) + "," + fields(ParamLine::Drc, 5) +
            "///drc_switch,attack_time,release_time,threshold,ratio,knee(Precision Loss "
            "Parameter:threshold[0-563/10=-56dB],ratio[0x0c/10=1 1(OFF)])\n";
    text += std::to_string(model.m_bEnergyOn) + "," + fields(ParamLine::Energy, 1) +
            "///energy_switch,time\n";
    return text;
}

void InputPageLogic::ApplyParamLine(ParamLine line, const std::vector<std::string>& fields) {
    int need = 1;  // the switch field, never read
    for (const SliderRow& s : m_sliders)
        if (s.line == line) need = std::max(need, s.field + 1);
    if (static_cast<int>(fields.size()) < need) return;
    // In field order, as the file has them.
    for (int f = 1; f < need; ++f) {
        for (const SliderRow& s : m_sliders) {
            if (s.line != line || s.field != f) continue;
            const int value = PresetFieldInt(fields[static_cast<std::size_t>(f)]);
            Host().SetSliderPos(s.id, PositionFromFile(s, value));
            RunFormatter(Host(), Bands().m_nLanguage, s.formatter);
        }
    }
}

void InputPageLogic::ApplyFfsLine(const std::vector<std::string>& /*fields*/) {}

PresetStatus InputPageLogic::ReadSteps(const std::vector<std::string>& lines) {
    bool found = false;
    for (const SectionStep& step : ReaderSteps()) {
        const std::optional<std::size_t> h = FindPresetHeader(lines, step.header);
        if (!h) continue;
        found = true;
        const std::size_t at = *h + static_cast<std::size_t>(step.distance);
        if (at >= lines.size()) return PresetStatus::CutShort;
        std::vector<std::string> fields;
        SplitString(fields, lines[at], ",");
        if (step.kind == StepKind::Ffs)
            ApplyFfsLine(fields);
        else if (step.kind != StepKind::Unused)
            ApplyParamLine(LineOf(step.kind), fields);
    }
    return found ? PresetStatus::Ok : PresetStatus::NoSection;
}

PresetStatus InputPageLogic::LoadPresetEq(const std::vector<std::string>& lines) {
    BandModel& model = Bands();
    const PresetSlots read = ReadPresetEq(lines, model.m_strEqName, model.m_nBands);
    ShowPresetBands(Host(), model, read, StorePresetEq(model, read));
    return ReadSteps(lines);
}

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

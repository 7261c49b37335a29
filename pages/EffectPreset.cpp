// The Effect page's preset section "[EFF_DATA]":
//
//   h       [EFF_DATA]
//   h+1     ///echo
//   h+2..6  echo EQ lines, slots 0..4
//           (empty line)
//   h+7     ///reverb
//   h+8..12 reverb EQ lines, slots 0..4
//           (empty line)
//   h+13    reverb line: damp, room size, width, reverb dry, reverb wet, reverb pre-delay
//   h+14    echo line: echo pre-delay, echo delay, right pre-delay and right delay
//           fields (device form, 50 = none; read and written as they are,
//           they move no slider), decay, echo dry, echo wet (0..20)
//   h+15    volume line: echo volume, reverb volume
//
// Line numbers count the file's non-empty lines, as the reader gets them.
#include <optional>

#include "pages/BandModel.h"
#include "pages/EffectLogic.h"
#include "pages/LabelHost.h"
#include "pages/PageKind.h"
#include "pages/PresetEq.h"
#include "pages/PresetEqModel.h"
#include "res/ControlIds.h"

namespace {

constexpr int kReverbLineOffset = 13;
constexpr int kEchoLineOffset = 14;
constexpr int kVolumeLineOffset = 15;

// Sliders of the parameter lines, in field order.
constexpr int kReverbLineSliders[] = {IDC_EFFECT_DAMP,       IDC_EFFECT_ROOM_SIZE,
                                      IDC_EFFECT_WIDTH,      IDC_EFFECT_REVERB_DRY,
                                      IDC_EFFECT_REVERB_WET, IDC_EFFECT_REVERB_PREDELAY};
constexpr std::size_t kEchoLineFields = 7;
constexpr int kVolumeLineSliders[] = {IDC_EFFECT_ECHO_VOLUME, IDC_EFFECT_REVERB_VOLUME};

std::string_view SectionHeader() { return PageKindInfo(PageKind::Effect).section; }

// Index of the first line that is the section header, letter case aside.
std::optional<std::size_t> FindHeader(const std::vector<std::string>& lines) {
    return FindPresetHeader(lines, SectionHeader());
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    SplitString(fields, line, ",");
    return fields;
}

std::string Join(std::initializer_list<int> values) {
    std::string text;
    for (int v : values) text += std::to_string(v) + ",";
    return text;
}

}  // namespace

std::string EffectLogic::GetPresetEqText() {
    const PresetPage page = PresetPageOf(Bands());
    std::string text = std::string(SectionHeader()) + "\n///echo\n";
    text += EchoEqText(page);
    text += "\n///reverb\n";
    text += ReverbEqText(page);

    text += "\n" +
            Join({Pos(IDC_EFFECT_DAMP), Pos(IDC_EFFECT_ROOM_SIZE), Pos(IDC_EFFECT_WIDTH),
                  Pos(IDC_EFFECT_REVERB_DRY), Pos(IDC_EFFECT_REVERB_WET),
                  Pos(IDC_EFFECT_REVERB_PREDELAY)}) +
            "///reverb_damp,reverb_roomsize,reverb_width,reverb_dir_volume,reverb_wet_volume,"
            "reverb_predelay\n";
    // The right-channel fields as they are held, not the sliders' positions.
    text += Join({Pos(IDC_EFFECT_ECHO_PREDELAY), Pos(IDC_EFFECT_ECHO_DELAY),
                  Bands().m_nEchoPreDelayRPct, Bands().m_nEchoDelayRPct, Pos(IDC_EFFECT_ECHO_DECAY),
                  Pos(IDC_EFFECT_ECHO_DRY), std::min(20, EchoWetToDevice(Pos(IDC_EFFECT_ECHO_WET)))}) +
            "///echo_predelay,echo_delay,echo_predelayr_pct,echo_delayr-pct,echo_dacay_repeat,"
            "echo_din-volume,echo_met_volume\n";
    text += Join({Pos(IDC_EFFECT_ECHO_VOLUME), Pos(IDC_EFFECT_REVERB_VOLUME)}) +
            "///echo_lr_volume,reverb_lr_volume\n";
    return text;
}

PresetStatus EffectLogic::CheckPresetSection(const std::vector<std::string>& lines) const {
    const std::optional<std::size_t> h = FindHeader(lines);
    if (!h) return PresetStatus::NoSection;
    return *h + kVolumeLineOffset < lines.size() ? PresetStatus::Ok : PresetStatus::CutShort;
}

PresetStatus EffectLogic::LoadPresetEq(const std::vector<std::string>& lines) {
    BandModel& bands = Bands();
    const PresetSlots echo = ReadPresetEq(lines, bands.m_strEqName, bands.m_nBands);
    const std::vector<int> middle = StorePresetEq(bands, echo);
    ShowPresetBands(Host(), bands, echo, middle);
    StoreReverbEq(bands, ReadReverbEq(lines, bands.m_strEqName, bands.m_nBands));

    const std::optional<std::size_t> h = FindHeader(lines);
    if (h) {
        // The parameter lines of the first section only; a line with too few
        // fields is skipped, a line past the end stops the reading.
        const auto line = [&](int offset) -> const std::string* {
            const std::size_t i = *h + static_cast<std::size_t>(offset);
            return i < lines.size() ? &lines[i] : nullptr;
        };

        const std::string* reverb = line(kReverbLineOffset);
        if (!reverb) return PresetStatus::CutShort;
        if (const auto f = Fields(*reverb); f.size() >= std::size(kReverbLineSliders)) {
            for (std::size_t i = 0; i < std::size(kReverbLineSliders); ++i)
                SetSliderAndLabel(kReverbLineSliders[i], PresetFieldInt(f[i]));
        }

        const std::string* echoLine = line(kEchoLineOffset);
        if (!echoLine) return PresetStatus::CutShort;
        if (const auto f = Fields(*echoLine); f.size() >= kEchoLineFields) {
            SetSliderAndLabel(IDC_EFFECT_ECHO_PREDELAY, PresetFieldInt(f[0]));
            SetSliderAndLabel(IDC_EFFECT_ECHO_DELAY, PresetFieldInt(f[1]));
            // Kept for the next export; the sliders 1480 and 1482, whose
            // positions the frame sends, stay where they are.
            bands.m_nEchoPreDelayRPct = PresetFieldInt(f[2]);
            bands.m_nEchoDelayRPct = PresetFieldInt(f[3]);
            SetSliderAndLabel(IDC_EFFECT_ECHO_DECAY, PresetFieldInt(f[4]));
            SetSliderAndLabel(IDC_EFFECT_ECHO_DRY, PresetFieldInt(f[5]));
            SetSliderAndLabel(IDC_EFFECT_ECHO_WET, EchoWetFromDevice(PresetFieldInt(f[6])));
        }

        const std::string* volume = line(kVolumeLineOffset);
        if (!volume) return PresetStatus::CutShort;
        if (const auto f = Fields(*volume); f.size() >= std::size(kVolumeLineSliders)) {
            for (std::size_t i = 0; i < std::size(kVolumeLineSliders); ++i)
                SetSliderAndLabel(kVolumeLineSliders[i], PresetFieldInt(f[i]));
        }
    }

    // The filter sliders follow the EQ sets; their formatters store the
    // clamped positions back into the slots.
    const auto last = static_cast<std::size_t>(bands.m_nBands - 1);
    SetSliderAndLabel(IDC_EFFECT_ECHO_HP, bands.m_nFreq[0]);
    SetSliderAndLabel(IDC_EFFECT_ECHO_LP, bands.m_nFreq[last]);
    SetSliderAndLabel(IDC_EFFECT_REVERB_HP, bands.m_nRevFreq[0]);
    SetSliderAndLabel(IDC_EFFECT_REVERB_LP, bands.m_nRevFreq[last]);
    return h ? PresetStatus::Ok : PresetStatus::NoSection;
}

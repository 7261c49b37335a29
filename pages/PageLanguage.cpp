/*
 * Relabels a channel page through LabelHost. It writes the fixed caption targets, the four
 * band-grid row captions and the value formatters in a set sequence. It then sets the high-pass
 * filter captions and family combo, and two labels only where the page has them. The low-pass
 * refresh runs one or two formatters chosen by its kind, then the low-pass filter captions. Both
 * entry points clamp the language with texts::Lang before any text is looked up.
 */
#include "pages/PageLanguage.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "pages/PageTexts.h"
#include "pages/SliderLabels.h"
#include "res/ControlIds.h"

namespace {

// Captions written as window text, each where the page has the control.
struct CaptionTarget {
    int id;
    const texts::TextRow* row;
};
// Four targets share the mute row, so editing kMuteCaption relabels both output mute buttons, the
// bass mute and the Effect page's reverb low-pass label at once.
const std::array<CaptionTarget, 6> kCaptionTargets = {{
    {IDC_OUT_LEFT_CAPTION, &texts::kLeftChannelCaption},
    {IDC_OUT_RIGHT_CAPTION, &texts::kRightChannelCaption},
    {IDC_OUT_LEFT_MUTE, &texts::kMuteCaption},
    {IDC_OUT_RIGHT_MUTE, &texts::kMuteCaption},
    {IDC_BASS_MUTE, &texts::kMuteCaption},  // also the Effect page's reverb high-pass label
    {IDC_EFFECT_REVERB_LP_LABEL, &texts::kMuteCaption},
}};

// The three family entries of `lang`, in family order.
void RefillFamilyCombo(LabelHost& host, int comboId, int lang) {
    // The combo always gets exactly three items, item i taken from family row i. Its selection is
    // kept by index, so the row order decides which family a kept selection shows.
    std::array<std::string_view, 3> items{};
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i] = texts::Text(texts::kFilterFamilyNames[i], lang);
    host.RefillCombo(comboId, items);
}

void SetFilterCaptions(LabelHost& host, int lang, int typeId, int slopeId, int comboId) {
    host.SetControlText(typeId, texts::Text(texts::kFilterTypeCaption, lang));
    host.SetControlText(slopeId, texts::Text(texts::kFilterSlopeCaption, lang));
    RefillFamilyCombo(host, comboId, lang);
}

void RunAll(LabelHost& host, int lang, std::initializer_list<Formatter> formatters) {
    for (Formatter f : formatters) RunFormatter(host, lang, f);
}

}  // namespace

void ApplyPageLanguage(LabelHost& host, int lang) {
    lang = texts::Lang(lang);

    for (const CaptionTarget& c : kCaptionTargets)
        host.SetControlText(c.id, texts::Text(*c.row, lang));

    // All four rows are requested on every page; PageLabelHost drops rows the page does not have.
    for (int row = 0; row < 4; ++row)
        host.SetGridCaption(row, texts::Text(texts::kGridRowCaptions[static_cast<std::size_t>(row)],
                                             lang));

    RunAll(host, lang,
           {Formatter::Energy, Formatter::GateHold, Formatter::GateAttack, Formatter::GateRelease,
            Formatter::StartGate, Formatter::EndGate, Formatter::Phase, Formatter::LeftVolume,
            Formatter::RightVolume});

    // The Bass volume label: the same caption row and value as volume row 2.
    RunVolumeFormatter(host, lang, 2);

    // Volume rows 3 to 7 follow row 2 above; rows 0 and 1 are not passed here.
    for (int row = 3; row <= 7; ++row) RunVolumeFormatter(host, lang, row);

    RunFormatter(host, lang, Formatter::HpFilter);
    SetFilterCaptions(host, lang, IDC_HP_FAMILY_CAPTION, IDC_HP_SLOPE_CAPTION, IDC_HP_FAMILY);

    RunAll(host, lang,
           {Formatter::LimitLevel, Formatter::AttackTime, Formatter::ReleaseTime,
            Formatter::Ratio, Formatter::SoftKnee, Formatter::GateStartLevel});

    // Hidden gate release level of the mic pages.
    if (const std::optional<int> pos = host.SliderPos(IDC_GATE_RELEASE_LEVEL);
        pos && host.HasValueLabel(IDC_GATE_RELEASE_LEVEL_LABEL)) {
        // Runs only when both the hidden slider reports a position and its value label exists; on
        // a page missing either, the label is left untouched. The value shown is the slider's
        // position formatted as dB.
        host.SetLabelCaption(IDC_GATE_RELEASE_LEVEL_LABEL,
                             texts::Text(texts::kGateReleaseLevelCaption, lang));
        host.SetLabelValue(IDC_GATE_RELEASE_LEVEL_LABEL, FormatLabelValue(LabelValue::Db, *pos));
    }

    RunAll(host, lang, {Formatter::Delay, Formatter::LeftDelay, Formatter::RightDelay});

    if (host.HasValueLabel(IDC_MUSIC_HP_SLOPE_LABEL))
        host.SetLabelCaption(IDC_MUSIC_HP_SLOPE_LABEL,
                             texts::Text(texts::kMusicFilterSlopeCaption, lang));
}

void RefreshLowPassLabels(LabelHost& host, int lang, LpRefresh kind) {
    lang = texts::Lang(lang);
    // Labels and Captions each run a single formatter. CaptionsAndDelay runs the bass delay
    // formatter first and then the same captions formatter as Captions.
    switch (kind) {
    case LpRefresh::Labels: RunFormatter(host, lang, Formatter::LpFreq); break;
    case LpRefresh::Captions: RunFormatter(host, lang, Formatter::LpFreqCaptions); break;
    case LpRefresh::CaptionsAndDelay:
        RunFormatter(host, lang, Formatter::BassDelay);
        RunFormatter(host, lang, Formatter::LpFreqCaptions);
        break;
    }
    // Whichever kind ran, the low-pass type and slope captions and the family combo are rewritten
    // last.
    SetFilterCaptions(host, lang, IDC_LP_FAMILY_CAPTION, IDC_LP_SLOPE_CAPTION, IDC_LP_FAMILY);
}

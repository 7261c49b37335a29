// EffectLogic: the Qt-free half of the Effect page (tab 3, device channel 5).
//
// The page edits the device's effect processor: an echo and a reverb, each
// with a five-slot EQ, their delay, decay, room, width, damping, dry and wet
// levels, and one output volume per effect. Every parameter is a horizontal
// slider with a two-part value label (caption in the page language, value
// with its unit); kEffectSliders declares each of them once, as a SliderRow
// (pages/SliderRow.h) that the page slider dispatch, the value-label
// formatters (pages/SliderLabels.h, which also store the filter sliders'
// positions as slot frequencies), the reply handlers and the preset section
// read; PageLogic::SetSliderAndLabel sets any of them from code.
//
// Band sets (BandModel):
//   echo EQ    the page's main set. Slot 0 is the echo high-pass (frequency =
//              slider 1421), slot 4 the echo low-pass (slider 1422); slots 1..3
//              are the middle bands with run-time band controls.
//   reverb EQ  the reverb set, device filter codes as the device uses them.
//              Slot 0 frequency = slider 1425, slot 4 = slider 1426; slots 1..3
//              have no controls (preset file and device read-back only).
//
// Right-channel echo offsets: sliders 1480 and 1482 (hidden) hold the right
// channel's pre-delay and delay offsets as positions (0 = no offset); their
// positions go into the effect frame. BandModel::m_nEchoPreDelayRPct and
// m_nEchoDelayRPct are what the preset file carries in the device's form
// (50 = no offset): zero until something sets them, written by the preset
// writer as they are held. A device reply sets both (SetRightEchoOffsets);
// the preset reader sets the fields only, so an import sends the offsets
// the page held before and a re-export writes the file's fields back.
//
// All calls run on the GUI thread. A slider the page lacks (before its window
// exists) reads as its default; setters on it do nothing.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "controls/Messages.h"
#include "pages/PageLogic.h"
#include "pages/SliderRow.h"

// Echo delay range: 0..kEchoDelayMax ms, or 0..kEchoDelayWideMax ms while the
// device delay flag is exactly 1.
inline constexpr int kEchoDelayMax = 380;
inline constexpr int kEchoDelayWideMax = 500;
// Position after a full reset, whatever the device reported.
inline constexpr int kEchoDelayResetPos = 50;

namespace effect_sliders {
// A slider of the Effect page: a tick at every position, its value label on
// the grey text background.
constexpr SliderRow Row(Formatter f, int min, int max, int def,
                        unsigned message = WM_EFFECT_PARAM_CHANGED) {
    return MakeSliderRow(f, min, max, def, message).Tic(1).GreyLabel();
}
// A filter slider (Hz): a tick every 10 Hz.
constexpr SliderRow Filter(Formatter f, int min, int max, int def, unsigned message) {
    return Row(f, min, max, def, message).Tic(10);
}
}  // namespace effect_sliders

// The Effect page's sliders, in the order the full reset sets them. The echo
// delay's range is the one without the device delay flag
// (ApplyEchoDelayRange widens it).
inline constexpr std::array<SliderRow, 19> kEffectSliders = {
    effect_sliders::Row(Formatter::ReverbDry, 0, 100, 76),
    effect_sliders::Row(Formatter::ReverbWet, 0, 100, 79),
    effect_sliders::Row(Formatter::Width, 0, 100, 100),
    effect_sliders::Row(Formatter::RoomSize, 0, 100, 80),
    effect_sliders::Row(Formatter::Damp, 0, 100, 0),
    effect_sliders::Row(Formatter::EchoDelay, 0, kEchoDelayMax, kEchoDelayResetPos),
    effect_sliders::Row(Formatter::EchoDecay, 0, 90, 75),
    effect_sliders::Row(Formatter::EchoWet, 0, 100, 64),
    effect_sliders::Row(Formatter::EchoDry, 0, 100, 62),
    effect_sliders::Filter(Formatter::EchoHighPass, 20, 1000, 20, WM_ECHO_HP_CHANGED),
    effect_sliders::Filter(Formatter::EchoLowPass, 5000, 20000, 20000, WM_ECHO_LP_CHANGED),
    effect_sliders::Filter(Formatter::ReverbHighPass, 20, 1000, 20, WM_REVERB_HP_CHANGED),
    effect_sliders::Filter(Formatter::ReverbLowPass, 5000, 20000, 20000, WM_REVERB_LP_CHANGED),
    effect_sliders::Row(Formatter::EchoPreDelay, 0, 150, 0).Hidden().GreyLabel(false),
    effect_sliders::Row(Formatter::ReverbPreDelay, 0, 50, 40).GreyLabel(false),
    effect_sliders::Row(Formatter::RightEchoPreDelay, 0, 50, 0).Hidden().GreyLabel(false),
    effect_sliders::Row(Formatter::RightEchoDelay, -50, 50, 0).Hidden().GreyLabel(false),
    effect_sliders::Row(Formatter::EchoVolume, 0, 100, 100, WM_ECHO_VOLUME_CHANGED),
    effect_sliders::Row(Formatter::ReverbVolume, 0, 100, 100, WM_REVERB_VOLUME_CHANGED),
};
static_assert(SliderTableValid(kEffectSliders));

// Echo wet level: the slider's 0..100 on the device's 0..20 scale and back.
// ToDevice: integer part of (p x 0.2 + 0.5), 0..20 for p in 0..100.
// FromDevice: integer part of (v x 5.0 + 0.5), at most 100 (and at least the
// int range's bottom, so any file or reply value is safe to convert).
int EchoWetToDevice(int pos);
int EchoWetFromDevice(int value);

// The CMD_EFFECT_EQ frame of echo slot `slot` re-packed from the page's band
// frame `band` (an EqBandCmd of the echo set): enabled flag byte 6 -> 5,
// frequency bytes 10-11 -> 8-9, gain word 8-9 -> 10-11, Q word and filter
// code unchanged, the band-on byte dropped. Writes 16 bytes to `out` and
// returns it; nullptr (nothing written) for a slot outside 0..4. The main
// window re-packs every Effect-page band frame (channel byte 7) with this.
BYTE* RepackEffectBandCmd(BYTE* out, const EqBandCmd& band, int slot);

class EffectLogic final : public PageLogic {
public:
    // Sets the band model's identity: 5 slots, "[effect eq]", default
    // frequencies 400, 900 and 2700 Hz for the middle slots.
    EffectLogic(LabelHost& host, BandModel& bands);

    // --- frame builders: each writes a sealed FRAME_WRITE frame into `out`,
    // which the caller owns, and returns `out` ---------------------------------

    // CMD_EFFECT_PARAM, LEN_EFFECT_PARAM bytes, from the slider positions.
    BYTE* BuildEffectParamCmd(BYTE* out);
    // CMD_EFFECT_VOLUME, LEN_EFFECT_VOLUME bytes: which 0 echo (slider 1484),
    // 1 reverb (slider 1488); any other value writes nothing and gives nullptr.
    BYTE* BuildEffectVolumeCmd(BYTE* out, int which);
    // CMD_EFFECT_EQ, LEN_EFFECT_EQ bytes, of the high-pass (slot 0) or
    // low-pass (slot 4) of one effect EQ: the slider's frequency, 0 dB, Q 1.0
    // and the high-pass (5) or low-pass (4) code, also when the label says OFF.
    BYTE* BuildEchoHpCmd(BYTE* out);
    BYTE* BuildEchoLpCmd(BYTE* out);
    BYTE* BuildReverbHpCmd(BYTE* out);
    BYTE* BuildReverbLpCmd(BYTE* out);
    // CMD_EFFECT_EQ of echo slot `band` from the echo set (its enabled flag,
    // frequency, gain, Q and the code of its type), or of reverb slot `band`
    // from the reverb set (enabled 1; code 5 for slot 0, 4 for slot 4, else
    // the stored code, clamped to the device codes 0..7 as the preset file
    // holds it). A slot outside 0..4 writes nothing and gives nullptr.
    BYTE* BuildEchoEqCmd(BYTE* out, int band);
    BYTE* BuildReverbEqCmd(BYTE* out, int band);

    // The band frame of echo slot 0..4 with channel byte 7, which marks it
    // for RepackEffectBandCmd; nullptr for any other slot (see PageLogic).
    EqBandCmd* BuildBandCmd(EqBandCmd* out, int band) override;

    // --- page operations ---------------------------------------------------------

    // Band defaults; with `full` also every slider's range, tic step and
    // default, each followed by its formatter, in the reset order. The echo
    // delay goes through ApplyEchoDelayRange and then to 50 ms; the echo
    // filter slots end enabled at 20 and 20000 Hz.
    void ResetBandDefaults(int full) override;
    // Stores the language (clamped to 0..4) and runs every formatter.
    void SetLanguage(int lang) override;

    // The "[EFF_DATA]" section: echo block, reverb block, then the reverb,
    // echo and volume lines.
    std::string GetPresetEqText() override;
    // Reads the EQ blocks (the echo middle bands' controls follow), then the
    // parameter lines of the first "[EFF_DATA]" header, then sets the four
    // filter sliders from the EQ sets. Values are clamped to their sliders'
    // ranges before they are stored. CutShort when the file ends before a
    // parameter line: what was read before stays, the filter sliders are not
    // set. Sends nothing.
    PresetStatus LoadPresetEq(const std::vector<std::string>& lines) override;
    PresetStatus CheckPresetSection(const std::vector<std::string>& lines) const override;

    // Applies g_nDelayFlag to the echo delay slider: exactly 1 gives the range
    // 0..500 and the position g_nEchoDelay; any other value the range 0..380,
    // caps g_nEchoDelay at 380 and puts the slider there. Then its formatter.
    void ApplyEchoDelayRange();

    // The right-channel echo offsets the device reported, in its form
    // (0..100, 50 = no offset), in both places: sliders 1480 and 1482 go to
    // value - 50, clamped to their ranges, and the fields to the clamped
    // position + 50.
    void SetRightEchoOffsets(int preDelayRPct, int delayRPct);

    // The row of slider `id` in kEffectSliders, or nullptr.
    const SliderRow* FindSlider(int id) const override;

private:
    int Pos(int sliderId) const;              // position, or the row's default
    int Clamped(int sliderId, int value) const;  // into the slider's current range
};

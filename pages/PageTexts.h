// The channel pages' user-interface texts in the five interface languages.
//
// Every text the pages show is a TextRow (res/LangText.h: the languages,
// Lang() and Text()). The rows are kept exactly as the program has always
// shown them, odd spacing, missing colons and near-identical rows included:
// presets, manuals and screenshots in the field refer to them. Each row is
// declared once here; code that shows a text picks the row and calls
// Text(row, lang).
#pragma once

#include <array>

#include "res/LangText.h"

namespace texts {

// ---- Captions written into controls by the page language labels ----------

extern const TextRow kLeftChannelCaption;    // 1408 (MainL, MainR)
extern const TextRow kRightChannelCaption;   // 1409 (MainL, MainR)
extern const TextRow kMuteCaption;           // 1406, 1407, 1427, 1428

// Row captions of the band grid, in the order gain, type, frequency, Q.
// The English ones end in a blank, the others do not.
extern const std::array<TextRow, 4> kGridRowCaptions;

extern const TextRow kFilterTypeCaption;     // statics 1604 and 1612
extern const TextRow kFilterSlopeCaption;    // statics 1606 and 1614
extern const TextRow kGateReleaseLevelCaption;  // label 1096 (mic pages, hidden)
extern const TextRow kMusicFilterSlopeCaption;  // label 1019 (Music, hidden)

// Filter-family combo entries (combos 1605 and 1613), indexed by the filter
// family: 0 Bessel, 1 Butterworth, 2 Linkwitz-Riley. In Vietnamese entries 0
// and 2 read the same; they are told apart by position only.
extern const std::array<TextRow, 3> kFilterFamilyNames;

// ---- Captions of the slider value labels ----------------------------------

extern const TextRow kLimitLevelCaption;
extern const TextRow kAttackTimeCaption;     // compressor attack
extern const TextRow kReleaseTimeCaption;    // compressor release
extern const TextRow kRatioCaption;
extern const TextRow kSoftKneeCaption;
extern const TextRow kGateStartLevelCaption;
extern const TextRow kDelayCaption;          // delay and bass delay
extern const TextRow kLeftVolumeCaption;     // label 1477 when the slider moves
extern const TextRow kRightVolumeCaption;    // label 1479 when the slider moves
extern const TextRow kLeftDelayCaption;
extern const TextRow kRightDelayCaption;
extern const TextRow kLowPassCaption;
extern const TextRow kHighPassCaption;
extern const TextRow kPhaseCaption;
extern const TextRow kEnergyCaption;
extern const TextRow kGateHoldCaption;
extern const TextRow kGateAttackCaption;     // noise gate attack
extern const TextRow kGateReleaseCaption;    // noise gate release
extern const TextRow kStartGateCaption;
extern const TextRow kEndGateCaption;

// Captions of the volume rows 0..7 (left, right and bass volume, then the
// five route sliders). Row 0 differs from kLeftVolumeCaption in letter case
// only; row 2 is also the Bass page's volume caption.
extern const std::array<TextRow, 8> kVolumeRowCaptions;

// Captions of the Effect page's value labels, one per slider.
extern const TextRow kEchoVolumeCaption;
extern const TextRow kEchoDelayCaption;
extern const TextRow kEchoDecayCaption;
extern const TextRow kEchoHighPassCaption;
extern const TextRow kEchoLowPassCaption;
extern const TextRow kEchoWetCaption;
extern const TextRow kEchoDryCaption;
extern const TextRow kReverbVolumeCaption;
extern const TextRow kRoomSizeCaption;
extern const TextRow kWidthCaption;
extern const TextRow kReverbPreDelayCaption;
extern const TextRow kReverbWetCaption;
extern const TextRow kReverbDryCaption;
extern const TextRow kDampCaption;
extern const TextRow kReverbHighPassCaption;
extern const TextRow kReverbLowPassCaption;
extern const TextRow kEchoPreDelayCaption;
extern const TextRow kRightEchoPreDelayCaption;
extern const TextRow kRightEchoDelayCaption;

// ---- Texts of the band edit validation boxes -------------------------------

// The boxes are shown in the language's id (kLanguageIds, res/LangText.h).
extern const TextRow kInvalidValueCaption;   // out-of-range box caption
// Out-of-range text: a printf pattern with one %s for the range text.
extern const TextRow kOutOfRangePattern;
// Invalid-input box, used as both its text and caption.
extern const TextRow kInvalidInputText;

// Range texts put in place of the pattern's %s.
inline constexpr const char* kFreqRangeFormat = "(%d - %dHz)";      // 20, 20000
inline constexpr const char* kGainRangeFormat = "(%d - %ddB)";      // -24, 12
inline constexpr const char* kQRangeFormat = "(%1.1f - %1.1f)";     // 0.4, 128.0

}  // namespace texts

// Texts of the music page and the two mic pages in the five interface
// languages (rows: res/LangText.h), each declared once. Kept byte for byte
// as the program has always shown them, trailing blanks included.
#pragma once

#include <array>
#include <string_view>

#include "res/LangText.h"

namespace texts {

// ---- Music page ---------------------------------------------------------------
extern const TextRow kMusicInputGroupCaption;    // group box 1403
extern const TextRow kMusicChannelCaption;       // static 1404 (hidden)
// High-pass captions of the input pages (the hidden label 1084), padded
// with blanks in Chinese, English and Thai (and Vietnamese on the music
// page).
extern const TextRow kMusicHighPassCaption;
extern const TextRow kMicHighPassCaption;
extern const TextRow kMic2HighPassCaption;

// Items of the hidden high-pass slope combo 1439.
inline constexpr std::array<std::string_view, 2> kMusicSlopeItems = {"12db", "24db"};

// ---- Mic pages ----------------------------------------------------------------
extern const TextRow kFbcModeCaption;            // static 1442
// Feedback-suppression modes 0..3 (OFF, mode 1..3) in combo order, and the
// single item shown while the device reports a mode that matches none.
extern const std::array<TextRow, 4> kFbcModeNames;
extern const TextRow kFbcModeInvalid;
// The mode list a reset puts in the combo, the same in every language until
// the next language change or device report.
inline constexpr std::array<std::string_view, 4> kFbcResetModeNames = {"OFF", "MODE-1", "MODE-2",
                                                                       "MODE-3"};

}  // namespace texts

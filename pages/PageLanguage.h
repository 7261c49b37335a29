// Page language labels: relabel a channel page in one of the five interface
// languages. Every step acts only where the page has the control, so one
// routine serves all seven pages. Refilling a filter-family combo keeps its
// selected index and does not notify the page; nothing is sent to the device.
#pragma once

#include "pages/LabelHost.h"

// Page::SetLanguage after the language is stored: the channel and mute
// captions, the band-grid row captions, every value formatter of the page
// (so each label shows its caption in the new language), the high-pass
// filter captions and family combo 1605, and the hidden labels 1096 and
// 1019. `lang` is clamped to 0..4.
void ApplyPageLanguage(LabelHost& host, int lang);

// The three low-pass refresh operations of the output pages: they differ
// only in their first step.
enum class LpRefresh {
    Labels,          // MainL: value label via the low-pass label formatter
    Captions,        // MainR: the same formatter, with its caption statics
    CaptionsAndDelay // Bass: the bass delay label, then as Captions
};
// Low-pass captions 1612 and 1614 and family combo 1613, after the first step.
void RefreshLowPassLabels(LabelHost& host, int lang, LpRefresh kind);

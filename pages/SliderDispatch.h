// Page slider dispatch (Page::OnHScroll): on every scroll notification of a
// page slider, dragging included, refresh the slider's value label and tell
// the main window which parameter changed. The main window merges the burst
// with its timers; nothing here builds a frame.
//
// The page's slider row (pages/SliderRow.h) says which formatter writes the
// label and which message goes to the main window. Rules beyond "formatter,
// then message":
//   * 1078 (input high-pass) stores the frequency in band slot 0, as a
//     high-pass (type 4) above 20 Hz and as type 0 at 20 Hz.
//   * 1509 and 1512 (start and end gate) keep the end gate at or above the
//     start gate: moving one across the other drags the other along and
//     refreshes its label too.
//   * 1535 and 1538 (music routes) send their message before the label
//     changes.
//   * 1529 (route effect) sends the effect-left and then the effect-right
//     message; the hidden effect-right slider 1532 follows it (position and
//     label) before the messages go, so the routing frame carries the same
//     effect level on both sides. Nothing else moves 1532: a language
//     change, a reset or a read-back leaves the value last set there.
#pragma once

#include "pages/LabelHost.h"

struct SliderRow;

// Handles a scroll notification of the slider of `row` on `host` in
// language `lang`. Returns true when it was handled; a null row (a slider
// the page does not declare, or a notification without a control) does
// nothing and returns false.
bool DispatchPageSlider(LabelHost& host, int lang, const SliderRow* row);

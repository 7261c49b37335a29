// The EQ band as the user interface knows it: its band types and the limits
// of its frequency, gain and Q. Declared once here for the response graph,
// the band model, the band edits and the preset reader. Qt-free.
#pragma once

// The band types of the user interface, as the pages keep them and the
// response graph draws them. A type outside 1..5 is drawn flat, like
// EQ_TYPE_NONE. (The device has its own filter codes; the pages translate.)
enum EqFilterType : int {
    EQ_TYPE_NONE = 0,
    EQ_TYPE_PEAK = 1,
    EQ_TYPE_LOW_SHELF = 2,
    EQ_TYPE_HIGH_SHELF = 3,
    EQ_TYPE_HIGH_PASS = 4,
    EQ_TYPE_LOW_PASS = 5,
};

// Frequency in Hz: the graph's axis, a typed or dragged frequency, a preset
// line. Slot 0 at the lowest and the closing slot at the highest frequency
// are sent as switched off.
inline constexpr int kEqFreqMin = 20;
inline constexpr int kEqFreqMax = 20000;
// Gain in dB: the graph's axis, a typed or dragged gain, a gain slider.
inline constexpr int kEqGainMin = -24;
inline constexpr int kEqGainMax = 12;
// Q: a typed Q, a Q step and the graph's wheel stay within these.
inline constexpr float kEqQMin = 0.4f;
inline constexpr float kEqQMax = 128.0f;

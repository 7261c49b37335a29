// Control ids of the run-time band controls of middle band b
// (b = 1 .. m_nBands-2, at most 31), declared once for the page, its
// message map and the tests.
#pragma once

inline constexpr int kBandFreqEditBase = 1800;  // frequency edit 1800 + b
inline constexpr int kBandQEditBase = 1900;     // Q edit 1900 + b
inline constexpr int kBandQButtonBase = 2000;   // Q down 2000 + 2b, Q up 2001 + 2b
inline constexpr int kBandTypeButtonBase = 2100;  // type k+1: 2100 + 3b + k
inline constexpr int kBandGainEditBase = 2300;  // gain edit 2300 + b
inline constexpr int kBandSliderBase = 2400;    // gain slider 2400 + b

constexpr int BandGainEditId(int b) { return kBandGainEditBase + b; }
constexpr int BandFreqEditId(int b) { return kBandFreqEditBase + b; }
constexpr int BandQEditId(int b) { return kBandQEditBase + b; }
constexpr int BandSliderId(int b) { return kBandSliderBase + b; }
constexpr int BandQDownId(int b) { return kBandQButtonBase + 2 * b; }
constexpr int BandQUpId(int b) { return kBandQButtonBase + 2 * b + 1; }
// k = 0, 1, 2 for peaking, low shelf, high shelf.
constexpr int BandTypeButtonId(int b, int k) { return kBandTypeButtonBase + 3 * b + k; }

// Ranges of the message map.
inline constexpr int kBandEditIdRanges[3][2] = {{2300, 2399}, {1800, 1899}, {1900, 1999}};
inline constexpr int kBandQButtonIdRange[2] = {2000, 2099};
inline constexpr int kBandTypeButtonIdRange[2] = {2100, 2199};

// The middle band (1 .. nBands-2) a control id belongs to, or 0 for an id of
// no middle band's control of that kind.
constexpr int BandOfSliderId(int id, int nBands) {
    if (id < kBandSliderBase || id > kBandSliderBase + 99) return 0;
    const int b = id - kBandSliderBase;
    return (b >= 1 && b <= nBands - 2) ? b : 0;
}

struct BandQStep {
    int band = 0;  // 0: no middle band's Q button
    bool up = false;
};
constexpr BandQStep BandOfQButtonId(int id, int nBands) {
    if (id < kBandQButtonIdRange[0] || id > kBandQButtonIdRange[1]) return {};
    const int ofs = id - kBandQButtonBase;
    const int b = ofs / 2;
    if (b < 1 || b > nBands - 2) return {};
    return {b, (ofs % 2) == 1};
}

struct BandTypeClick {
    int band = 0;  // 0: no middle band's type button
    int type = 0;  // 1 peaking, 2 low shelf, 3 high shelf
};
constexpr BandTypeClick BandOfTypeButtonId(int id, int nBands) {
    if (id < kBandTypeButtonIdRange[0] || id > kBandTypeButtonIdRange[1]) return {};
    const int ofs = id - kBandTypeButtonBase;
    const int b = ofs / 3;
    if (b < 1 || b > nBands - 2) return {};
    return {b, ofs % 3 + 1};
}

// Pictures of the band buttons: type k+1 selected / not selected (13 x 13),
// Q down and Q up (10 x 20).
inline constexpr int kBandTypeSelectedBitmap[3] = {179, 183, 185};
inline constexpr int kBandTypeUnselectedBitmap[3] = {182, 180, 181};
inline constexpr int kBandQDownBitmap = 177;
inline constexpr int kBandQUpBitmap = 178;

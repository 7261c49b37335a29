// IirDesc: the one-byte descriptor of a crossover filter's family and slope,
// as it travels in CMD_HP_FILTER / CMD_LP_FILTER frames, in device replies
// and in preset files. Shared by the main output pages and the bass page.
//
// Family index (selection of the family combo): 0 Bessel, 1 Butterworth,
// 2 Linkwitz-Riley. Slope index (selection of the slope combo): 0 is "OFF";
// Bessel and Butterworth have slopes 1..8 (6 dB .. 48 dB in 6 dB steps),
// Linkwitz-Riley slopes 1..4 (12, 24, 36, 48 dB).
//
//   high-pass code = 16 x family + 2 x (slope - 1) + 1   (odd)
//   low-pass code  = 16 x family + 2 x (slope - 1)       (even)
//
//   family            high-pass codes     low-pass codes
//   0 Bessel          1, 3, .. 15         0, 2, .. 14
//   1 Butterworth     17, 19, .. 31       16, 18, .. 30
//   2 Linkwitz-Riley  33, 35, 37, 39      32, 34, 36, 38
//
// The low-pass Bessel 6 dB code is 0, the same as the "off" code: the switch
// byte of the frame (or the switch field of the preset line) tells them
// apart. Pure functions; any int is accepted.
#pragma once

#include <array>
#include <span>
#include <string_view>

inline constexpr int kIirFamilyBessel = 0;
inline constexpr int kIirFamilyButterworth = 1;
inline constexpr int kIirFamilyLinkwitzRiley = 2;
inline constexpr int kIirFamilyCount = 3;
inline constexpr int kIirSlopeOff = 0;

// Highest slope index of `family` (8, 8, 4), or 0 for a family outside 0..2.
int IirSlopeCount(int family);

// The code of `family` and slope index `slope`; 0 for a family outside 0..2
// or a slope outside 1..IirSlopeCount(family) (slope 0, "OFF", included).
int GetHpIirDesc(int family, int slope);
int GetLpIirDesc(int family, int slope);

// Decoding (device replies and presets). A code of the table gives its
// family and slope index; any other code gives family 0 and slope index 1.
int HpDescToFamily(int code);
int HpDescToSlopeIndex(int code);
int LpDescToFamily(int code);
int LpDescToSlopeIndex(int code);

// Items of the slope combo for `family`, the same in every language: "OFF",
// "6db" .. "48db" (nine) for Bessel and Butterworth, "OFF", "12db", "24db",
// "36db", "48db" (five) for Linkwitz-Riley. Empty for any other family.
std::span<const std::string_view> IirSlopeItems(int family);

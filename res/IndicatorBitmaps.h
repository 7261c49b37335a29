// The connection indicator's pictures (button 1437) by interface language:
// row 0 zh, 1 en, 2 th, 3 vi, 4 id. The painters are in res/ButtonBitmaps.cpp;
// the link supervision picks the row of the language and the state.
#pragma once

#include <array>

namespace res {

struct IndicatorBitmaps {
    int connected;
    int notConnected;
};
inline constexpr std::array<IndicatorBitmaps, 5> kIndicatorBitmaps = {{
    {195, 194}, {205, 204}, {207, 206}, {209, 210}, {211, 214}}};

}  // namespace res

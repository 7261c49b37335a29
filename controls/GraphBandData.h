// The band block the response graph draws from: six parallel arrays of 33
// entries, indexed by band slot (slot 0 the page's high-pass, the page's last
// slot its low-pass, the slots between its user bands). A page fills the
// whole block through IWave::GetCurveBands; the graph never reads `enabled`.
// Every entry starts at zero.
#pragma once

#include <array>
#include <cstdint>

struct GraphBandData {
    std::array<std::int32_t, 33> freq{};     // Hz
    std::array<float, 33> gain{};            // dB
    std::array<float, 33> q{};               // quality factor
    std::array<std::int32_t, 33> type{};     // EqFilterType; 0 is drawn flat
    std::array<std::int32_t, 33> on{};       // non-zero: summed into the curve
    std::array<std::int32_t, 33> enabled{};  // filled by the pages, not drawn
};

// The band block of the response graph: one page's EQ as the graph sees it.
//
// Six parallel arrays of GRAPH_BAND_SLOTS entries indexed by band slot. Slot 0
// holds the page's high-pass, the page's last slot its low-pass and the slots
// between them its user bands. A page fills the whole block at once
// (IWave::GetCurveBands); the graph owns it and draws from it.
//
// The arrays follow one another in the order below with no padding between
// them, and the block starts zeroed: a graph that has not been filled yet
// draws a flat line and no points.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int GRAPH_BAND_SLOTS = 33;

struct GraphBandData {
    std::array<std::int32_t, GRAPH_BAND_SLOTS> freq{};     // Hz
    std::array<float, GRAPH_BAND_SLOTS> gain{};            // dB
    std::array<float, GRAPH_BAND_SLOTS> q{};               // quality factor
    std::array<std::int32_t, GRAPH_BAND_SLOTS> type{};     // EqFilterType (controls/EqLimits.h)
    std::array<std::int32_t, GRAPH_BAND_SLOTS> on{};       // nonzero: summed into the curve
    std::array<std::int32_t, GRAPH_BAND_SLOTS> enabled{};  // page's flag; the graph ignores it
};

static_assert(sizeof(GraphBandData) == 6 * GRAPH_BAND_SLOTS * 4,
              "the six arrays lie one after the other");

/*
 * Encodes and decodes the crossover filter descriptor by arithmetic rather than by a table. Each
 * family owns a block of 16 codes starting at 16 x family, each slope step adds 2, and high-pass
 * adds 1. The per-family slope counts decide which pairs are valid, and they also bound the search
 * that decoding runs, so encoding and decoding agree from one source. The slope-combo item lists
 * are fixed arrays handed out as spans.
 */
#include "pages/IirDesc.h"

namespace {

// Highest slope index per family, indexed by family; each must equal its item list's length minus
// the "OFF" entry, which the static_assert checks.
constexpr std::array<int, kIirFamilyCount> kSlopeCounts = {8, 8, 4};

constexpr std::array<std::string_view, 9> kSixDbSlopes = {
    "OFF", "6db", "12db", "18db", "24db", "30db", "36db", "42db", "48db"};
constexpr std::array<std::string_view, 5> kTwelveDbSlopes = {"OFF", "12db", "24db", "36db",
                                                             "48db"};
static_assert(kSixDbSlopes.size() == 8 + 1 && kTwelveDbSlopes.size() == 4 + 1);

// A family outside 0..2 gives 0, so ValidPair rejects every slope for it and Decode's inner loop
// does not run for it.
constexpr int SlopeCount(int family) {
    return (family >= 0 && family < kIirFamilyCount) ? kSlopeCounts[static_cast<std::size_t>(family)]
                                                     : 0;
}

constexpr bool ValidPair(int family, int slope) {
    return slope >= 1 && slope <= SlopeCount(family);
}

// The low-pass code of a valid pair; the high-pass code is one more.
constexpr int LpCode(int family, int slope) { return 16 * family + 2 * (slope - 1); }

// The default member values are the fallback result for a code that matches no pair.
struct Decoded {
    int family = 0;
    int slope = 1;
};

// Inverse of the table: the family and slope whose code of the given parity
// (`odd` for high-pass) equals `code`; family 0, slope 1 when none does.
constexpr Decoded Decode(int code, bool odd) {
    // Tries all 20 valid pairs; e.g. high-pass code 35 matches family 2, slope 2, because 32 + 2 +
    // 1 = 35.
    for (int family = 0; family < kIirFamilyCount; ++family) {
        for (int slope = 1; slope <= SlopeCount(family); ++slope) {
            if (LpCode(family, slope) + (odd ? 1 : 0) == code) return {family, slope};
        }
    }
    // The fallback {0, 1} makes an unknown code read as Bessel 6 dB, not as OFF.
    return {};
}

}  // namespace

int IirSlopeCount(int family) { return SlopeCount(family); }

int GetHpIirDesc(int family, int slope) {
    // E.g. Butterworth slope 3 gives 16 + 4 + 1 = 21; slope 0 fails ValidPair and gives 0.
    return ValidPair(family, slope) ? LpCode(family, slope) + 1 : 0;
}

int GetLpIirDesc(int family, int slope) { return ValidPair(family, slope) ? LpCode(family, slope) : 0; }

int HpDescToFamily(int code) { return Decode(code, true).family; }
int HpDescToSlopeIndex(int code) { return Decode(code, true).slope; }
int LpDescToFamily(int code) { return Decode(code, false).family; }
int LpDescToSlopeIndex(int code) { return Decode(code, false).slope; }

// The spans view the static arrays, so they stay valid for the program's whole run.
std::span<const std::string_view> IirSlopeItems(int family) {
    switch (family) {
    case kIirFamilyBessel:
    case kIirFamilyButterworth: return kSixDbSlopes;
    case kIirFamilyLinkwitzRiley: return kTwelveDbSlopes;
    default: return {};
    }
}

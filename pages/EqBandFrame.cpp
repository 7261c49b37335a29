/*
 * Encodes an EQ band's gain and Q into the band frame's 16-bit words, maps filter types to device
 * codes and back, and copies band frames without going past their fixed size.
 */
#include "pages/EqBandFrame.h"

#include <algorithm>
#include <cmath>

int FilterCodeOfType(int type) {
    if (type < 0 || type >= static_cast<int>(FilterCodeTable.size())) return 0;
    return FilterCodeTable[static_cast<std::size_t>(type)];
}

int EqTypeOfFilterCode(int code) {
    if (code < 0 || code >= static_cast<int>(EffectEqTypeTable.size())) return EQ_TYPE_NONE;
    return EffectEqTypeTable[static_cast<std::size_t>(code)];
}

std::uint16_t EqGainWord(float gainDb) {
    if (!std::isfinite(gainDb)) gainDb = 0.0f;
    // The word holds tenths -2560 .. 3993 around the offset; clamp before the
    // float-to-int conversion so it is always defined.
    float h = gainDb * 100.0f;  // single precision on purpose: +0.01 dB -> 1
    if (h < -25600.0f) h = -25600.0f;
    if (h > 39930.0f) h = 39930.0f;
    const int hundredths = static_cast<int>(h);
    // Adding 9 away from zero before the truncating division rounds to tenths away from zero:
    // -0.05 dB gives -5, then -14/10 = -1, so the word is 25590. The clamps keep the word within
    // 0..65530.
    const int t = (hundredths > 0 ? hundredths + 9 : hundredths - 9) / 10;
    return static_cast<std::uint16_t>((2560 + t) * 10);
}

std::uint16_t EqQWord(float q) {
    if (!std::isfinite(q)) q = 1.0f;
    float v = q * -100.0f;  // single precision on purpose: Q 1.41 -> -141
    if (v > 0.0f) v = 0.0f;
    if (v < -65520.0f) v = -65520.0f;
    // Adding 9 before the truncating division rounds up: Q 0.45 gives -45, then 54/10*10 = 50. The
    // -65520 cap gives 65520.
    const int w = (9 - static_cast<int>(v)) / 10 * 10;
    return static_cast<std::uint16_t>(w);
}

EqBandCmd* CopyCmd(EqBandCmd* dst, const EqBandCmd* src) {
    if (!dst || !src) return dst;
    const std::size_t len = std::min<std::size_t>((*src)[FRAME_OFS_LEN], LEN_EQ_BAND);
    const std::size_t head = std::min(len, FRAME_OFS_CHANNEL);
    std::copy_n(src->bytes.begin(), head, dst->bytes.begin());
    std::copy(src->bytes.begin() + FRAME_OFS_CHANNEL, src->bytes.end(),
              dst->bytes.begin() + FRAME_OFS_CHANNEL);
    return dst;
}

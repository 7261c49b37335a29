/*
 * Locale-free ASCII helpers. One compares strings ignoring the case of A-Z only. The other parses
 * a leading signed decimal as atoi does, but saturates instead of overflowing.
 */
#include "platform/AsciiText.h"

#include <algorithm>
#include <climits>

namespace plat {

namespace {
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

int LeadingInt(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // Capping at INT_MAX + 1 lets "-2147483648" negate to exactly INT_MIN, and any further digits
    // cannot overflow long long.
    constexpr long long kCap = static_cast<long long>(INT_MAX) + 1;
    long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        v = std::min(kCap, v * 10 + (c - '0'));
    }
    if (negative) v = -v;
    // A positive value at the cap clamps down to INT_MAX.
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

}  // namespace plat

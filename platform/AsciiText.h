// Small text helpers with the C runtime's meaning but none of its locale
// dependence or overflow: file names, section headers and numbers in the
// program's text files are plain ASCII.
#pragma once

#include <string_view>

namespace plat {

// True when a and b are equal ignoring the case of the letters A-Z.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// The integer at the start of `text`, read as the C runtime's atoi reads it
// after any leading blanks: an optional sign, then decimal digits up to the
// first other character. No digits gives 0. A value beyond the int range
// saturates at INT_MIN or INT_MAX instead of overflowing. Does not skip
// leading blanks itself.
int LeadingInt(std::string_view text);

}  // namespace plat

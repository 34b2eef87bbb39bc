// Printed page labels as numbers: "57" -> 57, "iv" -> 4.
#pragma once

#include <string>

namespace quirandelle {

// A printed page label as a number: "57" -> 57, "iv" -> 4 (roman numerals in
// one case). 0 when it is neither.
int ArabicLabelValue(const std::string& label);
int RomanLabelValue(const std::string& label);

// Roman numerals write the numbers below this one.
inline constexpr int kRomanLimit = 4000;

}  // namespace quirandelle

#include "contents/page_labels.h"

#include <cstddef>

#include "contents/letters.h"

namespace quirandelle {
namespace {

// Longer runs of digits number no page of a book (an ISBN, a part number).
constexpr size_t kLongestArabicLabel = 6;
// Longer runs of the letters of roman numerals are words, not a page's numeral.
constexpr size_t kLongestRomanLabel = 12;

}  // namespace

int ArabicLabelValue(const std::string& label) {
  if (label.empty() || label.size() > kLongestArabicLabel) return 0;
  int value = 0;
  for (char c : label) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

int RomanLabelValue(const std::string& label) {
  if (label.empty() || label.size() > kLongestRomanLabel) return 0;
  const bool upper = label[0] >= 'A' && label[0] <= 'Z';
  auto digit = [&](char c) {
    if (upper) c = static_cast<char>(Lower(static_cast<unsigned char>(c)));
    switch (c) {
      case 'i': return 1;
      case 'v': return 5;
      case 'x': return 10;
      case 'l': return 50;
      case 'c': return 100;
      case 'd': return 500;
      case 'm': return 1000;
      default: return 0;
    }
  };
  int value = 0;
  for (size_t i = 0; i < label.size(); ++i) {
    if ((label[i] >= 'A' && label[i] <= 'Z') != upper) return 0;
    const int d = digit(label[i]);
    if (d == 0) return 0;
    const int next = i + 1 < label.size() ? digit(label[i + 1]) : 0;
    value += d < next ? -d : d;
  }
  // Only the canonical spelling: "iiii" or "vx" are words or noise.
  static const char* const kOnes[] = {"", "i", "ii", "iii", "iv", "v", "vi", "vii", "viii", "ix"};
  static const char* const kTens[] = {"", "x", "xx", "xxx", "xl", "l", "lx", "lxx", "lxxx", "xc"};
  static const char* const kHundreds[] = {"",  "c",  "cc",  "ccc",  "cd",
                                          "d", "dc", "dcc", "dccc", "cm"};
  if (value <= 0 || value >= kRomanLimit) return 0;
  std::string canonical(static_cast<size_t>(value / 1000), 'm');
  canonical += kHundreds[value / 100 % 10];
  canonical += kTens[value / 10 % 10];
  canonical += kOnes[value % 10];
  std::string lower = label;
  for (char& c : lower) c = static_cast<char>(Lower(static_cast<unsigned char>(c)));
  return lower == canonical ? value : 0;
}

}  // namespace quirandelle

// What is wrong with outline text, and where: the one form in which the
// writer, a line's destination, Save and the command-line tool report it.
// It stays the notation's own shape, apart from Failure: it is made on every
// line the editor reads, so it holds the untranslated text and allocates
// nothing, and its column is for the front ends that point at it. Where work
// above the notation fails on it, FailureOf makes it a Failure.
#pragma once

#include <cstddef>
#include <string>

#include "outline/failure.h"

namespace quirandelle {

struct TextFault {
  const char* what = nullptr;  // none: nothing is wrong
  size_t line = 0;             // 1-based; 0 while only the line itself is known
  size_t column = 0;           // 1-based, in characters from the line's start
  explicit operator bool() const { return what != nullptr; }
};

// "line 12, column 3: a number is expected here"
std::string DescribeFault(const TextFault& fault);
// "outline.txt:12:3: a number is expected here", as compilers write it.
std::string DescribeFault(const std::string& file, const TextFault& fault);
// A fault as the failure work above the notation passes on: malformed, at
// its line, described as DescribeFault describes it.
Failure FailureOf(const TextFault& fault);

}  // namespace quirandelle

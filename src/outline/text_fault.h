// What is wrong with outline text, and where: the one form in which the
// writer, a line's destination, Save and the command-line tool report it.
#pragma once

#include <cstddef>
#include <string>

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

}  // namespace quirandelle

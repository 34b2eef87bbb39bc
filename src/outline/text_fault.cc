#include "outline/text_fault.h"

namespace quirandelle {

std::string DescribeFault(const TextFault& fault) {
  return "line " + std::to_string(fault.line) + ", column " + std::to_string(fault.column) + ": " + fault.what;
}

std::string DescribeFault(const std::string& file, const TextFault& fault) {
  return file + ":" + std::to_string(fault.line) + ":" + std::to_string(fault.column) + ": " + fault.what;
}

}  // namespace quirandelle

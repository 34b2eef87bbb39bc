/*
 * Words a fault for people, translating its text only here, when it is reported.
 */
#include "outline/text_fault.h"

#include "outline/translation.h"

namespace quirandelle {

std::string DescribeFault(const TextFault& fault) {
  // Each Arg fills the lowest-numbered place holder left; the fault's text goes in last, so a "%1"
  // inside it would not be replaced.
  return Arg(Arg(Arg(translate("quirandelle", "line %1, column %2: %3"), static_cast<long long>(fault.line)),
                 static_cast<long long>(fault.column)),
             translate("quirandelle", fault.what));
}

std::string DescribeFault(const std::string& file, const TextFault& fault) {
  return file + ":" + std::to_string(fault.line) + ":" + std::to_string(fault.column) + ": " +
         translate("quirandelle", fault.what);
}

Failure FailureOf(const TextFault& fault) { return {Failure::Kind::kMalformed, DescribeFault(fault), fault.line}; }

}  // namespace quirandelle

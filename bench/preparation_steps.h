// The steps of preparing pages for OCR named as the benchmarks take them
// (none, all, a step's name alone, all-STEP all but one): a benchmark run
// with PREPARATION_STEPS=none reads pages as they were read before the
// preparation was made.
#pragma once

#include <cstdlib>
#include <string>

#include "ocr/page_preparation.h"

namespace quirandelle {

inline bool StepsNamed(const std::string& name, PreparationSteps& steps) {
  const PreparationSteps none{false, false, false, false, false};
  std::string step = name;
  steps = none;
  if (name == "none") return true;
  if (name == "all") return steps = {}, true;
  bool on = true;
  if (name.starts_with("all-")) steps = {}, step = name.substr(4), on = false;
  if (step == "binarise") steps.binarise = on;
  else if (step == "bands") steps.bands = on;
  else if (step == "despeckle") steps.despeckle = on;
  else if (step == "deskew") steps.deskew = on;
  else if (step == "finer") steps.finer = on;
  else return false;
  return true;
}

// The steps PREPARATION_STEPS names, put in use; false where it names none known.
inline bool UseStepsFromEnvironment() {
  const char* named = std::getenv("PREPARATION_STEPS");
  if (named == nullptr) return true;
  PreparationSteps steps;
  if (!StepsNamed(named, steps)) return false;
  UsePreparationSteps(steps);
  return true;
}

}  // namespace quirandelle

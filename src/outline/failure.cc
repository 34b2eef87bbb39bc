/*
 * Builds two ready-made failures with translated messages; the one for depth puts kMaxOutlineDepth
 * into its text and carries the caller's line along.
 */
#include "outline/failure.h"

#include "outline/translation.h"

namespace quirandelle {

Failure Cancelled() { return {Failure::Kind::kCancelled, translate("quirandelle", "the work was stopped")}; }

Failure NestedTooDeep(size_t line) {
  return {Failure::Kind::kMalformed,
          Arg(translate("quirandelle", "the outline is nested deeper than %1 levels here; nothing was read"),
              static_cast<long long>(kMaxOutlineDepth)),
          line};
}

}  // namespace quirandelle

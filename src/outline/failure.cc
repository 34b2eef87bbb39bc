#include "outline/failure.h"

#include "outline/translation.h"

namespace quirandelle {

Failure Cancelled() { return {Failure::Kind::kCancelled, translate("quirandelle", "the work was stopped")}; }

}  // namespace quirandelle

// What the djvused runners of src/bridge/ share; not for use outside it.
#pragma once

#include <string>

#include "bridge/djvused.h"
#include "bridge/process.h"

namespace quirandelle {

inline constexpr const char* kDjvused = "djvused";

// djvused runs in the exchange directory, so a relative document path must
// be made absolute first; a path starting with '-' would read as an option.
std::string DocumentArgument(const std::string& document);

// What a djvused run came to, with djvused's own error text.
DjvusedOutcome Outcome(const ProcessResult& r);

}  // namespace quirandelle

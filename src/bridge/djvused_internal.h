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

// A document's file that could not be read or written: what, and why, with
// a full disk said as such.
DjvusedOutcome DocumentError(const std::string& what, int error);

// The number that `djvused -e n` printed first; -1 for none.
long PageCount(const std::string& output);

// djvused walks the document: "n" counts its pages (they must be `pages`),
// "dump" walks every chunk of the file, and with `every_page` every page
// file of an indirect document is selected and walked too.
DjvusedOutcome CheckWhole(const std::string& document, long pages, bool every_page, const ProcessOptions& options);

}  // namespace quirandelle

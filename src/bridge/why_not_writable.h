// Why a document may not be written, said truly: a read-only mount, an
// immutable or append-only file, another user's file, or no write
// permission at all.
#pragma once

#include <string>

namespace quirandelle {

// The sentence that refuses `target`, ending in "The document was left as
// it was."; empty when it may be written.
std::string WhyNotWritable(const std::string& target);

}  // namespace quirandelle

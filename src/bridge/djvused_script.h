// djvused's command language, as its parser reads it: commands parted by
// ';' or a line break, arguments by blanks, '#' a comment to the end of the
// line. A quoted argument runs to the closing quote, with C's escapes and
// octal \ooo; a byte-order mark (EF BB BF) is skipped wherever it stands,
// in quotes too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bridge/process.h"

namespace quirandelle {

// `bytes` as one quoted argument that djvused reads back as exactly those
// bytes: the quote and the backslash escaped; control bytes, DEL and each
// byte of a byte-order mark in octal. A NUL, which djvused cannot hold, is
// left out.
std::string DjvusedString(std::string_view bytes);

// Runs `djvused ARGUMENTS -f SCRIPT AFTER` with `script` in a file of its
// own, since one argument holds no more than 128 KiB and a script can grow
// with the document. djvused runs in `options.working_directory`, which must
// be this run's own (the script is written there), or, when that is empty,
// in a private directory made for the run.
ProcessResult RunDjvusedScript(const std::vector<std::string>& arguments, std::string_view script,
                               const ProcessOptions& options, const std::vector<std::string>& after = {});

}  // namespace quirandelle

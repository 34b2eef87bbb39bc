#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace quirandelle {

// quirandelle-outline: the outline conversions for scripts and batch work.
// `args` are the arguments behind the program name. Returns the exit status:
// 0 done, 1 a malformed outline line (or, for check, a destination that
// points to no page), 2 wrong usage or an unreadable file, 3 djvused failed.
// `stdin_fd` is the descriptor behind `stdin_stream`, when there is one: a
// regular file there is mapped instead of read.
int RunOutlineTool(const std::vector<std::string>& args, std::istream& stdin_stream, std::ostream& out,
                   std::ostream& err, int stdin_fd = -1);

}  // namespace quirandelle

// import-hocr DOCUMENT [FILE]: an hOCR file's words stored as the text
// layer of the pages it names. export-hocr DOCUMENT [FILE]: the text layer
// as hOCR, on standard output or into FILE.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "cli/tool_commands.h"
#include "cli/tool_input.h"
#include "document/hocr_exchange.h"
#include "outline/translation.h"

namespace quirandelle {
int ImportHocrCommand(const std::vector<std::string>& args, const StandardInput& in, std::ostream& err) {
  Input input;
  if (!ReadInput(args, 2, in, err, input, false)) return 2;
  const Outcome<size_t> stored = ImportHocr(args[1], input.bytes);
  if (!stored.ok() && stored.failure().kind == Failure::Kind::kMalformed) {
    err << input.name << ":" << stored.failure().line << ": " << stored.failure().message << "\n";
    err << "quirandelle-outline: " << translate("quirandelle", "nothing was stored") << "\n";
    return 1;
  }
  if (!stored.ok()) return ReportFailure(args[1], stored.failure(), err);
  err << "quirandelle-outline: " << args[1] << ": "
      << Arg(translate("quirandelle", "text layer stored on %1 pages"), static_cast<long long>(*stored)) << "\n";
  return 0;
}

int ExportHocrCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Outcome<std::string> hocr = ExportHocr(args[1]);
  if (!hocr.ok()) return ReportFailure(args[1], hocr.failure(), err);
  if (args.size() < 3 || args[2] == "-") {
    out << *hocr;
    return 0;
  }
  // Written beside the file and renamed over it, so that a failed write
  // leaves no half of a file.
  const std::string& file = args[2];
  const std::string part = file + ".part";
  {
    std::ofstream written(part, std::ios::binary | std::ios::trunc);
    written << *hocr;
    written.close();
    if (!written || std::rename(part.c_str(), file.c_str()) != 0) {
      std::remove(part.c_str());
      err << "quirandelle-outline: " << Arg(translate("quirandelle", "cannot write %1"), file) << "\n";
      return 2;
    }
  }
  return 0;
}

}  // namespace quirandelle

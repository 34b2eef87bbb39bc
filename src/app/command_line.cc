#include "app/command_line.h"

namespace quirandelle {
namespace {

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

StartupArguments ParseCommandLine(const std::vector<std::string>& argv,
                                  const std::string& current_directory,
                                  const std::string& executable) {
  StartupArguments args;
  const std::string program = argv.empty() ? std::string() : argv[0];
  args.program_directory =
      program.find('/') != std::string::npos ? DirectoryOf(program) : DirectoryOf(executable);
  // The directory must still name the same place after the program has
  // changed into it, and when it is written into a desktop entry.
  if (!args.program_directory.empty() && args.program_directory[0] != '/') {
    args.program_directory = current_directory + "/" + args.program_directory;
  }
  // A relative document is where the user was when starting the program,
  // not beside the program, which start-up makes the current directory.
  if (argv.size() > 1) args.document_path = argv[1];
  if (!args.document_path.empty() && args.document_path[0] != '/') {
    args.document_path = current_directory + "/" + args.document_path;
  }
  return args;
}

}  // namespace quirandelle

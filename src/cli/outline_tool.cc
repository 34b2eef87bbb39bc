#include "cli/outline_tool.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "outline/outline_reader.h"
#include "outline/outline_writer.h"
#include "outline/text_codec.h"
#include "outline/text_position.h"

namespace quirandelle {
namespace {

constexpr const char* kUsage =
    "usage: quirandelle-outline text [FILE]\n"
    "       quirandelle-outline sexp [FILE]\n"
    "\n"
    "  text  reads an outline as `djvused -e print-outline` prints it and writes\n"
    "        the editable text: one line per bookmark, TABs for the depth.\n"
    "  sexp  reads that text and writes the outline for `djvused -e set-outline`.\n"
    "FILE defaults to standard input; '-' names it too.\n";

struct Input {
  std::string name;  // as used in messages: the file name, or "-"
  std::string bytes;
};

// Reads FILE, or standard input when there is none or it is "-".
bool ReadInput(const std::vector<std::string>& args, size_t index, std::istream& in,
               std::ostream& err, Input& input) {
  std::ostringstream buffer;
  if (args.size() <= index || args[index] == "-") {
    input.name = "-";
    buffer << in.rdbuf();
    if (in.bad()) {
      err << "quirandelle-outline: cannot read standard input\n";
      return false;
    }
  } else {
    input.name = args[index];
    std::ifstream file(input.name, std::ios::binary);
    if (!file) {
      err << "quirandelle-outline: cannot open '" << input.name << "': " << std::strerror(errno)
          << "\n";
      return false;
    }
    buffer << file.rdbuf();
    if (file.bad()) {
      err << "quirandelle-outline: cannot read '" << input.name << "'\n";
      return false;
    }
  }
  input.bytes = std::move(buffer).str();
  return true;
}

// The notation as the editor shows it, in UTF-8 with LF line ends and a final LF.
std::string OutlineTextForFile(std::string_view printed, std::ostream& err) {
  OutlineReader reader(printed);
  const std::string bytes = reader.ReadBytes();
  std::string text;
  if (reader.unicode()) {
    text = SanitizeUtf8(bytes);
  } else {
    err << "Non-Unicode text\n";
    text = Utf16ToUtf8(ReaderBytesToUtf16(bytes, false));
  }
  std::string out;
  out.reserve(text.size() + 1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i]);
  }
  if (!out.empty()) out.push_back('\n');
  return out;
}

int Text(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
         std::ostream& err) {
  Input input;
  if (!ReadInput(args, 1, in, err, input)) return 2;
  out << OutlineTextForFile(input.bytes, err);
  return 0;
}

int Sexp(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
         std::ostream& err) {
  Input input;
  if (!ReadInput(args, 1, in, err, input)) return 2;
  const std::string text = EditorTextFromUtf8File(input.bytes) + "\r\n";
  try {
    out << ComposeOutline(text);
  } catch (const OutlineStructureError& e) {
    const TextPosition at = LocateInUtf8(text, e.position());
    err << input.name << ":" << at.line << ":" << at.column << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RunOutlineTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  const std::string command = args.empty() ? "" : args[0];
  if ((command == "text" || command == "sexp") && args.size() <= 2) {
    return command == "text" ? Text(args, in, out, err) : Sexp(args, in, out, err);
  }
  if (command == "--help" || command == "-h") {
    out << kUsage;
    return 0;
  }
  err << kUsage;
  return 2;
}

}  // namespace quirandelle

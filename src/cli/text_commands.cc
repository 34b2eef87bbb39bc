// The filters: a printed outline to outline text, and outline text to the
// outline s-expression, without a document.
#include "cli/tool_commands.h"
#include "cli/tool_input.h"

#include <iostream>

#include "document/outline_document.h"
#include "outline/outline_reader.h"
#include "outline/outline_text_file.h"
#include "outline/translation.h"

namespace quirandelle {

int Text(const std::vector<std::string>& args, const StandardInput& in, std::ostream& out,
         std::ostream& err) {
  Input input;
  if (!ReadInput(args, 1, in, err, input, false)) return 2;
  std::string_view printed = input.bytes;
  if (printed.starts_with("\xFF\xFE") || printed.starts_with("\xFE\xFF") ||
      printed.find('\0') != std::string_view::npos) {
    // djvused prints outlines as bytes; UTF-16 is read as the text it holds,
    // and anything else with NULs in it is no printed outline.
    DecodedTextFile decoded = DecodeTextFile(printed);
    if (!decoded.error.empty()) {
      err << "quirandelle-outline: " << input.name << ": " << decoded.error << "\n";
      return 2;
    }
    input.owned = std::move(decoded.utf8);
    printed = input.owned;
  }
  if (printed.starts_with("\xEF\xBB\xBF")) printed.remove_prefix(3);  // a byte-order mark is no outline
  OutlineReader reader(printed);
  std::string text = reader.ReadBytes();
  // What is no whole outline is refused: a cut-short one would pass for all
  // there is.
  if (reader.malformed()) {
    err << DescribeFault(input.name, reader.malformed()) << "\n";
    return 1;
  }
  if (reader.refused()) {
    err << input.name << ": " << DescribeRefusal(*reader.refused()) << "\n";
    return 1;
  }
  if (!reader.unicode()) {
    err << NonUnicodeNotice();
    out << Utf8FileFromEditorText(ReaderBytesToUtf16(text, false));
    return 0;
  }
  // UTF-8 already: written as it is, without the editor's UTF-16.
  const std::string file = Utf8FileFromEditorUtf8(std::move(text));
  out.write(file.data(), static_cast<std::streamsize>(file.size()));
  return 0;
}


int Sexp(const std::vector<std::string>& args, const StandardInput& in, std::ostream& out,
         std::ostream& err) {
  Input input;
  if (!ReadInput(args, 1, in, err, input)) return 2;
  std::string expression;
  if (!Compose(input, expression, err)) return 1;
  out.write(expression.data(), static_cast<std::streamsize>(expression.size()));
  return 0;
}

}  // namespace quirandelle

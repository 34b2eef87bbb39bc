#include "document/outline_document.h"

#include "outline/outline_reader.h"
#include "outline/outline_writer.h"
#include "outline/text_codec.h"

namespace quirandelle {

OpenedOutline ReadDocumentOutline(const std::string& document, const std::string& exchange_directory) {
  OpenedOutline opened;
  opened.outcome = PrintOutline(document, exchange_directory);
  if (!opened.outcome.ok()) return opened;
  std::string printed;
  opened.outcome = ReadExchangeFile(exchange_directory, printed);
  if (!opened.outcome.ok()) return opened;
  ReadOutlineResult read = OutlineReader(printed).Run();
  opened.text = std::move(read.text);
  opened.unicode = read.unicode;
  return opened;
}

std::string OutlineExpression(std::u16string_view editor_text, std::string* utf8_text) {
  // Always UTF-8, also for an outline that was read as code page 1251.
  std::string utf8;
  utf8.reserve(editor_text.size() + 2);
  AppendUtf16AsUtf8(editor_text, utf8);
  utf8.append("\r\n");
  if (utf8_text != nullptr) *utf8_text = utf8;
  return ComposeOutline(utf8);
}

TextRange FaultLine(std::u16string_view text, std::string_view utf8_text, size_t fault) {
  // The position in UTF-16 units: what the bytes in front of the fault decode to.
  const size_t f = std::min(Utf8ToUtf16(utf8_text.substr(0, fault)).size(), text.size());
  size_t s = f;
  while (s > 0 && text[s - 1] != u'\n') --s;
  size_t e = f;
  while (e < text.size() && text[e] != u'\r') ++e;
  return {static_cast<int32_t>(s), static_cast<int32_t>(e)};
}

DjvusedOutcome StoreOutlineExpression(const std::string& document, const std::string& expression,
                                      const std::string& exchange_directory) {
  DjvusedOutcome outcome = WriteExchangeFile(exchange_directory, expression);
  return outcome.ok() ? SetOutline(document, exchange_directory) : outcome;
}

SavedOutline StoreDocumentOutline(const std::string& document, std::u16string_view editor_text,
                                  const std::string& exchange_directory) {
  SavedOutline saved;
  std::string utf8, expression;
  try {
    expression = OutlineExpression(editor_text, &utf8);
  } catch (const OutlineStructureError& e) {
    saved.kind = SavedOutline::Kind::kMalformed;
    saved.fault_line = FaultLine(editor_text, utf8, e.position());
    saved.fault = e.what();
    return saved;
  }
  saved.outcome = StoreOutlineExpression(document, expression, exchange_directory);
  if (!saved.outcome.ok()) saved.kind = SavedOutline::Kind::kFailed;
  return saved;
}

}  // namespace quirandelle

#include "document/outline_document.h"

#include "outline/outline_reader.h"
#include "outline/outline_writer.h"
#include "outline/text_codec.h"

namespace quirandelle {

OpenedOutline ReadDocumentOutline(const std::string& document, const std::string& exchange_directory,
                                  const KeepWaiting& keep_waiting) {
  OpenedOutline opened;
  opened.outcome = PrintOutline(document, exchange_directory, keep_waiting);
  if (!opened.outcome.ok()) return opened;
  std::string printed;
  opened.outcome = ReadExchangeFile(exchange_directory, printed);
  if (!opened.outcome.ok()) return opened;
  ReadOutlineResult read = OutlineReader(printed).Run();
  opened.text = std::move(read.text);
  opened.unicode = read.unicode;
  return opened;
}

DjvusedOutcome StoreOutlineExpression(const std::string& document, const std::string& expression,
                                      const std::string& exchange_directory,
                                      const KeepWaiting& keep_waiting) {
  DjvusedOutcome outcome = WriteExchangeFile(exchange_directory, expression);
  return outcome.ok() ? SetOutline(document, exchange_directory, keep_waiting) : outcome;
}

SavedOutline StoreDocumentOutline(const std::string& document, std::u16string_view editor_text,
                                  const std::string& exchange_directory,
                                  const KeepWaiting& keep_waiting) {
  SavedOutline saved;
  // Always UTF-8, also for an outline that was read as code page 1251.
  std::string utf8;
  utf8.reserve(editor_text.size() + 2);
  AppendUtf16AsUtf8(editor_text, utf8);
  utf8.append("\r\n");
  std::string expression;
  try {
    expression = ComposeOutline(utf8);
  } catch (const OutlineStructureError& e) {
    saved.kind = SavedOutline::Kind::kMalformed;
    saved.fault_line = e.line();
    saved.fault_column = e.column();
    saved.fault = e.what();
    return saved;
  }
  saved.outcome = StoreOutlineExpression(document, expression, exchange_directory, keep_waiting);
  if (!saved.outcome.ok()) saved.kind = SavedOutline::Kind::kFailed;
  return saved;
}

}  // namespace quirandelle

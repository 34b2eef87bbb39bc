// The translating module: our translation, built into it, read with Qt's
// translator alone (no application object, no event loop).
#include "cli/cli_translations.h"

#include <QString>
#include <QTranslator>

namespace {

QTranslator* translator = nullptr;

std::string TranslateForTool(const char* context, const char* source, const char* disambiguation, int n) {
  QString text = translator->translate(context, source, disambiguation, n);
  if (text.isEmpty()) text = QString::fromUtf8(source);
  if (n >= 0) text.replace(QStringLiteral("%n"), QString::number(n));
  return text.toStdString();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) quirandelle::Translator quirandelle_tool_translator(
    const char* language) {
  static QTranslator ours;
  if (!ours.load(QStringLiteral(":/i18n/quirandelle_") + QString::fromUtf8(language))) return nullptr;
  translator = &ours;
  return &TranslateForTool;
}

/*
 * Loads the message catalogues for the user's language and picks the help file that goes with it.
 * Both functions ask MessagesLanguage() and leave early for English, which is the language of the
 * source texts.
 */
#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <filesystem>

#include "outline/translation.h"

namespace quirandelle {
namespace {

// A plain function, so that its address can be handed to InstallTranslator; the text comes back as
// UTF-8.
std::string TranslateWithQt(const char* context, const char* source, const char* disambiguation, int n) {
  return QCoreApplication::translate(context, source, disambiguation, n).toStdString();
}

}  // namespace

void InstallTranslations() {
  const std::string language = MessagesLanguage();
  if (language == "en") return;
  // Static because Qt keeps the pointers without owning the translators, which must outlive this
  // call.
  static QTranslator ours;
  static QTranslator qt;
  const QString name = QString::fromStdString(language);
  if (ours.load(QStringLiteral(":/i18n/quirandelle_") + name)) QCoreApplication::installTranslator(&ours);
  if (qt.load(QStringLiteral("qtbase_") + name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&qt);
  }
  InstallTranslator(&TranslateWithQt);
}

std::string HelpFileForLanguage(const std::string& english_path) {
  const std::string language = MessagesLanguage();
  if (language == "en") return english_path;
  const size_t dot = english_path.rfind('.');
  const size_t slash = english_path.rfind('/');
  // In "/opt/app.d/help" the last dot belongs to a folder, so there is no ending to put the
  // language before.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return english_path;
  const std::string translated = english_path.substr(0, dot) + "_" + language + english_path.substr(dot);
  std::error_code error;
  return std::filesystem::is_regular_file(translated, error) ? translated : english_path;
}

}  // namespace quirandelle

/*
 * Reads the view settings from an INI file, writes them back, and keeps the list of recent
 * documents in order. Reader and writer are tied only by the key names: a key renamed in one must
 * be renamed in the other, or its value falls back to the default at the next start. Adding a
 * recent document changes the list in memory only, and the file gets it with the next write.
 */
#include "app/view_settings.h"

#include <QSettings>
#include <algorithm>

#include "app/settings.h"

namespace quirandelle {

std::string ViewSettingsPath() { return ConfigDirectory() + "/view.ini"; }

ViewSettings ReadViewSettings(const std::string& path) {
  ViewSettings settings;
  if (path.empty()) return settings;
  QSettings file(QString::fromStdString(path), QSettings::IniFormat);
  settings.every_destination = file.value(QStringLiteral("View/EveryDestination"), false).toBool();
  settings.page_preview = file.value(QStringLiteral("View/PagePreview"), false).toBool();
  settings.line_numbers = file.value(QStringLiteral("View/LineNumbers"), false).toBool();
  // A negative width becomes 0, as does text that is not a number.
  settings.preview_width = std::max(0, file.value(QStringLiteral("View/PreviewWidth"), 0).toInt());
  for (const QString& path : file.value(QStringLiteral("Files/Recent")).toStringList()) {
    // An edited file may list more than the limit; the entries nearest the front are kept.
    if (!path.isEmpty() && settings.recent_documents.size() < kRecentDocuments) {
      settings.recent_documents.push_back(path.toStdString());
    }
  }
  settings.outline_folder = file.value(QStringLiteral("Files/OutlineFolder")).toString().toStdString();
  settings.export_format = file.value(QStringLiteral("Files/ExportFormat")).toString().toStdString();
  return settings;
}

void WriteViewSettings(const std::string& path, const ViewSettings& settings) {
  if (path.empty()) return;
  QSettings file(QString::fromStdString(path), QSettings::IniFormat);
  file.setValue(QStringLiteral("View/EveryDestination"), settings.every_destination);
  file.setValue(QStringLiteral("View/PagePreview"), settings.page_preview);
  file.setValue(QStringLiteral("View/LineNumbers"), settings.line_numbers);
  file.setValue(QStringLiteral("View/PreviewWidth"), settings.preview_width);
  QStringList recent;
  for (const std::string& path : settings.recent_documents) recent << QString::fromStdString(path);
  file.setValue(QStringLiteral("Files/Recent"), recent);
  file.setValue(QStringLiteral("Files/OutlineFolder"), QString::fromStdString(settings.outline_folder));
  file.setValue(QStringLiteral("Files/ExportFormat"), QString::fromStdString(settings.export_format));
  file.sync();
}

void AddRecentDocument(ViewSettings& settings, const std::string& path) {
  // Erasing first makes a path already listed move instead of appearing twice: with a, b, c
  // stored, adding c gives c, a, b.
  std::erase(settings.recent_documents, path);
  settings.recent_documents.insert(settings.recent_documents.begin(), path);
  if (settings.recent_documents.size() > kRecentDocuments) settings.recent_documents.resize(kRecentDocuments);
}

}  // namespace quirandelle

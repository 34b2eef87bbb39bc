/*
 * Maps the view settings to keys in the View group of an INI file. Reading and writing must use
 * the same key names, and each opens the file anew, so no state is held between calls.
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
  // Text that is no number gives 0, and a negative width is raised to 0, so both mean a share of
  // the window.
  settings.preview_width = std::max(0, file.value(QStringLiteral("View/PreviewWidth"), 0).toInt());
  return settings;
}

void WriteViewSettings(const std::string& path, const ViewSettings& settings) {
  if (path.empty()) return;
  QSettings file(QString::fromStdString(path), QSettings::IniFormat);
  file.setValue(QStringLiteral("View/EveryDestination"), settings.every_destination);
  file.setValue(QStringLiteral("View/PagePreview"), settings.page_preview);
  file.setValue(QStringLiteral("View/LineNumbers"), settings.line_numbers);
  file.setValue(QStringLiteral("View/PreviewWidth"), settings.preview_width);
  // Writes the values out now; keys not set above stay in the file.
  file.sync();
}

}  // namespace quirandelle

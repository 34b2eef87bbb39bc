#include "app/view_settings.h"

#include <QSettings>

#include "app/settings.h"

namespace quirandelle {

std::string ViewSettingsPath() { return ConfigDirectory() + "/view.ini"; }

ViewSettings ReadViewSettings(const std::string& path) {
  ViewSettings settings;
  if (path.empty()) return settings;
  QSettings file(QString::fromStdString(path), QSettings::IniFormat);
  settings.every_destination = file.value(QStringLiteral("View/EveryDestination"), false).toBool();
  return settings;
}

void WriteViewSettings(const std::string& path, const ViewSettings& settings) {
  if (path.empty()) return;
  QSettings file(QString::fromStdString(path), QSettings::IniFormat);
  file.setValue(QStringLiteral("View/EveryDestination"), settings.every_destination);
  file.sync();
}

}  // namespace quirandelle

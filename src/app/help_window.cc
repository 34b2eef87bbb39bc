#include "app/help_window.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/desktop_entry.h"
#include "bridge/process.h"

namespace quirandelle {
namespace {

// The desktop's program for text, when it opens a window of its own: a
// terminal editor with no terminal emulator to run it shows nothing at all.
bool DesktopOpensText() {
  const ProcessResult r = RunProcess({"xdg-mime", "query", "default", "text/plain"});
  if (!r.Succeeded()) return false;
  std::string id = r.output;
  while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
  std::string why;
  return DesktopEntryOpensAWindow(id, why);
}

}  // namespace

bool OpenWithDesktop(QWidget* owner, const std::string& path) {
  if (!std::filesystem::is_regular_file(path) || !DesktopOpensText()) return false;
  // Handed over to xdg-open, which may still fail once Help has returned
  // (a program that is gone, a launcher that cannot start it): then the
  // help shows in the program's own window after all.
  auto* opener = new QProcess(owner);
  opener->setProgram(QStringLiteral("xdg-open"));
  opener->setArguments({QString::fromStdString(path)});
  opener->setStandardOutputFile(QProcess::nullDevice());
  opener->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(opener, &QProcess::finished, owner, [owner, opener, path](int code, QProcess::ExitStatus status) {
    opener->deleteLater();
    if (code != 0 || status != QProcess::NormalExit) ShowHelpWindow(owner, path);
  });
  QObject::connect(opener, &QProcess::errorOccurred, owner, [owner, opener, path](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    opener->deleteLater();
    ShowHelpWindow(owner, path);
  });
  opener->start();
  return true;
}

void ShowHelpWindow(QWidget* owner, const std::string& path) {
  // No desktop program for text: the help in a read-only window of our own.
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  auto* window = new QDialog(owner);
  window->setObjectName(QStringLiteral("help"));
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle(QCoreApplication::translate("quirandelle", "quirandelle Help"));
  auto* text = new QPlainTextEdit(window);
  text->setReadOnly(true);
  text->setPlainText(QString::fromUtf8(bytes.str()));
  auto* close = new QPushButton(QCoreApplication::translate("quirandelle", "Close"), window);
  QObject::connect(close, &QPushButton::clicked, window, &QDialog::close);
  auto* layout = new QVBoxLayout(window);
  layout->addWidget(text);
  layout->addWidget(close, 0, Qt::AlignRight);
  window->resize(640, 560);
  window->show();
}

}  // namespace quirandelle

#include "app/dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "app/window_title.h"

namespace quirandelle {
namespace {

// The label keeps the program's usual wording; the patterns Qt matches are the
// ones in the last parentheses.
const QString kDjvuFilter = QStringLiteral("DjVu Files (*.djvu;*.djv) (*.djvu *.djv)");

std::string ChooseDocument(QWidget* owner, const std::string& start, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(owner);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(QFileDialog::AnyFile);  // the folder must exist, the file need not
  dialog.setNameFilter(kDjvuFilter);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  // Saving stores the outline into the chosen document; it replaces nothing else.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setDefaultSuffix(QStringLiteral("djv"));
  if (!start.empty()) dialog.selectFile(QString::fromStdString(start));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first().toStdString();
}

}  // namespace

std::string ChooseDocumentToOpenBox(QWidget* owner, const std::string& start) {
  return ChooseDocument(owner, start, QFileDialog::AcceptOpen);
}

std::string ChooseDocumentToSaveBox(QWidget* owner, const std::string& start) {
  return ChooseDocument(owner, start, QFileDialog::AcceptSave);
}

void ShowInformation(QWidget* owner, const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, owner);
  box.exec();
}

DocumentView::SaveAnswer AskSaveChangesBox(QWidget* owner, const QString& name) {
  QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kProgramName),
                  QStringLiteral("Save changes to %1?").arg(name),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, owner);
  box.setDefaultButton(QMessageBox::Save);
  switch (box.exec()) {
    case QMessageBox::Save: return DocumentView::SaveAnswer::kSave;
    case QMessageBox::Discard: return DocumentView::SaveAnswer::kDiscard;
    default: return DocumentView::SaveAnswer::kCancel;
  }
}

DocumentView::DiskAnswer AskChangedOnDiskBox(QWidget* owner, const QString& name) {
  QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kProgramName),
                  QStringLiteral("%1 has changed on disk since it was opened").arg(name), QMessageBox::NoButton,
                  owner);
  box.setInformativeText(QStringLiteral("Another program stored an outline in it. Overwrite stores your text "
                                        "over it; Reload shows the outline it holds now."));
  QPushButton* overwrite = box.addButton(QStringLiteral("Overwrite"), QMessageBox::AcceptRole);
  QPushButton* reload = box.addButton(QStringLiteral("Reload"), QMessageBox::DestructiveRole);
  box.addButton(QMessageBox::Cancel);
  box.setDefaultButton(QMessageBox::Cancel);
  box.exec();
  if (box.clickedButton() == overwrite) return DocumentView::DiskAnswer::kOverwrite;
  if (box.clickedButton() == reload) return DocumentView::DiskAnswer::kReload;
  return DocumentView::DiskAnswer::kCancel;
}

int AskLineNumberBox(QWidget* owner, int current, int count) {
  bool ok = false;
  const int line = QInputDialog::getInt(owner, QStringLiteral("Go to Line"),
                                        QStringLiteral("Line (1 to %L1):").arg(count), current, 1, count, 1, &ok);
  return ok ? line : 0;
}

}  // namespace quirandelle

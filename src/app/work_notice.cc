/*
 * Shows a cancellable dialog while djvused works. Progress may come before the dialog exists: it
 * is remembered, then applied when StillWorking makes one.
 */
#include "app/work_notice.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include "app/window_title.h"

namespace quirandelle {

bool WorkNotice::StillWorking(QWidget* owner, const QString& name) {
  if (dialog_ == nullptr) {
    dialog_ = new QProgressDialog(QCoreApplication::translate("quirandelle", "djvused is still working on %1.").arg(name),
                                  QCoreApplication::translate("quirandelle", "Cancel"), 0, 0, owner);
    dialog_->setWindowTitle(QString::fromUtf8(kProgramName));
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setMinimumDuration(0);
    // Otherwise the dialog would reset and hide itself when the value reaches its maximum.
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    // Without known progress the range stays 0 to 0, which Qt shows as a busy bar.
    if (of_ > 0) Progress(what_, done_, of_);
    dialog_->show();
  }
  return !dialog_->wasCanceled();
}

void WorkNotice::Progress(const QString& what, int done, int of) {
  what_ = what, done_ = done, of_ = of;
  if (dialog_ == nullptr) return;
  dialog_->setLabelText(what);
  dialog_->setRange(0, of);
  dialog_->setValue(done);
}

void WorkNotice::Close() {
  what_.clear();
  // Forgotten even without a dialog, so the next job starts afresh.
  done_ = of_ = 0;
  if (dialog_ == nullptr) return;
  dialog_->hide();
  dialog_->deleteLater();
  dialog_ = nullptr;
}

}  // namespace quirandelle

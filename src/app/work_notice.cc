#include "app/work_notice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <QProgressDialog>
#include <algorithm>

#include "app/window_title.h"

namespace quirandelle {

bool WorkNotice::StillWorking(QWidget* owner, const QString& name) {
  if (dialog_ == nullptr) {
    name_ = name;
    dialog_ = new QProgressDialog(QCoreApplication::translate("quirandelle", "djvused is still working on %1.").arg(name),
                                  QCoreApplication::translate("quirandelle", "Cancel"), 0, 0, owner);
    dialog_->setWindowTitle(work_.isEmpty() ? QString::fromUtf8(kProgramName)
                                            : work_ + QStringLiteral(" - ") + QString::fromUtf8(kProgramName));
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setMinimumDuration(0);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setMinimumWidth(480);
    Show();
    dialog_->show();
    // Painted now: the work goes on in this thread, and a notice mapped but
    // not painted shows blank until its first pause.
    QElapsedTimer waited;
    waited.start();
    while (dialog_->windowHandle() != nullptr && !dialog_->windowHandle()->isExposed() && waited.elapsed() < 150) {
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    }
    dialog_->repaint();
  }
  return !dialog_->wasCanceled();
}

void WorkNotice::Progress(const QString& what, int done, int of) {
  if (of > 0) {
    // A count that starts again, or counts to another end, is the next
    // phase: it has half of what is left of the bar, the last one the rest.
    if (of_ > 0 && (of != of_ || done < done_)) {
      phase_start_ = static_cast<double>(bar_) / kBarSteps;
      phase_share_ = (1 - phase_start_) / 2;
    }
    const double at = phase_start_ + phase_share_ * std::clamp(static_cast<double>(done) / of, 0.0, 1.0);
    bar_ = std::max(bar_, static_cast<int>(at * kBarSteps));
  }
  what_ = what, done_ = done, of_ = of;
  Show();
}

void WorkNotice::Show() {
  if (dialog_ == nullptr || of_ <= 0) return;
  // What is being done, and to which document.
  dialog_->setLabelText(name_.isEmpty() ? what_ : QCoreApplication::translate("quirandelle", "%1: %2").arg(name_, what_));
  dialog_->setRange(0, kBarSteps);
  dialog_->setValue(bar_);
}

void WorkNotice::Close() {
  what_.clear();
  name_.clear();
  done_ = of_ = 0;
  phase_start_ = 0, phase_share_ = 1, bar_ = 0;
  if (dialog_ == nullptr) return;
  dialog_->hide();
  dialog_->deleteLater();
  dialog_ = nullptr;
}

}  // namespace quirandelle

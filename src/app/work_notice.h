// The notice that djvused (or OCR) is still working, with Cancel: shown once
// a run has gone on for a moment (or as it begins, for work that is always
// long), painted before the work goes on, gone when the run ends. It names the
// document and what is being done, and its bar only ever goes forward.
#pragma once

#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

namespace quirandelle {

class WorkNotice {
 public:
  // Shows the notice (once per run) for the document `name`; false once
  // the user chose Cancel.
  bool StillWorking(QWidget* owner, const QString& name);
  // Work that counts its steps: what it does now, and how far it has come.
  // A step count that starts again (the work's next phase) takes the rest
  // of the bar in turn, so the bar never goes back.
  void Progress(const QString& what, int done, int of);
  // The command whose work the notice shows (its menu label), for its
  // title; `at_once` for a command whose work is long whatever the
  // document: its notice shows as the work begins.
  void SetWork(const QString& work, bool at_once = false) {
    work_ = work;
    at_once_ = at_once;
  }
  bool at_once() const { return at_once_; }
  void Close();

  // Where the bar stands, from 0 to kBarSteps.
  int bar() const { return bar_; }
  static constexpr int kBarSteps = 1000;

 private:
  void Show();

  QPointer<QProgressDialog> dialog_;
  QString name_, what_, work_;
  bool at_once_ = false;
  int done_ = 0, of_ = 0;
  double phase_start_ = 0;  // of the bar, where the phase now counted began
  double phase_share_ = 1;  // and how much of it that phase has
  int bar_ = 0;
};

}  // namespace quirandelle

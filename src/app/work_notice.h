// The notice that djvused (or OCR) is still working, with Cancel: shown once
// a run has gone on for a while, gone when the run ends. It names the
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
  // The command whose work the notice shows (its menu label), for its title.
  void SetWork(const QString& work) { work_ = work; }
  void Close();

  // Where the bar stands, from 0 to kBarSteps.
  int bar() const { return bar_; }
  static constexpr int kBarSteps = 1000;

 private:
  void Show();

  QPointer<QProgressDialog> dialog_;
  QString name_, what_, work_;
  int done_ = 0, of_ = 0;
  double phase_start_ = 0;  // of the bar, where the phase now counted began
  double phase_share_ = 1;  // and how much of it that phase has
  int bar_ = 0;
};

}  // namespace quirandelle

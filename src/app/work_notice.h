// The notice that djvused is still working, with Cancel: shown once a run
// has gone on for a while, gone when the run ends.
#pragma once

#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

namespace quirandelle {

class WorkNotice {
 public:
  // Shows the notice (once per run); false once the user chose Cancel.
  bool StillWorking(QWidget* owner, const QString& name);
  // Work that counts its steps: what it does now, and how far it has come,
  // shown in the notice (now, or when it shows) with a bar.
  void Progress(const QString& what, int done, int of);
  void Close();

 private:
  QPointer<QProgressDialog> dialog_;
  QString what_;
  int done_ = 0, of_ = 0;
};

}  // namespace quirandelle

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
  void Close();

 private:
  QPointer<QProgressDialog> dialog_;
};

}  // namespace quirandelle

#include "app/destinations_dialog.h"

#include "outline/translation.h"
#include "app/window_title.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace quirandelle {

DocumentView::BrokenAnswer AskAboutBrokenDestinationsBox(QWidget* owner,
                                                         const std::vector<BrokenDestination>& broken,
                                                         const std::vector<ChangedDestination>& changed) {
  QDialog dialog(owner);
  dialog.setWindowTitle(QString::fromUtf8(kProgramName));
  QString intro;
  if (!broken.empty()) {
    intro = broken.size() == 1
                ? QCoreApplication::translate("quirandelle", "One bookmark points to no page of this document.")
                : QCoreApplication::translate("quirandelle", "%n bookmarks point to no page of this document.", nullptr,
                                              Count(broken.size()));
  }
  if (!changed.empty()) {
    if (!intro.isEmpty()) intro += QLatin1Char(' ');
    intro += changed.size() == 1
                 ? QCoreApplication::translate("quirandelle", "One bookmark whose line you did not edit leads elsewhere now: an edit "
                                  "above changed what it takes over.")
                 : QCoreApplication::translate("quirandelle", "%n bookmarks whose lines you did not edit lead elsewhere now: an edit "
                                  "above changed what they take over.", nullptr, Count(changed.size()));
  }
  auto* text = new QLabel(intro, &dialog);
  text->setWordWrap(true);
  auto* list = new QTreeWidget(&dialog);
  list->setObjectName(QStringLiteral("broken"));
  list->setRootIsDecorated(false);
  list->setHeaderLabels({QCoreApplication::translate("quirandelle", "Line"), QCoreApplication::translate("quirandelle", "Title"), QCoreApplication::translate("quirandelle", "Destination"),
                         QCoreApplication::translate("quirandelle", "Why")});
  // In the order of the lines, the two kinds together.
  std::vector<std::pair<size_t, QTreeWidgetItem*>> rows;
  for (const BrokenDestination& b : broken) {
    rows.emplace_back(b.line, new QTreeWidgetItem(
        {QString::number(b.line), QString::fromStdString(b.title),
         QString::fromStdString(b.destination), QString::fromStdString(b.why)}));
  }
  for (const ChangedDestination& c : changed) {
    rows.emplace_back(c.line + 1, new QTreeWidgetItem(
        {QString::number(c.line + 1), QString::fromStdString(c.title),
         QString::fromStdString(c.now_fault != nullptr ? std::string() : c.now),
         QString::fromStdString(DescribeChangedDestination(c, nullptr))}));
  }
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QList<QTreeWidgetItem*> items;
  for (const auto& row : rows) items.append(row.second);
  list->addTopLevelItems(items);
  list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  auto* buttons = new QDialogButtonBox(&dialog);
  DocumentView::BrokenAnswer answer = DocumentView::BrokenAnswer::kCancel;
  if (!changed.empty()) {
    QPushButton* keep = buttons->addButton(QCoreApplication::translate("quirandelle", "Keep Their Pages"), QDialogButtonBox::AcceptRole);
    keep->setObjectName(QStringLiteral("keep"));
    keep->setToolTip(QCoreApplication::translate("quirandelle", "Give those lines back where they led, keep your edit, and save"));
    QObject::connect(keep, &QPushButton::clicked, &dialog, [&] {
      answer = DocumentView::BrokenAnswer::kKeepTheirPages;
      dialog.accept();
    });
  }
  QPushButton* save = buttons->addButton(QCoreApplication::translate("quirandelle", "Save Anyway"), QDialogButtonBox::AcceptRole);
  QPushButton* show = buttons->addButton(QCoreApplication::translate("quirandelle", "Show"), QDialogButtonBox::ActionRole);
  buttons->addButton(QDialogButtonBox::Cancel);
  show->setDefault(true);
  QObject::connect(save, &QPushButton::clicked, &dialog, [&] {
    answer = DocumentView::BrokenAnswer::kSaveAnyway;
    dialog.accept();
  });
  QObject::connect(show, &QPushButton::clicked, &dialog, [&] {
    answer = DocumentView::BrokenAnswer::kShow;
    dialog.accept();
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(text);
  layout->addWidget(list);
  layout->addWidget(buttons);
  dialog.resize(640, 360);
  dialog.exec();
  return answer;
}

}  // namespace quirandelle

/*
 * Builds two modal windows on the stack, one listing bookmarks with doubtful destinations before a
 * save, one listing mismatches between titles and pages, and turns the button pressed into an
 * answer value. Each window fills a tree of rows first, then adds buttons whose handlers write to
 * a local answer and close the dialog, and that answer is returned once exec() ends. The handlers
 * capture those locals by reference, which holds because exec() does not return before the window
 * is closed. Nothing is changed here: saving, fixing and jumping to a line are left to the caller,
 * which acts on the answer.
 */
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

// Puts one sentence into the intro for each kind of trouble that occurs, then merges both vectors
// into one list sorted by line. Either vector may be empty; its sentence and rows are then simply
// absent.
Questions::BrokenAnswer AskAboutBrokenDestinationsBox(QWidget* owner,
                                                         const std::vector<BrokenDestination>& broken,
                                                         const std::vector<ChangedDestination>& changed) {
  QDialog dialog(owner);
  dialog.setWindowTitle(QString::fromUtf8(kProgramName));
  QString intro;
  // An entry counts as untitled, as differing or, with neither flag, as leading nowhere. The
  // subtraction below relies on no entry carrying both flags, since it would then be taken off
  // twice. With 5 entries, 1 untitled and 2 differing, 2 are left that lead nowhere.
  const auto untitled =
      static_cast<size_t>(std::count_if(broken.begin(), broken.end(), [](const BrokenDestination& b) { return b.untitled; }));
  const auto differing = static_cast<size_t>(
      std::count_if(broken.begin(), broken.end(), [](const BrokenDestination& b) { return b.viewers_differ; }));
  if (const size_t nowhere = broken.size() - untitled - differing; nowhere > 0) {
    intro = nowhere == 1
                ? QCoreApplication::translate("quirandelle", "One bookmark points to no page of this document.")
                : QCoreApplication::translate("quirandelle", "%n bookmarks point to no page of this document.", nullptr,
                                              Count(nowhere));
  }
  if (differing > 0) {
    // The blank goes in only when a sentence stands before this one, so the text never starts with
    // a space.
    if (!intro.isEmpty()) intro += QLatin1Char(' ');
    intro += differing == 1
                 ? QCoreApplication::translate("quirandelle", "One bookmark opens different pages in different viewers, "
                                                              "and no rewrite of its line can change that.")
                 : QCoreApplication::translate("quirandelle", "%n bookmarks open different pages in different viewers, "
                                                              "and no rewrite of their lines can change that.",
                                               nullptr, Count(differing));
  }
  if (untitled > 0) {
    if (!intro.isEmpty()) intro += QLatin1Char(' ');
    intro += untitled == 1 ? QCoreApplication::translate("quirandelle", "One line has no title: it would be stored as a "
                                                                         "bookmark that viewers show empty.")
                           : QCoreApplication::translate("quirandelle", "%n lines have no title: they would be stored as "
                                                                         "bookmarks that viewers show empty.",
                                                         nullptr, Count(untitled));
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
  // The rows are made without a parent and sorted as plain pointers; the tree takes ownership of
  // them in addTopLevelItems().
  for (const BrokenDestination& b : broken) {
    rows.emplace_back(b.line, new QTreeWidgetItem(
        {QString::number(b.line), QString::fromStdString(b.title),
         QString::fromStdString(ShownDestination(b.destination)), QString::fromStdString(b.why)}));
  }
  for (const ChangedDestination& c : changed) {
    rows.emplace_back(c.line + 1, new QTreeWidgetItem(
        {QString::number(c.line + 1), QString::fromStdString(c.title),
         QString::fromStdString(c.now_fault != nullptr ? std::string() : ShownDestination(c.now)),
         QString::fromStdString(DescribeChangedDestination(c, nullptr))}));
  }
  // The sort is stable, so when both kinds name the same line, the broken entry comes before the
  // changed one, as they were added.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QList<QTreeWidgetItem*> items;
  for (const auto& row : rows) items.append(row.second);
  list->addTopLevelItems(items);
  // The reason is read whole: its column takes the rest of the width, and
  // wraps.
  list->setWordWrap(true);
  // This call sets the mode of all columns at once, so the exception for column 3 has to follow
  // it. The header labels must be set before either, because they create the columns.
  list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  list->header()->setSectionResizeMode(3, QHeaderView::Stretch);
  list->setObjectName(QStringLiteral("broken"));
  auto* buttons = new QDialogButtonBox(&dialog);
  // Cancel is the starting value: Escape, the Cancel button and closing the window write nothing
  // to it, so they need no handler that sets an answer.
  Questions::BrokenAnswer answer = Questions::BrokenAnswer::kCancel;
  // Keep Their Pages makes sense only for lines that were led elsewhere by an edit, so with broken
  // entries alone the button is not made.
  if (!changed.empty()) {
    QPushButton* keep = buttons->addButton(QCoreApplication::translate("quirandelle", "Keep Their Pages"), QDialogButtonBox::AcceptRole);
    keep->setObjectName(QStringLiteral("keep"));
    keep->setToolTip(QCoreApplication::translate("quirandelle", "Give those lines back where they led, keep your edit, and save"));
    QObject::connect(keep, &QPushButton::clicked, &dialog, [&] {
      answer = Questions::BrokenAnswer::kKeepTheirPages;
      dialog.accept();
    });
  }
  QPushButton* save = buttons->addButton(QCoreApplication::translate("quirandelle", "Save Anyway"), QDialogButtonBox::AcceptRole);
  // The action role makes the button box emit neither accepted nor rejected for this button, so
  // its own handler has to close the dialog.
  QPushButton* show = buttons->addButton(QCoreApplication::translate("quirandelle", "Show"), QDialogButtonBox::ActionRole);
  buttons->addButton(QDialogButtonBox::Cancel);
  // Enter therefore takes the user to the line and does not store the outline by accident.
  show->setDefault(true);
  QObject::connect(save, &QPushButton::clicked, &dialog, [&] {
    answer = Questions::BrokenAnswer::kSaveAnyway;
    dialog.accept();
  });
  QObject::connect(show, &QPushButton::clicked, &dialog, [&] {
    answer = Questions::BrokenAnswer::kShow;
    dialog.accept();
  });
  // The Cancel button has the reject role and arrives here; the answer keeps its starting value.
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(text);
  layout->addWidget(list);
  layout->addWidget(buttons);
  dialog.resize(860, 420);
  // The result of exec() is not needed, since the answer already tells the accepting buttons
  // apart.
  dialog.exec();
  return answer;
}

namespace {

// A page in a column headed "Page": "63 (71 of 311)" for a page titled 63,
// "71" for one without a title, as the status bar names them.
QString PageInColumn(size_t page, const PageMap& pages) {
  // Pages count from 1. Page 0 or one past the end is not looked up and falls back to its bare
  // number, so 400 in a document of 311 pages is shown as "400". The conditional yields a
  // temporary string, which the reference keeps alive until the function returns.
  const std::string& title = page >= 1 && page <= pages.size() ? pages.page(page).title : std::string();
  if (title.empty()) return QString::number(page);
  return QCoreApplication::translate("quirandelle", "%1 (%2 of %3)")
      .arg(QString::fromStdString(title))
      .arg(page)
      .arg(pages.size());
}

}  // namespace

// Returns the chosen action together with an index into check.findings, not a row number or a
// line. When the window is closed without a choice, the answer comes back as its default
// construction left it.
Questions::FindingAnswer ShowPageFindingsBox(QWidget* owner, const PageCheck& check, const PageMap& pages,
                                             size_t from_line) {
  QDialog dialog(owner);
  dialog.setWindowTitle(QCoreApplication::translate("quirandelle", "Check Against Pages"));
  auto* text = new QLabel(QCoreApplication::translate(
      "quirandelle", "Bookmarks whose title is not a heading of the page they lead to. Show goes to the line and "
                     "shows where its title stands; Fix points it at that page; Fix Run moves the whole run by its "
                     "offset with one operator, the lines around it keeping their pages. Each fix is one undo "
                     "step."));
  text->setWordWrap(true);
  auto* list = new QTreeWidget;
  list->setObjectName(QStringLiteral("findings"));
  list->setRootIsDecorated(false);
  list->setHeaderLabels({QCoreApplication::translate("quirandelle", "Line"),
                         QCoreApplication::translate("quirandelle", "Title"),
                         QCoreApplication::translate("quirandelle", "Page"),
                         QCoreApplication::translate("quirandelle", "Found on"),
                         QCoreApplication::translate("quirandelle", "Run")});
  // Gives each finding the index of its run, or -1 for none. With 6 findings and one run from 1 to
  // 3, this becomes -1, 0, 0, 0, -1, -1. Both ends of a run are inclusive, so `last` must be below
  // the number of findings.
  std::vector<int> run_of(check.findings.size(), -1);
  for (size_t r = 0; r < check.runs.size(); ++r) {
    for (size_t i = check.runs[r].first; i <= check.runs[r].last; ++i) run_of[i] = static_cast<int>(r);
  }
  for (size_t i = 0; i < check.findings.size(); ++i) {
    const PageFinding& f = check.findings[i];
    // Findings of other kinds get no row. Row numbers and finding indexes therefore drift apart,
    // which is why each row carries its own index.
    if (f.kind != PageFinding::Kind::kFoundElsewhere && f.kind != PageFinding::Kind::kNotFound) continue;
    QString run;
    if (run_of[i] >= 0) {
      const PageRun& r = check.runs[static_cast<size_t>(run_of[i])];
      run = QCoreApplication::translate("quirandelle", "lines %1-%2 off by %3")
                .arg(check.findings[r.first].bookmark.line)
                .arg(check.findings[r.last].bookmark.line)
                .arg((r.offset > 0 ? QStringLiteral("+") : QString()) + QString::number(r.offset));
    }
    QString found_on = QCoreApplication::translate("quirandelle", "not found");
    // Page 0 means that no single page was settled on. The count of far pages is looked at only
    // then, and with neither the cell stays at "not found".
    if (f.found_page != 0) {
      found_on = PageInColumn(f.found_page, pages);
    } else if (f.far_pages > 0) {
      found_on = QCoreApplication::translate("quirandelle", "not clear: a heading on %n pages far off", nullptr,
                                             Count(f.far_pages));
    }
    auto* item = new QTreeWidgetItem({QString::number(f.bookmark.line), QString::fromStdString(f.bookmark.title),
                                      PageInColumn(f.bookmark.page, pages), found_on, run});
    // The handlers read this index back through Qt::UserRole to find the finding behind the
    // selected row.
    item->setData(0, Qt::UserRole, static_cast<qulonglong>(i));
    list->addTopLevelItem(item);
  }
  list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  // The first from the line asked for on, or the first of all.
  QTreeWidgetItem* current = list->topLevelItemCount() > 0 ? list->topLevelItem(0) : nullptr;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    if (list->topLevelItem(i)->text(0).toULongLong() >= from_line) {
      current = list->topLevelItem(i);
      break;
    }
  }
  if (current != nullptr) list->setCurrentItem(current);
  Questions::FindingAnswer answer;
  auto* buttons = new QDialogButtonBox;
  QPushButton* show = buttons->addButton(QCoreApplication::translate("quirandelle", "Show"), QDialogButtonBox::ActionRole);
  QPushButton* fix = buttons->addButton(QCoreApplication::translate("quirandelle", "Fix"), QDialogButtonBox::ActionRole);
  QPushButton* fix_run =
      buttons->addButton(QCoreApplication::translate("quirandelle", "Fix Run"), QDialogButtonBox::ActionRole);
  buttons->addButton(QDialogButtonBox::Close);
  show->setDefault(true);
  // Without a selected row the window stays open and no answer is written.
  auto choose = [&](Questions::FindingAnswer::Action action) {
    const QTreeWidgetItem* item = list->currentItem();
    if (item == nullptr) return;
    answer = {action, static_cast<size_t>(item->data(0, Qt::UserRole).toULongLong())};
    dialog.accept();
  };
  // A title found nowhere near its page has no page to fix it to.
  auto update_fix = [&] {
    const QTreeWidgetItem* item = list->currentItem();
    // With no selection the index is set one past the end, which fails both bounds checks below
    // and disables both fix buttons.
    const size_t i = item != nullptr ? item->data(0, Qt::UserRole).toULongLong() : check.findings.size();
    fix->setEnabled(i < check.findings.size() && check.findings[i].kind == PageFinding::Kind::kFoundElsewhere);
    // Fix Run depends on belonging to a run and not on the finding's kind, so it can be enabled
    // for a title that was found nowhere while Fix is not.
    fix_run->setEnabled(i < run_of.size() && run_of[i] >= 0);
  };
  QObject::connect(list, &QTreeWidget::currentItemChanged, &dialog, update_fix);
  // The first row was selected before the signal was connected, so the buttons are set once by
  // hand.
  update_fix();
  QObject::connect(show, &QPushButton::clicked, &dialog, [&] { choose(Questions::FindingAnswer::Action::kShow); });
  QObject::connect(fix, &QPushButton::clicked, &dialog, [&] { choose(Questions::FindingAnswer::Action::kFix); });
  QObject::connect(fix_run, &QPushButton::clicked, &dialog,
                   [&] { choose(Questions::FindingAnswer::Action::kFixRun); });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // The tree and the button box were made without a parent; adding them to this layout makes them
  // children of the dialog, which deletes them.
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(text);
  layout->addWidget(list);
  layout->addWidget(buttons);
  dialog.resize(720, 380);
  dialog.exec();
  return answer;
}

}  // namespace quirandelle

#include "app/contents_dialog.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "contents/page_range.h"
#include "ocr/page_ocr.h"
#include "preview/page_renderer.h"

#include <QEvent>
#include <QScrollArea>
#include <QStyle>
#include <cstdlib>

namespace quirandelle {

namespace {

// Pictures of the pages large enough to tell a page of contents from one of
// text, and larger as the dialog grows: about three across the list.
constexpr int kSmallestThumbnail = 150, kLargestThumbnail = 360;

// The picture's width when three cells (each its picture, a margin and the
// list's spacing) fill the list.
int ThumbnailWidthFor(int list_width) { return std::clamp(list_width / 3 - 30, kSmallestThumbnail, kLargestThumbnail); }

// One page as large as the screen takes it, for a closer look.
void ShowPageFullSize(QWidget* owner, const std::string& document, size_t page) {
  QDialog view(owner);
  view.setObjectName(QStringLiteral("page"));
  view.setWindowTitle(QCoreApplication::translate("quirandelle", "Page %1").arg(page));
  auto* picture = new QLabel;
  const RenderedPage rendered = RenderPageNow(document, page, 900);
  if (rendered.error.empty() && !rendered.rgb.empty()) {
    const QImage image(rendered.rgb.data(), rendered.width, rendered.height, rendered.width * 3, QImage::Format_RGB888);
    picture->setPixmap(QPixmap::fromImage(image.copy()));
  } else {
    picture->setText(QString::fromStdString(rendered.error));
  }
  auto* scroll = new QScrollArea;
  scroll->setWidget(picture);
  auto* close = new QDialogButtonBox(QDialogButtonBox::Close);
  QObject::connect(close, &QDialogButtonBox::rejected, &view, &QDialog::reject);
  auto* layout = new QVBoxLayout(&view);
  layout->addWidget(scroll);
  layout->addWidget(close);
  view.resize(960, 800);
  view.exec();
}

// Each page's cell: its picture, and its label under it.
void SetSizes(QListWidget* list, int width) {
  const QSize cell(width + 16, width * 3 / 2 + 2 * list->fontMetrics().height() + 8);
  list->setIconSize(QSize(width, width * 3 / 2));
  list->setGridSize(cell);
  // The view places an item by the size it was given, not by its picture,
  // which comes later.
  for (int i = 0; i < list->count(); ++i) list->item(i)->setSizeHint(cell);
}

// Resizes the list's pictures with it; their pictures are made again.
class ThumbnailSizer : public QObject {
 public:
  ThumbnailSizer(QListWidget* list) : QObject(list), list_(list) {
    list->viewport()->installEventFilter(this);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  int width() const { return width_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Resize) return false;
    // The room with a scroll bar taken off, whether one shows yet or not:
    // three cells must fit beside it, or the list scrolls sideways.
    const int room = list_->width() - list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 2 * list_->frameWidth() - 8;
    const int wanted = ThumbnailWidthFor(room);
    if (std::abs(wanted - width_) * 10 < width_) return false;  // not worth making them again
    width_ = wanted;
    SetSizes(list_, width_);
    for (int i = 0; i < list_->count(); ++i) list_->item(i)->setIcon(QIcon());
    return false;
  }

 private:
  QListWidget* list_;
  int width_ = kSmallestThumbnail;
};

}  // namespace

bool AskContentsPagesBox(QWidget* owner, const std::string& document, const PageMap& pages,
                         const QString& problem, Questions::ContentsAnswer& answer) {
  QDialog dialog(owner);
  dialog.setWindowTitle(QCoreApplication::translate("quirandelle", "Contents from Pages"));
  auto* intro = new QLabel(
      QCoreApplication::translate("quirandelle", "The pages that hold the printed table of contents are read from the "
                     "document's hidden text, or by OCR where they have none, and put in at the caret. Choose them in the list "
                     "or type them, such as 5-7 or 5,7."),
      &dialog);
  intro->setWordWrap(true);
  // Each page with its label, the number the book prints on it.
  auto* list = new QListWidget(&dialog);
  list->setObjectName(QStringLiteral("document_pages"));
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setViewMode(QListView::IconMode);
  list->setResizeMode(QListView::Adjust);
  list->setMovement(QListView::Static);
  list->setWrapping(true);
  list->setFlow(QListView::LeftToRight);
  list->setToolTip(QCoreApplication::translate("quirandelle", "Double-click a page, or press Enter on it, to see it full size"));
  auto* sizer = new ThumbnailSizer(list);
  QObject::connect(list, &QListWidget::itemActivated, &dialog, [&dialog, document](QListWidgetItem* item) {
    ShowPageFullSize(&dialog, document, static_cast<size_t>(item->data(Qt::UserRole).toInt()));
  });
  for (size_t n = 1; n <= pages.size(); ++n) {
    const std::string& title = pages.page(n).title;
    auto* item = new QListWidgetItem(
        title.empty() ? QString::number(n)
                      : QCoreApplication::translate("quirandelle", "%1  \u00B7  %2").arg(n).arg(QString::fromStdString(title)),
        list);
    item->setData(Qt::UserRole, static_cast<int>(n));
  }
  SetSizes(list, kSmallestThumbnail);
  // The pages proposed (found to read as contents, or asked for last time)
  // chosen in the list and shown.
  const PageRange asked = ParsePageRange(answer.pages, pages.size());
  const std::vector<size_t> proposed = asked.ok() ? *asked : std::vector<size_t>{};
  for (const size_t n : proposed) list->item(static_cast<int>(n) - 1)->setSelected(true);
  if (!proposed.empty()) {
    // Once the dialog has its size, and the list its cells.
    QTimer::singleShot(0, list, [list, first = static_cast<int>(proposed.front()) - 1] {
      list->scrollToItem(list->item(first), QAbstractItemView::PositionAtTop);
    });
  }
  auto* found = new QLabel(&dialog);
  found->setObjectName(QStringLiteral("found"));
  found->setWordWrap(true);
  if (answer.pages_found) {
    found->setText((proposed.size() == 1
                        ? QCoreApplication::translate("quirandelle",
                                                      "Page %1 reads as a table of contents: check it in the picture.")
                        : QCoreApplication::translate("quirandelle", "Pages %1 read as a table of contents: check "
                                                                     "them in the pictures."))
                       .arg(QString::fromStdString(answer.pages)));
  }
  found->setVisible(answer.pages_found);
  // Small pictures of the pages, rendered one at a time while the dialog
  // waits: the pages in view first, so that the dialog never waits on them.
  auto* render = new QTimer(&dialog);
  render->setInterval(0);
  QObject::connect(render, &QTimer::timeout, &dialog, [list, sizer, document] {
    QListWidgetItem* next = nullptr;
    const QRect view = list->viewport()->rect();
    for (int i = 0; i < list->count() && next == nullptr; ++i) {
      QListWidgetItem* item = list->item(i);
      if (item->icon().isNull() && list->visualItemRect(item).intersects(view)) next = item;
    }
    if (next == nullptr) return;  // the rest when they come into view
    const int width = sizer->width();
    const RenderedPage page = RenderPageNow(document, static_cast<size_t>(next->data(Qt::UserRole).toInt()), width);
    QPixmap picture(width, width * 3 / 2);
    picture.fill(Qt::white);
    if (page.error.empty() && !page.rgb.empty()) {
      const QImage image(page.rgb.data(), page.width, page.height, page.width * 3, QImage::Format_RGB888);
      picture = QPixmap::fromImage(image.copy());
    }
    // The same picture chosen or not: the list marks the choice around it,
    // not by tinting the page.
    QIcon icon;
    icon.addPixmap(picture, QIcon::Normal);
    icon.addPixmap(picture, QIcon::Selected);
    next->setIcon(icon);
  });
  if (!document.empty()) render->start();
  auto* range = new QLineEdit(QString::fromStdString(answer.pages), &dialog);
  range->setObjectName(QStringLiteral("pages"));
  auto* offset = new QLineEdit(QString::fromStdString(answer.offset), &dialog);
  offset->setObjectName(QStringLiteral("offset"));
  offset->setPlaceholderText(QCoreApplication::translate("quirandelle", "found from the document"));
  offset->setToolTip(QCoreApplication::translate("quirandelle", "The document's page number minus the number printed on that "
                                    "page, when the page titles do not hold the printed numbers"));
  QObject::connect(list, &QListWidget::itemSelectionChanged, &dialog, [list, range] {
    std::vector<size_t> chosen;
    for (QListWidgetItem* item : list->selectedItems()) {
      chosen.push_back(static_cast<size_t>(item->data(Qt::UserRole).toInt()));
    }
    std::sort(chosen.begin(), chosen.end());
    if (!chosen.empty()) range->setText(QString::fromStdString(PageRangeText(chosen)));
  });
  // The languages OCR reads pages without text in: those chosen, or found.
  auto* languages = new QComboBox(&dialog);
  languages->setObjectName(QStringLiteral("languages"));
  languages->setEditable(true);
  for (const std::string& installed : InstalledOcrLanguages()) {
    languages->addItem(QString::fromStdString(installed == "eng" ? installed : installed + "+eng"));
  }
  languages->setCurrentText(QString::fromStdString(answer.languages));
  languages->lineEdit()->setPlaceholderText(
      answer.languages_found.empty() ? QCoreApplication::translate("quirandelle", "those of the document's text")
                                     : QString::fromStdString(answer.languages_found));
  languages->setToolTip(QCoreApplication::translate(
      "quirandelle", "The languages of the pages that have no text, for OCR, such as fra+eng: Tesseract's names, "
                     "joined by +"));
  // A text layer of poor OCR is better read again.
  auto* ocr_always = new QCheckBox(
      QCoreApplication::translate("quirandelle", "Read the pages by OCR even where they have &text"), &dialog);
  ocr_always->setObjectName(QStringLiteral("ocr_always"));
  ocr_always->setChecked(answer.ocr_always);
  // A contents that lists the chapters only is filled in from the body.
  auto* add_headings = new QCheckBox(
      QCoreApplication::translate("quirandelle", "Add the &headings of the body beneath each entry"), &dialog);
  add_headings->setObjectName(QStringLiteral("add_headings"));
  add_headings->setChecked(answer.add_headings);
  auto* trouble = new QLabel(problem, &dialog);
  trouble->setObjectName(QStringLiteral("problem"));
  trouble->setWordWrap(true);
  trouble->setStyleSheet(QStringLiteral("color: #b00000"));
  trouble->setVisible(!problem.isEmpty());
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* form = new QFormLayout;
  form->addRow(QCoreApplication::translate("quirandelle", "&Pages:"), range);
  form->addRow(QCoreApplication::translate("quirandelle", "&Offset:"), offset);
  form->addRow(QCoreApplication::translate("quirandelle", "OCR &languages:"), languages);
  form->addRow(QString(), ocr_always);
  form->addRow(QString(), add_headings);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(intro);
  layout->addWidget(found);
  layout->addWidget(list);
  layout->addLayout(form);
  layout->addWidget(trouble);
  layout->addWidget(buttons);
  range->setFocus();
  dialog.resize(820, 720);
  if (dialog.exec() != QDialog::Accepted) return false;
  answer.pages = range->text().toStdString();
  answer.offset = offset->text().toStdString();
  answer.languages = languages->currentText().trimmed().toStdString();
  answer.ocr_always = ocr_always->isChecked();
  answer.add_headings = add_headings->isChecked();
  return true;
}

}  // namespace quirandelle

/*
 * Runs a modal box in which the user edits page-number ranges as text while a list and a page
 * picture follow along. Each change of the text is parsed again and refills the list; choosing a
 * row renders that page, and moving the caret to a range chooses its first page. The text goes
 * back to the caller only when the box is accepted.
 */
#include "app/page_numbers_dialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <cstdlib>
#include <QTextBlock>
#include <QPixmap>
#include <QImage>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "contents/page_numbers.h"
#include "preview/page_renderer.h"

namespace quirandelle {
namespace {

// Both the width asked of the renderer and the least width of the label, so the picture fits
// unscaled.
constexpr int kPictureWidth = 300;

}  // namespace

bool AskPageNumbersBox(QWidget* owner, const std::string& document, const PageMap& pages,
                       const QString& disagreeing, const QString& problem, std::string& ranges) {
  const auto tr = [](const char* text) { return QCoreApplication::translate("quirandelle", text); };
  QDialog dialog(owner);
  dialog.setObjectName(QStringLiteral("pageNumbers"));
  dialog.setWindowTitle(tr("Page Numbers"));
  auto* intro = new QLabel(tr("The book's own page numbers, one range a line: the pages, then their numbers "
                              "(arabic, roman, or none); \"15-: 1\" numbers page 15 and every page after it "
                              "up to the next range. Store sets them as the pages' titles and saves the "
                              "outline with them."),
                           &dialog);
  intro->setWordWrap(true);
  auto* text = new QPlainTextEdit(&dialog);
  text->setObjectName(QStringLiteral("ranges"));
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text->setPlainText(QString::fromStdString(ranges));
  auto* list = new QListWidget(&dialog);
  list->setObjectName(QStringLiteral("pages"));
  auto* fault = new QLabel(&dialog);
  fault->setObjectName(QStringLiteral("problem"));
  fault->setWordWrap(true);
  fault->setStyleSheet(QStringLiteral("color: #b00020"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &dialog);
  QPushButton* store = buttons->addButton(tr("Store"), QDialogButtonBox::AcceptRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // Each page with the number the ranges give it, as they are typed.
  const auto update = [&, text, list, fault, store] {
    const Outcome<PageNumbers> numbers = ParseRanges(text->toPlainText().toStdString(), pages.size());
    // Text that does not parse cannot be stored, so the caller gets ranges back only when they
    // parsed against this number of pages.
    store->setEnabled(numbers.ok());
    // A parse failure takes the place of the caller's problem, which returns once the text parses
    // again.
    fault->setText(numbers.ok() ? problem : QString::fromStdString(numbers.failure().message));
    list->clear();
    // Pages count from 1 and rows from 0: page p stands in row p - 1, which both slots below rely
    // on.
    for (size_t p = 1; p <= pages.size(); ++p) {
      const std::string number = numbers.ok() ? numbers->NumberOf(p) : std::string();
      // The id and the number go in with one call, so a "%3" inside an id is not taken for a place
      // to fill.
      list->addItem(tr("%1  %2  → %3")
                        .arg(p)
                        .arg(QString::fromStdString(pages.page(p).id),
                             number.empty() ? tr("no number") : QString::fromStdString(number)));
    }
  };
  QObject::connect(text, &QPlainTextEdit::textChanged, &dialog, update);
  // The text was set before the connection was made, so the first filling of the list has to be
  // asked for.
  update();
  // The page chosen, as it prints its number.
  auto* picture = new QLabel(&dialog);
  picture->setObjectName(QStringLiteral("page"));
  picture->setMinimumWidth(kPictureWidth);
  picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  QObject::connect(list, &QListWidget::currentRowChanged, &dialog, [&document, picture](int row) {
    // Emptying the list leaves no current row, reported as -1; the picture shown then stays.
    if (row < 0) return;
    const RenderedPage rendered = RenderPageNow(document, static_cast<size_t>(row) + 1, kPictureWidth);
    if (!rendered.error.empty() || rendered.rgb.empty()) {
      picture->setText(QString::fromStdString(rendered.error));
      return;
    }
    // The row length is given because the pixels are packed: at width 301 a row has 903 bytes,
    // where QImage would otherwise assume 904.
    const QImage image(rendered.rgb.data(), rendered.width, rendered.height, rendered.width * 3,
                       QImage::Format_RGB888);
    // The image only borrows the bytes of the rendered page, which ends with this call; the copy
    // owns its pixels.
    picture->setPixmap(QPixmap::fromImage(image.copy()));
  });
  // The caret on a range shows its first page.
  QObject::connect(text, &QPlainTextEdit::cursorPositionChanged, &dialog, [text, list] {
    const std::string line = text->textCursor().block().text().toStdString();
    // Reading stops at the first character that is no digit: "15-: 1" gives 15 and so row 14. A
    // blank line gives 0, which the range check drops.
    const int first = std::atoi(line.c_str());
    if (first >= 1 && first <= list->count()) list->setCurrentRow(first - 1);
  });
  // Comes after the connections, so that choosing the first row also renders its page.
  list->setCurrentRow(0);
  auto* columns = new QHBoxLayout;
  columns->addWidget(text, 1);
  columns->addWidget(list, 1);
  columns->addWidget(picture);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(intro);
  layout->addLayout(columns, 1);
  if (!disagreeing.isEmpty()) {
    layout->addWidget(new QLabel(tr("The number of these pages was not read on them; check them: %1").arg(disagreeing),
                                 &dialog));
  }
  layout->addWidget(fault);
  layout->addWidget(buttons);
  dialog.resize(1000, 600);
  // Cancelling leaves the caller's ranges as they were.
  if (dialog.exec() != QDialog::Accepted) return false;
  ranges = text->toPlainText().toStdString();
  return true;
}

}  // namespace quirandelle

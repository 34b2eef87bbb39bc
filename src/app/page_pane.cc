#include "app/page_pane.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace quirandelle {

// Paints the page at the top of its place, as wide as the place.
class PageImage : public QWidget {
 public:
  explicit PageImage(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(40, 40);
  }
  void SetImage(QImage image) {
    image_ = std::move(image);
    update();
  }
  const QImage& image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (image_.isNull()) return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), image_);
  }

 private:
  QImage image_;
};

PagePane::PagePane(QWidget* parent)
    : QWidget(parent),
      heading_(new QLabel(this)),
      image_(new PageImage(this)),
      note_(new QLabel(this)),
      resized_(new QTimer(this)) {
  setFocusPolicy(Qt::NoFocus);
  resized_->setSingleShot(true);
  resized_->setInterval(120);
  connect(resized_, &QTimer::timeout, this, [this] {
    if (page_ != 0 && render_width() != width_asked_) Request();
  });
  heading_->setObjectName(QStringLiteral("heading"));
  note_->setObjectName(QStringLiteral("note"));
  note_->setWordWrap(true);
  note_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(heading_);
  layout->addWidget(image_, 1);
  layout->addWidget(note_, 1);
  note_->hide();
  // Deliveries come on the renderer's thread; the pane takes them on its own.
  QPointer<PagePane> self(this);
  renderer_ = std::make_unique<PageRenderer>([self](std::shared_ptr<const RenderedPage> rendered) {
    QMetaObject::invokeMethod(
        self.data(), [self, rendered] { if (self) self->Deliver(rendered); }, Qt::QueuedConnection);
  });
}

PagePane::~PagePane() = default;

void PagePane::OpenDocument(const std::string& path) {
  renderer_->Open(path);
  if (page_ != 0) Request();
}

QString PagePane::heading() const { return heading_->text(); }
QString PagePane::note() const { return note_->isVisible() || page_ == 0 ? note_->text() : QString(); }
const QImage& PagePane::image() const { return image_->image(); }
int PagePane::render_width() const { return std::max(1, image_->width()); }

void PagePane::ShowPage(size_t page, const PageMap* pages) {
  QString heading = pages != nullptr ? QCoreApplication::translate("quirandelle", "Page %1 of %2").arg(page).arg(pages->size())
                                     : QCoreApplication::translate("quirandelle", "Page %1").arg(page);
  if (pages != nullptr && page >= 1 && page <= pages->size() && !pages->page(page).title.empty()) {
    heading += QCoreApplication::translate("quirandelle", " · label ") + QString::fromStdString(pages->page(page).title);
  }
  heading_->setText(heading);
  heading_->show();
  if (page == page_ && !image_->image().isNull() && width_asked_ == render_width()) return;
  page_ = page;
  last_page_ = page;
  Request();
}

void PagePane::ShowNote(const QString& text) {
  page_ = 0;
  heading_->hide();
  image_->SetImage({});
  image_->hide();
  note_->setText(text);
  note_->show();
}

void PagePane::Request() {
  width_asked_ = render_width();
  note_->hide();
  image_->show();
  if (const auto cached = renderer_->Cached(page_, width_asked_)) {
    Show(*cached);
  } else {
    image_->SetImage({});  // nothing stale while the page is rendered
  }
  renderer_->Want(page_, width_asked_);  // and its neighbours into the cache
}

void PagePane::Deliver(std::shared_ptr<const RenderedPage> rendered) {
  // Only the page still wanted, at the width still wanted.
  if (rendered->page != page_ || rendered->width != width_asked_) return;
  Show(*rendered);
}

void PagePane::Show(const RenderedPage& rendered) {
  if (!rendered.error.empty()) {
    image_->SetImage({});
    image_->hide();
    note_->setText(QCoreApplication::translate("quirandelle", "This page cannot be shown: %1.").arg(QString::fromStdString(rendered.error)));
    note_->show();
    return;
  }
  QImage picture(rendered.rgb.data(), rendered.width, rendered.height, rendered.width * 3,
                 QImage::Format_RGB888);
  image_->SetImage(picture.copy());  // the pane's own pixels, not the cache's
  note_->hide();
  image_->show();
}

void PagePane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (page_ == 0) return;
  // A new width is asked for once the user has stopped dragging: each
  // resize starts the wait again.
  resized_->start();
}

void PagePane::Follow(const CaretLine& line, bool document_open, const PageMap* pages,
                      const std::string& pages_unknown_why) {
  const int block = static_cast<int>(line.line);
  const Resolution& r = line.resolution;
  if (!isVisible()) {
    followed_line_ = -1;
    return;
  }
  // The same line still leading to the same place: a page browsed to stays.
  if (block == followed_line_ && line.fault == nullptr && line.destination == followed_destination_) return;
  followed_line_ = block;
  followed_destination_ = line.fault == nullptr ? line.destination : std::string();
  if (!document_open) {
    ShowNote(QCoreApplication::translate("quirandelle", "No document is open."));
    return;
  }
  if (line.fault != nullptr) {
    ShowNote(QCoreApplication::translate("quirandelle", "This line is malformed: %1.")
                 .arg(QCoreApplication::translate("quirandelle", line.fault)));
    return;
  }
  if (r.kind == Resolution::Kind::kPage) {
    ShowPage(r.page, pages);
  } else {
    ShowNote(QString::fromStdString(DescribeWhyNoPage(line.destination, r, pages_unknown_why)));
  }
}

}  // namespace quirandelle

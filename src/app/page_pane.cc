#include "app/page_pane.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>
#include <functional>

#include "contents/page_picture.h"

namespace quirandelle {

// Paints the page at the top of its place, as wide as the place; with a
// heading marked, moved up so that the heading stands in the upper third.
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
  void SetMark(const HeadingPlace& mark) {
    mark_ = mark;
    update();
  }
  const QImage& image() const { return image_; }

  // Where the mouse is, as shares of the picture; none off it.
  std::optional<QPointF> Share(QMouseEvent* event) const {
    if (image_.isNull() || !clicked || event->button() != Qt::LeftButton) return std::nullopt;
    const double scale = static_cast<double>(width()) / image_.width();
    const double fx = event->position().x() / width();
    const double fy = (event->position().y() + Scrolled()) / (image_.height() * scale);
    if (fx < 0 || fx > 1 || fy < 0 || fy > 1) return std::nullopt;
    return QPointF(fx, fy);
  }
  // Told of a click on the page, and of a drag down or up over it: where,
  // as shares of its width and height (a click from and to the same place).
  std::function<void(double fx, double from_fy, double to_fy)> clicked;

  // The mark in the picture's pixels, drawn `scale` times its size.
  QRectF MarkRect(double scale) const {
    if (!mark_.known() || image_.isNull()) return {};
    const PagePicture picture(mark_.page_width, mark_.page_height, scale * image_.width(), scale * image_.height());
    const double left = picture.PictureX(mark_.left), top = picture.PictureY(mark_.top);
    return QRectF(left, top, picture.PictureX(mark_.right) - left, picture.PictureY(mark_.bottom) - top);
  }
  int Scrolled() const {
    if (image_.isNull()) return 0;
    const double scale = static_cast<double>(width()) / image_.width();
    const QRectF mark = MarkRect(scale);
    const int tall = static_cast<int>(image_.height() * scale);
    if (mark.isNull() || mark.bottom() + 8 <= height() || tall <= height()) return 0;
    return std::clamp(static_cast<int>(mark.top() - height() / 3), 0, tall - height());
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    pressed_ = Share(event);
    if (pressed_) clicked(pressed_->x(), pressed_->y(), pressed_->y());
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    const std::optional<QPointF> released = Share(event);
    // Farther than a line of small type: the lines between are taken.
    constexpr double kLeastDrag = 0.01;
    if (pressed_ && released && std::abs(released->y() - pressed_->y()) > kLeastDrag) {
      clicked(pressed_->x(), pressed_->y(), released->y());
    }
    pressed_.reset();
  }
  // Two clicks in quick succession are two takes, not a gesture of their own.
  void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
  void paintEvent(QPaintEvent*) override {
    if (image_.isNull()) return;
    QPainter painter(this);
    // While a new width is being rendered, the picture drawn at the old one
    // is stretched to the new: the page never waits on a resize.
    const double scale = static_cast<double>(width()) / image_.width();
    const int top = -Scrolled();
    if (image_.width() == width()) {
      painter.drawImage(QPoint(0, top), image_);
    } else {
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(QRectF(0, top, width(), image_.height() * scale), image_);
    }
    const QRectF mark = MarkRect(scale);
    if (mark.isNull()) return;
    const QRectF around = mark.translated(0, top).adjusted(-4, -3, 4, 3);
    painter.fillRect(around, QColor(255, 214, 0, 70));
    painter.setPen(QPen(QColor(230, 120, 0), 2));
    painter.drawRect(around);
  }

 private:
  QImage image_;
  std::optional<QPointF> pressed_;  // where the left button went down
  HeadingPlace mark_;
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
  image_->clicked = [this](double fx, double from_fy, double to_fy) {
    if (page_ != 0 && clicked) clicked(page_, fx, from_fy, to_fy);
  };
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

void PagePane::GiveWayTo(QSplitter* splitter) {
  const auto give_way = [this, splitter] {
    if (!isVisible() || splitter->count() != 2) return;
    const QList<int> sizes = splitter->sizes();
    const int whole = sizes[0] + sizes[1];
    // What its texts ask for where there is room, else what half leaves.
    setMinimumWidth(std::clamp(QWidget::minimumSizeHint().width(), 60, std::max(60, whole / 2)));
    if (sizes[1] > whole / 2) splitter->setSizes({whole - whole / 2, whole / 2});
  };
  connect(splitter, &QSplitter::splitterMoved, this, give_way);
  // After the splitter has laid its widgets out at the new size.
  struct OnResize : QObject {
    std::function<void()> then;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) then();
      return false;
    }
  };
  auto* filter = new OnResize;
  filter->setParent(this);
  filter->then = [give_way, this] { QTimer::singleShot(0, this, give_way); };
  splitter->installEventFilter(filter);
}

void PagePane::OpenDocument(const std::string& path) {
  renderer_->Open(path);
  if (page_ != 0) Request();
}

QString PagePane::heading() const { return heading_->text(); }
QString PagePane::note() const { return note_->isVisible() || page_ == 0 ? note_->text() : QString(); }
const QImage& PagePane::image() const { return image_->image(); }
QWidget* PagePane::picture() const { return image_; }
int PagePane::scrolled() const { return image_->Scrolled(); }
int PagePane::render_width() const { return std::max(1, image_->width()); }

void PagePane::ShowPage(size_t page, const PageMap* pages, const HeadingPlace& mark) {
  mark_ = mark;
  image_->SetMark(mark);
  QString heading = pages != nullptr ? QCoreApplication::translate("quirandelle", "Page %1 of %2").arg(page).arg(pages->size())
                                     : QCoreApplication::translate("quirandelle", "Page %1").arg(page);
  // The book's own number first where the page carries one.
  if (pages != nullptr && page >= 1 && page <= pages->size() && !pages->page(page).title.empty()) {
    heading = QCoreApplication::translate("quirandelle", "Page %1 (%2 of %3)")
                  .arg(QString::fromStdString(pages->page(page).title))
                  .arg(page)
                  .arg(pages->size());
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
  mark_ = {};
  image_->SetMark({});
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
                      const std::string& pages_unknown_why, const HeadingPlace& mark) {
  const int block = static_cast<int>(line.line);
  const Resolution& r = line.resolution;
  if (!isVisible()) {
    followed_line_ = -1;
    return;
  }
  // The same line still leading to the same place: a page browsed to stays.
  if (block == followed_line_ && line.fault == nullptr && line.destination == followed_destination_) {
    // The same page, its heading found since: marked now.
    if (page_ == line.resolution.page && !(mark == mark_) && mark.known()) ShowPage(page_, pages, mark);
    return;
  }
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
    ShowPage(r.page, pages, mark);
  } else {
    ShowNote(QString::fromStdString(DescribeWhyNoPage(line.destination, r, pages_unknown_why)));
  }
}

}  // namespace quirandelle

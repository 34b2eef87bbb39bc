// The pane beside the editor that shows a page of the open document: its
// number and label above it, or a short note where there is no page to show.
// The pages are rendered off the GUI thread; the pane never takes the focus.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "contents/heading_search.h"
#include "destinations/destination.h"
#include "document/open_outline.h"
#include "destinations/page_map.h"
#include "preview/page_renderer.h"

class QLabel;
class QTimer;

class QSplitter;

namespace quirandelle {

class PageImage;

class PagePane : public QWidget {
 public:
  explicit PagePane(QWidget* parent = nullptr);
  ~PagePane() override;

  // The document whose pages are shown from now on; empty for none.
  void OpenDocument(const std::string& path);
  // In `splitter`, beside the text: whatever the window's size or where the
  // handle is dragged, the text keeps at least half the width and the pane
  // gives way.
  void GiveWayTo(QSplitter* splitter);
  // Shows page `page` (counted from 1) of `pages`, which may be null when the
  // pages are not known; where `mark` is known, the part of the page where
  // it stands, marked, so that the heading can be read.
  void ShowPage(size_t page, const PageMap* pages, const HeadingPlace& mark = {});
  // Renders the pages again when next shown: the cache is emptied.
  void ForgetRendered() { renderer_->ForgetRendered(); }
  // A note in place of a page.
  void ShowNote(const QString& text);
  // Follows the caret's `line` to the page it leads to, or says in a note why
  // there is none. While the same line leads to the same place, a page
  // browsed to stays.
  void Follow(const CaretLine& line, bool document_open, const PageMap* pages,
              const std::string& pages_unknown_why, const HeadingPlace& mark = {});
  // The next Follow shows its line afresh.
  void Unfollow() { followed_line_ = -1; }
  bool following() const { return followed_line_ >= 0; }

  // Told of a click on the page shown, or a drag down or up over it: which,
  // and where, as shares of its width and height from its top left.
  std::function<void(size_t page, double fx, double from_fy, double to_fy)> clicked;
  // A widget to click on, for tests: the picture.
  QWidget* picture() const;

  size_t shown_page() const { return page_; }  // 0 while a note is shown
  size_t last_page() const { return last_page_; }  // the page shown last, note or not; 0 before any
  QString heading() const;
  QString note() const;
  // The picture on screen; null while it is being rendered or for a note.
  const QImage& image() const;
  // The heading marked on the page shown; not known for none.
  const HeadingPlace& mark() const { return mark_; }
  // The part of the picture in view: where the picture's top stands above
  // the pane's (0 unless a mark low on a long page pulls it up).
  int scrolled() const;
  // How wide the pages are rendered: the width of the picture's place.
  int render_width() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Request();
  void Deliver(std::shared_ptr<const RenderedPage> rendered);
  void Show(const RenderedPage& rendered);

  QLabel* heading_;
  PageImage* image_;
  QLabel* note_;
  QTimer* resized_;  // waits for the end of a resize
  size_t page_ = 0;
  size_t last_page_ = 0;
  int followed_line_ = -1;            // the line last followed ...
  std::string followed_destination_;  // ... and where it led then
  int width_asked_ = 0;
  HeadingPlace mark_;
  std::unique_ptr<PageRenderer> renderer_;  // last: its thread ends first
};

}  // namespace quirandelle

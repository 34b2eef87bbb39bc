// Pages of a DjVu document as pictures, decoded with DjVuLibre's library,
// which only reads the document. The decoding runs on a thread of its own;
// the window asks for the page it wants and is told when it is ready.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quirandelle {

struct RenderedPage {
  size_t page = 0;  // counted from 1
  int width = 0;    // the width asked for; the height keeps the page's aspect
  int height = 0;
  std::vector<unsigned char> rgb;  // width * height * 3 bytes, rows from the top
  std::vector<unsigned char> grey;  // instead, where grey was asked for: width * height bytes
  int page_width = 0, page_height = 0;  // the page's own size in its pixels (its text's coordinates)
  int dpi = 0;                     // rendered at this resolution, when one was asked for
  std::string error;               // not empty: why the page could not be rendered
};

// Renders page `page` of `path` at `width` pixels across, on the calling
// thread: for tests and measurements, and the renderer's own work.
RenderedPage RenderPageNow(const std::string& path, size_t page, int width);
// Three bytes a pixel, or one: grey, all that OCR reads.
enum class PixelFormat { kRgb, kGrey };
// The same, at `dpi` dots per inch of the page as printed (300 for OCR);
// with `no_finer_than_page`, at the page's own resolution where that is less.
RenderedPage RenderPageAtResolution(const std::string& path, size_t page, int dpi, bool no_finer_than_page = false,
                                    PixelFormat format = PixelFormat::kRgb);

// A page decoded once and rendered some rows at a time, for a reader that
// needs only a few of them: every row comes out exactly as the whole
// rendering of RenderPageAtResolution has it; rows not rendered stay white.
// A page with a picture layer (not bitonal) is rendered whole at once.
class PageRows {
 public:
  PageRows(const std::string& path, size_t page, int dpi, bool no_finer_than_page, PixelFormat format);
  ~PageRows();
  PageRows(const PageRows&) = delete;
  PageRows& operator=(const PageRows&) = delete;

  // The rendering so far: its sizes, or the error why there is none.
  RenderedPage& picture() { return picture_; }
  // Renders the rows [top, bottom) not rendered yet (clipped to the page).
  void Render(int top, int bottom);
  bool Rendered(int row) const { return rendered_[static_cast<size_t>(row)]; }
  // Whether the page is bitonal (a mask alone, no picture layer).
  bool bitonal() const;

 private:
  struct Decoded;
  std::unique_ptr<Decoded> decoded_;
  RenderedPage picture_;
  std::vector<bool> rendered_;
};

class PageRenderer {
 public:
  // Called on the renderer's thread with the page last wanted, once it is ready.
  using Delivery = std::function<void(std::shared_ptr<const RenderedPage>)>;

  // About fifty pages of a pane 420 pixels wide: the pages last shown and
  // their neighbours, so that going back and forth costs nothing.
  static constexpr size_t kDefaultCacheBytes = 32u << 20;

  explicit PageRenderer(Delivery deliver, size_t cache_bytes = kDefaultCacheBytes);
  ~PageRenderer();
  PageRenderer(const PageRenderer&) = delete;
  struct Signal;
  PageRenderer& operator=(const PageRenderer&) = delete;

  // The document whose pages are wanted from now on; empty for none. The
  // cache is emptied.
  void Open(const std::string& path);
  // The page to show, replacing any earlier wish; a page being decoded that
  // is no longer wanted is stopped. When it is done, its neighbours are
  // rendered into the cache while nothing else is wanted.
  void Want(size_t page, int width);
  // Empties the cache; the document stays open.
  void ForgetRendered();
  // A rendering in the cache, or null.
  std::shared_ptr<const RenderedPage> Cached(size_t page, int width) const;

  // What the cache holds now, in bytes; never more than its bound, unless a
  // single page is larger.
  size_t cached_bytes() const;

  struct Counts {
    size_t begun = 0;     // decodings begun
    size_t rendered = 0;  // pages decoded and rendered
    size_t stopped = 0;   // decodings stopped because the page was no longer wanted
  };
  Counts counts() const;

 private:
  struct Job {
    size_t page = 0;
    int width = 0;
    bool wanted = false;  // false: a neighbour for the cache
  };
  void Work();
  bool NextJob(Job& job);
  // The page shown goes first; a neighbour goes behind it, so that it never
  // pushes the page shown out.
  void Store(const std::shared_ptr<const RenderedPage>& rendered, bool shown);
  void QueueNeighbours(const Job& job, size_t page_count);
  std::shared_ptr<const RenderedPage> CachedLocked(size_t page, int width) const;

  Delivery deliver_;
  size_t cache_bytes_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::string path_;
  unsigned document_generation_ = 0;
  size_t wanted_page_ = 0;
  int wanted_width_ = 0;
  unsigned wish_ = 0;  // counts the calls of Want
  std::vector<Job> neighbours_;
  std::list<std::shared_ptr<const RenderedPage>> cache_;  // most recent first
  size_t cached_bytes_ = 0;
  Counts counts_;
  std::unique_ptr<Signal> signal_;  // wakes the thread that waits for a decoding
  std::thread thread_;
};

}  // namespace quirandelle

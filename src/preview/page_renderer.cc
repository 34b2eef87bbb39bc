#include "preview/page_renderer.h"
#include "preview/djvu_document.h"

#include "outline/translation.h"
#include <mutex>
#include <libdjvu/ddjvuapi.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace quirandelle {

RenderedPage RenderPageNow(const std::string& path, size_t page, int width) {
  Signal signal;
  DjvuDocument document(path, signal);
  bool finished = false;
  return document.Render(page, width, {}, finished);
}

RenderedPage RenderPageAtResolution(const std::string& path, size_t page, int dpi, bool no_finer_than_page,
                                    PixelFormat format) {
  Signal signal;
  DjvuDocument document(path, signal);
  bool finished = false;
  return document.Render(page, 1, {}, finished, dpi, no_finer_than_page, format);
}

namespace {

// A document kept open by the thread that last read a page of it, while the
// file stays as it was: the pages of a book read one after another are
// decoded without opening it again for each.
struct OpenDocument {
  explicit OpenDocument(const std::string& path) : path(path), document(path, signal) {}
  std::string path;
  struct stat file {};
  Signal signal;
  DjvuDocument document;
};

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

std::shared_ptr<OpenDocument> Opened(const std::string& path) {
  thread_local std::shared_ptr<OpenDocument> last;
  struct stat file {};
  const bool known = stat(path.c_str(), &file) == 0;
  if (known && last && last->path == path && SameFile(last->file, file)) return last;
  auto opened = std::make_shared<OpenDocument>(path);
  opened->file = file;
  last = known && opened->document.error().empty() ? opened : nullptr;
  return opened;
}

}  // namespace

struct PageRows::Decoded {
  explicit Decoded(const std::string& path) : open(Opened(path)) {}
  ~Decoded() {
    if (page != nullptr) ddjvu_page_release(page);
    open->document.Pump();
  }
  std::shared_ptr<OpenDocument> open;
  ddjvu_page_t* page = nullptr;
  PixelFormat pixels = PixelFormat::kGrey;
  bool in_parts = false;
};

namespace {

// The buffer of the last rows rendered on this thread, white again: a new
// buffer for each page (8 MB at 300 dpi) costs its page faults and its
// filling, where a reader of a few rows renders a small part of it.
thread_local std::vector<unsigned char> t_white_buffer;

}  // namespace

PageRows::PageRows(const std::string& path, size_t page, int dpi, bool no_finer_than_page, PixelFormat format)
    : decoded_(std::make_unique<Decoded>(path)) {
  bool finished = false;
  decoded_->pixels = format;
  decoded_->page = decoded_->open->document.Decode(page, 1, {}, finished, dpi, no_finer_than_page, picture_);
  if (decoded_->page == nullptr) return;
  std::vector<unsigned char>& buffer = format == PixelFormat::kGrey ? picture_.grey : picture_.rgb;
  const size_t size = static_cast<size_t>(picture_.width) * static_cast<size_t>(picture_.height) * BytesPerPixel(format);
  // Pages a little apart in size (a scan's, tilted each its own way) share
  // it: only what a larger one adds is filled.
  t_white_buffer.resize(size, 0xFF);
  buffer.swap(t_white_buffer);
  rendered_.assign(static_cast<size_t>(picture_.height), false);
  // A picture layer's rows rendered alone differ slightly from the whole
  // rendering's: only a bitonal page is rendered in parts.
  decoded_->in_parts = ddjvu_page_get_type(decoded_->page) == DDJVU_PAGETYPE_BITONAL;
}

PageRows::~PageRows() {
  std::vector<unsigned char>& buffer = decoded_->pixels == PixelFormat::kGrey ? picture_.grey : picture_.rgb;
  const size_t row_bytes = static_cast<size_t>(picture_.width) * BytesPerPixel(decoded_->pixels);
  if (rendered_.empty() || buffer.size() != row_bytes * rendered_.size()) return;
  // The rows rendered made white again; the others are still.
  for (size_t top = 0; top < rendered_.size();) {
    if (!rendered_[top]) {
      ++top;
      continue;
    }
    size_t end = top;
    while (end < rendered_.size() && rendered_[end]) ++end;
    std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(top * row_bytes),
              buffer.begin() + static_cast<std::ptrdiff_t>(end * row_bytes), 0xFF);
    top = end;
  }
  t_white_buffer.swap(buffer);
}

bool PageRows::bitonal() const { return decoded_->in_parts; }

void PageRows::Render(int top, int bottom) {
  if (decoded_->page == nullptr) return;
  top = std::clamp(top, 0, picture_.height);
  bottom = std::clamp(bottom, top, picture_.height);
  if (!decoded_->in_parts && top < bottom) top = 0, bottom = picture_.height;
  std::vector<unsigned char>& buffer = decoded_->pixels == PixelFormat::kGrey ? picture_.grey : picture_.rgb;
  while (top < bottom) {
    // Each run of rows not rendered yet, in one call.
    while (top < bottom && rendered_[static_cast<size_t>(top)]) ++top;
    int end = top;
    while (end < bottom && !rendered_[static_cast<size_t>(end)]) ++end;
    if (end > top) {
      DjvuDocument::RenderRows(decoded_->page, picture_.width, picture_.height, decoded_->pixels, top, end,
                               buffer.data());
      std::fill(rendered_.begin() + top, rendered_.begin() + end, true);
    }
    top = end;
  }
}

PageRenderer::PageRenderer(Delivery deliver, size_t cache_bytes)
    : deliver_(std::move(deliver)), cache_bytes_(cache_bytes), signal_(std::make_unique<Signal>()),
      thread_([this] { Work(); }) {}

PageRenderer::~PageRenderer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  signal_->Raise();
  thread_.join();
}

void PageRenderer::Open(const std::string& path) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    path_ = path;
    ++document_generation_;
    wanted_page_ = 0;
    neighbours_.clear();
    cache_.clear();
    cached_bytes_ = 0;
  }
  wake_.notify_all();
  signal_->Raise();
}

void PageRenderer::Want(size_t page, int width) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    wanted_page_ = page;
    wanted_width_ = width;
    ++wish_;
    neighbours_.clear();
  }
  wake_.notify_all();
  signal_->Raise();  // ends a wait for a page no longer wanted
}

void PageRenderer::ForgetRendered() {
  std::lock_guard<std::mutex> lock(mutex_);
  cache_.clear();
  cached_bytes_ = 0;
}

std::shared_ptr<const RenderedPage> PageRenderer::CachedLocked(size_t page, int width) const {
  for (const auto& r : cache_) {
    if (r->page == page && r->width == width) return r;
  }
  return nullptr;
}

std::shared_ptr<const RenderedPage> PageRenderer::Cached(size_t page, int width) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return CachedLocked(page, width);
}

PageRenderer::Counts PageRenderer::counts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return counts_;
}

size_t PageRenderer::cached_bytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return cached_bytes_;
}

void PageRenderer::Store(const std::shared_ptr<const RenderedPage>& rendered, bool shown) {
  // Called with the lock held.
  cache_.remove_if([&](const auto& r) { return r->page == rendered->page && r->width == rendered->width; });
  if (shown || cache_.empty()) {
    cache_.push_front(rendered);
  } else {
    cache_.insert(std::next(cache_.begin()), rendered);
  }
  cached_bytes_ = 0;
  for (auto it = cache_.begin(); it != cache_.end();) {
    const size_t bytes = (*it)->rgb.size() + sizeof(RenderedPage);
    if (it != cache_.begin() && cached_bytes_ + bytes > cache_bytes_) {
      it = cache_.erase(it);
    } else {
      cached_bytes_ += bytes;
      ++it;
    }
  }
}

void PageRenderer::Work() {
  // Below the window in the scheduler's eyes, and so are the threads that
  // DjVuLibre starts from here to decode: typing goes first.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
  std::unique_ptr<DjvuDocument> document;
  unsigned opened_generation = 0;
  unsigned served_wish = 0;
  bool retried = false;
  for (;;) {
    Job job;
    std::string path;
    unsigned generation = 0;
    unsigned wish = 0;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] {
        return stop_ || (wanted_page_ != 0 && wish_ != served_wish) || !neighbours_.empty();
      });
      if (stop_) return;
      if (wanted_page_ != 0 && wish_ != served_wish) {
        job = {wanted_page_, wanted_width_, true};
        served_wish = wish_;
      } else {
        job = neighbours_.back();
        neighbours_.pop_back();
      }
      path = path_;
      generation = document_generation_;
      wish = wish_;
      if (const auto cached = CachedLocked(job.page, job.width)) {
        if (job.wanted) {
          Store(cached, true);
          QueueNeighbours(job, document ? document->page_count() : 0);
          lock.unlock();
          if (deliver_) deliver_(cached);
        }
        continue;
      }
    }
    if (generation != opened_generation || !document) {
      document.reset();
      if (path.empty()) continue;
      document = std::make_unique<DjvuDocument>(path, *signal_);
      opened_generation = generation;
    }
    // A page no longer wanted is left undone: another document or a newer
    // wish stops it; any wish at all stops a neighbour.
    const KeepWaiting still_wanted = [&] {
      std::lock_guard<std::mutex> lock(mutex_);
      return !stop_ && document_generation_ == generation && wish_ == wish;
    };
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++counts_.begun;
    }
    bool finished = false;
    auto rendered = std::make_shared<const RenderedPage>(document->Render(job.page, job.width, still_wanted, finished));
    const bool document_was_stopped = document->had_stop();
    if (finished && !rendered->error.empty()) {
      // Once more on a document opened afresh: a stopped decoding can leave
      // a page unreadable, and after the file was replaced DjVuLibre may
      // still read through the data of the old one until its decoding
      // threads have let it go.
      document.reset();
      if (!document_was_stopped) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      document = std::make_unique<DjvuDocument>(path, *signal_);
      rendered = std::make_shared<const RenderedPage>(document->Render(job.page, job.width, still_wanted, finished));
    }
    std::unique_lock<std::mutex> lock(mutex_);
    if (!finished) {
      ++counts_.stopped;
      if (job.wanted && wish_ == wish && document_generation_ == generation && !retried) {
        // Stopped although still wanted: once more, on a fresh document.
        retried = true;
        served_wish = wish - 1;
        document.reset();
      }
      continue;
    }
    retried = false;
    if (document_generation_ != generation) continue;
    ++counts_.rendered;
    Store(rendered, job.wanted);
    if (!job.wanted || wish_ != wish) continue;
    QueueNeighbours(job, document->page_count());
    lock.unlock();
    if (deliver_) deliver_(rendered);
  }
}

void PageRenderer::QueueNeighbours(const Job& job, size_t page_count) {
  // Taken from the back: the following page first, then the one before.
  neighbours_.clear();
  if (job.page > 1) neighbours_.push_back({job.page - 1, job.width, false});
  if (job.page < page_count) neighbours_.push_back({job.page + 1, job.width, false});
}

}  // namespace quirandelle

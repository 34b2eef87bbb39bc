// A document opened with DjVuLibre's library for reading its pages, shared
// by the page pane's renderer and the renderings made at once (OCR, rows of
// a page); not for use outside src/preview/.
#pragma once

#include <libdjvu/ddjvuapi.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

#include "outline/failure.h"
#include "preview/page_renderer.h"

namespace quirandelle {
inline constexpr int kMaxSide = 16384;  // pixels: a pane never needs more

inline size_t BytesPerPixel(PixelFormat pixels) { return pixels == PixelFormat::kGrey ? 1 : 3; }

// Wakes the thread that waits for DjVuLibre's messages, or for a new wish.
struct PageRenderer::Signal {
  std::mutex mutex;
  std::condition_variable condition;
  bool raised = false;

  void Raise() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      raised = true;
    }
    condition.notify_all();
  }
  // Returns when raised or after a moment, whichever comes first: DjVuLibre
  // may post its last message a moment before its decoding counts as done.
  void Wait() {
    std::unique_lock<std::mutex> lock(mutex);
    condition.wait_for(lock, std::chrono::milliseconds(2), [this] { return raised; });
    raised = false;
  }
};

using Signal = PageRenderer::Signal;

// One document opened for reading, with its own DjVuLibre context.
class DjvuDocument {
 public:
  DjvuDocument(const std::string& path, Signal& signal);
  ~DjvuDocument();
  DjvuDocument(const DjvuDocument&) = delete;
  DjvuDocument& operator=(const DjvuDocument&) = delete;

  const std::string& error() const { return error_; }  // the document cannot be read
  size_t page_count() const { return page_count_; }
  // A decoding was stopped on this document: DjVuLibre may keep the stopped
  // state with files that other pages share, so a failure seen after it is
  // checked on a fresh document before it is believed.
  bool had_stop() const { return had_stop_; }
  // The page, or why it cannot be shown; `finished` is false when it has no
  // verdict: `keep_waiting` said to stop before it was done, or DjVuLibre stopped it.
  // `dpi` > 0: the width is the page's at that resolution instead.
  RenderedPage Render(size_t page, int width, const KeepWaiting& keep_waiting, bool& finished, int dpi = 0,
                      bool no_finer_than_page = false, PixelFormat pixels = PixelFormat::kRgb);
  // The page decoded, its sizes in `out` as Render gives them, without its
  // pixels; null where Render would give none (`out.error` says why, unless
  // it was stopped). The caller releases it.
  ddjvu_page_t* Decode(size_t page, int width, const KeepWaiting& keep_waiting, bool& finished, int dpi,
                       bool no_finer_than_page, RenderedPage& out);
  // Rows [top, bottom) of the page's rendering at `width` by `height` into
  // the same rows of `into`, a buffer for the whole rendering.
  static void RenderRows(ddjvu_page_t* p, int width, int height, PixelFormat pixels, int top, int bottom,
                         unsigned char* into);
  void Pump();

 private:
  static void Posted(ddjvu_context_t*, void* closure) { static_cast<Signal*>(closure)->Raise(); }
  // Handles DjVuLibre's messages until `done` holds; false when `keep_waiting` said to stop first.
  template <typename Done>
  bool WaitUntil(Done done, const KeepWaiting& keep_waiting);

  Signal& signal_;
  ddjvu_context_t* context_ = nullptr;
  ddjvu_document_t* document_ = nullptr;
  std::string error_;
  std::string last_message_;  // DjVuLibre's last error message
  size_t page_count_ = 0;
  bool had_stop_ = false;
};

}  // namespace quirandelle

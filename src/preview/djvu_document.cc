/*
 * Opens a document through DjVuLibre, then decodes and renders single pages while the calling
 * thread waits. The library reports progress by messages: its callback only raises the Signal, and
 * WaitUntil empties the queue, tests its condition and sleeps until the next raise or a short
 * timeout. A failed opening stays in error_, which Decode hands back for any page asked. Decode
 * settles the output sizes, RenderRows fills pixels from the decoded page, and Render chains the
 * two and releases the page.
 */
#include "preview/djvu_document.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "outline/translation.h"

namespace quirandelle {

DjvuDocument::DjvuDocument(const std::string& path, Signal& signal) : signal_(signal) {
  {
    // DjVuLibre sets up its messages on the first context of the process,
    // and two threads that create their first contexts at once (the page
    // pane's and a reading by OCR) corrupt them: one at a time.
    static std::mutex creating;
    std::lock_guard<std::mutex> lock(creating);
    context_ = ddjvu_context_create("quirandelle");
  }
  if (context_ == nullptr) {
    error_ = translate("quirandelle", "DjVuLibre could not start");
    return;
  }
  // The callback holds a pointer to the caller's Signal, which must therefore outlive this object;
  // the destructor detaches it before the last Pump.
  ddjvu_message_set_callback(context_, &DjvuDocument::Posted, &signal_);
  document_ = ddjvu_document_create_by_filename_utf8(context_, path.c_str(), 1);
  if (document_ == nullptr) {
    Pump();
    error_ = last_message_.empty() ? translate("quirandelle", "the document cannot be opened") : last_message_;
    return;
  }
  // Pagenum may return 1 before the document is decoded, so the count is read only after this
  // wait.
  WaitUntil([this] { return ddjvu_document_decoding_done(document_) != 0; }, {});
  if (ddjvu_document_decoding_error(document_)) {
    error_ = last_message_.empty() ? translate("quirandelle", "the document cannot be read") : last_message_;
    return;
  }
  // A negative count would become a huge size_t; at 0, Decode refuses every page.
  page_count_ = static_cast<size_t>(std::max(0, ddjvu_document_get_pagenum(document_)));
}

DjvuDocument::~DjvuDocument() {
  if (document_ != nullptr) ddjvu_document_release(document_);
  if (context_ != nullptr) {
    ddjvu_message_set_callback(context_, nullptr, nullptr);
    Pump();
    ddjvu_context_release(context_);
  }
}

void DjvuDocument::Pump() {
  while (const ddjvu_message_t* message = ddjvu_message_peek(context_)) {
    if (message->m_any.tag == DDJVU_ERROR && message->m_error.message != nullptr) {
      // Copied, since the message's text is valid only until the pop below.
      last_message_ = message->m_error.message;
    }
    ddjvu_message_pop(context_);
  }
}

template <typename Done>
bool DjvuDocument::WaitUntil(Done done, const KeepWaiting& keep_waiting) {
  for (;;) {
    Pump();
    // Tested after Pump, so an error's text is already in last_message_, and before the stop, so
    // finished work still counts.
    if (done()) return true;
    if (StopAsked(keep_waiting)) return false;
    signal_.Wait();
  }
}

RenderedPage DjvuDocument::Render(size_t page, int width, const KeepWaiting& keep_waiting,
                                  bool& finished, int dpi, bool no_finer_than_page, PixelFormat pixels) {
  RenderedPage out;
  ddjvu_page_t* p = Decode(page, width, keep_waiting, finished, dpi, no_finer_than_page, out);
  if (p == nullptr) return out;
  std::vector<unsigned char>& buffer = pixels == PixelFormat::kGrey ? out.grey : out.rgb;
  buffer.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * BytesPerPixel(pixels), 0xFF);
  RenderRows(p, out.width, out.height, pixels, 0, out.height, buffer.data());
  ddjvu_page_release(p);
  Pump();
  return out;
}

ddjvu_page_t* DjvuDocument::Decode(size_t page, int width, const KeepWaiting& keep_waiting, bool& finished,
                                   int dpi, bool no_finer_than_page, RenderedPage& out) {
  out.page = page;
  out.width = std::clamp(width, 1, kMaxSide);
  // An error is a verdict too: only a stopped decoding sets this to false.
  finished = true;
  if (!error_.empty()) {
    out.error = error_;
    return nullptr;
  }
  if (page < 1 || page > page_count_) {
    out.error = Arg(translate("quirandelle", "the document has no page %1"), static_cast<long long>(page));
    return nullptr;
  }
  // Otherwise an earlier page's message could be appended to this page's error.
  last_message_.clear();
  ddjvu_page_t* p = ddjvu_page_create_by_pageno(document_, static_cast<int>(page - 1));
  if (p == nullptr) {
    out.error = Arg(translate("quirandelle", "page %1 cannot be read"), static_cast<long long>(page));
    return nullptr;
  }
  if (!WaitUntil([p] { return ddjvu_page_decoding_done(p) != 0; }, keep_waiting) ||
      ddjvu_page_decoding_status(p) == DDJVU_JOB_STOPPED) {
    // Not wanted any more, or stopped from outside: no verdict on the page.
    ddjvu_job_stop(ddjvu_page_job(p));
    ddjvu_page_release(p);
    // Never reset: it describes the document from now on, not this page.
    had_stop_ = true;
    finished = false;
    return nullptr;
  }
  const int page_width = ddjvu_page_get_width(p);
  const int page_height = ddjvu_page_get_height(p);
  if (ddjvu_page_decoding_error(p) || page_width <= 0 || page_height <= 0) {
    out.error = Arg(translate("quirandelle", "page %1 cannot be decoded"), static_cast<long long>(page)) +
                (last_message_.empty() ? std::string() : ": " + last_message_);
    ddjvu_page_release(p);
    return nullptr;
  }
  out.page_width = page_width;
  out.page_height = page_height;
  if (dpi > 0) {
    // Keeps the divisor above zero. A page 2550 pixels wide at 300 dpi, asked for at 150, comes
    // out 1275 wide.
    const int resolution = std::max(1, ddjvu_page_get_resolution(p));
    if (no_finer_than_page) dpi = std::min(dpi, resolution);
    out.dpi = dpi;
    out.width = std::clamp(static_cast<int>(std::lround(static_cast<double>(page_width) * dpi / resolution)), 1,
                           kMaxSide);
  }
  // Taken from the final width, so a clamped width shrinks the height too: 2550 by 3300 at width
  // 1275 gives 1650.
  out.height = static_cast<int>(std::clamp<long>(
      std::lround(static_cast<double>(out.width) * page_height / page_width), 1, kMaxSide));
  return p;
}

void DjvuDocument::RenderRows(ddjvu_page_t* p, int width, int height, PixelFormat pixels, int top, int bottom,
                              unsigned char* into) {
  const bool grey = pixels == PixelFormat::kGrey;
  ddjvu_format_t* format = ddjvu_format_create(grey ? DDJVU_FORMAT_GREY8 : DDJVU_FORMAT_RGB24, 0, nullptr);
  ddjvu_format_set_row_order(format, 1);
  // Makes y count down from the top, as `top` and `bottom` do.
  ddjvu_format_set_y_direction(format, 1);
  // `whole` sets the scale and `rows` the part drawn, so a few rows get the full rendering's
  // scale.
  const ddjvu_rect_t whole = {0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height)};
  const ddjvu_rect_t rows = {0, top, static_cast<unsigned>(width), static_cast<unsigned>(bottom - top)};
  // Rows are packed without padding: at width 100 in RGB a row takes 300 bytes, and row 10 starts
  // at byte 3000.
  const size_t row_bytes = static_cast<size_t>(width) * BytesPerPixel(pixels);
  // A page without any image layer renders nothing: it stays white.
  ddjvu_page_render(p, DDJVU_RENDER_COLOR, &whole, &rows, format, static_cast<unsigned long>(row_bytes),
                    reinterpret_cast<char*>(into + static_cast<size_t>(top) * row_bytes));
  ddjvu_format_release(format);
}

}  // namespace quirandelle

// What OCR read of pages, kept in the user's cache so that no page of a
// scan is read twice: one file a reading, in $XDG_CACHE_HOME/quirandelle/ocr
// (~/.cache without it), named after its key and holding
//
//   quirandelle OCR reading 1
//   KEY (its fields, tab-separated)
//   SIZE CHECKSUM (of what follows)
//   (page 0 0 2550 3300 (line ... (word ... "text")))   -- nothing for a blank page
//
// the page as its text layer is written (PrintedTextZone). A file that is
// cut short, damaged or of another key is not believed: it is removed and
// the page read again. The files together stay under a bound, those used
// longest ago dropped first. A reading is written whole under another name
// and renamed, so no other run ever sees half of it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "contents/text_layer.h"
#include "ocr/page_ocr.h"

namespace quirandelle {

// What a reading depends on.
struct ReadingKey {
  std::string page;       // the page's content (PageContents)
  std::string languages;  // Tesseract's, "rus+eng"
  std::string reading;    // how it was read: the layout, the part of the page
  std::string engine;     // OcrEngineVersion()
};

// Enough for some ten thousand pages of dense print.
inline constexpr uint64_t kKeptReadingsBytes = 256ull << 20;

// $XDG_CACHE_HOME/quirandelle/ocr, else ~/.cache/quirandelle/ocr; empty
// when the user has neither.
std::string KeptReadingsFolder();

class KeptReadings {
 public:
  explicit KeptReadings(std::string folder = KeptReadingsFolder(),
                        uint64_t most_bytes = kKeptReadingsBytes);
  // The reading kept under `key`, whole; an empty one for a blank page.
  // None when none is kept, or what is kept is not whole.
  std::optional<std::optional<TextZone>> Find(const ReadingKey& key);
  // Keeps `read` under `key`, dropping the readings used longest ago when
  // the bound is passed; false when it could not be written (the cache
  // helps, nothing depends on it).
  bool Keep(const ReadingKey& key, const std::optional<TextZone>& read);
  const std::string& folder() const { return folder_; }

 private:
  std::string PathOf(const ReadingKey& key) const;
  void Trim();

  std::string folder_;
  uint64_t most_bytes_;
  std::mutex mutex_;               // Keep is called by the readers at once
  std::optional<uint64_t> bytes_;  // the files' size as last counted, and since added
};

// The kept readings of one document's pages, for one command: the pages'
// contents are read the first time one is wanted. Safe to use from the
// readers at once.
class DocumentReadings {
 public:
  explicit DocumentReadings(std::string document, std::string folder = KeptReadingsFolder());
  // Page `page` as kept when read in `languages` by `reading`; none when it
  // was not.
  std::optional<OcrOutcome> Find(size_t page, const std::string& languages,
                                 const std::string& reading);
  // Keeps a reading that finished (one stopped, given up on or failed tells
  // nothing about the page).
  void Keep(size_t page, const std::string& languages, const std::string& reading,
            const OcrOutcome& read);
  // How many readings Find has found.
  size_t found() const { return found_; }

 private:
  std::optional<ReadingKey> KeyOf(size_t page, const std::string& languages,
                                  const std::string& reading);

  std::string document_;
  KeptReadings kept_;
  std::mutex mutex_;
  std::optional<std::vector<std::string>> contents_;
  std::string engine_;
  std::atomic<size_t> found_{0};
};

// The name of a reading with `layout` in a reading's key.
std::string ReadingName(OcrLayout layout);

}  // namespace quirandelle

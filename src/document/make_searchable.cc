#include "document/make_searchable.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <set>
#include <utility>

#include "bridge/djvused.h"
#include "bridge/document_lock.h"
#include "contents/page_range.h"
#include "document/contents_stages.h"
#include "document/controller_work.h"
#include "document/kept_readings.h"
#include "document/page_texts.h"
#include "document/text_layer_commands.h"
#include "ocr/ocr_workers.h"
#include "outline/translation.h"

namespace quirandelle {
namespace {

// The pages asked, every page when none is; a failure names one that is not in the document.
Outcome<std::vector<size_t>> PagesAsked(const std::vector<size_t>& pages, size_t page_count) {
  std::vector<size_t> asked = pages;
  if (asked.empty()) {
    asked.resize(page_count);
    std::iota(asked.begin(), asked.end(), size_t{1});
  }
  for (const size_t page : asked) {
    if (page < 1 || page > page_count) {
      return PageNotInDocument(page, page_count);
    }
  }
  std::sort(asked.begin(), asked.end());
  asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
  return asked;
}

}  // namespace

Outcome<std::vector<size_t>> PagesWithText(const std::string& document, size_t page_count,
                                           const std::vector<size_t>& pages,
                                           const KeepWaiting& keep_waiting) {
  Outcome<std::vector<size_t>> asked = PagesAsked(pages, page_count);
  if (!asked.ok()) return asked;
  PageTextSource source(document, page_count, {.keep_waiting = keep_waiting});
  std::vector<ContentsPage> read;
  if (auto failed = source.TextLayers(*asked, read)) return *failed;
  std::vector<size_t> with_text;
  for (const ContentsPage& page : read) with_text.push_back(page.page);
  return with_text;
}

Outcome<Searchable> MakeSearchable(const std::string& document, size_t page_count,
                                   const SearchableRequest& request) {
  Outcome<std::vector<size_t>> asked = PagesAsked(request.pages, page_count);
  if (!asked.ok()) return asked.failure();
  PageTextSource source(document, page_count,
                        {.languages = request.languages,
                         .keep_waiting = request.keep_waiting,
                         .progress = request.progress});
  std::vector<ContentsPage> read;
  if (auto failed = source.TextLayers(*asked, read)) return *failed;
  std::set<size_t> with_text;
  for (const ContentsPage& page : read) with_text.insert(page.page);
  std::vector<size_t> unread;
  for (const size_t page : *asked) {
    if (request.pages_with_text || !with_text.contains(page)) unread.push_back(page);
  }
  Searchable done;
  done.had_text = asked->size() - unread.size();
  if (unread.empty()) return done;
  done.languages = source.Languages();
  // Several readings at once, one Tesseract thread each, beat one reading
  // with as many threads: most of a page's reading runs on one.
  const size_t workers = request.workers != 0 ? request.workers : OcrCores();
  std::vector<std::optional<TextZone>> texts(page_count);
  if (auto failed =
          ReadPagesByOcr(document, unread, done.languages, OcrLayout::kAuto,
                         translate("quirandelle", "Reading the pages by OCR"), request.keep_waiting,
                         request.progress, texts, source.kept(), workers, &done.left_out,
                         request.seconds_per_page)) {
    return *failed;
  }
  done.kept = source.kept()->found();
  std::vector<std::pair<size_t, TextZone>> pages;
  for (const size_t page : unread) {
    if (texts[page - 1]) {
      pages.emplace_back(page, std::move(*texts[page - 1]));
    } else if (!std::binary_search(done.left_out.begin(), done.left_out.end(), page)) {
      ++done.blank;
    }
  }
  if (pages.empty()) return done;
  if (request.progress)
    request.progress(translate("quirandelle", "Storing the text layer"), unread.size(),
                     unread.size());
  // Reading takes minutes: another program may have given some of these
  // pages text meanwhile. Looked at again under the lock the store keeps,
  // such a page keeps its text rather than have it replaced by what OCR read.
  DocumentLock lock;
  if (auto failed = FailureOf(lock.Take(document, request.keep_waiting))) return *failed;
  if (!request.pages_with_text) {
    std::vector<size_t> stored;
    for (const auto& [page, text] : pages) stored.push_back(page);
    Outcome<std::vector<size_t>> now = PagesWithText(document, page_count, stored, request.keep_waiting);
    if (!now.ok()) return now.failure();
    std::erase_if(pages, [&](const auto& page) {
      return std::find(now->begin(), now->end(), page.first) != now->end();
    });
    done.had_text += now->size();
    if (pages.empty()) return done;
  }
  PrivateDirectory exchange;
  if (exchange.path().empty()) return Failure{Failure::Kind::kExchangeFile, exchange.error()};
  const DjvusedOutcome stored =
      StoreScript(document, exchange.path(), SetTextCommands(pages), request.keep_waiting);
  if (auto failed = FailureOf(stored)) return *failed;
  done.stored = pages.size();
  return done;
}

std::string SearchableReport(const Searchable& done) {
  std::string report = done.stored == 0
                           ? translate("quirandelle", "No text layer was stored")
                           : Arg(translate("quirandelle", "Text layer stored on %1 pages"),
                                 static_cast<long long>(done.stored));
  if (done.blank > 0) {
    report += Arg(translate("quirandelle", "; %1 pages without print"),
                  static_cast<long long>(done.blank));
  }
  if (!done.left_out.empty()) {
    // Said apart from the blank pages: these may well hold print, and a new
    // run reads them again, as nothing of them was kept.
    report += Arg(Arg(translate("quirandelle", "; %1 pages left without text, their reading taking too long: %2"),
                      static_cast<long long>(done.left_out.size())),
                  PageRangeText(done.left_out));
  }
  if (done.had_text > 0) {
    report += Arg(translate("quirandelle", "; %1 pages that have text left as they were"),
                  static_cast<long long>(done.had_text));
  }
  if (done.kept > 0) {
    report += Arg(translate("quirandelle", "; %1 pages read in an earlier run"),
                  static_cast<long long>(done.kept));
  }
  return report;
}

void SearchableCommands::MakeSearchable() {
  if (document_.busy) return;
  const std::string caption = translate("quirandelle", "Make Searchable");
  if (document_.path.empty() || !document_.pages) {
    questions_.ShowMessage(
        caption,
        document_.path.empty()
            ? translate("quirandelle", "Open a document first: its pages are read by OCR.")
            : document_.pages_unknown_why,
        true);
    return;
  }
  const size_t page_count = document_.pages->size();
  SearchableRequest request;
  std::optional<Outcome<std::vector<size_t>>> with_text;
  {
    Work work(work_, document_.busy, FileNameOf(document_.path));
    with_text = PagesWithText(document_.path, page_count, {}, work.keep_waiting());
  }
  if (!with_text->ok()) {
    if (with_text->failure().kind != Failure::Kind::kCancelled) {
      questions_.ShowMessage(caption, with_text->failure().message, true);
    }
    return;
  }
  if (!(*with_text)->empty()) {
    switch (questions_.AskAboutPagesWithText((*with_text)->size(), page_count)) {
      case Questions::PagesWithTextAnswer::kLeave:
        if ((*with_text)->size() == page_count) return;
        break;
      case Questions::PagesWithTextAnswer::kReadAgain:
        request.pages_with_text = true;
        break;
      case Questions::PagesWithTextAnswer::kCancel:
        return;
    }
  }
  std::optional<Outcome<Searchable>> done;
  {
    Work work(work_, document_.busy, FileNameOf(document_.path));
    request.keep_waiting = work.keep_waiting();
    request.progress = work.progress();
    done = quirandelle::MakeSearchable(document_.path, page_count, request);
  }
  if (!done->ok()) {
    if (done->failure().kind != Failure::Kind::kCancelled)
      questions_.ShowMessage(caption, done->failure().message, true);
    return;
  }
  view_.ShowNotice(SearchableReport(**done));
}

}  // namespace quirandelle

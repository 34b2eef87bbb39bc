// Running DjVuLibre's djvused on a document, with outlines passed through an
// exchange file: print-outline writes the outline into it, set-outline takes
// the outline from it (an empty file removes the outline).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bridge/process.h"

namespace quirandelle {

struct DjvusedOutcome {
  enum class Kind {
    kDone,
    kNotFound,           // no djvused on the search path
    kFailed,             // djvused ran and reported an error
    kExchangeFileError,  // the exchange file could not be created, written or read
    kDocumentError,      // the document or its copy could not be read, written or replaced
    kCancelled,          // the user ended the run
  };
  Kind kind = Kind::kDone;
  std::string detail;  // djvused's own error text, or what went wrong with the file
  bool ok() const { return kind == Kind::kDone; }
};

// An outcome as the failure the document's commands pass on (none when it
// is done), the one mapping between the two, kind for kind, each with
// djvused's own text (or what went wrong with the file), which a page pane
// may show as why the pages are not known. Above the bridge no one sees a
// DjvusedOutcome: what is said to the user, and the tool's exit status, are
// decided by the Failure's kind.
std::optional<Failure> FailureOf(const DjvusedOutcome& outcome);
// A store's outcome the same way: what the user is told of a store that was
// made (how it was made, where not the usual way; empty otherwise), or its
// failure.
Outcome<std::string> StoreNoteOf(const DjvusedOutcome& outcome);

// `exchange_directory` holds the exchange file "content"; djvused runs there.
// A relative `document` is taken from the current directory.
//
// Print: `djvused DOCUMENT -e print-outline`, its output into the exchange
// file, which is created or emptied first. `watch` is shown the outline as
// it is printed.
DjvusedOutcome PrintOutline(const std::string& document, const std::string& exchange_directory,
                            const KeepWaiting& keep_waiting = {}, const WatchOutput& watch = {});

// Both in one run, which reads the document once: `djvused DOCUMENT -e
// "print-outline; n; ls"`, the outline into the exchange file (emptied
// first) and the listing into `listing`.
DjvusedOutcome PrintOutlineAndListPages(const std::string& document, const std::string& exchange_directory,
                                        std::string& listing, const KeepWaiting& keep_waiting = {},
                                        const WatchOutput& watch = {});

// Where the outline that print-outline printed at the start of `output`
// ends: after its closing parenthesis and line break; 0 when it printed none
// (the output starts with what follows); npos when the output is cut short.
size_t PrintedOutlineEnd(const std::string& output);

// `djvused DOCUMENT -e "n; ls"`: the page count and the component files, as
// djvused prints them, in `listing`.
DjvusedOutcome ListPages(const std::string& document, std::string& listing,
                         const KeepWaiting& keep_waiting = {});

// `djvused -u DOCUMENT` with "select N; size; print-txt; ...": the hidden text
// of each of `pages` (counted from 1) as print-txt prints it, in UTF-8, one
// string per page in the order given; an empty string for a page without text.
DjvusedOutcome PrintPageTexts(const std::string& document, const std::vector<size_t>& pages,
                              std::vector<std::string>& texts, const KeepWaiting& keep_waiting = {});

// `djvused -u DOCUMENT` with "select N; size" for pages 1 to `page_count`:
// each page's width and height in its own pixels.
DjvusedOutcome PrintPageSizes(const std::string& document, size_t page_count,
                              std::vector<std::pair<int, int>>& sizes, const KeepWaiting& keep_waiting = {});

// Set: stores the exchange file's outline the way careful editors save. The
// document (through any symlinks, the file itself) is copied beside itself,
// `djvused COPY` with "n; set-outline content" and -s changes the copy, a second
// djvused must count the same pages in it and walk all its chunks, and only then is the copy flushed
// and renamed over the document. Any failure leaves the document as it was
// and removes the copy, as does a SIGTERM, SIGINT, SIGHUP or SIGQUIT.
// Where the folder takes no new file, the document is written in place from
// a copy kept first in the user's kept folder, and only when the growth
// fits on its disk.
// With `titles`, the pages' titles are set in the same run (the outline is
// stored with them or neither is).
using PageTitles = std::vector<std::pair<size_t, std::string>>;  // page (from 1), its title
DjvusedOutcome SetOutline(const std::string& document, const std::string& exchange_directory,
                          const KeepWaiting& keep_waiting = {}, const PageTitles& titles = {});

// Any other change stored the same way: `commands`, a djvused script that
// prints the page count first ("n"), changes the copy (running in
// `exchange_directory`), and the copy takes the document's place only once
// it reads back whole; under the document's lock.
DjvusedOutcome StoreScript(const std::string& document, const std::string& exchange_directory,
                           const std::string& commands, const KeepWaiting& keep_waiting = {});

// Save As: `copy` becomes a bundled copy of `document` with the exchange
// file's outline, checked before it takes that name (over a file there);
// `document` is left as it is. On failure nothing is left at `copy` that was
// not there.
DjvusedOutcome SaveCopyWithOutline(const std::string& document, const std::string& copy,
                                   const std::string& exchange_directory, const KeepWaiting& keep_waiting = {});

// Removes what a store by a run that is gone (killed outright, a power cut)
// left beside `document`: its copy, or the folder of copies of an indirect
// document's files. A live run's copies stay.
void RemoveLeftoverCopies(const std::string& document);

// What a run that was stopped while it wrote a document in place left for
// the user to know: where the document as it should be is kept. Each is said
// once.
std::vector<std::string> InterruptedWritesInPlace();

inline constexpr const char* kExchangeFileName = "content";
std::string ExchangeFilePath(const std::string& exchange_directory);

// The whole exchange file, or an outcome that says why it cannot be read.
DjvusedOutcome ReadExchangeFile(const std::string& exchange_directory, std::string& bytes);
DjvusedOutcome WriteExchangeFile(const std::string& exchange_directory, const std::string& bytes);

// djvused's error output without its source locations, for people.
std::string DjvusedErrorText(const std::string& error_output);

// A directory of this run's own for the exchange file: made with mode 0700
// under $XDG_RUNTIME_DIR, else the temporary directory, and removed with
// everything in it when the object goes.
class PrivateDirectory {
 public:
  PrivateDirectory();
  ~PrivateDirectory();
  PrivateDirectory(const PrivateDirectory&) = delete;
  PrivateDirectory& operator=(const PrivateDirectory&) = delete;
  const std::string& path() const { return path_; }  // empty when none could be made
  const std::string& error() const { return error_; }

 private:
  std::string path_;
  std::string error_;
  int slot_ = -1;  // where it is registered for removal at a signal
};

}  // namespace quirandelle

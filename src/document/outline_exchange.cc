// The controller's commands for outlines in other tools' files: insert and
// export.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <algorithm>

#include "destinations/printed_pages.h"
#include "document/controller_work.h"
#include "document/outline_exchange.h"
#include "document/format_pages.h"
#include "destinations/printed_pages.h"
#include "outline/field_mark.h"
#include "outline/outline_text_file.h"
#include "outline/text_codec.h"
#include "outline/translation.h"

namespace quirandelle {

namespace {

// "line 3: what" for each, a few at most, for a message box.
std::string ListProblems(const std::vector<FormatProblem>& problems) {
  // With 17 problems, 15 are listed and "and 2 more" follows. Each piece starts with its own line
  // break, so the result can be appended directly to a sentence, and no problems give an empty
  // string.
  constexpr size_t kListed = 15;
  std::string text;
  for (size_t i = 0; i < std::min(problems.size(), kListed); ++i) {
    text += Arg(Arg(translate("quirandelle", "\nline %1: %2"), static_cast<long long>(problems[i].line)),
                problems[i].what);
  }
  if (problems.size() > kListed) {
    text += translate("quirandelle", "\nand %n more", nullptr, Count(problems.size() - kListed));
  }
  return text;
}

}  // namespace

// The file goes from bytes to UTF-8, then to entries, then to outline text, and PlaceOutline works
// out the change from that. The view's text is not touched before ApplyChange, so each earlier
// return leaves it as it was. The folder is remembered as soon as a file is chosen, even when
// reading it then fails.
void OutlineExchange::InsertOutlineFromFile() {
  if (document_.busy) return;
  const std::string caption = translate("quirandelle", "Insert Outline From File");
  const std::string path = questions_.ChooseOutlineFileToInsert(document_.places.outline_folder);
  if (path.empty()) return;
  document_.places.outline_folder = std::filesystem::path(path).parent_path().string();
  const std::string name = FileNameOf(path);
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  if (!file || !(bytes << file.rdbuf())) {
    const char* why = std::strerror(errno);
    questions_.ShowMessage(caption, Arg(Arg(translate("quirandelle", "Cannot read %1: %2"), name), why), true);
    return;
  }
  const std::string raw = bytes.str();
  DecodedTextFile decoded = DecodeTextFile(raw);
  if (!decoded.error.empty()) {
    questions_.ShowMessage(caption, name + ": " + decoded.error, true);
    return;
  }
  bool cp1251 = false;
  // `raw` is passed on where DecodeTextFile converted nothing. Either of the two steps can find
  // code page 1251, so `cp1251` joins both answers; it only serves the notice at the end.
  const std::string text = FormatInputAsUtf8(decoded.converted ? decoded.utf8 : raw, cp1251);
  cp1251 = cp1251 || !decoded.cp1251_lines.empty();  // lines DecodeTextFile took so
  const FormatGuess guess = GuessOutlineFormat(text);
  std::string outline_text;
  std::vector<FormatProblem> problems;
  std::string how;
  // The guess comes first: a file that fits a known format is read as that format even if the
  // field mark occurs somewhere in it.
  if (guess.formats.empty() && text.find(kFieldMarkUtf8) != std::string::npos) {
    // The program's own outline text, from another document.
    EntriesOfText entries = EntriesFromOutlineText(text);
    if (entries.fault) {
      questions_.ShowMessage(caption,
                        Arg(Arg(translate("quirandelle",
                                          "%1 holds outline text with a malformed line: %2. Nothing was put in."),
                                name),
                            DescribeFault(entries.fault)),
                        true);
      return;
    }
    // Written anew from the entries instead of being put in as found, so both branches hand
    // PlaceOutline text made by the same function.
    outline_text = OutlineTextFromEntries(entries.entries);
    how = translate("quirandelle", "outline text");
  } else {
    std::optional<OutlineFormat> format;
    if (guess.clear) {
      // front() relies on a clear guess naming at least one format. Without a clear guess the user
      // chooses, and the list offered may then be empty.
      format = guess.formats.front();
    } else {
      format = questions_.AskOutlineFormat(name, guess.formats);
    }
    // No format chosen counts as a cancel and ends without a message.
    if (!format) return;
    ReadEntries read = ReadOutlineFormat(*format, text);
    if (read.refused) {
      questions_.ShowMessage(caption,
                        Arg(Arg(Arg(translate("quirandelle", "%1, line %2: %3. Nothing was put in."), name),
                                static_cast<long long>(read.refused->line)),
                            read.refused->message),
                        true);
      return;
    }
    // Reading can succeed and still yield nothing, for instance when the wrong format was chosen,
    // so the message names the format that was tried.
    if (read.entries.empty()) {
      questions_.ShowMessage(caption,
                        Arg(Arg(translate("quirandelle", "%1 holds no outline entries read as %2."), name),
                            InfoOf(*format).name),
                        true);
      return;
    }
    // The reader's problems are moved over first, so that placing the pages can add to the same
    // list and one message shows them together.
    problems = std::move(read.problems);
    PlacePagesFromFormat(*format, read.entries, document_.page_map(), problems);
    outline_text = OutlineTextFromEntries(read.entries);
    how = InfoOf(*format).name;
  }
  PlacedContents placed = document_.outline.PlaceOutline(view_.Lines(), view_.CurrentSelection(), outline_text);
  if (!placed.change) {
    questions_.ShowMessage(caption, placed.why, true);
    return;
  }
  view_.ApplyChange(*placed.change);
  // `how` and the code page share the last pair of brackets, as in "(outline text, code page
  // 1251)".
  view_.ShowNotice(Arg(Arg(Arg(translate("quirandelle", "%1 from %2 (%3)"), placed.summary), name),
                       how + (cp1251 ? translate("quirandelle", ", code page 1251") : std::string())));
  if (!problems.empty()) {
    questions_.ShowMessage(caption,
                      Arg(translate("quirandelle", "Some lines of %1 could not be taken as they stood:"), name) +
                          ListProblems(problems),
                      true);
  }
}

// Exports the text as it stands in the view, including edits not yet saved. The entries are
// checked before a file is asked for, so a malformed line stops the export before the dialog
// appears.
void OutlineExchange::ExportOutline() {
  if (document_.busy) return;
  const std::string caption = translate("quirandelle", "Export Outline");
  const TitledPages printed(document_.page_map());
  EntriesOfText entries = EntriesFromOutlineText(Utf16ToUtf8(view_.Lines().Text()), &printed);
  if (entries.fault) {
    // As Save: the line is shown, and nothing is written.
    view_.SelectLine(entries.fault.line);
    ShowFault(DescribeFault(entries.fault));
    return;
  }
  // Offers the format of the last export, or kPdftk when there was none. Format and folder are
  // remembered once a file is chosen, whether or not the write then succeeds.
  OutlineFormat format = document_.places.export_format.value_or(OutlineFormat::kPdftk);
  const std::string path = questions_.ChooseExportFile(format, document_.places.outline_folder);
  if (path.empty()) return;
  document_.places.outline_folder = std::filesystem::path(path).parent_path().string();
  document_.places.export_format = format;
  std::vector<FormatProblem> problems;
  // Without a page list the entries go to the writer as they were read.
  if (document_.pages) NumberPagesForFormat(format, entries.entries, *document_.pages, problems);
  WrittenFormat written = WriteOutlineFormat(format, entries.entries);
  written.problems.insert(written.problems.begin(), problems.begin(), problems.end());
  std::stable_sort(written.problems.begin(), written.problems.end(),
                   [](const FormatProblem& a, const FormatProblem& b) { return a.line < b.line; });
  // Written beside the file and renamed over it: a failed write leaves no
  // half-written file.
  const std::string temporary = path + ".part";
  {
    // Lying next to the target keeps the temporary on the same file system, which the rename
    // needs. Truncating drops what an earlier attempt may have left under this name.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(written.text.data(), static_cast<std::streamsize>(written.text.size()));
    // Closed by hand before the test: the last bytes are flushed here, and a full disk may show
    // only now. The destructor would swallow that error, and the rename would put a short file in
    // place.
    out.close();
    if (!out || std::rename(temporary.c_str(), path.c_str()) != 0) {
      // Taken before std::remove, which can set errno itself.
      const char* why = std::strerror(errno);
      std::remove(temporary.c_str());
      questions_.ShowMessage(caption, Arg(Arg(translate("quirandelle", "Cannot write %1: %2"), FileNameOf(path)), why), true);
      return;
    }
  }
  view_.ShowNotice(Arg(Arg(entries.entries.size() == 1
                               ? translate("quirandelle", "1 entry exported to %1 (%2)")
                               : translate("quirandelle", "%n entries exported to %1 (%2)", nullptr,
                                           Count(entries.entries.size())),
                           FileNameOf(path)),
                       InfoOf(format).name));
  // The file is already in place at this point; the message tells what was lost in it and does not
  // mean that the export failed.
  if (!written.problems.empty()) {
    questions_.ShowMessage(caption,
                      Arg(translate("quirandelle", "The %1 format cannot hold everything the outline says; written "
                                                   "as near as it can be:"),
                          InfoOf(format).name) +
                          ListProblems(written.problems),
                      true);
  }
}

}  // namespace quirandelle

#include "document/open_outline.h"
#include "document/outline_splices.h"

#include "destinations/viewer_readings.h"

#include "outline/translation.h"
#include <algorithm>
#include <functional>
#include <utility>

#include "contents/contents_line.h"
#include "contents/contents_outline.h"
#include "contents/unicode_text.h"
#include "destinations/physical_pages.h"
#include "destinations/use_page.h"
#include "destinations/written_destination.h"
#include "outline/text_codec.h"

namespace quirandelle {
namespace {

// The reader keeps a reference to `lines`, so it may be used only while that object lives; here it
// is passed straight into a call.
TrackedDestinations::LineSource ReaderOf(const TextLines& lines) {
  return [&lines](size_t n) { return lines.Line(n); };
}

}  // namespace

// The span leaves out the line break, so the splice swaps the words of the line and the count of
// lines stays the same.
Splice ReplaceLine(const TextLines& lines, size_t n, const std::string& utf8) {
  const Selection span = lines.LineSpan(n);
  return {span.start, span.end - span.start, Utf8ToUtf16(utf8)};
}

// The lines from `from` on, after the lines above were rewritten to hand
// `now` on where they handed on `was`: each rewritten to lead where it led,
// until the two agree again.
// False when a line cannot be.
bool HandBackBelow(const TextLines& lines, size_t from, DestinationCarry now, DestinationCarry was,
                   const PrintedPages* printed, EditorChange& change) {
  bool all = true;
  for (size_t n = from; n < lines.LineCount() && !lines.Text().empty() && now != was; ++n) {
    const std::string text = lines.Line(n);
    DestinationCarry was_out = was;
    const LineDestination read = ReadLineDestination(text, was_out, printed);
    std::optional<std::string> led;
    if (!read.malformed()) led = LeadTo(text, now, read.destination, was_out, printed);
    if (!led) {
      all = all && read.malformed();
      ReadLineDestination(text, now, printed);
    } else if (*led != text) {
      change.splices.push_back(ReplaceLine(lines, n, *led));
    }
    was = was_out;
  }
  return all;
}


// Only "\r\n" ends a line; a lone '\r' or '\n' stays inside it. There is at least one line, even
// for empty text, and a break at the very end opens an empty last line. For "a\r\nb" the starts
// are 0 and 3.
PlainTextLines::PlainTextLines(std::u16string text) : text_(std::move(text)) {
  starts_.push_back(0);
  for (size_t i = 0; i + 1 < text_.size(); ++i) {
    if (text_[i] == u'\r' && text_[i + 1] == u'\n') starts_.push_back(i + 2);
  }
}

Selection PlainTextLines::LineSpan(size_t n) const {
  if (n >= starts_.size()) n = starts_.size() - 1;
  const size_t end = n + 1 < starts_.size() ? starts_[n + 1] - 2 : text_.size();
  return {static_cast<int32_t>(starts_[n]), static_cast<int32_t>(end)};
}

std::string PlainTextLines::Line(size_t n) const {
  const Selection span = LineSpan(n);
  std::string utf8;
  AppendUtf16AsUtf8(std::u16string_view(text_).substr(span.start, span.end - span.start), utf8);
  return utf8;
}

void OpenOutline::Reset(const TextLines& lines) {
  no_page_.clear();
  std::string utf8;
  AppendUtf16AsUtf8(lines.Text(), utf8);
  tracked_.Reset(utf8);
  FindAllProblems();
}

void OpenOutline::Reread(const TextLines& lines) {
  // Every line read again, still compared with the text as it was meant.
  tracked_.Update(0, tracked_.line_count(), lines.LineCount(), ReaderOf(lines));
}

void OpenOutline::Follow(size_t first, size_t removed, size_t inserted, const TextLines& lines) {
  const size_t count_before = tracked_.line_count();
  if (!tracked_.Update(first, removed, inserted, ReaderOf(lines))) {
    Reread(lines);
    FindAllProblems();
    return;
  }
  const size_t count = tracked_.line_count();
  // A lone line without a title is no problem, so the count can change the first line's.
  if (count_before == 1 || count == 1) {
    FindAllProblems();
    return;
  }
  TrackedDestinations::Touched touched = tracked_.touched();
  // How deep a line may go depends on the line above it.
  const size_t next = first + inserted + 1;
  if (touched.first + touched.inserted < next && next <= count) {
    touched.removed += next - touched.first - touched.inserted;
    touched.inserted = next - touched.first;
  }
  FindProblems(touched.first, touched.removed, touched.inserted);
}

void OpenOutline::SetPages(const PageMap* pages) {
  pages_ = pages;
  no_page_.clear();
  printed_->SetPages(pages);
  tracked_.SetPrintedPages(printed_.get());
  FindAllProblems();
}

void OpenOutline::ClearUnconfirmed() {
  unconfirmed_.clear();
  FindAllProblems();
}

// A line may go at most one level deeper than the line before, and the first may not be indented.
// Depths 0, 2 make the second line too deep; 2, 1 do not. `n` must be a tracked line.
bool OpenOutline::TooDeep(size_t n) const {
  const size_t depth = tracked_.DepthOf(n);
  return n == 0 ? depth > 0 : depth > tracked_.DepthOf(n - 1) + 1;
}

std::optional<LineProblem::Kind> OpenOutline::ProblemOf(size_t n, bool changed) const {
  const uint32_t target = tracked_.TargetOf(n);
  if (tracked_.TargetFault(target) != nullptr) return LineProblem::Kind::kMalformed;
  if (TooDeep(n)) return LineProblem::Kind::kTooDeep;
  if (changed) return LineProblem::Kind::kChanged;
  int8_t& no_page = no_page_[target];
  if (no_page < 0) {
    no_page = pages_ != nullptr &&
              ResolveDestination(tracked_.TargetDestination(target), pages_).kind == Resolution::Kind::kBroken;
  }
  if (no_page == 1) return LineProblem::Kind::kNoPage;
  if (tracked_.IsUntitled(n) && !(tracked_.line_count() == 1 && tracked_.TargetDestination(target).empty())) {
    return LineProblem::Kind::kUntitled;
  }
  if (!unconfirmed_.empty() && unconfirmed_.contains(tracked_.HashOf(n))) return LineProblem::Kind::kUnconfirmed;
  return std::nullopt;
}

std::vector<LineProblem> OpenOutline::ScanProblems() const {
  std::vector<LineProblem> problems;
  const size_t count = tracked_.line_count();
  if (no_page_.size() < tracked_.target_count()) no_page_.resize(tracked_.target_count(), -1);
  const std::vector<size_t>& changed = tracked_.changed_lines();
  size_t next_changed = 0;
  for (size_t n = 0; n < count; ++n) {
    while (next_changed < changed.size() && changed[next_changed] < n) ++next_changed;
    const bool is_changed = next_changed < changed.size() && changed[next_changed] == n;
    if (const auto kind = ProblemOf(n, is_changed)) problems.push_back({n, *kind});
  }
  return problems;
}

void OpenOutline::FindAllProblems() {
  problems_ = ScanProblems();
  problems_change_ = {problems_change_.revision + 1, true, 0, 0, 0};
}

void OpenOutline::FindProblems(size_t first, size_t removed, size_t inserted) {
  if (no_page_.size() < tracked_.target_count()) no_page_.resize(tracked_.target_count(), -1);
  const auto by_line = [](const LineProblem& p, size_t n) { return p.line < n; };
  const auto from = std::lower_bound(problems_.begin(), problems_.end(), first, by_line);
  const auto to = std::lower_bound(from, problems_.end(), first + removed, by_line);
  for (auto it = to; it != problems_.end() && removed != inserted; ++it) it->line = it->line + inserted - removed;
  std::vector<LineProblem> found;
  for (size_t n = first; n < first + inserted; ++n) {
    if (const auto kind = ProblemOf(n, tracked_.IsChanged(n))) found.push_back({n, *kind});
  }
  // Most keys leave the problems as they were: nothing moves then.
  if (static_cast<size_t>(to - from) == found.size()) {
    std::copy(found.begin(), found.end(), from);
  } else {
    problems_.insert(problems_.erase(from, to), found.begin(), found.end());
  }
  problems_change_ = {problems_change_.revision + 1, false, first, removed, inserted};
}

std::vector<ChangedDestination> OpenOutline::Changed(const TextLines& lines) const {
  return tracked_.AllChanged(ReaderOf(lines));
}

CaretLine OpenOutline::DescribeLine(size_t n, const TextLines& lines, const PageMap* pages) const {
  CaretLine caret;
  caret.line = n;
  // Asked at every key: the one line tells, not the whole text.
  if (lines.LineCount() == 1 && lines.LineSpan(0).end == 0) return caret;
  const std::string text = lines.Line(n);
  const LineDestination line = tracked_.index().Resolve(n, text);
  caret.fault = line.fault.what;
  // Resolved once, for the status bar and for the pane.
  if (!line.malformed()) {
    caret.destination = line.destination;
    caret.resolution = ResolveDestination(line.destination, pages);
  }
  if (!line.malformed() && n < tracked_.line_count() && TooDeep(n)) {
    caret.status = Arg(Arg(translate("quirandelle", "⚠ line %1: %2"), static_cast<long long>(n + 1)),
                       n == 0 ? translate("quirandelle", "the first line cannot be indented")
                              : translate("quirandelle",
                                          "this line is indented more than one level deeper than the line before"));
  } else if (const auto changed = tracked_.ChangedAt(n, text)) {
    caret.status = "⚠ " + DescribeChangedDestination(*changed, pages);
  } else {
    caret.status = quirandelle::DescribeLine(n + 1, line, pages);
    if (!line.malformed()) caret.status += CarriedNote(n, text);
    if (!unconfirmed_.empty() && unconfirmed_.contains(LineHash(text))) {
      caret.status += translate("quirandelle", " · ⚠ drafted from the contents: its title is no heading of this page");
    }
    if (!line.malformed() && IsBlankTitle(SplitLine(text).title) && lines.LineCount() > 0) {
      caret.status = translate("quirandelle", "⚠ no title: Save stores this line as a bookmark that viewers show empty") +
                     " · " + caret.status;
    }
  }
  return caret;
}

// Tells what line `n` uses without showing it: operators or a file part set further up. Empty when
// the fields have a fault or nothing is taken over.
std::string OpenOutline::CarriedNote(size_t n, std::string_view text) const {
  const DestinationCarry& before = tracked_.index().CarryBefore(n);
  // Reading the fields moves the carry on, so it is done on a copy; `before` must stay what the
  // line was given.
  DestinationCarry after = before;
  const LineParts parts = SplitLine(text);
  const DestinationFields fields = ReadDestinationFields(parts.has_fields ? parts.fields : "", after);
  if (fields.fault != nullptr) return {};
  // The line above whose fields set what line `n` still takes over.
  const auto setter = [&](auto same) {
    size_t k = n;
    while (k > 0 && same(tracked_.index().CarryBefore(k - 1))) --k;
    return k;  // line k - 1 (from 0) set it, so line k in the count from 1
  };
  std::string note;
  // Operators are taken over only by a line that names a page and has none of its own.
  if (fields.page > 0 && fields.operators_at == DestinationFields::npos && before.first_operator != 0) {
    const size_t from = setter([&](const DestinationCarry& c) {
      return c.first_operator == before.first_operator && c.first_operand == before.first_operand &&
             c.second_operator == before.second_operator && c.second_operand == before.second_operand;
    });
    note += Arg(Arg(translate("quirandelle", " · %1 taken over from line %2"), OperatorPart(before)),
                static_cast<long long>(from));
  }
  // A bare title takes its whole destination over, as the notation means;
  // a file part that a page joins is what goes unseen.
  if (!fields.file_field && fields.page > 0 && !before.file_part.empty() &&
      !IsInDocumentFilePart(before.file_part)) {
    const size_t from = setter([&](const DestinationCarry& c) { return c.file_part == before.file_part; });
    note += Arg(Arg(translate("quirandelle", " · file part %1 taken over from line %2"), before.file_part),
                static_cast<long long>(from));
  }
  return note;
}

std::optional<EditorChange> OpenOutline::UseThisPage(const TextLines& lines, size_t n, size_t page,
                                                     const PageMap& pages) const {
  if (n >= lines.LineCount()) return std::nullopt;
  const std::string line = lines.Line(n);
  const bool has_next = n + 1 < lines.LineCount();
  const std::string next = has_next ? lines.Line(n + 1) : std::string();
  const auto written = WrittenDestination::ForPage(page, pages);
  if (!written) return std::nullopt;
  const DestinationCarry& before = tracked_.index().CarryBefore(n);
  const auto pointed = PointLineAtPage(line, before, has_next ? std::optional<std::string_view>(next) : std::nullopt,
                                       *written, pages);
  const TitledPages printed(&pages);
  if (written->everywhere()) {
    DestinationCarry probe = before;
    const bool everywhere =
        pointed && OpensEverywhere(ReadLineDestination(pointed->line, probe, &printed).destination, page, pages);
    if (!everywhere) {
      // No field of the line both opens the page in every viewer and hands
      // on what it handed on (an operator part of its own): it is written
      // as every line is, and the lines below are given what they counted on.
      DestinationCarry carry = before, was = before;
      ReadLineDestination(line, was, &printed);
      if (auto led = WriteLineDestination(line, carry, *written, was, pages)) {
        EditorChange change;
        change.splices.push_back(ReplaceLine(lines, n, *led));
        if (HandBackBelow(lines, n + 1, carry, was, &printed, change)) {
          const int32_t caret =
              change.splices.front().at + static_cast<int32_t>(change.splices.front().inserted.size());
          change.select_after = Selection{caret, caret};
          return change;
        }
      }
    }
  }
  if (!pointed) return std::nullopt;
  // One undo step: the line, and the next one where it must take over the file part.
  EditorChange change;
  change.splices.push_back(ReplaceLine(lines, n, pointed->line));
  if (pointed->next_line) change.splices.push_back(ReplaceLine(lines, n + 1, *pointed->next_line));
  const int32_t caret = change.splices.front().at + static_cast<int32_t>(change.splices.front().inserted.size());
  change.select_after = Selection{caret, caret};
  return change;
}

void OpenOutline::Accept(size_t first, size_t last) {
  for (size_t n = first; n <= last && n < tracked_.line_count(); ++n) tracked_.Accept(n);
  const size_t end = std::min(last + 1, tracked_.line_count());
  if (first < end) {
    FindProblems(first, end - first, end - first);
  } else {
    FindAllProblems();
  }
}

std::optional<EditorChange> OpenOutline::KeepTheirPages(const TextLines& lines) const {
  EditorChange change;
  for (const auto& [n, text] : KeepChangedDestinations(tracked_, ReaderOf(lines), pages_)) {
    change.splices.push_back(ReplaceLine(lines, n, text));
  }
  if (change.splices.empty()) return std::nullopt;
  return change;
}

void OpenOutline::MarkUnconfirmed(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) unconfirmed_.insert(LineHash(line));
  FindAllProblems();
}

namespace {

// The lines for which `rewrite` gives a page (from what the line reads and
// the carry before it), written to lead there as every writer writes it;
// every other line still leads where it did. Lines are read in `printed`.
using PageRewrite = std::function<std::optional<WrittenDestination>(
    const std::string& text, const DestinationCarry& before, const LineDestination& read)>;
std::optional<OpenOutline::PortableChange> RewriteDestinations(const TextLines& lines, const PageMap& pages,
                                                               const PrintedPages* printed,
                                                               const PageRewrite& rewrite) {
  OpenOutline::PortableChange portable;
  DestinationCarry original, kept;  // what the text hands on as it is, and as rewritten
  for (size_t n = 0; n < lines.LineCount() && !lines.Text().empty(); ++n) {
    const std::string text = lines.Line(n);
    const DestinationCarry before = original;
    const LineDestination read = ReadLineDestination(text, original, printed);
    std::optional<WrittenDestination> written;
    if (!read.malformed()) written = rewrite(text, before, read);
    if (read.malformed() || (!written && kept == before)) {
      ReadLineDestination(text, kept, printed);
      continue;
    }
    // The line leads to its page, or where it led, and hands on what the
    // text handed on, so that the lines below lead where they did.
    const auto led = written ? WriteLineDestination(text, kept, *written, original, pages)
                             : LeadTo(text, kept, read.destination, original, printed);
    if (!led) {
      ReadLineDestination(text, kept, printed);
      continue;
    }
    if (*led == text) continue;
    const Selection span = lines.LineSpan(n);
    portable.change.splices.push_back({span.start, span.end - span.start, Utf8ToUtf16(*led)});
    if (written) ++portable.lines;
  }
  if (portable.lines == 0) return std::nullopt;
  return portable;
}

}  // namespace

std::optional<OpenOutline::PortableChange> OpenOutline::MakePortable(const TextLines& lines,
                                                                     const PageMap& pages) const {
  const TitledPages printed(&pages);
  return RewriteDestinations(
      lines, pages, &printed,
      [&](const std::string& text, const DestinationCarry& before,
          const LineDestination& read) -> std::optional<WrittenDestination> {
        const Resolution shown = ResolveDestination(read.destination, &pages);
        if (shown.kind != Resolution::Kind::kPage) return std::nullopt;
        // A page name in front of a page field that leads elsewhere shows
        // one page and opens another.
        const bool disagrees = NameAndPageDisagree(text, before);
        const auto landings = ViewerLandings(read.destination, pages);
        if (!disagrees && (!landings || LandsAlike(*landings))) return std::nullopt;
        return WrittenDestination::ForPage(shown.page, pages);
      });
}

std::optional<OpenOutline::PortableChange> KeepPagesUnderNewTitles(const TextLines& lines, const PageMap& before,
                                                                   const PageMap& after) {
  return RewriteDestinations(
      lines, after, nullptr,
      [&](const std::string&, const DestinationCarry&,
          const LineDestination& read) -> std::optional<WrittenDestination> {
        const Resolution shown = ResolveDestination(read.destination, &before);
        const auto landings = ViewerLandings(read.destination, after);
        if (shown.kind != Resolution::Kind::kPage || !landings) return std::nullopt;
        if (LandsAlike(*landings) && landings->front().page == shown.page) return std::nullopt;
        return WrittenDestination::ForPage(shown.page, after);
      });
}

}  // namespace quirandelle

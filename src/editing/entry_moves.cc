#include "editing/entry_moves.h"

#include "outline/translation.h"
#include <algorithm>
#include <string>
#include <vector>

#include "destinations/line_destinations.h"
#include "destinations/tracked_destinations.h"
#include "outline/text_codec.h"

namespace quirandelle {
namespace {

// The text's lines, as spans without their CR LF.
struct Lines {
  explicit Lines(std::u16string_view text) : text(text) {
    size_t start = 0;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
      if (text[i] == u'\r' && text[i + 1] == u'\n') {
        spans.push_back({static_cast<int32_t>(start), static_cast<int32_t>(i)});
        start = i + 2;
        ++i;
      }
    }
    spans.push_back({static_cast<int32_t>(start), static_cast<int32_t>(text.size())});
  }
  size_t count() const { return spans.size(); }
  std::u16string_view Line(size_t n) const {
    return text.substr(static_cast<size_t>(spans[n].start), static_cast<size_t>(spans[n].end - spans[n].start));
  }
  std::string Utf8(size_t n) const {
    std::string out;
    AppendUtf16AsUtf8(Line(n), out);
    return out;
  }
  size_t Depth(size_t n) const {
    const std::u16string_view line = Line(n);
    const size_t first = line.find_first_not_of(u'\t');
    return first == std::u16string_view::npos ? line.size() : first;
  }
  // The line after the subtree that line `n` heads.
  size_t SubtreeEnd(size_t n) const {
    size_t end = n + 1;
    while (end < count() && Depth(end) > Depth(n)) ++end;
    return end;
  }
  size_t LineOf(int32_t position) const {
    const auto after = std::upper_bound(spans.begin(), spans.end(), position,
                                        [](int32_t p, const Selection& s) { return p < s.start; });
    return static_cast<size_t>(after - spans.begin()) - 1;
  }

  std::u16string_view text;
  std::vector<Selection> spans;
};

EditorChange Refused(const char* why) { return {.refused = why}; }

}  // namespace

EditorChange MoveEntry(std::u16string_view text, int32_t caret, bool up) {
  const Lines lines(text);
  const size_t c = lines.LineOf(std::clamp<int32_t>(caret, 0, static_cast<int32_t>(text.size())));
  const size_t depth = lines.Depth(c);
  const size_t e = lines.SubtreeEnd(c);
  // The two neighbouring entries [a, m) and [m, b) trade places.
  size_t a = 0, m = 0, b = 0;
  if (up) {
    size_t k = c;
    while (k > 0 && lines.Depth(k - 1) > depth) --k;
    if (k == 0 || lines.Depth(k - 1) < depth) return Refused(QT_TRANSLATE_NOOP("quirandelle", "This entry is the first at its level: it cannot move up."));
    a = k - 1;
    m = c;
    b = e;
  } else {
    if (e >= lines.count() || lines.Depth(e) < depth) {
      return Refused(QT_TRANSLATE_NOOP("quirandelle", "This entry is the last at its level: it cannot move down."));
    }
    a = c;
    m = e;
    b = lines.SubtreeEnd(e);
  }
  std::vector<size_t> order;  // new line a + i is old line order[i]
  for (size_t n = m; n < b; ++n) order.push_back(n);
  for (size_t n = a; n < m; ++n) order.push_back(n);

  // What the lines above hand on, and where each moved line led.
  DestinationCarry carry;
  for (size_t n = 0; n < a; ++n) ReadLineDestination(lines.Utf8(n), carry);
  std::vector<std::string> old_text(b - a), wanted(b - a);
  std::vector<bool> malformed(b - a);
  DestinationCarry original = carry;
  for (size_t n = a; n < b; ++n) {
    old_text[n - a] = lines.Utf8(n);
    const LineDestination read = ReadLineDestination(old_text[n - a], original);
    wanted[n - a] = read.destination;
    malformed[n - a] = read.malformed();
  }
  // The new order, each line led where it led; below the pair, lines are
  // given what they took over until what reaches them is as before.
  std::vector<std::string> rewritten;
  DestinationCarry kept = carry, now = carry;
  size_t n = a;
  for (; n < lines.count(); ++n) {
    std::string line;
    std::string target;
    bool bad = false;
    if (n < b) {
      const size_t from = order[n - a] - a;
      line = old_text[from];
      target = wanted[from];
      bad = malformed[from];
    } else {
      if (kept == original) break;  // from here on, everything leads where it did
      line = lines.Utf8(n);
      DestinationCarry probe = original;
      const LineDestination read = ReadLineDestination(line, probe);
      target = read.destination;
      bad = read.malformed();
    }
    DestinationCarry now_out = now;
    ReadLineDestination(line, now_out);
    if (n >= b) ReadLineDestination(line, original);
    if (bad) {
      ReadLineDestination(line, kept);  // Save reports it; it carries on as it is
    } else if (auto led = LeadTo(line, kept, target, now_out)) {
      line = std::move(*led);
    } else {
      ReadLineDestination(line, kept);
    }
    now = now_out;
    rewritten.push_back(std::move(line));
  }
  // The range keeps its line count, so each of its lines is rewritten in
  // place, its line break left where it is: the widget then rebuilds only the
  // lines whose text changed.
  EditorChange change;
  int32_t line_start = lines.spans[a].start;  // where the moved line will start
  const size_t moved_to = up ? a : a + (b - m);
  int32_t moved_start = 0;
  size_t moved_length = 0;
  for (size_t i = 0; i < rewritten.size(); ++i) {
    const size_t at = a + i;
    std::u16string now = Utf8ToUtf16(rewritten[i]);
    if (at == moved_to) {
      moved_start = line_start;
      moved_length = now.size();
    }
    line_start += static_cast<int32_t>(now.size()) + 2;
    if (lines.Line(at) == now) continue;
    change.splices.push_back({lines.spans[at].start, lines.spans[at].end - lines.spans[at].start, std::move(now)});
  }
  // The caret stays on the moved line, in its column as far as it goes.
  const int32_t column =
      std::min<int32_t>(caret - lines.spans[c].start, static_cast<int32_t>(moved_length));
  change.select_after = Selection{moved_start + column, moved_start + column};
  change.scroll_caret = true;
  return change;
}

EditorChange ShiftEntry(std::u16string_view text, int32_t caret, bool deeper) {
  const Lines lines(text);
  const size_t c = lines.LineOf(std::clamp<int32_t>(caret, 0, static_cast<int32_t>(text.size())));
  const size_t e = lines.SubtreeEnd(c);
  if (deeper && c == 0) return Refused(QT_TRANSLATE_NOOP("quirandelle", "The first line cannot be indented."));
  if (deeper && lines.Depth(c) > lines.Depth(c - 1)) {
    return Refused(QT_TRANSLATE_NOOP("quirandelle", "This entry is already one level deeper than the line above."));
  }
  if (!deeper && lines.Depth(c) == 0) return Refused(QT_TRANSLATE_NOOP("quirandelle", "This entry is already at the top level."));
  EditorChange change;
  for (size_t n = c; n < e; ++n) {
    change.splices.push_back({lines.spans[n].start, deeper ? 0 : 1, deeper ? std::u16string(1, u'\t') : u""});
  }
  // The caret keeps its place in the line, behind the TABs.
  const int32_t shift = static_cast<int32_t>(deeper ? 1 : -1);
  const int32_t at = std::max(lines.spans[c].start, caret + shift);
  change.select_after = Selection{at, at};
  return change;
}

}  // namespace quirandelle

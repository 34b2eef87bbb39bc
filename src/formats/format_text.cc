/*
 * Turns the text of outline formats into lines, numbers and titles, and back again. A line-based
 * reader pulls lines with NumberedLines::Next and passes pieces of them to ParsePageNumber and
 * ReadQuoted, which report a mismatch only through their return value, so the reader words the
 * problem itself. The writers' helpers append to the caller's string; TitleOnOneLine and PdfPage
 * also add to the caller's problem list whatever the format loses. Only NumberedLines keeps state
 * between calls.
 */
#include "outline/translation.h"
#include "formats/format_text.h"

#include <charconv>
#include <cstring>

#include "outline/text_codec.h"

namespace quirandelle {

bool NumberedLines::Next(std::string_view& line) {
  if (pos_ >= text_.size()) return false;
  size_t end = pos_;
  while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r') ++end;
  // A view into the text given to the constructor, so it is valid only as long as that text. An
  // empty line comes back as an empty view and is still counted.
  line = text_.substr(pos_, end - pos_);
  pos_ = end;
  // CR LF is passed over as one break: in "a\r\nb" the position goes from 1 to 3. Stepping by 1
  // would yield an extra empty line and shift every later line number.
  if (pos_ < text_.size()) pos_ += text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n' ? 2 : 1;
  ++number_;
  return true;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<int64_t> ParsePageNumber(std::string_view text) {
  // Nine digits give at most 999999999, so the sum below cannot overflow. Leading zeros count
  // towards the nine.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool IsRomanNumeral(std::string_view word) {
  // Only length and letters are checked, not their order, so "mix" passes too; SplitListLine
  // therefore also wants a leader or two blanks in front.
  if (word.empty() || word.size() > 8) return false;
  for (char c : word) {
    if (std::string_view("ivxlcdmIVXLCDM").find(c) == std::string_view::npos) return false;
  }
  return true;
}

void AppendNumber(int64_t value, std::string& out) {
  // The longest int64_t takes 20 characters, so the conversion cannot run out of room and `ec`
  // needs no check.
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, end);
}

// Appends to `out` without clearing it; on false, `out` holds what was read so far and `pos` is at
// the end of the line.
bool ReadQuoted(std::string_view line, size_t& pos, std::string& out) {
  ++pos;  // the opening quote
  while (pos < line.size()) {
    const char c = line[pos++];
    if (c == '"') return true;
    // A backslash that ends the line has nothing to escape and is kept as it is.
    if (c != '\\' || pos >= line.size()) {
      out.push_back(c);
      continue;
    }
    const char next = line[pos++];
    if (next == 'n') {
      out.push_back('\n');
    } else if (next == '"' || next == '\\') {
      out.push_back(next);
    } else {
      out.push_back('\\');  // no escape: both stand for themselves
      out.push_back(next);
    }
  }
  return false;
}

void AppendQuoted(std::string_view title, std::string& out) {
  out.push_back('"');
  for (char c : title) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (c == '\n') {
      out.append("\\n");
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

std::string DecodeEntities(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t p = 0; p < text.size();) {
    if (text[p] != '&') {
      out.push_back(text[p++]);
      continue;
    }
    const size_t semicolon = text.find(';', p);
    // A reference has at most nine characters between '&' and ';', enough for "#x10FFFF".
    // Otherwise the '&' is copied and reading goes on right behind it.
    if (semicolon == std::string_view::npos || semicolon - p > 10) {
      out.push_back(text[p++]);
      continue;
    }
    const std::string_view name = text.substr(p + 1, semicolon - p - 1);
    static constexpr struct {
      std::string_view name;
      char c;
    } kNamed[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", ' '}};
    bool done = false;
    for (const auto& named : kNamed) {
      if (name == named.name) {
        out.push_back(named.c);
        done = true;
      }
    }
    if (!done && name.size() >= 2 && name[0] == '#') {
      const bool hex = name[1] == 'x' || name[1] == 'X';
      const std::string_view digits = name.substr(hex ? 2 : 1);
      uint32_t code = 0;
      const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
      // The whole of the digits must be used up, so "&#12a;" stays as written, as do zero and
      // surrogate codes.
      if (ec == std::errc() && end == digits.data() + digits.size() && code > 0 && code <= 0x10FFFF &&
          (code < 0xD800 || code > 0xDFFF)) {
        // Codes from 0x10000 need a surrogate pair: 0x1F600 less 0x10000 is 0xF600, giving 0xD83D
        // and 0xDE00.
        AppendUtf16AsUtf8(code < 0x10000 ? std::u16string(1, char16_t(code))
                                         : std::u16string{char16_t(0xD800 + ((code - 0x10000) >> 10)),
                                                          char16_t(0xDC00 + ((code - 0x10000) & 0x3FF))},
                          out);
        done = true;
      }
    }
    // Decoded text is not read again, so "&amp;lt;" becomes "&lt;" and not "<".
    if (done) {
      p = semicolon + 1;
    } else {
      out.push_back(text[p++]);
    }
  }
  return out;
}

void AppendEscapedHtml(std::string_view text, std::string& out) {
  for (char c : text) {
    switch (c) {
      case '&': out.append("&amp;"); break;
      case '<': out.append("&lt;"); break;
      case '>': out.append("&gt;"); break;
      case '"': out.append("&quot;"); break;
      default: out.push_back(c);
    }
  }
}

std::string TitleOnOneLine(const OutlineEntry& entry, std::vector<FormatProblem>& problems) {
  if (entry.title.find_first_of("\r\n") == std::string::npos) return entry.title;
  std::string title = entry.title;
  // Each character is replaced by itself, so CR LF becomes two spaces, with one report for the
  // title.
  for (char& c : title) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  problems.push_back({entry.line, translate("quirandelle", "the format cannot hold a line break inside a title: written as a space")});
  return title;
}

// Each call may add a report, so a writer calls this once per entry.
int64_t PdfPage(const OutlineEntry& entry, std::vector<FormatProblem>& problems, bool page_zero_means_none) {
  const std::string written = page_zero_means_none ? translate("quirandelle", "written without a page")
                                                   : translate("quirandelle", "written with page 0");
  if (!entry.file_part.empty() && IsInDocumentFilePart(entry.file_part)) {
    problems.push_back({entry.line, Arg(Arg(translate("quirandelle", "the entry leads to the page named '%1', whose "
                                                                     "number only the document tells: %2"),
                                            entry.file_part.substr(1)),
                                        written)});
    return 0;
  }
  // A page number beside a file part is dropped as well: "a.djvu" with page 3 gives 0, since 3
  // would count pages of that other file.
  if (!entry.file_part.empty()) {
    problems.push_back({entry.line, Arg(Arg(translate("quirandelle", "the entry leads into '%1', which the format "
                                                                     "cannot hold: %2"),
                                            entry.file_part),
                                        written)});
    return 0;
  }
  if (entry.page == 0 && !page_zero_means_none) {
    problems.push_back({entry.line, Arg(translate("quirandelle", "the entry has no page, which the format cannot hold: %1"),
                                        written)});
  }
  return entry.page;
}

}  // namespace quirandelle

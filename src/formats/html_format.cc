// An outline as nested HTML lists, as DjVu bookmark tools on Windows write
// it and as a browser shows it: each entry an <li>, its title the text of the
// <a> in it (or of the <li> itself), its destination that link's href, and
// the entries under it a <ul> inside the <li>:
//
//   <ul>
//   <li><a href="#3">Intro</a>
//     <ul><li><a href="#4">Basics</a></li></ul></li>
//   </ul>
//
// An href is a destination as DjVu stores it: "#3" a page, "#intro" or
// "other.djvu#2" a file part (and a page). Tags and attribute names are read
// in any case; the head, scripts and styles are passed over; <br> is a line
// break in a title; runs of white space are one space.
#include <algorithm>
#include <cctype>

#include "outline/translation.h"
#include "formats/format_text.h"

namespace quirandelle {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

struct Tag {
  std::string name;  // lower case
  bool closing = false;
  std::optional<std::string> href;
  bool unclosed_quote = false;  // a value's quote did not close on its line: read up to the '>'
  bool href_broken = false;     // the href held line breaks or TABs, which were dropped
};

// The tag that starts at `pos` (a '<'); `pos` ends behind its '>'.
Tag ReadTag(std::string_view text, size_t& pos) {
  Tag tag;
  size_t p = pos + 1;
  if (p < text.size() && text[p] == '/') {
    tag.closing = true;
    ++p;
  }
  while (p < text.size() && (std::isalnum(static_cast<unsigned char>(text[p])) || text[p] == '!')) {
    tag.name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(text[p++]))));
  }
  if (tag.name == "!--") {
    const size_t end = text.find("-->", p);
    pos = end == std::string_view::npos ? text.size() : end + 3;
    return tag;
  }
  // Attributes: name, and a value in double, single or no quotes.
  while (p < text.size() && text[p] != '>') {
    if (std::isspace(static_cast<unsigned char>(text[p])) || text[p] == '/') {
      ++p;
      continue;
    }
    const size_t name_at = p;
    while (p < text.size() && text[p] != '=' && text[p] != '>' && !std::isspace(static_cast<unsigned char>(text[p]))) ++p;
    const std::string_view name = text.substr(name_at, p - name_at);
    while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
    if (p >= text.size() || text[p] != '=') continue;
    ++p;
    while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
    std::string_view value;
    if (p < text.size() && (text[p] == '"' || text[p] == '\'')) {
      const size_t end = text.find(text[p], p + 1);
      const size_t line_end = text.find('\n', p + 1);
      const size_t gt = text.find('>', p + 1);
      if ((end == std::string_view::npos || (line_end != std::string_view::npos && line_end < end)) &&
          gt != std::string_view::npos && gt < std::min(end, line_end)) {
        // <a href="#1>One</a>: a quote left open would swallow the rest of
        // the file; the value is taken up to the end of the tag instead.
        value = text.substr(p + 1, gt - p - 1);
        p = gt;
        tag.unclosed_quote = true;
      } else {
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        value = text.substr(p + 1, stop - p - 1);
        p = end == std::string_view::npos ? text.size() : end + 1;
      }
    } else {
      const size_t start = p;
      while (p < text.size() && text[p] != '>' && !std::isspace(static_cast<unsigned char>(text[p]))) ++p;
      value = text.substr(start, p - start);
    }
    if (EqualsIgnoringCase(name, "href")) {
      // As browsers read a link: line breaks and TABs in it are no part of it.
      std::string href = DecodeEntities(value);
      const size_t before = href.size();
      std::erase_if(href, [](char c) { return c == '\n' || c == '\r' || c == '\t'; });
      tag.href_broken = href.size() != before;
      tag.href = std::move(href);
    }
  }
  pos = p < text.size() ? p + 1 : text.size();
  return tag;
}

// "#3" a page; "a.djvu#3" a file part and a page; "#intro", "a.djvu" a file part.
void SetDestination(std::string_view href, size_t line, OutlineEntry& entry, std::vector<FormatProblem>& problems) {
  const size_t hash = href.rfind('#');
  const std::optional<int64_t> page =
      hash == std::string_view::npos ? std::nullopt : ParsePageNumber(href.substr(hash + 1));
  if (page && *page > 0) {
    entry.file_part.assign(href.substr(0, hash));
    entry.page = *page;
    const std::string_view digits = href.substr(hash + 1);
    entry.leading_zeros = std::min(digits.find_first_not_of('0'), digits.size() - 1);
  } else {
    entry.file_part.assign(href);
    if (page) problems.push_back({line, translate("quirandelle", "page 0 is no page: the link is read as a file part")});
  }
}

class HtmlReader {
 public:
  explicit HtmlReader(std::string_view text) : in_(text) {}
  ReadEntries Run();

 private:
  size_t LineAt(size_t pos) {
    for (; counted_ < pos && counted_ < in_.size(); ++counted_) line_ += in_[counted_] == '\n';
    return line_;
  }
  void AppendText(size_t at, std::string_view text);  // `text` starts at `at`
  void EndTitle();

  std::string_view in_;
  size_t counted_ = 0;
  size_t line_ = 1;
  ReadEntries read_;
  size_t lists_ = 0;            // <ul> or <ol> open
  bool in_title_ = false;       // text goes to the last entry's title
  bool link_seen_ = false;      // the last entry took its link
  bool space_pending_ = false;  // white space seen since the last word
};

void HtmlReader::AppendText(size_t at, std::string_view text) {
  if (!in_title_) return;
  std::string& title = read_.entries.back().title;
  // White space as written collapses; spaces written as entities stay.
  for (size_t p = 0; p < text.size();) {
    if (std::isspace(static_cast<unsigned char>(text[p]))) {
      space_pending_ = true;
      ++p;
      continue;
    }
    size_t end = p;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    if (space_pending_ && !title.empty() && title.back() != '\n') title.push_back(' ');
    space_pending_ = false;
    const std::string word = DecodeEntities(text.substr(p, end - p));
    if (word.find('\n') != std::string::npos) {
      // A title holds a line break as a pair of field marks (CR LF): a line
      // feed alone cannot stay what it was.
      read_.problems.push_back({LineAt(at + p), translate("quirandelle", "a line feed written as &#10; is read "
                                                                                   "as a line break in the title")});
    }
    title.append(word);
    p = end;
  }
}

void HtmlReader::EndTitle() {
  in_title_ = false;
  space_pending_ = false;
}

ReadEntries HtmlReader::Run() {
  size_t pos = 0;
  std::string_view skipping;  // the element whose content is passed over
  while (pos < in_.size()) {
    const size_t lt = in_.find('<', pos);
    const size_t text_end = lt == std::string_view::npos ? in_.size() : lt;
    if (skipping.empty()) AppendText(pos, in_.substr(pos, text_end - pos));
    if (lt == std::string_view::npos) break;
    pos = lt;
    const size_t tag_at = pos;
    const Tag tag = ReadTag(in_, pos);
    if (tag.unclosed_quote) {
      read_.problems.push_back({LineAt(tag_at), translate("quirandelle", "a quote in this tag is not closed on its line: "
                                                                          "the value is read up to the end of the tag")});
    }
    if (!skipping.empty()) {
      if (tag.closing && tag.name == skipping) skipping = {};
      continue;
    }
    if (!tag.closing && (tag.name == "head" || tag.name == "script" || tag.name == "style" || tag.name == "title")) {
      skipping = tag.name == "head" ? "head" : tag.name == "script" ? "script" : tag.name == "style" ? "style" : "title";
    } else if (tag.name == "ul" || tag.name == "ol") {
      EndTitle();
      if (!tag.closing) {
        ++lists_;
      } else if (lists_ > 0) {
        --lists_;
      }
    } else if (tag.name == "li") {
      EndTitle();
      if (tag.closing) continue;
      OutlineEntry entry;
      entry.depth = lists_ > 0 ? lists_ - 1 : 0;
      entry.line = LineAt(tag_at);
      read_.entries.push_back(std::move(entry));
      in_title_ = true;
      link_seen_ = false;
    } else if (tag.name == "a" && !tag.closing && in_title_ && !link_seen_) {
      link_seen_ = true;
      if (tag.href_broken) {
        read_.problems.push_back({LineAt(tag_at), translate("quirandelle", "the link holds line breaks or TABs, which "
                                                                            "are no part of a link: dropped")});
      }
      if (tag.href && !tag.href->empty()) SetDestination(*tag.href, LineAt(tag_at), read_.entries.back(), read_.problems);
    } else if (tag.name == "br" && in_title_) {
      read_.entries.back().title.push_back('\n');
      space_pending_ = false;
    }
  }
  for (OutlineEntry& entry : read_.entries) {
    if (!entry.title.ends_with('\n')) continue;
    while (entry.title.ends_with('\n')) entry.title.pop_back();
    read_.problems.push_back({entry.line, translate("quirandelle", "a line break at the end of the title is dropped")});
  }
  return std::move(read_);
}

}  // namespace

ReadEntries ReadHtmlOutline(std::string_view text) { return HtmlReader(text).Run(); }

// A title's text, so that it reads back the same: spaces a browser would
// collapse as entities, line breaks as <br>.
static void AppendHtmlTitle(std::string_view title, std::string& out) {
  for (size_t i = 0; i < title.size(); ++i) {
    const char c = title[i];
    if (c == '\n') {
      out.append("<br>");
    } else if (c == ' ' && (i == 0 || i + 1 == title.size() || title[i - 1] == ' ' || title[i - 1] == '\n' ||
                            title[i + 1] == '\n')) {
      out.append("&#32;");
    } else if (c == '\t' || c == '\r' || c == '\f' || c == '\v') {
      out.append("&#");
      AppendNumber(c, out);
      out.push_back(';');
    } else {
      AppendEscapedHtml(std::string_view(&c, 1), out);
    }
  }
}

void WriteHtmlOutline(const std::vector<OutlineEntry>& entries, std::string& out, std::vector<FormatProblem>&) {
  out.append(
      "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Outline</title>\n</head>\n<body>\n<ul>\n");
  auto indent = [&out](size_t depth) { out.append(depth * 2, ' '); };
  for (size_t i = 0; i < entries.size(); ++i) {
    const OutlineEntry& entry = entries[i];
    if (i > 0) {
      const size_t previous = entries[i - 1].depth;
      if (entry.depth > previous) {
        // The list of the entries under the previous one, inside its <li>.
        out.push_back('\n');
        indent(entry.depth);
        out.append("<ul>\n");
      } else {
        out.append("</li>\n");
        for (size_t depth = previous; depth > entry.depth; --depth) {
          indent(depth);
          out.append("</ul></li>\n");
        }
      }
    }
    indent(entry.depth);
    out.append("<li><a");
    if (!entry.file_part.empty() || entry.page > 0) {
      out.append(" href=\"");
      AppendEscapedHtml(entry.file_part, out);
      if (entry.page > 0) {
        out.push_back('#');
        out.append(entry.leading_zeros, '0');
        AppendNumber(entry.page, out);
      }
      out.push_back('"');
    }
    out.push_back('>');
    AppendHtmlTitle(entry.title, out);
    out.append("</a>");
  }
  if (!entries.empty()) {
    out.append("</li>\n");
    for (size_t depth = entries.back().depth; depth > 0; --depth) {
      indent(depth);
      out.append("</ul></li>\n");
    }
  }
  out.append("</ul>\n</body>\n</html>\n");
}

}  // namespace quirandelle

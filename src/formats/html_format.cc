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
//
// The file is parsed as a browser parses it, into gumbo's tree, and the tree
// walked in document order.
#include <gumbo.h>

#include <algorithm>
#include <cctype>

#include "outline/text_codec.h"
#include "outline/translation.h"
#include "formats/format_text.h"
#include "formats/parsed_html.h"

namespace quirandelle {
namespace {

// The parser's time grows with the square of the nesting, and no outline
// nests past a few hundred elements: an input that does is cut where it
// passes this, and refused unless its lists are already too deep there.
constexpr size_t kMaxNesting = 1000;

// Where the elements left open first pass kMaxNesting, counted roughly from
// the tags as written (those that need no end tag left out); npos: never.
size_t WhereNestingPasses(std::string_view text) {
  static constexpr std::string_view kWithoutEndTag[] = {
      "li", "p", "dd", "dt", "option", "optgroup", "tr", "td", "th", "tbody", "thead", "tfoot", "colgroup",
      "rb", "rt", "rp", "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
      "track", "wbr", "param", "html", "head", "body"};
  size_t open = 0;
  for (size_t lt = text.find('<'); lt != std::string_view::npos; lt = text.find('<', lt + 1)) {
    const bool closing = lt + 1 < text.size() && text[lt + 1] == '/';
    size_t end = lt + 1 + closing;
    while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end]))) ++end;
    if (end == lt + 1 + closing || !std::isalpha(static_cast<unsigned char>(text[lt + 1 + closing]))) continue;
    std::string name(text.substr(lt + 1 + closing, end - lt - 1 - closing));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (std::find(std::begin(kWithoutEndTag), std::end(kWithoutEndTag), name) != std::end(kWithoutEndTag)) continue;
    if (closing) {
      open -= open > 0;
    } else if (++open > kMaxNesting) {
      return lt;
    }
  }
  return std::string_view::npos;
}

// The parser decodes references and replaces control characters, but a title
// keeps a space or line feed written as a reference, and any character it
// holds: so each '&' goes to the parser as a private-use character, and what
// the parser would replace (that character too) as a reference behind it.
// Their text, with the '&' back, is decoded as the old titles were.
constexpr std::string_view kAmpersand = "\xEE\x80\x80";  // U+E000
// What the text gets from the end added to the input begins with this.
constexpr std::string_view kAddedEnd = "\xEE\x80\x81";  // U+E001

std::string HideReferences(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (size_t p = 0; p < text.size();) {
    size_t length = 1;
    const int32_t c = static_cast<unsigned char>(text[p]) < 0x80 ? text[p] : DecodeUtf8Character(text, p, length);
    if (c == '&') {
      out.append(kAmpersand);
    } else if ((c >= 0 && c < 0x20 && c != '\t' && c != '\n' && c != '\f' && c != '\r') || (c >= 0x7F && c <= 0x9F) ||
               (c >= 0xFDD0 && c <= 0xFDEF) || (c > 0 && (c & 0xFFFE) == 0xFFFE) || c == 0xE000 || c == 0xE001) {
      out.append(kAmpersand);
      out.push_back('#');
      AppendNumber(c, out);
      out.push_back(';');
    } else {
      out.append(text.substr(p, length));
    }
    p += length;
  }
  return out;
}

std::string ShowReferences(std::string_view text) {
  std::string out(text);
  for (size_t at = 0; (at = out.find(kAmpersand, at)) != std::string::npos;) out.replace(at, kAmpersand.size(), 1, '&');
  return out;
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

// Where a quoted attribute value that runs past its line's end would close
// if it closed at the end of its tag: before the first '>' on that line.
// <a href="#1>One</a>: left open, the quote would swallow what follows.
struct UnclosedQuote {
  size_t at;  // in the text parsed
  char quote;
  bool operator<(const UnclosedQuote& other) const { return at < other.at; }
};
void FindUnclosedQuotes(const GumboNode* root, std::string_view text, std::vector<UnclosedQuote>& quotes,
                        std::vector<size_t>& lines) {
  std::vector<const GumboNode*> stack;
  for (unsigned i = 0; i < root->v.document.children.length; ++i) {
    stack.push_back(static_cast<const GumboNode*>(root->v.document.children.data[i]));
  }
  while (!stack.empty()) {
    const GumboNode* node = stack.back();
    stack.pop_back();
    if (node->type != GUMBO_NODE_ELEMENT) continue;
    const GumboElement& element = node->v.element;
    for (unsigned i = 0; i < element.attributes.length; ++i) {
      const auto* attribute = static_cast<const GumboAttribute*>(element.attributes.data[i]);
      const std::string_view value(attribute->original_value.data, attribute->original_value.length);
      if (value.empty() || (value[0] != '"' && value[0] != '\'')) continue;
      const size_t line_end = value.find('\n');
      const size_t gt = value.find('>');
      if (line_end == std::string_view::npos || gt == std::string_view::npos || gt > line_end) continue;
      quotes.push_back({static_cast<size_t>(value.data() + gt - text.data()), value[0]});
      lines.push_back(element.start_pos.line);
    }
    for (unsigned i = element.children.length; i-- > 0;) stack.push_back(static_cast<const GumboNode*>(element.children.data[i]));
  }
}

// The entries of the parsed tree, in document order, as a browser shows the
// nested lists: an <li> begins an entry whose title runs to the next list
// tag or item, as written; its first link is its destination.
class HtmlReader {
 public:
  // Text from `end` on was added to the input, and is no part of it.
  HtmlReader(ReadEntries& read, const char* end) : read_(read), end_(end) {}
  void Run(const GumboNode* root);

 private:
  std::string_view Clipped(const GumboStringPiece& written) const {
    return {written.data, written.data >= end_ ? 0 : std::min<size_t>(written.length, end_ - written.data)};
  }
  // A text node's characters, less those that the input's added end gave it.
  static std::string TextOf(const GumboText& text) {
    std::string parsed(text.text);
    if (const size_t added = parsed.find(kAddedEnd); added != std::string::npos) parsed.resize(added);
    return ShowReferences(parsed);
  }
  void AppendText(size_t line, std::string_view text);  // `text` with its references, from `line`
  void EndTitle();
  void Start(const GumboNode* node);

  ReadEntries& read_;
  const char* end_;
  size_t lists_ = 0;            // <ul> or <ol> open
  bool in_title_ = false;       // text goes to the last entry's title
  bool link_seen_ = false;      // the last entry took its link
  bool space_pending_ = false;  // white space seen since the last word
};

void HtmlReader::AppendText(size_t line, std::string_view text) {
  if (!in_title_) return;
  std::string& title = read_.entries.back().title;
  // White space as written collapses; spaces written as entities stay.
  for (size_t p = 0; p < text.size();) {
    if (std::isspace(static_cast<unsigned char>(text[p]))) {
      space_pending_ = true;
      line += text[p] == '\n';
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
      read_.problems.push_back({line, translate("quirandelle", "a line feed written as &#10; is read "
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

void HtmlReader::Start(const GumboNode* node) {
  const GumboElement& element = node->v.element;
  const size_t line = element.start_pos.line;
  switch (element.tag) {
    case GUMBO_TAG_UL:
    case GUMBO_TAG_OL:
      EndTitle();
      ++lists_;
      break;
    case GUMBO_TAG_LI: {
      EndTitle();
      OutlineEntry entry;
      entry.depth = lists_ > 0 ? lists_ - 1 : 0;
      entry.line = line;
      read_.entries.push_back(std::move(entry));
      in_title_ = true;
      link_seen_ = false;
      break;
    }
    case GUMBO_TAG_A: {
      if (!in_title_ || link_seen_) break;
      link_seen_ = true;
      const GumboAttribute* href = gumbo_get_attribute(&element.attributes, "href");
      if (href == nullptr) break;
      // The value as written, its references read as in titles; as browsers
      // read a link, line breaks and TABs in it are no part of it.
      std::string_view written = Clipped(href->original_value);
      if (written.starts_with('"') || written.starts_with('\'')) {
        const char quote = written.front();
        written.remove_prefix(1);
        if (written.ends_with(quote)) written.remove_suffix(1);
      }
      std::string value = DecodeEntities(ShowReferences(written));
      const size_t before = value.size();
      std::erase_if(value, [](char c) { return c == '\n' || c == '\r' || c == '\t'; });
      if (value.size() != before) {
        read_.problems.push_back({line, translate("quirandelle", "the link holds line breaks or TABs, which "
                                                                  "are no part of a link: dropped")});
      }
      if (!value.empty()) SetDestination(value, line, read_.entries.back(), read_.problems);
      break;
    }
    case GUMBO_TAG_BR:
      if (!in_title_) break;
      read_.entries.back().title.push_back('\n');
      space_pending_ = false;
      break;
    default:
      break;
  }
}

void HtmlReader::Run(const GumboNode* root) {
  // Each node, and each element's end; the stack holds the nodes to come.
  struct Step {
    const GumboNode* node;
    bool end;
  };
  std::vector<Step> stack{{root, false}};
  while (!stack.empty()) {
    const Step step = stack.back();
    stack.pop_back();
    const GumboNode* node = step.node;
    if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_CDATA) {
      AppendText(node->v.text.start_pos.line, TextOf(node->v.text));
      continue;
    }
    if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_DOCUMENT) continue;
    const GumboVector& children =
        node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
    if (node->type == GUMBO_NODE_ELEMENT) {
      const GumboTag tag = node->v.element.tag;
      if (tag == GUMBO_TAG_HEAD || tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_STYLE || tag == GUMBO_TAG_TITLE ||
          tag == GUMBO_TAG_TEMPLATE) {
        continue;
      }
      if (step.end) {
        if (tag == GUMBO_TAG_UL || tag == GUMBO_TAG_OL) {
          EndTitle();
          --lists_;
        } else if (tag == GUMBO_TAG_LI) {
          EndTitle();
        }
        continue;
      }
      Start(node);
      stack.push_back({node, true});
    }
    for (unsigned i = children.length; i-- > 0;) stack.push_back({static_cast<const GumboNode*>(children.data[i]), false});
  }
  for (OutlineEntry& entry : read_.entries) {
    if (!entry.title.ends_with('\n')) continue;
    while (entry.title.ends_with('\n')) entry.title.pop_back();
    read_.problems.push_back({entry.line, translate("quirandelle", "a line break at the end of the title is dropped")});
  }
}

}  // namespace

ReadEntries ReadHtmlOutline(std::string_view text) {
  const size_t cut = WhereNestingPasses(text);
  if (cut != std::string_view::npos) text = text.substr(0, cut);
  // A file that ends inside a tag would lose the tag: the parser reads it
  // closed by a line break, a mark, both quotes and a '>', and what they add
  // to a text or a value is cut off. A quote left open is closed at the end of its tag, and
  // the text parsed again: each round closes those the one before swallowed.
  static const std::string kTagEnd = "\n" + std::string(kAddedEnd) + "\"'>";
  std::string input = HideReferences(text);
  size_t size = input.size();
  input.append(kTagEnd);
  ReadEntries read;
  std::vector<size_t> lines;
  for (int round = 0;; ++round) {
    const ParsedHtml parsed(input);
    std::vector<UnclosedQuote> found;
    FindUnclosedQuotes(parsed.output->document, input, found, lines);
    if (found.empty() || round == 99) {
      for (const size_t line : lines) {
        read.problems.push_back({line, translate("quirandelle", "a quote in this tag is not closed on its line: "
                                                                 "the value is read up to the end of the tag")});
      }
      HtmlReader(read, input.data() + size).Run(parsed.output->document);
      break;
    }
    std::sort(found.begin(), found.end());
    for (size_t i = found.size(); i-- > 0;) input.insert(found[i].at, 1, found[i].quote);
    size += found.size();
  }
  if (cut == std::string_view::npos) return read;
  const bool too_deep = std::any_of(read.entries.begin(), read.entries.end(),
                                    [](const OutlineEntry& e) { return e.depth >= kMaxOutlineDepth; });
  if (too_deep) return read;  // refused at that entry's line, as any outline nested too deep
  ReadEntries refused;
  refused.refused = Failure{Failure::Kind::kMalformed,
                            Arg(translate("quirandelle", "the HTML is nested deeper than %1 elements here; nothing was read"),
                                static_cast<long long>(kMaxNesting)),
                            1 + static_cast<size_t>(std::count(text.begin(), text.end(), '\n'))};
  return refused;
}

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

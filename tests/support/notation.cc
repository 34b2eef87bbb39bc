/*
 * Converts between readable test notation and the editor's raw text, in both directions. Decoding
 * expands symbols in UTF-8 and then converts to UTF-16; the selection functions add markers on
 * top, decoding or encoding the text between them piece by piece.
 */
#include "support/notation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "outline/text_codec.h"

namespace quirandelle::testing {

std::string NotationUtf8(std::string_view marked) {
  std::string out;
  for (size_t i = 0; i < marked.size();) {
    // Both arrows take three bytes in UTF-8, hence the width of 3; substr shortens itself near the
    // end, so a short tail simply fails to match.
    if (marked.substr(i, 3) == "→") {
      out.push_back('\t');
      i += 3;
    } else if (marked.substr(i, 3) == "↵") {
      out.append("\r\n");
      i += 3;
    } else if (marked[i] == '\n') {
      out.append("\r\n");
      i += 1;
    } else {
      out.push_back(marked[i++]);
    }
  }
  return out;
}

std::u16string Notation(std::string_view marked) { return Utf8ToUtf16(NotationUtf8(marked)); }

std::string MarkedUtf8(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\t') {
      // Only a full CR LF pair becomes "↵"; a lone CR or LF is copied raw, so it stays
      // distinguishable in the result.
      out.append("→");
    } else if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out.append("↵");
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::string Marked(std::u16string_view text) { return MarkedUtf8(Utf16ToUtf8(text)); }

MarkedSelection WithSelection(std::string_view marked) {
  MarkedSelection out;
  bool caret = false, open = false, close = false;
  size_t piece = 0;
  // Decodes the text since the previous marker and steps over the marker itself.
  auto flush = [&](size_t upto) {
    out.text += Notation(marked.substr(piece, upto - piece));
    piece = upto + 1;
  };
  for (size_t i = 0; i < marked.size(); ++i) {
    const char c = marked[i];
    if (c != '|' && c != '[' && c != ']') continue;
    flush(i);
    // Measured after the flush, so it counts decoded units without markers: "a→[b]" gives text
    // "a\tb", start 2, end 3.
    const auto pos = static_cast<int32_t>(out.text.size());
    if (c == '|') {
      out.start = out.end = pos;
      caret = true;
    } else if (c == '[') {
      out.start = pos;
      open = true;
    } else {
      out.end = pos;
      close = true;
    }
  }
  flush(marked.size());
  const bool well_formed = caret ? !open && !close : open && close && out.start <= out.end;
  // A malformed string fails the test but does not stop it; the result is still returned.
  EXPECT_TRUE(well_formed) << "needs one caret or one [selection]: " << marked;
  return out;
}

std::string MarkSelection(std::u16string_view text, int32_t start, int32_t end) {
  // Clamping keeps substr from throwing on positions outside the text.
  const auto cut = [&](int32_t pos) {
    return static_cast<size_t>(std::clamp<int32_t>(pos, 0, static_cast<int32_t>(text.size())));
  };
  if (start == end) {
    return Marked(text.substr(0, cut(start))) + "|" + Marked(text.substr(cut(start)));
  }
  return Marked(text.substr(0, cut(start))) + "[" +
         Marked(text.substr(cut(start), cut(end) - cut(start))) + "]" + Marked(text.substr(cut(end)));
}

}  // namespace quirandelle::testing

// OutlineText as a file: UTF-8 with LF line ends and a final LF. The editor
// keeps the same text as UTF-16 with CR LF breaks and none after the last line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quirandelle {

// The editor's lines as UTF-8 with CR LF breaks, from text whose lines may end
// in LF, CR LF or CR; one break at the very end ends the last line and is not
// an empty line. Invalid UTF-8 becomes U+FFFD and a leading byte-order mark is
// dropped.
std::string EditorTextFromUtf8File(std::string_view bytes);

struct DecodedTextFile {
  bool converted = false;  // the bytes were UTF-16 or not all UTF-8: the text is `utf8`
  std::string utf8;        // ... as UTF-8, line ends as they were
  std::string error;       // not empty: the bytes are no text, and why
  std::vector<size_t> cp1251_lines;  // the lines (from 1) that were not UTF-8
};

// The bytes of a text file as UTF-8: UTF-8 (with or without its byte-order
// mark) as it is, UTF-16 of either byte order when it starts with its
// byte-order mark. A line that is not UTF-8 is taken as code page 1251, on
// its own: the valid lines around it stay as they are. Bytes that hold a NUL
// are no text in either form (UTF-16 without a mark, a picture, a DjVu
// document) and are refused. Valid UTF-8 is not copied: the bytes themselves
// are the text.
DecodedTextFile DecodeTextFile(std::string_view bytes);

// `bytes` as UTF-8, line by line (lines end at LF): a line that is valid
// UTF-8 as it is, any other as code page 1251, its number (from 1) added to
// `cp1251_lines`. A leading byte-order mark is dropped.
std::string Utf8ByLines(std::string_view bytes, std::vector<size_t>& cp1251_lines);

// The inverse: the editor's text as a file.
std::string Utf8FileFromEditorText(std::u16string_view editor_text);
// The same from the editor's text as UTF-8, which may be ill-formed: the
// same bytes as converting it to UTF-16 first, without the conversion, and
// in the text's own memory when it is well-formed.
std::string Utf8FileFromEditorUtf8(std::string&& editor_text);

}  // namespace quirandelle

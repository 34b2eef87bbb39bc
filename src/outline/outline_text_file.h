// OutlineText as a file: UTF-8 with LF line ends and a final LF. The editor
// keeps the same text as UTF-16 with CR LF breaks and none after the last line.
#pragma once

#include <string>
#include <string_view>

namespace quirandelle {

// The editor's lines as UTF-8 with CR LF breaks, from text whose lines may end
// in LF, CR LF or CR; one break at the very end ends the last line and is not
// an empty line. Invalid UTF-8 becomes U+FFFD and a leading byte-order mark is
// dropped.
std::string EditorTextFromUtf8File(std::string_view bytes);

struct DecodedTextFile {
  bool converted = false;  // the bytes were UTF-16: the text is `utf8`
  std::string utf8;        // ... as UTF-8, line ends as they were
  std::string error;       // not empty: the bytes are no text, and why
};

// The bytes of a text file as UTF-8: UTF-8 (with or without its byte-order
// mark) as it is, UTF-16 of either byte order when it starts with its
// byte-order mark. Bytes that hold a NUL are no text in either form (UTF-16
// without a mark, a picture, a DjVu document) and are refused. UTF-8 is not
// copied: the bytes themselves are the text.
DecodedTextFile DecodeTextFile(std::string_view bytes);

// The inverse: the editor's text as a file.
std::string Utf8FileFromEditorText(std::u16string_view editor_text);
// The same from the editor's text as UTF-8, which may be ill-formed: the
// same bytes as converting it to UTF-16 first, without the conversion, and
// in the text's own memory when it is well-formed.
std::string Utf8FileFromEditorUtf8(std::string&& editor_text);

}  // namespace quirandelle

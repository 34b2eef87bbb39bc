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

// The inverse: the editor's text as a file.
std::string Utf8FileFromEditorText(std::u16string_view editor_text);

}  // namespace quirandelle

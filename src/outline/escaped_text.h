// Characters that a title or a file part may hold but that the notation
// would read as structure: written behind a field mark and a backslash.
//
//   ■\t a TAB        ■\n a line feed alone   ■\r a carriage return alone
//   ■\■ the field mark itself   ■\a ■\b ■\f ■\v the other control characters
//                               that djvused prints as C escapes
//   "■\ " a space in front of a file part, where plain spaces are skipped
//
// A CR LF stays what it always was, a pair of field marks. A field mark and
// a backslash followed by anything else is no escape: the title ends at
// that field mark, and the fields behind it are malformed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quirandelle {

// The control character that a letter of C's escapes (t, n, r, a, b, f, v)
// stands for, as in djvused's printed strings and in the escapes above; 0
// for any other letter.
char ControlCharacterOf(char letter);

// The length in bytes of the escape that starts at `pos` (5, or 7 for ■\■),
// or 0 when none starts there.
size_t EscapeLengthAt(std::string_view text, size_t pos);

// Appends a stored title as the notation writes it: CR LF as a pair of
// field marks, and every character above as its escape.
void AppendEscapedTitle(std::string_view bytes, std::string& out);
// The same for a file part, which ends at any field mark: a CR LF is two
// escapes there.
void AppendEscapedFilePart(std::string_view bytes, std::string& out);
std::string EscapedFilePart(std::string_view bytes);

// The reverse: the bytes that are stored for a title as the notation holds
// it (a pair of field marks a CR LF, each escape its character), and for a
// file part. Anything else is copied as it is.
void AppendUnescaped(std::string_view notation, std::string& out);

}  // namespace quirandelle

// What a page is, as a short name of its content: a hash of the chunks
// that hold its picture (its text and annotations left out, so that
// storing a text layer or a link does not change it), read from the
// document's file as DjVu lays it out:
//
//   "AT&T" FORM size DJVM   DIRM ... FORM size DJVU (INFO, Sjbz, BG44, TXTz ...) FORM size DJVU ...
//
// a bundled document holds its pages in order, each a FORM of type DJVU; a
// single page is one such FORM; an indirect document's pages are files of
// their own beside its index. Reading what OCR made of a page again is
// keyed by this, so a page is known by its content wherever it moves.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quirandelle {

// Page p's content at p - 1 (32 hex digits), empty for a page whose file
// cannot be read; none at all when the document cannot be.
std::vector<std::string> PageContents(const std::string& document);

// A 128-bit hash of `bytes` as 32 hex digits: a page's content, a kept
// reading's checksum.
std::string ContentName(std::string_view bytes);

}  // namespace quirandelle

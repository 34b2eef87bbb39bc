// The one place a destination is written. Every command that points a line
// at a page of the document (Put In Line From Page, Use This Page, the page
// check's fixes, Keep Their Pages, Make Portable, the drafts from pages, the
// formats read into a document, the tool) asks here for the text, so that
// what it writes opens the page the user means in every viewer of the table
// (viewer_readings.h), in the form the user reads:
//
//   "■p5"          the page prints 5 and no other page does
//   "■6", "■011"   a number, with zeros where a title would take the plain one
//   "■-#p0011.djvu"  the page name, where no number opens the page alike
//
// A WrittenDestination is made only from a page of a PageMap; nothing builds
// a page field from a bare number.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "destinations/page_map.h"
#include "outline/destination_fields.h"

namespace quirandelle {

class WrittenDestination {
 public:
  // Physical page `page` of `pages`, counted from 1; none past the last page.
  static std::optional<WrittenDestination> ForPage(size_t page, const PageMap& pages);

  size_t page() const { return page_; }
  // The fields behind a title's field mark, for a line that takes no file
  // part and no operator part over: "p5", "011", "-#p0011.djvu".
  const std::string& fields() const { return fields_; }
  // What Save stores for them: "#010", "#011", "#p0011.djvu".
  const std::string& destination() const { return destination_; }
  // The number the page prints, when the fields name the page so ("5").
  const std::string& printed() const { return printed_; }
  // Zeros in front of the page number, when the fields are a number.
  size_t leading_zeros() const { return leading_zeros_; }
  // False only for a page name: viewers that count pages do not open it.
  bool everywhere() const { return everywhere_; }

 private:
  WrittenDestination() = default;
  size_t page_ = 0;
  std::string fields_, destination_, printed_;
  size_t leading_zeros_ = 0;
  bool everywhere_ = true;
};

// True when every viewer of the table opens `page` for `destination`.
bool OpensEverywhere(std::string_view destination, size_t page, const PageMap& pages);

// A line's own file field names a page of this document ("■-#p0014.djvu■19")
// while its page field leads elsewhere: what it shows is not where it leads.
bool NameAndPageDisagree(std::string_view line, const DestinationCarry& carry);

// `line` (UTF-8, without its break) rewritten to lead to `written` after
// `carry`: the written form where it hands on `hand_on` (what the lines below
// count on), else the shortest text that leads there and hands it on, else
// one that leads there and hands on something else (the caller then sets the
// lines below right). `carry` becomes what the chosen text hands on. None when
// no text leads there. Lines naming a printed number are read in `pages`.
std::optional<std::string> WriteLineDestination(std::string_view line, DestinationCarry& carry,
                                                const WrittenDestination& written, const DestinationCarry& hand_on,
                                                const PageMap& pages);

}  // namespace quirandelle

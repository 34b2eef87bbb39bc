#include "destinations/written_destination.h"

#include <vector>

#include "destinations/line_destinations.h"
#include "destinations/printed_pages.h"
#include "destinations/tracked_destinations.h"
#include "destinations/viewer_readings.h"
#include "outline/escaped_text.h"
#include "outline/field_mark.h"

namespace quirandelle {
namespace {

// Titles with zeros in front are rare; more than this many is a document
// made to defeat the rule, and then no number is portable.
constexpr size_t kMaxPortableZeros = 3;

// The number for `page` that every viewer opens on that page ("#12", or
// "#012" when a page titled "12" stands elsewhere), or none.
std::optional<std::string> PortableNumber(size_t page, const PageMap& pages) {
  // Only a number is read by every viewer: it serves when no page name or
  // title is that number on another page. Where one is ("6" titles page
  // 11), the number with a zero in front ("06") is still page 6 to every
  // viewer and matches no title.
  std::string destination = "#" + std::to_string(page);
  for (size_t zeros = 0; zeros <= kMaxPortableZeros; ++zeros) {
    if (OpensEverywhere(destination, page, pages)) return destination;
    destination.insert(1, 1, '0');
  }
  return std::nullopt;
}

// A title that is a printed page number: arabic or roman digits.
bool IsPrintedNumber(std::string_view title) {
  if (title.empty() || title.size() > 9) return false;
  if (IsPageNumber(title)) return true;
  return title.find_first_not_of("ivxlcdmIVXLCDM") == std::string_view::npos;
}

bool TitleIsUnique(size_t page, const PageMap& pages) {
  const std::string& title = pages.page(page).title;
  for (size_t p = 1; p <= pages.size(); ++p) {
    if (p != page && pages.page(p).title == title) return false;
  }
  return true;
}

}  // namespace

std::optional<WrittenDestination> WrittenDestination::ForPage(size_t page, const PageMap& pages) {
  if (page < 1 || page > pages.size()) return std::nullopt;
  WrittenDestination written;
  written.page_ = page;
  const PageEntry& entry = pages.page(page);
  if (const auto number = PortableNumber(page, pages)) {
    written.destination_ = *number;
    if (IsPrintedNumber(entry.title) && TitleIsUnique(page, pages)) {
      written.printed_ = entry.title;
      written.fields_ = "p" + entry.title;
    } else {
      written.fields_ = number->substr(1);
      written.leading_zeros_ = number->find_first_not_of('0', 1) - 1;
    }
    return written;
  }
  written.destination_ = "#" + entry.id;
  written.fields_ = "-#" + EscapedFilePart(entry.id);
  written.everywhere_ = false;
  return written;
}

bool OpensEverywhere(std::string_view destination, size_t page, const PageMap& pages) {
  const auto landings = ViewerLandings(destination, pages);
  return landings && LandsAlike(*landings) && (*landings)[0].page == page;
}

bool NameAndPageDisagree(std::string_view line, const DestinationCarry& carry) {
  const LineParts parts = SplitLine(line);
  if (!parts.has_fields) return false;
  DestinationCarry out = carry;
  const DestinationFields fields = ReadDestinationFields(parts.fields, out);
  return fields.fault == nullptr && fields.file_field && fields.page > 0 && IsInDocumentFilePart(out.file_part);
}

std::optional<std::string> WriteLineDestination(std::string_view line, DestinationCarry& carry,
                                                const WrittenDestination& written, const DestinationCarry& hand_on,
                                                const PageMap& pages) {
  const TitledPages printed(&pages);
  const std::string prefix(SplitLine(line).head);
  const std::string mark(kFieldMarkUtf8);
  std::vector<std::string> forms{prefix + mark + written.fields()};
  // "■-■p5": where a carried file part would take the page over.
  if (!written.fields().starts_with('-')) forms.push_back(prefix + mark + "-" + mark + written.fields());
  std::optional<std::string> other;
  DestinationCarry other_out;
  for (const std::string& form : forms) {
    DestinationCarry out = carry;
    const LineDestination d = ReadLineDestination(form, out, &printed);
    if (d.malformed() || d.destination != written.destination()) continue;
    if (out == hand_on) {
      carry = out;
      return form;
    }
    if (!other) other = form, other_out = out;
  }
  DestinationCarry led_out = carry;
  const auto led = LeadTo(line, led_out, written.destination(), hand_on, &printed);
  const bool led_shows_its_page = led && !NameAndPageDisagree(*led, carry);
  if (led_shows_its_page && led_out == hand_on) {
    carry = led_out;
    return led;
  }
  if (other) {
    carry = other_out;
    return other;
  }
  if (led_shows_its_page) {
    carry = led_out;
    return led;
  }
  return std::nullopt;
}

}  // namespace quirandelle

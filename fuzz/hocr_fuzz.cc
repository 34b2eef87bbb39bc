// Any bytes as an hOCR file, the way a user's or an archive's file comes:
// reading it must neither crash nor read past anything; what it accepts has
// every box inside its page, and written out again as hOCR it reads back the
// same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "contents/hocr.h"

namespace {

using quirandelle::TextZone;

void CheckInside(const TextZone& zone, int width, int height) {
  if (zone.left < 0 || zone.bottom < 0 || zone.right > width || zone.top > height) abort();
  for (const TextZone& child : zone.children) CheckInside(child, width, height);
}

bool SameZones(const TextZone& a, const TextZone& b) {
  if (!(static_cast<const quirandelle::Box&>(a) == b) || a.text != b.text) return false;
  if (a.children.size() != b.children.size()) return false;
  for (size_t i = 0; i < a.children.size(); ++i)
    if (!SameZones(a.children[i], b.children[i])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quirandelle;
  const std::string_view hocr(reinterpret_cast<const char*>(data), size);
  const std::vector<HocrPage> pages = {{"p0001.djvu", 2550, 3300}, {"p0002.djvu", 1275, 1650}};
  const Outcome<HocrPages> read = ReadHocr(hocr, pages);
  if (!read.ok()) {
    if (read.failure().message.empty()) abort();
    return 0;
  }
  std::vector<std::optional<TextZone>> texts(pages.size());
  for (const auto& [page, zone] : *read) {
    if (page < 1 || page > pages.size() || texts[page - 1]) abort();
    CheckInside(zone, pages[page - 1].width, pages[page - 1].height);
    texts[page - 1] = zone;
  }
  // What was taken in, written out and read again, is what was taken in.
  const Outcome<HocrPages> again = ReadHocr(WriteHocr(pages, texts), pages);
  if (!again.ok()) abort();
  for (const auto& [page, zone] : *again) {
    if (!texts[page - 1] || !SameZones(zone, *texts[page - 1])) abort();
  }
  return 0;
}

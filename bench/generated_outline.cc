/*
 * Builds the bookmark s-expression in one pass, carrying only the current depth from entry to
 * entry, and keeps each result by its count, so later calls return the same string.
 */
#include "generated_outline.h"

#include <map>

namespace quirandelle {

const std::string& PrintedOutline(int bookmarks) {
  static std::map<int, std::string> made;
  std::string& printed = made[bookmarks];
  if (printed.empty()) printed = [bookmarks] {
    const char* cyrillic[] = {R"(\320\223\320\273\320\260\320\262\320\260)",        // Глава
                              R"(\320\240\320\260\320\267\320\264\320\265\320\273)",  // Раздел
                              R"(\320\247\320\260\321\201\321\202\321\214)"};         // Часть
    std::string s = "(bookmarks";
    int depth = 0;
    for (int i = 0; i < bookmarks; ++i) {
      const int want = (i * 7 / 3) % 6;  // wanders between 0 and 5
      const int target = i == 0 ? 0 : (want > depth ? depth + 1 : want);
      if (i > 0) {
        // Closes the previous entry and each level being left: from depth 2 to 1, two parentheses.
        // One level deeper closes none, so the new entry nests inside the previous one.
        if (target <= depth) s.append(depth - target + 1, ')');
      }
      depth = target;
      s += "\n";
      s.append(depth + 1, ' ');
      s += "(\"";
      if (i % 2 == 0) {
        s += cyrillic[i % 3];
        s += " " + std::to_string(i);
      } else {
        s += "Chapter " + std::to_string(i) + " of the \\\"book\\\"";
      }
      s += "\"\n";
      s.append(depth + 2, ' ');
      s += i % 50 == 0 ? "\"appendix.djvu#" : "\"#";
      s += std::to_string(1 + i / 4) + "\"";
    }
    // The last entry and its ancestors are still open here.
    s.append(depth + 1, ')');
    s += " )\n";
    return s;
  }();
  return printed;
}

}  // namespace quirandelle

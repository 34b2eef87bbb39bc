// An HTML document parsed as browsers parse it (gumbo), its tree freed with
// it: the HTML outline format and hOCR files are both read through it.
#pragma once

#include <gumbo.h>

#include <string_view>

namespace quirandelle {

struct ParsedHtml {
  explicit ParsedHtml(std::string_view text)
      : output(gumbo_parse_with_options(&kGumboDefaultOptions, text.data(), text.size())) {}
  ParsedHtml(const ParsedHtml&) = delete;
  ParsedHtml& operator=(const ParsedHtml&) = delete;
  ~ParsedHtml() { gumbo_destroy_output(&kGumboDefaultOptions, output); }
  GumboOutput* output;
};

}  // namespace quirandelle

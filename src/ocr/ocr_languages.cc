// Which languages a page is read in: the user's, the document's own text's,
// and what to install where Tesseract lacks one.
#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ocr/ocr_module.h"
#include "ocr/page_ocr.h"
#include "outline/translation.h"

namespace quirandelle {
namespace {

// Tesseract's name of a language by its ISO 639-1 code.
std::string TesseractLanguage(const std::string& code) {
  static const std::pair<const char*, const char*> kCodes[] = {
      {"en", "eng"}, {"fr", "fra"}, {"de", "deu"}, {"ru", "rus"}, {"es", "spa"}, {"it", "ita"},
      {"pt", "por"}, {"nl", "nld"}, {"pl", "pol"}, {"uk", "ukr"}, {"cs", "ces"}, {"sv", "swe"}};
  for (const auto& [iso, name] : kCodes) {
    if (code == iso) return name;
  }
  return {};
}

}  // namespace

std::string OcrLanguagesForLocale(const std::string& locale) {
  const std::string code = locale.substr(0, std::min(locale.find_first_of("_.@"), locale.size()));
  const std::string own = TesseractLanguage(code);
  if (!own.empty() && own != "eng" && LoadsLanguages(own + "+eng")) return own + "+eng";
  return "eng";
}

std::string OcrLanguagesForText(const std::string& text) {
  // The commonest short words of each language written in Latin letters.
  static const std::pair<const char*, std::vector<std::string>> kWords[] = {
      {"eng", {"the", "and", "of", "to", "is", "in", "for", "with", "that", "this"}},
      {"fra", {"le", "la", "les", "des", "et", "du", "une", "est", "pour", "dans"}},
      {"deu", {"der", "die", "und", "das", "ist", "nicht", "mit", "den", "ein", "zu"}},
      {"spa", {"el", "los", "las", "y", "que", "del", "por", "una", "con", "es"}},
      {"ita", {"il", "che", "di", "della", "per", "non", "gli", "una", "sono", "delle"}},
  };
  size_t cyrillic = 0, latin = 0;
  std::map<std::string, size_t> counts;
  std::string word;
  const auto end_word = [&] {
    for (const auto& [language, words] : kWords) {
      if (std::find(words.begin(), words.end(), word) != words.end()) ++counts[language];
    }
    word.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isalpha(c)) {
      ++latin;
      word += static_cast<char>(std::tolower(c));
    } else if ((c == 0xD0 || c == 0xD1) && i + 1 < text.size()) {
      ++cyrillic;  // the first byte of a Cyrillic letter
      ++i;
      end_word();
    } else if (c < 0x80) {
      end_word();
    } else {
      word += static_cast<char>(c);  // accented letters stay in the word
    }
  }
  end_word();
  if (cyrillic + latin < 200) return {};
  std::string own;
  if (cyrillic > latin) {
    own = "rus";
  } else {
    size_t best = 0;
    for (const auto& [language, n] : counts) {
      if (n > best) best = n, own = language;
    }
    if (best < 5) return {};
  }
  if (own != "eng" && LoadsLanguages(own + "+eng")) return own + "+eng";
  if (own != "eng" && LoadsLanguages(own)) return own;
  return "eng";
}

std::vector<std::string> InstalledOcrLanguages() {
  const TesseractReading* tesseract = Tesseract();
  if (tesseract == nullptr) return {};
  std::vector<std::string> out = tesseract->installed_languages();
  out.erase(std::remove(out.begin(), out.end(), "osd"), out.end());
  std::sort(out.begin(), out.end());
  return out;
}

std::string OcrUnavailable(const std::string& languages) {
  std::string why;
  const TesseractReading* tesseract = Tesseract(&why);
  if (tesseract == nullptr) return why;
  // Each language on its own: Tesseract reads "eng+qqq" in English alone,
  // saying nothing of the language it lacks. The packages of those missing,
  // by the names Debian gives them ("chi_sim" comes in tesseract-ocr-chi-sim).
  std::string packages;
  std::istringstream names(languages);
  for (std::string name; std::getline(names, name, '+');) {
    if (name.empty() || tesseract->loads(name)) continue;
    std::string package = "tesseract-ocr-";
    for (const char c : name) package += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    packages += " " + package;
  }
  if (packages.empty()) return {};
  return Arg(Arg(translate("quirandelle", "OCR in %1 needs Tesseract's language data: install%2"), languages),
             packages);
}

}  // namespace quirandelle

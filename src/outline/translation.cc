/*
 * Looks up a message and fills in its values. translate() hands source and count to the installed
 * function, or without one returns the source with %n filled in. Each Arg() call then fills the
 * lowest number left, so values must be passed in number order.
 */
#include "outline/translation.h"

#include <atomic>
#include <cstdlib>

namespace quirandelle {
namespace {

std::atomic<Translator> installed{nullptr};

}  // namespace

std::string MessagesLanguage() {
  // The order in which the C library picks the language of messages.
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') {
      locale = value;
      break;
    }
  }
  // The cut comes before the comparison, so C.UTF-8 counts as C and gives "en".
  std::string language = locale.substr(0, locale.find_first_of("_.@"));
  if (language.empty() || language == "C" || language == "POSIX") return "en";
  return language;
}

void InstallTranslator(Translator translator) { installed.store(translator); }

std::string translate(const char* context, const char* source, const char* disambiguation, int n) {
  if (source == nullptr) return {};
  if (Translator t = installed.load()) return t(context, source, disambiguation, n);
  std::string text(source);
  if (n >= 0) {
    for (size_t at = text.find("%n"); at != std::string::npos; at = text.find("%n", at)) {
      const std::string number = std::to_string(n);
      text.replace(at, 2, number);
      at += number.size();
    }
  }
  return text;
}

std::string Arg(std::string text, std::string_view value) {
  size_t lowest_at = std::string::npos;
  char lowest = '9' + 1;
  for (size_t at = text.find('%'); at != std::string::npos && at + 1 < text.size(); at = text.find('%', at + 1)) {
    const char d = text[at + 1];
    // Only one digit is read: "%10" is place holder 1 followed by a 0.
    if (d >= '1' && d <= '9' && d < lowest) {
      lowest = d;
      lowest_at = at;
    }
  }
  if (lowest_at == std::string::npos) return text;
  // Every place holder with that number takes the value.
  const std::string holder = {'%', lowest};
  // The search resumes behind the inserted value; a value that holds the same place holder would
  // otherwise be replaced without end.
  for (size_t at = text.find(holder); at != std::string::npos; at = text.find(holder, at + value.size())) {
    text.replace(at, 2, value);
  }
  return text;
}

std::string Arg(std::string text, long long value) { return Arg(std::move(text), std::to_string(value)); }

}  // namespace quirandelle

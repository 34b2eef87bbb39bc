// The user's language for texts built in code without Qt. The window installs
// Qt's translator here; the command-line tool and the tests install none, and
// the texts stay the English they are written in.
//
// The texts are marked the way Qt's lupdate finds them:
//   translate("quirandelle", "Cannot read %1: %2")
//   translate("quirandelle", "%n entries", nullptr, n)   // a count: %n is n
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A text kept for translating later, where it is defined as a constant.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace quirandelle {

// The language of messages that the locale names (LC_ALL, then LC_MESSAGES,
// then LANG): "ru" for ru_RU.UTF-8 and the like; "en" for C, POSIX or
// nothing set.
std::string MessagesLanguage();

using Translator = std::string (*)(const char* context, const char* source, const char* disambiguation, int n);
void InstallTranslator(Translator translator);

// `source` in the user's language; %n is replaced by `n` when n >= 0.
std::string translate(const char* context, const char* source, const char* disambiguation = nullptr, int n = -1);

// A count for the texts that have one (what lupdate reads as the count).
inline int Count(size_t n) { return n > 2147483647u ? 2147483647 : static_cast<int>(n); }

// `text` with its lowest-numbered place holder (%1 ... %9) replaced by
// `value`, as QString::arg does.
std::string Arg(std::string text, std::string_view value);
std::string Arg(std::string text, long long value);

}  // namespace quirandelle

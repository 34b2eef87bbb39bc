// The program in the user's language: the language of messages that the
// locale names (LC_ALL, then LC_MESSAGES, then LANG), our own translation
// and Qt's for its dialogs, and the help file in that language.
#pragma once

#include <string>

#include "outline/translation.h"

namespace quirandelle {

// Installs the translators for MessagesLanguage() into the running
// application, for Qt's texts and for those built without Qt. Under any
// language without a translation every text stays English.
void InstallTranslations();

// The help file for the language, `english_path` with "_LANG" before its
// ending when that file exists, else `english_path` itself.
std::string HelpFileForLanguage(const std::string& english_path);

}  // namespace quirandelle

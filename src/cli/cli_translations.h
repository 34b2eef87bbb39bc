// The command-line tool's texts in the user's language. The translation is
// read with Qt, which costs the tool several milliseconds at start-up; so it
// lives in a module of its own that the tool loads only when the locale's
// language of messages is not English.
#pragma once

#include "outline/translation.h"

// Exported by the module: the translator for `language` ("ru"), or none
// when the module has no translation for it.
extern "C" quirandelle::Translator quirandelle_tool_translator(const char* language);

namespace quirandelle {

// Loads the module from beside the tool or from ../lib/quirandelle and
// installs its translator, when the language needs one; otherwise, or when
// the module is missing, every text stays English.
void InstallToolTranslations();

}  // namespace quirandelle

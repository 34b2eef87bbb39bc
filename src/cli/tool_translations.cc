/*
 * Loads a translation module found relative to the running executable and installs the translator
 * it gives for the messages' language; when a step fails, it returns silently with no translator
 * installed.
 */
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <string>

#include "cli/cli_translations.h"

namespace quirandelle {

void InstallToolTranslations() {
  const std::string language = MessagesLanguage();
  if (language == "en") return;
  char buffer[PATH_MAX];
  // readlink adds no terminating zero, so the path is built from the returned length.
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return;
  std::string directory(buffer, static_cast<size_t>(n));
  // An absolute target such as /usr/bin/tool leaves /usr/bin.
  directory.erase(directory.rfind('/'));
  // Beside the tool in the build tree; under lib when installed.
  for (const std::string& path : {directory + "/quirandelle-outline-l10n.so",
                                  directory + "/../lib/quirandelle/quirandelle-outline-l10n.so"}) {
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) continue;
    using Lookup = Translator (*)(const char*);
    const auto lookup = reinterpret_cast<Lookup>(dlsym(module, "quirandelle_tool_translator"));
    // Unlike a failed load, this ends the search.
    if (lookup == nullptr) return;
    if (const Translator translator = lookup(language.c_str())) InstallTranslator(translator);
    return;  // the module stays loaded for the run
  }
}

}  // namespace quirandelle

// Running DjVuLibre's djvused on a document, with outlines passed through an
// exchange file: print-outline writes the outline into it, set-outline takes
// the outline from it (an empty file removes the outline).
#pragma once

#include <string>

namespace quirandelle {

struct DjvusedOutcome {
  enum class Kind {
    kDone,
    kNotFound,           // no djvused on the search path
    kFailed,             // djvused ran and reported an error
    kExchangeFileError,  // the exchange file could not be created, written or read
  };
  Kind kind = Kind::kDone;
  std::string detail;  // djvused's own error text, or what went wrong with the file
  bool ok() const { return kind == Kind::kDone; }
};

// `exchange_directory` holds the exchange file "content"; djvused runs there.
// A relative `document` is taken from the current directory.
//
// Print: `djvused DOCUMENT -e print-outline`, its output into the exchange
// file, which is created or emptied first.
DjvusedOutcome PrintOutline(const std::string& document, const std::string& exchange_directory);
// Set: `djvused DOCUMENT -e "set-outline content" -s`.
DjvusedOutcome SetOutline(const std::string& document, const std::string& exchange_directory);

inline constexpr const char* kExchangeFileName = "content";
std::string ExchangeFilePath(const std::string& exchange_directory);

// The whole exchange file, or an outcome that says why it cannot be read.
DjvusedOutcome ReadExchangeFile(const std::string& exchange_directory, std::string& bytes);
DjvusedOutcome WriteExchangeFile(const std::string& exchange_directory, const std::string& bytes);

// djvused's error output without its source locations, for people.
std::string DjvusedErrorText(const std::string& error_output);

}  // namespace quirandelle

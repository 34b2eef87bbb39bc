// Any bytes as the exchange file's path, the name Save As writes, and the
// page titles: the scripts given to djvused hold exactly the commands
// intended, each with exactly its argument (NULs aside, which djvused
// cannot hold), as djvused's parser reads them. The parser is modelled
// here on DjVuLibre's: a byte-order mark skipped wherever it stands; blanks,
// '#' comments, ';' and line breaks between tokens; a quoted token with
// C's escapes and octal up to three digits.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bridge/djvused.h"
#include "bridge/djvused_script.h"
#include "bridge/store_files.h"

using namespace quirandelle;

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

class ScriptParser {
 public:
  explicit ScriptParser(const std::string& script) : in_(script) {}

  using Command = std::pair<std::string, std::vector<std::string>>;
  // The commands as djvused runs them; none past one it would refuse.
  std::vector<Command> Commands() {
    static const std::map<std::string, int> kArguments = {
        {"n", 0}, {"ls", 0}, {"dump", 0}, {"size", 0}, {"print-txt", 0}, {"print-outline", 0},
        {"select", 1}, {"set-page-title", 1}, {"set-outline", 1}, {"save-bundled", 1}};
    std::vector<Command> commands;
    for (std::string name = Token(true); !name.empty(); name = Token(true)) {
      const auto known = kArguments.find(name);
      Check(known != kArguments.end());
      Command command{name, {}};
      for (int i = 0; i < known->second; ++i) command.second.push_back(Token(false));
      const int c = Spaces(false);
      Check(c == ';' || c == '\n' || c == '\r' || c == kEnd);  // else "too many arguments"
      Unget(c);
      commands.push_back(std::move(command));
    }
    return commands;
  }

 private:
  static constexpr int kEnd = -1;
  int Byte() { return pos_ < in_.size() ? static_cast<unsigned char>(in_[pos_++]) : kEnd; }
  int Get() {
    while (in_.compare(pos_, 3, "\xEF\xBB\xBF") == 0) pos_ += 3;
    return Byte();
  }
  void Unget(int c) {
    if (c != kEnd) --pos_;
  }
  int Spaces(bool skip_separators) {
    int c = Get();
    while (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '#' || c == ';') {
      if (c == '#') {
        do c = Get();
        while (c != kEnd && c != '\n' && c != '\r');
      }
      if (!skip_separators && (c == '\n' || c == '\r' || c == ';')) break;
      c = Get();
    }
    return c;
  }
  std::string Token(bool skip_separators) {
    std::string token;
    int c = Spaces(skip_separators);
    if (c == kEnd) return token;
    if (!skip_separators && (c == '\n' || c == '\r' || c == ';')) {
      Unget(c);
      return token;
    }
    if (c != '"' && c != '\'') {
      while (c != ' ' && c != '\t' && c != '\r' && c != ';' && c != '\n' && c != '#' && c != kEnd) {
        token += static_cast<char>(c);
        c = Get();
      }
      Unget(c);
      return token;
    }
    const int quote = c;
    for (c = Get(); c != quote && c != kEnd; c = Get()) {
      if (c == '\\') {
        c = Get();
        if (c >= '0' && c <= '7') {
          int value = 0;
          for (int i = 0; i < 3 && c >= '0' && c <= '7'; ++i, c = Get()) value = value * 8 + c - '0';
          Unget(c);
          c = value & 0xFF;
        } else {
          static const char kLetters[] = "tnrbfva", kControls[] = "\t\n\r\b\f\v\a";
          for (int i = 0; kLetters[i] != 0; ++i) {
            if (c == kLetters[i]) c = kControls[i];
          }
        }
      }
      if (c != kEnd && c != 0) token += static_cast<char>(c);
    }
    return token;
  }

  const std::string& in_;
  size_t pos_ = 0;
};

std::string WithoutNuls(const std::string& bytes) {
  std::string out;
  for (const char c : bytes) {
    if (c != 0) out.push_back(c);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string path = in.ConsumeRandomLengthString(256);
  const std::string name = in.ConsumeRandomLengthString(256);
  PageTitles titles;
  while (in.remaining_bytes() > 0 && titles.size() < 64) {
    const size_t page = in.ConsumeIntegralInRange<size_t>(1, 100000);
    titles.emplace_back(page, in.ConsumeRandomLengthString(256));
  }

  using Command = ScriptParser::Command;
  std::vector<Command> intended = {{"n", {}}};
  for (const auto& [page, title] : titles) {
    intended.push_back({"select", {std::to_string(page)}});
    intended.push_back({"set-page-title", {WithoutNuls(title)}});
  }
  if (!titles.empty()) intended.push_back({"select", {""}});
  intended.push_back({"set-outline", {WithoutNuls(path)}});
  const std::string store = StoreCommands(path, titles);
  Check(ScriptParser(store).Commands() == intended);

  const std::string save_as = SaveCopyCommands(path, name);
  Check(ScriptParser(save_as).Commands() ==
        std::vector<Command>{{"n", {}}, {"set-outline", {WithoutNuls(path)}}, {"save-bundled", {WithoutNuls(name)}}});
  return 0;
}

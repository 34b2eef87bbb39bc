/*
 * Gives a command its input as one view of bytes, and turns failures into messages and exit
 * statuses. ReadInput tries a mapping first, falls back to ReadAll, and decodes the result unless
 * the caller wants it raw. The view it leaves points into the Input's own mapping or string, so it
 * holds only while that Input lives and its string is unchanged. Both report functions look at the
 * document's path before the failure itself and otherwise take their status from ExitStatus.
 */
#include "cli/tool_input.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>

#include "contents/page_range.h"
#include "outline/outline_text_file.h"
#include "outline/translation.h"

namespace quirandelle {
namespace {

// All of a stream, read straight into the string: in one piece when the
// stream can tell its size, else in growing pieces (a pipe).
bool ReadAll(std::istream& in, std::string& bytes) {
  std::streambuf* source = in.rdbuf();
  size_t size = 0;
  const std::streamoff at = source->pubseekoff(0, std::ios::cur, std::ios::in);
  const std::streamoff end =
      at < 0 ? std::streamoff(-1) : std::streamoff(source->pubseekoff(0, std::ios::end, std::ios::in));
  // Finding the end moved the position, so it is put back before the first read; a stream that
  // refuses any of the three seeks is read as a pipe.
  if (end >= at && at >= 0 && source->pubseekoff(at, std::ios::beg, std::ios::in) == at) {
    bytes.resize(static_cast<size_t>(end - at) + 1);  // one more: the end is seen in the same read
  } else {
    bytes.resize(1 << 16);
  }
  for (;;) {
    // A pipe of 100000 bytes fills 65536, grows the string to 131072, takes the other 34464, and
    // is cut to 100000 once a read gives nothing.
    if (size == bytes.size()) bytes.resize(bytes.size() * 2);
    const std::streamsize got =
        source->sgetn(bytes.data() + size, static_cast<std::streamsize>(bytes.size() - size));
    if (got <= 0) break;
    size += static_cast<size_t>(got);
  }
  bytes.resize(size);
  return !in.bad();
}

}  // namespace

// Reads FILE, or standard input when there is none or it is "-". An
// outline text may come as UTF-16 too; bytes that are no text are refused.
// A regular file is mapped, whether named or on standard input.
bool ReadInput(const std::vector<std::string>& args, size_t index, const StandardInput& in,
               std::ostream& err, Input& input, bool outline_text) {
  if (args.size() <= index || args[index] == "-") {
    input.name.assign(1, '-');  // a literal here trips a false -Wrestrict in GCC 12
    // Mapping starts at the descriptor's current offset, so nothing may have been read through the
    // stream before this.
    if (in.fd >= 0 && input.mapped.Map(in.fd)) {
      input.bytes = input.mapped.bytes();
    } else if (ReadAll(in.stream, input.owned)) {
      input.bytes = input.owned;
    } else {
      err << "quirandelle-outline: " << translate("quirandelle", "cannot read standard input") << "\n";
      return false;
    }
  } else {
    input.name = args[index];
    std::ifstream file(input.name, std::ios::binary);
    if (!file) {
      err << "quirandelle-outline: "
          << Arg(Arg(translate("quirandelle", "cannot open '%1': %2"), input.name), std::strerror(errno)) << "\n";
      return false;
    }
    // A second handle, for mapping alone: if it cannot be opened or mapped, the stream above still
    // reads the file.
    const int fd = open(input.name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0 && input.mapped.Map(fd)) {
      input.bytes = input.mapped.bytes();
    } else if (ReadAll(file, input.owned)) {
      input.bytes = input.owned;
    } else {
      if (fd >= 0) close(fd);
      err << "quirandelle-outline: " << Arg(translate("quirandelle", "cannot read '%1'"), input.name) << "\n";
      return false;
    }
    // The mapping outlives its descriptor, so the view stays good after the close.
    if (fd >= 0) close(fd);
  }
  // Text stops here with raw bytes, as it decides for itself when to decode.
  if (!outline_text) return true;
  DecodedTextFile decoded = DecodeTextFile(input.bytes);
  if (!decoded.error.empty()) {
    err << "quirandelle-outline: " << input.name << ": " << decoded.error << "\n";
    return false;
  }
  if (decoded.converted) {
    // The view may point into the string replaced here, so it is set anew right after. Input that
    // needed no conversion stays where it is, uncopied.
    input.owned = std::move(decoded.utf8);
    input.bytes = input.owned;
  }
  if (!decoded.cp1251_lines.empty()) {
    // Said, not hidden: the titles of these lines are a guess.
    err << NonUnicodeNotice() << input.name << ":" << decoded.cp1251_lines.front() << ": "
        << translate("quirandelle", "not UTF-8: read as code page 1251");
    if (const size_t more = decoded.cp1251_lines.size() - 1; more > 0) {
      err << translate("quirandelle", " (and %n more lines)", nullptr, Count(more));
    }
    err << "\n";
  }
  return true;
}

int ExitStatus(const Failure& failure) {
  switch (failure.kind) {
    case Failure::Kind::kMalformed:
      return 1;
    case Failure::Kind::kDjvusedMissing:
    case Failure::Kind::kDjvusedFailed:
    case Failure::Kind::kExchangeFile:
    case Failure::Kind::kDocumentFile:
      return 3;
    // A kind added to Failure gives 2 until it has a case above.
    default:
      return 2;
  }
}

int ReportFailure(const std::string& document, const Failure& failure, std::ostream& err) {
  // A path that is no readable document gives 2 even where the failure alone would give 1 or 3.
  if (const std::string why = WhyNoDocumentFile(document); !why.empty()) {
    err << "quirandelle-outline: " << why << "\n";
    return 2;
  }
  err << "quirandelle-outline: " << document << ": ";
  if (failure.kind == Failure::Kind::kDjvusedMissing) {
    err << translate("quirandelle", "djvused was not found; DjVuLibre's djvused (package djvulibre-bin) is needed")
        << "\n";
  } else {
    err << failure.message << "\n";
  }
  return ExitStatus(failure);
}

int ReportUnlistedPages(const std::string& document, const ListedPages& listed, std::ostream& err) {
  if (const std::string why = WhyNoDocumentFile(document); !why.empty()) {
    err << "quirandelle-outline: " << why << "\n";
    return 2;
  }
  err << "quirandelle-outline: " << document << ": " << translate("quirandelle", "cannot list the pages: ")
      << listed.failure().message << "\n";
  return ExitStatus(listed.failure());
}

bool ReadPagesArgument(const std::string& text, const std::string& document, size_t page_count,
                       std::vector<size_t>& pages, std::ostream& err) {
  const PageRange range = ParsePageRange(text, page_count);
  if (!range.ok()) {
    err << "quirandelle-outline: " << document << ": " << range.failure().message << "\n";
    return false;
  }
  // Replaced only on success; after a failure the caller's pages are as they were.
  pages = *range;
  return true;
}

// The newline belongs to the notice: ReadInput writes the input's name straight behind it.
std::string NonUnicodeNotice() { return translate("quirandelle", "Non-Unicode text") + "\n"; }

}  // namespace quirandelle

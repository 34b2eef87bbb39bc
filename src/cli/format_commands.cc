// The tool's conversions between other tools' outline formats and outline
// text.
#include <algorithm>
#include <iostream>

#include "cli/tool_commands.h"
#include "destinations/printed_pages.h"
#include "document/format_pages.h"
#include "document/outline_document.h"
#include "formats/outline_formats.h"
#include "outline/outline_text_file.h"
#include "outline/translation.h"

namespace quirandelle {
namespace {

// Gives the run's exit status as well as the messages. From and To call it after their output is
// written, so 1 here means the outline was printed but some line was not carried over cleanly.
// Problems are printed in the order they come.
int ReportProblems(const std::string& name, const std::vector<FormatProblem>& problems, std::ostream& err) {
  for (const FormatProblem& problem : problems) err << name << ":" << problem.line << ": " << problem.what << "\n";
  return problems.empty() ? 0 : 1;
}

// The message for an unknown name is written here, so a caller that gets nothing back only has to
// return 2.
std::optional<OutlineFormat> FormatArgument(const std::string& name, std::ostream& err) {
  const std::optional<OutlineFormat> format = OutlineFormatNamed(name);
  if (!format) {
    err << "quirandelle-outline: " << Arg(translate("quirandelle", "unknown format '%1'; one of:"), name);
    for (const OutlineFormatInfo& info : OutlineFormats()) err << " " << info.name;
    err << "\n";
  }
  return format;
}

}  // namespace

int From(const std::vector<std::string>& args, const std::optional<std::string>& document, const StandardInput& in,
         std::ostream& out, std::ostream& err) {
  const std::optional<OutlineFormat> format = FormatArgument(args[1], err);
  // The format is settled before the input is read, so a mistyped name ends the run without
  // consuming standard input.
  if (!format) return 2;
  Input input;
  if (!ReadInput(args, 2, in, err, input)) return 2;
  bool cp1251 = false;
  const std::string text = FormatInputAsUtf8(input.bytes, cp1251);
  if (cp1251) err << NonUnicodeNotice();
  ReadEntries read = ReadOutlineFormat(*format, text);
  // A refused input ends the run before anything reaches out, unlike the problems reported at the
  // end, which accompany a finished outline.
  if (read.refused) {
    err << input.name << ":" << read.refused->line << ": " << read.refused->message << "\n";
    return 1;
  }
  // Each number, as the format means it, becomes the destination that opens
  // that page of the document in every viewer.
  ListedPages listed;
  if (document) {
    listed = ListDocumentPages(*document);
    if (!listed.ok()) return ReportUnlistedPages(*document, listed, err);
  }
  PlacePagesFromFormat(*format, read.entries, listed.ok() ? &*listed : nullptr, read.problems);
  // Copied only after the placing step, which is handed read.problems, so that problems added
  // there are reported too.
  std::vector<FormatProblem> problems = read.problems;
  const std::string outline = OutlineTextFromEntries(read.entries);
  out.write(outline.data(), static_cast<std::streamsize>(outline.size()));
  return ReportProblems(input.name, problems, err);
}

int To(const std::vector<std::string>& args, const std::optional<std::string>& document, const StandardInput& in,
       std::ostream& out, std::ostream& err) {
  const std::optional<OutlineFormat> format = FormatArgument(args[1], err);
  if (!format) return 2;
  Input input;
  if (!ReadInput(args, 2, in, err, input)) return 2;
  ListedPages listed;
  if (document) {
    listed = ListDocumentPages(*document);
    if (!listed.ok()) return ReportUnlistedPages(*document, listed, err);
  }
  // Built from a pointer into listed, which must therefore outlive it. Without a document the text
  // reader is given null instead of this object.
  const TitledPages printed(listed.ok() ? &*listed : nullptr);
  EntriesOfText read = EntriesFromOutlineText(input.bytes, document ? &printed : nullptr);
  if (read.fault) {
    err << DescribeFault(input.name, read.fault) << "\n";
    return 1;
  }
  // Each line's page as the document opens it, numbered as the format means
  // its numbers.
  std::vector<FormatProblem> problems;
  if (listed.ok()) NumberPagesForFormat(*format, read.entries, *listed, problems);
  const WrittenFormat written = WriteOutlineFormat(*format, read.entries);
  out.write(written.text.data(), static_cast<std::streamsize>(written.text.size()));
  problems.insert(problems.end(), written.problems.begin(), written.problems.end());
  std::stable_sort(problems.begin(), problems.end(),
                   [](const FormatProblem& a, const FormatProblem& b) { return a.line < b.line; });
  return ReportProblems(input.name, problems, err);
}

}  // namespace quirandelle

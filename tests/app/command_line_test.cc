/*
 * Runs a table of argument lists through ParseCommandLine and checks the program directory, the
 * document path and the window title built from that path.
 */
#include "app/command_line.h"
#include "app/window_title.h"
#include "document/document_controller.h"

#include <gtest/gtest.h>

namespace quirandelle {
namespace {

TEST(CommandLine, ProgramDirectoryDocumentAndTitle) {
  const struct {
    const char* name;
    std::vector<std::string> argv;
    const char* directory;
    const char* document;
    const char* title;
  } cases[] = {
      {"no argument", {"/opt/q/quirandelle"}, "/opt/q", "", "quirandelle"},
      {"paths with blanks", {"/opt/My Tools/quirandelle", "/home/u/My Books/War and Peace.djvu"},
       "/opt/My Tools", "/home/u/My Books/War and Peace.djvu", "War and Peace.djvu - quirandelle"},
      {"relative document is taken from where the program was started", {"/opt/q/quirandelle", "books/a.djvu"},
       "/opt/q", "/home/u/src/books/a.djvu", "a.djvu - quirandelle"},
      {"extra arguments are ignored", {"/opt/q/quirandelle", "a.djvu", "b.djvu", "-x"}, "/opt/q",
       "/home/u/src/a.djvu", "a.djvu - quirandelle"},
      {"relative program path is made absolute", {"build/quirandelle", "x.djvu"}, "/home/u/src/build",
       "/home/u/src/x.djvu", "x.djvu - quirandelle"},
      {"bare program name: the running executable's directory", {"quirandelle"}, "/usr/local/bin",
       "", "quirandelle"},
      {"program in the root directory", {"/quirandelle"}, "/", "", "quirandelle"},
      {"quotes and a tab stay in the document", {"/q/quirandelle", "\tit's \"x\".djvu"}, "/q",
       "/home/u/src/\tit's \"x\".djvu", "\tit's \"x\".djvu - quirandelle"},
  };
  for (const auto& c : cases) {
    // The working directory and the executable's path are fixed, so the results do not depend on
    // where the test runs: books/a.djvu becomes /home/u/src/books/a.djvu, and a bare quirandelle
    // takes its directory from the third argument.
    const StartupArguments a = ParseCommandLine(c.argv, "/home/u/src", "/usr/local/bin/quirandelle");
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the name tells
    // which row failed.
    EXPECT_EQ(a.program_directory, c.directory) << c.name;
    EXPECT_EQ(a.document_path, c.document) << c.name;
    std::string shown = WindowTitle(FileNameOf(a.document_path));
    // Each title must hold the marker, even the one without a document: otherwise find gives npos
    // and erase throws.
    shown.erase(shown.find("[*]"), 3);  // shown only while there are unsaved edits
    EXPECT_EQ(shown, c.title) << c.name;
  }
}

}  // namespace
}  // namespace quirandelle

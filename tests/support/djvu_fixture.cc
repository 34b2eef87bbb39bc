/*
 * Fixtures are made by writing a plain bitmap or s-expression into a scratch TempDir and running a
 * DjVu command line tool on it, so the scratch files disappear when the helper returns. A tool
 * that fails is reported through gtest as a failure of the running test, but the helper itself
 * goes on to its end. The text layer builders only compose strings, which SetPageText can then
 * store in a page. RunWithInput starts a program directly and hands back its exit status and
 * output instead of judging them.
 */
#include "support/djvu_fixture.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "bridge/process.h"

namespace quirandelle::testing {

TempDir::TempDir() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quirandelle-test-XXXXXX";
  // mkdtemp replaces the X's in place, so `pattern` holds the real directory name only after this
  // call.
  if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Tests make directories read-only on purpose; give them back first.
  for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
    // The iterator enters a directory only when it advances, so each one is made accessible before
    // it is opened.
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  // The iteration does not yield the root itself, and deleting its entries needs write permission
  // on it.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

namespace {

void Run(const std::vector<std::string>& argv, const ProcessOptions& options = {}) {
  const ProcessResult r = RunProcess(argv, options);
  // ASSERT_TRUE returns from Run only; the caller carries on after a failed tool.
  ASSERT_TRUE(r.Succeeded()) << argv[0] << ": " << r.start_error << r.error_output;
}

}  // namespace

void MakeDjvuDocument(const std::string& path, int pages) {
  TempDir work;
  // A small checkered bitmap, different on every page.
  std::vector<std::string> djvm = {"djvm", "-c", path};
  for (int page = 1; page <= pages; ++page) {
    std::ostringstream pbm;
    pbm << "P1\n16 16\n";
    for (int y = 0; y < 16; ++y) {
      // Diagonal stripes that shift by one pixel per page and repeat every three pages: the corner
      // pixel is set on pages 3 and 6, and page 4 has the pixels of page 1.
      for (int x = 0; x < 16; ++x) pbm << (((x + y + page) % 3 == 0) ? "1 " : "0 ");
      pbm << "\n";
    }
    const std::string name = "p" + std::to_string(page);
    WriteFileBytes(work / (name + ".pbm"), pbm.str());
    Run({"cjb2", work / (name + ".pbm"), work / (name + ".djvu")});
    djvm.push_back(work / (name + ".djvu"));
  }
  // Arguments were added in page order, which becomes the order in the book. This must run while
  // `work` still exists.
  Run(djvm);
}

void MakeIndirectDjvuDocument(const std::string& index, int pages) {
  TempDir work;
  MakeDjvuDocument(work / "bundled.djvu", pages);
  // `index` must contain a slash: "/t/d/index.djvu" splits into the directory "/t/d" and the name
  // "index.djvu".
  const size_t slash = index.rfind('/');
  Run({"djvmcvt", "-i", work / "bundled.djvu", index.substr(0, slash), index.substr(slash + 1)});
}

void SetPageTitles(const std::string& document, const std::vector<std::string>& titles) {
  std::string script;
  for (size_t i = 0; i < titles.size(); ++i) {
    // Titles count from 0 and pages from 1: {"", "ii"} yields only a command for page 2.
    if (!titles[i].empty()) script += "select " + std::to_string(i + 1) + "; set-page-title \"" + titles[i] + "\"\n";
  }
  Run({"djvused", document, "-e", script, "-s"});
}

void SetPageText(const std::string& document, int page, std::string_view sexp) {
  TempDir work;
  WriteFileBytes(work / "text", sexp);
  // The script names the file relative to the working directory, so a relative `document` would be
  // looked up there too; pass an absolute path.
  Run({"djvused", document, "-e", "select " + std::to_string(page) + "; set-txt text", "-s"},
      {.working_directory = work.path()});
}

void SetOutline(const std::string& document, std::string_view sexp) {
  TempDir work;
  WriteFileBytes(work / "outline", sexp);
  Run({"djvused", document, "-e", sexp.empty() ? "remove-outline" : "set-outline outline", "-s"},
      {.working_directory = work.path()});
}

std::string PrintOutline(const std::string& document) {
  const ProcessResult r = RunProcess({"djvused", document, "-e", "print-outline"});
  EXPECT_TRUE(r.Succeeded()) << r.start_error << r.error_output;
  return r.output;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << "cannot open " << path;
  std::ostringstream s;
  // An empty file sets the fail bit of `s`, yet str() still gives the right empty string.
  s << file.rdbuf();
  return s.str();
}

void WriteFileBytes(const std::string& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  EXPECT_TRUE(file.good()) << "cannot write " << path;
}

ProgramRun RunWithInput(const std::vector<std::string>& argv, std::string_view input) {
  // Files, not pipes: nothing to pump, nothing to block on.
  TempDir work;
  const std::string in = work / "in", out = work / "out", err = work / "err";
  WriteFileBytes(in, input);
  ProgramRun run;
  const pid_t pid = fork();
  if (pid == 0) {
    const int fds[3] = {open(in.c_str(), O_RDONLY), open(out.c_str(), O_WRONLY | O_CREAT, 0600),
                        open(err.c_str(), O_WRONLY | O_CREAT, 0600)};
    for (int i = 0; i < 3; ++i) dup2(fds[i], i);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp fails. _exit skips the exit handlers and stream flushing that the
    // child inherited from the test process.
    _exit(127);
  }
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
  // A failed fork or death by a signal gives -1, while a program that could not be started gives
  // 127.
  run.exit_status = pid > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.output = ReadFileBytes(out);
  run.error_output = ReadFileBytes(err);
  return run;
}

namespace {

// A line of the text layer in type of `em` pixels on the baseline `y`: each
// word's box as its letters' ink makes it.
std::string LineOfType(int y, int em, const std::string& text) {
  std::string words;
  int x = 300, left = 300, bottom = y, top = y;
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    bool up = false, down = false;
    for (char c : word) {
      up = up || std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) ||
           std::string("bdfhklti").find(c) != std::string::npos;
      down = down || std::string("gjpqy").find(c) != std::string::npos;
    }
    // Coordinates grow upwards. With `em` 40 on baseline 3000, "type" spans 2990 to 3030, while
    // "on" spans 3000 to 3020.
    const int b = y - (down ? em / 4 : 0), t = y + (up ? em * 3 / 4 : em / 2);
    const int r = x + static_cast<int>(word.size()) * em / 2;
    words += " (word " + std::to_string(x) + " " + std::to_string(b) + " " + std::to_string(r) + " " +
             std::to_string(t) + " \"" + word + "\")";
    bottom = std::min(bottom, b), top = std::max(top, t);
    x = r + em / 3;
  }
  // The right edge is `x`, which already includes the gap after the last word, 13 pixels for `em`
  // 40.
  return "(line " + std::to_string(left) + " " + std::to_string(bottom) + " " + std::to_string(x) + " " +
         std::to_string(top) + words + ")";
}

// A page: the lines given (type size and text, from the top), then body text.
}  // namespace

std::string PageTextWithLines(const std::vector<std::pair<int, std::string>>& lines) {
  std::string text = "(page 0 0 2550 3300";
  int y = 3000;
  for (const auto& [em, line] : lines) {
    text += " " + LineOfType(y, em, line);
    // Each line moves down by twice its own size: after a single line of 80, body text starts at
    // 2840 and its sixth line sits at 2540.
    y -= em * 2;
  }
  for (int i = 0; i < 6; ++i, y -= 60) {
    text += " " + LineOfType(y, 40, "the words of a line of running text go on and on in the body type of the book");
  }
  return text + ")";
}


}  // namespace quirandelle::testing

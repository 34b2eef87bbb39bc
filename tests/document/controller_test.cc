// The controller alone, without a window: a plain editor, plain answers to
// its questions and a plain work view, on real documents with the real
// djvused.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "document/document_controller.h"
#include "document/outline_document.h"
#include "outline/text_codec.h"
#include "support/djvu_fixture.h"

namespace quirandelle {
namespace {

using testing::MakeDjvuDocument;
using testing::PrintOutline;
using testing::SetOutline;
using testing::TempDir;
using testing::WriteFileBytes;

class PlainEditor : public EditorView {
 public:
  std::unique_ptr<PlainTextLines> lines = std::make_unique<PlainTextLines>(u"");
  bool modified = false;
  std::string title, fault;
  size_t caret_line = 0;
  size_t changes = 0;  // changes applied
  std::string notice;

  void SetText(std::u16string text) {
    lines = std::make_unique<PlainTextLines>(std::move(text));
    modified = true;
  }
  const TextLines& Lines() override { return *lines; }
  void LoadEditorText(std::u16string_view text) override {
    lines = std::make_unique<PlainTextLines>(std::u16string(text));
    modified = false;
  }
  bool IsModified() override { return modified; }
  void SetModified(bool on) override { modified = on; }
  Selection CurrentSelection() override { return {}; }
  void SelectLine(size_t line) override { caret_line = line; }
  void PlaceCaretAt(size_t line, size_t) override { caret_line = line; }
  void ApplyChange(const EditorChange&) override { ++changes; }
  void ShowTitle(const std::string& name, bool) override { title = name; }
  void ShowFault(const std::string& text) override { fault = text; }
  void ShowNotice(const std::string& text) override { notice = text; }
  void ShowPageMarked(size_t, const HeadingPlace&) override {}
  void ShowDestinations() override {}
  void PagesChanged() override {}
};

// Answers given in advance; every question asked is written down.
class PlainQuestions : public Questions {
 public:
  std::vector<std::string> asked;
  std::string open_answer;
  BrokenAnswer broken_answer = BrokenAnswer::kCancel;
  bool put_in_draft_in_doubt = false;
  std::optional<std::string> contents_pages_answer;  // the contents pages named, once
  std::vector<std::string> messages;

  std::string ChooseDocumentToOpen(const std::string& start) override {
    asked.push_back("open from " + start);
    return open_answer;
  }
  std::string ChooseDocumentToSave(const std::string&) override { return Asked("save as"); }
  std::string ChooseCopyToSave(const std::string&) override { return Asked("copy"); }
  std::string ChooseOutlineFileToInsert(const std::string&) override { return Asked("insert"); }
  std::string ChooseExportFile(OutlineFormat&, const std::string&) override { return Asked("export"); }
  std::optional<OutlineFormat> AskOutlineFormat(const std::string&, const std::vector<OutlineFormat>&) override {
    Asked("format");
    return std::nullopt;
  }
  SaveAnswer AskSaveChanges(const std::string&) override {
    Asked("save changes");
    return SaveAnswer::kCancel;
  }
  DiskAnswer AskChangedOnDisk(const std::string&) override {
    Asked("changed on disk");
    return DiskAnswer::kCancel;
  }
  bool AskDiscardEditsToReload(const std::string&) override {
    Asked("discard");
    return false;
  }
  BrokenAnswer AskAboutBrokenDestinations(const std::vector<BrokenDestination>& broken,
                                          const std::vector<ChangedDestination>&) override {
    Asked("broken " + std::to_string(broken.size()));
    return broken_answer;
  }
  PortableAnswer AskMakePortable(size_t) override {
    Asked("portable");
    return PortableAnswer::kCancel;
  }
  FindingAnswer ShowPageFindings(const PageCheck&, const PageMap&, size_t) override {
    Asked("findings");
    return {};
  }
  bool AskContentsPages(const std::string&, const PageMap&, const std::string& problem,
                        ContentsAnswer& answer) override {
    Asked(problem.empty() ? "contents" : "contents: " + problem);
    if (!contents_pages_answer) return false;
    answer.pages = *std::exchange(contents_pages_answer, std::nullopt);  // answered once
    return true;
  }
  bool AskPageNumbers(const std::string&, const PageMap&, const std::string&, const std::string&,
                      std::string&) override {
    Asked("page numbers");
    return false;
  }
  bool AskPutInDraftInDoubt(const std::string& why) override {
    Asked("in doubt: " + why);
    return put_in_draft_in_doubt;
  }
  PagesWithTextAnswer pages_with_text_answer = PagesWithTextAnswer::kCancel;
  PagesWithTextAnswer AskAboutPagesWithText(size_t with_text, size_t pages) override {
    Asked("pages with text: " + std::to_string(with_text) + " of " + std::to_string(pages));
    return pages_with_text_answer;
  }
  size_t AskLineNumber(size_t, size_t) override {
    Asked("line");
    return 0;
  }
  void ShowMessage(const std::string&, const std::string& text, bool) override { messages.push_back(text); }

 private:
  std::string Asked(const std::string& what) {
    asked.push_back(what);
    return {};
  }
};

class PlainWork : public WorkView {
 public:
  void BeginWork(const std::string&) override {}
  bool KeepWorking(const std::string&, double) override { return true; }
  void EndWork() override {}
  void ShowWorkProgress(const std::string&, size_t, size_t) override {}
};

class ControllerTest : public ::testing::Test {
 protected:
  TempDir dir_;
  PlainEditor editor_;
  PlainQuestions questions_;
  PlainWork work_;
  DocumentController controller_{editor_, questions_, work_};
  std::string book_ = dir_ / "book.djvu";

  void SetUp() override {
    MakeDjvuDocument(book_, 3);
    SetOutline(book_, "(bookmarks (\"One\" \"#1\") (\"Two\" \"#2\"))");
  }
};

// Make Searchable asks before it reads the pages that have text: Cancel
// stores nothing; Leave reads the others, and their text stays. Pages that
// OCR finds nothing on (these are a small pattern) are said, not stored.
TEST_F(ControllerTest, MakeSearchableAsksAboutPagesWithTextFirst) {
  testing::SetPageText(book_, 2, testing::PageTextWithLines({{40, "Written on page two"}}));
  const struct {
    const char* name;
    Questions::PagesWithTextAnswer answer;
    const char* notice;
  } cases[] = {
      {"cancelled", Questions::PagesWithTextAnswer::kCancel, ""},
      {"left", Questions::PagesWithTextAnswer::kLeave,
       "No text layer was stored; 2 pages without print; 1 pages that have text left as they were"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    questions_.open_answer = book_;
    controller_.OpenCommand();
    questions_.asked.clear();
    editor_.notice.clear();
    const std::string before = testing::ReadFileBytes(book_);
    questions_.pages_with_text_answer = c.answer;
    controller_.searchable().MakeSearchable();
    EXPECT_EQ(questions_.asked, std::vector<std::string>{"pages with text: 1 of 3"});
    EXPECT_EQ(editor_.notice, c.notice);
    EXPECT_TRUE(questions_.messages.empty());
    EXPECT_EQ(testing::ReadFileBytes(book_), before);
  }
}

// Open asks where, starting where the user is, and shows the outline.
TEST_F(ControllerTest, OpenAsksWhereAndShowsTheOutline) {
  controller_.places().start_folder = dir_ / "";
  questions_.open_answer = book_;
  controller_.OpenCommand();
  EXPECT_EQ(questions_.asked, (std::vector<std::string>{"open from " + (dir_ / "")}));
  EXPECT_EQ(Utf16ToUtf8(editor_.lines->Text()), "One\xE2\x96\xA0" "1\r\nTwo\xE2\x96\xA0" "2");
  EXPECT_EQ(editor_.title, "book.djvu");
  EXPECT_TRUE(questions_.messages.empty());
}

// A malformed line is shown, not stored, and nothing is asked; a line that
// leads to no page is asked about, and Cancel stores nothing either.
TEST_F(ControllerTest, SaveShowsAMalformedLineAndAsksAboutABrokenOne) {
  controller_.Open(book_);
  const std::string before = PrintOutline(book_);
  editor_.SetText(u"One\u25A0" u"1\r\nTwo\u25A0" u"2\u25A0x\u25A0y");
  controller_.TextChanged();
  EXPECT_FALSE(controller_.Save());
  EXPECT_EQ(editor_.caret_line, 2u);
  EXPECT_FALSE(editor_.fault.empty());
  EXPECT_TRUE(questions_.asked.empty());
  EXPECT_EQ(PrintOutline(book_), before);

  editor_.SetText(u"One\u25A0" u"1\r\nTwo\u25A0" u"9");
  controller_.TextChanged();
  EXPECT_FALSE(controller_.Save());
  EXPECT_EQ(questions_.asked, (std::vector<std::string>{"broken 1"}));
  EXPECT_EQ(PrintOutline(book_), before);
  questions_.broken_answer = Questions::BrokenAnswer::kSaveAnyway;
  EXPECT_TRUE(controller_.Save());
  EXPECT_NE(PrintOutline(book_).find("#9"), std::string::npos);
}

// What Save said of a malformed line stays said while the caret stays on
// that line: moving off the line, or editing, lets it go for good.
TEST_F(ControllerTest, SavesFaultHoldsWhileTheCaretStaysOnItsLine) {
  // An editor whose caret is where the controller last placed it.
  class CaretEditor : public PlainEditor {
   public:
    Selection CurrentSelection() override {
      const Selection line = lines->LineSpan(caret_line - 1);
      return {line.start, line.start};
    }
  };
  CaretEditor editor;
  DocumentController controller{editor, questions_, work_};
  controller.Open(book_);
  const std::u16string malformed = u"One\u25A0" u"1\r\nTwo\u25A0" u"2\u25A0x\u25A0y\r\nThree\u25A0" u"3";
  for (const bool edit : {false, true}) {
    SCOPED_TRACE(edit ? "edited" : "caret moved");
    editor.SetText(malformed);
    controller.TextChanged();
    EXPECT_FALSE(controller.Save());
    ASSERT_EQ(editor.caret_line, 2u);
    ASSERT_FALSE(editor.fault.empty());
    EXPECT_EQ(controller.FaultShownAt(1), editor.fault);
    EXPECT_EQ(controller.FaultShownAt(1), editor.fault);  // asking again does not let it go
    if (edit) {
      controller.TextEdited(2, 1, 1);
    } else {
      EXPECT_EQ(controller.FaultShownAt(2), "");
    }
    EXPECT_EQ(controller.FaultShownAt(1), "");
  }
}

// A line that names its page by the number the page prints is read with the
// document's titles: the status line names the page, and Save stores the
// destination that opens it in every viewer.
TEST_F(ControllerTest, APrintedPageNumberInAFieldIsThePageThatPrintsIt) {
  testing::SetPageTitles(book_, {"", "ii", "1"});
  controller_.Open(book_);
  editor_.SetText(u"Preface\u25A0pii\r\nOne\u25A0p1");
  controller_.TextChanged();
  const std::string status = controller_.outline().DescribeLine(0, editor_.Lines(), controller_.pages()).status;
  EXPECT_NE(status.find("page ii (2 of 3)"), std::string::npos) << status;
  EXPECT_TRUE(controller_.Save()) << editor_.fault;
  EXPECT_TRUE(questions_.asked.empty());
  std::string stored = PrintOutline(book_);
  std::erase_if(stored, [](char c) { return c == ' ' || c == '\n'; });
  EXPECT_EQ(stored, "(bookmarks(\"Preface\"\"#2\")(\"One\"\"#3\"))");
}

// A contents whose entries are headings of the pages they lead to goes in
// with their share said; one whose entries stand on none of them is put to
// the user first, and goes in only on Put In: Cancel asks for the pages
// again, saying why.
TEST_F(ControllerTest, AContentsDraftProbablyWrongIsPutInOnlyOnceTheUserAgrees) {
  testing::SetPageTitles(book_, {"iv", "1", "2"});
  testing::SetPageText(book_, 1,
                       "(page 0 0 2550 3300\n"
                       " (line 300 2900 2100 2940 (word 300 2900 500 2940 \"Lines\")"
                       " (word 520 2900 1900 2906 \"..........\") (word 2080 2900 2100 2940 \"1\"))\n"
                       " (line 300 2800 2100 2840 (word 300 2800 500 2840 \"Curves\")"
                       " (word 520 2800 1900 2806 \"..........\") (word 2080 2800 2100 2840 \"2\")))\n");
  const struct {
    const char* name;
    const char* page2;
    const char* page3;
    bool put_in;
    size_t changes;
    std::vector<std::string> asked;
    std::string notice;
  } cases[] = {
      {"on their pages", "Lines", "Curves", false, 1, {"contents"},
       "2 of 2 entries from the contents confirmed on their pages"},
      {"on none, cancelled", "Squares", "Circles", false, 0,
       {"contents",
        "in doubt: only 0 of 2 entries were found on their pages: this draft is probably wrong \u2014 check the "
        "contents pages or the offset",
        "contents: only 0 of 2 entries were found on their pages: this draft is probably wrong \u2014 check the "
        "contents pages or the offset"},
       ""},
      {"on none, put in", "Squares", "Circles", true, 1,
       {"contents",
        "in doubt: only 0 of 2 entries were found on their pages: this draft is probably wrong \u2014 check the "
        "contents pages or the offset"},
       "0 of 2 entries from the contents confirmed on their pages"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::SetPageText(book_, 2, testing::PageTextWithLines({{70, c.page2}}));
    testing::SetPageText(book_, 3, testing::PageTextWithLines({{70, c.page3}}));
    PlainEditor editor;
    PlainQuestions questions;
    questions.contents_pages_answer = "1";
    questions.put_in_draft_in_doubt = c.put_in;
    DocumentController controller{editor, questions, work_};
    controller.Open(book_);
    editor.notice.clear();  // what opening said is not the draft's
    controller.drafting().ContentsFromPages();
    EXPECT_EQ(questions.asked, c.asked);
    EXPECT_EQ(editor.changes, c.changes);
    if (c.notice.empty()) {
      EXPECT_EQ(editor.notice, "");
    } else {
      EXPECT_NE(editor.notice.find(c.notice), std::string::npos) << editor.notice;
    }
  }
}

// Headings from Pages: a draft whose numbers follow goes in; one whose
// headings stand unlike a book's (the same title and number on every page)
// is put to the user first, goes in only on Put In, and its headings not
// confirmed are marked, as a contents draft's entries are.
TEST_F(ControllerTest, AHeadingsDraftProbablyWrongIsPutInOnlyOnceTheUserAgrees) {
  const std::string doubt =
      "in doubt: only 0 of 3 headings stand as the book's headings do: this draft is probably wrong \u2014 check "
      "the pages it was drafted from";
  const struct {
    const char* name;
    std::vector<std::string> headings;
    bool put_in;
    size_t changes;
    std::vector<std::string> asked;
    size_t marked;
  } cases[] = {
      {"numbers in sequence", {"1 Lines", "2 Shapes", "3 Colours"}, false, 1, {}, 0},
      {"the same on every page, cancelled", {"1 Lines", "1 Lines", "1 Lines"}, false, 0, {doubt}, 0},
      {"the same on every page, put in", {"1 Lines", "1 Lines", "1 Lines"}, true, 1, {doubt}, 3},
  };
  // Into an empty text, the one splice inserted is the whole text.
  struct EmptyEditor : PlainEditor {
    void ApplyChange(const EditorChange& change) override {
      ++changes;
      if (!change.splices.empty()) SetText(change.splices.front().inserted);
    }
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int page = 1; page <= 3; ++page) {
      testing::SetPageText(book_, page, testing::PageTextWithLines({{70, c.headings[static_cast<size_t>(page - 1)]}}));
    }
    EmptyEditor editor;
    PlainQuestions questions;
    questions.put_in_draft_in_doubt = c.put_in;
    DocumentController controller{editor, questions, work_};
    controller.Open(book_);
    editor.SetText(u"");
    controller.TextChanged();
    controller.drafting().HeadingsFromPages();
    EXPECT_EQ(questions.asked, c.asked);
    EXPECT_EQ(editor.changes, c.changes);
    controller.TextEdited(0, 1, editor.lines->LineCount());  // as the editor reports its change
    const auto& problems = controller.outline().Problems();
    EXPECT_EQ(static_cast<size_t>(std::count_if(problems.begin(), problems.end(), [](const LineProblem& p) {
                return p.kind == LineProblem::Kind::kUnconfirmed;
              })),
              c.marked);
  }
}

// Another process stores into the document while Save is about to check
// it: Save waits for that store to end, finds the document changed and asks,
// so that neither the other store nor the edits are lost without a word.
TEST_F(ControllerTest, ASaveWaitsForAnotherProcessStoringAndAsksAboutItsChange) {
  namespace fs = std::filesystem;
  controller_.Open(book_);
  editor_.SetText(u"Mine\u25A0" u"1");
  controller_.TextChanged();
  // djvused stores slowly, and says when it has begun to.
  const std::string bin = dir_ / "bin", storing = dir_ / "storing";
  fs::create_directory(bin);
  WriteFileBytes(bin + "/djvused", "#!/bin/sh\ncase \"$*\" in *-s) touch '" + storing +
                                       "'; sleep 2;; esac\nexec /usr/bin/djvused \"$@\"\n");
  fs::permissions(bin + "/djvused", fs::perms::owner_all);
  const std::string path = std::getenv("PATH");
  setenv("PATH", (bin + ":" + path).c_str(), 1);
  const pid_t other = fork();
  if (other == 0) {
    bool stored = false;
    {
      PrivateDirectory exchange;
      stored = StoreOutlineExpression(book_, "(bookmarks (\"Theirs\" \"#3\"))", exchange.path()).ok();
    }
    _exit(stored ? 0 : 1);
  }
  for (int i = 0; i < 200 && !fs::exists(storing); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const bool began = fs::exists(storing);
  const bool saved = began && controller_.Save();
  int status = 0;
  waitpid(other, &status, 0);
  setenv("PATH", path.c_str(), 1);
  ASSERT_TRUE(began);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(saved);
  EXPECT_EQ(questions_.asked, std::vector<std::string>{"changed on disk"});
  EXPECT_NE(PrintOutline(book_).find("\"Theirs\""), std::string::npos) << PrintOutline(book_);
  EXPECT_TRUE(editor_.modified);
}

}  // namespace
}  // namespace quirandelle

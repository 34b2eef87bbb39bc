// Lines that an edit elsewhere sends elsewhere, in the real window
// (offscreen) on documents the test makes and stores with DjVuLibre's tools:
// the marks, the status bar, the question at Save and what Keep Their Pages
// stores. Only the dialog's answers are stand-ins.
#include <QtTest>
#include <random>

#include "app/commands.h"
#include "app/main_window.h"
#include "outline/text_codec.h"
#include "platform/editor.h"
#include "support/fake_questions.h"
#include "support/djvu_fixture.h"
#include "support/notation.h"

using namespace quirandelle;
using quirandelle::testing::Marked;
using quirandelle::testing::PrintOutline;
using quirandelle::testing::TempDir;

namespace {

const char* kStyles =
    R"((bookmarks ("I Intro" "#1") ("II Styles" "#p4.djvu" ("A" "#p4.djvu") ("B" "#p4.djvu") ("C" "#p4.djvu")) ("III End" "#6")))";

std::vector<std::string> Lines(const std::u16string& text) {
  std::string utf8;
  AppendUtf16AsUtf8(text, utf8);
  std::vector<std::string> lines;
  size_t p = 0;
  for (;;) {
    const size_t cr = utf8.find("\r\n", p);
    lines.push_back(utf8.substr(p, cr == std::string::npos ? std::string::npos : cr - p));
    if (cr == std::string::npos) return lines;
    p = cr + 2;
  }
}

std::vector<std::string> FreshDestinations(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  DestinationCarry carry;
  for (const std::string& line : lines) {
    const LineDestination d = ReadLineDestination(line, carry);
    out.push_back(d.malformed() ? std::string("\1") + d.fault.what : d.destination);
  }
  return out;
}

size_t LongestCommonLines(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<size_t> row(b.size() + 1, 0), next(b.size() + 1, 0);
  for (size_t i = a.size(); i-- > 0;) {
    for (size_t j = b.size(); j-- > 0;) {
      next[j] = a[i] == b[j] ? row[j + 1] + 1 : std::max(row[j], next[j + 1]);
    }
    std::swap(row, next);
  }
  return row[0];
}

}  // namespace

class ChangedDestinationsWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir_;
  std::string book_;
  AppState state_;
  FakeQuestions questions_;  // before the window, which asks it
  std::unique_ptr<MainWindow> window_;
  std::vector<size_t> portable_asked_;
  Questions::PortableAnswer portable_answer_ = Questions::PortableAnswer::kKeepAsIs;
  std::vector<std::vector<ChangedDestination>> asked_;
  std::vector<MainWindow::BrokenAnswer> answers_;

  Editor* editor() { return window_->editor(); }
  QString StatusAt(int line) {
    const Selection span = editor()->LineSpan(line - 1);
    editor()->SetSelection(span.start, span.start);
    return window_->StatusText();
  }
  void ReplaceLine(int line, std::u16string_view text) {
    const Selection span = editor()->LineSpan(line - 1);
    editor()->SetSelection(span.start, span.end);
    editor()->ReplaceSelection(text);
  }

 private slots:
  void init() {
    dir_ = std::make_unique<TempDir>();
    book_ = *dir_ / "book.djvu";
    testing::MakeDjvuDocument(book_, 6);
    testing::SetOutline(book_, kStyles);
    state_ = AppState{};
    state_.program_directory = dir_->path();
    state_.view_settings_path = *dir_ / "view.ini";
    asked_.clear();
    answers_.clear();
    questions_ = FakeQuestions();
    window_ = std::make_unique<MainWindow>(state_, &questions_);
    questions_.owner = window_.get();
    questions_.show_message = [](QWidget*, const QString&, const QString& text) { qInfo() << text; };
    questions_.ask_about_broken_destinations = [this](QWidget*, const std::vector<BrokenDestination>&,
                                                            const std::vector<ChangedDestination>& c) {
      asked_.push_back(c);
      const auto a = answers_.empty() ? MainWindow::BrokenAnswer::kCancel : answers_.front();
      if (!answers_.empty()) answers_.erase(answers_.begin());
      return a;
    };
    portable_asked_.clear();
    portable_answer_ = Questions::PortableAnswer::kKeepAsIs;
    // Destinations that viewers read differently stay as they are unless a
    // test asks otherwise; the count asked about is kept.
    questions_.ask_make_portable = [this](QWidget*, size_t count) {
      portable_asked_.push_back(count);
      return portable_answer_;
    };
    window_->OpenDocument(book_);
  }
  void cleanup() {
    window_.reset();
    dir_.reset();
  }

  void problemsAreMarkedAsTypedWithTheirReasonsAndF8GoesToThem() {
    using Kind = LineProblem::Kind;
    const auto kind_at = [this](size_t line) -> std::optional<Kind> {
      for (const LineProblem& p : window_->problems()) {
        if (p.line == line) return p.kind;
      }
      return std::nullopt;
    };
    QVERIFY(window_->problems().empty());
    ReplaceLine(4, u"\tB\u25A0x");
    QCOMPARE(kind_at(3), std::optional<Kind>(Kind::kMalformed));
    ReplaceLine(5, u"\t\t\tC");
    QCOMPARE(kind_at(4), std::optional<Kind>(Kind::kTooDeep));
    ReplaceLine(6, u"III End\u25A0-\u25A060");
    QCOMPARE(kind_at(5), std::optional<Kind>(Kind::kNoPage));
    QCOMPARE(editor()->line_marks().size(), window_->problems().size());
    // Each mark says why, as the status bar does on its line.
    QVERIFY(editor()->line_tip(3).startsWith(QString::fromUtf8("⚠ line 4, column 4: ")));
    QVERIFY(editor()->line_tip(4).contains("more than one level deeper"));
    QVERIFY(editor()->line_tip(5).contains("60"));
    QVERIFY(editor()->line_tip(0).isEmpty());
    QCOMPARE(StatusAt(5), editor()->line_tip(4));
    // F8 from the top: each problem in turn, then round again.
    editor()->SetSelection(0, 0);
    std::vector<int> visited;
    for (size_t i = 0; i <= window_->problems().size(); ++i) {
      window_->Dispatch(kNextProblem);
      visited.push_back(editor()->textCursor().blockNumber());
    }
    QCOMPARE(visited.front(), static_cast<int>(window_->problems().front().line));
    QCOMPARE(visited.back(), visited.front());
    QVERIFY(std::is_sorted(visited.begin(), visited.end() - 1));
    // Mended, the marks go.
    ReplaceLine(4, u"\tB");
    ReplaceLine(5, u"\tC");
    ReplaceLine(6, u"III End\u25A0-\u25A06");
    QVERIFY2(window_->problems().empty(), std::to_string(window_->problems().size()).c_str());
    QVERIFY(editor()->line_marks().empty());
  }

  void aFileFieldChangedAboveIsMarkedAskedAboutAndKept() {
    QCOMPARE(Marked(editor()->Text()), std::string("I Intro■1↵II Styles■-#p4.djvu↵→A↵→B↵→C↵III End■-■6"));
    ReplaceLine(2, u"II Styles■-■5");
    QCOMPARE(window_->marked_lines(), (std::vector<size_t>{2, 3, 4}));
    QCOMPARE(StatusAt(4), QString("⚠ was page 4, now no destination (an edit above changed what this line takes over)"));
    QCOMPARE(StatusAt(6), QString("→ page 6 of 6 · p6.djvu"));

    const std::string before = PrintOutline(book_);
    answers_ = {MainWindow::BrokenAnswer::kCancel};
    QVERIFY(!window_->controller().Save());
    QCOMPARE(PrintOutline(book_), before);
    QCOMPARE(asked_.size(), size_t{1});
    QCOMPARE(asked_[0].size(), size_t{3});
    QCOMPARE(asked_[0][0].title, std::string("A"));
    QCOMPARE(asked_[0][0].was, std::string("#p4.djvu"));
    QCOMPARE(asked_[0][0].now, std::string());

    answers_ = {MainWindow::BrokenAnswer::kShow};
    QVERIFY(!window_->controller().Save());
    QVERIFY(editor()->GetSelection() == editor()->LineSpan(2));

    // Kept: the edited line keeps its edit, the others lead where they did.
    answers_ = {MainWindow::BrokenAnswer::kKeepTheirPages};
    QVERIFY(window_->controller().Save());
    const std::string stored = PrintOutline(book_);
    QVERIFY2(stored.find(R"(("II Styles"
  "#5")") != std::string::npos, stored.c_str());
    for (const char* title : {"A", "B", "C"}) {
      QVERIFY2(stored.find("(\"" + std::string(title) + "\"\n   \"#p4.djvu\" )") != std::string::npos, stored.c_str());
    }
    QVERIFY(stored.find("(\"III End\"\n  \"#6\" )") != std::string::npos);
    QVERIFY(window_->marked_lines().empty());
    QVERIFY(!editor()->IsModified());
    // One undo step took them back, the edit stays.
    editor()->undo();
    QCOMPARE(Marked(editor()->Text()), std::string("I Intro■1↵II Styles■-■5↵→A↵→B↵→C↵III End■-■6"));
  }

  void aCutBlockMarksTheLineThatTookOverAndAnEditOfItsOwnNothing() {
    // Written and stored: A, then B and B2 into page 3, C taking that over.
    editor()->SetSelection(editor()->LineSpan(2).start, editor()->LineSpan(4).end);
    editor()->ReplaceSelection(u"\tA■-#p2.djvu\r\n\tB■-#p3.djvu\r\n\tB2\r\n\tCee");
    QVERIFY(window_->marked_lines().empty());
    QVERIFY(window_->controller().Save());
    QVERIFY(asked_.empty());
    // B and B2 cut: C takes A's page over.
    editor()->SetSelection(editor()->LineSpan(3).start, editor()->LineSpan(5).start);
    editor()->cut();
    QCOMPARE(window_->marked_lines(), (std::vector<size_t>{3}));
    QCOMPARE(StatusAt(4), QString("⚠ was page 3, now page 2 (an edit above changed what this line takes over)"));
    editor()->undo();
    QVERIFY(window_->marked_lines().empty());
    QCOMPARE(StatusAt(6), QString("→ page 3 of 6 · p3.djvu · ⚠ viewers differ: djview, GNOME, KOReader: page 3; "
                                  "KDE, SumatraPDF: no page"));
    // An edit of its own: the line is the user's, nothing is marked.
    ReplaceLine(6, u"\tC■-■2");
    QVERIFY(window_->marked_lines().empty());
    ReplaceLine(7, u"III End■-■1");
    QVERIFY(window_->marked_lines().empty());
  }

  // Whatever the edits, no line is left changed and unmarked: every line
  // the window pairs with a line as opened has that line's text, and it is
  // marked exactly when a fresh reading of both texts leads it elsewhere.
  void randomEditsNeverLeaveAChangedLineUnmarked() {
    std::mt19937 random(20261216);
    const char* targets[] = {"#p1.djvu", "#3", "x.djvu#2", "", "#p2.djvu", "#5", "y.djvu"};
    std::string sexp = "(bookmarks";
    for (int i = 0; i < 2000; ++i) {
      const std::string target = i % 3 == 0 ? targets[random() % 7] : targets[0];
      sexp += " (\"T" + std::to_string(i % 40) + "\" \"" + target + "\")";
    }
    testing::SetOutline(book_, sexp + ")");
    window_->OpenDocument(book_);
    const std::vector<std::string> opened = Lines(editor()->Text());
    QCOMPARE(opened.size(), size_t{2000});
    const std::vector<std::string> opened_to = FreshDestinations(opened);
    const std::u16string pieces[] = {u"x", u"■", u"■-", u"7", u"\t", u"\r\n", u"-y.djvu", u"+2"};
    for (int edit = 0; edit < 2000; ++edit) {
      const int lines = editor()->document()->blockCount();
      const int line = static_cast<int>(random() % static_cast<unsigned>(lines));
      const Selection span = editor()->LineSpan(line);
      switch (random() % 6) {
        case 0:
        case 1: {  // typing somewhere in a line
          const int32_t at = span.start + static_cast<int32_t>(random() % static_cast<unsigned>(span.end - span.start + 1));
          editor()->SetSelection(at, at);
          editor()->ReplaceSelection(pieces[random() % 8]);
          break;
        }
        case 2: {  // cut a few whole lines
          const int last = std::min(lines - 1, line + static_cast<int>(random() % 4));
          editor()->SetSelection(span.start, last + 1 < lines ? editor()->LineSpan(last + 1).start : editor()->TextLength());
          editor()->cut();
          break;
        }
        case 3:  // paste at a line's start
          editor()->SetSelection(span.start, span.start);
          editor()->paste();
          break;
        case 4:  // indent or outdent a few lines
          editor()->SetSelection(span.start, editor()->LineSpan(std::min(lines - 1, line + 2)).end);
          window_->Dispatch(random() % 2 ? kStepRightOrIndent : kStepLeftOrOutdent);
          break;
        case 5:
          editor()->undo();
          break;
      }
      const std::vector<std::string> now = Lines(editor()->Text());
      const std::vector<std::string> now_to = FreshDestinations(now);
      const TrackedDestinations& tracked = window_->tracked_destinations();
      QCOMPARE(tracked.line_count(), now.size());
      std::vector<size_t> changed;
      for (size_t n = 0; n < now.size(); ++n) {
        const int64_t origin = tracked.OriginOf(n);
        if (origin < 0) continue;
        QVERIFY2(now[n] == opened[static_cast<size_t>(origin)], ("edit " + std::to_string(edit)).c_str());
        if (now_to[n] != opened_to[static_cast<size_t>(origin)]) changed.push_back(n);
      }
      QVERIFY2(window_->marked_lines() == changed, ("edit " + std::to_string(edit)).c_str());
      if (edit % 100 == 99) {
        // Paired as a diff pairs them: as many lines as the longest common
        // run of lines, wherever the two texts differ in few enough lines
        // for the fewest changes to be looked for.
        const size_t paired = static_cast<size_t>(
            std::count_if(now.begin(), now.end(), [&, n = size_t{0}](const std::string&) mutable {
              return tracked.OriginOf(n++) >= 0;
            }));
        const size_t common = LongestCommonLines(opened, now);
        if (opened.size() + now.size() - 2 * common <= 1000) QCOMPARE(paired, common);
      }
    }
  }
};

QTEST_MAIN(ChangedDestinationsWindowTest)
#include "changed_destinations_window_test.moc"

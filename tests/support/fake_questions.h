// The user's answers as a window test gives them: each question goes to the
// function the test set for it, else is answered as a user who cancels (or
// lets the work go on) would. The functions take the owner a dialog would
// have (the window, or none before it exists) and the texts as Qt shows them.
#pragma once

#include <QDebug>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/questions.h"

// Stands in for the user in tests: code under test asks through the Questions interface, and each
// override hands the question to a std::function that a test may set. An override first looks
// whether its function is set, since calling an empty std::function throws, and otherwise returns
// a fixed answer at once, so no question waits for input. Names and messages are turned from UTF-8
// strings into QString on the way, while paths, page maps and lists pass unchanged. The functions
// share one owner pointer, read at the moment of each question.
class QWidget;

namespace quirandelle {

class FakeQuestions : public Questions {
 public:
  // Not owned and never deleted here. Because it is read at each call, functions can be set before
  // the window exists; those called before this is assigned get null.
  QWidget* owner = nullptr;  // the window, once the test has made it

  std::function<std::string(QWidget*, const std::string& start)> choose_document_to_open;
  std::function<std::string(QWidget*, const std::string& start)> choose_document_to_save;
  std::function<std::string(QWidget*, const std::string& start)> choose_copy_to_save;
  std::function<std::string(QWidget*, const std::string& folder)> choose_outline_file;
  // The format is a reference to the caller's own variable, so the function can change it as well
  // as return a path. With no function set it keeps the value the caller gave it.
  std::function<std::string(QWidget*, OutlineFormat& format, const std::string& folder)> choose_export_file;
  std::function<std::optional<OutlineFormat>(QWidget*, const QString& file, const std::vector<OutlineFormat>& likely)>
      ask_outline_format;
  std::function<SaveAnswer(QWidget*, const QString& name)> ask_save_changes;
  std::function<DiskAnswer(QWidget*, const QString& name)> ask_changed_on_disk;
  std::function<bool(QWidget*, const QString& name)> ask_discard_to_reload;
  std::function<BrokenAnswer(QWidget*, const std::vector<BrokenDestination>& broken,
                             const std::vector<ChangedDestination>& changed)>
      ask_about_broken_destinations;
  std::function<PortableAnswer(QWidget*, size_t count)> ask_make_portable;
  std::function<FindingAnswer(QWidget*, const PageCheck& check, const PageMap& pages, size_t from_line)>
      show_page_findings;
  // The return value says whether the question was answered, and the answer itself goes into the
  // last argument. A function that returns true should have filled it in first.
  std::function<bool(QWidget*, const std::string& document, const PageMap& pages, const QString& problem,
                     ContentsAnswer& answer)>
      ask_contents_pages;
  std::function<bool(QWidget*, const PageMap& pages, const QString& disagreeing, const QString& problem,
                     std::string& ranges)>
      ask_page_numbers;
  std::function<bool(QWidget*, const QString& why)> ask_put_in_draft_in_doubt;
  std::function<PagesWithTextAnswer(QWidget*, size_t with_text, size_t pages)> ask_about_pages_with_text;
  std::function<int(QWidget*, int current, int count)> ask_line_number;
  std::function<void(QWidget*, const QString& caption, const QString& text)> show_message;

  std::string ChooseDocumentToOpen(const std::string& start) override {
    return choose_document_to_open ? choose_document_to_open(owner, start) : std::string();
  }
  std::string ChooseDocumentToSave(const std::string& start) override {
    return choose_document_to_save ? choose_document_to_save(owner, start) : std::string();
  }
  std::string ChooseCopyToSave(const std::string& start) override {
    return choose_copy_to_save ? choose_copy_to_save(owner, start) : std::string();
  }
  std::string ChooseOutlineFileToInsert(const std::string& folder) override {
    return choose_outline_file ? choose_outline_file(owner, folder) : std::string();
  }
  std::string ChooseExportFile(OutlineFormat& format, const std::string& folder) override {
    return choose_export_file ? choose_export_file(owner, format, folder) : std::string();
  }
  std::optional<OutlineFormat> AskOutlineFormat(const std::string& file,
                                                const std::vector<OutlineFormat>& likely) override {
    // No value is distinct from every OutlineFormat, so the caller can tell a missing choice from
    // a chosen one.
    if (!ask_outline_format) return std::nullopt;
    return ask_outline_format(owner, QString::fromStdString(file), likely);
  }
  SaveAnswer AskSaveChanges(const std::string& name) override {
    return ask_save_changes ? ask_save_changes(owner, QString::fromStdString(name)) : SaveAnswer::kCancel;
  }
  DiskAnswer AskChangedOnDisk(const std::string& name) override {
    return ask_changed_on_disk ? ask_changed_on_disk(owner, QString::fromStdString(name)) : DiskAnswer::kCancel;
  }
  bool AskDiscardEditsToReload(const std::string& name) override {
    // The && stops before the call when no function is set, so the default is false and the edits
    // are not given up.
    return ask_discard_to_reload && ask_discard_to_reload(owner, QString::fromStdString(name));
  }
  BrokenAnswer AskAboutBrokenDestinations(const std::vector<BrokenDestination>& broken,
                                          const std::vector<ChangedDestination>& changed) override {
    return ask_about_broken_destinations ? ask_about_broken_destinations(owner, broken, changed)
                                         : BrokenAnswer::kCancel;
  }
  PortableAnswer AskMakePortable(size_t count) override {
    return ask_make_portable ? ask_make_portable(owner, count) : PortableAnswer::kCancel;
  }
  FindingAnswer ShowPageFindings(const PageCheck& check, const PageMap& pages, size_t from_line) override {
    // The default is a value-initialised FindingAnswer, not a named cancel value as in the
    // neighbouring questions.
    return show_page_findings ? show_page_findings(owner, check, pages, from_line) : FindingAnswer{};
  }
  bool AskContentsPages(const std::string& document, const PageMap& pages, const std::string& problem,
                        ContentsAnswer& answer) override {
    // Without a function this returns false and leaves the answer as the caller passed it.
    return ask_contents_pages && ask_contents_pages(owner, document, pages, QString::fromStdString(problem), answer);
  }
  // The first string is unnamed because it is not passed on: the test's function sees the page map
  // and the two messages, and writes its reply into the caller's ranges.
  bool AskPageNumbers(const std::string&, const PageMap& pages, const std::string& disagreeing,
                      const std::string& problem, std::string& ranges) override {
    return ask_page_numbers && ask_page_numbers(owner, pages, QString::fromStdString(disagreeing),
                                                QString::fromStdString(problem), ranges);
  }
  bool AskPutInDraftInDoubt(const std::string& why) override {
    return ask_put_in_draft_in_doubt && ask_put_in_draft_in_doubt(owner, QString::fromStdString(why));
  }
  PagesWithTextAnswer AskAboutPagesWithText(size_t with_text, size_t pages) override {
    return ask_about_pages_with_text ? ask_about_pages_with_text(owner, with_text, pages) : PagesWithTextAnswer::kCancel;
  }
  // Zero means no line was chosen, both when no function is set and when the function gives zero
  // or less. A function that returns 7 yields 7; one that returns -1 yields 0.
  size_t AskLineNumber(size_t current, size_t count) override {
    if (!ask_line_number) return 0;
    const int line = ask_line_number(owner, static_cast<int>(current), static_cast<int>(count));
    // The sign is tested before the cast, since -1 converted straight to size_t would become the
    // largest line number there is.
    return line > 0 ? static_cast<size_t>(line) : 0;
  }
  void ShowMessage(const std::string& caption, const std::string& text, bool owned) override {
    // An empty caption is replaced before the function sees it, so a test that compares captions
    // should expect "quirandelle" there.
    const QString shown_caption = QString::fromStdString(caption.empty() ? std::string("quirandelle") : caption);
    if (show_message) {
      // A message that is not owned arrives with a null owner even when the window exists, which
      // lets a test tell the two kinds apart.
      show_message(owned ? owner : nullptr, shown_caption, QString::fromStdString(text));
    } else {
      // With no function set, the text goes to Qt's log, so an unexpected message still shows in
      // the test's output; the caption is left out.
      qInfo() << "message:" << QString::fromStdString(text);
    }
  }
};

}  // namespace quirandelle

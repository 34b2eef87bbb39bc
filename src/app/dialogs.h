// The program's questions and messages: the file dialogs, the information
// box, "Save changes to NAME?" and "NAME has changed on disk since it was
// opened", each a box of its own, and all of them as the window's answers to
// the program's questions. Tests give the window a fake in their place.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "document/document_controller.h"

class QWidget;

namespace quirandelle {

// Every question asked with the window's dialogs, owned by `owner`.
class DialogQuestions : public Questions {
 public:
  explicit DialogQuestions(QWidget* owner) : owner_(owner) {}
  std::string ChooseDocumentToOpen(const std::string& start) override;
  std::string ChooseDocumentToSave(const std::string& start) override;
  std::string ChooseCopyToSave(const std::string& start) override;
  std::string ChooseOutlineFileToInsert(const std::string& folder) override;
  std::string ChooseExportFile(OutlineFormat& format, const std::string& folder) override;
  std::optional<OutlineFormat> AskOutlineFormat(const std::string& file,
                                                const std::vector<OutlineFormat>& likely) override;
  SaveAnswer AskSaveChanges(const std::string& name) override;
  DiskAnswer AskChangedOnDisk(const std::string& name) override;
  bool AskDiscardEditsToReload(const std::string& name) override;
  BrokenAnswer AskAboutBrokenDestinations(const std::vector<BrokenDestination>& broken,
                                          const std::vector<ChangedDestination>& changed) override;
  PortableAnswer AskMakePortable(size_t count) override;
  FindingAnswer ShowPageFindings(const PageCheck& check, const PageMap& pages, size_t from_line) override;
  bool AskContentsPages(const std::string& document, const PageMap& pages, const std::string& problem,
                        ContentsAnswer& answer) override;
  bool AskPageNumbers(const std::string& document, const PageMap& pages, const std::string& disagreeing,
                      const std::string& problem, std::string& ranges) override;
  bool AskPutInDraftInDoubt(const std::string& why) override;
  PagesWithTextAnswer AskAboutPagesWithText(size_t with_text, size_t pages) override;
  size_t AskLineNumber(size_t current, size_t count) override;
  void ShowMessage(const std::string& caption, const std::string& text, bool owned) override;

 private:
  QWidget* owner_;
};

// An empty path means cancelled. Saving may name a document that does not
// exist yet.
std::string ChooseDocumentToOpenBox(QWidget* owner, const std::string& start);
std::string ChooseDocumentToSaveBox(QWidget* owner, const std::string& start);
void ShowInformation(QWidget* owner, const QString& caption, const QString& text);
std::string ChooseCopyToSaveBox(QWidget* owner, const std::string& start);
// Where Open starts without a document: the folder the program was started
// from (unless that is the program's own), else home; with a trailing '/'.
std::string StartFolder(const AppState& state);
Questions::SaveAnswer AskSaveChangesBox(QWidget* owner, const QString& name);
Questions::DiskAnswer AskChangedOnDiskBox(QWidget* owner, const QString& name);
// Reload with unsaved edits: "Discard Edits and Reload" or Cancel, the default.
bool AskDiscardToReloadBox(QWidget* owner, const QString& name);
// Insert Outline From File's file; empty when cancelled.
// Both start in `folder` when it is not empty.
std::string ChooseOutlineFileBox(QWidget* owner, const std::string& folder = {});
// "Which format is FILE in?": `likely` first, then the others.
std::optional<OutlineFormat> AskOutlineFormatBox(QWidget* owner, const QString& file,
                                                 const std::vector<OutlineFormat>& likely);
// Export Outline's file, and the format picked with its file type.
// The file name gets the ending of the format chosen in the dialog.
// A name whose ending is another format's asks which format is meant.
std::string ChooseExportFileBox(QWidget* owner, OutlineFormat& format, const std::string& folder = {});
// The formats whose usual ending `path` has, when that is not `chosen`'s too
// (".html" for a list of links, ".txt" for one of four); empty for an ending
// of none or of `chosen`.
std::vector<OutlineFormat> FormatsOfEnding(const std::string& path, OutlineFormat chosen);
// "x.html has the ending of another format": Write each of `named`, Write
// `chosen`, or Cancel (none).
std::optional<OutlineFormat> AskExportFormatBox(QWidget* owner, const QString& file, OutlineFormat chosen,
                                                const std::vector<OutlineFormat>& named);
// "N bookmarks open different pages in different DjVu viewers":
// Make Portable, Keep As Is or Cancel.
Questions::PortableAnswer AskMakePortableBox(QWidget* owner, size_t count);
// A draft that is probably wrong (`why`): Put In, or Cancel, the default.
bool AskPutInDraftInDoubtBox(QWidget* owner, const QString& why);
Questions::PagesWithTextAnswer AskAboutPagesWithTextBox(QWidget* owner, size_t with_text, size_t pages);
// "Go to line (1-COUNT):"; 0 when cancelled.
int AskLineNumberBox(QWidget* owner, int current, int count);

}  // namespace quirandelle

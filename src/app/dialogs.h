// The program's questions and messages: the file dialogs, the information
// box, "Save changes to NAME?" and "NAME has changed on disk since it was
// opened". The window hands them to the controller; tests put their own
// answers in their place.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "document/document_controller.h"

class QWidget;

namespace quirandelle {

// An empty path means cancelled. Saving may name a document that does not
// exist yet.
std::string ChooseDocumentToOpenBox(QWidget* owner, const std::string& start);
std::string ChooseDocumentToSaveBox(QWidget* owner, const std::string& start);
void ShowInformation(QWidget* owner, const QString& caption, const QString& text);
std::string ChooseCopyToSaveBox(QWidget* owner, const std::string& start);
// Where Open starts without a document: the folder the program was started
// from (unless that is the program's own), else home; with a trailing '/'.
std::string StartFolder(const AppState& state);
DocumentView::SaveAnswer AskSaveChangesBox(QWidget* owner, const QString& name);
DocumentView::DiskAnswer AskChangedOnDiskBox(QWidget* owner, const QString& name);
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
std::string ChooseExportFileBox(QWidget* owner, OutlineFormat& format, const std::string& folder = {});
// "N bookmarks open different pages in different DjVu viewers":
// Make Portable, Keep As Is or Cancel.
DocumentView::PortableAnswer AskMakePortableBox(QWidget* owner, size_t count);
// "Go to line (1-COUNT):"; 0 when cancelled.
int AskLineNumberBox(QWidget* owner, int current, int count);

}  // namespace quirandelle

// The program's questions, each answered with its dialog box.
#include "app/contents_dialog.h"
#include "app/destinations_dialog.h"
#include "app/dialogs.h"
#include "app/page_numbers_dialog.h"
#include "app/window_title.h"

namespace quirandelle {

// Hands the question to its box with owner_ as the parent window. An empty string means that the
// user cancelled, and it is passed on unchanged.
std::string DialogQuestions::ChooseDocumentToOpen(const std::string& start) {
  return ChooseDocumentToOpenBox(owner_, start);
}
std::string DialogQuestions::ChooseDocumentToSave(const std::string& start) {
  return ChooseDocumentToSaveBox(owner_, start);
}
std::string DialogQuestions::ChooseCopyToSave(const std::string& start) { return ChooseCopyToSaveBox(owner_, start); }
std::string DialogQuestions::ChooseOutlineFileToInsert(const std::string& folder) {
  return ChooseOutlineFileBox(owner_, folder);
}
// `format` goes in as the type to preselect and comes back as the one chosen. It can have changed
// even when the path is empty, because the user may cancel at the later question about the ending,
// so look at the path first.
std::string DialogQuestions::ChooseExportFile(OutlineFormat& format, const std::string& folder) {
  return ChooseExportFileBox(owner_, format, folder);
}
// No value means that the user cancelled; `likely` only decides which formats are listed first.
std::optional<OutlineFormat> DialogQuestions::AskOutlineFormat(const std::string& file,
                                                               const std::vector<OutlineFormat>& likely) {
  return AskOutlineFormatBox(owner_, QString::fromStdString(file), likely);
}
Questions::SaveAnswer DialogQuestions::AskSaveChanges(const std::string& name) {
  return AskSaveChangesBox(owner_, QString::fromStdString(name));
}
Questions::DiskAnswer DialogQuestions::AskChangedOnDisk(const std::string& name) {
  return AskChangedOnDiskBox(owner_, QString::fromStdString(name));
}
bool DialogQuestions::AskDiscardEditsToReload(const std::string& name) {
  return AskDiscardToReloadBox(owner_, QString::fromStdString(name));
}
Questions::BrokenAnswer DialogQuestions::AskAboutBrokenDestinations(const std::vector<BrokenDestination>& broken,
                                                                    const std::vector<ChangedDestination>& changed) {
  return AskAboutBrokenDestinationsBox(owner_, broken, changed);
}
Questions::PortableAnswer DialogQuestions::AskMakePortable(size_t count) { return AskMakePortableBox(owner_, count); }
Questions::FindingAnswer DialogQuestions::ShowPageFindings(const PageCheck& check, const PageMap& pages,
                                                           size_t from_line) {
  return ShowPageFindingsBox(owner_, check, pages, from_line);
}
bool DialogQuestions::AskContentsPages(const std::string& document, const PageMap& pages,
                                       const std::string& problem, ContentsAnswer& answer) {
  return AskContentsPagesBox(owner_, document, pages, QString::fromStdString(problem), answer);
}
bool DialogQuestions::AskPageNumbers(const std::string& document, const PageMap& pages,
                                     const std::string& disagreeing, const std::string& problem, std::string& ranges) {
  return AskPageNumbersBox(owner_, document, pages, QString::fromStdString(disagreeing),
                           QString::fromStdString(problem), ranges);
}
bool DialogQuestions::AskPutInDraftInDoubt(const std::string& why) {
  return AskPutInDraftInDoubtBox(owner_, QString::fromStdString(why));
}
// Both counts have the same type, so swapping them would compile and give a wrong question: first
// the pages that have text, then all pages.
Questions::PagesWithTextAnswer DialogQuestions::AskAboutPagesWithText(size_t with_text, size_t pages) {
  return AskAboutPagesWithTextBox(owner_, with_text, pages);
}
// The box works with int, so both numbers must fit in one. Lines count from 1, which leaves 0 free
// to mean that the user cancelled.
size_t DialogQuestions::AskLineNumber(size_t current, size_t count) {
  const int line = AskLineNumberBox(owner_, static_cast<int>(current), static_cast<int>(count));
  return line > 0 ? static_cast<size_t>(line) : 0;
}
// With `owned` false the box gets no parent and stands as a window of its own. An empty caption is
// replaced by the program's name.
void DialogQuestions::ShowMessage(const std::string& caption, const std::string& text, bool owned) {
  ShowInformation(owned ? owner_ : nullptr, QString::fromStdString(caption.empty() ? kProgramName : caption),
                  QString::fromStdString(text));
}

}  // namespace quirandelle

// The controller's watch on the document's file: what it was when its
// outline was last read or stored, and the one question about another
// program's outline stored in it meanwhile.

#include <utility>

#include "document/controller_work.h"
#include "document/document_controller.h"
#include "outline/text_codec.h"
#include "outline/translation.h"

namespace quirandelle {

void DocumentController::RememberDisk(size_t outline_hash, bool of_expression) {
  disk_ = {StampOf(document_.path), outline_hash, of_expression};
  asked_about_ = disk_.stamp;
}

bool DocumentController::OutlineChangedOnDisk() {
  // A document that is gone or unreadable is for the store to report.
  const std::optional<FileStamp> now_stamp = StampOf(document_.path);
  if (!disk_.stamp || !now_stamp || *now_stamp == *disk_.stamp) return false;
  // The file changed: did its outline?
  ReadOutline now;
  {
    Work work(work_, document_.busy, FileNameOf(document_.path));
    now = ReadDocumentOutline(document_.path, document_.exchange_directory, work.keep_waiting(),
                              document_.every_destination ? OutlineReader::FileParts::kOnEveryLine
                                                 : OutlineReader::FileParts::kWhereTheyChange);
  }
  if (!now.ok()) return false;
  size_t hash = std::hash<std::u16string_view>{}(now->text);
  if (disk_.hash_of_expression) {
    const ComposedOutline composed = ComposeEditorText(now->text);
    hash = composed.malformed() ? 0 : std::hash<std::string_view>{}(composed.expression);
  }
  if (hash == disk_.outline_hash) {
    // Pages or annotations changed, or only the time: the outline is ours.
    RememberDisk(disk_.outline_hash, disk_.hash_of_expression);
    return false;
  }
  return true;
}

void DocumentController::ReloadUnlessKept() {
  // The edits would go. The question offers no Save: storing them is what
  // the user just declined by choosing Reload.
  if (!HasUnsavedEdits() || questions_.AskDiscardEditsToReload(FileNameOf(document_.path))) Load(document_.path, false);
}

void DocumentController::NoticeChangesOnDisk() {
  if (document_.busy || noticing_ || document_.path.empty() || !disk_.stamp) return;
  noticing_ = true;
  const std::optional<FileStamp> stamp = StampOf(document_.path);
  if (stamp != asked_about_ && OutlineChangedOnDisk()) {
    if (!HasUnsavedEdits()) {
      Load(document_.path, false);  // nothing of the user's to lose
    } else {
      // Asked once for each change on disk, not at every return to the window.
      asked_about_ = stamp;
      switch (questions_.AskChangedOnDisk(FileNameOf(document_.path))) {
        case Questions::DiskAnswer::kOverwrite:
          noticing_ = false;
          overwrite_agreed_ = true;  // one question for one change
          Save();
          overwrite_agreed_ = false;
          return;
        case Questions::DiskAnswer::kReload:
          ReloadUnlessKept();
          break;
        case Questions::DiskAnswer::kCancel:
          break;
      }
    }
  }
  noticing_ = false;
}

}  // namespace quirandelle

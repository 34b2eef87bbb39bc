// The files a store makes besides the document, and how the runs after it
// find them: the copies beside the document (named after the run that made
// them) and the copies kept for the user. Shared by the files of src/bridge/.
#pragma once

#include <string>

#include "bridge/djvused.h"

namespace quirandelle {

// The folder of an absolute path, and the name in it.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

// Flushes a folder's entries, so that a rename in it outlives a crash.
void SyncFolder(const std::string& folder);

// Flushes the file at `path` to its disk; 0 or the error.
int FlushFile(const std::string& path);

// Copies the bytes of `from` over those of `to` (opened for writing) from
// the start, and cuts `to` to their length; 0 or the error.
int CopyBytes(int from, int to);

// Gives the file open at `to` (a replacement for the one open at `from`)
// its owner, group, mode, ACL and extended attributes, so that taking the
// other's name changes none of them; empty, or which of them it cannot be
// given and why, for people (`name` is the document's).
std::string CopyMetadata(int from, int to, const std::string& name);

// A store's copies are named ".NAME.save-PID.START-XXXXXX" beside the
// document: this is the part before the run.
std::string SideCopyPrefix(const std::string& target);

// Where copies of documents are kept for the user, never swept; empty when
// the user has no home.
std::string KeptFolder();

// While the document `target` is written in place from `kept`, a note
// beside `kept` names the run that writes and the document; a run stopped in
// the middle leaves it, and the next run says where the copy is.
inline constexpr const char* kWritingSuffix = ".writing";
bool MarkWriting(const std::string& kept, const std::string& target);

// The page count (which the check after a store compares), the page
// titles, and the outline from `exchange_file`, as one djvused script; each
// title and the file one quoted argument, whatever they hold.
std::string StoreCommands(const std::string& exchange_file, const PageTitles& titles);

// Save As: the page count, the outline from `exchange_file`, and the
// document saved bundled as `name`.
std::string SaveCopyCommands(const std::string& exchange_file, const std::string& name);

}  // namespace quirandelle

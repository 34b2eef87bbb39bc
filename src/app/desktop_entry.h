// The file-manager verb "Outline" for DjVu files: a desktop entry in the
// user's applications directory that starts this program on the chosen file.
#pragma once

#include <string>

namespace quirandelle {

inline constexpr const char* kDesktopEntryFile = "quirandelle.desktop";

// $XDG_DATA_HOME/applications, or ~/.local/share/applications when
// XDG_DATA_HOME is unset or not an absolute path.
std::string UserApplicationsDirectory();

// The program path as the first argument of an Exec= line: always quoted, so
// that blanks and the characters a launcher would expand are plain text.
std::string ExecProgramArgument(const std::string& program_path);

// The whole entry: Name=Outline, the file type in MimeType=, and an Exec=
// line that passes the chosen file as the program's one argument.
std::string OutlineVerbEntry(const std::string& program_path, const std::string& file_type);

// Writes the entry into `directory` (made when missing), over an old one; a
// reader never sees half a file. False when it cannot be written.
bool WriteOutlineVerb(const std::string& directory, const std::string& entry);
// Deletes the entry; false when there was none or it could not be deleted.
bool RemoveOutlineVerb(const std::string& directory);

// The MIME type that the shared MIME database gives "*.djvu", or empty when
// it has none.
std::string DjvuFileType();

// Whether the desktop entry `desktop_id` (such as "org.gnome.TextEditor.desktop",
// as `xdg-mime query default` names it) starts a program that opens a
// window of its own: found in the applications directories, not a terminal
// program (Terminal=true needs a terminal emulator, which may not be
// there), and its program installed. `why` says what is missing otherwise.
bool DesktopEntryOpensAWindow(const std::string& desktop_id, std::string& why);

}  // namespace quirandelle
